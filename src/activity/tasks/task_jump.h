#pragma once
// Where a task is done: from a task's config link to the screen or request
// that takes the player there. The task list and the seven-day event share
// the table and differ in a few modules; both close the task list after.
#include <string>

class TaskConfigData;

namespace task_jump {

enum class Screen { TaskPopup, SevenDay };

inline constexpr const char* kTaskPopup = "panels/TaskPopup";

// Link types of the config (`linkType`).
enum TaskLinkType { None = 0, Battle = 1, Module = 2, Stage = 3, Area = 4, Activity = 5 };

// Modules of a `Module` link (the config's `param`).
enum TaskLinkModule {
  Risk_Normal = 1, Risk_Elite = 2, Arena = 3, EquipForge = 4, Team = 5, Zhaocai = 6, Chouka = 7, Plunder = 8,
  Military = 9, ModuleActivity = 10, TurnBand = 11, ChangeFace = 12, ReCharge = 13, XinJi = 14, Baoshi = 15,
  Palace = 20, Smithy = 21, Activity_NeiWuFu = 30, Activety_YuShanFang = 31, Activity_WhereGo = 32,
  FriendFight = 33, GuildContribution = 34
};

// The level the guild opens at, for the contribution task's jump.
inline constexpr int kGuildLevel = 29;

// Acts on the link of `row`, then closes the task list (when it is open).
void Go(const TaskConfigData& row, Screen screen);

}  // namespace task_jump
