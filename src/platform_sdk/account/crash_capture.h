#pragma once
// Crash capture and the client log. A fatal signal (SIGABRT, SIGILL,
// SIGSEGV, SIGFPE, SIGBUS) or an uncaught exception writes a minimal record
// with async-signal-safe calls only (the signal, the time, the stack) to a
// file opened when the handlers were installed, then the default handling
// is restored and the signal raised again, so the process ends at once.
// SIGPIPE is ignored: a closed socket is no crash. At the next start the
// record becomes the crash record (`QM_LOG_CONTENT`) and is posted to the
// client log as data=Base64(JSON); a record whose post was not answered
// "ok" is posted again, in the same form, at every start.
#include <string>

#include <nlohmann/json.hpp>

namespace platform_sdk {

// Repeats a pending upload, turns a crash file of the last run into a
// record and posts it, then installs the handlers anew. The file is made
// empty and opened on the engine's worker; the handlers write once it is.
// Called again in the same run, it leaves the file as it is.
void InstallUncaughtExceptionHandler();
// Only the handlers, writing to `crashFile` (the child-process tests).
bool InstallCrashHandlers(const std::string& crashFile);
// Restores the default handling of the signals and drops the file.
void UninstallCrashHandlers();

class QMUncaughtExceptionHandler {
 public:
  // The crash record of a reason and its stack lines, ending at the first missing value.
  static nlohmann::ordered_json Record(const std::string& reason, const std::string& stack, int64_t unixMs);
  // Posts a record as data=Base64(pretty JSON), an empty record as an empty
  // body; the reply "ok" sets QM_LOGISSEND_TAG.
  static void Post(const nlohmann::ordered_json& record);
  // The client log's address, by the isOnline switch at this moment.
  static std::string ClientLogUrl();
  // A crash file's text as (reason, stack, unix ms); false when it holds no crash.
  // Bytes that are not UTF-8 become U+FFFD; a time out of range reads as now.
  static bool ReadCrashFile(const std::string& text, std::string* reason, std::string* stack, int64_t* unixMs);
};

}  // namespace platform_sdk
