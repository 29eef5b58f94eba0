/*
 * Downloads the server list, parses it and picks a default server from the result. load creates a
 * game object carrying the loader; its _load coroutine fetches the text, hands the parsed list to
 * the callback, destroys that object and sends SERVERLIST_LOAD_FINISH. The static status is shared
 * by all loaders: it lets load turn away overlapping requests and makes the attempt after a failed
 * remote download read the packaged copy. RandomServers depends on the reverse order in which
 * ParseServerList stores servers.
 */
#include "login/serverlist/server_list.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "core/textutil/cs_number.h"
#include "core/textutil/strings.h"
#include "core/xml_parser.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "login/bridge/address_config.h"
#include "login/bridge/platform_interface.h"
#include "login/bridge/plugin_tool.h"
#include "core/media/timed_download.h"

const char* ServerTagName(ServerTag tag) {
  switch (tag) {
    case ServerTag::None: return "None";
    case ServerTag::Stop: return "Stop";
    case ServerTag::Hot: return "Hot";
    case ServerTag::Recommend: return "Recommend";
    case ServerTag::New: return "New";
  }
  return "None";
}

std::optional<ServerListItem> ServerList::RandomServers(const std::function<int(int)>& pick) const {
  if (servers.empty()) return std::nullopt;
  const int n = static_cast<int>(recommendServers.size());
  if (n > 0 && RandomCount > 0) {
    // The block's first recommended servers sit at the end of the reversed list, so the draw
    // covers its tail. With n = 5 and RandomCount = 2, low is 3 and span is 2, giving index 3 or
    // 4. A RandomCount above n makes low 0 and covers the whole list. The clamp keeps an
    // out-of-range pick inside the span.
    const int low = std::max(0, n - RandomCount);
    const int span = n - low;
    const int drawn = pick ? pick(span) : engine::Random::Range(0, span);
    return recommendServers[static_cast<size_t>(low + std::clamp(drawn, 0, span - 1))];
  }
  return servers.back();
}

namespace {

// "open" and "tag" must be decimal integers; a block or server without one is
// passed over with a warning rather than read as 0.
std::optional<int32_t> Decimal(const XMLNode& node, const char* key) {
  return textutil::TryParseInt32(node.GetValue(key));
}

// Matches the values of ServerTag, which makes the later cast valid; a new tag must widen this
// range and get a case in ServerTagName.
bool KnownTag(int32_t tag) { return tag >= -1 && tag <= 3; }

}  // namespace

std::optional<ServerList> ServerListLoader::ParseServerList(const std::optional<std::vector<std::string>>& serverIds,
                                                            const std::string& xmlStr, bool flag) {
  XMLParser parser;
  std::shared_ptr<XMLNode> root = parser.Parse(xmlStr);
  std::shared_ptr<XMLNodeList> roots = root ? root->GetNodeList("servers") : nullptr;
  if (!roots || roots->Count() == 0) return std::nullopt;
  // When the document has several "servers" nodes, the last one is used.
  const std::shared_ptr<XMLNode>& serversNode = (*roots)[roots->Count() - 1];
  std::shared_ptr<XMLNodeList> blocks = serversNode->GetNodeList("serverlist");
  std::optional<ServerList> result;
  // Looked up once per server: a set, so that a long list with many roles stays linear.
  const std::unordered_set<std::string> roles =
      serverIds ? std::unordered_set<std::string>(serverIds->begin(), serverIds->end()) : std::unordered_set<std::string>();
  const int blockCount = blocks ? blocks->Count() : 0;
  for (int b = blockCount - 1; b >= 0; --b) {
    const XMLNode& block = *(*blocks)[b];
    const std::optional<int32_t> open = Decimal(block, "@open");
    if (!open) {
      engine::Debug::LogWarning("serverlist without a decimal \"open\": skipped");
      continue;
    }
    // The sign of "open" selects the audience: 1 passes only without flag, -1 only with it, and 0
    // never passes.
    if (!((*open > 0 && !flag) || (*open < 0 && flag))) continue;
    const int count = Decimal(block, "@random_count").value_or(0);
    ServerList list;
    list.version = block.GetValue("@version");
    list.comment = block.GetValue("@comment");
    list.open = block.GetValue("@open");
    // Remembered before the game id check, so if no matching block yields servers the caller still
    // gets a list with version, comment and open but no servers. None is returned only when no
    // block passed the "open" test.
    result = list;
    const std::string gameIds = block.GetValue("@gameid");
    if (!gameIds.empty()) {
      const std::vector<std::string> ids = textutil::Split(gameIds, ',');
      const std::string& ours = PlatFormInterface::Instance()->GetGameID();
      if (std::find(ids.begin(), ids.end(), ours) == ids.end()) continue;
    }
    std::shared_ptr<XMLNodeList> servers = block.GetNodeList("server");
    const int serverCount = servers ? servers->Count() : 0;
    for (int s = serverCount - 1; s >= 0; --s) {
      const XMLNode& node = *(*servers)[s];
      ServerListItem item;
      item.id = node.GetValue("@gateway_id");
      item.addr = node.GetValue("@addr");
      item.label = node.GetValue("@label");
      item.status = node.GetValue("@status");
      const std::optional<int32_t> tag = Decimal(node, "@tag");
      if (!tag || !KnownTag(*tag)) {
        engine::Debug::LogWarning("there is incorrect tag for gateway_id " + item.id);
        continue;
      }
      item.tag = static_cast<ServerTag>(*tag);
      item.role = roles.count(item.id) != 0;
      // Exactly two parts are required: "host:80" passes, while "host" and "a:b:c" are skipped.
      if (item.addr.empty() || textutil::Split(item.addr, ':').size() != 2) {
        engine::Debug::LogWarning("there is incorrect ip " + item.addr + " for gateway_id " + item.id);
        continue;
      }
      list.servers.push_back(item);
      if (item.tag == ServerTag::Recommend) list.recommendServers.push_back(item);
    }
    list.RandomCount = count;
    // The walk runs backwards, so the last suitable block in the document that has a usable server
    // wins.
    if (!list.servers.empty()) return list;
    result = list;
  }
  engine::Debug::Log("serverlist content is null");
  return result;
}

void ServerListLoader::load(ServerListLoadedDelegate onLoaded) {
  if (status == em_loading || status == em_loaded) {
    engine::Debug::Log("There is a www for the server list , pls wait for a while.");
    return;
  }
  engine::GameObject* go = engine::GameObject::Create(kObjectName);
  go->AddComponent<ServerListLoader>()->startLoad(std::move(onLoaded), std::nullopt);
}

// Does not look at status, unlike load. Role ids can be given only here; load passes none, so its
// items all have role false.
void ServerListLoader::startLoad(ServerListLoadedDelegate onLoaded, std::optional<std::vector<std::string>> serverIds) {
  StartCoroutine(_load(this, std::move(onLoaded), std::move(serverIds)));
}

engine::Coroutine ServerListLoader::_load(ServerListLoader* self, ServerListLoadedDelegate onLoaded,
                                          std::optional<std::vector<std::string>> serverIds) {
  std::string url = AddressConfig::get_ServerListURL();
  bool local = false;
  // Must be read before status becomes em_loading below, or the earlier failure would be lost and
  // the remote address tried again.
  if (status == em_load_failure) {
    url = AddressConfig::GetResPath(kPackagedList, true);
    local = true;
  }
  engine::Debug::Log("WWW ServerListLoader " + AddressConfig::get_ServerListURL());
  status = em_loading;
  std::shared_ptr<TimedDownload> request = TimedDownload::Get(url, mOutDeadTime);
  co_await request;
  if (request->succeeded()) {
    const bool flag = PluginTool::GetIsShowSpecial();
    engine::Debug::Log(std::string("showSpecial ") + (flag ? "True" : "False"));
    const std::string& text = request->text();
    if (text.empty()) {
      engine::Debug::Log("is null");
      status = em_unload;
    } else if (onLoaded) {
      // The callback gets none if the text cannot be parsed. status stays em_loading on this path,
      // so load keeps refusing until it is changed.
      onLoaded(ParseServerList(serverIds, text, flag));
    }
  } else {
    const std::string error = request->error();
    engine::Debug::LogWarning(error.empty() ? " serverlist time out !! " : error);
    // A remote failure makes the next load use the packaged copy; a failure of that copy resets to
    // em_unload, so the one after tries the remote address again. Nothing is retried here.
    status = local ? em_unload : em_load_failure;
  }
  request->Dispose();
  // Reached on success and failure alike. onLoaded is not called after a failed download or an
  // empty text, so the message below is then the only signal that loading ended.
  engine::Object::Destroy(self->gameObject());
  Singleton<MsgManager>::Instance().SendMsg(MsgID::SERVERLIST_LOAD_FINISH);
}
