/*
 * Runs the popup that previews a hero's next evolution step and sends the request, and the result
 * popup shown after a success. Opening the popup or picking another hero asks the server for
 * evolution info, and InitInfos turns the answer into labels, requirement flags and two HeroDatas
 * snapshots. A tap on the evolve button checks those flags, so they hold what the last answer
 * gave. A success message plays an effect, then hands copies of both snapshots to the result popup
 * and asks for fresh info. The result popup stays shut to taps and the back key until its title
 * has opened or its data proved unusable.
 */
#include "hero/hero_evolution_popup.h"

#include <vector>

#include "config/proto_manager.h"
#include "config/tables/audio_effect.h"
#include "config/tables/hero.h"
#include "config/tables/hero_bond.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "guide/tutorial/guide_manager.h"
#include "hero/hero_common.h"
#include "hero/module_hero.pb.h"
#include "inventory/inventory_services.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "tween/tweener/f_timer.h"
#include "ui/overlay/game_masks.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/item_card.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/own_tweens.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "widgets/render/render_queue_fixer.h"
#include "ui/overlay/toasts.h"

namespace {

using net_access::Request;

using uikit::optional_parts::SetText;

// The null check lets both popup actions that ask this run when there is no guide manager; that
// counts as not guiding.
bool Guiding() {
  GuideManager* guide = GuideManager::Instance();
  return guide && guide->IsGuiding();
}

}  // namespace

// Copies the bases and the widget references, and leaves the runtime state at its defaults. The
// two snapshots are held by shared_ptr, so a memberwise copy would make both popups write into the
// same HeroDatas. A new widget reference has to be added to this list by hand, or the copy has it
// empty.
HeroEvolutionPopup::HeroEvolutionPopup(const HeroEvolutionPopup& o)
    : PanelBase(o), IMsgHandler(o),
      mButtonEvo(o.mButtonEvo), mBtnGetSoul(o.mBtnGetSoul), mGoTip(o.mGoTip), mSpriteBg(o.mSpriteBg),
      mTransRoot(o.mTransRoot), mTransEffectRoot(o.mTransEffectRoot), mTexBg(o.mTexBg), mTexRoleCard(o.mTexRoleCard),
      mHeroType(o.mHeroType), mLabelHeroName(o.mLabelHeroName), mLabelPower1(o.mLabelPower1),
      mLabelPower2(o.mLabelPower2), mLabelAtc1(o.mLabelAtc1), mLabelAtc2(o.mLabelAtc2),
      mLabelAtcCount1(o.mLabelAtcCount1), mLabelAtcCount2(o.mLabelAtcCount2), mLabelBloodCount1(o.mLabelBloodCount1),
      mLabelBloodCount2(o.mLabelBloodCount2), mLabelwDefCount1(o.mLabelwDefCount1),
      mLabelwDefCount2(o.mLabelwDefCount2), mLabelfDefCount1(o.mLabelfDefCount1),
      mlabelfDefCount2(o.mlabelfDefCount2), mLabelCurSoul(o.mLabelCurSoul), mLabelCost(o.mLabelCost),
      mLabelLevelName(o.mLabelLevelName), mLabelName(o.mLabelName), mLabelTalent(o.mLabelTalent),
      mlabelTalentTitle(o.mlabelTalentTitle), mLabelEvoLevel(o.mLabelEvoLevel), mLabelCur(o.mLabelCur),
      mLabelCurEvo(o.mLabelCurEvo), mLabelNextEvo(o.mLabelNextEvo), tpHeros(o.tpHeros) {}

// Takes the popup off the message manager by handler, whatever ids it is registered for. The
// manager is asked for only if it exists, so tearing down late does not touch one that is gone.
HeroEvolutionPopup::~HeroEvolutionPopup() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// Hands the visitor the references the popup holds, those set at run time (glow, success effect,
// soul card) as well as the wired ones. A new Ref field belongs here too; the snapshots hold plain
// values and need no visit.
void HeroEvolutionPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&mButtonEvo, &mBtnGetSoul, &mGoTip, &mEffectBtn, &mEffectHeroEvo}) v.Visit(*r);
  v.Visit(mSpriteBg);
  v.Visit(mTransRoot);
  v.Visit(mTransEffectRoot);
  v.Visit(mTexBg);
  v.Visit(mTexRoleCard);
  v.Visit(mHeroType);
  for (auto* r : {&mLabelHeroName, &mLabelPower1, &mLabelPower2, &mLabelAtc1, &mLabelAtc2, &mLabelAtcCount1,
                  &mLabelAtcCount2, &mLabelBloodCount1, &mLabelBloodCount2, &mLabelwDefCount1, &mLabelwDefCount2,
                  &mLabelfDefCount1, &mlabelfDefCount2, &mLabelCurSoul, &mLabelCost, &mLabelLevelName, &mLabelName,
                  &mLabelTalent, &mlabelTalentTitle, &mLabelEvoLevel, &mLabelCur, &mLabelCurEvo, &mLabelNextEvo})
    v.Visit(*r);
  v.Visit(tpHeros);
  v.Visit(mItemCard);
}

void HeroEvolutionPopup::Start() {
  if (mButtonEvo) {
    // The glow starts hidden and is remembered in mEffectBtn; InitInfos lights it once level,
    // souls and silver all suffice.
    if (engine::GameObject* glow = hero::EffectUnder(kButtonGlow, mButtonEvo->transform())) {
      glow->SetActive(false);
      mEffectBtn = glow;
    }
  }
  // A pick in the team row asks for that hero's info, so the display changes when the answer
  // arrives and not at the tap.
  if (tpHeros)
    tpHeros->SelectItem = engine::Bind(this, &HeroEvolutionPopup::onRefreshData);
  PanelBase::Start();
  uikit::OnClick(mButtonEvo.get(), this, &HeroEvolutionPopup::onClickEvolution);
  uikit::OnClick(mBtnGetSoul.get(), this, &HeroEvolutionPopup::onGetSoul);
  // These two ids are the ones HandleMessage tells apart and OnDestroy takes off again; a third
  // needs a line in all three places.
  MsgManager::Instance().AddMsgHandler(MsgID::HERO_EVOLUTION_INFO, this);
  MsgManager::Instance().AddMsgHandler(MsgID::HERO_EVOLUTION, this);
  hero::MakeFrame(this, kFrameHeight, "HeroEvoPopup_Title", "hreoevolution_btnclose",
                  engine::Bind(this, &HeroEvolutionPopup::onClickBack));
}

void HeroEvolutionPopup::OnDestroy() {
  if (MsgManager::isInstance()) {
    MsgManager::Instance().RemoveMsgHandler(MsgID::HERO_EVOLUTION_INFO, this);
    MsgManager::Instance().RemoveMsgHandler(MsgID::HERO_EVOLUTION, this);
  }
  // The two pictures were loaded for this popup by onReFreshHeroCard, so they go when it goes.
  hero::FreeTexture(mTexRoleCard);
  hero::FreeTexture(mTexBg);
}

// Turns the team index from the bundle into a package position and asks the server about it.
// Without a bundle the index is 0. No label is filled here: that waits for HERO_EVOLUTION_INFO.
void HeroEvolutionPopup::initialize(const BundlePtr& bundle) {
  const int teamPos = bundle ? bundle->getValue<int>("teamPos") : 0;
  if (tpHeros) tpHeros->OnChangeIndex(teamPos);
  const PlayerData& p = PlayerData::Instance();
  // Without a team there is no position to ask about, so mPackPos stays as it was, -1 on a new
  // popup.
  if (!p.heroTeam) return;
  mPackPos = p.heroTeam->getHeroPosAtTeamIndex(teamPos);
  Request().HeroEvolutionInfo(mPackPos);
}

// Does not touch mPackPos. InitInfos takes it from the answer, so until then the evolve button
// still acts on the hero on display.
void HeroEvolutionPopup::onRefreshData(int index) {
  const PlayerData& p = PlayerData::Instance();
  if (p.heroTeam) Request().HeroEvolutionInfo(p.heroTeam->getHeroPosAtTeamIndex(index));
}

void HeroEvolutionPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID == MsgID::HERO_EVOLUTION) onEvolution(bundle);
  if (msgID == MsgID::HERO_EVOLUTION_INFO) InitInfos(bundle);
}

void HeroEvolutionPopup::SetButtonEnabled(bool enabled) {
  if (!mButtonEvo) return;
  if (auto* button = mButtonEvo->GetComponent<ButtonCommon>()) button->set_isEnabled(enabled);
}

// The state for a hero with nothing to evolve into: the after side is cleared, the talent reads as
// none, and button and glow are off. InitInfos uses it for a position without a hero, for the
// IsMax flag and for a next form that has no row.
void HeroEvolutionPopup::ShowFullyEvolved() {
  onSetEmpty();
  // onSetEmpty clears this label's text; here its object is switched off too. InitInfos switches
  // it on again when an answer asks for at least one soul.
  if (mLabelCurSoul) mLabelCurSoul->gameObject()->SetActive(false);
  SetText(mLabelTalent, LanguageUtil::Get("HeroDetail_Talent_None"));
  SetText(mlabelTalentTitle, "");
  SetButtonEnabled(false);
  if (mEffectBtn) mEffectBtn->SetActive(false);
}

// Fills the popup from one server answer: the hero as he is now, then the next form as current
// values plus the gain in the message, then the requirements. The order matters, because mPackPos
// must be set before the name is built and the before snapshot is written even for a hero at his
// last form.
void HeroEvolutionPopup::InitInfos(const BundlePtr& bundle) {
  if (!bundle) return;
  isMax = bundle->getValue<bool>("IsMax");
  mPackPos = bundle->getValue<int>("HeroPos");
  // The level that decides the click comes from the message, while the level label and the glow
  // below compare with evoLevel from the hero's row.
  const int needLevel = bundle->getValue<int>("nLevel");
  auto info = bundle->getValue<std::shared_ptr<module_hero::PBHeroFightInfo>>("Info");
  auto stuff = bundle->getValue<std::vector<module_hero::PBHeroEvoStuff>>("StuffList");
  const int64_t cost = bundle->getValue<int>("TongQian");
  const PlayerData& p = PlayerData::Instance();
  const module_hero::PBHero* h = p.getHeroPkgInfoAt(mPackPos);
  if (!h) {
    // No hero there: shown as a hero that cannot evolve, nothing of the old contents kept.
    engine::Debug::LogError(" the HeroPos is Errow :  " + std::to_string(mPackPos));
    ShowFullyEvolved();
    return;
  }
  const int heroId = h->base_info().hero_id();
  const int level = h->base_info().hero_level();
  // The package position is turned back into a team index, so the row marks the hero the answer is
  // about, even if another was tapped since.
  if (tpHeros && p.heroTeam) tpHeros->MarkShown(p.heroTeam->getTeamIndex(mPackPos));
  onReFreshHeroCard(heroId, level);
  const HeroConfigData* cfg = hero::HeroRow(heroId);
  if (!cfg) {
    engine::Debug::LogError(" the HeroId is Errow :  " + std::to_string(heroId));
    return;
  }
  SetText(mLabelLevelName, LanguageUtil::Get("Ranks_Property_Level"));
  if (mHeroType) mHeroType->SetData(cfg);
  if (mLabelHeroName) {
    mLabelHeroName->set_text(hero::NameLine(hero::ShownName(mPackPos, *cfg), cfg->evolution, level));
    mLabelHeroName->set_color(ConstDefine::GetColor(cfg->color));
  }
  SetText(mLabelCurEvo, LanguageUtil::Get("HeroEvoPopup_CurEvo", std::vector<std::string>{std::to_string(cfg->evolution)}));
  const std::string caption = hero::AtkCaption(cfg->atkType);
  SetText(mLabelAtc1, caption);
  SetText(mLabelAtc2, caption);
  const auto& f = h->fight_info();
  SetText(mLabelPower1, std::to_string(f.power()));
  SetText(mLabelAtcCount1, std::to_string(f.atk()));
  SetText(mLabelwDefCount1, std::to_string(f.wuli_def()));
  SetText(mLabelfDefCount1, std::to_string(f.fashu_def()));
  SetText(mLabelBloodCount1, std::to_string(f.hp()));
  // Reaching the level exactly is enough: at level 12 a need of 10 or 12 passes and 13 fails. The
  // snapshot below is filled by position, in the field order of HeroDatas, and its first value
  // marks package position 1 as the player's own role.
  mLevelEnough = level >= needLevel;
  *mInfoData1 = HeroDatas{mPackPos == 1, heroId,        cfg->evolution, f.atk(),  caption,
                          f.hp(),        f.wuli_def(), f.fashu_def(),  f.power()};
  // A next form without a row cannot be shown: that hero counts as fully evolved.
  const HeroConfigData* next = isMax ? nullptr : hero::HeroRow(cfg->nextHeroId);
  // With IsMax set no next row is looked up, so its absence is logged as an error only for a hero
  // the server says can still evolve.
  if (!isMax && !next) engine::Debug::LogError(" the next HeroId is Errow :  " + std::to_string(cfg->nextHeroId));
  if (isMax || !next) {
    ShowFullyEvolved();
    return;
  }
  // An answer without Info counts as a gain of zero, which makes the after side equal the present
  // one. With it the values add up: attack 50 with a gain of 25 shows 75, power 400 with 100 shows
  // 500.
  const module_hero::PBHeroFightInfo gain = info ? *info : module_hero::PBHeroFightInfo();
  *mInfoData2 = HeroDatas{mPackPos == 1,
                          cfg->nextHeroId,
                          cfg->evolution + 1,
                          f.atk() + gain.atk(),
                          caption,
                          f.hp() + gain.hp(),
                          f.wuli_def() + gain.wuli_def(),
                          f.fashu_def() + gain.fashu_def(),
                          f.power() + gain.power()};
  // Enabled even if a requirement is unmet, so that a tap can say which one; only ShowFullyEvolved
  // turns the button off.
  SetButtonEnabled(true);
  SetText(mLabelPower2, std::to_string(mInfoData2->mHeroPower));
  SetText(mLabelAtcCount2, std::to_string(mInfoData2->mHeroAtc));
  SetText(mLabelwDefCount2, std::to_string(mInfoData2->mHerowDef));
  SetText(mlabelfDefCount2, std::to_string(mInfoData2->mHerofDef));
  SetText(mLabelBloodCount2, std::to_string(mInfoData2->mHeroHp));
  SetText(mLabelNextEvo, LanguageUtil::Get("HeroEvoPopup_NextEvo", std::vector<std::string>{std::to_string(cfg->evolution + 1)}));
  // The talent shown belongs to the next form, not to the hero as he is now.
  if (next->talentId > 0) {
    auto* talents = ProtoManager::Instance().getProto<HeroTalentConfig>();
    const HeroTalentConfigData* talent = talents ? talents->getHeroTalentData(next->talentId) : nullptr;
    if (!talent) {
      engine::Debug::LogError("can not find HeroTalent by talentId : " + std::to_string(next->talentId));
      return;
    }
    SetText(mLabelTalent, LanguageUtil::Get("HeroDetail_Talent_Des", std::vector<std::string>{talent->desc}));
    SetText(mlabelTalentTitle, talent->talentName);
  }
  // Silver equal to the cost is enough: 500 against 500 passes, 500 against 501 does not.
  mSilverEnough = p.silver >= cost;
  SetText(mLabelCost, LanguageUtil::CompressNumber(cost));
  // The bracketed prefix is an inline colour code, red below the needed level and green from it
  // on. Level 12 with evoLevel 10 gives "[16a117]12/10".
  SetText(mLabelEvoLevel, std::string(level < cfg->evoLevel ? "[ec3f3f]" : "[16a117]") +
                              LanguageUtil::Get("Common_Num1OfNum2", std::vector<std::string>{std::to_string(level), std::to_string(cfg->evoLevel)}));
  // The soul card is created on the first answer that gets here and reused afterwards. The other
  // branch wakes a card that onSetEmpty or an empty material list had hidden.
  if (!mItemCard && mTransRoot) {
    if (ItemCard* card = ItemCard::createItemCard(ItemCard::CardSize::Small)) {
      card->set_IsSoul(true);
      card->transform()->SetParent(mTransRoot.get(), false);
      card->transform()->set_localScale(engine::Vector3::one());
      card->transform()->set_localPosition(engine::Vector3::zero());
      UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 7);
      mItemCard = card;
    }
  } else if (mItemCard && !mItemCard->gameObject()->activeSelf()) {
    mItemCard->gameObject()->SetActive(true);
  }
  // An empty list means no souls are asked for, so the material requirement counts as met and the
  // card just woken is hidden again.
  if (stuff.empty()) {
    mMaterailEnough = true;
    if (mItemCard) mItemCard->gameObject()->SetActive(false);
    SetText(mLabelName, "");
    SetText(mLabelCurSoul, "");
  } else {
    // Only the first entry of the list is shown and checked.
    const auto& first = stuff.front();
    const int soulId = first.props_info().props_info_id();
    // The id goes in before the name is read, since the name comes from the card.
    if (mItemCard) mItemCard->set_ItemId(soulId);
    if (mItemCard) SetText(mLabelName, mItemCard->CardName());
    const int owned = p.getSoulNumBySoulId(soulId);
    mMaterailEnough = owned >= first.need_num();
    // With a need of 0 the owned count always suffices, and a fraction such as 19/0 would say
    // nothing. The plain count goes into mLabelCur instead, the tip shows and the fraction label
    // is hidden.
    if (first.need_num() < 1) {
      if (mGoTip) mGoTip->SetActive(true);
      SetText(mLabelCur, LanguageUtil::Get("HeroEvoPopup_CurSoul", std::vector<std::string>{std::to_string(owned)}));
      if (mLabelCurSoul) mLabelCurSoul->gameObject()->SetActive(false);
    } else {
      if (mGoTip) mGoTip->SetActive(false);
      SetText(mLabelCur, "");
      if (mLabelCurSoul) {
        mLabelCurSoul->gameObject()->SetActive(true);
        // Red while souls are missing, green from the exact number on: 19 of 20 is red, 20 of 20
        // gives "[00d400]20/20". The text has to be set before the width below is measured from
        // it.
        mLabelCurSoul->set_text(std::string(owned < first.need_num() ? "[ec3f3f]" : "[00d400]") +
                                LanguageUtil::Get("Common_Num1OfNum2", std::vector<std::string>{std::to_string(owned), std::to_string(first.need_num())}));
        if (mSpriteBg) {
          const int w = static_cast<int>(mLabelCurSoul->printedSize().x);
          // The background is the printed width plus 8, but at most 80: a text of 60 gives 68, 72
          // gives 80 and 100 stays at 80.
          mSpriteBg->set_width(w > 72 ? 80 : w + 8);
        }
      }
    }
  }
  if (mEffectBtn) mEffectBtn->SetActive(mMaterailEnough && mSilverEnough && level >= cfg->evoLevel);
}

// Shows the name in the hero's colour and starts loading his two pictures. Without a hero row
// nothing changes, and without a picture row the old pictures stay. The name uses mPackPos, so the
// caller sets that first.
void HeroEvolutionPopup::onReFreshHeroCard(int heroId, int level) {
  const HeroConfigData* cfg = hero::HeroRow(heroId);
  if (!cfg) return;
  if (mLabelHeroName) {
    mLabelHeroName->set_text(hero::NameLine(hero::ShownName(mPackPos, *cfg), cfg->evolution, level));
    mLabelHeroName->set_color(ConstDefine::GetColor(cfg->color));
  }
  mResId = cfg->resId;
  const HeroResConfigData* res = hero::ResRow(mResId);
  if (!res) return;
  // The loader is given the addresses of this popup's picture fields, so a reference to the popup
  // goes along with them.
  engine::Ref<engine::Behaviour> self(this);
  hero::LoadCrossFaded(res->battleImage, heroId, &mTexRoleCard, self);
  hero::LoadCrossFaded(res->backImage, heroId, &mTexBg, self);
}

// Clears the after side, the requirement texts and the soul card. The cost reads "0" instead of
// blank, and the values of the present form are left alone.
void HeroEvolutionPopup::onSetEmpty() {
  if (mGoTip) mGoTip->SetActive(false);
  for (auto* l : {&mLabelCur, &mLabelNextEvo, &mLabelLevelName, &mLabelEvoLevel, &mLabelPower2, &mLabelAtcCount2,
                  &mlabelfDefCount2, &mLabelwDefCount2, &mLabelBloodCount2, &mLabelName, &mLabelCurSoul})
    SetText(*l, "");
  SetText(mLabelCost, "0");
  if (mItemCard && mItemCard->gameObject()->activeSelf()) mItemCard->gameObject()->SetActive(false);
}

// Answers a tap with the first unmet requirement, in the order level, souls, silver, and sends the
// request if none is left. Whatever the outcome, further taps and the team row are locked, so the
// hero cannot be switched while a request is under way.
void HeroEvolutionPopup::onClickEvolution(engine::GameObject*) {
  if (isClick) return;
  isClick = true;
  if (tpHeros) tpHeros->BtnState(false);
  // The number ties the unlock timer to its own click. Say click 1 is at 0 s and its success at
  // 0.1 s: the success timer unlocks at 1.7 s and raises the number to 2. A new click at 1.8 s
  // makes it 3, so the first timer, due at 2 s, finds 1 out of date and leaves the new lock in
  // place.
  const int generation = ++mClickGeneration;
  FTimer::addTimer(kClickLock, engine::Bind(this, [generation](HeroEvolutionPopup* self) {
    if (self->mClickGeneration == generation) self->onResetBtnEvo();
  }));
  if (!mLevelEnough) {
    ToastText(LanguageUtil::Get("Hero_EvolutionOverflow"), 0.5f);
  } else if (!mMaterailEnough) {
    ToastText(LanguageUtil::Get("Hero_EvolutionMaterial"), 0.5f);
  } else if (mSilverEnough) {
    // The guide moves on only when the request really goes out, not on a toast or an alert.
    if (Guiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
    Request().HeroEvolution(mPackPos);
  } else {
    auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("Hero_EvolutionSilver"), true);
    alert->labelOK = LanguageUtil::Get("Hero_EvolutiontoZC");
    // OK asks for the offer to buy silver. The handler captures nothing of the popup, so it does
    // not depend on the popup still being open.
    alert->setOKHandler<int>([](int) { Request().RequestBuyMoneyInfo(true); }, 0);
    PanelManager::Instance().ShowAlert(alert);
  }
}

void HeroEvolutionPopup::onResetBtnEvo() {
  isClick = false;
  if (tpHeros) tpHeros->BtnState(true);
}

// Handles a successful evolution. The bundle only has to be present; its contents are not read, as
// the result popup gets the snapshots of the last InitInfos.
void HeroEvolutionPopup::onEvolution(const BundlePtr& bundle) {
  if (!bundle) return;
  // An effect still running from an earlier success is removed at once, so that two never overlap.
  if (mEffectHeroEvo) engine::Object::DestroyImmediate(mEffectHeroEvo.get());
  mEffectHeroEvo = hero::PlayFullScreenEffect(kSuccessEffect, mTransEffectRoot.get(), kSuccessSeconds);
  FTimer::addTimer(kSuccessSeconds, engine::Bind(this, [](HeroEvolutionPopup* self) {
    auto b = std::make_shared<Bundle>();
    // Copies, because InitInfos writes into the same two objects in place. The answer to the
    // request below would otherwise change the numbers under the open result popup.
    b->setValue("data1", std::make_shared<HeroDatas>(*self->mInfoData1));
    b->setValue("data2", std::make_shared<HeroDatas>(*self->mInfoData2));
    PanelManager::Instance().ShowPopup(HeroEvoFinishPopup::kPath, b);
    Request().HeroEvolutionInfo(self->mPackPos);
    // Makes the click's own timer out of date before unlocking here, so it cannot release a later
    // click's lock.
    ++self->mClickGeneration;
    self->onResetBtnEvo();
  }));
}

// Opens the page for collecting the soul on the card. Does nothing while the card is missing,
// hidden or without an id, which covers a fully evolved hero and an empty material list.
void HeroEvolutionPopup::onGetSoul(engine::GameObject*) {
  if (!mItemCard || !mItemCard->gameObject()->activeSelf() || mItemCard->ItemId() <= 0) return;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("item_id", mItemCard->ItemId());
  PanelManager::Instance().ShowPopup("panels/ItemCollectPopup", bundle);
}

// The close button also moves a running guide on; the back key below closes the popup without that
// message.
void HeroEvolutionPopup::onClickBack(engine::GameObject*) {
  if (Guiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
  PanelManager::Instance().ClosePopup(std::string(kPath));
}

bool HeroEvolutionPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

// ---- HeroEvoFinishPopup

void HeroEvoFinishPopup::VisitRefs(engine::RefVisitor& v) {
  // As in the popup above, a new Ref field has to be added to this visit.
  PanelBase::VisitRefs(v);
  for (auto* r : {&mLabelName1, &mLabelName2, &mLabelEvo1, &mLabelEvo2, &mLabelPower1, &mLabelPower2, &mLabelAtcType1,
                  &mLabelAtcType2, &mLabelAtc1, &mLabelAtc2, &mLabelHp1, &mLabelHp2, &mLabelwDef1, &mLabelwDef2,
                  &mLabelfDef1, &mLabelfDef2, &mLabelTalent})
    v.Visit(*r);
  v.Visit(mTexHero);
  v.Visit(mPanelTitle);
  v.Visit(mPanelInfos);
  v.Visit(mWidgetBg);
  v.Visit(mBtnBack);
}

void HeroEvoFinishPopup::Start() {
  uikit::OnClick(mBtnBack.get(), this, &HeroEvoFinishPopup::onClickBack);
  PanelBase::Start();
}

void HeroEvoFinishPopup::OnDestroy() {
  if (!mTexHero) return;
  // The cast gives null for a picture without a texture or with one of another kind, and then
  // nothing is destroyed.
  if (auto* t = dynamic_cast<engine::Texture2D*>(mTexHero->mainTexture())) engine::Object::Destroy(t);
}

// Fills both columns from the two snapshots and starts the opening animation. Each early return
// sets mCanBack first: the tweens that would otherwise set it never start, and the popup could not
// be closed.
void HeroEvoFinishPopup::initialize(const BundlePtr& bundle) {
  auto d1 = bundle ? bundle->getValue<std::shared_ptr<HeroDatas>>("data1") : nullptr;
  auto d2 = bundle ? bundle->getValue<std::shared_ptr<HeroDatas>>("data2") : nullptr;
  if (!d1 || !d2) {
    engine::Debug::LogError(" the Data is Null ");
    mCanBack = true;
    return;
  }
  // The row of the evolved form supplies talent, picture, colour and configured name for the whole
  // popup, the before side included.
  const HeroConfigData* cfg = hero::HeroRow(d2->mHeroId);
  if (!cfg) {
    engine::Debug::LogError("the Hero Id is Errow : " + std::to_string(d2->mHeroId));
    mCanBack = true;
    return;
  }
  if (cfg->talentId <= 0) {
    SetText(mLabelTalent, LanguageUtil::Get("HeroDetail_Talent_None"));
  } else {
    auto* talents = ProtoManager::Instance().getProto<HeroTalentConfig>();
    const HeroTalentConfigData* talent = talents ? talents->getHeroTalentData(cfg->talentId) : nullptr;
    if (!talent) {
      engine::Debug::LogError("can not find HeroTalent by talentId : " + std::to_string(cfg->talentId));
      mCanBack = true;
      return;
    }
    SetText(mLabelTalent, LanguageUtil::Get("HeroDetail_Talent_Des2", std::vector<std::string>{talent->talentName, talent->desc}));
  }
  const HeroResConfigData* res = hero::ResRow(cfg->resId);
  if (!res) {
    engine::Debug::LogError(" the Hero resId is Errow : " + std::to_string(cfg->resId));
    mCanBack = true;
    return;
  }
  // The callback holds its own reference to the picture and not the popup, since loading may end
  // after the popup has closed. It then finds the reference empty and unloads the texture nobody
  // will show.
  engine::Ref<uikit::UITexture> tex = mTexHero;
  TextureLoader::Load<int>(
      res->imageName,
      [tex](engine::Texture2D* loaded, int) {
        if (!tex) {
          if (loaded) TextureLoader::Unload(loaded);
          return;
        }
        // The texture being replaced is destroyed, unless the loader returned that same one, which
        // must survive to be set again.
        if (auto* old = dynamic_cast<engine::Texture2D*>(tex->mainTexture()); old && old != loaded)
          engine::Object::Destroy(old);
        tex->set_mainTexture(loaded);
      },
      0);
  const engine::Color color = ConstDefine::GetColor(cfg->color);
  const std::string roleName = PlayerData::Instance().roleName;
  // The player's own role goes by the player's name, any other hero by the configured one.
  SetText(mLabelName1, d1->mRole ? roleName : cfg->heroName);
  SetText(mLabelName2, d2->mRole ? roleName : cfg->heroName);
  SetText(mLabelEvo1, "+" + std::to_string(d1->mHeroEvo));
  SetText(mLabelEvo2, "+" + std::to_string(d2->mHeroEvo));
  for (auto* l : {&mLabelName1, &mLabelName2, &mLabelEvo1})
    if (*l) (*l)->set_color(color);
  // One routine for both columns, so they cannot differ in format. The labels are told apart by
  // position alone; keep the order of the two calls below in step with the parameters.
  auto fill = [](const HeroDatas& d, auto& power, auto& type, auto& atk, auto& hp, auto& wdef, auto& fdef) {
    SetText(power, std::to_string(d.mHeroPower));
    SetText(type, d.mHeroAtcType);
    SetText(atk, std::to_string(d.mHeroAtc));
    SetText(hp, std::to_string(d.mHeroHp));
    SetText(wdef, std::to_string(d.mHerowDef));
    SetText(fdef, std::to_string(d.mHerofDef));
  };
  fill(*d1, mLabelPower1, mLabelAtcType1, mLabelAtc1, mLabelHp1, mLabelwDef1, mLabelfDef1);
  fill(*d2, mLabelPower2, mLabelAtcType2, mLabelAtc2, mLabelHp2, mLabelwDef2, mLabelfDef2);
  // Started before the check for mTexHero, so that a popup without a hero picture still opens and
  // can be closed.
  onPlayTweens();
  if (!mTexHero) return;
  if (engine::GameObject* effect = InventoryServices::features().ShowSceneEffect(kSceneEffect, mTexHero->transform())) {
    effect->transform()->set_localScale(engine::Vector3::one());
    effect->transform()->set_localPosition({0, 100, 0});
    if (engine::Transform* light = effect->transform()->Find("BackLight(Clone)"))
      if (auto* fixer = light->gameObject()->GetComponent<RenderQueueFixerInUIForParticle>()) fixer->set_depth(1);
  }
}

// Widens the frame, scales the hero up and opens the title side by side; the values follow when
// the title is done. Callbacks left on a tween are cleared so an earlier run cannot fire again.
void HeroEvoFinishPopup::onPlayTweens() {
  if (mWidgetBg) uikit::TweenWidth::Begin(mWidgetBg.get(), 0.3f, kFrameWidth)->onFinished.clear();
  if (mTexHero) uikit::TweenScale::Begin(mTexHero->gameObject(), 0.4f, engine::Vector3::one())->onFinished.clear();
  // Without a title no tween would end and call the next step, so it is called directly; mCanBack
  // would otherwise stay false.
  if (!mPanelTitle) {
    onPlayerInfoTweens();
    return;
  }
  TweenPanelClip* clip = TweenPanelClip::Begin(mPanelTitle->gameObject(), 0.3f, engine::Vector4(0, 0, 240, 134));
  // Clearing comes before adding, or it would drop the step that unlocks the popup.
  clip->onFinished.clear();
  uikit::EventDelegate::Add(
      clip->onFinished,
      engine::Bind(this, &HeroEvoFinishPopup::onPlayerInfoTweens),
      true);
}

// Closing is allowed from the moment the values begin to unroll, 0.4 s before they are fully open.
void HeroEvoFinishPopup::onPlayerInfoTweens() {
  mCanBack = true;
  if (mPanelInfos) TweenPanelClip::Begin(mPanelInfos->gameObject(), 0.4f, engine::Vector4(-320, -230, 1280, 260));
}

// Taps and the back key both come through here, so the wait for mCanBack holds for either.
void HeroEvoFinishPopup::onClickBack(engine::GameObject*) {
  if (!mCanBack) return;
  PanelManager::Instance().ClosePopup(gameObject());
}

// Returns true even when the popup stays open, so a key press that comes too early still counts as
// handled.
bool HeroEvoFinishPopup::onBackKey() {
  onClickBack(nullptr);
  return true;
}
