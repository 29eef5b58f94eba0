#pragma once
// The game servers of this client: the server list document (XML) parsed into
// the one block that applies to this build, and its download with a time
// limit, falling back to the packaged copy once the remote one has failed.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/coroutine.h"

enum class ServerTag { None = -1, Stop = 0, Hot = 1, Recommend = 2, New = 3 };

// "None", "Stop", ...: the tag picture is "txt_server_" + this.
const char* ServerTagName(ServerTag tag);

struct ServerListItem {
  std::string id;
  std::string addr;  // host ":" port
  std::string label;
  std::string status;
  ServerTag tag = ServerTag::None;
  bool role = false;
};

class ServerList {
 public:
  std::vector<std::string> gameIds;
  std::string version;
  std::string comment;
  std::string open;
  // Reverse document order (the block's last server first).
  std::vector<ServerListItem> servers;
  std::vector<ServerListItem> recommendServers;
  int RandomCount = 0;

  // The default server: one of the block's first RandomCount recommended
  // servers, or its first server; none without servers. `pick(n)` draws an
  // index below n (the engine's random numbers by default).
  std::optional<ServerListItem> RandomServers(const std::function<int(int)>& pick = nullptr) const;
};

using ServerListLoadedDelegate = std::function<void(const std::optional<ServerList>& serverlist)>;
using ServerSelectedDelegate = std::function<void(const ServerListItem& server)>;

class ServerListLoader : public engine::Behaviour {
 public:
  enum EM_LOAD_STATUS { em_unload = 0, em_loading = 1, em_loaded = 2, em_load_failure = 3 };
  static constexpr float mOutDeadTime = 6.0f;
  static constexpr const char* kObjectName = "load server list";
  static constexpr const char* kPackagedList = "gameconfig/serverlist.xml";

  static inline EM_LOAD_STATUS status = em_unload;

  // Starts a download unless one is running or a list has been taken.
  static void load(ServerListLoadedDelegate onLoaded);
  void startLoad(ServerListLoadedDelegate onLoaded, std::optional<std::vector<std::string>> serverIds);

  // None when the text holds no usable document.
  static std::optional<ServerList> ParseServerList(const std::optional<std::vector<std::string>>& serverIds,
                                                   const std::string& xmlStr, bool flag);

 private:
  static engine::Coroutine _load(ServerListLoader* self, ServerListLoadedDelegate onLoaded,
                                 std::optional<std::vector<std::string>> serverIds);
};
