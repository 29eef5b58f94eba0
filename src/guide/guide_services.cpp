/*
 * Answers the guide and story code's calls to the rest of the program through one replaceable
 * object. GuideServices::outside() hands out the current GuideOutside, and GuideServices::Set
 * swaps it or restores the default. The default methods here either forward to services such as
 * the panel manager, the texture loader and the network, or write a log line and do nothing more.
 */
#include "guide/guide_services.h"

#include "core/media/texture_loader.h"
#include "engine/debug.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "battle/module_battle.pb.h"
#include "config/tables/stage_battle.h"
#include "player/model/player_data.h"
#include "player/player_services.h"
#include "ui/panel_manager.h"

namespace {

std::shared_ptr<GuideOutside>& current() {
  // Built on first use, and returned by reference so that Set can replace the pointer itself.
  static std::shared_ptr<GuideOutside> s = std::make_shared<GuideOutside>();
  return s;
}

void Pending(const std::string& what) { engine::Debug::Log("guide: no handler for " + what + " yet"); }

}  // namespace

void GuideOutside::actionStatistic(int, int, const std::string& desc) { engine::Debug::Log("statistic " + desc); }
void GuideOutside::CloseChatMini(const std::string& key) { PlayerServices::chatMini().CloseChatMini(key); }
void GuideOutside::ShowChatMini(const std::string& key) { Pending("ShowChatMini " + key); }
void GuideOutside::DrawCardInfoReq() { Pending("DrawCardInfoReq"); }
void GuideOutside::EnterArena() { Pending("EnterArena"); }
void GuideOutside::enterKungfu() { Pending("enterKungfu"); }
void GuideOutside::shopGetInfo(int shopKind) { Pending("shopGetInfo " + std::to_string(shopKind)); }
void GuideOutside::PlunderEnter(int param) { Pending("PlunderEnter " + std::to_string(param)); }
void GuideOutside::ShowTaskPanel(int tabIndex) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("tabIndex", tabIndex);
  ShowPopup("panels/TaskPopup", bundle);
}
void GuideOutside::ShowPopup(const std::string& path, const BundlePtr& bundle) {
  PanelManager::Instance().ShowPopup(path, bundle);
}
void GuideOutside::ClosePopup(const std::string& path) { PanelManager::Instance().ClosePopup(path); }
void GuideOutside::ClosePopupObject(engine::GameObject* popup) { PanelManager::Instance().ClosePopup(popup); }
void GuideOutside::CloseAllPopups() { PanelManager::Instance().CloseAllPopups(); }
void GuideOutside::ChangePanel(const std::string& path, const BundlePtr& bundle) {
  PanelManager::Instance().ChangePanel(path, bundle);
}
void GuideOutside::LoadTexture(const std::string& path, std::function<void(engine::Texture2D*)> onLoaded) {
  TextureLoader::Load<int>(
      path, [onLoaded](engine::Texture2D* tex, int) {
        // A null texture is passed on unchanged, so onLoaded has to cope with a failed load.
        if (onLoaded) onLoaded(tex);
      },
      1);
}
int GuideOutside::LastStageId(int battleType) {
  const auto stages = PlayerData::Instance().playerFbData.getStageInfoList(static_cast<BattleType>(battleType));
  // A list of one stage yields that stage whatever its status.
  if (stages.size() == 1 && stages[0]) return stages[0]->id();
  int last = -1;
  for (const auto* stage : stages) {
    // Bit 0 of a non-negative status must be set, and the last match in list order wins: statuses
    // 1, 3, 2 give the second stage's id, since 2 has bit 0 clear.
    if (stage && stage->status() >= 0 && (stage->status() & 1)) last = stage->id();
  }
  return last;
}
void GuideOutside::PlayMusic(const std::string& music) { engine::Debug::Log("music " + music); }
void GuideOutside::BroadcastDisable(const std::string& key, int mask) {
  Pending("BroadcastDisable " + key + " " + std::to_string(mask));
}
void GuideOutside::BroadcastEnable(const std::string& key, int mask) {
  Pending("BroadcastEnable " + key + " " + std::to_string(mask));
}
void GuideOutside::PlayTalkSound(const std::string& name) { engine::Debug::Log("talk sound " + name); }
void GuideOutside::ChangeClientData() {
  // Sends what PlayerData holds at the moment of the call, so changes must be stored there first.
  NetManager::Instance().GameRequest().ChangeClientData(PlayerData::Instance().clientData);
}

// The reference does not keep the object alive: it dangles once Set drops the last owner, so fetch
// it anew for each use.
GuideOutside& GuideServices::outside() { return *current(); }

void GuideServices::Set(std::shared_ptr<GuideOutside> s) {
  current() = s ? std::move(s) : std::make_shared<GuideOutside>();
}
