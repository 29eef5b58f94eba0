/*
 * Fills the cells of the result screens with cards, amounts and experience, and reports clicks and
 * presses to whoever set their callbacks. A hero slot makes its card once and then only changes
 * the hero on it, while the two drop cells destroy the old card and create another for each new
 * entry. Presses on both drop cells end in PressDropCard, which turns the card into an id for the
 * callback. A slot's level-up tag is raised by its experience bar through onLeveUp.
 */
#include "battle_view/battle_win_items.h"

#include "core/language_util.h"
#include "engine/bound_call.h"
#include "engine/instantiate.h"
#include "widgets/colors/const_define.h"
#include "ui/overlay/item_tips.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/card_creater.h"
#include "widgets/controls/ui_dragable_object.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace {

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& list, bool active) {
  for (const auto& go : list)
    if (go) go->SetActive(active);
}

// A card under `parent` at a local position, unrotated, at a scale.
void Place(CardBase* card, engine::Transform* parent, engine::Vector3 pos, float scale) {
  if (!card || !parent) return;
  engine::Transform* t = card->transform();
  t->SetParent(parent, false);
  t->set_localPosition(pos);
  t->set_localRotation(engine::Quaternion::identity());
  t->set_localScale(engine::Vector3(scale, scale, scale));
}

}  // namespace

// A fragment id of 30 on item 7 reports (30, true), without one the same card reports (7, false).
// A null card, or one that is not an ItemCard such as a hero card, reports nothing.
void PressDropCard(CardBase* card, const ItemPressDelegate& press, engine::GameObject* go, bool isPress) {
  auto* item = dynamic_cast<ItemCard*>(card);
  if (!item || !press) return;
  const int frag = item->FragmentId();
  press(frag > 0 ? frag : item->ItemId(), frag > 0, go, isPress);
}

// ---- Hero slot

BattleWinHeroItem* CopyHeroSlot(BattleWinHeroItem* proto, float x) {
  engine::Transform* t = proto->transform();
  engine::GameObject* go = engine::Instantiate(proto->gameObject(), t->parent());
  go->transform()->set_localPosition(engine::Vector3(x, t->localPosition().y, t->localPosition().z));
  go->transform()->set_localRotation(t->localRotation());
  go->transform()->set_localScale(t->localScale());
  // The template itself may stay hidden, as the copy is switched on here.
  go->SetActive(true);
  return go->GetComponent<BattleWinHeroItem>();
}

int BattleWinHeroItem::heroId() const { return mCard ? mCard->heroId() : -1; }

// The id also carries the slot's state: above 0 a hero with the normal parts, -1 the lock1s, -2
// the lock1s and lock2s, -3 the lock3s and the unlock text. With 0 all of these are hidden. The
// card stays in each case, and heroId() reads the id back from it.
void BattleWinHeroItem::set_heroId(int id) {
  if (!mCard) {
    mCard = HeroCard::createHeroCard(HeroCard::CardSize::Small);
    if (mCard) {
      mCard->showDefault = true;
      engine::Transform* t = mCard->transform();
      t->SetParent(transform(), false);
      t->set_localPosition(engine::Vector3());
      t->set_localRotation(engine::Quaternion::identity());
      t->set_localScale(engine::Vector3::one());
      UIWidgetDepthFixer::setBaseDepth(mCard->gameObject(), 5);
    }
  }
  if (mCard) mCard->set_heroId(id);
  ShowAll(normals, id > 0);
  ShowAll(lock1s, id == -1 || id == -2);
  ShowAll(lock2s, id == -2);
  ShowAll(lock3s, id == -3);
  if (textUnlockLevel) textUnlockLevel->gameObject()->SetActive(id == -3);
}

void BattleWinHeroItem::set_unlockLevel(int level) {
  if (textUnlockLevel)
    textUnlockLevel->set_text(LanguageUtil::Get("BattleResult_HeroUnlockLevel", {std::to_string(level)}));
}

void BattleWinHeroItem::set_expAdd(int64_t amount) {
  if (textAddExp) textAddExp->set_text(LanguageUtil::Get("BattleResult_ExpAdd", {std::to_string(amount)}));
}

void BattleWinHeroItem::set_level(int level) {
  if (textLevel) textLevel->set_text(std::to_string(level));
}

// Once the tag is active further calls return at once, so a bar that wraps several times does not
// restart the fade. A call with false does not hide a shown tag either.
void BattleWinHeroItem::set_levelUp(bool levelUp) {
  if (!tagLevelup || tagLevelup->activeSelf()) return;
  if (levelUp) {
    if (auto* w = tagLevelup->GetComponent<uikit::UIWidget>()) {
      // The alpha has to be 0 before the tag is activated, or it would show at full strength
      // during the 0.15 s delay and then fade in from there.
      w->set_alpha(0);
      uikit::TweenAlpha* fade = uikit::TweenAlpha::Begin(tagLevelup.get(), 0.5f, 1.0f);
      fade->delay = 0.15f;
    }
  }
  tagLevelup->SetActive(levelUp);
}

void BattleWinHeroItem::setExpBar(int64_t val, int64_t total) {
  if (expBar) expBar->setValue(val, total);
}

void BattleWinHeroItem::scrollExpBar(int64_t val, int64_t total, int circles, float delay) {
  if (!expBar) return;
  // Only a scroll with at least one full circle hooks the bar's update, so gaining experience
  // within a level, with circles 0, does not raise the tag.
  if (circles > 0) {
    expBar->onUpdate = engine::Bind(this, &BattleWinHeroItem::onLeveUp);
  }
  expBar->scrollTo2(val, total, circles, 2.0f, delay);
}

void BattleWinHeroItem::onClick(engine::GameObject*) {
  if (onHeroClick) onHeroClick.get()(this);
}

void BattleWinHeroItem::onLeveUp(ExperienceBar*) { set_levelUp(true); }

void BattleWinHeroItem::Start() {
  uikit::OnClick(gameObject(), this, &BattleWinHeroItem::onClick);
}

// The visitor sees just the references listed here, so a new Ref field of the slot needs its own
// line.
void BattleWinHeroItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(textLevel);
  v.Visit(expBar);
  v.Visit(textAddExp);
  v.Visit(tagLevelup);
  v.VisitAll(normals);
  v.VisitAll(lock1s);
  v.VisitAll(lock2s);
  v.VisitAll(lock3s);
  v.Visit(textUnlockLevel);
  v.Visit(mCard);
}

// ---- Drop of the win screen

void BattleWinDropItem::Start() {
  // The tip's id is read from _data when it is asked for, not at Start, so a cell filled again
  // with another entry shows the tip of the new one.
  TipManager::RegisterTipEvent(
      gameObject(), engine::Bind(this, [](BattleWinDropItem* self) { return self->_data.props.props_info_id(); }),
      TipType::Item,
      engine::Bind(this, &BattleWinDropItem::onPress));
  GridListItem<BattleWinDropItemData>::Start();
}

void BattleWinDropItem::initialize(const ItemData& data) {
  onItemPress = data.onItemPress;
  const auto& p = data.props;
  if (textAmount)
    textAmount->set_text(p.props_num() > 0
                             ? LanguageUtil::Get("Common_Multiply", {LanguageUtil::CompressNumber(p.props_num())})
                             : std::string());
  if (mCard) engine::Object::Destroy(mCard->gameObject());
  // A props_type of -1 marks a hero, whose card is made from props_id alone; other types need the
  // info id as well. Place does nothing when no card was made.
  mCard = p.props_type() == -1 ? static_cast<CardBase*>(CardCreater::CreateHeroCard(p.props_id(), true))
                               : CardCreater::CreateCard(p.props_id(), p.props_info_id(), p.props_type());
  Place(mCard.get(), transform(), engine::Vector3(50, 0, 0), 1);
}

void BattleWinDropItem::onPress(engine::GameObject* go, bool isPress) {
  PressDropCard(mCard.get(), onItemPress.get(), go, isPress);
}

void BattleWinDropItem::VisitRefs(engine::RefVisitor& v) {
  GridListItem<BattleWinDropItemData>::VisitRefs(v);
  v.Visit(textAmount);
  v.Visit(mCard);
}

// ---- Drop cell of a sweep row

void BattleWinDropItemNew::Start() {
  uikit::UIEventListener::Get(gameObject())->onPress = engine::Bind(this, &BattleWinDropItemNew::onPress);
  if (auto* drag = gameObject()->GetComponent<UIDragableObject>()) drag->set_enabled(false);
}

// Can be called again on a used cell. Without a card the amount is still written, but the name and
// its colour, which come from the card, keep their former values.
void BattleWinDropItemNew::SetPropsInfo(const module_props::PBPropsInfo& props) {
  if (mCard) engine::Object::Destroy(mCard->gameObject());
  mCard = CardCreater::CreateCard(props.props_id(), props.props_info_id(), props.props_type());
  if (mCard) {
    Place(mCard.get(), m_cardParent ? m_cardParent.get() : transform(), engine::Vector3(), 0.8f);
    UIWidgetDepthFixer::setBaseDepth(mCard->gameObject(), 10);
  }
  // The amount is written in full, unlike the win strip's: 12000 goes in as 12000, not through
  // CompressNumber.
  if (m_textAmount) m_textAmount->set_text(LanguageUtil::Get("Common_Num", {std::to_string(props.props_num())}));
  if (m_textName && mCard) {
    m_textName->set_text(mCard->CardName());
    m_textName->set_color(ConstDefine::GetColor(mCard->CardColor()));
  }
}

void BattleWinDropItemNew::onPress(engine::GameObject* go, bool isPress) {
  PressDropCard(mCard.get(), onItemPress.get(), go, isPress);
}

void BattleWinDropItemNew::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_cardParent);
  v.Visit(m_textAmount);
  v.Visit(m_textName);
  v.Visit(mCard);
}
