#pragma once
// The skill-script test scene: two teams of six test cards on the battle
// canvas; a click on a card makes it cast `SkillId` at the targets the
// scene's switches choose, and the test player replays the skill's scripts.
// The scene reads three developer text tables (skills, effects, actions)
// and reads them again whenever one changes; the replay looks its skill and
// scripts up in those rows first, then in the config tables.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle_view/battle_card.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/not_copied.h"
#include "engine/text_asset.h"
#include "engine/transform.h"

class Battle3DRoot;
class TestCard;
class TestFTween;

using onCardClick = std::function<void(TestCard* card)>;

class TestCard : public BattleCardBase {
 public:
  static constexpr const char* kPrefab = "card/TestCard";
  static constexpr float angle_to_rad = 0.01745329238474369f;
  // The point light the shadow is cast from, in the card's parent space.
  static constexpr engine::Vector3 kLight{-6, 8, -20};

  TestCard() = default;
  TestCard(const TestCard& o)
      : BattleCardBase(o), shadow(o.shadow), baseCameraDistance(o.baseCameraDistance) {}

  static void RegisterPrefab();

  engine::Ref<engine::Transform> shadow;
  float baseCameraDistance = 10;

  void setData(onCardClick click, int square, int index);
  Battle3DRoot* battle3dRoot() const;
  // Standard layout coordinates, derived from the local position once per move.
  engine::Vector3 position() const override;
  void set_position(engine::Vector3 value) override;
  void fixShadow();
  void OnClick();
  int derivations() const { return mDerivations; }

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(shadow); }

 private:
  engine::NotCopied<onCardClick> mClickEvent;
  mutable engine::Vector3 mCachedPosition{};
  mutable engine::Vector3 mTransPos{1e30f, 1e30f, 1e30f};
  mutable int mDerivations = 0;
  bool mPositionSet = false;
};

class TestScriptEditor : public engine::Behaviour {
 public:
  struct SkillRow {
    int SkillId = 0;
    std::string SkillName, SkillSprite;
    int CardAction = 0, BulletAction = 0, AttackedAction = 0;
  };

  TestScriptEditor() = default;
  TestScriptEditor(const TestScriptEditor& o)
      : engine::Behaviour(o), _parent(o._parent), _skill(o._skill), _effect(o._effect), _action(o._action) {}

  engine::Ref<engine::Transform> _parent;
  engine::Ref<engine::TextAsset> _skill;
  engine::Ref<engine::TextAsset> _effect;
  engine::Ref<engine::TextAsset> _action;

  // The skill every click replays, and the target switches.
  static inline int SkillId = 0;
  bool Friend = false;
  std::array<bool, 6> position{};

  // The scene that read the tables last, for the replay's lookups.
  static TestScriptEditor* Current() { return current_.get(); }

  void CreateConfig();
  static std::string replace(std::string str);
  void CreateCard();
  static engine::Vector3 getHeroPosition(bool team2, int index);
  void OnCardClick(TestCard* card);

  bool running() const { return mIsRuning; }
  const std::vector<TestCard*>& team1() const { return mTeam1; }
  const std::vector<TestCard*>& team2() const { return mTeam2; }
  const SkillRow* skill(int id) const;
  const std::string* action(int id) const;
  const std::string* effect(int id) const;

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_parent);
    v.Visit(_skill);
    v.Visit(_effect);
    v.Visit(_action);
  }

 protected:
  void Update() override;

 private:
  std::optional<std::string> mSkillStr, mEffectStr, mActionStr;
  std::vector<TestCard*> mTeam1, mTeam2;
  bool mIsRuning = false;
  std::map<int, SkillRow> mSkills;
  std::map<int, std::string> mEffects, mActions;
  std::shared_ptr<TestFTween> mReplay;
  static inline engine::Ref<TestScriptEditor> current_;
};
