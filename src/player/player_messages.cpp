/*
 * Applies decoded server messages to the shared PlayerData singleton, the bag and the teams, then
 * has the red dots recomputed from the result. The login message builds the teams, pets and
 * packages that later messages edit, so handlers that edit a team in place first check that it
 * exists. Where a handler takes events, they run once the message's main data is stored and before
 * the dots. Packages are keyed by position and refuse a second entry for a taken one, which shapes
 * how additions and changes are applied.
 */
#include "player/player_messages.h"

#include <algorithm>
#include <memory>
#include <string>

#include "battle/module_battle.pb.h"
#include "change_info/module_change_info.pb.h"
#include "chat/module_chat.pb.h"
#include "config/tables/chat.h"
#include "core/module_core.pb.h"
#include "core/time_util.h"
#include "define/module_define.pb.h"
#include "engine/debug.h"
#include "guqin/module_guqin.pb.h"
#include "hero/module_hero.pb.h"
#include "jewel/module_jewel.pb.h"
#include "pet/module_pet.pb.h"
#include "player/activity/active_data.h"
#include "player/model/config_tables.h"
#include "player/model/equip_team.h"
#include "player/model/hero_team.h"
#include "player/model/pack_data.h"
#include "player/model/pets.h"
#include "player/model/player_data.h"
#include "player/player_services.h"
#include "player/reddot/red_dot_manager.h"
#include "player/settings/switch_mnager.h"
#include "props/module_props.pb.h"
#include "task/module_task.pb.h"

namespace {

using namespace module_define;

// Fills a package from a login list; a position given twice keeps its first grid.
void FillPackage(CsDictionary<int32_t, GridPtr>& package,
                 const google::protobuf::RepeatedPtrField<module_props::PBPropsGrid2>& grids, const char* what) {
  for (const module_props::PBPropsGrid2& grid : grids) {
    // Each grid is copied into an object of its own, so the package does not depend on the message
    // after the handler returns.
    if (!package.Add(grid.pos(), std::make_shared<module_props::PBPropsGrid2>(grid))) {
      engine::Debug::LogError(std::string("role base: the ") + what + " gives position " + std::to_string(grid.pos()) +
                              " twice; the first is kept");
    }
  }
}

// Gives no name both when the table is unavailable and when it has no such row, so callers log the
// two cases alike and skip the id.
std::optional<std::string> ChatFaceName(int32_t id) {
  ChatFaceConfig* faces = ConfigTable<ChatFaceConfig>();
  const ChatFaceConfigData* row = faces ? faces->getFaceData(id) : nullptr;
  if (!row) return std::nullopt;
  return row->FacePrefabName;
}

// Points into the player's own lists, so a push through the result changes the player data
// directly. A type outside 1 to 4 gives null, and both callers then drop the face without a log
// line.
std::vector<module_change_info::PBFace>* FaceListOf(PlayerData& player, uint32_t faceType) {
  switch (faceType) {
    case 1: return &player.mCommonFaces;
    case 2: return &player.mUnlockFaces;
    case 3: return &player.mVipFaces;
    case 4: return &player.mComposedFaces;
    default: return nullptr;
  }
}

// A negative index means the position is not in the team, so index 0 counts as a member. Before
// any team is built the answer is false.
bool InBattleTeam(const PlayerData& player, int32_t heroPos) {
  return player.heroTeam && player.heroTeam->getTeamIndex(heroPos) >= 0;
}

}  // namespace

// Expects empty hero, soul and jewel packages: they are not cleared here, and since a taken
// position refuses a new entry, a leftover would win over the login's data. The data comes first,
// then the events, the dots and the resonance levels, because the later steps read what the
// earlier ones stored.
void PlayerMessages::OnRoleBaseInfo(const module_core::PBMsgRoleBaseInfoRes& msg,
                                    const std::function<void()>& handlerEvents) {
  PlayerData& player = PlayerData::Instance();
  const module_hero::PBMsgAllHeroInfo& heroes = msg.all_hero_info();
  player.roleName = msg.rolename();
  player.roleId = msg.roleid();
  player.FriendNum = msg.friend_num();
  player.Face_Version = msg.face_version();
  player.heroPackageLimit = heroes.hero_list().pack_limit();
  player.mUnreadMail = static_cast<uint32_t>(msg.mail_count());
  TimeUtil::init(msg.server_time());

  // Without this field the numbers already held stay; a default-valued message would overwrite
  // them.
  if (msg.has_numerical()) player.setNumericalValue(msg.numerical());
  player.maxHeroNum = 10;

  for (const module_hero::PBHero& hero : heroes.hero_list().hero()) {
    if (!player.heroPackage.Add(hero.pack_pos(), std::make_shared<module_hero::PBHero>(hero))) {
      engine::Debug::LogError("role base: the hero list gives position " + std::to_string(hero.pack_pos()) +
                              " twice; the first is kept");
    }
  }

  // Unlike the packages, this list is emptied first, so a repeated login message does not double
  // the faces. An unknown id is logged and left out, and the rest still load.
  player.chatFaces.clear();
  for (int32_t id : msg.chat_expression().expression_list()) {
    if (std::optional<std::string> name = ChatFaceName(id)) {
      player.chatFaces.push_back(*name);
    } else {
      engine::Debug::LogError("can not find this chat_face_id : " + std::to_string(id));
    }
  }

  // A list the message lacks is passed as null, so the three team objects exist in either case.
  // The resonance update near the end uses equipTeam without a check and relies on this.
  player.heroTeam = std::make_unique<HeroTeam>(heroes.has_hero_team_list() ? &heroes.hero_team_list() : nullptr);
  player.heroSupportTeam =
      std::make_unique<HeroSupportTeam>(heroes.has_support_team_list() ? &heroes.support_team_list() : nullptr);
  // Built from the same team list as heroTeam, so the two start from the same data.
  player.equipTeam = std::make_unique<EquipTeam>(heroes.has_hero_team_list() ? &heroes.hero_team_list() : nullptr);

  if (msg.has_advert_id()) player.AdvertData = msg.advert_id();
  player.bagLimit = msg.props_pack().player_pack_limit();
  PackData::Instance().InitPackData(msg.props_pack().player_pack_().grid_list());

  FillPackage(player.soulPackage, heroes.soul_list().soul(), "soul list");
  player.qinpuData.SetGuqinData(msg.has_guqin_info() ? &msg.guqin_info() : nullptr);
  FillPackage(player.jewelPackage, heroes.jewel_list().jewel(), "jewel list");

  // Missing client data resets the field to an empty message, so nothing from an earlier value
  // remains.
  player.clientData = msg.has_client_data() ? msg.client_data() : module_core::PBRoleClientData();
  // The id is passed on as decimal text, for example 12 as "12". It goes to whichever platform
  // service is installed at this moment.
  PlayerServices::platform().setServerId(std::to_string(msg.ledra_id()));

  // The login always rebuilds the task cache.
  if (msg.has_task_list()) {
    // The message is const, so the cover flag is set on a copy.
    module_task::PBRoleTaskList tasks = msg.task_list();
    tasks.set_is_cover(1);
    player.mTaskData.RefreshRoleTaskList(tasks);
  }
  // Stores the salary without touching governmentUp. The level held from here is what
  // OnTaskInfoNotify compares the next one with.
  if (msg.has_government_salary()) {
    player.set_governmentClassSalary(
        std::make_shared<module_government::PBGovernmentClassSalary>(msg.government_salary()));
  }
  player.pet = std::make_unique<Pets>(msg.has_pet_list() ? &msg.pet_list() : nullptr);

  // Events see the complete login data, but run before the dots, the starting resonance and the
  // VIP setting. The check is needed because calling an empty std::function throws.
  if (handlerEvents) handlerEvents();
  RedDotManager& dots = RedDotManager::Instance();
  dots.calcPvpDotStatus();
  RedDotManager::calcBagDotStatus();
  dots.onRefreshAll();
  // Reads the bag, which is filled by now: the starting levels, announced never.
  player.equipTeam->onUpdateResonate();
  // Exactly 1 shows the VIP level; 0 or 2 would both hide it.
  SwitchMnager::Instance().setSwichData(SwitchType::IsShowVIP, msg.is_show_vip_lvl() == 1);
}

// Events run between the numbers and the dots, so a listener reads the new numbers while the dots
// still show the earlier state.
void PlayerMessages::OnRoleNumericalNotify(const module_core::PBMsgRoleNumericalValueNotify& msg,
                                           const std::function<void()>& handlerEvents) {
  PlayerData::Instance().setNumericalValue(msg.numerical());
  if (handlerEvents) handlerEvents();
  RedDotManager& dots = RedDotManager::Instance();
  dots.calcPvpDotStatus();
  dots.onRefreshAll();
  dots.setSoulCombine();
}

void PlayerMessages::OnModuleStatusNotify(const module_core::PBMsgModuleStatusNotify& msg) {
  PlayerData& player = PlayerData::Instance();
  // The list is stored whole, including types that have no flag in the switch below.
  player.ActiveSwitch.emplace(msg.module_status().begin(), msg.module_status().end());
  // A flag changes just when its type is in the message. For example, a push holding only type 14
  // with status 0 clears isChargeOpen and leaves the other three as they were; a status of 2 would
  // set it, since any nonzero value means open.
  for (const module_core::PBModuleStatus& status : msg.module_status()) {
    const bool open = status.status() != 0;
    switch (status.module_type()) {
      case 12: player.isVipOpen = open; break;
      case 14: player.isChargeOpen = open; break;
      case 17: player.isPhotoDataOpen = open; break;
      case 18: player.isDebugOpen = open; break;
      default: break;
    }
  }
}

void PlayerMessages::OnActiveListNotify(const module_core::PBMsgActiveListNotify& msg) {
  // The activity data is replaced before the dot calculations, which would otherwise run on the
  // earlier state.
  PlayerData::Instance().RefreshActiveData(msg);
  RedDotManager& dots = RedDotManager::Instance();
  RedDotManager::calcActiveBattleDotStatus();
  RedDotManager::calcPalaceDotStatus();
  dots.calcPvpDotStatus();
  RedDotManager::calcFriendDotStatus();
  RedDotManager::calcGuildBossAwardDotStatus();
  RedDotManager::calcGainEneryDotStatus();
}

void PlayerMessages::OnWorldInfo(const module_battle::PBMsgWorldInfo& msg) {
  PlayerData& player = PlayerData::Instance();
  player.sweepCost = msg.sd_buy_consume();
  // The message is taken as the full set of areas: one it does not mention disappears from the
  // map. If an id comes twice, the later entry wins.
  player.areaStatus.clear();
  for (const module_battle::PBInfo& area : msg.area_info()) {
    player.areaStatus[area.id()] = AreaStatus{area.status(), area.isnew()};
  }
}

void PlayerMessages::OnHeroNotify(const module_hero::PBMsgHeroNotify& msg, const std::function<void()>& handlerEvents) {
  PlayerData& player = PlayerData::Instance();
  // Collected over the whole message so that the power is computed once at the end: three entries
  // for team heroes still cost one calculation.
  bool teamTouched = false;
  for (const module_hero::PBMsgHeroNotifyInfo& entry : msg.notify()) {
    const module_hero::PBHero& hero = entry.hero();
    const int32_t pos = hero.pack_pos();
    // Any entry for a team hero counts, whatever it changes.
    if (!teamTouched && InBattleTeam(player, pos)) teamTouched = true;
    switch (entry.type()) {
      case E_NOTIFY_ADD:
        // The position is listed as new only when the package accepted the hero, so a dropped one
        // is not announced in place of the hero already there.
        if (player.heroPackage.Add(pos, std::make_shared<module_hero::PBHero>(hero))) {
          player.newHeroPos.push_back(pos);
        } else {
          engine::Debug::LogError("hero notice: position " + std::to_string(pos) + " is taken; the added hero is dropped");
        }
        break;
      case E_NOTIFY_MODIFY:
        // The held object is edited in place rather than replaced, so whoever shares the pointer
        // sees the change.
        if (HeroPtr* held = player.heroPackage.Find(pos)) {
          // Only the sub-records sent change; the others keep their values.
          if (hero.has_base_info()) *(*held)->mutable_base_info() = hero.base_info();
          if (hero.has_fight_info()) *(*held)->mutable_fight_info() = hero.fight_info();
          if (hero.has_xinji()) *(*held)->mutable_xinji() = hero.xinji();
        } else {
          // A change for a position not held is stored as a complete hero, but is not listed in
          // newHeroPos as an addition would be.
          player.heroPackage.Add(pos, std::make_shared<module_hero::PBHero>(hero));
        }
        break;
      case E_NOTIFY_DELETE: player.heroPackage.Remove(pos); break;
      default: break;
    }
  }
  // These events run before the power is recalculated, whereas OnSetHeroTeam recalculates it
  // first.
  if (handlerEvents) handlerEvents();
  RedDotManager& dots = RedDotManager::Instance();
  dots.onRefreshAll();
  dots.setSoulCombine();
  if (teamTouched) player.calcRolePower();
}

void PlayerMessages::OnSetHeroTeam(const module_hero::PBMsgSetHeroTeamRes& msg,
                                   const std::function<void()>& handlerEvents) {
  PlayerData& player = PlayerData::Instance();
  // Must be read before the assignment below, which destroys the old team. With no team yet, the
  // value is 0.
  const int32_t before = player.heroTeam ? player.heroTeam->heros() : 0;
  player.heroTeam = std::make_unique<HeroTeam>(msg.has_hero_team() ? &msg.hero_team() : nullptr);
  player.heroSupportTeam = std::make_unique<HeroSupportTeam>(msg.has_support_team() ? &msg.support_team() : nullptr);
  player.calcRolePower();
  if (handlerEvents) handlerEvents();
  RedDotManager& dots = RedDotManager::Instance();
  dots.onRefreshInfo();
  // Tells the dots whether heros() is unchanged: 5 before and 5 after passes true, 5 and then 6
  // passes false.
  dots.onEquipChangeRefresh(player.heroTeam->heros() == before);
}

// Replaces the support team whole; a message without one still leaves an object, built from null.
// Neither power nor dots are recomputed here.
void PlayerMessages::OnSetSupportTeam(const module_hero::PBMsgSetSupportTeamRes& msg) {
  PlayerData::Instance().heroSupportTeam =
      std::make_unique<HeroSupportTeam>(msg.has_support_team() ? &msg.support_team() : nullptr);
}

void PlayerMessages::OnJoinNotify(const module_hero::PBMsgJoinNotify& msg) {
  PlayerData& player = PlayerData::Instance();
  // Join lists live inside the team object, so a notice arriving before any team is built is
  // ignored.
  if (!player.heroTeam) return;
  for (const module_hero::PBJoinNotifyInfo& entry : msg.join_notify()) {
    player.heroTeam->SetJoinListAt(entry.team_pos(), entry.join_list());
  }
}

void PlayerMessages::OnPropsNotify(const module_props::PBMsgPropsNotify& msg) {
  PlayerData& player = PlayerData::Instance();
  RedDotManager& dots = RedDotManager::Instance();
  // Holds pointers into the message, valid for this call only, so they must not be kept beyond it.
  std::vector<const module_props::PBMsgPropsNotifyInfo*> bagEntries;
  bool playerPack = false;
  for (const module_props::PBMsgPropsNotifyInfo& entry : msg.props_list()) {
    if (entry.pack_type() == E_PLAYER_PACK) playerPack = true;
    if (entry.pack_type() != E_HERO_SOUL_PACK) {
      bagEntries.push_back(&entry);
      continue;
    }
    const int32_t pos = entry.props().pos();
    // Removing first makes an addition and a change the same overwrite, because the package would
    // refuse a taken position. For a change at position 7, the old grid goes and the sent one
    // takes its place; a deletion stops after the removal.
    player.soulPackage.Remove(pos);
    if (entry.type() != E_NOTIFY_DELETE) {
      player.soulPackage.Add(pos, std::make_shared<module_props::PBPropsGrid2>(entry.props()));
    }
    dots.setSoulCombine();
  }
  // The bag takes its entries in one batch after the loop, and before the bag dots are calculated
  // from it.
  PackData::Instance().RefreshData(bagEntries);
  RedDotManager::calcBagDotStatus();
  dots.calExpBook();
  dots.onRefreshAll();
  if (playerPack) dots.onBagChangeRefresh();
}

// Applies the pack changes before the slot indices, so the slots are set when the package is
// already up to date.
void PlayerMessages::OnJewelPackNotify(const module_jewel::PBJewelPackNotify& msg) {
  PlayerData& player = PlayerData::Instance();
  for (const module_props::PBMsgPropsNotifyInfo& entry : msg.pack_props()) {
    const int32_t pos = entry.props().pos();
    switch (entry.type()) {
      case E_NOTIFY_ADD:
        // Only a free position takes a new jewel: a held one keeps the jewel it has.
        if (!player.jewelPackage.ContainsKey(pos)) {
          player.jewelPackage.Add(pos, std::make_shared<module_props::PBPropsGrid2>(entry.props()));
        }
        break;
      case E_NOTIFY_DELETE: player.jewelPackage.Remove(pos); break;
      case E_NOTIFY_MODIFY:
        // Replaces just the props inside the held grid, leaving its other fields. A change for an
        // unknown position is ignored, whereas OnHeroNotify would store it.
        if (GridPtr* held = player.jewelPackage.Find(pos)) *(*held)->mutable_props() = entry.props().props();
        break;
      default: break;
    }
  }
  // The package changes above stand even without an equipment team; only the slot updates are
  // skipped.
  if (!player.equipTeam) return;
  for (const module_jewel::PBTeamPropsIndexNotify& index : msg.props_index()) {
    // Repacks the index in the form onSetJewel takes. All entries go to the one team position
    // named by the message.
    module_hero::PBHeroPropsPos slot;
    slot.set_props_index(index.props_index().props_index());
    slot.set_props_pos(index.props_index().props_pos());
    player.equipTeam->onSetJewel(msg.team_pos(), slot);
  }
}

void PlayerMessages::OnWearEquip(const module_hero::PBMsgWearEquipRes& msg, const std::function<void()>& handlerEvents) {
  PlayerData& player = PlayerData::Instance();
  if (player.equipTeam) {
    for (const module_hero::PBTeamProps& entry : msg.team_props_list()) {
      player.equipTeam->onSetEquip(entry.team_pos(), entry.hero_props());
    }
  }
  // Worn equipment takes no bag room: the count follows the change at once.
  PackData::Instance().setNum();
  if (handlerEvents) handlerEvents();
  RedDotManager& dots = RedDotManager::Instance();
  dots.onRefreshEquip();
  dots.onBagChangeRefresh();
  // Comes after the loop, so the levels follow from the final equipment and not from a state
  // between two entries.
  if (player.equipTeam) player.equipTeam->onUpdateResonate();
}

// Keepsakes change the slots and the equipment dots, but unlike OnWearEquip leave the bag count
// and the resonance alone.
void PlayerMessages::OnWearKeepsake(const module_hero::PBMsgWearKeepsakeRes& msg) {
  PlayerData& player = PlayerData::Instance();
  if (player.equipTeam) {
    for (const module_hero::PBTeamProps& entry : msg.team_props_list()) {
      player.equipTeam->onSetToken(entry.team_pos(), entry.hero_props());
    }
  }
  RedDotManager::Instance().onRefreshEquip();
}

void PlayerMessages::OnPetInfoNotify(const module_pet::PBMsgPetInfoNotify& msg) {
  PlayerData& player = PlayerData::Instance();
  // A pet push may come before the login has built the pets; it then starts from the same
  // null-built object as a login without a pet list.
  if (!player.pet) player.pet = std::make_unique<Pets>(nullptr);
  player.pet->onChangePets(msg);
}

void PlayerMessages::OnChatExpressionNotify(const module_chat::PBMsgChatExpressionNotify& msg) {
  PlayerData& player = PlayerData::Instance();
  for (int32_t id : msg.expression_list()) {
    std::optional<std::string> name = ChatFaceName(id);
    if (!name) {
      engine::Debug::LogError("can not find this chat_face_id : " + std::to_string(id));
      continue;
    }
    // Duplicates are found by prefab name, not by id, so two ids that share a prefab give one
    // entry.
    if (std::find(player.chatFaces.begin(), player.chatFaces.end(), *name) == player.chatFaces.end()) {
      player.chatFaces.push_back(*name);
    }
  }
}

// A full reload: the four lists are emptied, then refilled by face type, so faces the message
// lacks are gone. OnFaceNotify instead appends to what is there.
void PlayerMessages::OnFaceInfo(const module_change_info::PBMsgFaceInfoRes& msg) {
  PlayerData& player = PlayerData::Instance();
  player.mCommonFaces.clear();
  player.mUnlockFaces.clear();
  player.mVipFaces.clear();
  player.mComposedFaces.clear();
  for (const module_change_info::PBFace& face : msg.faces()) {
    if (auto* list = FaceListOf(player, face.face_type())) list->push_back(face);
  }
}

void PlayerMessages::OnFaceNotify(const module_change_info::PBMsgFaceNotify& msg) {
  PlayerData& player = PlayerData::Instance();
  for (const module_change_info::PBFace& face : msg.face()) {
    if (auto* list = FaceListOf(player, face.face_type())) list->push_back(face);
  }
}

void PlayerMessages::OnTaskInfoNotify(const module_task::PBMsgTaskInfoNotify& msg) {
  PlayerData& player = PlayerData::Instance();
  if (msg.has_task_list()) {
    // The cover flag is used as the server sent it, whereas the login forces it to 1.
    player.mTaskData.RefreshRoleTaskList(msg.task_list());
    ActiveData::levelRefresh();
  }
  if (msg.has_government_salary()) {
    // Has to be compared before the new salary is stored below. Held level 4 and sent level 5 sets
    // governmentUp; 4 and 4, or nothing held, clears it.
    const auto& held = player.governmentClassSalary();
    // The first salary of a login is no rise; one of the held level clears a rise not yet shown.
    player.governmentUp = held && held->government_class().lvl() != msg.government_salary().government_class().lvl();
    player.set_governmentClassSalary(
        std::make_shared<module_government::PBGovernmentClassSalary>(msg.government_salary()));
  }
}
