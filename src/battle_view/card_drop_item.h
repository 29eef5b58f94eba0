#pragma once
// What falls out of a fight: the reward items that fly out of a killed enemy
// card ("fight_res/CardDropItem", under the scene root's drop root) and the
// treasure box that drops between waves ("BaoXiangPrefab").
#include <string>
#include <vector>

#include "core/callbacks.h"
#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/math.h"
#include "props/module_props.pb.h"

namespace module_drop {
class PBDropList;
}

class CardDropItem : public engine::Behaviour {
 public:
  static constexpr const char* kPrefab = "fight_res/CardDropItem";
  static constexpr const char* kClip = "card_drop";
  static constexpr float kClipLength = 1.2f;  // the fly-out clip's art
  static constexpr const char* kSound = "audio/sound/dg_jiangli";
  static constexpr float kSoundDelay = 0.2f;

  engine::Ref<engine::Transform> mIconRoot;
  engine::Ref<engine::Animation> mAni;

  static void RegisterPrefab();
  // One row of rewards, 60 units apart, 40 below the card's position in the drop root.
  static void PlayDrop(engine::Vector3 pos, const std::vector<module_props::PBPropsInfo>& infos);
  static CardDropItem* PlayDrop(engine::Vector3 pos, const module_props::PBPropsInfo& info);
  // The same for a card's drops as the fight's report holds them: those made ahead for them
  // (`MakeAhead`) fly out; others are made now.
  static void PlayDrop(engine::Vector3 pos, const module_drop::PBDropList& drops);
  // Made with a wave's cards, hidden under the drop root: the rewards a card of the wave drops
  // when it falls, each with its card, so that its fall makes nothing. Kept for those very
  // records of the report (the provider keeps them for the fight).
  static void MakeAhead(const module_drop::PBDropList& drops);
  // Those made ahead and not yet flown out (tests).
  static size_t madeAhead();

  void SetData(const module_props::PBPropsInfo& info);
  void DropEnd();
  void Update() override;

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mIconRoot);
    v.Visit(mAni);
  }

 private:
  void MakeCard(const module_props::PBPropsInfo& info);
  // What its first show would make, made now: it is made ahead, hidden.
  static void ReadyFirstShow(engine::GameObject* go);
  // Its fly-out, with its sound; the card made before.
  void Fly();
  // The HUD counts the reward.
  static void Counted(const module_props::PBPropsInfo& info);
  bool mMadeAhead = false;  // hidden at its end instead of destroyed: it served its one drop
  float mFlyLeft = 0;       // the fly-out's seconds left, none when it is not flying
};

class BattleBoxDrop : public engine::Behaviour {
 public:
  static constexpr const char* kPrefab = "BaoXiangPrefab";
  static constexpr float kDropLength = 0.8f;  // the box's clips' art
  static constexpr float kOpenLength = 1.0f;
  static constexpr float kDestroyDelay = 1.0f;

  engine::Ref<engine::Animation> boxAnimation;
  std::string dropAnimName = "baoxiang_drop";
  std::string openAnimName = "baoxiang_open";
  engine::Ref<engine::GameObject> effectOpenBox;

  static void RegisterPrefab();
  static BattleBoxDrop* create(engine::Transform* parent);
  static BattleBoxDrop* Play(engine::Transform* parent, FCallBack onFinish);

  void play(FCallBack onFinish);
  void playDrop();
  void playOpen();
  void setFinishCallBack(FCallBack onFinish) { mOnFinish = std::move(onFinish); }
  bool waiting() const { return static_cast<bool>(mOnFinish); }

  void Start() override;
  void Update() override;
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(boxAnimation);
    v.Visit(effectOpenBox);
  }

 private:
  FCallBack mOnFinish;
};
