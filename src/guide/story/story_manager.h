#pragma once
// Decides whether a story plays at a moment of the game. A trigger (type,
// value, continuation) plays at most one comic and then at most one dialogue
// configured for it; the continuation runs once when they end, or at once
// when nothing plays. Finished ids are recorded in the role's client data
// and saved; a small band of ids is exempt and plays every time.
#include <cstdint>
#include <optional>

#include "core/callbacks.h"
#include "core/singleton.h"

class StoryConfig;
class ComicTriggerConfig;
namespace module_core {
class PBStoryRecord;
}

enum class eStoryTrigger : int32_t {
  NONE = 0,
  ENTER_STAGE = 1,
  PASS_STAGE = 2,
  ENTER_BATTLE = 3,
  PASS_BATTLE = 4,
  FIGHT_NPC_BEFORE = 5,
  FIGHT_NPC_AFTER = 6,
  FORCE_START = 99,
};

class StoryTrigger {
 public:
  eStoryTrigger triggerType = eStoryTrigger::NONE;
  int32_t triggerValue = 0;
  FCallBack callBack;
};

class StoryManager : public Singleton<StoryManager> {
 public:
  static constexpr const char* kTalkPopup = "panels/NpcTalkPopup";
  static constexpr const char* kComicPopup = "panels/StoryComicPopup";
  static constexpr int32_t kExemptFirst = 300201;
  static constexpr int32_t kExemptLast = 300298;

  StoryManager();

  // Binds the record of the current client data (an empty one is made when absent).
  void InitRecord();
  // True when a comic or story opened; false when nothing plays (the callback has run).
  bool TryToTrigger(StoryTrigger trigger);
  bool InStory() const { return m_InStory; }
  bool IsInRecord(int32_t id) const;
  void CompleteId(int32_t id);
  void CompleteStoryId(int32_t id);
  void CompleteComicId(int32_t id);
  void ClearTrigger();
  void ClearFirstBattleStory();
  void ClearCallBack();
  void ClearStory();
  bool TriggerComic();
  bool TriggerStory();

  bool HasTrigger() const { return m_Trigger.has_value(); }

 private:
  void SetInStory(bool value);

  StoryConfig* m_storyCfg = nullptr;
  ComicTriggerConfig* m_comicConfig = nullptr;
  module_core::PBStoryRecord* mRecord = nullptr;
  bool m_InStory = false;
  std::optional<StoryTrigger> m_Trigger;
};
