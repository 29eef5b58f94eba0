#pragma once
// The activities the server has announced for the player: one cell per
// activity id with its latest open record and an optional per-activity data
// object. Applying a list from the server posts ACTIVE_DATA_REFRESH with the
// ids of the list ("RefreshIds"), and arms the named timers that ask the
// server again when a time the activity depends on arrives, plus the two
// daily refresh points (00:00:05 and 22:00:05 local time).
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/callbacks.h"
#include "core/cs_dictionary.h"
#include "core/module_core.pb.h"
#include "core/singleton.h"
#include "define/module_define.pb.h"
#include "player/activity/cached_task_data.h"

// The open status of an activity.
enum class UnLockStatus : int32_t { OPEN = 0, LEVEL = 1, NotUntilTime = 2, OverTime = 3, NONE = 4 };

class ActiveCell {
 public:
  ActiveCell(int32_t id, std::optional<module_core::PBActiveOpen> active, std::any module)
      : ActiveId(id), ActiveOpenData(std::move(active)), ModuleData(std::move(module)) {}

  // The module data when it is a T (stored as std::shared_ptr<T>), else null.
  template <class T>
  std::shared_ptr<T> getModuleData() const {
    if (const auto* data = std::any_cast<std::shared_ptr<T>>(&ModuleData)) return *data;
    return nullptr;
  }
  // LEVEL below the activity's open level; OPEN, NotUntilTime or OverTime by
  // the record's window on the server clock; NONE on the window's end second
  // and for a cell without a record.
  UnLockStatus getActiveOpen() const;
  // The record's red point while the activity is open, else 0.
  int32_t getRedPoint() const;

  int32_t ActiveId;
  std::optional<module_core::PBActiveOpen> ActiveOpenData;
  std::any ModuleData;
};

class ActiveData : public Singleton<ActiveData> {
 public:
  static constexpr int32_t kSignIn = module_define::ACTIVE_SIGNIN_AWARD;
  static constexpr int32_t kLoginAward = module_define::ACTIVE_LOGIN_AWARD;
  static constexpr int32_t kInviteCode = module_define::ACTIVE_INVITE_CODE;
  static constexpr int32_t kLevelAward = module_define::ACTIVE_LEVEL_AWARD;
  static constexpr int32_t kLuckyCat = module_define::ACTIVE_LUCKY_CAT;

  void RefreshData(const module_core::PBMsgActiveListNotify& notify);
  UnLockStatus CheckActiveOpen(int32_t activeId) const;
  ActiveCell* getActive(int32_t activeId);
  const ActiveCell* getActive(int32_t activeId) const;
  // Removes the cell; no timer changes and nothing is posted.
  void RemoveActive(int32_t activeId);
  int32_t getActiveRedPoint(int32_t activeId) const;
  // The cells with a row in the award table, in the map's order.
  std::vector<ActiveCell*> getAllAward();
  // The cells with a row in the activity-battle table, the lucky cat excluded.
  std::vector<ActiveCell*> getAllActiveBattle();
  template <class T>
  void setActiveModuleData(int32_t activeId, std::shared_ptr<T> data) {
    if (std::shared_ptr<ActiveCell>* cell = dic.Find(activeId)) {
      (*cell)->ModuleData = std::move(data);
    } else {
      dic.Add(activeId, std::make_shared<ActiveCell>(activeId, std::nullopt, std::move(data)));
    }
  }
  std::vector<int32_t> ActiveIds() const;

  // The level-award activity, made by the client from the level-award tasks.
  void InitLevelTaskActive(const TaskList& levelAwards);
  void setLevelTaskInfo(const TaskList& levelAwards);
  std::optional<TaskList> getLevelTaskInfo() const;
  void clearLevelTaskInfo();
  static int32_t getLevelTaskRed(const TaskList& levelAwards);
  static void levelRefresh();

  // A timer that asks for activity `activeId` `time` ms from now (removed for 0 or less).
  static void RegisterRefreshActiveDataTimerByDelay(const std::string& TimerName, int64_t time, int32_t activeId,
                                                    FCallBack callback = nullptr);
  // A timer that asks for activity `activeId` at server time `time` ms (removed for 0 or less).
  static void RegisterRefreshActiveDataTimerByEndTime(const std::string& TimerName, int64_t time, int32_t activeId);
  // The timer key of an activity: its member name, or its decimal id when it has none.
  static std::string TimerNameOf(int32_t activeId);

  void RefreshTimer();
  void fullRefresh(const std::string& name, double full);
  void activeOperation(const module_core::PBActiveOpen& p);
  void activeDefaultOperation(const module_core::PBActiveOpen& p);
  static void unActiveOperation(const module_core::PBActiveOpen& p);

  double fullDay = 0;
  double tenClock = 0;

 private:
  static void DailyRefresh();

  CsDictionary<int32_t, std::shared_ptr<ActiveCell>> dic;
};
