#pragma once
// What the UI framework asks of screens built later (the main HUD, the item
// tip, the broadcast banners) and of tables it does not own. Those install
// their side at start-up; until then the quiet defaults do nothing.
#include <functional>
#include <optional>
#include <string>

#include "engine/transform.h"

enum class BroadcastKind { Normal, System, LoudSpeaker };

struct UIHooks {
  // BaseUIPanel.SetAllState: the main HUD shown or hidden as a whole.
  std::function<void(bool)> setHudState;
  // TipManager.InitTrans: the alert root for the item tip.
  std::function<void(engine::Transform*)> initTipRoot;
  // The three banner managers' root transform.
  std::function<void(engine::Transform*)> initBroadcastRoot;
  std::function<void(BroadcastKind, const std::string&)> showBroadcast;
  // Adds (true) or removes (false) a disable key of a banner manager.
  std::function<void(BroadcastKind, const std::string&, bool)> setBroadcastDisabled;
  // BackgroundTexConfig.GetTexPath: empty when the id has no row.
  std::function<std::string(int)> backgroundTexPath;
  // A random loading hint for the player's level; none when the table has none.
  std::function<std::optional<std::string>()> loadingTip;

  static UIHooks& Get() {
    static UIHooks hooks;
    return hooks;
  }
  static void Reset() { Get() = UIHooks{}; }
};
