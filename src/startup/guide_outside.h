#pragma once
// What the tutorial and the story reach outside their folders, answered by the
// subsystems that own each: the platform's statistics, the voice lines and the
// music, the broadcast switches, the battle's and the campaign map's cameras,
// the draw-card information request and state, and the screenshot share button. The rest
// keeps the defaults until its subsystem is built (the screens that link
// hints open).
#include <string>
#include <vector>

#include "guide/guide_services.h"

class StartupGuideOutside final : public GuideOutside {
 public:
  // "UserGuide:<id>_<step>" as a tutorial event of the platform's statistics.
  void actionStatistic(int guideId, int step, const std::string& desc) override;
  void DrawCardInfoReq() override;
  bool CanUnlockPoem(int poemId) override;
  int normalFreeTime() override;
  int normalFreeTimes() override;
  engine::Camera* battleCamera() override;
  engine::Camera* campaignCamera() override;
  void PlayMusic(const std::string& music) override;
  void PlayTalkSound(const std::string& name) override;
  void BroadcastDisable(const std::string& key, int mask) override;
  void BroadcastEnable(const std::string& key, int mask) override;
  void ShowChatMini(const std::string& key) override;
  // The login screens' screenshot share button.
  engine::GameObject* CreateShareButton(engine::Transform* panelRoot, engine::Transform* buttonRoot,
                                        std::vector<engine::Ref<engine::GameObject>> hide) override;
};
