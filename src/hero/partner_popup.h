#pragma once
// The partner collection: a popup of four pages (the heroes by where they
// stand, the soul fragments, the bonds, an empty settings page). The hero
// page stacks three titled groups (battle team, support team, idle), each a
// two-column grid of hero items that are reused on every rebuild.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/callbacks.h"
#include "core/mono_base.h"
#include "core/msg_manager.h"
#include "engine/not_copied.h"
#include "hero/hero_widgets.h"
#include "hero/module_hero.pb.h"
#include "player/player_services.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/cards/hero_card.h"

class PartnerFragmentPage;
class PartnerHeroJoin;
class UIRadioButton;

// A page of the partner popup: built on its first showing, then only scaled.
class PageBase : public MonoBase {
 public:
  PageBase() = default;
  PageBase(const PageBase& o) : MonoBase(o) {}

  engine::Transform* Trans();
  virtual void SetVisiable(bool flag);
  virtual void InitPage() {}
  bool inited() const { return mInited; }

 protected:
  void Awake() override { mTrans = transform(); }
  bool mInited = false;

 private:
  engine::Ref<engine::Transform> mTrans;
};

class PartnerPageSet : public PageBase {
 public:
  PartnerPageSet() = default;
  PartnerPageSet(const PartnerPageSet&) = default;
  void InitPage() override {}
};

class PartnerItem;
using ClickPartnerItemDelegate = std::function<void(PartnerItem*)>;

class PartnerItem : public MonoBase {
 public:
  PartnerItem();
  PartnerItem(const PartnerItem& o);

  engine::NotCopied<ClickPartnerItemDelegate> ClickPartnerItem;
  engine::Ref<engine::Transform> m_cardParent;
  engine::Ref<engine::GameObject> m_dragGo, m_filledGo, m_emptybg, m_emptyGo, m_onTeamGo;
  engine::Ref<uikit::UILabel> m_levelLabel, m_nameLabel, m_powerLabel, m_aptitudeLabel, m_descLabel;
  engine::Ref<HeroOrientation> m_heroOrt;
  engine::Ref<uikit::UISprite> m_emptyIcon;

  int HeroPos() const { return mHeroPos; }
  int TeamIndex() const { return mTeamIndex; }
  HeroStatus GetHeroState() const { return mHeroState; }
  bool locked() const { return mLocked; }
  int unlockLevel() const { return mUnlockLv; }
  HeroCard* card() const { return mHeroCard.get(); }

  void SetTeamIndex(int index, HeroStatus state);
  void SetHero(const module_hero::PBHero* hero);
  void SetHeroPos(int packPos);
  void CreateHeroCard();
  void OnClickItem(engine::GameObject* go);
  void OnDrag(engine::Vector2 delta);
  void OnPress(bool pressed);
  void Clear() {
    if (mHeroPos >= 0) mHeroPos = -1;
  }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<HeroCard> mHeroCard;
  int mHeroPos = -1;
  int mTeamIndex = -1;
  HeroStatus mHeroState = HeroStatus::Idle;
  bool mLocked = false;
  int mUnlockLv = -1;
};

class PartnerGroup : public MonoBase {
 public:
  PartnerGroup() = default;
  PartnerGroup(const PartnerGroup&) = default;

  // The title's left end, and the room between its printed end and the count.
  static constexpr float kTitleLeft = -269;
  static constexpr float kCountGap = 12;

  engine::Ref<uikit::UILabel> m_numLabel, m_num;
  engine::Ref<engine::Transform> m_itemRoot;
  engine::Ref<uikit::UISprite> m_frame;
  float mSpace = 5;
  float mHeight = 150;
  float mWidht = 285;

  // Null or empty texts move their label down to the group's first row.
  void set_NumLabel(const std::string* text);
  void set_NumString(const std::string* text);
  float GroupHeight() const { return mGroupHeight; }
  void SetPartnerItemList(const std::vector<engine::Ref<PartnerItem>>& items);

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  float mGroupHeight = 0;
};

class PagePartner : public PageBase {
 public:
  PagePartner() = default;
  PagePartner(const PagePartner& o);

  engine::Ref<PartnerItem> m_partnerItem;
  engine::Ref<PartnerGroup> m_parnterGroup;
  engine::Ref<engine::Transform> m_groupParent;
  engine::Ref<uikit::UILabel> m_heroPackSize, m_TeamLabel, m_TeamNumLabel;
  engine::Ref<engine::GameObject> m_btnMelt;
  float mGroupSpace = -40;

  void InitPage() override;
  void RefreshData() { InitPage(); }
  std::vector<engine::Ref<PartnerItem>> CreatePartnerItem(int count);
  void RearrangePosition();
  void ClickTeamItem(PartnerItem* item);
  static int heroSortByColor(const module_hero::PBHero& a, const module_hero::PBHero& b);
  static int heroSortByLevel(const module_hero::PBHero& a, const module_hero::PBHero& b);
  static int heroSortByTime(const module_hero::PBHero& a, const module_hero::PBHero& b);

  PartnerGroup* teamGroup() const { return mTeamGroup.get(); }
  PartnerGroup* supportGroup() const { return mSupportGroup.get(); }
  PartnerGroup* idleGroup() const { return mIdleGroup.get(); }
  const std::vector<engine::Ref<PartnerItem>>& teamList() const { return mTeamList; }
  const std::vector<engine::Ref<PartnerItem>>& supportList() const { return mSupportList; }
  const std::vector<engine::Ref<PartnerItem>>& idleList() const { return mIdleList; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  PartnerGroup* NewGroup(const char* name, engine::Vector3 pos);
  void Resize(std::vector<engine::Ref<PartnerItem>>& list, int n);

  // What a fill reads of the player, with the frame it ran in: a second fill in that frame
  // from the same values (the bag's update and a combine's reply together) has nothing to do.
  struct FillInputs {
    int frame = -1;
    std::vector<int64_t> heroes;  // per hero: position, id, level, power, time
    std::vector<int> team, support, poses;
    int level = 0, packLimit = 0;
    std::string roleName;
    bool operator==(const FillInputs&) const = default;
  };
  static FillInputs ReadFillInputs();
  bool ShowsFill(const FillInputs& inputs) const;

  engine::Ref<PartnerGroup> mTeamGroup, mSupportGroup, mIdleGroup;
  std::vector<engine::Ref<PartnerItem>> mTeamList, mSupportList, mIdleList;
  std::optional<FillInputs> mLastFill;
};

class PartnerPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/partner/PartnerPopup";
  enum class TabIndex { None = 0, Partner = 1, Fragment = 2, Lot = 3, Set = 4 };
  // Plays the reveal of a newly obtained hero card, then calls back when the
  // player leaves it (the card draw's reveal, installed at start-up).
  using ObtainCardReveal = std::function<void(int heroId, FCallBack done)>;

  PartnerPopup() = default;
  PartnerPopup(const PartnerPopup& o);
  ~PartnerPopup() override;

  engine::Ref<engine::GameObject> m_closeBtn;
  engine::Ref<PagePartner> m_partnerPartner;
  engine::Ref<PartnerFragmentPage> m_partnerFragment;
  engine::Ref<PartnerHeroJoin> m_partnerLot;
  engine::Ref<PartnerPageSet> m_partnerSet;
  engine::Ref<UIRadioButton> m_tabPartner, m_tabFragment, m_tabLot, m_tabSet;

  void initialize(const BundlePtr& bundle) override;
  void SetTabIndex(TabIndex index);
  TabIndex tabIndex() const { return mIndex; }
  bool onBackKey() override;
  void AddMsgHandler();
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "PartnerPopup"; }
  static void onSoulCombineCall();
  void onCloseClick(engine::GameObject* go);
  engine::GameObject* redDotFragment() const { return mRedDotFragment.get(); }

  static void SetObtainCardReveal(ObtainCardReveal reveal);

  std::string panelClassName() const override { return "PartnerPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::GameObject> mRedDotFragment;
  TabIndex mIndex = TabIndex::None;
};
