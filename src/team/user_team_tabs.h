#pragma once
// The read-only pages of another role's team popup, each filled from one hero
// of the server's reply: the equipment page (four pieces and two keepsakes),
// the gem page, the xinji page, and the bond list inside the information page.
// Rows show a card, a name and attributes; nothing on them reacts to a tap,
// and presses and drags on them reach the page's scroll object.
#include <map>
#include <string>
#include <vector>

#include "core/mono_base.h"
#include "engine/math.h"
#include "hero/module_hero.pb.h"
#include "team/bond_calc.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "uikit/ui_widget.h"

class CardBase;
class HeroJoinCard;
class ItemCard;
class UISprites;
class UserTeamPopup;

// The pages of the popup, by tab index.
enum class userType { UserDetailInfos = 0, UserDetailEquips = 1, UserDetailJewels = 2, UserDetailXinjis = 3 };
// What a row or a slot display shows.
enum class EquipType { None = 0, Equip = 1, Token = 2, Jewel = 3 };

// The base of the popup's pages.
class UserBase : public MonoBase {
 public:
  UserBase() = default;
  UserBase(const UserBase& o) : MonoBase(o), mType(o.mType), mTpPanel(o.mTpPanel), mTpDragPanel(o.mTpDragPanel) {}

  userType mType = userType::UserDetailInfos;
  engine::Ref<uikit::UIPanel> mTpPanel, mTpDragPanel;

  // The content panel at mainDepth + 1, the scrolled part at mainDepth + 2.
  virtual void setDepth(int mainDepth);
  // Fills the page for one hero (null: nothing to show).
  virtual void InitInfos(const module_hero::PBHeroDetailInfo* info);

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mTpPanel);
    v.Visit(mTpDragPanel);
  }
};

// A fixed slot display: the item with its level (and refine stars), or the empty sign.
class UserEquipsShow : public MonoBase {
 public:
  UserEquipsShow() = default;
  UserEquipsShow(const UserEquipsShow& o)
      : MonoBase(o), mType(o.mType), spriteBg(o.spriteBg), mSpriteStar(o.mSpriteStar), labelLevel(o.labelLevel),
        mGoNone(o.mGoNone) {}

  // The held item's card takes this depth to four above it; the level and stars lie over it.
  static constexpr int kCardDepth = 7;

  EquipType mType = EquipType::Equip;
  engine::Ref<uikit::UISprite> spriteBg;
  engine::Ref<UISprites> mSpriteStar;
  engine::Ref<uikit::UILabel> labelLevel;
  engine::Ref<engine::GameObject> mGoNone;

  void onInitEquip(const module_hero::PBHeroPropsInfo* info);
  ItemCard* card() const;
  const module_hero::PBHeroPropsInfo* props() const { return mHasProps ? &mProps : nullptr; }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  void ClearStars();
  engine::Ref<CardBase> mItemCard;
  module_hero::PBHeroPropsInfo mProps;
  bool mHasProps = false;
};

// One row of a list: the item's card, its name and its first two attributes,
// or the tip of an empty slot.
class UserEquipDragItem : public MonoBase {
 public:
  UserEquipDragItem() = default;
  UserEquipDragItem(const UserEquipDragItem& o)
      : MonoBase(o), mType(o.mType), mTranItem(o.mTranItem), mLabelName(o.mLabelName), mLabelProty1(o.mLabelProty1),
        mLabelValue1(o.mLabelValue1), mLabelProty2(o.mLabelProty2), mLabelValue2(o.mLabelValue2),
        mLabelTip(o.mLabelTip), mGoDrag(o.mGoDrag) {}

  EquipType mType = EquipType::Equip;
  engine::Ref<engine::Transform> mTranItem;
  engine::Ref<uikit::UILabel> mLabelName, mLabelProty1, mLabelValue1, mLabelProty2, mLabelValue2, mLabelTip;
  engine::Ref<engine::GameObject> mGoDrag;

  void onRefresh();
  void onInitEquip(const module_hero::PBHeroPropsInfo* info, int index) { onInitEquip(EquipType::Equip, info, index); }
  void onInitEquip(EquipType type, const module_hero::PBHeroPropsInfo* info, int index);
  // The integer, or a percentage in hundredths ("12.5%").
  static std::string calcValue(bool isPercent, int value);
  // The open level of the row's kind from the module unlock table (0: none).
  int getLimitLevel() const;
  int index() const { return mIndex; }
  ItemCard* card() const;

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<CardBase> mItemCard;
  module_hero::PBHeroPropsInfo mProps;
  bool mHasProps = false;
  int mIndex = -1;
};

// A page of slot displays with a row each, the rows made once from a template.
class UserPropsPage : public UserBase {
 public:
  static constexpr float mDisHeight = -105.0f;

  UserPropsPage() = default;
  UserPropsPage(const UserPropsPage& o) : UserBase(o), mEquipProto(o.mEquipProto), mTransRoot(o.mTransRoot) {}

  engine::Ref<UserEquipDragItem> mEquipProto;
  engine::Ref<engine::Transform> mTransRoot;

  const std::vector<engine::Ref<UserEquipDragItem>>& rows() const { return mDragItems; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override { BuildRows(); }
  virtual int rowCount() const = 0;
  void BuildRows();
  UserEquipDragItem* row(size_t i) const { return i < mDragItems.size() ? mDragItems[i].get() : nullptr; }

 private:
  bool isFirst = true;
  std::vector<engine::Ref<UserEquipDragItem>> mDragItems;
};

// The equipment page: four pieces and two keepsakes in slot displays, and a row each.
class UserEquips : public UserPropsPage {
 public:
  static constexpr int kEquips = 4;
  static constexpr int kTokens = 2;

  UserEquips() { mType = userType::UserDetailEquips; }
  UserEquips(const UserEquips& o) : UserPropsPage(o), mEquips(o.mEquips), mTokens(o.mTokens) {}

  std::vector<engine::Ref<UserEquipsShow>> mEquips;
  std::vector<engine::Ref<UserEquipsShow>> mTokens;

  void InitInfos(const module_hero::PBHeroDetailInfo* info) override;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  int rowCount() const override { return kEquips + kTokens; }

 private:
  std::map<int, module_hero::PBHeroPropsInfo> mDicEquips;
};

// The gem page: one slot display and one row per gem position.
class UserJewels : public UserPropsPage {
 public:
  UserJewels() { mType = userType::UserDetailJewels; }
  UserJewels(const UserJewels& o) : UserPropsPage(o), mJewels(o.mJewels) {}

  std::vector<engine::Ref<UserEquipsShow>> mJewels;

  void InitInfos(const module_hero::PBHeroDetailInfo* info) override;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  int rowCount() const override { return static_cast<int>(mJewels.size()); }

 private:
  std::map<int, module_hero::PBHeroPropsInfo> mDicJewels;
};

// One bond bar: title and description in colour when active, grey when not,
// and a row of member cards.
class UserJoinBar : public MonoBase {
 public:
  static constexpr float mDistance = 70.0f;

  UserJoinBar() = default;
  UserJoinBar(const UserJoinBar& o)
      : MonoBase(o), mTransRoot(o.mTransRoot), mGoHeroJoinCard(o.mGoHeroJoinCard), mLabelTitle(o.mLabelTitle),
        mLabelDes(o.mLabelDes), mSpriteLeft(o.mSpriteLeft), mFrameWidget(o.mFrameWidget),
        UserTeamData(o.UserTeamData) {}

  engine::Ref<engine::Transform> mTransRoot;
  engine::Ref<HeroJoinCard> mGoHeroJoinCard;
  engine::Ref<uikit::UILabel> mLabelTitle, mLabelDes;
  engine::Ref<uikit::UISprite> mSpriteLeft;
  engine::Ref<uikit::UIWidget> mFrameWidget;
  engine::Ref<UserTeamPopup> UserTeamData;

  static engine::Color mColorGreen() { return {0, 120 / 255.0f, 0, 1}; }
  static engine::Color mColorBlack() { return {20 / 255.0f, 5 / 255.0f, 0, 1}; }

  // Fills the bar; returns the frame's height.
  float onSetJoinInfo(const JoinDetailData& data);
  const std::vector<engine::Ref<HeroJoinCard>>& cards() const { return mGoJoins; }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  std::vector<engine::Ref<HeroJoinCard>> mGoJoins;
  engine::Ref<engine::GameObject> mRoot;
};

// The bonds of the shown hero inside the information page: one bar per bond
// of its series, active when the server's entry for it lists an id.
class UserJoins : public MonoBase {
 public:
  static constexpr float mDisHeight = -110.0f;

  UserJoins() = default;
  UserJoins(const UserJoins& o) : MonoBase(o), mUserJoinBar(o.mUserJoinBar), mWidgetBg(o.mWidgetBg) {}

  engine::Ref<UserJoinBar> mUserJoinBar;
  engine::Ref<uikit::UIWidget> mWidgetBg;

  void SetContent(const module_hero::PBHeroDetailInfo* info);
  const std::vector<JoinDetailData>& joinDatas() const { return mJoinDatas; }
  const std::vector<engine::Ref<UserJoinBar>>& bars() const { return mListTalents; }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  std::vector<engine::Ref<UserJoinBar>> mListTalents;
  std::vector<JoinDetailData> mJoinDatas;
};

// One xinji row: its icon, name with level and description, the lock when it
// is locked (also on the page's slot object of that row).
class UserXinjiShow : public MonoBase {
 public:
  UserXinjiShow() = default;
  UserXinjiShow(const UserXinjiShow& o)
      : MonoBase(o), mGoLock(o.mGoLock), mLabelXjName(o.mLabelXjName), mLabelXjDes(o.mLabelXjDes), mGoDrag(o.mGoDrag),
        mTexXinji(o.mTexXinji), mGoXinjis(o.mGoXinjis) {}

  engine::Ref<engine::GameObject> mGoLock;
  engine::Ref<uikit::UILabel> mLabelXjName, mLabelXjDes;
  engine::Ref<engine::GameObject> mGoDrag;
  engine::Ref<uikit::UITexture> mTexXinji;
  std::vector<engine::Ref<engine::GameObject>> mGoXinjis;

  void onInitXinjiInfo(const module_hero::PBHeroPropsInfo* info, int index);
  void onRefresh();
  static std::string calcValue(bool isPercent, int value) { return UserEquipDragItem::calcValue(isPercent, value); }
  int itemId() const { return mItemId; }
  engine::GameObject* slotLock() const { return mGoXinjiLock.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetIcon(const std::string& res);
  int mItemId = -1;
  int mResId = -1;
  std::string mPath;
  engine::Ref<engine::GameObject> mGoXinjiLock;
  engine::Ref<uikit::UITexture> mTexXinjiIcon;
  module_hero::PBHeroPropsInfo mProps;
  bool mHasProps = false;
};

// The xinji page: four rows, one per slot.
class UserXinjis : public UserBase {
 public:
  static constexpr float mDistance = -105.0f;

  UserXinjis() { mType = userType::UserDetailXinjis; }
  UserXinjis(const UserXinjis& o) : UserBase(o), mGoXjItem(o.mGoXjItem), mTransRoot(o.mTransRoot) {}

  engine::Ref<UserXinjiShow> mGoXjItem;
  engine::Ref<engine::Transform> mTransRoot;
  int mMaxCount = 4;

  void InitInfos(const module_hero::PBHeroDetailInfo* info) override;
  const std::vector<engine::Ref<UserXinjiShow>>& rows() const { return mTpXinJis; }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  std::vector<engine::Ref<UserXinjiShow>> mTpXinJis;
  std::map<int, module_hero::PBHeroPropsInfo> mDicXinjis;
};
