#pragma once
// The hero details popup (an owned hero by pack position, or any hero by
// config id at level 1): values, introduction, two skills, the series'
// talents and the bonds, a voice line, the soul sources and the team change.
// And the small popup that presents a newly gained hero.
#include <string>
#include <vector>

#include "core/mono_base.h"
#include "hero/hero_widgets.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"
#include "uikit/ui_widget.h"
#include "widgets/controls/ui_radio_button.h"

// One talent of a series: `evolution` is the evolution level that unlocks
// it, -1 when the hero already has it.
struct ItemDataCom {
  std::string name;
  std::string desc;
  int evolution = -1;
};

// A talent's bar: green when the hero has it, grey with the evolution that
// unlocks it otherwise.
class TpTeamTalentBar : public MonoBase {
 public:
  TpTeamTalentBar() = default;
  TpTeamTalentBar(const TpTeamTalentBar&) = default;
  static engine::Color mColorGreen() { return {0.0f, 120.0f / 255.0f, 0.0f, 1.0f}; }
  static engine::Color mColorGray() { return {86.0f / 255.0f, 86.0f / 255.0f, 86.0f / 255.0f, 1.0f}; }
  engine::Ref<uikit::UILabel> mLabelTitle, mLabelDes, mLabelUnlockEvo;
  // The height of the description.
  float InitInfoBar(const std::string& title, const std::string& des, int evo);
  void VisitRefs(engine::RefVisitor& v) override {
    for (auto* r : {&mLabelTitle, &mLabelDes, &mLabelUnlockEvo}) v.Visit(*r);
  }
};

// The talents of a hero's series, the ones its evolution reached marked:
// one bar each, copied from the bar template, when the prefab has one; else
// a single label.
class TpTeamTalent : public MonoBase {
 public:
  static constexpr float mHeightDis = 70.0f;
  TpTeamTalent() = default;
  TpTeamTalent(const TpTeamTalent&) = default;
  engine::Ref<uikit::UILabel> mLabel;
  engine::Ref<uikit::UIWidget> mWidget, mFramWidget, mNullWidget;
  engine::Ref<TpTeamTalentBar> mTpTalentBar;
  std::vector<engine::Ref<TpTeamTalentBar>> mListTalents;
  // The height the talents take.
  float SetTalentDetails(int seriesId, int evo);
  float SetContent(const std::vector<ItemDataCom>& datas);
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mLabel);
    for (auto* r : {&mWidget, &mFramWidget, &mNullWidget}) v.Visit(*r);
    v.Visit(mTpTalentBar);
    v.VisitAll(mListTalents);
  }
};

// The bonds of a hero's series, one line each; the team screens' bond bars
// take this page's place where they are installed.
class TpDetailJoins : public MonoBase {
 public:
  TpDetailJoins() = default;
  TpDetailJoins(const TpDetailJoins&) = default;
  engine::Ref<uikit::UILabel> mLabel;
  virtual void SetContent(int heroId, int packPos);
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mLabel); }
};

// A member of a bond: a hero card or an equipment card with its name; a tap
// leads to where the hero's souls or the equipment come from.
class HeroJoinCard : public MonoBase {
 public:
  HeroJoinCard() = default;
  HeroJoinCard(const HeroJoinCard& o) : MonoBase(o), _heroName(o._heroName), mCardBase(o.mCardBase), mId(o.mId), mHero(o.mHero) {}

  engine::Ref<uikit::UILabel> _heroName;

  void SetHeroData(int heroId);
  void SetEquipId(int equipId);
  void SetValidStatus(bool flag);
  void OnClick();
  int id() const { return mId; }
  bool isHero() const { return mHero; }
  CardBase* card() const { return mCardBase.get(); }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_heroName);
    v.Visit(mCardBase);
  }

 protected:
  void Start() override;

 private:
  void PutCard(CardBase* card);
  engine::Ref<CardBase> mCardBase;
  int mId = -1;
  bool mHero = true;
};

class HeroDetailInfoPopup : public PanelBase {
 public:
  static constexpr int kFrameHeight = 800;
  static constexpr const char* kPath = "panels/HeroDetailInfoPopup";
  enum class BtnType { none = 0, back = 1, changeHero = 2, getSoul = 3 };
  enum class TabType { None = 0, Infos = 1, Skill = 2, Talent = 3, Joins = 4 };

  HeroDetailInfoPopup() = default;
  HeroDetailInfoPopup(const HeroDetailInfoPopup& o);

  engine::Ref<engine::GameObject> mBtnChangeHero, mBtnGetSoul, mBtnPlaySound;
  engine::Ref<uikit::UITexture> mTexBg, mTexRoleCard, mTexCommon, mTexSpecil;
  engine::Ref<uikit::UILabel> mLabelName, mLabelBattle, mLabelBlood, mLabelfDef, mLabelwDef, mLabelAtc, mLabelAtcType,
      mLabelZz, mLabelIntroduce, mLabelCommonTitle, mLabelCommonDes, mLabelSpeTitle, mLabelSpeDes;
  engine::Ref<HeroOrientation> mHeroOrientation;
  engine::Ref<TpDetailJoins> mDetailJoin;
  engine::Ref<TpTeamTalent> mTeamTalent;
  engine::Ref<UIRadioButton> mBtnTabInfos, mBtnTabJoins, m_tabSkill, m_tabTalent;
  engine::Ref<engine::GameObject> mPanelInfos, mPanelJoins, m_panelSkill, m_panelTalent;

  void initialize(const BundlePtr& bundle) override;
  void onDetailInfos();
  void onPlaySound(engine::GameObject* go);
  void SetSkillContent(int skillId, int index);
  void SetTabIndex(TabType t);
  void onClickBack(engine::GameObject* go);
  void onClickChangeHero(engine::GameObject* go);
  void onGetSoul(engine::GameObject* go);
  bool onBackKey() override;

  int heroId() const { return mHeroId; }
  bool isSoul() const { return IsSoul; }
  TabType tab() const { return mTabType; }
  bool joinsFilled() const { return isJoinInit; }
  std::string panelClassName() const override { return "HeroDetailInfoPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  BtnType mBtnType = BtnType::back;
  int mPackPos = -1;
  int mHeroId = -1;
  bool IsSoul = false;
  bool isJoinInit = false;
  TabType mTabType = TabType::None;
  TabType mRequestedTab = TabType::Infos;
  std::string mIconPath1, mIconPath2;
  std::vector<int> mSounds;
};

class GainHeroPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/GainHeroPopup";

  GainHeroPopup() = default;
  GainHeroPopup(const GainHeroPopup&) = default;

  engine::Ref<uikit::UITexture> m_heroTex;
  engine::Ref<uikit::UILabel> m_labelTitle, m_heroName, m_heroType;
  engine::Ref<engine::GameObject> m_btnDetail, m_mask;

  void initialize(const BundlePtr& bundle) override;
  void OnClickDetail(engine::GameObject* go);
  void OnClickMask(engine::GameObject* go);
  std::string panelClassName() const override { return "GainHeroPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int mHeroPos = 0;
};
