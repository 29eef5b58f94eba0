/*
 * Answers the tutorial's and the story's requests by looking up the owning manager at the moment
 * of each call and keeping no pointer between calls. Scene objects such as the battle root, the
 * pond and the audio come and go, so their absence is an ordinary case here: commands are then
 * dropped and queries give null or false.
 */
#include "startup/guide_outside.h"

#include <utility>

#include "battle_view/battle3d_root.h"
#include "campaign/he_tang_manager.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "login/bridge/event_statistic.h"
#include "login/bridge/platform_interface.h"
#include "login/screens/share.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "social/chat/chat_mini.h"
#include "store/draw/draw_card_info.h"
#include "tween/audio/audio_manager.h"
#include "ui/overlay/broadcast_manager.h"

void StartupGuideOutside::actionStatistic(int guideId, int step, const std::string& desc) {
  // Existing() gives null until something else has made the bridge, so a step reported before that
  // is dropped.
  if (PlatFormInterface* bridge = PlatFormInterface::Existing())
    bridge->actionStatistic(EventStatistic::EVENT_GUIDER, guideId, step, desc);
}

bool StartupGuideOutside::CanUnlockPoem(int poemId) {
  // The instance check must come first: without player data the answer is false, and Instance() is
  // not reached.
  return PlayerData::isInstance() && PlayerData::Instance().qinpuData.CanUnlockPoem(poemId);
}

void StartupGuideOutside::DrawCardInfoReq() { NetManager::Instance().GameRequest().DrawCardInfoReq(); }

int StartupGuideOutside::normalFreeTime() { return DrawCardInfo::Instance()._normalFreeTime; }

int StartupGuideOutside::normalFreeTimes() { return DrawCardInfo::Instance()._normalFreeTimes; }

engine::Camera* StartupGuideOutside::battleCamera() {
  Battle3DRoot* root = Battle3DRoot::Instance();
  return root ? root->cameraBattle() : nullptr;
}

engine::Camera* StartupGuideOutside::campaignCamera() {
  HeTangManager* pond = HeTangManager::Instance();
  // The pond, its camera object and the Camera component can each be missing, and each case ends
  // in null. Callers must therefore test the result every time.
  engine::GameObject* camera = pond ? pond->cameraGo.get() : nullptr;
  return camera ? camera->GetComponent<engine::Camera>() : nullptr;
}

void StartupGuideOutside::PlayMusic(const std::string& music) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(music);
}

void StartupGuideOutside::PlayTalkSound(const std::string& name) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayTalkSound(name);
}

void StartupGuideOutside::BroadcastDisable(const std::string& key, int mask) { BroadcastOnOff::Disable(key, mask); }

void StartupGuideOutside::BroadcastEnable(const std::string& key, int mask) { BroadcastOnOff::Enable(key, mask); }

engine::GameObject* StartupGuideOutside::CreateShareButton(engine::Transform* panelRoot, engine::Transform* buttonRoot,
                                                           std::vector<engine::Ref<engine::GameObject>> hide) {
  // `hide` was taken by value, so moving it passes the list on without a second copy; it is not to
  // be used after this line.
  ShareButton* button = ShareButton::Create(panelRoot, buttonRoot, std::move(hide));
  return button ? button->gameObject() : nullptr;
}

void StartupGuideOutside::ShowChatMini(const std::string& key) {
  if (ChatMiniManager* mini = ChatMiniManager::Instance()) mini->ShowChatMini(key);
}
