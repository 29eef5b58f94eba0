/*
 * Turns a task's configured link into a screen change, a popup or a server request. Go branches on
 * the link type; a module link goes on to ModuleJump, whose table depends on the calling screen.
 * Parameters for the target travel in a small bundle that With builds. Whatever branch ran, and
 * even if none matched, control comes back to Go, which closes the task list last.
 */
#include "activity/tasks/task_jump.h"

#include <memory>
#include <string>

#include "bundle/bundle.h"
#include "config/tables/task.h"
#include "core/language_util.h"
#include "handlers/chat_receive.h"
#include "hud/hud_services.h"
#include "hud/jump_to_module_class.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/model/player_data.h"
#include "shop/module_shop.pb.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"

namespace task_jump {
namespace {

constexpr const char* kMap = "panels/HeDengPanel";
constexpr const char* kSmithy = "panels/SmithyPanel";
constexpr const char* kTeam = "panels/HeroTeamPopup";
constexpr const char* kActiveBattle = "panels/ActiveBattlePopup";
// The campaign map's battle kinds and the team screen's pages.
constexpr int kBattleNormal = 0;
constexpr int kBattleElite = 1;
constexpr int kTeamInfos = 1;
constexpr int kTeamJewel = 3;
constexpr int kTeamToken = 4;

using net_access::Request;
PanelManager& Panels() { return PanelManager::Instance(); }

// Takes any number of key and value pairs and stores each under its key, in argument order. The
// value keeps the type it has in the pair, so the int constants here go in as int.
template <class... Kv>
BundlePtr With(Kv&&... kv) {
  auto bundle = std::make_shared<Bundle>();
  (bundle->setValue(kv.first, kv.second), ...);
  return bundle;
}

void Map(int battleType) { Panels().ChangePanel(kMap, With(std::pair{"battleType", battleType})); }
void TeamPopup(const BundlePtr& bundle) { Panels().ShowPopup(kTeam, bundle); }
void ActiveBattle(int activeId) { Panels().ShowPopup(kActiveBattle, With(std::pair{"ActiveId", activeId})); }

// The activity battle list of one activity.
void ActiveEnterPanel(int activeId) { Request().ActiveEnterPanel(activeId); }

// The level is tested before membership. At level 28 the player gets a toast naming level 29, at
// 29 without a guild the guild search popup, and at 29 in a guild the build request.
void GuildContributionJump() {
  PlayerData& player = PlayerData::Instance();
  if (player.level < kGuildLevel) {
    Panels().ShowToast(std::make_shared<ToastData>(
        LanguageUtil::Get("Common_Unlock", std::vector<std::string>{std::to_string(kGuildLevel),
                                                                    LanguageUtil::Get("Module_Name_Guild")}),
        0.8f));
  } else if (player.InGuild()) {
    Request().EnterGuildBuildReq();
  } else {
    Panels().ShowPopup("panels/guild/GuildSeekPopup", nullptr);
  }
}

// Recharge, XinJi and Baoshi act only from the seven-day event; Smithy, FriendFight and
// GuildContribution act only from the task list. On the other screen these cases do nothing, as do
// values without a case such as 10 and 11.
void ModuleJump(int module, Screen screen) {
  const bool seven = screen == Screen::SevenDay;
  switch (module) {
    case Risk_Normal: Map(kBattleNormal); break;
    case Risk_Elite: Map(kBattleElite); break;
    case Arena: Request().EnterArena(); break;
    case EquipForge: Panels().ChangePanel(kSmithy, nullptr); break;
    case Team: TeamPopup(With(std::pair{"teamPos", 0}, std::pair{"type", kTeamInfos})); break;
    case Zhaocai: Request().RequestBuyMoneyInfo(true); break;
    case Chouka: Request().shopGetInfo(module_shop::SHOP_TYPE_COMMON, ShopPopupTab::ShopType::NormalDrawCard); break;
    case Plunder: Request().PlunderEnter(0); break;
    case Military: Request().enterKungfu(); break;
    case ChangeFace: ChatReceive::GetFaceData(); break;
    case ReCharge:
      if (seven) Request().EnterChargePage();
      break;
    case XinJi:
      if (seven) TeamPopup(With(std::pair{"teamPos", 0}, std::pair{"type", kTeamToken}));
      break;
    case Baoshi:
      if (seven) TeamPopup(With(std::pair{"type", kTeamJewel}));
      break;
    case Palace: HudServices::features().EnterPalace(0, nullptr); break;
    case Smithy:
      if (!seven) Panels().ChangePanel(kSmithy, nullptr);
      break;
    case Activity_NeiWuFu: ActiveBattle(3); break;
    case Activety_YuShanFang: ActiveBattle(4); break;
    case Activity_WhereGo: ActiveBattle(24); break;
    case FriendFight:
      if (!seven) Panels().ShowPopup("panels/friends/FriendsPopup", nullptr);
      break;
    case GuildContribution:
      if (!seven) GuildContributionJump();
      break;
    default: break;
  }
}

}  // namespace

void Go(const TaskConfigData& row, Screen screen) {
  switch (row.linkType) {
    case Battle: Request().GetBattlesInfo({row.param}, true); break;
    case Module: ModuleJump(row.param, screen); break;
    case Stage:
      // The task list jumps to the stage without looking it up. The seven-day event jumps only
      // when the player's stage data has an entry for the id, and otherwise opens the map with no
      // battle kind chosen.
      if (screen == Screen::TaskPopup || PlayerData::Instance().playerFbData.getStageInfoByStageId(row.param)) {
        JumpToModuleClass::JumpTo("MODULE_FIGHT", With(std::pair{"stage_id", row.param}));
      } else {
        Panels().ChangePanel(kMap, nullptr);
      }
      break;
    case Area: Panels().ChangePanel(kMap, nullptr); break;
    case Activity: ActiveEnterPanel(row.param); break;
    default: break;
  }
  // Closing goes by panel path, since the caller may be the seven-day event and no popup object is
  // at hand here.
  Panels().ClosePopup(kTaskPopup);
}

}  // namespace task_jump
