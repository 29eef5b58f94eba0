#pragma once
// The cards of the fight in progress: one record per hero of both sides of the
// wave on screen, in the order they were added, each with its card view once
// the views are built.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/report/fcard.h"
#include "battle_view/battle_card.h"
#include "battle_view/battle_res_manager.h"
#include "engine/object.h"

class HeroConfigData;
class NPCHeroConfigData;

struct CardEntry {
  std::shared_ptr<FCard> card;
  engine::Ref<BattleCardBase> model;
};

class FCardRegistry {
 public:
  static void addCardHero(std::shared_ptr<FCard> card);
  static FCard* getCardHeroByIndex(int index);
  static BattleCardBase* getModel(int index);
  static void setModel(int index, BattleCardBase* model);
  static FCard* getSelfCardByPoint(int point);
  static std::vector<FCard*> getAllCardHeros();
  static std::vector<FCard*> getSelfCards();
  static std::vector<FCard*> getEnemyCards();
  // Every non-adviser card of that side is dead (true for a side without cards).
  static bool IsEnemyAllDie();
  static bool IsSelfAllDie();
  // Some living own card is ready for its super skill.
  static bool IsCanReleaseSkill();
  static void ShowSelf(bool show);
  static void ShowEnemy(bool show);
  static void ClearAllStatus();
  // Destroys the views of the fight (or of the enemy side) and forgets the records.
  static void Clear();
  static void ClearEnemy();
  // The tutorial's super-skill step for a card at full anger.
  static void GuideTrigger();
  static const std::vector<CardEntry>& entries() { return entries_; }

  // The hero row of a player hero's id (below 1000000), else null.
  static const HeroConfigData* HeroRowOf(int id);
  // The NPC row of an NPC id (1000000 and more); a smaller id without a hero row
  // is looked up among the NPCs too, as the shipped NPC tables number theirs lower.
  static const NPCHeroConfigData* NpcRowOf(int id);

  // Builds the views of every record (pooled views are reused), each placed, filled and left
  // inactive for the show-ins; `complete` once all are ready. The leaders' faces and names are
  // kept until the next call.
  static void CreateCard(int selfLeaderFaceId, const std::string& selfLeaderName, int enemyLeaderFaceId,
                         const std::string& enemyLeaderName, std::function<void()> complete);
  static void CreateCard(std::function<void()> complete) { CreateCard(0, "", 0, "", std::move(complete)); }
  // Draws the shared art the views of `cards` will take (the parts atlas, then each colour's frame,
  // then each class icon) one piece a frame from the next frame on, and beside it builds the views
  // themselves two a frame, then their dead cards, hidden: building the wave's views later draws
  // none of it and takes the views made by then.
  static void PrepareArt(const std::vector<std::shared_ptr<FCard>>& cards, int selfLeaderFaceId,
                         int enemyLeaderFaceId);
  // The same for the heroes of a fight's waves, known before any wave (their own looks, no leader's face);
  // the delay of its last piece.
  static float PrepareArtOf(const std::vector<int>& heroIds);
  // Whether every PrepareArt asked so far has done its work.
  static bool ArtReady() { return artDone_ >= artAsked_; }
  // A new fight: what an earlier one asked counts as done (its timers may never run), and the rows
  // are read afresh.
  static void ForgetArtAsked() {
    artDone_ = artAsked_;
    npcMisses_.clear();
  }

  // A leader hero shows its side's leader face when that face is a VIP face; any other card its hero.
  static int AppearanceId(const FCard& card);
  // The side's player name for a leader or a leader's face, else the hero's or NPC hero's name.
  static const std::string& NameOf(const FCard& card, int appearanceId);
  // Every card with a view shows or hides its name; without an argument each toggles.
  static void setAllCardName(bool active);
  static void setAllCardName();

 private:
  static bool AllDie(int side);
  static void CreateObject(CardEntry& entry);
  static inline std::vector<CardEntry> entries_;
  static inline int selfLeaderFaceId_ = 0;
  static inline int enemyLeaderFaceId_ = 0;
  static inline std::string selfLeaderName_;
  static inline std::string enemyLeaderName_;
  static inline std::vector<ResType> waveTypes_;  // the wave's views, as CreateCard asks for them
  static inline std::function<void()> createDone_;
  static inline uint64_t artAsked_ = 0, artDone_ = 0;
  static inline const void* npcMissesOf_ = nullptr;
  static inline std::vector<int> npcMisses_;  // ids without an NPC row  // what CreateCard calls once its views are made
};
