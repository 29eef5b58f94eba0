#pragma once
// One side of the trial's line-up: a header (name, level, power, month card,
// VIP, attack or defence mark) and six hero slots, each with a small card, a
// health bar, the level and a death mark. The player's row takes clicks on
// hurt heroes, which lead to a cure.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "kungfuexam/module_kungfuexam.pb.h"
#include "uikit/ui_label.h"
#include "widgets/cards/hero_card.h"

class ExperienceBar;
class UISprites;
class MilitaryHero;
using ClickHeroDelegate = std::function<void(MilitaryHero* hero)>;

class MilitaryHero : public engine::Behaviour {
 public:
  MilitaryHero() = default;
  MilitaryHero(const MilitaryHero& o)
      : engine::Behaviour(o), expBar(o.expBar), mMpBar(o.mMpBar), mRoot(o.mRoot), mCollider(o.mCollider),
        mDeath(o.mDeath), mHpValue(o.mHpValue) {}

  engine::Ref<ExperienceBar> expBar, mMpBar;
  engine::Ref<engine::Transform> mRoot;
  engine::Ref<engine::GameObject> mCollider, mDeath;
  engine::Ref<uikit::UILabel> mHpValue;
  ClickHeroDelegate clickHero;

  void InitHero(int faceId, const module_kungfuexam::PBKungfuHeroInfo* info, bool isNpc, bool canClick, bool isBlack);
  void DestroyCard();
  void CreateCard(int id, bool npc, bool isBlack);
  void setHeroByHp();
  void onclickHero();

  int Index() const { return mIndex; }
  int MaxHp() const { return maxHp; }
  int Hp() const { return currentHp; }
  bool isFullHp() const { return currentHp >= maxHp; }
  bool hasHero() const { return mHasInfo; }
  int HeroId() const { return mInfo.simple_info().hero_id(); }
  std::string heroName() const;
  HeroCard* card() const { return mCard.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<HeroCard> mCard;
  int mIndex = -1;
  int maxHp = 0;
  int currentHp = 0;
  module_kungfuexam::PBKungfuHeroInfo mInfo;
  bool mHasInfo = false;
};

class MilitaryListHero : public engine::Behaviour {
 public:
  static constexpr int MilitaryHeroNum = 6;
  static constexpr float kSlotStep = 94.0f;

  MilitaryListHero() = default;
  MilitaryListHero(const MilitaryListHero& o);

  engine::Ref<engine::GameObject> mAtk, mDef;
  engine::Ref<UISprites> mPower;
  engine::Ref<uikit::UILabel> mLabelPower, mName, mLabelLevel;
  engine::Ref<MilitaryHero> mHeroPerfab;
  engine::Ref<engine::Transform> mHeroRoot, mHeroFirstPos;
  engine::Ref<engine::GameObject> spriteYueka;
  engine::Ref<UISprites> spritesVip;
  int mLeftCureTimes = 0;

  void InitHeroList(bool self, const module_kungfuexam::PBKungfuRoleInfo* info, bool Npc, bool canClick, bool isBlack);
  MilitaryHero* getMilitaryHero(int index) const;
  static std::vector<std::string> getSpritesName(bool lv, int level);
  void onClickCure(MilitaryHero* hero);
  bool selfArm() const { return mSelfArm; }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  void CreateHeroList();
  std::array<engine::Ref<MilitaryHero>, MilitaryHeroNum> mHeros;
  bool mSelfArm = true;
  bool isNpc = false;
  bool mIsBlack = false;
  bool mCanClick = false;
  module_kungfuexam::PBKungfuRoleInfo mInfo;
  bool mHasInfo = false;
  int mFaceId = -1;
  bool mInitHeroList = false;
};

// The cure request of the trial: the kind and hero are kept until the reply says what was healed.
void SendMilitaryCure(int cureType, int heroIndex);
