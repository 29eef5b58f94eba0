#pragma once
// Another role's team, as the hero-detail reply shows it: the role's header
// (name, id, total power, VIP level, month card), a strip of six slots with
// the role's heroes (the first one showing the role's face), the chosen
// hero's picture, name line, class, aptitude and power, and four read-only
// pages for that hero (information with skills, talents and bonds;
// equipment with keepsakes; gems; xinji). A tap on the strip or a swipe on
// the picture chooses a hero; it sends nothing and hears no bus event.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/mono_base.h"
#include "engine/math.h"
#include "engine/not_copied.h"
#include "hero/module_hero.pb.h"
#include "team/user_team_tabs.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"
#include "widgets/controls/ui_gesture.h"

class HeroCard;
class HeroOrientation;
class TpTeamTalent;

// One slot of the strip: the hero's small card and level, or the empty sign.
class UserHeroItem : public MonoBase {
 public:
  UserHeroItem();
  UserHeroItem(const UserHeroItem& o);

  engine::NotCopied<std::function<void(int teamPos)>> OnClickState;
  engine::Ref<engine::GameObject> mGoEmptyPos, mGoSelectIcon;
  engine::Ref<uikit::UILabel> mLabelLevel;
  engine::Ref<engine::GameObject> mGoDragObject;

  void onRefreshData(int teamPos, const module_hero::PBHeroDetailInfo* info, int FaceID);
  void set_StateSelect(bool selected);
  bool StateSelect() const { return mStateSelect; }
  bool empty() const { return mPosEmpty; }
  int teamPos() const { return mTeamPos; }
  HeroCard* card() const;

  // The kit's touch events.
  void OnClick();
  void OnDrag(engine::Vector2 delta);
  void OnPress(bool pressed);

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  engine::Ref<HeroCard> mHeroCard;
  bool mStateSelect = false;
  bool mPosEmpty = false;
  int mTeamPos = -1;
};

// The strip: slot 0 (the role's face) on its own, slots 1 to 5 in a row that scrolls.
class UserTeamHerosTop : public MonoBase {
 public:
  static constexpr float mDistance = 95.0f;
  static constexpr int kSlots = 6;

  UserTeamHerosTop() = default;
  UserTeamHerosTop(const UserTeamHerosTop& o)
      : MonoBase(o), mTransRoleRoot(o.mTransRoleRoot), mTransRoot(o.mTransRoot), mUserHeroItem(o.mUserHeroItem) {}

  engine::NotCopied<std::function<void(int index)>> SelectItem;
  engine::Ref<engine::Transform> mTransRoleRoot, mTransRoot;
  engine::Ref<UserHeroItem> mUserHeroItem;

  void onInitInfo(const std::vector<module_hero::PBHeroDetailInfo>& list, int faceId);
  void onSelectIndex(int teamPos);
  void OnChangeIndex(int teamPos) { onSelectIndex(teamPos); }
  int curIndex() const { return mCurIndex; }
  const std::vector<engine::Ref<UserHeroItem>>& items() const { return mHeroItems; }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  UserHeroItem* Slot(engine::Transform* parent, engine::Vector3 pos);
  bool init = false;
  int mCurIndex = 0;
  std::vector<engine::Ref<UserHeroItem>> mHeroItems;
};

// The information page: values, talents, bonds and the two skills.
class UserInfos : public UserBase {
 public:
  UserInfos() { mType = userType::UserDetailInfos; }
  UserInfos(const UserInfos& o);

  engine::Ref<engine::Transform> mTransDragRoot;
  engine::Ref<uikit::UILabel> mLabelBlood, mLabelwDef, mLabelfDef, mLabelAtcType, mLabelAtc;
  engine::Ref<uikit::UILabel> mLabelCommonTitle, mLabelCommonDes, mLabelSpeTitle, mLabelSpeDes;
  engine::Ref<uikit::UITexture> mTexCommon, mTexSpecil;
  engine::Ref<engine::Transform> mTransTalent;
  engine::Ref<TpTeamTalent> mTeamTalent;
  engine::Ref<UserJoins> mUserJoins;
  engine::Vector3 mStartPos{-220, 410, 0};

  void InitInfos(const module_hero::PBHeroDetailInfo* info) override;
  void SetSkillContent(int skillId, int index);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnDestroy() override;

 private:
  int mHeroId = -1;
  std::string mIconPath1, mIconPath2;
};

class UserTeamPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/UserTeamPopup";
  static constexpr int kTabs = 4;

  UserTeamPopup() = default;
  UserTeamPopup(const UserTeamPopup& o);

  std::array<engine::Ref<UserBase>, kTabs> mBaseParts;
  engine::Ref<engine::GameObject> mBtnCard, mBtnBack;
  engine::Ref<engine::GameObject> mTabInfos, mTabEquips, mTabJewels, mTabXinjis;
  engine::Ref<UserTeamHerosTop> mUserHeros;
  engine::Ref<uikit::UITexture> mTexBg, mTexRoleCard;
  engine::Ref<HeroOrientation> mHeroType;
  engine::Ref<uikit::UILabel> mLabelName, mLabelPower, mLabelZiZhi, mLabelRoleName, mLabelRoleId, mLabelTotlePower;
  engine::Ref<engine::GameObject> mGoMonthCard;
  engine::Ref<UISprites> mSpritesVipLevel;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "UserTeamPopup"; }

  void SelectHeroIndex(int index);
  void onSetTabIndex(int index);
  void onReFreshHeroCard(int heroId, int level);
  void onCardSlide(engine::GameObject* go, UIGesture::Directions direction, engine::Vector2 speed);
  void onClickBack(engine::GameObject* go = nullptr);
  // The series of the shown team and support heroes.
  const std::vector<int>& UserSeries() const { return mHeroSeries; }

  int heroIndex() const { return mHeroIndex; }
  int baseIndex() const { return mBaseIndex; }
  int heroCount() const { return static_cast<int>(mDetailInfos.size()); }
  UserBase* current() const { return mCurBase.get(); }
  const std::string& backgroundPath() const { return mTexName; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  const module_hero::PBHeroDetailInfo* Selected() const;
  void Move(int step);

  int mFaceId = 0;
  int mHeroIndex = -1;
  int mBaseIndex = -1;
  std::string mRoleName;
  std::string mTexName;
  engine::Ref<UserBase> mCurBase;
  std::vector<int> mHeroSeries;
  std::vector<module_hero::PBHeroDetailInfo> mDetailInfos;
};

namespace UserTeamPrefabs {
// Registers "panels/UserTeamPopup".
void Register();
}  // namespace UserTeamPrefabs
