#pragma once
// The rows of the ranking lists: a shared base (rank, background by rank,
// month card and VIP marks, taps, drags passed on to the list) and one kind
// per tab (level, power, plunder, guild, stars); and the small components
// that fit the ranking screen to the device's height.
#include <functional>
#include <memory>

#include "bundle/bundle.h"
#include "engine/behaviour.h"
#include "engine/box_collider.h"
#include "engine/object.h"
#include "rank/module_rank.pb.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_widget.h"
#include "widgets/cards/hero_card.h"

class UISprites;
using onClickRole = std::function<void(int roleId)>;

class RanksItemBase : public engine::Behaviour {
 public:
  RanksItemBase() = default;
  RanksItemBase(const RanksItemBase& o);

  bool canClick = true;
  engine::Ref<uikit::UIWidget> mWidgetBg;
  engine::Ref<engine::Transform> mItemRoot;
  engine::Ref<uikit::UILabel> mLabelRankHou;
  engine::Ref<engine::GameObject> mGoDragPanel, mGoMonthCard;
  engine::Ref<UISprites> mSpritesVip;
  onClickRole onRole;

  void onSetRanks(int num, int selfNum, const BundlePtr& bundle);
  static int GetIdByFaceId(bool isNpc, int faceId);
  void OnClick();
  int roleId() const { return mRoleId; }
  HeroCard* card() const { return mCard.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  virtual void InitInfo(int /*num*/, const BundlePtr& /*bundle*/) {}
  // The small card and the name, for the kinds that show them.
  void ShowCardAndName(uikit::UILabel* name, bool nameFirst, bool guildColour, bool nameWithoutHero);

  int mRoleId = -1;
  std::shared_ptr<module_rank::PBS2CRankInfo> rInfo;
  const module_define::PBRoleDisplay* rDisplay = nullptr;
  bool m_IsNpc = false;

 private:
  engine::Ref<engine::GameObject> dragTarget() const;
  engine::Ref<engine::GameObject> mVipPart;
  engine::Ref<HeroCard> mCard;
};

class LevelRankItem : public RanksItemBase {
 public:
  LevelRankItem() = default;
  LevelRankItem(const LevelRankItem& o)
      : RanksItemBase(o), mLabelLevel(o.mLabelLevel), mLabelPower(o.mLabelPower), mLabelName(o.mLabelName) {}
  engine::Ref<uikit::UILabel> mLabelLevel, mLabelPower, mLabelName;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void InitInfo(int num, const BundlePtr& bundle) override;
};

class PowerRankItem : public LevelRankItem {
 public:
  PowerRankItem() = default;
  PowerRankItem(const PowerRankItem&) = default;

 protected:
  void InitInfo(int num, const BundlePtr& bundle) override;
};

class PlunderRankItem : public RanksItemBase {
 public:
  PlunderRankItem() = default;
  PlunderRankItem(const PlunderRankItem& o) : RanksItemBase(o), mLabelPlunder(o.mLabelPlunder), mLabelName(o.mLabelName) {}
  engine::Ref<uikit::UILabel> mLabelPlunder, mLabelName;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void InitInfo(int num, const BundlePtr& bundle) override;
};

class GuildRankItem : public RanksItemBase {
 public:
  GuildRankItem() = default;
  GuildRankItem(const GuildRankItem& o)
      : RanksItemBase(o), mLabelGHName(o.mLabelGHName), mLabelLevel(o.mLabelLevel), mLabelPower(o.mLabelPower),
        mLabelCount(o.mLabelCount) {}
  engine::Ref<uikit::UILabel> mLabelGHName, mLabelLevel, mLabelPower, mLabelCount;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void InitInfo(int num, const BundlePtr& bundle) override;
};

// The stars list: the name, coloured by the face's hero, with the entry's
// figure as the stars; the list hands it the common entry under "data".
class FBStarRankItem : public RanksItemBase {
 public:
  FBStarRankItem() = default;
  FBStarRankItem(const FBStarRankItem& o)
      : RanksItemBase(o), mLabelName(o.mLabelName), mLabelStar(o.mLabelStar), mLabelDes(o.mLabelDes) {}
  engine::Ref<uikit::UILabel> mLabelName, mLabelStar, mLabelDes;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void InitInfo(int num, const BundlePtr& bundle) override;
};

// Row blockers of the ranking screen, sized by the fitted screen height.
class RankItemClipFix : public engine::Behaviour {
 public:
  static constexpr float mHeight960 = 220.0f;
  static constexpr float mHeight1136 = 300.0f;
  RankItemClipFix() = default;
  RankItemClipFix(const RankItemClipFix&) = default;
  engine::Ref<engine::BoxCollider> _topCollider, _bottomCollider;
  void fixPanelClippingSize(float fixedScreenHeight);
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_topCollider);
    v.Visit(_bottomCollider);
  }

 protected:
  void Start() override;
};

// A menu's clip region and blocker, sized by the fitted screen.
class RankMenuClipFix : public engine::Behaviour {
 public:
  RankMenuClipFix() = default;
  RankMenuClipFix(const RankMenuClipFix&) = default;
  engine::Ref<uikit::UIPanel> _panel;
  engine::Ref<engine::Transform> _offet;
  float height = 730.0f;
  bool isInit = false;
  void fixPanelClippingSize(float fixedScreenWidth, float fixedScreenHeight);
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_panel);
    v.Visit(_offet);
  }

 protected:
  void Start() override;
};

class RankTabDrag : public engine::Behaviour {
 public:
  RankTabDrag() = default;
  RankTabDrag(const RankTabDrag&) = default;
  engine::Ref<engine::GameObject> mGoDragPanel;
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mGoDragPanel); }

 protected:
  void Start() override;
};

// The fit of a fitted screen height between 960 (0) and 1136 (1).
float RankScreenFit(float fixedScreenHeight);
