/*
 * Fills one side of a fight result: hero card, name, level, power and own-side mark. The setters
 * write straight to the widgets and skip a missing one, but their order matters: the NPC and
 * defeat flags are read while the card is made, and the name may take its colour from that card.
 */
#include "widgets/cards/result_role_info.h"

#include "core/language_util.h"
#include "engine/game_object.h"
#include "widgets/cards/card_creater.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

void PlunderResultRoleInfo::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_roleIconRoot);
  v.Visit(_roleNameLabel);
  v.Visit(_roleLevel);
  v.Visit(_power);
  v.Visit(_self);
  v.Visit(mCard);
}

void PlunderResultRoleInfo::set_RoleIconId(int id) {
  if (!_roleIconRoot) return;
  // The card is replaced, not reused, so the former one must go or both would sit under the same
  // root.
  if (mCard) engine::Object::Destroy(mCard->gameObject());
  HeroCard* card = CardCreater::CreateHeroCard(id, isNpc, true);
  mCard = card;
  if (!card) return;
  engine::Transform* t = card->transform();
  t->SetParent(_roleIconRoot.get());
  t->set_localPosition(engine::Vector3::zero());
  t->set_localScale(engine::Vector3::one());
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 5);
  // The flag is read here once; changing it later does not recolour this card.
  card->setSaturation(isdied ? 0.0f : 1.0f);
}

void PlunderResultRoleInfo::set_RoleName(const std::string& name) {
  mRoleName = name;
  const engine::Color black = engine::Color::black();
  // Alpha is not compared. The card's colour is stored in mColor, so later names keep it unless it
  // is black; without a card the name stays black.
  if (mColor.r == black.r && mColor.g == black.g && mColor.b == black.b && mCard)
    mColor = ConstDefine::GetColor(mCard->CardColor());
  if (!_roleNameLabel) return;
  _roleNameLabel->set_text(name);
  _roleNameLabel->set_color(mColor);
}

void PlunderResultRoleInfo::set_RoleLevel(int level) {
  mRoleLevel = level;
  if (_roleLevel) _roleLevel->set_text(LanguageUtil::Get("Plunder_RoleLevel", {level}));
}

void PlunderResultRoleInfo::set_Power(int power) {
  mPower = power;
  if (_power) _power->set_text(LanguageUtil::Get("Plunder_Power", {power}));
}

void PlunderResultRoleInfo::set_Self(bool self) {
  if (_self) _self->SetActive(self);
}
