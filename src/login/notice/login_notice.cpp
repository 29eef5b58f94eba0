/*
 * Downloads the notice document, parses it and hands the result to a callback, with nothing in it
 * when there is no address or the download fails. Load creates a game object only to run the
 * coroutine on, and the coroutine destroys it at the end. The progress is kept in one static
 * status shared by all loads.
 */
#include "login/notice/login_notice.h"

#include <algorithm>
#include <memory>

#include "codec/md5.h"
#include "core/xml_parser.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "login/bridge/platform_interface.h"
#include "core/media/timed_download.h"

namespace {

// The text of the last child element `name` of `notice`.
std::string LastChildText(const XMLNode& notice, const char* name) {
  // When an element is repeated the last one counts; a missing one gives an empty string.
  std::shared_ptr<XMLNodeList> list = notice.GetNodeList(name);
  if (!list || list->Count() == 0) return {};
  return (*list)[list->Count() - 1]->text();
}

}  // namespace

LoginNoticeData LoginNoticeLoader::Parse(const std::string& bytes) {
  LoginNoticeData data;
  // Taken before parsing, so a document that cannot be parsed still comes back with its signcode
  // and an empty item list.
  data.signcode = codec::Md5Hex(bytes, codec::HexCase::Upper);
  XMLParser parser;
  std::shared_ptr<XMLNode> root = parser.Parse(bytes);
  std::shared_ptr<XMLNodeList> roots = root ? root->GetNodeList("loginnotice") : nullptr;
  if (!roots || roots->Count() == 0) return data;
  std::shared_ptr<XMLNodeList> notices = (*roots)[roots->Count() - 1]->GetNodeList("notice");
  if (!notices) return data;
  // Walks from last to first; the reverse below restores document order.
  for (int i = notices->Count() - 1; i >= 0; --i) {
    const XMLNode& n = *(*notices)[i];
    data.items.push_back({LastChildText(n, "title"), LastChildText(n, "content"), LastChildText(n, "image"),
                          LastChildText(n, "url")});
  }
  std::reverse(data.items.begin(), data.items.end());
  return data;
}

void LoginNoticeLoader::Load(NoticeLoadedDelegate onLoaded) {
  const std::string address = PlatFormInterface::Instance()->getUpdateInforUrl();
  if (address.empty()) {
    // Here the callback runs before Load returns, and no loader object is made.
    status = em_loaded;
    if (onLoaded) onLoaded(std::nullopt);
    return;
  }
  engine::GameObject* go = engine::GameObject::Create(kObjectName);
  LoginNoticeLoader* loader = go->AddComponent<LoginNoticeLoader>();
  // Set before the coroutine starts, so that em_loaded is not overwritten should the coroutine
  // finish at once.
  status = em_loading;
  loader->StartCoroutine(load(loader, address, std::move(onLoaded)));
}

// The path and the callback are taken by value because the coroutine goes on after Load has
// returned.
engine::Coroutine LoginNoticeLoader::load(LoginNoticeLoader* self, std::string path, NoticeLoadedDelegate onLoaded) {
  engine::Debug::Log("load notice from url " + path);
  std::shared_ptr<TimedDownload> request = TimedDownload::Get(path, mOutDeadTime);
  co_await request;
  // Set for success and failure alike, and before the callback, which therefore sees em_loaded.
  status = em_loaded;
  if (request->succeeded()) {
    LoginNoticeData data = Parse(request->text());
    if (onLoaded) onLoaded(data);
  } else {
    // A failure without an error text is logged as a timeout.
    const std::string error = request->error();
    engine::Debug::Log(error.empty() ? "load notice " + path + " timeout" : error);
    if (onLoaded) onLoaded(std::nullopt);
  }
  request->Dispose();
  engine::Object::Destroy(self->gameObject());
}
