/*
 * Declares the pieces of the bond page and the state they share. The page owns the order of the
 * items and the tap lock, while an item owns its open flag and its height. The two talk through
 * delegates: an item reports a tap and later the end of its animation, and the page answers by
 * restacking. Advice rows are independent of each other and keep a copy of their own data.
 */
#pragma once
// The bond page of the partner popup: the battle team's bonds (one
// collapsible item per team hero, the items below following the animated
// heights) and the bond advice (heroes that would add bonds to the team).
#include <functional>
#include <string>
#include <vector>

#include "engine/not_copied.h"
#include "hero/hero_join_calc.h"
#include "hero/partner_popup.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/cards/hero_card.h"

// Declared only, since the header just holds Refs to it; code that uses its members includes the
// full header.
class UIRadioButton;

class HeroJoinSimple;
using SimpleClickDelegate = std::function<void(HeroJoinSimple*)>;

class HeroJoinSimple : public MonoBase {
 public:
  // Height of a closed item. Together with ITEM_SPACE it gives 142 + 10 = 152, the step in
  // PartnerHeroJoin::ITEM_POSY; change them together or the list jumps at the first tap.
  static constexpr int BKG_MIN_HEIGHT = 142;

  HeroJoinSimple();
  HeroJoinSimple(const HeroJoinSimple& o);

  // Called with the tapped item. Clones do not inherit it, so it has to be set on each one.
  engine::NotCopied<SimpleClickDelegate> SimpleClick;
  engine::Ref<engine::Transform> m_cardParent, m_joinParent;
  engine::Ref<uikit::UILabel> m_nameLabel, m_progressLabel, m_hpLabel, m_AtcType, m_atkLabel, m_wDefLabel, m_fDefLabel,
      m_level, m_joinLabel;
  engine::Ref<uikit::UISprite> m_bkg, m_arrow;
  engine::Ref<engine::GameObject> m_joinsGo, m_dragGo;

  // The current, possibly half animated height; 0 without a background, which makes the next item
  // close up to this one.
  float ItemHeight() const { return m_bkg ? static_cast<float>(m_bkg->height()) : 0.0f; }
  bool IsShowDetail() const { return mFlag; }
  void set_IsShowDetail(bool value);
  void SetData(const HeroTeamJoinData& data);
  // The list index is accepted but not used.
  void SetData(const HeroTeamJoinData& data, int) { SetData(data); }
  void SetJoinList(const std::vector<module_hero::PBJoin>& list);
  // Takes labels whose texts are set, top to bottom.
  void RearrangeLabels(const std::vector<uikit::UILabel*>& labels);
  // The callback runs about 0.3 s after each toggle, for opening and closing alike.
  void setCallBack(FCallBack callback) { mClickItemCallback = std::move(callback); }
  void DelayCallback();
  const std::vector<engine::Ref<uikit::UILabel>>& joinLabels() const { return mLabels; }
  HeroCard* card() const { return mHeroCard.get(); }
  void OnDrag(engine::Vector2 delta);
  void OnPress(bool pressed);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  bool mFlag = false;
  // Empty until a bond label has been placed; the open height is measured from it.
  engine::Ref<uikit::UILabel> mLastLabel;
  std::vector<engine::Ref<uikit::UILabel>> mLabels;
  engine::Ref<HeroCard> mHeroCard;
  engine::NotCopied<FCallBack> mClickItemCallback;
};

namespace partner {

// One row of the bond advice (the player state's `HeroJoinAdvice` is the
// advice service of the same name).
class HeroJoinAdvice : public MonoBase {
 public:
  HeroJoinAdvice() = default;
  HeroJoinAdvice(const HeroJoinAdvice& o);

  engine::Ref<engine::Transform> m_cardParent;
  engine::Ref<uikit::UILabel> m_nameLabel, m_joinLabel, m_progressLabel, m_btnLabel;
  engine::Ref<uikit::UISprite> m_heroSatutationSpt;
  engine::Ref<engine::GameObject> m_btnGet, m_DragObj;

  void SetData(const HeroJoinAdviceData& data);
  // SetData must store the hero's data first, because the NotGain case looks up mData.heroId.
  void set_heroStatus(HeroStatus status);
  void SetHeroJoinIds(const std::vector<int32_t>& ids);
  void OnClickGetHero(engine::GameObject* go);
  const HeroJoinAdviceData& data() const { return mData; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  HeroJoinAdviceData mData;
  engine::Ref<HeroCard> mHeroCard;
};

}  // namespace partner

// Adds no fields or behaviour to MonoBase.
class HeroLotAdvice : public MonoBase {
 public:
  HeroLotAdvice() = default;
  HeroLotAdvice(const HeroLotAdvice&) = default;
};

// Controls both tabs, building each list on first use and keeping it afterwards.
class PartnerHeroJoin : public PageBase {
 public:
  enum class TabIndex { None = 0, TabJoin = 1, TabAdvice = 2 };
  static constexpr float ITEM_SPACE = 10;

  PartnerHeroJoin();
  PartnerHeroJoin(const PartnerHeroJoin& o);

  engine::Ref<UIRadioButton> m_tabJoin, m_tabAdvice;
  engine::Ref<engine::GameObject> m_adviceProto, m_heroProto;
  engine::Ref<engine::Transform> m_adviceParent, m_heroParent;
  engine::Ref<engine::GameObject> m_heroRoot, m_adviceRoot;
  // Negative because y grows upwards and the list runs down.
  float ITEM_POSY = -152;
  engine::Vector2 ITEM_ADVICE{600, 154};

  void InitPage() override;
  void set_tabIndex(TabIndex value);
  TabIndex tabIndex() const { return mTabIndex; }
  void InitTeamHeroJoin();
  void InitHeroJoinAdvice();
  bool asyncCallback(const std::vector<engine::GameObject*>& objects, int startIndex, const BundlePtr& bundle);
  void onClickTeamItem(HeroJoinSimple* item);
  void TweeningEnd();
  void ClickTeamItemCallback();
  // The four comparators form a chain, each handing ties to the next: SortByNum, SortByStatus,
  // SortByApptitute, SortById.
  static int SortByNum(const HeroJoinAdviceData& a, const HeroJoinAdviceData& b);
  static int SortByStatus(const HeroJoinAdviceData& a, const HeroJoinAdviceData& b);
  static int SortByApptitute(const HeroJoinAdviceData& a, const HeroJoinAdviceData& b);
  static int SortById(const HeroJoinAdviceData& a, const HeroJoinAdviceData& b);

  bool tweening() const { return mTweening; }
  const std::vector<engine::Ref<HeroJoinSimple>>& joinSimples() const { return mJoinSimples; }
  const std::vector<HeroJoinAdviceData>& adviceDatas() const { return heroJoinAdviceDatas; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Update() override;

 private:
  // None matches neither tab, so the first set_tabIndex call is never skipped as a repeat.
  TabIndex mTabIndex = TabIndex::None;
  bool mJoinInited = false;
  bool mAdviceInited = false;
  // In display order from top to bottom, which Update relies on.
  std::vector<engine::Ref<HeroJoinSimple>> mJoinSimples;
  // True from a tap until TweeningEnd; it blocks further taps and turns on the restacking in
  // Update.
  bool mTweening = false;
  // Sorted once, then indexed by row number while batches arrive.
  std::vector<HeroJoinAdviceData> heroJoinAdviceDatas;
};
