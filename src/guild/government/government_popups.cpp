/*
 * Fills the guild's government popups from the player's data and the config tables, and runs the
 * list from which a class name is picked. Both popups do their work in Start: one shows the
 * current class beside the next one, the other stores its rollers' end positions, loads two
 * textures and opens once the edict's picture arrives. From then on mIsAniming decides whether a
 * tap or the back key may close the edict. The list is filled by setData, moved by onDrag, and
 * settled on a whole row by onPress when the finger lifts.
 */
#include "guild/government/government_popups.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/proto_manager.h"
#include "config/tables/guild.h"
#include "config/tables/hero.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/instantiate.h"
#include "engine/math.h"
#include "government/module_government.pb.h"
#include "guild/guild_shapes.h"
#include "player/model/config_tables.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "tween/tweener/tweener_transform.h"
#include "tween/tweener/tweener_widget.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_panel.h"

namespace {

// Null when the table is missing or the level has no row. The callers rely on this: a null for the
// level after the player's own is how the titles popup learns that the last class is reached.
const GovernmentClassConfigData* ClassRow(int level) {
  GovernmentClassConfig* table = ConfigTable<GovernmentClassConfig>();
  return table ? table->getGovernmentConfigData(level, false) : nullptr;
}

// Follows team index 0 to a pack position, that position to the hero, and the hero's id to its
// config row. A gap anywhere in the chain gives null, so callers must check the result.
const HeroConfigData* LeadingHero() {
  const PlayerData& p = PlayerData::Instance();
  if (!p.heroTeam) return nullptr;
  const module_hero::PBHero* hero = p.getHeroPkgInfoAt(p.heroTeam->getHeroPosAtTeamIndex(0));
  HeroConfig* heroes = ConfigTable<HeroConfig>();
  return hero && heroes ? heroes->getHeroConfigData(hero->base_info().hero_id()) : nullptr;
}


}  // namespace

int LeadingHeroGender() {
  const HeroConfigData* hero = LeadingHero();
  return hero ? hero->gender : 0;
}

void GovernmentClassAttr::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&_attrHp, &_attrAtt, &_attrDef, &_attrName}) v.Visit(*r);
}

// The row is looked up before anything is written, so a failed call leaves both the labels and exp
// as they were.
bool GovernmentClassAttr::setClass(int classValue, int gender) {
  const GovernmentClassConfigData* row = ClassRow(classValue);
  if (!row) return false;
  if (_attrHp) _attrHp->set_text(std::to_string(row->Hp));
  if (_attrAtt) _attrAtt->set_text(std::to_string(row->Att));
  if (_attrDef) _attrDef->set_text(std::to_string(row->Def));
  if (_attrName) _attrName->set_text(PlayerData::getGovernmentClassName(static_cast<Gender>(gender), row));
  // Kept for Exp(), since GovernmentPopup uses the next class's value as the total to reach.
  exp = row->Glamourm;
  return true;
}

void GovernmentValue::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&_hp, &_Att, &_Def}) v.Visit(*r);
}

void GovernmentValue::setValue(int hp, int att, int def) {
  if (_hp) _hp->set_text(std::to_string(hp));
  if (_Att) _Att->set_text(std::to_string(att));
  if (_Def) _Def->set_text(std::to_string(def));
}

// ---- The titles

void GovernmentPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_expBar);
  v.Visit(_expLabel);
  v.Visit(_curAttr);
  v.Visit(_NextAttr);
  for (auto* r : {&_btnClose, &_lastClass, &_mask}) v.Visit(*r);
}

void GovernmentPopup::Start() {
  const PlayerData& p = PlayerData::Instance();
  const int gender = LeadingHeroGender();
  if (_curAttr) _curAttr->setClass(p.governmentLevel, gender);
  // Success here is the sole test for a next class. Exp() may be read only after it, because exp
  // says nothing about this class if setClass failed.
  const bool hasNext = _NextAttr && _NextAttr->setClass(p.governmentLevel + 1, gender);
  const int total = hasNext ? _NextAttr->Exp() : 0;
  std::string text;
  if (hasNext) {
    text = LanguageUtil::Get("Common_Num1OfNum2", {p.glamour, total});
  } else {
    // At the last class the next block gives way to _lastClass, and the label shows the bare
    // glamour, with no total.
    if (_NextAttr) _NextAttr->gameObject()->SetActive(false);
    if (_lastClass) _lastClass->SetActive(true);
    text = std::to_string(p.glamour);
  }
  // The total is 0 here when there is no next class.
  if (_expBar) _expBar->setValue(p.glamour, total);
  if (_expLabel) _expLabel->set_text(text);
  for (engine::GameObject* go : {_btnClose.get(), _mask.get()}) uikit::OnClick(go, this, &GovernmentPopup::onClose);
  PanelBase::Start();
}

void GovernmentPopup::onClose() { PanelManager::Instance().ClosePopup(gameObject()); }

bool GovernmentPopup::onBackKey() {
  onClose();
  return true;
}

// ---- The edict

void GovernmentUpPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_roleName);
  v.Visit(_className);
  v.Visit(_contentGo);
  for (auto* r : {&_bg, &_left, &_right}) v.Visit(*r);
  v.Visit(mBgTex);
  v.Visit(mRollerTex);
}

void GovernmentUpPopup::Start() {
  uikit::OnClick(_contentGo.get(), this, &GovernmentUpPopup::OnOk);
  if (_left && _right) {
    // The end positions come from the prefab's layout, so they must be read before the rollers are
    // moved to the middle. Rollers 60 wide start at x = -30 and x = 30.
    mLeftOverPosX = _left->transform()->localPosition().x;
    mRightOverPosX = _right->transform()->localPosition().x;
    mLeftStartPosX = -0.5f * static_cast<float>(_left->width());
    mRightStartPosX = 0.5f * static_cast<float>(_right->width());
    _left->transform()->set_localPosition({mLeftStartPosX, 0, 0});
    _right->transform()->set_localPosition({mRightStartPosX, 0, 0});
  }
  // Comes after the positions are stored: a loaded picture leads to openAnim, which reads them.
  ResolveData();
  PanelBase::Start();
}

void GovernmentUpPopup::OnDestroy() {
  // These refs are set in onFinish alone, so this releases what arrived while the popup lived.
  // Later arrivals are released in the load callback instead.
  for (auto* tex : {&mBgTex, &mRollerTex})
    if (*tex) TextureLoader::Unload(tex->get());
}

void GovernmentUpPopup::ResolveData() {
  const PlayerData& p = PlayerData::Instance();
  const auto& salary = p.governmentClassSalary();
  // The class comes from the salary message, not from governmentLevel. Without a salary the row is
  // null and the popup takes the early way out below.
  const GovernmentClassConfigData* row = salary ? ClassRow(salary->government_class().lvl()) : nullptr;
  if (_roleName) _roleName->set_text(p.roleName);
  const HeroConfigData* hero = LeadingHero();
  if (!hero || !row) {
    // Nothing can unroll without a title: the edict must still close on a tap.
    mIsAniming = false;
    return;
  }
  if (_className) _className->set_text(PlayerData::getGovernmentClassName(static_cast<Gender>(hero->gender), row));
  // The callback holds this ref rather than a bare pointer, so it can tell whether the popup still
  // exists when the texture comes.
  engine::Ref<GovernmentUpPopup> self(this);
  // Two loads share one callback; the flag handed through each load tells onFinish which picture
  // it got.
  for (bool isBg : {true, false})
    TextureLoader::Load<bool>(
        isBg ? kEdict : kRoller,
        [self](engine::Texture2D* tex, bool bg) {
          // a texture that comes after the popup is gone is released
          if (self)
            self->onFinish(tex, bg);
          else if (tex)
            TextureLoader::Unload(tex);
        },
        isBg, true);
}

// The pictures may come in either order. The edict's picture starts the opening, while the
// rollers' picture is merely put on, even if the rollers are already moving. Without a roller
// picture the popup still opens and closes.
void GovernmentUpPopup::onFinish(engine::Texture2D* tex, bool isBg) {
  if (!tex) {
    // Without the edict's picture the opening never starts: let a tap close it.
    if (isBg) mIsAniming = false;
    return;
  }
  if (isBg) {
    mBgTex = tex;
    if (_bg) _bg->set_mainTexture(tex);
    openAnim();
  } else {
    mRollerTex = tex;
    if (_left) _left->set_mainTexture(tex);
    if (_right) _right->set_mainTexture(tex);
  }
}

// Rollers and clip run for the same openDuration, so the edict is uncovered as the rollers part.
// Input is unlocked when the clip finishes, or at once when there is no content to clip.
void GovernmentUpPopup::openAnim() {
  if (_left) TweenerPositionX::To(_left->gameObject(), openDuration, mLeftOverPosX);
  if (_right) TweenerPositionX::To(_right->gameObject(), openDuration, mRightOverPosX);
  if (!_contentGo) {
    mIsAniming = false;
    return;
  }
  // The third figure grows to 460 here and shrinks to 0 in closeAnim while the fourth stays 300,
  // so the edict unrolls sideways at full height.
  TweenerPanelClip* clip = TweenerPanelClip::To(_contentGo.get(), openDuration, {0, 0, 460, 300});
  clip->onFinish().clear();
  clip->onFinish().push_back(
      engine::Bind(this, [](GovernmentUpPopup* self, TweenerBase*) { self->mIsAniming = false; }));
}

void GovernmentUpPopup::closeAnim() {
  // mClosing is never reset, so the closing runs once however often this is called.
  if (mClosing) return;
  mClosing = true;
  mIsAniming = true;
  if (_left) TweenerPositionX::To(_left->gameObject(), closeDuration, mLeftStartPosX);
  if (_right) TweenerPositionX::To(_right->gameObject(), closeDuration, mRightStartPosX);
  if (!_contentGo) {
    PanelManager::Instance().ClosePopup(gameObject());
    return;
  }
  // The popup is removed from the clip's callback, not here, so that the rolling up is seen.
  // Clearing the list first matters: a callback left from the opening would set mIsAniming to
  // false in the middle of the closing.
  TweenerPanelClip* clip = TweenerPanelClip::To(_contentGo.get(), closeDuration, {0, 0, 0, 300});
  clip->onFinish().clear();
  clip->onFinish().push_back(engine::Bind(
      this, [](GovernmentUpPopup* self, TweenerBase*) { PanelManager::Instance().ClosePopup(self->gameObject()); }));
}

// Taps and the back key both pass through here, so the lock during an animation holds for both.
void GovernmentUpPopup::OnOk() {
  if (!mIsAniming) closeAnim();
}

bool GovernmentUpPopup::onBackKey() {
  OnOk();
  return true;
}

// ---- The picker

void GovernmentPopupListItem::Start() {
  // The handlers look up mSlide, mDrag and mPress when a gesture comes, not now. The list may
  // therefore fill them before or after this runs, and an empty one is skipped.
  UIGesture* g = UIGesture::Get(gameObject());
  g->onSlide = engine::Bind(
      this, [](GovernmentPopupListItem* self, engine::GameObject* go, UIGesture::Directions d, engine::Vector2 speed) {
        if (self->mSlide) self->mSlide(go, d, speed);
      });
  g->onDrag = engine::Bind(this, [](GovernmentPopupListItem* self, engine::GameObject* go, engine::Vector2 delta) {
    if (self->mDrag) self->mDrag(go, delta);
  });
  g->onPress = engine::Bind(this, [](GovernmentPopupListItem* self, engine::GameObject* go, bool pressed) {
    if (self->mPress) self->mPress(go, pressed);
  });
  uikit::OnClick(gameObject(), this, [](GovernmentPopupListItem* self, engine::GameObject*) { self->OnClick(); });
}

void GovernmentPopupListItem::set_ClassName(std::string name) {
  className = std::move(name);
  if (_className) _className->set_text(className);
}

void GovernmentPopupListItem::OnClick() {
  if (mOnClick) mOnClick(index);
}

void GovernmentPopupList::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_item);
  v.Visit(_root);
  v.Visit(_boxCollider);
  for (auto& i : items) v.Visit(i);
}

// Gestures on the collider's object drive the list just as gestures on the rows do. Without that
// object the rows' own handlers still work.
void GovernmentPopupList::Start() {
  if (!_boxCollider) return;
  UIGesture* g = UIGesture::Get(_boxCollider.get());
  g->onDrag = engine::Bind(
      this, [](GovernmentPopupList* self, engine::GameObject* go, engine::Vector2 delta) { self->onDrag(go, delta); });
  g->onPress = engine::Bind(
      this, [](GovernmentPopupList* self, engine::GameObject* go, bool pressed) { self->onPress(go, pressed); });
}

void GovernmentPopupList::setData(const std::vector<std::string>& names, OnSelectItem onSelect) {
  mNum = static_cast<int>(names.size());
  auto* box = _item ? _item->gameObject()->GetComponent<engine::BoxCollider>() : nullptr;
  // The template's collider gives the row height. Without one it is 0, which puts the rows on top
  // of each other and makes NearestRow answer 0.
  mBoxY = box ? box->size.y : 0;
  onSelectItem = std::move(onSelect);
  items.clear();
  if (!_item || !_root) return;
  for (int i = 0; i < mNum; ++i) {
    engine::GameObject* go = engine::Instantiate(_item->gameObject(), _root.get());
    auto* row = go ? go->GetComponent<GovernmentPopupListItem>() : nullptr;
    if (!row) break;
    go->transform()->set_localScale(engine::Vector3::one());
    // Rows hang downwards: with a height of 40 they lie at 0, -40 and -80. Moving the root up by
    // 40 therefore brings row 1 to the place where row 0 was.
    go->transform()->set_localPosition({0, -static_cast<float>(i) * mBoxY, 0});
    go->SetActive(true);
    row->set_ClassName(names[i]);
    row->set_Index(i);
    row->mOnClick = engine::Bind(this, [](GovernmentPopupList* self, int index) { self->onItemClick(index); });
    row->mDrag = engine::Bind(
        this, [](GovernmentPopupList* self, engine::GameObject* g, engine::Vector2 d) { self->onDrag(g, d); });
    row->mPress =
        engine::Bind(this, [](GovernmentPopupList* self, engine::GameObject* g, bool p) { self->onPress(g, p); });
    row->mSlide = [](engine::GameObject*, UIGesture::Directions, engine::Vector2) {};
    // The caller hears of the first row at once, so it has a selection before any touch. Name and
    // index must be set by now, but the row is not yet in items, so rows() does not contain it
    // during this call.
    if (i == 0 && onSelectItem) onSelectItem(row);
    items.emplace_back(row);
  }
}

// With rows 40 high, y = 55 gives 1.375 and so row 1, while y = 100 in a list of three is cut to
// row 2. The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs bounds in
// order.
int GovernmentPopupList::NearestRow(float y) const {
  if (mBoxY <= 0) return 0;
  return std::clamp(engine::Mathf::RoundToInt(y / mBoxY), 0, std::max(mNum - 1, 0));
}

void GovernmentPopupList::onDrag(engine::GameObject*, engine::Vector2 delta) {
  if (!_root) return;
  // The check uses the position before the move, so one drag can overshoot an end. With three rows
  // of 40 the limit is 80: from 75 a drag of 10 ends at 85, and the next one upwards is ignored.
  // The release brings the list back to 80.
  const float y = _root->localPosition().y;
  const float d = delta.y;
  // Neither above the first row nor below the last one.
  if ((y <= 0 && d < 0) || (y >= mBoxY * static_cast<float>(mNum - 1) && d > 0)) return;
  engine::Vector3 p = _root->localPosition();
  p.y += d;
  _root->set_localPosition(p);
}

void GovernmentPopupList::onPress(engine::GameObject*, bool pressed) {
  // Only the release counts; a press changes nothing.
  if (pressed || !_root) return;
  const int k = NearestRow(_root->localPosition().y);
  TweenerPositionY::To(_root->gameObject(), 0.2f, static_cast<float>(k) * mBoxY);
  // The row is reported at once, while the root is still gliding to it. The size check covers an
  // empty list, for which k is 0.
  if (onSelectItem && k < static_cast<int>(items.size()) && items[k]) onSelectItem(items[k].get());
}

// A tap on the row that is currently chosen hides the list; a tap on another row does nothing. No
// selection is reported here, as setData or onPress has done that already.
void GovernmentPopupList::onItemClick(int index) {
  if (_root && index == NearestRow(_root->localPosition().y)) gameObject()->SetActive(false);
}
