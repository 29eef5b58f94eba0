/*
 * Fills one slot with either the player's pet or a placeholder card and the level at which pets
 * unlock. A refresh reads the unlock level, makes the small hero card once, and leaves the rest to
 * one filling step, which reads the player data and sets the card, labels and background. That
 * step also stores the pet and the level flag. A tap looks at just those stored values, so it acts
 * on the state of the last fill.
 */
#include "team/tp_info_pet.h"

#include "config/proto_manager.h"
#include "config/tables/module_unlock.h"
#include "config_rows/module_unlock_config.pb.h"
#include "core/language_util.h"
#include "engine/game_object.h"
#include "hero/hero_common.h"
#include "hud/hud_services.h"
#include "pet/module_pet.pb.h"
#include "player/model/config_tables.h"
#include "player/model/pets.h"
#include "player/model/player_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/hero_card.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "ui/overlay/toasts.h"

TpInfoPet::TpInfoPet() { RegisterMethod("onDelayForLoadTex", &TpInfoPet::onDelayForLoadTex); }

TpInfoPet::TpInfoPet(const TpInfoPet& o)
    : MonoBase(o),
      mTransLevelBg(o.mTransLevelBg),
      mLabelLevel(o.mLabelLevel),
      mLabelName(o.mLabelName),
      mLabelUnLockLevel(o.mLabelUnLockLevel),
      mPetCard(o.mPetCard) {
  // onRefreshPetInfo asks for the delayed call by name, so a copy registers the name too.
  RegisterMethod("onDelayForLoadTex", &TpInfoPet::onDelayForLoadTex);
}

void TpInfoPet::VisitRefs(engine::RefVisitor& v) {
  MonoBase::VisitRefs(v);
  v.Visit(mTransLevelBg);
  for (auto* r : {&mLabelLevel, &mLabelName, &mLabelUnLockLevel}) v.Visit(*r);
  v.Visit(mPetCard);
  v.Visit(mTransform);
}

void TpInfoPet::Start() {
  mTransform = transform();
  uikit::OnClick(gameObject(), this, [](TpInfoPet* self) { self->OnClick(); });
}

void TpInfoPet::onRefreshPetInfo() {
  auto* unlocks = ConfigTable<ModuleUnlockConfig>();
  // Without a row the level read before stays in place, 0 at the start.
  if (const config::DBModuleUnlock* row = unlocks ? unlocks->GetModuleUnlock("Pet_Unlock") : nullptr)
    unLockLevel = row->openlevel();
  // Once the card exists the slot is filled at once; only the refresh that makes the card waits
  // 0.1 seconds.
  if (mPetCard) {
    onDelayForLoadTex();
    return;
  }
  HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Small);
  if (!card) return;
  card->contentSaturation = true;
  card->transform()->SetParent(transform(), false);
  card->transform()->set_localPosition(engine::Vector3::zero());
  card->transform()->set_localScale(engine::Vector3::one());
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 5);
  mPetCard = card;
  // The new card's art is filled a little later, as on the first show.
  Invoke("onDelayForLoadTex", 0.1f);
}

void TpInfoPet::onDelayForLoadTex() {
  const PlayerData& p = PlayerData::Instance();
  // Read anew on each fill; the pointer is borrowed, and null means there is no pet.
  mPet = p.pet ? p.pet->getPetHero() : nullptr;
  if (mPet) {
    if (mLabelUnLockLevel) mLabelUnLockLevel->gameObject()->SetActive(false);
    if (mPetCard) {
      mPetCard->contentSaturation = false;
      mPetCard->set_heroId(mPet->hero().base_info().hero_id());
    }
    if (mTransLevelBg) mTransLevelBg->set_localScale(engine::Vector3::one());
    hero::SetText(mLabelLevel, std::to_string(mPet->hero().base_info().hero_level()));
    return;
  }
  if (mTransLevelBg) mTransLevelBg->set_localScale(engine::Vector3::zero());
  if (mLabelUnLockLevel) {
    mLabelUnLockLevel->gameObject()->SetActive(true);
    mLabelUnLockLevel->set_text(LanguageUtil::Get("HeroDetail_Fate", {std::to_string(unLockLevel)}));
  }
  if (mPetCard) {
    mPetCard->contentSaturation = true;
    mPetCard->set_heroId(kPlaceholderHero);
  }
  // Reached only without a pet. With an unlock level of 25, role level 24 gives false and 25 gives
  // true.
  mCanSelectPet = p.level >= unLockLevel;
}

void TpInfoPet::OnClick() {
  if (mPet) {
    PanelManager::Instance().ShowPopup("panels/PetDetailPopup", nullptr);
  } else if (mCanSelectPet) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("tabIndex", 1);
    HudServices::features().ShowTaskPanel(bundle);
  } else {
    ToastText(LanguageUtil::Get("PetChangeTip_HaveNull"), 0.8f);
  }
}
