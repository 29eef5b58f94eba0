#pragma once
// What the town asks of subsystems built after it (the card draw's free
// draw, the guqin screen). Those install their side at start-up; until then
// the defaults say there is no free draw and log that the guqin is missing.
#include <functional>
#include <string>

#include "bundle/bundle.h"
#include "engine/game_object.h"
#include "hud/hud_services.h"

class TownServices {
 public:
  // DrawCardInfo.isHaveFreeDraw.
  static bool HasFreeDraw() { return hasFreeDraw ? hasFreeDraw() : false; }
  // QinpuPanel.ShowQinpuPanel.
  static void ShowQinpuPanel();

  // SevenDayInfo.IsOpen; hidden until the seven-day gift installs it.
  static bool SevenDayOpen() { return sevenDayOpen ? sevenDayOpen() : false; }
  // The enter-guild request for a player in a guild.
  static void EnterGuild();

  // PlayerData.qinpuData.GetPoemStatus's entry count (the guqin dot).
  static int QinpuPoemStatusCount() { return qinpuPoemStatusCount ? qinpuPoemStatusCount() : 0; }

  static inline std::function<int()> qinpuPoemStatusCount;
  static inline std::function<bool()> hasFreeDraw;
  static inline std::function<bool()> sevenDayOpen;
  static inline std::function<void()> enterGuild;
  static inline std::function<void()> showQinpuPanel;
  // Gives the online-gift entry its countdown; the activity hall installs it.
  static inline std::function<void(engine::GameObject*)> decorateOnlineGift;
  // The seven-day icon after each town refresh (its reward mark), and the
  // task list with the HUD's task dot; the task screens install them.
  static inline std::function<void(engine::GameObject*)> sevenDayRefreshed;
  static inline std::function<void(const BundlePtr&)> showTaskPanel;
  static inline std::function<void()> refreshTaskIcon;
  static void Reset() {
    decorateOnlineGift = nullptr;
    sevenDayRefreshed = nullptr;
    showTaskPanel = nullptr;
    refreshTaskIcon = nullptr;
    hasFreeDraw = nullptr;
    showQinpuPanel = nullptr;
    sevenDayOpen = nullptr;
    enterGuild = nullptr;
    qinpuPoemStatusCount = nullptr;
  }
};

// The town's side of what the HUD asks: hiding the 3D menu, whether the
// tutorial is guiding, the energy countdown, the hero avatar from the shared
// icon atlas and the role's own photo. The palace and the task list keep the
// HUD's defaults until they install their own.
class TownHudFeatures : public HudFeatures {
 public:
  void HideTownMenu() override;
  void ShowTownMenu() override;
  bool IsGuiding() override;
  void CountDown(uikit::UILabel* label, int seconds, const std::string& format) override;
  bool GetHeroAvatar(int resId, engine::Material*& material, engine::Rect& uv) override;
  void ReleaseHeroAvatar(int resId) override;
  void LoadRolePhoto(std::function<void(engine::Texture*)> loaded) override;
  void ShowTaskPanel(const BundlePtr& bundle) override;
  void RefreshTaskIcon() override;
};
