/*
 * Fills three kinds of list cell from the player's data and the config tables, with a small
 * HeroCard built under the cell on first use and kept for later fills. A list calls setData
 * whenever a cell is to show an entry: it makes sure of the card, stores the ids and then
 * refreshes labels and marks. The two card cells wire their own input there and pass it on to the
 * receivers held in mClick, mSlide, mDrag and mPress, while the grid cell takes its handlers from
 * its data. Scene references are tested before use, so a prefab may leave out a label or mark.
 */
#include "hero/hero_cells.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "engine/transform.h"
#include "hero/hero_common.h"
#include "hero/module_hero.pb.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "props/module_props.pb.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "utf16/utf16.h"
#include "widgets/cards/hero_card.h"
#include "widgets/colors/const_define.h"

namespace hero_cells {

// Length and cut go by the utf16 helpers and not by bytes, so a multi-byte character is not split.
// With limit 5, "Abcd" (4) stays whole and "Abcde" (5) becomes "Abc..".
std::string Shorten(const std::string& name, int limit) {
  if (utf16::Length(name) < limit) return name;
  return utf16::Substring(name, 0, 3) + "..";
}

namespace {

// Gives null if the card can't be created. The callers keep that null in mCard, so their next
// initCardRoot tries again.
HeroCard* NewCard(engine::Component* cell) {
  HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Small);
  if (!card) return nullptr;
  card->transform()->SetParent(cell->transform(), false);
  card->transform()->set_localPosition({kCardX, kCardY, 0});
  card->transform()->set_localScale(engine::Vector3::one());
  return card;
}

// A mark hung below the card moves and scales with it, which is what lets TweenCard raise the
// whole face by moving one object.
void Under(const engine::Ref<engine::GameObject>& go, HeroCard* card) {
  if (go && card) go->transform()->SetParent(card->transform(), true);
}

// Position and scale run for the same 0.3 seconds, so the card rises as it grows. Finish handlers
// are cleared on both tweens, so none left from an earlier run can fire. The card must not be null
// here.
void TweenCard(HeroCard* card, float y, float scale) {
  uikit::TweenPosition* move = uikit::TweenPosition::Begin(card->gameObject(), 0.3f, {kCardX, y, 0});
  move->method = uikit::UITweener::Method::EaseInOut;
  move->onFinished.clear();
  uikit::TweenScale* grow = uikit::TweenScale::Begin(card->gameObject(), 0.3f, {scale, scale, scale});
  grow->method = uikit::UITweener::Method::EaseInOut;
  grow->onFinished.clear();
}

// The kit's click and the cell's gesture, each passed to the cell's receivers.
template <class Cell>
void Wire(Cell* cell) {
  uikit::OnClick(cell->gameObject(), cell, &Cell::onClick);
  // The three gesture slots are assigned, not added to, so wiring again on a later setData
  // replaces the handlers and a gesture is not reported twice.
  UIGesture* gesture = UIGesture::Get(cell->gameObject());
  gesture->onSlide = engine::Bind(cell, &Cell::onSlide);
  gesture->onDrag = engine::Bind(cell, &Cell::onDrag);
  gesture->onPress = engine::Bind(cell, &Cell::onPress);
}

}  // namespace
}  // namespace hero_cells

using namespace hero_cells;

// ---- ItemCardHero

ItemCardHero::ItemCardHero(const ItemCardHero& o)
    : MonoBase(o),
      heroLevel(o.heroLevel),
      mIconProtect(o.mIconProtect),
      mIconArm(o.mIconArm),
      mIconNew(o.mIconNew),
      mIconLevel(o.mIconLevel),
      evoName(o.evoName),
      mClick(o.mClick),
      mSlide(o.mSlide),
      mDrag(o.mDrag),
      mPress(o.mPress) {}

// A new reference field has to be added here and to the copy constructor's list. mCard is visited
// but not copied, as a copy builds its own.
void ItemCardHero::VisitRefs(engine::RefVisitor& v) {
  v.Visit(heroLevel);
  v.Visit(mIconProtect);
  v.Visit(mIconArm);
  v.Visit(mIconNew);
  v.Visit(mIconLevel);
  v.Visit(evoName);
  v.Visit(mCard);
}

// An evolved hero's name is cut one character sooner: "Abcd" stays whole without evolution (4 < 5)
// but becomes "Abc.." with it (4 is not below 4).
std::string ItemCardHero::CheckNameLength(const std::string& name, bool isEvo) {
  return Shorten(name, isEvo ? 4 : 5);
}

// Safe to repeat, since an existing card ends it at once. mIconLevel is a Transform and not a
// GameObject, so it can't go through Under and is moved by hand.
void ItemCardHero::initCardRoot(bool) {
  if (mCard) return;
  mCard = NewCard(this);
  Under(mIconArm, mCard.get());
  Under(mIconProtect, mCard.get());
  if (mIconLevel && mCard) mIconLevel->SetParent(mCard->transform(), true);
}

// The order matters: mPackPos must be set before onShowIcon, which gives up on a negative
// position, and both the card and mHeroId must be there for it to put the hero on the card.
void ItemCardHero::setData(int packpos, bool, int index) {
  WireGestures();
  mPackPos = packpos;
  const PlayerData& p = PlayerData::Instance();
  isNew = std::find(p.newHeroPos.begin(), p.newHeroPos.end(), packpos) != p.newHeroPos.end();
  onShowNewIcon();
  initCardRoot(false);
  mListNum = index;
  if (const module_hero::PBHero* h = p.getHeroPkgInfoAt(packpos)) {
    mHeroId = h->base_info().hero_id();
    mLevel = h->base_info().hero_level();
    mGetTime = static_cast<int>(h->base_info().get_time());
  }
  onShowIcon();
}

void ItemCardHero::WireGestures() { Wire(this); }

void ItemCardHero::onShowIcon() {
  if (mPackPos < 0) return;
  const PlayerData& p = PlayerData::Instance();
  // Index 0 is a real team place, so the test is >= 0; a negative index means the hero is not in
  // that team.
  isArm = p.heroTeam && p.heroTeam->getTeamIndex(mPackPos) >= 0;
  isSupport = p.heroSupportTeam && p.heroSupportTeam->getTeamIndex(mPackPos) >= 0;
  const module_hero::PBHero* h = p.getHeroPkgInfoAt(mPackPos);
  isProtection = h && h->base_info().is_protect();
  if (mCard) mCard->set_heroId(mHeroId);
  if (heroLevel) heroLevel->set_text(std::to_string(mLevel));
  // Team membership is tested before protection, so for a protected hero who is also in a team the
  // arm mark is switched on and the protect mark is not.
  if (isArm || isSupport) {
    if (mIconArm) mIconArm->SetActive(true);
  } else if (isProtection) {
    if (mIconProtect) mIconProtect->SetActive(true);
  } else {
    if (mIconArm) mIconArm->SetActive(false);
    if (mIconProtect) mIconProtect->SetActive(false);
  }
}

void ItemCardHero::onShowNewIcon() {
  if (mIconNew) mIconNew->SetActive(isNew);
}

// The receiver is handed the cell instead of the GameObject, so it can ask for PackPos or ListNum.
// The test is needed because calling an empty std::function throws.
void ItemCardHero::onClick(engine::GameObject*) {
  if (mClick.get()) mClick.get()(this);
}
void ItemCardHero::onSlide(engine::GameObject*, UIGesture::Directions d, engine::Vector2 speed) {
  if (mSlide.get()) mSlide.get()(this, d, speed);
}
void ItemCardHero::onDrag(engine::GameObject*, engine::Vector2 delta) {
  if (mDrag.get()) mDrag.get()(this, delta);
}
void ItemCardHero::onPress(engine::GameObject*, bool pressed) {
  if (mPress.get()) mPress.get()(this, pressed);
}

// ---- ItemCardSoul

ItemCardSoul::ItemCardSoul(const ItemCardSoul& o)
    : MonoBase(o),
      isOk(o.isOk),
      soulIcon(o.soulIcon),
      soulDiWen(o.soulDiWen),
      heroName(o.heroName),
      soulCount(o.soulCount),
      mClick(o.mClick),
      mSlide(o.mSlide),
      mDrag(o.mDrag),
      mPress(o.mPress) {}

void ItemCardSoul::VisitRefs(engine::RefVisitor& v) {
  v.Visit(isOk);
  v.Visit(soulIcon);
  v.Visit(soulDiWen);
  v.Visit(heroName);
  v.Visit(soulCount);
  v.Visit(mCard);
}

std::string ItemCardSoul::CheckNameLength(const std::string& name) { return Shorten(name, 5); }

// The selected pose is set directly, without a tween, and only on the call that builds the card.
// isSelect is set along with it, so a following setSelected(true) sees no change and starts no
// tween.
void ItemCardSoul::initCardRoot(bool selected) {
  if (mCard) return;
  mCard = NewCard(this);
  if (!mCard) return;
  mCard->frameSaturation = true;
  mCard->contentSaturation = true;
  Under(isOk, mCard.get());
  Under(soulIcon, mCard.get());
  Under(soulDiWen, mCard.get());
  if (selected) {
    isSelect = true;
    mCard->transform()->set_localPosition({kCardX, kSelectedY, 0});
    mCard->transform()->set_localScale({kSelectedScale, kSelectedScale, kSelectedScale});
  }
}

// The soul id leads to a SoulConfig row, which names the hero and the number of fragments needed;
// the hero's own row then gives name and colour. With a need of 20, a count of 20 shows green with
// the ready mark, and 19 shows plain without it.
void ItemCardSoul::setData(const module_props::PBPropsGrid2& soul, bool selected, int index) {
  WireGestures();
  initCardRoot(selected);
  mListNum = index;
  mSoulId = soul.props().props_info().props_id();
  auto* souls = ProtoManager::Instance().getProto<SoulConfig>();
  const SoulConfigData* row = souls ? souls->getSoulConfigDataBySoulId(mSoulId) : nullptr;
  mHeroId = row ? row->HeroId : -1;
  const int needed = row ? row->Count : 0;
  if (mCard) mCard->set_heroId(mHeroId);
  const int count = soul.props().props_info().props_num();
  // The name is cut before the colour tags go round it. The other way about, the tags would count
  // as characters and be cut themselves.
  if (const HeroConfigData* cfg = hero::HeroRow(mHeroId); cfg && heroName)
    heroName->set_text(ConstDefine::GetColoredString(CheckNameLength(cfg->heroName), cfg->color));
  const std::string t = LanguageUtil::Get("Common_Num1OfNum2", std::vector<std::string>{std::to_string(count), std::to_string(needed)});
  const bool ready = count >= needed;
  if (soulCount) soulCount->set_text(ready ? "[00fc00]" + t : t);
  if (isOk) isOk->SetActive(ready);
}

void ItemCardSoul::WireGestures() { Wire(this); }

// The early return keeps a repeated value from restarting the tween.
void ItemCardSoul::setSelected(bool select) {
  if (select == isSelect) return;
  if (mCard) TweenCard(mCard.get(), select ? kSelectedY : kCardY, select ? kSelectedScale : 1.0f);
  isSelect = select;
}

void ItemCardSoul::setSaturation(bool sa) {
  if (sa == isSaturation) return;
  isSaturation = sa;
  if (!mCard) return;
  const float value = sa ? 1.0f : 0.0f;
  // The search runs below the card, so it also reaches sprites on the marks that initCardRoot
  // moved there. MarkAsChanged makes each widget redraw with the new value.
  for (auto* s : mCard->gameObject()->GetComponentsInChildren<uikit::UISprite>(true)) {
    s->saturation = value;
    s->MarkAsChanged();
  }
  for (auto* t : mCard->gameObject()->GetComponentsInChildren<uikit::UITexture>(true)) {
    t->saturation = value;
    t->MarkAsChanged();
  }
}

void ItemCardSoul::onClick(engine::GameObject*) {
  if (mClick.get()) mClick.get()(this);
}
void ItemCardSoul::onSlide(engine::GameObject*, UIGesture::Directions d, engine::Vector2 speed) {
  if (mSlide.get()) mSlide.get()(this, d, speed);
}
void ItemCardSoul::onDrag(engine::GameObject*, engine::Vector2 delta) {
  if (mDrag.get()) mDrag.get()(this, delta);
}
void ItemCardSoul::onPress(engine::GameObject*, bool pressed) {
  if (mPress.get()) mPress.get()(this, pressed);
}

// ---- ItemListHero

ItemListHero::ItemListHero(const ItemListHero& o)
    : ItemListItemBase(o),
      heroName(o.heroName),
      heroLevel(o.heroLevel),
      isLock(o.isLock),
      isFight(o.isFight),
      isNew(o.isNew),
      evolution(o.evolution) {}

// The five GameObject references share one type and go through a loop of pointers; evolution and
// mCard have other types and are visited on their own.
void ItemListHero::VisitRefs(engine::RefVisitor& v) {
  ItemListItemBase::VisitRefs(v);
  for (auto* r : {&heroName, &heroLevel, &isLock, &isFight, &isNew}) v.Visit(*r);
  v.Visit(evolution);
  v.Visit(mCard);
}

// The id is not stored in the cell but read from the card, so it is -1 until a card exists.
int ItemListHero::heroId() const { return mCard ? mCard->heroId() : -1; }

void ItemListHero::initCardRoot() {
  if (!mCard) mCard = NewCard(this);
}

void ItemListHero::setData(const ItemData& data) {
  initCardRoot();
  if (mCard) mCard->set_heroId(data.heroId);
  mHeroPos = data.heroPos;
  mSoulValue = data.soulValue;
  set_isEnabled(data.isEnabled);
  OnDrag = data.onDrag;
  OnDragOver = data.onDragOver;
  OnSlide = data.onSlide;
  OnClick = data.onClick;
  // onStarted runs after position, soul value and handlers are stored but before labels and marks
  // are filled, so what it does to those may be overwritten below.
  if (data.onStarted) data.onStarted(this, {0, 0});
  if (heroName) heroName->SetActive(true);
  const PlayerData& p = PlayerData::Instance();
  // The leader is the hero at team index 0 and is shown under the player's own name. Without a
  // team the value is -1, which the default heroPos of 0 does not match.
  const int leader = p.heroTeam ? p.heroTeam->getHeroPosAtTeamIndex(0) : -1;
  const HeroConfigData* row = hero::HeroRow(data.heroId);
  if (!row) return;
  const int evo = row->evolution;
  const std::string name = data.heroPos == leader ? p.roleName : (mCard ? mCard->CardName() : row->heroName);
  engine::Transform* labelT = heroName ? heroName->transform()->Find("Label") : nullptr;
  auto* label = labelT ? labelT->gameObject()->GetComponent<uikit::UILabel>() : nullptr;
  if (evo > 0) {
    if (evolution) {
      evolution->gameObject()->SetActive(true);
      // One sprite name for the plus and one per digit: evolution 10 gives "txt_+", "txt_1",
      // "txt_0".
      std::vector<std::string> names{"txt_+"};
      for (char c : std::to_string(evo)) names.push_back(std::string("txt_") + c);
      evolution->set_spriteNames(std::move(names));
    }
    if (label) {
      // The uncut length decides the place: "Wudiyan" (7) is anchored left at -45, a name of two
      // characters sits at -16.
      if (utf16::Length(name) >= 3) {
        label->set_pivot(uikit::Pivot::Left);
        label->transform()->set_localPosition({-45, -35, 0});
      } else {
        label->transform()->set_localPosition({-16, -35, 0});
      }
    }
  }
  if (label) {
    // The shortening counts characters as wide as a face's: a name of narrow ones that its
    // line holds at its size shows whole.
    label->set_text(name);
    // The full text must be set before this, as the label measures what it holds. A label can also
    // take a long name by wrapping it or shrinking the type, so line count and font size are
    // tested besides fits().
    if (!label->fits() || label->lineCount() > 1 || label->finalFontSize() < label->fontSize())
      label->set_text(CheckNameLength(name, evo > 0));
    label->set_color(ConstDefine::GetColor(row->color));
  }
  if (heroLevel) {
    heroLevel->SetActive(true);
    if (engine::Transform* t = heroLevel->transform()->Find("Label"))
      if (auto* l = t->gameObject()->GetComponent<uikit::UILabel>()) l->set_text(std::to_string(data.heroLevel));
  }
  if (isFight) isFight->SetActive(data.isFight);
  // The fight mark wins over the lock: a hero who is both shows only the fight mark.
  if (isLock) isLock->SetActive(data.isLock && !data.isFight);
  if (isNew) isNew->SetActive(data.isNew);
}
