/*
 * Shows one usable item or hero as a small card with its name and amount, and passes touches on to
 * the owner. InitData and InitDataHero create the card, store the numbers, attach the listeners
 * and draw; setStuffNum later changes only the amounts, and onDestroyCard empties the cell.
 * DrawCount reads the stored amounts, so they have to be set before it is called.
 */
#include "team/hero_exp_item.h"

#include <string>
#include <vector>

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "engine/transform.h"
#include "hero/hero_common.h"
#include "uikit/ui_event_listener.h"
#include "utf16/utf16.h"
#include "widgets/controls/ui_long_press_event_listener.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace {

const ItemConfigData* ItemRow(int itemId) {
  auto* table = ProtoManager::Instance().getProto<ItemConfig>();
  return table ? table->getItemConfigData(itemId) : nullptr;
}

// Clears the reference along with destroying the object, so HasCard() turns false at once.
template <class Card>
void Drop(engine::Ref<Card>& card) {
  if (card) engine::Object::Destroy(card->gameObject());
  card = nullptr;
}

}  // namespace

// Cards, amounts and callbacks are left out: a copied cell starts empty and its owner has to set
// it up.
HeroItemExp::HeroItemExp(const HeroItemExp& o)
    : MonoBase(o), mItemName(o.mItemName), mCount(o.mCount), mMask(o.mMask), countBg(o.countBg) {}

void HeroItemExp::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mItemName);
  v.Visit(mCount);
  v.Visit(mMask);
  v.Visit(countBg);
  v.Visit(iCard);
  v.Visit(hCard);
}

// Counts UTF-16 units rather than bytes, so names in other scripts are not cut inside a
// character's bytes. "Wuxi" stays whole; "Consort Wu" becomes "Con..".
std::string HeroItemExp::ShortName(const std::string& name) {
  if (utf16::Length(name) < 5) return name;
  return utf16::Substring(name, 0, 3) + "..";
}

template <class Card>
void HeroItemExp::Place(Card* card) {
  if (!card) return;
  card->transform()->SetParent(transform(), false);
  card->transform()->set_localScale(engine::Vector3::one());
  card->transform()->set_localPosition({50, -50, 0});
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 5);
}

void HeroItemExp::InitData(int id, int currentNum, int needNum) {
  Drop(iCard);
  mItemId = id;
  iCard = ItemCard::createItemCard(ItemCard::CardSize::Small);
  if (iCard) {
    iCard->set_ItemId(id);
    Place(iCard.get());
  }
  const ItemConfigData* row = ItemRow(id);
  // Without a config row the cell keeps its new card and id, but name, amounts and listeners are
  // left as they were.
  if (!row) {
    if (mMask) mMask->SetActive(false);
    return;
  }
  if (mItemName) mItemName->set_text(ShortName(row->ItemName));
  Listen();
  isInit = true;
  mCurrentCount = currentNum;
  // With kNoNeed the former need is kept, as DrawCount then ignores it.
  if (needNum != kNoNeed) mNeedCount = needNum;
  DrawCount(needNum);
}

bool HeroItemExp::InitDataHero(int id, int currentNum, int needNum) {
  Drop(hCard);
  mItemId = id;
  hCard = HeroCard::createHeroCard(HeroCard::CardSize::Small);
  if (hCard) {
    hCard->set_heroId(id);
    Place(hCard.get());
  }
  const HeroConfigData* row = hero::HeroRow(id);
  if (!row) return false;
  if (mItemName) mItemName->set_text(ShortName(row->heroName));
  Listen();
  isInit = true;
  mCurrentCount = currentNum;
  mNeedCount = needNum;
  DrawCount(needNum);
  // Owning 3 of 5 gives false, 5 of 5 true.
  return mCurrentCount >= mNeedCount;
}

// The callbacks are looked up when an event arrives, so the owner may set them after the cell is
// filled. With no card in the cell, events are dropped.
void HeroItemExp::Listen() {
  uikit::UIEventListener* l = uikit::UIEventListener::Get(gameObject());
  l->onClick = engine::Bind(this, [](HeroItemExp* self, engine::GameObject*) {
    if (self->HasCard() && self->mClick.get()) self->mClick.get()(self);
  });
  l->onPress = engine::Bind(this, [](HeroItemExp* self, engine::GameObject*, bool state) {
    if (self->HasCard() && self->mPress.get()) self->mPress.get()(self, state);
  });
  UILongPressEventListener::Get(gameObject())->onAlwaysPress =
      engine::Bind(this, [](HeroItemExp* self, engine::GameObject*) {
        if (self->HasCard() && self->mLongPress.get()) self->mLongPress.get()(self);
      });
}

// needNum only chooses the form of the text. With kNoNeed the owned amount stands alone and
// isEnough keeps its last value; otherwise 3 of 5 is drawn red and 5 of 5 green.
void HeroItemExp::DrawCount(int needNum) {
  if (countBg) countBg->SetActive(true);
  if (!mCount) return;
  if (needNum == kNoNeed) {
    mCount->set_text(std::to_string(mCurrentCount));
    return;
  }
  isEnough = mCurrentCount >= mNeedCount;
  const std::string pair = LanguageUtil::Get(
      "Common_Num1OfNum2", std::vector<std::string>{std::to_string(mCurrentCount), std::to_string(mNeedCount)});
  mCount->set_text((isEnough ? "[00ff0c]" : "[ff0000]") + pair);
}

void HeroItemExp::setStuffNum(int count, int needCount) {
  if (!isInit) {
    // A cell not yet filled, with no amount set, ignores the update.
    if (mCurrentCount <= 0) return;
    if (iCard) iCard->set_ItemId(-1);
  }
  mCurrentCount = count;
  if (needCount != kNoNeed) mNeedCount = needCount;
  DrawCount(needCount);
}

// Resets what is displayed but keeps the item id and the stored amounts.
void HeroItemExp::onDestroyCard() {
  if (!HasCard()) return;
  Drop(iCard);
  Drop(hCard);
  if (countBg) countBg->SetActive(false);
  if (mCount) mCount->set_text("");
  if (mItemName) mItemName->set_text("----");
}
