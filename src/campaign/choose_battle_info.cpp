/*
 * Keeps a tip panel's layout in step with its text. The first fill creates the card, and FirstUse
 * records the prefab's sizes while the description label still holds the prefab's text. Fill then
 * writes the new texts and places everything relative to those recorded sizes, so repeated fills
 * do not add up.
 */
#include "campaign/choose_battle_info.h"

#include <cmath>

#include "core/language_util.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "widgets/colors/const_define.h"
#include "uikit/ui_text.h"
#include "widgets/cards/hero_card.h"
#include "widgets/cards/item_card.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "engine/math.h"

void ChooseBattleInfoBase::FirstUse(CardBase* card) {
  if (_background) mCachedBackgroundHeight = _background->height();
  if (_line) mCachedLinePosition = _line->transform()->localPosition();
  if (_textDesc) mCachedDescHeight = _textDesc->printedSize().y;
  if (card == nullptr) return;
  card->transform()->SetParent(_cardRoot.get(), false);
  card->transform()->set_localPosition(engine::Vector3::zero());
  card->transform()->set_localRotation(engine::Quaternion::identity());
  card->transform()->set_localScale(engine::Vector3::one());
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), kCardDepth);
}

// Checks the card before it touches a widget, so a refused id leaves the earlier texts and sizes
// in place.
bool ChooseBattleInfoBase::Fill(const CardBase* card, const std::string& des) {
  if (card == nullptr || !card->valid()) return false;
  if (_textName)
    _textName->set_text(LanguageUtil::Get(
        "Common_Color", std::vector<std::string>{uikit::UIText::EncodeColor(ConstDefine::GetColor(card->CardColor())),
                                                 card->CardName()}));
  if (!_textDesc) return true;
  _textDesc->set_text(des.empty() ? card->CardDetail() : des);
  // With a recorded text height of 20 and a new one of 40, d is 20: a background of 100 becomes
  // 120, a separator at 40 moves to 60 and the top part sits at 120. A shorter text gives a
  // negative d and shrinks the panel.
  const float d = _textDesc->printedSize().y - mCachedDescHeight;
  const int height = mCachedBackgroundHeight + engine::Mathf::RoundToInt(d);
  if (_background) _background->set_height(height);
  if (_line) _line->transform()->set_localPosition(mCachedLinePosition + engine::Vector3(0, d, 0));
  if (_tops) _tops->transform()->set_localPosition(engine::Vector3(0, static_cast<float>(height), 0));
  return true;
}

bool ChooseBattleItemInfo::setItem(int itemId, bool isFrag, const std::string& des) {
  // The copy constructor leaves the card out, so a copied panel makes its own card and measures
  // itself again.
  if (!mCard) {
    ItemCard* card = ItemCard::createItemCard(ItemCard::CardSize::Small);
    if (card == nullptr) {
      engine::Debug::LogError("item info panel: no small item card");
      return false;
    }
    card->checkFragment = true;
    FirstUse(card);
    mCard = card;
  }
  if (isFrag) {
    mCard->set_FragmentId(itemId);
  } else {
    mCard->set_ItemId(itemId);
  }
  return Fill(mCard.get(), des);
}

bool ChooseBattleNpcInfo::setNpc(int npcId, const std::string& des) {
  if (!mCard) {
    HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Small);
    if (card == nullptr) {
      engine::Debug::LogError("npc info panel: no small hero card");
      return false;
    }
    FirstUse(card);
    mCard = card;
  }
  mCard->set_npcId(npcId);
  return Fill(mCard.get(), des);
}
