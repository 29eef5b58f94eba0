/*
 * Shows a player's team from one server reply: a strip of hero slots, a large card and four tabs
 * about the chosen hero. UserTeamPopup::initialize copies the heroes, fills the strip, then
 * selects hero 0 and tab 0. A tap on a slot runs through UserTeamHerosTop::onSelectIndex to
 * SelectHeroIndex, which refreshes the card and the open tab. A slide on the card goes the other
 * way, popup first and strip second. Both sides ignore an index that is already current, which
 * keeps them from calling each other in circles.
 */
#include "team/user_team_popup.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "config/tables/skill.h"
#include "core/language_util.h"
#include "core/module_core.pb.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/transform.h"
#include "hero/hero_common.h"
#include "hero/hero_detail_popup.h"
#include "hero/hero_widgets.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/cards/hero_card.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/sprites_name_tool.h"
#include "widgets/controls/ui_radio_button.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "widgets/render/ui_sprites.h"

namespace {

using module_hero::PBHeroDetailInfo;

using uikit::optional_parts::SetText;

}  // namespace

// ---- UserHeroItem

UserHeroItem::UserHeroItem() {
  RegisterMethod("OnClick", &UserHeroItem::OnClick);
  RegisterMethod("OnDrag", &UserHeroItem::OnDrag);
  RegisterMethod("OnPress", &UserHeroItem::OnPress);
}

// The card, the team position and the click callback are not carried over: a copy of the template
// starts without a card and builds its own in onRefreshData. The handlers are registered again for
// the new object.
UserHeroItem::UserHeroItem(const UserHeroItem& o)
    : MonoBase(o), mGoEmptyPos(o.mGoEmptyPos), mGoSelectIcon(o.mGoSelectIcon), mLabelLevel(o.mLabelLevel),
      mGoDragObject(o.mGoDragObject) {
  RegisterMethod("OnClick", &UserHeroItem::OnClick);
  RegisterMethod("OnDrag", &UserHeroItem::OnDrag);
  RegisterMethod("OnPress", &UserHeroItem::OnPress);
}

void UserHeroItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mGoEmptyPos);
  v.Visit(mGoSelectIcon);
  v.Visit(mLabelLevel);
  v.Visit(mGoDragObject);
  v.Visit(mHeroCard);
}

HeroCard* UserHeroItem::card() const { return mHeroCard.get(); }

// A null info marks the slot as empty, and the method returns before anything reads info. A FaceID
// of 0 means that no face was given and the card shows the hero by its id alone.
void UserHeroItem::onRefreshData(int teamPos, const PBHeroDetailInfo* info, int FaceID) {
  mTeamPos = teamPos;
  mPosEmpty = info == nullptr;
  if (mGoEmptyPos) mGoEmptyPos->SetActive(mPosEmpty);
  if (mPosEmpty) return;
  // The card is created on the first refresh that brings a hero and reused afterwards. Creation
  // can yield null, hence the second check before the card is filled.
  if (!mHeroCard) {
    if (HeroCard* c = HeroCard::createHeroCard(HeroCard::CardSize::Small)) {
      c->transform()->SetParent(transform(), false);
      c->transform()->set_localScale({0.85f, 0.85f, 0.85f});
      c->transform()->set_localPosition(engine::Vector3::zero());
      UIWidgetDepthFixer::setBaseDepth(c->gameObject(), 5);
      mHeroCard = c;
    }
  }
  if (mHeroCard) {
    if (FaceID != 0)
      mHeroCard->setHeroCard(info->simple_info().hero_id(), FaceID);
    else
      mHeroCard->set_heroId(info->simple_info().hero_id());
  }
  SetText(mLabelLevel, std::to_string(info->simple_info().hero_level()));
}

// The early return relies on mStateSelect matching the icon, so the icon should be switched
// through this method only.
void UserHeroItem::set_StateSelect(bool selected) {
  if (selected == mStateSelect) return;
  mStateSelect = selected;
  if (mGoSelectIcon) mGoSelectIcon->SetActive(selected);
}

// Empty slots swallow the tap, so the strip cannot select a position that has no hero.
void UserHeroItem::OnClick() {
  if (mPosEmpty) return;
  if (OnClickState.get()) OnClickState.get()(mTeamPos);
}

// Position 0 is the role's slot, which stands under its own root outside the row, so it does not
// move the list. OnPress uses the same condition, so the list gets press and drag from the same
// slots.
void UserHeroItem::OnDrag(engine::Vector2 delta) {
  if (mTeamPos != 0 && mGoDragObject) mGoDragObject->SendMessage("OnDrag", delta);
}

void UserHeroItem::OnPress(bool pressed) {
  if (mTeamPos != 0 && mGoDragObject) mGoDragObject->SendMessage("OnPress", pressed);
}

// ---- UserTeamHerosTop

void UserTeamHerosTop::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mTransRoleRoot);
  v.Visit(mTransRoot);
  v.Visit(mUserHeroItem);
  v.VisitAll(mHeroItems);
}

// Copies the template and appends the copy. onSelectIndex uses the team position as an index into
// mHeroItems, so slots must be made in the order 0, 1, 2 and so on. The name is taken before the
// append, which makes the first one "Slot0".
UserHeroItem* UserTeamHerosTop::Slot(engine::Transform* parent, engine::Vector3 pos) {
  engine::GameObject* go = engine::Instantiate(mUserHeroItem->gameObject(), parent);
  go->set_name("Slot" + std::to_string(mHeroItems.size()));
  go->transform()->set_localScale(engine::Vector3::one());
  go->transform()->set_localPosition(pos);
  auto* item = go->GetComponent<UserHeroItem>();
  item->OnClickState = engine::Bind(this, [](UserTeamHerosTop* self, int teamPos) { self->onSelectIndex(teamPos); });
  mHeroItems.emplace_back(item);
  return item;
}

// The list's first entry is the role's hero and gets the face; the others follow in the row. With
// an empty list init is not set, and onSelectIndex then ignores every call.
void UserTeamHerosTop::onInitInfo(const std::vector<PBHeroDetailInfo>& list, int faceId) {
  if (list.empty()) {
    engine::Debug::LogError(" HeroDetailList is null or Count is 0");
    return;
  }
  if (!mUserHeroItem) return;
  init = true;
  // The template is switched on while it is copied, so the copies start active, and hidden again
  // once all slots exist.
  mUserHeroItem->gameObject()->SetActive(true);
  UserHeroItem* role = Slot(mTransRoleRoot ? mTransRoleRoot.get() : transform(), engine::Vector3::zero());
  role->onRefreshData(0, &list[0], faceId);
  // Marked directly instead of through onSelectIndex, which would also fire SelectItem while the
  // strip is still being built.
  role->set_StateSelect(true);
  // Slot 1 sits at x 0 and slot 5 at 4 * mDistance. Positions past the end of the list are still
  // made, as empty slots: with three heroes, 1 and 2 are filled and 3 to 5 are empty.
  for (int i = 1; i < kSlots; ++i) {
    UserHeroItem* item = Slot(mTransRoot ? mTransRoot.get() : transform(), {static_cast<float>(i - 1) * mDistance, 0, 0});
    UIWidgetDepthFixer::setBaseDepth(item->gameObject(), 5);
    item->onRefreshData(i, i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr, 0);
  }
  mUserHeroItem->gameObject()->SetActive(false);
}

void UserTeamHerosTop::onSelectIndex(int teamPos) {
  if (!init || teamPos == mCurIndex) return;
  if (teamPos < 0 || teamPos >= static_cast<int>(mHeroItems.size())) return;
  // mCurIndex may lie outside the slots, in which case there is no old mark to clear.
  if (UserHeroItem* old = mCurIndex >= 0 && mCurIndex < static_cast<int>(mHeroItems.size())
                              ? mHeroItems[static_cast<size_t>(mCurIndex)].get()
                              : nullptr)
    old->set_StateSelect(false);
  // Stored before SelectItem fires, so a callback that comes back with the same index returns at
  // the top.
  mCurIndex = teamPos;
  if (UserHeroItem* now = mHeroItems[static_cast<size_t>(teamPos)].get()) now->set_StateSelect(true);
  if (SelectItem.get()) SelectItem.get()(teamPos);
}

// ---- UserInfos

UserInfos::UserInfos(const UserInfos& o)
    : UserBase(o), mTransDragRoot(o.mTransDragRoot), mLabelBlood(o.mLabelBlood), mLabelwDef(o.mLabelwDef),
      mLabelfDef(o.mLabelfDef), mLabelAtcType(o.mLabelAtcType), mLabelAtc(o.mLabelAtc),
      mLabelCommonTitle(o.mLabelCommonTitle), mLabelCommonDes(o.mLabelCommonDes), mLabelSpeTitle(o.mLabelSpeTitle),
      mLabelSpeDes(o.mLabelSpeDes), mTexCommon(o.mTexCommon), mTexSpecil(o.mTexSpecil), mTransTalent(o.mTransTalent),
      mTeamTalent(o.mTeamTalent), mUserJoins(o.mUserJoins), mStartPos(o.mStartPos) {}

void UserInfos::VisitRefs(engine::RefVisitor& v) {
  UserBase::VisitRefs(v);
  v.Visit(mTransDragRoot);
  for (auto* r : {&mLabelBlood, &mLabelwDef, &mLabelfDef, &mLabelAtcType, &mLabelAtc, &mLabelCommonTitle,
                  &mLabelCommonDes, &mLabelSpeTitle, &mLabelSpeDes})
    v.Visit(*r);
  v.Visit(mTexCommon);
  v.Visit(mTexSpecil);
  v.Visit(mTransTalent);
  v.Visit(mTeamTalent);
  v.Visit(mUserJoins);
}

// The fight values come from the reply and are shown even when the hero has no config row;
// talents, joins and skills need the row and are skipped without it.
void UserInfos::InitInfos(const PBHeroDetailInfo* info) {
  if (!info) return;
  const int heroId = info->simple_info().hero_id();
  // The list scrolls back to its start only for a different hero, so returning to this tab with
  // the same hero keeps the place.
  if (heroId != mHeroId) {
    mHeroId = heroId;
    if (mTransDragRoot) mTransDragRoot->set_localPosition(mStartPos);
  }
  const HeroConfigData* row = hero::HeroRow(heroId);
  const module_hero::PBHeroFightInfo& f = info->fight_info();
  SetText(mLabelBlood, std::to_string(f.hp()));
  SetText(mLabelAtcType, hero::AtkCaption(row ? row->atkType : 0));
  SetText(mLabelAtc, std::to_string(f.atk()));
  SetText(mLabelwDef, std::to_string(f.wuli_def()));
  SetText(mLabelfDef, std::to_string(f.fashu_def()));
  if (!row) return;
  if (mTeamTalent) {
    // The talent block's height depends on its text, so the joins block is placed anew for each
    // hero. With the talent root at y 0 and h 200 it lands at 0 - 200 + 45 = -155; x and z stay as
    // they are.
    const float h = mTeamTalent->SetTalentDetails(row->seriesId, row->evolution);
    if (mUserJoins && mTransTalent) {
      const engine::Vector3 at = mUserJoins->transform()->localPosition();
      mUserJoins->transform()->set_localPosition({at.x, mTransTalent->localPosition().y - h + 45, at.z});
    }
  }
  if (mUserJoins) mUserJoins->SetContent(info);
  // The first skill id fills the common slot and the second the special one; further ids are not
  // shown.
  if (!row->skillIds.empty()) SetSkillContent(row->skillIds[0], 0);
  if (row->skillIds.size() >= 2) SetSkillContent(row->skillIds[1], 1);
}

// Index 0 picks the common labels, any other the special ones. Each slot has its own path string,
// because OnDestroy releases the atlas items that these strings name.
void UserInfos::SetSkillContent(int skillId, int index) {
  const bool first = index == 0;
  hero::FillSkillSlot(skillId, first ? mLabelCommonTitle : mLabelSpeTitle, first ? mLabelCommonDes : mLabelSpeDes,
                      (first ? mTexCommon : mTexSpecil).get(), first ? mIconPath1 : mIconPath2);
}

void UserInfos::OnDestroy() {
  // The skill icons show the shared icon atlas: only their holds are given back.
  if (!IconAtlas::isInstance()) return;
  // An empty path means that the slot holds no icon, so there is nothing to release for it.
  for (const std::string* path : {&mIconPath1, &mIconPath2})
    if (!path->empty()) IconAtlas::Instance().releaseItem(*path);
}

// ---- UserTeamPopup

UserTeamPopup::UserTeamPopup(const UserTeamPopup& o)
    : PanelBase(o), mBaseParts(o.mBaseParts), mBtnCard(o.mBtnCard), mBtnBack(o.mBtnBack), mTabInfos(o.mTabInfos),
      mTabEquips(o.mTabEquips), mTabJewels(o.mTabJewels), mTabXinjis(o.mTabXinjis), mUserHeros(o.mUserHeros),
      mTexBg(o.mTexBg), mTexRoleCard(o.mTexRoleCard), mHeroType(o.mHeroType), mLabelName(o.mLabelName),
      mLabelPower(o.mLabelPower), mLabelZiZhi(o.mLabelZiZhi), mLabelRoleName(o.mLabelRoleName),
      mLabelRoleId(o.mLabelRoleId), mLabelTotlePower(o.mLabelTotlePower), mGoMonthCard(o.mGoMonthCard),
      mSpritesVipLevel(o.mSpritesVipLevel) {}

void UserTeamPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.VisitAll(mBaseParts);
  for (auto* r : {&mBtnCard, &mBtnBack, &mTabInfos, &mTabEquips, &mTabJewels, &mTabXinjis, &mGoMonthCard}) v.Visit(*r);
  v.Visit(mUserHeros);
  v.Visit(mTexBg);
  v.Visit(mTexRoleCard);
  v.Visit(mHeroType);
  for (auto* r : {&mLabelName, &mLabelPower, &mLabelZiZhi, &mLabelRoleName, &mLabelRoleId, &mLabelTotlePower}) v.Visit(*r);
  v.Visit(mSpritesVipLevel);
  v.Visit(mCurBase);
}

void UserTeamPopup::Start() {
  if (mUserHeros)
    mUserHeros->SelectItem = engine::Bind(this, [](UserTeamPopup* self, int index) { self->SelectHeroIndex(index); });
  const std::array<engine::GameObject*, kTabs> tabs = {mTabInfos.get(), mTabEquips.get(), mTabJewels.get(),
                                                        mTabXinjis.get()};
  // The tab number is captured by value, so each button keeps its own. The order of the array must
  // match mBaseParts, as onSetTabIndex uses the same number for both.
  for (int i = 0; i < kTabs; ++i) {
    if (!tabs[static_cast<size_t>(i)]) continue;
    uikit::UIEventListener::Get(tabs[static_cast<size_t>(i)])->onClick =
        engine::Bind(this, [i](UserTeamPopup* self, engine::GameObject*) { self->onSetTabIndex(i); });
  }
  uikit::OnClick(mBtnBack.get(), this, &UserTeamPopup::onClickBack);
  if (mBtnCard) {
    UIGesture::Get(mBtnCard.get())->onSlide =
        engine::Bind(this, [](UserTeamPopup* self, engine::GameObject* go, UIGesture::Directions d,
                              engine::Vector2 speed) { self->onCardSlide(go, d, speed); });
  }
  PanelBase::Start();
}

// Each missing piece of the reply ends the method early, before any label, slot or tab is touched.
void UserTeamPopup::initialize(const BundlePtr& bundle) {
  if (!bundle) {
    engine::Debug::LogError(" the Hero Details is null ");
    return;
  }
  auto res = bundle->getValue<std::shared_ptr<module_core::PBMsgHeroDetailInfoRes>>("res");
  if (!res) return;
  if (!res->has_hero_detail()) {
    engine::Debug::LogError("  PBHeroDetailInfoList is null");
    return;
  }
  const module_hero::PBHeroDetailInfoList& detail = res->hero_detail();
  // The heroes are copied out of the reply, so the popup does not need the bundle later.
  // Selected() returns pointers into this vector, so they are good only until it changes.
  mDetailInfos.assign(detail.detail_info().begin(), detail.detail_info().end());
  // The strip has six slots: heroes beyond them cannot be chosen, so they are not kept.
  if (mDetailInfos.size() > static_cast<size_t>(UserTeamHerosTop::kSlots)) {
    engine::Debug::LogWarning("UserTeamPopup: " + std::to_string(mDetailInfos.size()) + " heroes in the reply, " +
                              std::to_string(UserTeamHerosTop::kSlots) + " shown");
    mDetailInfos.resize(static_cast<size_t>(UserTeamHerosTop::kSlots));
  }
  mHeroSeries.clear();
  // Adds the hero's series once, in the order of first appearance; a hero without a config row
  // adds nothing.
  auto addSeries = [this](int heroId) {
    const HeroConfigData* row = hero::HeroRow(heroId);
    if (row && std::find(mHeroSeries.begin(), mHeroSeries.end(), row->seriesId) == mHeroSeries.end())
      mHeroSeries.push_back(row->seriesId);
  };
  for (const module_hero::PBHeroSimpleInfo& s : detail.support_info()) addSeries(s.hero_id());
  // Runs after the trimming above, so the series of a dropped hero counts only if another hero
  // brings it in.
  for (const PBHeroDetailInfo& d : mDetailInfos) addSeries(d.simple_info().hero_id());

  const module_define::PBRoleDisplay& role = res->role_display();
  mFaceId = role.face_id();
  if (mUserHeros) mUserHeros->onInitInfo(mDetailInfos, mFaceId);
  // Must be set before SelectHeroIndex(0) below, which writes the role's name on the first hero's
  // card.
  mRoleName = role.role_name();
  SetText(mLabelRoleName, mRoleName);
  SetText(mLabelRoleId, std::to_string(role.role_id()));
  SetText(mLabelTotlePower, std::to_string(role.power()));
  if (mGoMonthCard) mGoMonthCard->SetActive(role.is_month_active() > 0);
  if (mSpritesVipLevel) {
    // The number's parent is hidden with it when there is one, so that no frame is left behind at
    // VIP level 0.
    engine::Transform* block = mSpritesVipLevel->transform()->parent();
    engine::GameObject* vip = block ? block->gameObject() : mSpritesVipLevel->gameObject();
    vip->SetActive(role.vip_lvl() >= 1);
    if (role.vip_lvl() >= 1) mSpritesVipLevel->set_spriteNames(SpritesNameTool::GetNumStrings(role.vip_lvl(), "", "txt_vip_{0}"));
  }
  if (const HeroConfigData* main = hero::HeroRow(role.main_hero_id()); main && mLabelRoleName)
    mLabelRoleName->set_color(ConstDefine::GetColor(main->color));
  // The hero is chosen before the tab, because onSetTabIndex fills the new tab from Selected() and
  // logs an error when that is null.
  SelectHeroIndex(0);
  onSetTabIndex(0);
}

const PBHeroDetailInfo* UserTeamPopup::Selected() const {
  return mHeroIndex >= 0 && mHeroIndex < heroCount() ? &mDetailInfos[static_cast<size_t>(mHeroIndex)] : nullptr;
}

// Only the open tab is refreshed here; the others get the hero when onSetTabIndex opens them. The
// range check guarantees that Selected() is not null below it.
void UserTeamPopup::SelectHeroIndex(int index) {
  if (index == mHeroIndex || mDetailInfos.empty()) return;
  if (index < 0 || index >= heroCount()) {
    engine::Debug::LogError("hero Index is Error : " + std::to_string(index));
    return;
  }
  mHeroIndex = index;
  const PBHeroDetailInfo* info = Selected();
  SetText(mLabelPower, std::to_string(info->fight_info().power()));
  onReFreshHeroCard(info->simple_info().hero_id(), info->simple_info().hero_level());
  if (mCurBase) mCurBase->InitInfos(info);
}

// Reads mHeroIndex as well as its arguments, so the index has to be updated before the call.
void UserTeamPopup::onReFreshHeroCard(int heroId, int level) {
  const HeroConfigData* row = hero::HeroRow(heroId);
  if (!row) return;
  if (mHeroType) mHeroType->SetData(row);
  SetText(mLabelZiZhi, std::to_string(row->aptitude));
  if (mLabelName) {
    // Hero 0 stands for the player and carries the role's name; the others use the name from the
    // config.
    mLabelName->set_text(hero::NameLine(mHeroIndex == 0 ? mRoleName : row->heroName, row->evolution, level));
    mLabelName->set_color(ConstDefine::GetColor(row->color));
  }
  const HeroResConfigData* res = hero::ResRow(row->resId);
  const std::string battle = res ? res->battleImage : std::string();
  const std::string back = res ? res->backImage : std::string();
  // The loads are given addresses of this popup's members, which are good only while the popup
  // exists, so a reference to it goes along with them.
  engine::Ref<engine::Behaviour> self(this);
  hero::LoadCrossFaded(battle, heroId, &mTexRoleCard, self);
  if (back.empty()) {
    engine::Debug::LogError("Can not find the background texture by id : " + std::to_string(heroId));
    return;
  }
  // Heroes can share a background; when the path is unchanged the picture stays and is not faded
  // in again.
  if (back == mTexName) return;
  mTexName = back;
  hero::LoadCrossFaded(back, heroId, &mTexBg, self);
}

// The number is stored even if the tab has no part. mCurBase is then null, and SelectHeroIndex
// updates just the card until another tab is opened.
void UserTeamPopup::onSetTabIndex(int index) {
  if (index == mBaseIndex || index < 0 || index >= kTabs) return;
  mBaseIndex = index;
  const std::array<engine::GameObject*, kTabs> tabs = {mTabInfos.get(), mTabEquips.get(), mTabJewels.get(),
                                                        mTabXinjis.get()};
  for (int i = 0; i < kTabs; ++i)
    if (auto* radio = tabs[static_cast<size_t>(i)] ? tabs[static_cast<size_t>(i)]->GetComponent<UIRadioButton>() : nullptr)
      radio->set_isChecked(i == index);
  if (mCurBase) mCurBase->gameObject()->SetActive(false);
  mCurBase = mBaseParts[static_cast<size_t>(index)];
  if (!mCurBase) return;
  mCurBase->gameObject()->SetActive(true);
  // A hidden tab misses hero changes, so it is filled with the current hero each time it is
  // opened.
  if (const PBHeroDetailInfo* info = Selected()) {
    mCurBase->InitInfos(info);
  } else {
    engine::Debug::LogError("mDetailInfos is Errow :    Info  : " + std::to_string(mDetailInfos.size()) + " heroes");
  }
}

void UserTeamPopup::Move(int step) {
  const int n = heroCount();
  if (n < 2) return;
  // Adding n keeps the left side from going negative, since % in C++ keeps the sign. With three
  // heroes, a step of -1 from 0 gives (0 - 1 + 3) % 3 = 2, and +1 from 2 gives 6 % 3 = 0.
  const int next = (mHeroIndex + step + n) % n;
  SelectHeroIndex(next);
  // The strip fires SelectItem in turn, but SelectHeroIndex already has this index and returns at
  // once, so the card is loaded a single time.
  if (mUserHeros) mUserHeros->onSelectIndex(next);
}

// A slide to the right goes back one hero and one to the left goes forward; other directions do
// nothing.
void UserTeamPopup::onCardSlide(engine::GameObject*, UIGesture::Directions direction, engine::Vector2) {
  if (direction == UIGesture::Directions::Right)
    Move(-1);
  else if (direction == UIGesture::Directions::Left)
    Move(1);
}

void UserTeamPopup::onClickBack(engine::GameObject*) { PanelManager::Instance().ClosePopup(gameObject()); }

bool UserTeamPopup::onBackKey() {
  onClickBack();
  return true;
}

// Gives back the two pictures loaded by onReFreshHeroCard. The skill icons belong to the atlas and
// are released by UserInfos.
void UserTeamPopup::OnDestroy() {
  hero::FreeTexture(mTexRoleCard);
  hero::FreeTexture(mTexBg);
}
