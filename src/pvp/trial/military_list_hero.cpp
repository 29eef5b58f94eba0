/*
 * Fills one side of the trial's line-up from a role message and turns a click on a hurt hero into
 * a cure prompt. InitHeroList builds the six slots once, then hands each its hero or empties it. A
 * slot keeps its own health and card and reports clicks through clickHero, which the row binds to
 * onClickCure. That asks for confirmation and then sends either the cure or a query about it,
 * depending on mLeftCureTimes.
 */
#include "pvp/trial/military_list_hero.h"

#include "config/tables/hero.h"
#include "config/tables/npc.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "engine/instantiate.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "player/pvp/military_info.h"
#include "pvp/pvp_widgets.h"
#include "ui/motion/experience_bar.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/sprites_name_tool.h"
#include "widgets/render/ui_sprites.h"

// The pending cure is stored before the request goes out, so it is in place when the reply comes.
// There is one record, so a second call replaces the first.
void SendMilitaryCure(int cureType, int heroIndex) {
  MilitaryInfo::Instance().pendingCure = {cureType, heroIndex};
  NetManager::Instance().GameRequest().getCure(cureType, heroIndex);
}

// ---- A slot

void MilitaryHero::VisitRefs(engine::RefVisitor& v) {
  v.Visit(expBar);
  v.Visit(mMpBar);
  v.Visit(mRoot);
  v.Visit(mCollider);
  v.Visit(mDeath);
  v.Visit(mHpValue);
  v.Visit(mCard);
}

void MilitaryHero::Start() {
  // Without a collider of its own the slot's object takes the click.
  uikit::OnClick(mCollider ? mCollider : engine::Ref<engine::GameObject>(gameObject()), this,
                 &MilitaryHero::onclickHero);
}

// Looks among the heroes first, then the NPCs, so an id found in both gets the hero's name; an id
// in neither gives an empty string.
std::string MilitaryHero::heroName() const {
  if (auto* heroes = ConfigTable<HeroConfig>())
    if (const HeroConfigData* row = heroes->getHeroConfigData(HeroId())) return row->heroName;
  if (auto* npcs = ConfigTable<NPCHeroConfig>())
    if (const NPCHeroConfigData* row = npcs->getNPCHeroConfigData(HeroId())) return row->npcName();
  return {};
}

// The health fields are set before CreateCard, because that calls setHeroByHp, which reads them. A
// `faceId` of 0 or less means the hero's own id picks the card. The two unnamed flags have no
// effect here.
void MilitaryHero::InitHero(int faceId, const module_kungfuexam::PBKungfuHeroInfo* info, bool isNpc, bool, bool) {
  mHasInfo = info != nullptr;
  if (info) {
    mInfo = *info;
    mIndex = info->hero_index();
    maxHp = info->max_hp();
    currentHp = info->hp();
    if (expBar) expBar->setValue(info->hp(), info->max_hp());
    // This label shows the hero's level, despite its name; health appears in the bar.
    if (mHpValue) mHpValue->set_text(std::to_string(info->simple_info().hero_level()));
    const int id = info->simple_info().hero_id();
    CreateCard(faceId <= 0 ? id : PlayerData::getFaceId(id, faceId, true), isNpc, false);
    return;
  }
  // An empty slot drops its old card and gets a new one with id -1. The bars are hidden here
  // because setHeroByHp returns before touching them when there is no hero.
  mInfo.Clear();
  mIndex = -1;
  maxHp = currentHp = 0;
  DestroyCard();
  CreateCard(-1, isNpc, false);
  if (expBar) expBar->gameObject()->SetActive(false);
  if (mMpBar) mMpBar->gameObject()->SetActive(false);
}

// The reference is cleared by hand so that CreateCard's test finds no card and builds a new one
// straight away.
void MilitaryHero::DestroyCard() {
  if (mCard) engine::Object::Destroy(mCard->gameObject());
  mCard = nullptr;
}

void MilitaryHero::CreateCard(int id, bool npc, bool) {
  if (!mCard && mRoot) {
    mCard = pvp::SmallCard(mRoot.get(), 8);
    if (mCard) {
      mCard->frameSaturation = true;
      mCard->contentSaturation = true;
      mCard->showDefault = true;
    }
  }
  // Runs even if no card could be made, since the death mark and bars depend on it too.
  setHeroByHp();
  if (!mCard) return;
  if (npc)
    mCard->set_npcId(id);
  else
    mCard->set_heroId(id);
}

void MilitaryHero::setHeroByHp() {
  pvp::Show(mDeath, false);
  // Dead means no health left out of a maximum above it: 0 of 500 is dead, but 0 of 0 is not.
  const bool dead = mHasInfo && currentHp < maxHp && currentHp <= 0;
  if (mCard) mCard->set_isGray(dead);
  pvp::Show(mDeath, dead);
  if (!mHasInfo) return;
  if (expBar) expBar->gameObject()->SetActive(!dead);
  if (mMpBar) mMpBar->gameObject()->SetActive(!dead);
}

void MilitaryHero::onclickHero() {
  // A hero at full health ignores clicks, while a dead one still passes them on, as it can be
  // cured.
  if (clickHero && mHasInfo && currentHp < maxHp) clickHero(this);
}

// ---- A row

MilitaryListHero::MilitaryListHero(const MilitaryListHero& o)
    : engine::Behaviour(o), mAtk(o.mAtk), mDef(o.mDef), mPower(o.mPower), mLabelPower(o.mLabelPower), mName(o.mName),
      mLabelLevel(o.mLabelLevel), mHeroPerfab(o.mHeroPerfab), mHeroRoot(o.mHeroRoot), mHeroFirstPos(o.mHeroFirstPos),
      spriteYueka(o.spriteYueka), spritesVip(o.spritesVip) {}

void MilitaryListHero::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&mAtk, &mDef, &spriteYueka}) v.Visit(*r);
  v.Visit(mPower);
  v.Visit(spritesVip);
  v.Visit(mLabelPower);
  v.Visit(mName);
  v.Visit(mLabelLevel);
  v.Visit(mHeroPerfab);
  v.Visit(mHeroRoot);
  v.Visit(mHeroFirstPos);
  for (auto& hero : mHeros) v.Visit(hero);
}

void MilitaryListHero::CreateHeroList() {
  // The flag is set only once a template exists, so a call without one can be repeated later.
  if (mInitHeroList || !mHeroPerfab) return;
  mInitHeroList = true;
  const engine::Vector3 first = mHeroFirstPos ? mHeroFirstPos->localPosition() : engine::Vector3::zero();
  for (int i = 0; i < MilitaryHeroNum; ++i) {
    engine::GameObject* go = engine::Instantiate(mHeroPerfab->gameObject());
    go->set_name("Hero" + std::to_string(i));
    go->transform()->SetParent(mHeroRoot.get());
    go->transform()->set_localScale(mHeroPerfab->transform()->localScale());
    go->transform()->set_localRotation(mHeroPerfab->transform()->localRotation());
    // Slots stand side by side from the first position: slot 0 at +0, slot 1 at +94, slot 5 at
    // +470. The local values are set after SetParent so that they are relative to the new parent.
    go->transform()->set_localPosition(first + engine::Vector3{kSlotStep * static_cast<float>(i), 0, 0});
    go->SetActive(true);
    mHeros[i] = go->GetComponent<MilitaryHero>();
  }
  mHeroPerfab->gameObject()->SetActive(false);
}

// One sprite per digit, the sign dropped: 120 gives txt_1_gold, txt_2_gold, txt_0_gold, with the
// level mark in front when `lv` is set.
std::vector<std::string> MilitaryListHero::getSpritesName(bool lv, int level) {
  std::vector<std::string> names;
  if (lv) names.emplace_back("pattern_lv_gold");
  for (char digit : std::to_string(level < 0 ? -level : level)) names.push_back(std::string("txt_") + digit + "_gold");
  return names;
}

void MilitaryListHero::InitHeroList(bool self, const module_kungfuexam::PBKungfuRoleInfo* info, bool Npc,
                                    bool canClick, bool isBlack) {
  CreateHeroList();
  mSelfArm = self;
  // Without display data the row keeps what it showed before, though the side flag has already
  // changed and the slots exist.
  if (info == nullptr || !info->has_role_display()) return;
  mInfo = *info;
  mHasInfo = true;
  const auto& display = info->role_display();
  mFaceId = display.face_id();
  isNpc = Npc;
  mIsBlack = isBlack;
  mCanClick = canClick;
  pvp::Show(spriteYueka, display.is_month_active() != 0);
  if (spritesVip) {
    spritesVip->gameObject()->SetActive(display.vip_lvl() >= 0);
    if (display.vip_lvl() >= 0) spritesVip->set_spriteNames(SpritesNameTool::GetNumStrings(display.vip_lvl()));
  }
  pvp::Show(mAtk, self);
  pvp::Show(mDef, !self);
  if (mPower) mPower->set_spriteNames(getSpritesName(false, display.power()));
  if (mName) mName->set_text(display.role_name());
  if (mLabelPower) mLabelPower->set_text(std::to_string(display.power()));
  if (mLabelLevel) mLabelLevel->set_text(LanguageUtil::Get("HeroLevel", {display.role_lvl() < 0 ? 0 : display.role_lvl()}));
  const auto& heroes = info->hero_list().hero_list();
  for (int i = 0; i < MilitaryHeroNum; ++i) {
    MilitaryHero* slot = mHeros[i].get();
    if (slot == nullptr) continue;
    if (i < heroes.size()) {
      // Only the first slot gets the role's face; the others pass -1 and show their own hero.
      // Heroes past the sixth are not shown.
      slot->InitHero(i == 0 ? mFaceId : -1, &heroes.Get(i), isNpc, false, mIsBlack);
      // Each filled slot gets the handler on both sides; onClickCure decides whether the click
      // counts.
      slot->clickHero = engine::Bind(this, [](MilitaryListHero* me, MilitaryHero* hero) { me->onClickCure(hero); });
    } else {
      slot->InitHero(-1, nullptr, isNpc, false, false);
      slot->clickHero = nullptr;
    }
  }
}

// Also null for a valid index before the slots have been made.
MilitaryHero* MilitaryListHero::getMilitaryHero(int index) const {
  if (index < 0 || index >= MilitaryHeroNum) return nullptr;
  return mHeros[index].get();
}

void MilitaryListHero::onClickCure(MilitaryHero* hero) {
  if (!mSelfArm || !mCanClick || !mHasInfo || hero == nullptr || hero->Hp() >= hero->MaxHp()) return;
  std::string name = hero->heroName();
  PlayerData& player = PlayerData::Instance();
  // If the hurt hero is the one in the team's first place, the prompt uses the player's role name
  // instead of the hero's.
  if (player.heroTeam)
    if (const module_hero::PBHero* lead = player.getHeroPkgInfoAt(player.heroTeam->getHeroPosAtTeamIndex(0)))
      if (lead->base_info().hero_id() == hero->HeroId()) name = player.roleName;
  // A dead hero gets a fixed text; a hurt one gets the name with current and maximum health.
  const std::string text = hero->Hp() <= 0 ? LanguageUtil::Get("Military_CureOne")
                                            : LanguageUtil::Get("Military_Cure", {name, hero->Hp(), hero->MaxHp()});
  auto alert = std::make_shared<AlertData>("", text, true);
  // The index is taken now, since the slot may hold another hero by the time the prompt is
  // confirmed.
  const int index = hero->Index();
  alert->setOKHandler<int>(engine::Bind(this,
                                        [](MilitaryListHero* me, int heroIndex) {
                                          // The count is read on confirmation, not when the prompt
                                          // opens. With none left it asks for the cure's details
                                          // instead of sending the cure.
                                          if (me->mLeftCureTimes <= 0)
                                            NetManager::Instance().GameRequest().getCureInfo(MilitaryInfo::kCureOne,
                                                                                             heroIndex);
                                          else
                                            SendMilitaryCure(MilitaryInfo::kCureOne, heroIndex);
                                        }),
                           index);
  PanelManager::Instance().ShowAlert(alert);
}
