#pragma once
// What the tutorial and the story reach outside the folders they build on:
// statistics, the mini chat, the draw-card and guqin states, the battle and
// campaign cameras, the requests a link hint opens screens with, voice lines
// and the saving of the role's client data. A later feature installs its own
// with GuideServices::Set; until then the defaults answer (statistics and
// voices only logged, no draw and no guqin piece available, no cameras, the
// screens opened by the panel manager, the client data sent to the server).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bundle/bundle.h"
#include "engine/object.h"

namespace engine {
class Camera;
class GameObject;
class Texture2D;
class Transform;
}  // namespace engine

class GuideOutside {
 public:
  virtual ~GuideOutside() = default;
  // One tutorial step shown ("UserGuide:<id>_<step>").
  virtual void actionStatistic(int guideId, int step, const std::string& desc);
  virtual void CloseChatMini(const std::string& key);
  virtual void ShowChatMini(const std::string& key);
  // The draw-card information request, sent when the records are rebuilt.
  virtual void DrawCardInfoReq();
  // The draw-card state: seconds until the next free normal draw and free normal draws left.
  virtual int normalFreeTime() { return 0; }
  virtual int normalFreeTimes() { return 0; }
  // Whether a guqin piece exists, is locked and its unlock item is in the bag.
  virtual bool CanUnlockPoem(int /*poemId*/) { return false; }
  // The battle camera while a battle scene is up, else null.
  virtual engine::Camera* battleCamera() { return nullptr; }
  // The campaign map scene's camera, else null.
  virtual engine::Camera* campaignCamera() { return nullptr; }
  // Requests that open screens on their replies.
  virtual void EnterArena();
  virtual void enterKungfu();
  virtual void shopGetInfo(int shopKind);
  virtual void PlunderEnter(int param);
  // Opens the task popup on a tab.
  virtual void ShowTaskPanel(int tabIndex);
  // Loads a texture by path; `onLoaded` runs when it arrives (null when it cannot be loaded).
  virtual void LoadTexture(const std::string& path, std::function<void(engine::Texture2D*)> onLoaded);
  // The background music of a story.
  virtual void PlayMusic(const std::string& music);
  // Switches the broadcast channels in `mask` off or on again for a reason.
  virtual void BroadcastDisable(const std::string& key, int mask);
  virtual void BroadcastEnable(const std::string& key, int mask);
  // The campaign's last reached stage of a stage list (-1 when none).
  virtual int LastStageId(int battleType);
  // Voice lines of the talk channel ("stop" ends the running one).
  virtual void PlayTalkSound(const std::string& name);
  // Screens by path (the panel manager's).
  virtual void ShowPopup(const std::string& path, const BundlePtr& bundle);
  virtual void ClosePopup(const std::string& path);
  virtual void ClosePopupObject(engine::GameObject* popup);
  virtual void CloseAllPopups();
  virtual void ChangePanel(const std::string& path, const BundlePtr& bundle);
  // The screenshot share button placed on `panelRoot` at `buttonRoot`'s place;
  // `hide` is hidden while the picture is made. Null when sharing is off.
  virtual engine::GameObject* CreateShareButton(engine::Transform* /*panelRoot*/, engine::Transform* /*buttonRoot*/,
                                                std::vector<engine::Ref<engine::GameObject>> /*hide*/) {
    return nullptr;
  }
  // Sends the role's whole client data to the server (message 1049).
  virtual void ChangeClientData();
};

class GuideServices {
 public:
  static GuideOutside& outside();
  // Null puts the default back.
  static void Set(std::shared_ptr<GuideOutside> s);
};
