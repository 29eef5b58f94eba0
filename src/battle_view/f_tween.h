#pragma once
// Plays the sections of one step on the cards: first what happened before
// the skill (deaths, anger, healing, damage, buffs), then the skill as action
// scripts on the attacker, on one bullet per target and on each target when
// it is hit. The scripts call back through named functions; the section ends
// when the last script it started has ended.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/report/fight_report_provider.h"
#include "battle/report/section.h"
#include "battle_view/battle_card.h"
#include "tween/tweener/f_timer.h"

class ActionPlayer;
class ActionFunctionTable;

class FTween : public std::enable_shared_from_this<FTween> {
 public:
  static inline bool autoFight = false;
  // Hero indexes whose hit damage is shown without a script; kept across sections of a list.
  std::vector<int> bugDamageList;
  std::shared_ptr<IFightReportProvider> reportProvider;

  static std::shared_ptr<FTween> Create(FSectionList list);
  // Takes the sections out of `list` and leaves in it a played list of the same kind, whose
  // sections keep their room for the next step. Lists are kept for reuse: one is taken
  // again once it has ended (or was abandoned) and nothing holds it.
  static std::shared_ptr<FTween> Take(FSectionList& list);
  // Ends the list where it is: no script or timer it started calls back into it any more.
  void Abandon();
  void play(FCallBack callback);
  // Plays the list, then waits `delay` game seconds before `callback` (a won wave's closing sections).
  void playRecovey(FCallBack callback, float delay);
  // Enemy cards at full anger release (own ones only in auto mode, or only those when `onlySelf`).
  static void ReleaseSuperSkill(bool onlySelf);
  // Readies `go` for the skill scripts (its player, the shared functions, a delay), so that
  // a card built while loading makes nothing when it first acts.
  static void PrepareScriptHost(engine::GameObject* go);
  // Fills the kept bullets and self-hit stand-ins up to what one skill uses, so that the
  // fight's first skills make none.
  static void PrepareKept();
  // Sizes what the fight's steps take from kept pools and lists (the lists and their
  // sections, the hit records, the scripts' trees and steps) for a wave of `cards` cards
  // whose heroes carry `skillIds`, so that no step of the wave allocates.
  static void PrepareFight(const std::vector<int>& skillIds, size_t cards);
  // PrepareFight's pools and lists alone, without the scripts.
  static void PrepareRoom(size_t cards);
  // Whether the kept hit records and skill buffers hold what a wave of `cards` cards takes.
  static bool HasRoomFor(size_t cards);
  // The scripts' trees PrepareFight would parse: their list at `delay`, then one script text a
  // timer, `step` apart (game seconds), then its pools a timer after, so that a walk before the
  // wave readies them rather than the wave's frame.
  static void PrepareScriptsAhead(const std::vector<int>& skillIds, size_t cards, float delay, float step);
  // Whether every PrepareScriptsAhead asked so far has done its work.
  static bool ScriptsReady() { return s_scriptsDone >= s_scriptsAsked; }
  // What an earlier fight asked counts as done (its timers may never run).
  static void ForgetScriptsAsked() { s_scriptsDone = s_scriptsAsked; }
  // A fight that ends lets go of the hit records its lists still hold.
  static void ReleaseHeld();

  // Script functions (also used by the pre part).
  void playDamage(engine::GameObject* go, bool preCmd);
  void playDamagePercent(engine::GameObject* go, const std::string& p0, const std::string& p1);
  void playCure(engine::GameObject* go, bool preCmd);
  void IntegrateMoral(engine::GameObject* go, bool preCmd);
  void ReleaseMoral(engine::GameObject* go);
  void playAttack(engine::GameObject* go);
  void timeScaleTo(const std::string& p0);
  // A camera script (the action id) on the battle camera, holding the section until it ends.
  void cameraAction(const std::string& p0);
  void playSkillMovie(engine::GameObject* go);
  void HeroTalk(engine::GameObject* go);
  // Scene effect `eid` under the object's parent at its place.
  void playEffectHere(engine::GameObject* go, const std::string& eid);
  // A trail on the first effect found on the object, 0.5 s later.
  void playTailEffect(engine::GameObject* go, const std::string& eid);
  void playDeathDrop(const FCard& card);

  int playerCount() const { return mPlayerCount; }
  // Effects whose paths this list looked up first (each script is scanned once a run).
  const std::vector<int>& preloadedEffects() const { return mPreloaded; }

  static constexpr int kDefaultSkill = 10000;
  static constexpr int kAttackerAction = 1000001;
  static constexpr int kBulletAction = 1000002;
  static constexpr int kHitAction = 1000003;

 private:
  static inline uint64_t s_scriptsAsked = 0, s_scriptsDone = 0;
  // Only Create makes a list (with its owner in the same allocation).
  struct Key {
    explicit Key() = default;
  };

 public:
  explicit FTween(Key) { section.Reserve(FSection::kRecordsPerList); }

 private:
  // Room in the list's own lists for a wave of `cards` cards.
  void ReserveFor(size_t cards);
  void playComplete();
  void playPreSkill();
  void playSkill();
  void startSkill(const std::string& attackerScript, const std::string& bulletScript, const std::string& hitScript,
                  int skillId, const std::string& skillName);
  void preloadSkillEffects(std::initializer_list<std::reference_wrapper<const std::string>> scripts);
  void playDamageShow(BattleCardBase* model, bool preCmd, bool useValue, int value, float offsety);
  void changeCardBlood(int index, int value);
  void playDeath(int heroIndex, bool preCmd);
  void PlayDeathSound(int heroIndex, BattleCardBase* model);
  void playSelfStatus();
  // The hit part's buffs: the removed ones go, the added ones show over their cards.
  void playHitBuffs();
  void DeleteBuff(const std::vector<FBuff>& buffs);
  void playBuff(const std::vector<FBuff>& buffs);
  static void RegisterFunctions(ActionPlayer* player);
  static const std::shared_ptr<const ActionFunctionTable>& Functions();
  // A hero's fall in progress: what its end needs, in slots taken again, so that the
  // dead card's callback stays small enough to allocate nothing.
  struct Fall {
    std::shared_ptr<FTween> tween;  // the list that played it, kept until the fall ends
    engine::Ref<BattleCardBase> model;
    engine::Ref<BattleCardDead> dead;
    uint64_t deadRun = 0;
    uint64_t serial = 0;
    int heroIndex = 0;
    int blood = 0;
    bool revive = false;
    bool reviving = false;
    bool over() const;
  };
  static size_t TakeFall();
  static void FallEnded(size_t slot, uint64_t serial, BattleCardDead* dead);
  static inline std::vector<Fall> s_falls;
  static inline uint64_t s_fallSerial = 0;
  void decreasePlayerCount(engine::GameObject* go);
  // Bullets are kept, inactive, for the next skill.
  static engine::GameObject* TakeBullet();
  static void ReturnBullet(engine::GameObject* bullet);
  static inline std::vector<engine::Ref<engine::GameObject>> s_bullets;
  // The stand-ins that play the hit of a card struck by its own skill, kept like the bullets.
  static engine::GameObject* TakeEmptyCard(BattleCardBase* target);
  static void ReturnEmptyCard(engine::GameObject* card);
  static inline std::vector<engine::Ref<engine::GameObject>> s_emptyCards;
  // The list playing now, which the script functions reach.
  static inline std::weak_ptr<FTween> s_playing;
  BattleCardBase* getCardModelByGo(engine::GameObject* go) const;
  engine::GameObject* modelObject(int heroIndex) const;

  void Restart(FSectionList& list);
  void Ended();
  static std::shared_ptr<TargetData> TakeTargetData();
  static std::shared_ptr<BufferData> TakeBufferData();
  static const std::shared_ptr<const std::string>& SharedScript(const std::string& text);

  FCard* attacker = nullptr;
  FSection section;
  FCallBack callBack;
  int mPlayerCount = 0;
  int mTimeScaleFactor = 100;
  FSectionList sections;
  size_t mNext = 0;  // the next section of `sections` to play
  bool mBusy = false;  // from the first section until the list ended or was abandoned
  FCallBack tweenComplete;
  // Set while `tweenComplete` is the step to this list's next section.
  std::shared_ptr<FTween> mKeepAlive;
  ScriptVariables mAttackerVariables;
  ScriptVariables mSharedVariables;  // the attacker's place and side, for camera scripts
  bool mISPlayedStatus = false;
  bool mSectionDone = false;
  std::vector<int> mDeathPlayed;
  // Unique across lists: a callback of a list that was reused later no longer matches.
  uint64_t mSectionRun = 0;
  static inline uint64_t s_runs = 0;
  // The hit records of the list's skills, held while their scripts may read them.
  std::vector<std::shared_ptr<TargetData>> mHeld;
  std::vector<int> mHiters;
  std::vector<int> mDead;
  std::vector<FDamage> mDamages;
  std::vector<int> mPreloaded;
  struct BuffGroup {
    int heroIndex = 0;
    std::vector<int> ids;
  };
  std::vector<BuffGroup> mBuffGroups;  // the first mBuffGroupCount are in use; the rest keep their room
  size_t mBuffGroupCount = 0;
  std::vector<BattleCardBase*> mTargets;
  std::vector<int> mFigures;  // the floating numbers of one hit, its room kept
};
