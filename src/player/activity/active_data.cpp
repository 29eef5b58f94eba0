/*
 * Keeps the activities the server reports, by id, and asks for them again when their state is due
 * to change. A notice updates the cells and their named timers, then tells listeners which ids
 * changed; a timer that fires sends a new request. The level award cell is also built locally from
 * the task list. Two daily timers clear most cells and ask afresh. The server's times are in
 * seconds, the timers' in milliseconds, so values pass through Ms on the way.
 */
#include "player/activity/active_data.h"

#include <algorithm>

#include "config/tables/active_battle.h"
#include "config/tables/award.h"
#include "config/tables/module_unlock.h"
#include "core/game_status.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "core/time_util.h"
#include "core/wq_time.h"
#include "define/module_define.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "player/player_services.h"

namespace {

using namespace module_define;

// Both values count milliseconds from midnight and lie five seconds past the hour: 86,400,000 +
// 5,000 is just after the next midnight, and 79,200,000 + 5,000 is 22:00:05.
constexpr double kFullDayMs = 86405000;
constexpr double kTenClockMs = 79205000;

void PostRefresh(std::vector<int32_t> ids) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("RefreshIds", std::move(ids));
  MsgManager::Instance().SendMsg(MsgID::ACTIVE_DATA_REFRESH, bundle);
}

// Builds a timer callback that owns copies of its values, so it can outlive the caller. The
// request goes out before `then` runs, and an empty `then` is allowed.
CallFunc AskForActivity(int32_t activeId, FCallBack then) {
  return [activeId, then = std::move(then)] {
    NetManager::Instance().GameRequest().RefreshActive(activeId);
    if (then) then();
  };
}

// Widens before multiplying: 1,700,000,000 seconds times 1000 does not fit in 32 bits.
int64_t Ms(int32_t seconds) { return int64_t{seconds} * 1000; }

}  // namespace

// The level is checked before the time, so a player below the level sees LEVEL even outside the
// window. With start 100 and end 200, second 99 gives NotUntilTime, 100 to 199 give OPEN and 201
// gives OverTime.
UnLockStatus ActiveCell::getActiveOpen() const {
  if (!ActiveOpenData) return UnLockStatus::NONE;
  PlayerData& player = PlayerData::Instance();
  if (player.OpenLevelOf(ActiveData::TimerNameOf(ActiveId)) > player.level) return UnLockStatus::LEVEL;
  const int64_t now = TimeUtil::getUTCTimeNow() / 1000;
  const int64_t start = ActiveOpenData->start_time();
  const int64_t end = ActiveOpenData->end_time();
  // Either end left at zero means that there is no time window.
  if (start == 0 || end == 0) return UnLockStatus::OPEN;
  if (start <= now && now < end) return UnLockStatus::OPEN;
  if (now > start && now > end) return UnLockStatus::OverTime;
  if (now < start) return UnLockStatus::NotUntilTime;
  return UnLockStatus::NONE;
}

// The server's count is shown only while the activity is open, so a locked one has no red point.
int32_t ActiveCell::getRedPoint() const {
  if (!ActiveOpenData || getActiveOpen() != UnLockStatus::OPEN) return 0;
  return ActiveOpenData->red_point();
}

// The name is both the default timer's name and the key for the unlock level. Ids outside the enum
// use their digits, so they still get a name of their own.
std::string ActiveData::TimerNameOf(int32_t activeId) {
  if (module_define::EM_ACTIVE_TYPE_IsValid(activeId)) {
    return module_define::EM_ACTIVE_TYPE_Name(static_cast<module_define::EM_ACTIVE_TYPE>(activeId));
  }
  return std::to_string(activeId);
}

void ActiveData::RefreshData(const module_core::PBMsgActiveListNotify& notify) {
  std::vector<int32_t> ids;
  for (const module_core::PBActiveOpen& p : notify.active_list()) {
    const int32_t id = p.active_id();
    // Skipped before the id is noted, so listeners do not hear of it either.
    if (GameStatus::IsAppStoreShielding && id == kInviteCode) continue;
    ids.push_back(id);
    // An `open` of -1 removes the activity. Its id is already in the list, so listeners learn of
    // the removal, and the timers are stopped only if a cell was held.
    if (p.open() == -1) {
      if (dic.Remove(id)) unActiveOperation(p);
      continue;
    }
    activeOperation(p);
    // An existing cell is updated in place, which keeps its module data and the pointers handed
    // out by getActive.
    if (std::shared_ptr<ActiveCell>* cell = dic.Find(id)) {
      (*cell)->ActiveOpenData = p;
    } else {
      dic.Add(id, std::make_shared<ActiveCell>(id, p, std::any{}));
    }
  }
  RefreshTimer();
  // Both searches must come before the list is moved into the message below.
  const bool signIn = std::find(ids.begin(), ids.end(), kSignIn) != ids.end();
  const bool loginAward = std::find(ids.begin(), ids.end(), kLoginAward) != ids.end();
  PostRefresh(std::move(ids));
  if (signIn) NetManager::Instance().GameRequest().ReqSignInInfo();
  if (loginAward) NetManager::Instance().GameRequest().GetNewHandGiftInfo();
}

UnLockStatus ActiveData::CheckActiveOpen(int32_t activeId) const {
  const ActiveCell* cell = getActive(activeId);
  return cell ? cell->getActiveOpen() : UnLockStatus::NONE;
}

// The cell belongs to `dic`, so the pointer must not be kept across a removal such as the one in
// DailyRefresh.
ActiveCell* ActiveData::getActive(int32_t activeId) {
  std::shared_ptr<ActiveCell>* cell = dic.Find(activeId);
  return cell ? cell->get() : nullptr;
}

const ActiveCell* ActiveData::getActive(int32_t activeId) const {
  const std::shared_ptr<ActiveCell>* cell = dic.Find(activeId);
  return cell ? cell->get() : nullptr;
}

void ActiveData::RemoveActive(int32_t activeId) { dic.Remove(activeId); }

int32_t ActiveData::getActiveRedPoint(int32_t activeId) const {
  const ActiveCell* cell = getActive(activeId);
  return cell ? cell->getRedPoint() : 0;
}

// The result is empty while the table is not available, and its pointers are borrowed from `dic`.
std::vector<ActiveCell*> ActiveData::getAllAward() {
  std::vector<ActiveCell*> out;
  AwardConfig* awards = ConfigTable<AwardConfig>();
  if (!awards) return out;
  for (const auto& [id, cell] : dic) {
    if (awards->CheckIsAward(id)) out.push_back(cell.get());
  }
  return out;
}

std::vector<ActiveCell*> ActiveData::getAllActiveBattle() {
  std::vector<ActiveCell*> out;
  ActiveBattleConfig* battles = ConfigTable<ActiveBattleConfig>();
  if (!battles) return out;
  for (const auto& [id, cell] : dic) {
    // The lucky cat is left out even if the table lists it.
    if (id != kLuckyCat && battles->CheckIsActive(id)) out.push_back(cell.get());
  }
  return out;
}

// A copy of the keys, which lets DailyRefresh remove cells while it walks them.
std::vector<int32_t> ActiveData::ActiveIds() const {
  std::vector<int32_t> out;
  for (const auto& [id, cell] : dic) out.push_back(id);
  return out;
}

// The red point is the number of tasks in state TASK_COMPLATE: two such tasks out of three give 2.
int32_t ActiveData::getLevelTaskRed(const TaskList& levelAwards) {
  return static_cast<int32_t>(std::count_if(levelAwards.begin(), levelAwards.end(), [](const TaskPtr& task) {
    return task->task_statu() == module_task::TASK_COMPLATE;
  }));
}

// Start and end times stay at zero, so the cell counts as open once the level is reached. The old
// cell is replaced whole, and the new one holds its own copy of the list.
void ActiveData::InitLevelTaskActive(const TaskList& levelAwards) {
  module_core::PBActiveOpen open;
  open.set_open(1);
  open.set_red_point(getLevelTaskRed(levelAwards));
  dic.Remove(kLevelAward);
  dic.Add(kLevelAward, std::make_shared<ActiveCell>(kLevelAward, open, std::make_shared<TaskList>(levelAwards)));
  levelRefresh();
}

// Changes only a cell that exists and, unlike InitLevelTaskActive, posts no refresh message.
void ActiveData::setLevelTaskInfo(const TaskList& levelAwards) {
  ActiveCell* cell = getActive(kLevelAward);
  if (!cell) return;
  if (!cell->ActiveOpenData) cell->ActiveOpenData.emplace();
  cell->ActiveOpenData->set_red_point(getLevelTaskRed(levelAwards));
  cell->ModuleData = std::make_shared<TaskList>(levelAwards);
}

// No value means that there is no level award cell; an empty list means that the cell holds no
// task list.
std::optional<TaskList> ActiveData::getLevelTaskInfo() const {
  const ActiveCell* cell = getActive(kLevelAward);
  if (!cell) return std::nullopt;
  std::shared_ptr<TaskList> list = cell->getModuleData<TaskList>();
  return list ? *list : TaskList{};
}

// Listeners are told only if there was something to remove.
void ActiveData::clearLevelTaskInfo() {
  if (!dic.Remove(kLevelAward)) return;
  levelRefresh();
}

void ActiveData::levelRefresh() { PostRefresh({kLevelAward}); }

// `time` is a delay in milliseconds. Zero or less cancels the timer of that name, so a caller can
// pass a delay that has already run out.
void ActiveData::RegisterRefreshActiveDataTimerByDelay(const std::string& TimerName, int64_t time, int32_t activeId,
                                                       FCallBack callback) {
  if (time <= 0) {
    WQTime::Unregister(TimerName);
    return;
  }
  WQTime::Register(TimerName, time, AskForActivity(activeId, std::move(callback)), nullptr);
}

// Here `time` is a moment in UTC milliseconds, not a delay; zero or less cancels as well.
void ActiveData::RegisterRefreshActiveDataTimerByEndTime(const std::string& TimerName, int64_t time,
                                                         int32_t activeId) {
  if (time <= 0) {
    WQTime::Unregister(TimerName);
    return;
  }
  WQTime::RegisterEndTime(TimerName, time, AskForActivity(activeId, nullptr), nullptr);
}

void ActiveData::RefreshTimer() {
  // Zero stands for "not set", so a value given earlier is kept.
  if (fullDay == 0) fullDay = kFullDayMs;
  if (tenClock == 0) tenClock = kTenClockMs;
  fullRefresh("NewDay", fullDay);
  fullRefresh("TenClock", tenClock);
  PlayerServices::notifications().setRefreshNotification();
}

// At 21:00, 75,600,000 ms have passed, so "TenClock" is due in 3,605,000 ms. At 23:00 its delay is
// negative, which cancels it until a later refresh, while "NewDay" is then due in 3,605,000 ms.
// Both ask with activity id 0 and then run DailyRefresh.
void ActiveData::fullRefresh(const std::string& name, double full) {
  const DateTime now = TimeUtil::getDateTimeNow();
  const int64_t sinceMidnight = now - now.Date();
  const auto delay = static_cast<int64_t>(full - static_cast<double>(sinceMidnight));
  RegisterRefreshActiveDataTimerByDelay(name, delay, 0, &ActiveData::DailyRefresh);
}

// Static, and checks for an instance before using it, so a timer that fires after the data is gone
// does not create it again.
void ActiveData::DailyRefresh() {
  PlayerServices::activityModels().DropGiftInfo();
  if (!isInstance()) return;
  CsDictionary<int32_t, std::shared_ptr<ActiveCell>>& cells = Instance().dic;
  for (int32_t id : Instance().ActiveIds()) {
    // Sign-in and level award survive the daily clearing.
    if (id != kSignIn && id != kLevelAward) cells.Remove(id);
  }
}

void ActiveData::activeOperation(const module_core::PBActiveOpen& p) {
  activeDefaultOperation(p);
  // Without parameters only the default timer is touched; past this line `param[0]` exists.
  if (p.param().empty()) return;
  const auto& param = p.param();
  switch (p.active_id()) {
    case ACTIVE_EMPEROR_KITCHEN:
      RegisterRefreshActiveDataTimerByEndTime("Kitchen", Ms(param[0]), ACTIVE_EMPEROR_KITCHEN);
      PlayerServices::notifications().setKitchenNotification();
      break;
    case ACTIVE_ARENA:
      // The arena's time is the second value, so a list of one stops the timer.
      if (param.size() > 1) {
        RegisterRefreshActiveDataTimerByEndTime("ArenaNextTime", Ms(param[1]), ACTIVE_ARENA);
      } else {
        WQTime::Unregister("ArenaNextTime");
      }
      break;
    // The card values are delays, not moments: 30 means a request in 30,000 ms.
    case ACTIVE_COMMON_CARD_FREE_TIME: RegisterRefreshActiveDataTimerByDelay("CommonDrawCard", Ms(param[0]), ACTIVE_COMMON_CARD_FREE_TIME); break;
    case ACTIVE_DIAMOND_CARD_FREE_TIME: RegisterRefreshActiveDataTimerByDelay("DiamondDrawCard", Ms(param[0]), ACTIVE_DIAMOND_CARD_FREE_TIME); break;
    case ACTIVE_PALACE: {
      // One timer serves all the values by following the earliest: 300, 60 and 120 give 60,000 ms.
      const int32_t smallest = *std::min_element(param.begin(), param.end());
      RegisterRefreshActiveDataTimerByDelay("Palace", Ms(smallest), ACTIVE_PALACE);
      PlayerServices::notifications().setPalaceNotification();
      break;
    }
    case ACTIVE_MONTH_CARD:
      // Only a future moment gets a timer; a card that has run out cancels the old one.
      if (param[0] >= 0 && Ms(param[0]) > TimeUtil::getUTCTimeNow()) {
        RegisterRefreshActiveDataTimerByEndTime("MonthCardDeadTime", Ms(param[0]), ACTIVE_MONTH_CARD);
      } else {
        WQTime::Unregister("MonthCardDeadTime");
      }
      break;
    default: break;
  }
}

// Sets one timer for the next change: the start if the activity is closed and the start lies
// ahead, the end if it is open and the end lies ahead. With start 100, `open` 0 and the clock at
// second 50, it fires at 100,000 ms. Otherwise an earlier timer is cancelled.
void ActiveData::activeDefaultOperation(const module_core::PBActiveOpen& p) {
  const int64_t now = TimeUtil::getUTCTimeNow();
  const std::string name = TimerNameOf(p.active_id());
  if (p.start_time() > 0 && p.open() == 0 && now < Ms(p.start_time())) {
    RegisterRefreshActiveDataTimerByEndTime(name, Ms(p.start_time()), p.active_id());
  } else if (p.end_time() > 0 && p.open() == 1 && now < Ms(p.end_time())) {
    RegisterRefreshActiveDataTimerByEndTime(name, Ms(p.end_time()), p.active_id());
  } else {
    WQTime::Unregister(name);
  }
}

// Timers are found by name, so the texts here must match those in activeOperation, or the timer
// would go on asking for a removed activity.
void ActiveData::unActiveOperation(const module_core::PBActiveOpen& p) {
  WQTime::Unregister(TimerNameOf(p.active_id()));
  switch (p.active_id()) {
    case ACTIVE_EMPEROR_KITCHEN: WQTime::Unregister("Kitchen"); break;
    case ACTIVE_ARENA: WQTime::Unregister("ArenaNextTime"); break;
    case ACTIVE_COMMON_CARD_FREE_TIME: WQTime::Unregister("CommonDrawCard"); break;
    case ACTIVE_DIAMOND_CARD_FREE_TIME: WQTime::Unregister("DiamondDrawCard"); break;
    default: break;
  }
}
