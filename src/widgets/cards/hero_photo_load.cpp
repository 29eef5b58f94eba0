/*
 * Works out and sends the face version that tells whether a role shows its photo, and downloads
 * photos into local PNG files. LoadPhoto makes a scene object and starts Download on it; the
 * coroutine waits for the request, decodes and re-encodes the picture, writes the file and
 * destroys the object. The own photo's success goes out as a message and a server request, another
 * role's result through the callback.
 */
#include "widgets/cards/hero_photo_load.h"

#include <filesystem>
#include <regex>

#include "core/media/http_transport.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "core/resource_path.h"
#include "engine/asset_headers.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/www.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "widgets/cards/card_services.h"

namespace {

// The file of a card data name, as the file system sees it.
std::filesystem::path CardFile(const std::string& name) {
  return StripFileScheme(CardServices::platform().getSDKCardDatapath() + name);
}

// Another role's photo file, from the address the photos are fetched by
// ("...fileId_<server id>_<role id>"); empty when the address says neither.
std::string OtherRolePhotoName(const std::string& url) {
  // The end anchor ties the ids to the tail of the address: "...fileId_3_77" gives server 3 and
  // role 77, while further text after the role id gives no match.
  static const std::regex ids("fileId_(-?[0-9]+)_(-?[0-9]+)$");
  std::smatch m;
  if (!std::regex_search(url, m, ids)) return {};
  return PlayerData::getPhotoName(std::stoi(m[1].str()), std::stoi(m[2].str()));
}

}  // namespace

// Version 6 with useSelf has h = 3 and gives 3 * 2 + 1 = 7; version 2048 has h = 1024, so the
// higher bits are dropped and the flag alone is left.
int HeroPhotoLoad::NewFaceVersion(int faceVersion, bool useSelf) {
  const int h = faceVersion >> 1;
  const int self = useSelf ? 1 : 0;
  return h < 1024 ? (h << 1) | self : self;
}

void HeroPhotoLoad::onChangeVersion(bool useSelf) {
  NetManager::Instance().GameRequest().ChangeFaceVersion(NewFaceVersion(PlayerData::Instance().Face_Version, useSelf));
}

bool HeroPhotoLoad::checkFileExist(int ledraId, int roleId) {
  std::error_code ec;
  // With the error_code overload a file system error reads as "not there" instead of throwing.
  return std::filesystem::exists(CardFile(PlayerData::getPhotoName(ledraId, roleId)), ec);
}

void HeroPhotoLoad::LoadPhoto(const std::string& url, bool self, Callback callback) {
  InstallHttpTransport();
  auto* go = engine::GameObject::Create(kObjectName);
  engine::Object::DontDestroyOnLoad(go);
  auto* loader = go->AddComponent<HeroPhotoLoad>();
  loader->StartCoroutine(Download(loader, url, self, std::move(callback)));
}

// The address and the callback are taken by value because the coroutine goes on after LoadPhoto
// has returned.
engine::Coroutine HeroPhotoLoad::Download(HeroPhotoLoad* self, std::string url, bool own, Callback callback) {
  std::shared_ptr<engine::WWW> www = engine::WWW::Get(url);
  co_await www;
  std::function<void(const std::string&)> fail = [&](const std::string& message) {
    engine::Debug::LogError(message);
    if (!own && callback) callback("fail");
  };
  if (!www->isDone() || !www->error().empty()) {
    fail("load url error : " + url);
  } else if (engine::Texture2D* tex = engine::ReadImageSize(www->bytes()) ? www->texture() : nullptr) {
    const std::string name = own ? PlayerData::Instance().getPhotoName() : OtherRolePhotoName(url);
    const std::string bytes = tex->EncodeToPNG();
    // From here on the encoded bytes are enough, so the texture goes before the branches below,
    // none of which has to release it.
    engine::Object::DestroyImmediate(tex);
    const std::filesystem::path file = CardFile(name);
    if (name.empty()) {
      fail("photo address names no role : " + url);
    } else if (bytes.empty() || !engine::WriteFileAtomically(file, bytes)) {
      fail("photo could not be saved : " + file.string());
    } else if (own) {
      MsgManager::Instance().SendMsg(MsgID::PHOTOCHANGE_NOTIFY);
      PlayerData& me = PlayerData::Instance();
      // Unlike onChangeVersion, this changes the local value at once: 7 becomes 4, and 4 is sent.
      me.Face_Version &= ~3;
      NetManager::Instance().GameRequest().ChangeFaceVersion(me.Face_Version);
      engine::Debug::Log(" save tex path :  " + file.string());
    } else if (callback) {
      callback("success");
    }
  } else {
    fail("load texture is null");
  }
  www->Dispose();
  // Comes last, since this object hosts the running coroutine; success and failure both end here.
  engine::Object::Destroy(self->gameObject());
}
