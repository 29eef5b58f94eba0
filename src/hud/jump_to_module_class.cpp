/*
 * Maps a module key to a number through a fixed key list and runs the matching case of one switch.
 * JumpTo drops empty and unknown keys, ModuleNumber does the lookup, and Run opens a popup or
 * screen, sends a request, calls a HUD feature or shows a toast. The key list and the switch are
 * tied only by position, so they must change together.
 */
#include "hud/jump_to_module_class.h"

#include <array>
#include <exception>
#include <string_view>
#include <unordered_map>

#include "core/language_util.h"
#include "engine/debug.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/reddot/red_dot_manager.h"
#include "shop/module_shop.pb.h"
#include "hud/hud_services.h"
#include "hud/screen_opener.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "ui/overlay/toasts.h"

namespace {

// A key's position is its case number in Run: MODULE_CHAT is 0, MODULE_BAG is 14 and
// MODULE_WHEREGO is 31. Add new keys at the end with a new case and a larger array size; inserting
// one in the middle would shift each later key onto its neighbour's action.
constexpr std::array<std::string_view, 32> kModuleKeys = {
    "MODULE_CHAT",       "MODULE_FIGHT",    "MODULE_MAIL",       "MODULE_PARTNER",    "MODULE_MUSIC",
    "MODULE_JEWEL",      "MODULE_ZHENBAO",  "MODULE_FRIEND",     "MODULE_GUILD",      "MODULE_RANK",
    "MODULE_LEVELAWARD", "MODULE_CHARGE",   "MODULE_ONLINEGIFT", "MODULE_NEWHANDGIFT", "MODULE_BAG",
    "MODULE_DRAWCARD",   "MODULE_SHOP",     "MODULE_HOUGONG",    "MODULE_TASK",       "MODULE_CAT",
    "MODULE_VIP",        "MODULE_PLAYERINFO", "MODULE_MELT",     "MODULE_HEROTEAM",   "MODULE_UPGRADE",
    "MODULE_PLUNDER",    "MODULE_ARENA",    "MODULE_KONGFU",     "MODULE_IMPERIALEXAMINATION", "MODULE_NEIWUFU",
    "MODULE_YUSHANFANG", "MODULE_WHEREGO",
};

// Built on the first jump and kept for the process's life.
const std::unordered_map<std::string, int>& SwitchTable() {
  static const std::unordered_map<std::string, int> table = [] {
    std::unordered_map<std::string, int> t;
    t.reserve(32);
    // emplace keeps the first entry of a repeated key, so a duplicate would keep its lower number
    // and leave the later case unreachable.
    for (size_t i = 0; i < kModuleKeys.size(); ++i) t.emplace(std::string(kModuleKeys[i]), static_cast<int>(i));
    return t;
  }();
  return table;
}

using net_access::Request;

void OpenSoon() { ToastText("Open Soon", 0.8f); }

// A given bundle is returned itself, not a copy, so values set on the result show up in the
// caller's bundle.
BundlePtr OrNew(const BundlePtr& bundle) { return bundle ? bundle : std::make_shared<Bundle>(); }

BundlePtr ActiveBattle(int activeId) {
  auto b = std::make_shared<Bundle>();
  b->setValue("ActiveId", activeId);
  return b;
}

// The caller's bundle reaches the popup or screen only in the cases that pass it on; the request,
// toast and ActiveBattle cases ignore it.
void Run(int n, const BundlePtr& bundle) {
  using hud::OpenPopup;
  using hud::OpenScreen;
  switch (n) {
    case 0:
      HudServices::features().HideTownMenu();
      OpenPopup("panels/ChatPopup", bundle);
      break;
    case 1: OpenScreen("panels/HeDengPanel", bundle); break;
    case 2: OpenPopup("panels/MailPopup", bundle); break;
    case 3: OpenPopup("panels/partner/PartnerPopup", bundle); break;
    case 4: OpenSoon(); break;
    // Builds its own bundle, so nothing the caller passed reaches the popup.
    case 5: {
      auto b = std::make_shared<Bundle>();
      b->setValue("type", static_cast<int>(HeroTeamType::Jewel));
      b->setValue("teampos", 0);
      OpenPopup("panels/HeroTeamPopup", b);
      break;
    }
    case 6: OpenSoon(); break;
    case 7: OpenSoon(); break;
    case 8:
      ToastText(LanguageUtil::Get("Module_Lock", std::vector<std::string>{LanguageUtil::Get("Guild_Module")}));
      break;
    case 9: Request().onEnterRank(1); break;
    case 10: OpenPopup("panels/AwardPopup", bundle); break;
    case 11: Request().EnterChargePage(); break;
    case 12: OpenPopup("panels/OnLineGiftPanel", bundle); break;
    // A known key without an action: ModuleNumber gives 13, yet the jump does nothing.
    case 13: break;
    case 14: OpenPopup("panels/PackPopup", bundle); break;
    case 15: OpenScreen("panels/DrawCardTenPanel", bundle); break;
    case 16: Request().shopGetInfo(module_shop::SHOP_TYPE_COMMON, 8); break;
    case 17: HudServices::features().EnterPalace(0, nullptr); break;
    case 18: HudServices::features().ShowTaskPanel(nullptr); break;
    case 19:
      // The request is skipped when the lucky-cat screen is already the current one.
      if (PanelManager::Instance().GetCurrentScenePath() != "panels/LuckyCatPanel") Request().RequestBuyMoneyInfo(true);
      break;
    case 20: Request().EnterVIPPage(-9999); break;
    case 21: OpenPopup("panels/PlayerInfoPopup", bundle); break;
    case 22: OpenScreen("panels/SmithyPanel", bundle); break;
    case 23: {
      // Any teamPos the caller set is overwritten with 0; its other values stay for the popup.
      BundlePtr b = OrNew(bundle);
      b->setValue("teamPos", 0);
      hud::OpenHeroTeam(b);
      break;
    }
    case 24: {
      BundlePtr b = OrNew(bundle);
      b->setValue("teamPos", 0);
      b->setValue("type", static_cast<int>(HeroTeamType::Equip));
      OpenPopup("panels/HeroTeamPopup", b);
      break;
    }
    case 25: Request().PlunderEnter(0); break;
    case 26: Request().EnterArena(); break;
    case 27: Request().enterKungfu(); break;
    case 28: ToastKey("Common_Unopened"); break;
    // This case and the next two open the same popup and differ in the ActiveId they hand it: 3, 4
    // and 24.
    case 29: OpenPopup("panels/ActiveBattlePopup", ActiveBattle(3)); break;
    case 30: OpenPopup("panels/ActiveBattlePopup", ActiveBattle(4)); break;
    case 31: hud::OpenActiveBattle("panels/ActiveBattlePopup", ActiveBattle(24), false); break;
    default: break;
  }
}

}  // namespace

int JumpToModuleClass::ModuleNumber(const std::string& jumpStr) {
  // The match is exact and case-sensitive.
  const auto& table = SwitchTable();
  auto it = table.find(jumpStr);
  return it == table.end() ? -1 : it->second;
}

void JumpToModuleClass::JumpTo(const std::string& jumpStr, const BundlePtr& bundle) {
  if (jumpStr.empty()) return;
  const int n = ModuleNumber(jumpStr);
  // -1 marks an unknown key, so Run receives only numbers from 0 to 31.
  if (n < 0) return;
  Run(n, bundle);
}
