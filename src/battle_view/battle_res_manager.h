#pragma once
// The card views of a fight, built from the card prefabs the art describes and
// kept by key (hero index, slot, hero id) so that a later wave reuses them.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle_view/battle_card.h"
#include "engine/object.h"

struct ResType {
  int colorLevel = 0;
  int heroId = 0;
  int true_hero_id = 0;
  int type = 0;  // Card
  int index = 0;
  int square_point = 0;
  int square_hero_type = 1;
  std::string key() const;
};

class BattleResManager {
 public:
  static BattleResManager& Instance();

  // The cached view of the key, else a new one of the colour's prefab, on the card layer; switched
  // on unless `hidden` (a wave's view waits for its show-in: one built ahead stays off until then).
  BattleCardBase* getBattleCard(const ResType& type, bool hidden = false);
  // A kept dead card of the colour's prefab when there is one, else a new one.
  BattleCardDead* getBattleCardDead(const BattleCardBase& card, int colorLevel);
  // Switched off and kept for the next fall.
  void ReturnBattleCardDead(BattleCardDead* dead);
  // Builds the missing views and calls `done` once each reported its load (at once when none is missing).
  // With `deferMerge` a built view merges its mesh only at its MergeIfDeferred (or a later merge).
  void Preload(const std::vector<ResType>& types, std::function<void()> done, bool deferMerge = false);
  // Fills the kept dead cards up to one for each card of `types` (by colour), building at most
  // `most` of them; how many it built.
  size_t PrepareDeadCards(const std::vector<ResType>& types, size_t most = SIZE_MAX);
  // Builds the view of `type` before its wave, hidden and apart from the views in use, with its
  // merge deferred: the wave's Preload takes it instead of building one in its frame. `run` is the
  // aheadRun() of the ask: once a Preload or DestroyAll came since, it builds nothing. The view it
  // built, else null.
  BattleCardBase* BuildAhead(const ResType& type, uint64_t run);
  // The view built ahead for `type` and not yet taken, for an ask of `run`; else null.
  BattleCardBase* aheadOf(const ResType& type, uint64_t run) const;
  // One more kept dead card for `types` when one is missing, for an ask of `run`.
  void PrepareDeadAhead(const std::vector<ResType>& types, uint64_t run);
  uint64_t aheadRun() const { return mAheadRun; }
  // A death card of the colour level, built as its prefab lays it out.
  static BattleCardDead* NewDeadCard(int colorLevel);
  // The view of `type` goes: switched off at once, destroyed in the next frame.
  void DestroyCard(const ResType& type);
  // The views let go of by DestroyCard destroyed now.
  void DestroyRetired();
  void DestroyAll();
  int builtCount() const { return mBuilt; }
  // The prefab name the last view of each key was made of.
  const std::string& prefabOf(const std::string& key) const;

 private:
  BattleCardBase* Build(const ResType& type);
  // The last Preload's `done`, once all its views reported.
  void FinishLoad();
  uint64_t mLoad = 0;
  int mLoadLeft = 0;
  std::function<void()> mLoadDone;
  // A new view of `type`, kept nowhere yet.
  BattleCardBase* Make(const ResType& type);
  std::map<std::string, engine::Ref<BattleCardBase>> mCards;
  std::map<std::string, engine::Ref<BattleCardBase>> mAhead;  // built before their wave
  uint64_t mAheadRun = 1;
  std::map<std::string, std::string> mPrefabs;
  std::vector<engine::Ref<BattleCardDead>> mKeptDead;
  std::vector<engine::Ref<engine::GameObject>> mRetired;  // switched off, destroyed in the next frame
  int mRetireAsked = -2;  // the frame the last destroy of them was asked in
  int mBuilt = 0;
};
