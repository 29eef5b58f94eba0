#pragma once
// The engine's log: three kinds of message plus exceptions, written to standard
// error and to every registered receiver (tests, the on-screen console).
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

struct LogEntry {
  LogType type;
  std::string message;
};

class Debug {
 public:
  using Receiver = std::function<void(const LogEntry&)>;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogException(const std::exception& e);

  // Receivers are called on the thread that logs. Returns a handle for RemoveReceiver.
  static int AddReceiver(Receiver receiver);
  // Once it returns, the receiver is not called again and no call of it is
  // still running on another thread.
  static void RemoveReceiver(int handle);

  // Standard error output can be silenced (tests that log on purpose); receivers still get every entry.
  static void SetEchoToStderr(bool echo);

 private:
  static void Write(LogType type, std::string_view message);
};

// Collects log entries while alive; tests assert on what was logged. Entries
// may come from any thread; read entries() once other threads are done.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  bool Contains(std::string_view text) const;
  bool Contains(LogType type, std::string_view text) const;
  int Count(LogType type) const;
  void Clear();

 private:
  int handle_;
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
