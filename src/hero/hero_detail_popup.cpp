/*
 * Fills the hero details popup and the gained-hero popup from the config tables and the player's
 * hero data. Control starts in initialize, which reads the bundle and, for the details, hands over
 * to onDetailInfos; that settles which hero is meant, checks its rows and then fills labels,
 * pictures, talents, skills and the first tab. The talent bars, bond lines and bond cards are
 * components of their own that look up their rows by id. Textures and atlas icons taken while
 * filling are given back in OnDestroy, so the fields that hold them must stay in step with what is
 * shown.
 */
#include "hero/hero_detail_popup.h"

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "config/tables/hero_bond.h"
#include "config/tables/skill.h"
#include "core/media/texture_loader.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "hero/hero_common.h"
#include "hero/module_hero.pb.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "tween/audio/audio_manager.h"
#include "ui/back_key_manager.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/cards/card_creater.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "props/module_props.pb.h"
#include "widgets/colors/const_define.h"

namespace {

using uikit::optional_parts::SetText;

// The two config ids of the player's own role. onDetailInfos exchanges one for the other, so a
// request for either shows the one that fits the leader's gender.
constexpr int kLeaderMale = 300101;
constexpr int kLeaderFemale = 300201;

}  // namespace

// ---- TpTeamTalent

float TpTeamTalentBar::InitInfoBar(const std::string& title, const std::string& des, int evo) {
  // `evo` is the evolution that unlocks the talent, not the hero's own: above 0 the bar is locked,
  // grey and names that number; the -1 of a talent already held clears the unlock text and turns
  // the bar green.
  SetText(mLabelTitle, title);
  SetText(mLabelDes, des);
  const bool locked = evo > 0;
  SetText(mLabelUnlockEvo, locked ? LanguageUtil::Get("HeroEvolution_TalentUnlock", {std::to_string(evo)}) : "");
  for (auto* label : {mLabelTitle.get(), mLabelDes.get()})
    if (label) label->set_color(locked ? mColorGray() : mColorGreen());
  return mLabelDes ? static_cast<float>(mLabelDes->height()) : 0.0f;
}

// Collects the talents of the whole series, one for each evolution row that has a talent, and
// marks them against the hero's evolution `evo`. Rows without a talent id or a talent row are left
// out, so the list can be shorter than the series.
float TpTeamTalent::SetTalentDetails(int seriesId, int evo) {
  auto* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  auto* talents = ProtoManager::Instance().getProto<HeroTalentConfig>();
  std::vector<ItemDataCom> datas;
  if (heroes && talents) {
    if (auto rows = heroes->getHerosDataBySeriesId(seriesId)) {
      for (const HeroConfigData* row : *rows) {
        if (!row || row->talentId == 0) continue;
        const HeroTalentConfigData* t = talents->getHeroTalentData(row->talentId);
        if (!t) continue;
        // The comparison is strict, so a talent counts as held at the very evolution that brings
        // it. With `evo` 2, rows of evolution 0, 2 and 3 give -1, -1 and 3: two green talents and
        // one locked until 3.
        datas.push_back({t->talentName, t->desc, evo < row->evolution ? row->evolution : -1});
      }
    }
  }
  // The bar template decides the layout. With it the list goes to SetContent; without it the
  // talents become lines of one label, coloured by tags, where a locked talent is grey but does
  // not name its evolution.
  if (mTpTalentBar) return SetContent(datas);
  if (!mLabel) return 0.0f;
  std::string text;
  for (const ItemDataCom& d : datas) {
    if (!text.empty()) text += "\n";
    text += std::string(d.evolution < 0 ? "[16a117]" : "[8c8c8c]") + d.name + ": " + d.desc + "[-]";
  }
  // The height is read only after the text is set, as the caller is given the space this text
  // takes.
  mLabel->set_text(text.empty() ? LanguageUtil::Get("HeroDetail_Talent_None") : text);
  return static_cast<float>(mLabel->height());
}

// Lays the talents out as bars and returns the height they take. Bars are kept in mListTalents and
// used again on the next call, with entry i always showing datas[i]; a shorter list hides the
// surplus bars instead of destroying them.
float TpTeamTalent::SetContent(const std::vector<ItemDataCom>& datas) {
  engine::GameObject* tpl = mTpTalentBar ? mTpTalentBar->gameObject() : nullptr;
  if (datas.empty()) {
    if (tpl) tpl->SetActive(false);
    for (const auto& bar : mListTalents)
      if (bar) bar->gameObject()->SetActive(false);
    // With no talents the template and the bars are hidden, yet the height of one bar, 70, is
    // still reported.
    return mHeightDis;
  }
  if (!tpl) return mHeightDis;
  // Fresh copies are not switched on after they are made, unlike reused bars, so the template is
  // active while it is copied and is hidden again once the loop is done.
  if (!tpl->activeSelf()) tpl->SetActive(true);
  for (size_t i = 0; i < datas.size(); ++i) {
    TpTeamTalentBar* bar = i < mListTalents.size() ? mListTalents[i].get() : nullptr;
    if (bar) {
      if (!bar->gameObject()->activeSelf()) bar->gameObject()->SetActive(true);
    } else {
      engine::GameObject* go = engine::Instantiate(tpl, transform());
      // Bars hang downwards from 10 below the top, 70 apart: the first at -10, the second at -80,
      // the third at -150.
      go->transform()->set_localPosition({0, -10 - mHeightDis * static_cast<float>(i), 0});
      go->transform()->set_localScale(engine::Vector3::one());
      bar = go->GetComponent<TpTeamTalentBar>();
      // A slot can exist while its bar is gone. The new bar then takes that slot, since appending
      // it would break the match between bar index and talent index.
      if (i < mListTalents.size()) mListTalents[i] = bar;
      else mListTalents.emplace_back(bar);
    }
    if (bar) bar->InitInfoBar(datas[i].name, datas[i].desc, datas[i].evolution);
  }
  for (size_t i = datas.size(); i < mListTalents.size(); ++i)
    if (mListTalents[i]) mListTalents[i]->gameObject()->SetActive(false);
  tpl->SetActive(false);
  const int n = static_cast<int>(datas.size());
  // The background and the frame grow by 70 a talent. Three talents give 30 + 210 = 240 and 80 +
  // 210 = 290, and the result is 240 + 15 = 255; without mWidget the other formula gives the same,
  // 210 + 45 = 255.
  if (mWidget) mWidget->set_height(30 + static_cast<int>(mHeightDis) * n);
  if (mFramWidget) mFramWidget->set_height(80 + static_cast<int>(mHeightDis) * n);
  return mWidget ? static_cast<float>(mWidget->height()) + 15.0f : mHeightDis * static_cast<float>(n) + 45.0f;
}

// ---- TpDetailJoins

void TpDetailJoins::SetContent(int heroId, int) {
  if (!mLabel) return;
  const HeroConfigData* row = hero::HeroRow(heroId);
  auto* series = ProtoManager::Instance().getProto<HeroSeriesConfig>();
  auto* joins = ProtoManager::Instance().getProto<HeroJoinConfig>();
  const HeroSeriesConfigData* s = row && series ? series->getHeroSeriesConfigData(row->seriesId) : nullptr;
  // The text starts empty and is set in any case, so a hero without a series row clears the label
  // instead of keeping the bonds of the hero before. Bond ids without a row are passed over and
  // leave no blank line.
  std::string text;
  if (s && joins) {
    for (int id : s->heroJoins) {
      const HeroJoinData* join = joins->GetHeroJoinData(id);
      if (!join) continue;
      if (!text.empty()) text += "\n";
      text += join->JoinDesc;
    }
  }
  mLabel->set_text(text);
}

// ---- HeroJoinCard

void HeroJoinCard::Start() {
  uikit::OnClick(gameObject(), this, [](HeroJoinCard* self) { self->OnClick(); });
}

// Takes the card in as a child of this member, centred and at 0.92 of its size, and keeps it in
// mCardBase. That reference is what stops the setters from making a second card. A null card
// changes nothing.
void HeroJoinCard::PutCard(CardBase* card) {
  if (!card) return;
  card->transform()->SetParent(transform(), false);
  card->transform()->set_localPosition(engine::Vector3::zero());
  card->transform()->set_localScale({0.92f, 0.92f, 1});
  mCardBase = card;
}

// The hero card is made without an id; only SetValidStatus passes mId on to it. Call that after
// this method, or the card does not get the hero.
void HeroJoinCard::SetHeroData(int heroId) {
  if (!mCardBase) PutCard(HeroCard::createHeroCard(HeroCard::CardSize::Small));
  mId = heroId;
  mHero = true;
}

// An equipment card is given its id when it is made, so SetValidStatus has no id to pass on for
// it.
void HeroJoinCard::SetEquipId(int equipId) {
  if (!mCardBase) PutCard(CardCreater::CreateCard(equipId, equipId, module_props::DROP_TYPE_EQUIP));
  mId = equipId;
  mHero = false;
}

// Does nothing until one of the id setters has made a card. The hero id goes in first because the
// name and colour are then read back from the card; equipment fails the cast and skips that step.
// `flag` false drains the card's colour.
void HeroJoinCard::SetValidStatus(bool flag) {
  if (!mCardBase) return;
  if (auto* heroCard = dynamic_cast<HeroCard*>(mCardBase.get())) heroCard->set_heroId(mId);
  if (_heroName) _heroName->set_text(ConstDefine::GetColoredString(mCardBase->CardName(), mCardBase->CardColor()));
  UIWidgetDepthFixer::setBaseDepth(mCardBase->gameObject(), 6);
  mCardBase->setSaturation(flag ? 1.0f : 0.0f);
}

// The sources popup works with item ids. Equipment passes its own id, while a hero is first
// translated to the item id of its souls; a hero without a config row is logged and opens nothing.
void HeroJoinCard::OnClick() {
  int itemId = mId;
  if (mHero) {
    const HeroConfigData* cfg = hero::HeroRow(mId);
    if (!cfg) {
      engine::Debug::LogError(" can not find heroId : " + std::to_string(mId));
      return;
    }
    itemId = cfg->SoulID;
  }
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("item_id", itemId);
  PanelManager::Instance().ShowPopup("panels/ItemCollectPopup", bundle);
}

// ---- HeroDetailInfoPopup

HeroDetailInfoPopup::HeroDetailInfoPopup(const HeroDetailInfoPopup& o)
    : PanelBase(o),
      mBtnChangeHero(o.mBtnChangeHero), mBtnGetSoul(o.mBtnGetSoul), mBtnPlaySound(o.mBtnPlaySound), mTexBg(o.mTexBg),
      mTexRoleCard(o.mTexRoleCard), mTexCommon(o.mTexCommon), mTexSpecil(o.mTexSpecil), mLabelName(o.mLabelName),
      mLabelBattle(o.mLabelBattle), mLabelBlood(o.mLabelBlood), mLabelfDef(o.mLabelfDef), mLabelwDef(o.mLabelwDef),
      mLabelAtc(o.mLabelAtc), mLabelAtcType(o.mLabelAtcType), mLabelZz(o.mLabelZz), mLabelIntroduce(o.mLabelIntroduce),
      mLabelCommonTitle(o.mLabelCommonTitle), mLabelCommonDes(o.mLabelCommonDes), mLabelSpeTitle(o.mLabelSpeTitle),
      mLabelSpeDes(o.mLabelSpeDes), mHeroOrientation(o.mHeroOrientation), mDetailJoin(o.mDetailJoin),
      mTeamTalent(o.mTeamTalent), mBtnTabInfos(o.mBtnTabInfos), mBtnTabJoins(o.mBtnTabJoins), m_tabSkill(o.m_tabSkill),
      m_tabTalent(o.m_tabTalent), mPanelInfos(o.mPanelInfos), mPanelJoins(o.mPanelJoins), m_panelSkill(o.m_panelSkill),
      m_panelTalent(o.m_panelTalent) {}

// Visits each reference field of the class, grouped by type because one initializer list takes a
// single pointer type. The copy constructor lists the same fields, so a new reference belongs in
// both; private state such as the hero id or the current tab is in neither and starts from its
// defaults in a copy.
void HeroDetailInfoPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&mBtnChangeHero, &mBtnGetSoul, &mBtnPlaySound, &mPanelInfos, &mPanelJoins, &m_panelSkill,
                  &m_panelTalent})
    v.Visit(*r);
  for (auto* r : {&mTexBg, &mTexRoleCard, &mTexCommon, &mTexSpecil}) v.Visit(*r);
  for (auto* r : {&mLabelName, &mLabelBattle, &mLabelBlood, &mLabelfDef, &mLabelwDef, &mLabelAtc, &mLabelAtcType,
                  &mLabelZz, &mLabelIntroduce, &mLabelCommonTitle, &mLabelCommonDes, &mLabelSpeTitle, &mLabelSpeDes})
    v.Visit(*r);
  v.Visit(mHeroOrientation);
  v.Visit(mDetailJoin);
  v.Visit(mTeamTalent);
  for (auto* r : {&mBtnTabInfos, &mBtnTabJoins, &m_tabSkill, &m_tabTalent}) v.Visit(*r);
}

void HeroDetailInfoPopup::Start() {
  uikit::OnClick(mBtnChangeHero.get(), this, &HeroDetailInfoPopup::onClickChangeHero);
  uikit::OnClick(mBtnPlaySound.get(), this, &HeroDetailInfoPopup::onPlaySound);
  uikit::OnClick(mBtnGetSoul.get(), this, &HeroDetailInfoPopup::onGetSoul);
  // The null check comes first because the click is bound to the button's game object, which is
  // reached through the button. The tab is captured by value, as `t` is gone by the time of a
  // click.
  auto tab = [this](const engine::Ref<UIRadioButton>& button, TabType t) {
    if (button) uikit::OnClick(button->gameObject(), this, [t](HeroDetailInfoPopup* self) { self->SetTabIndex(t); });
  };
  tab(mBtnTabInfos, TabType::Infos);
  tab(mBtnTabJoins, TabType::Joins);
  tab(m_tabSkill, TabType::Skill);
  tab(m_tabTalent, TabType::Talent);
  PanelBase::Start();
  hero::MakeFrame(this, kFrameHeight, "HeroDetailPopup_Title", nullptr,
                  engine::Bind(this, &HeroDetailInfoPopup::onClickBack));
  // Paired with RemoveBackKeyHandler in OnDestroy; without that the manager would keep a handler
  // to a destroyed popup.
  BackKeyManager::Instance().AddBackKeyHandler(this);
}

// A positive "heroId" asks for a hero by config id, otherwise "packpos" picks an owned one.
// "btntype" and "tabtype" count only above 0, so leaving them out keeps the defaults, back and
// Infos; 4 as "tabtype", for example, opens on the bonds.
void HeroDetailInfoPopup::initialize(const BundlePtr& bundle) {
  if (bundle) {
    mHeroId = bundle->getValue<int>("heroId");
    mPackPos = bundle->getValue<int>("packpos");
    if (const int b = bundle->getValue<int>("btntype"); b > 0) mBtnType = static_cast<BtnType>(b);
    if (const int t = bundle->getValue<int>("tabtype"); t > 0) mRequestedTab = static_cast<TabType>(t);
  } else {
    mPackPos = 0;
  }
  if (mBtnGetSoul) {
    // The soul button is hidden by a scale of 0, not switched off, and is shown only for "btntype"
    // 3.
    const float s = mBtnType == BtnType::getSoul ? 1.0f : 0.0f;
    mBtnGetSoul->transform()->set_localScale({s, s, s});
  }
  onDetailInfos();
}

void HeroDetailInfoPopup::onDetailInfos() {
  // Settled before mHeroId is touched, because the owned branch below writes the hero's config id
  // into it. From here on IsSoul, not the id, tells table values from server values.
  IsSoul = mHeroId > 0;
  const PlayerData& p = PlayerData::Instance();
  const module_hero::PBHero* h = p.getHeroPkgInfoAt(mPackPos);
  if (IsSoul) {
    // The leader at pack position 1 decides which leader id is shown: if that hero's row has a
    // gender other than 1, a request for 300101 becomes 300201. Without a leader or its row the
    // requested id stays.
    if (mHeroId == kLeaderMale || mHeroId == kLeaderFemale) {
      if (const module_hero::PBHero* leader = p.getHeroPkgInfoAt(1))
        if (const HeroConfigData* lr = hero::HeroRow(leader->base_info().hero_id()))
          mHeroId = lr->gender == 1 ? kLeaderMale : kLeaderFemale;
    }
  } else if (h) {
    mHeroId = h->base_info().hero_id();
  }
  const HeroConfigData* cfg = hero::HeroRow(mHeroId);
  auto* seriesTable = ProtoManager::Instance().getProto<HeroSeriesConfig>();
  const HeroSeriesConfigData* series = cfg && seriesTable ? seriesTable->getHeroSeriesConfigData(cfg->seriesId) : nullptr;
  const HeroResConfigData* res = cfg ? hero::ResRow(cfg->resId) : nullptr;
  // Every row used further down is checked here, before anything is drawn, so the code below reads
  // cfg, series and res without tests. The last condition does the same for `h`, which the server
  // values need.
  if (!cfg || !series || !res || (!IsSoul && !h)) {
    // Nothing to show for that hero: say so and leave.
    engine::Debug::LogError("HeroDetailInfoPopup: hero " + std::to_string(mHeroId) + " at " + std::to_string(mPackPos) +
                            " cannot be shown");
    PanelManager::Instance().ClosePopup(std::string(kPath));
    return;
  }
  // The sounds are stored before the call, as onPlaySound picks from mSounds; this plays one voice
  // line on opening.
  mSounds = cfg->heroSounds;
  onPlaySound(nullptr);
  SetText(mLabelZz, std::to_string(cfg->aptitude));
  SetText(mLabelAtcType, hero::AtkCaption(cfg->atkType));
  // Table values belong to level 1, so only an owned hero replaces this with its own level.
  int level = 1;
  if (IsSoul) {
    SetText(mLabelBattle, std::to_string(cfg->power));
    SetText(mLabelBlood, std::to_string(cfg->hp));
    SetText(mLabelAtc, std::to_string(cfg->atk));
    SetText(mLabelwDef, std::to_string(cfg->wuliDef));
    SetText(mLabelfDef, std::to_string(cfg->fashuDef));
  } else {
    const auto& f = h->fight_info();
    SetText(mLabelBattle, std::to_string(f.power()));
    SetText(mLabelBlood, std::to_string(f.hp()));
    SetText(mLabelAtc, std::to_string(f.atk()));
    SetText(mLabelwDef, std::to_string(f.wuli_def()));
    SetText(mLabelfDef, std::to_string(f.fashu_def()));
    level = h->base_info().hero_level();
  }
  if (mLabelName) {
    mLabelName->set_text(hero::NameLine(hero::ShownName(mPackPos, *cfg), cfg->evolution, level));
    mLabelName->set_color(ConstDefine::GetColor(cfg->color));
  }
  if (mHeroOrientation) mHeroOrientation->SetData(cfg);
  hero::LoadPicture(res->battleImage, mHeroId, mTexRoleCard);
  hero::LoadPicture(res->backImage, mHeroId, mTexBg);
  if (mTeamTalent) mTeamTalent->SetTalentDetails(cfg->seriesId, cfg->evolution);
  // The first skill fills the common slot and the second the special one. A hero with fewer skills
  // leaves the remaining slot as the prefab has it.
  if (!cfg->skillIds.empty()) SetSkillContent(cfg->skillIds[0], 0);
  if (cfg->skillIds.size() >= 2) SetSkillContent(cfg->skillIds[1], 1);
  SetText(mLabelIntroduce, series->heroIntro);
  // Comes last because the bonds tab is filled from mHeroId, which may have been replaced above.
  // The current tab is None on opening, so this first call is not taken for a repeat.
  SetTabIndex(mRequestedTab);
}

// Index 0 is the common slot, any other the special one. An unknown skill leaves the slot
// untouched, while an unknown type is logged and still shows the name, only without the type text
// in front. The icon path field goes along so that the atlas icon held can be released later.
void HeroDetailInfoPopup::SetSkillContent(int skillId, int index) {
  auto* skills = ProtoManager::Instance().getProto<SkillDescConfig>();
  const SkillDescConfigData* skill = skills ? skills->getSkill(skillId) : nullptr;
  if (!skill) return;
  std::string prefix;
  switch (skill->skillType) {
    case 1: prefix = LanguageUtil::Get("SKILL_PUTONG"); break;
    case 2: prefix = LanguageUtil::Get("SKILL_JINNEG"); break;
    case 3: prefix = LanguageUtil::Get("SKILL_NUQI"); break;
    default: engine::Debug::LogError("skill_desc_config skill type error, skillId " + std::to_string(skillId)); break;
  }
  SetText(index == 0 ? mLabelCommonTitle : mLabelSpeTitle, prefix + skill->skillName);
  SetText(index == 0 ? mLabelCommonDes : mLabelSpeDes, skill->skillDesc);
  hero::SetAtlasIcon((index == 0 ? mTexCommon : mTexSpecil).get(), index == 0 ? mIconPath1 : mIconPath2, skill->skillIcon);
}

void HeroDetailInfoPopup::onPlaySound(engine::GameObject*) {
  // Leaves early so that the random pick has at least one entry to choose from. A picked id below
  // 1 stays silent.
  if (mSounds.empty()) return;
  const int id = mSounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(mSounds.size())))];
  if (id < 1) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(id);
}

// Keeps buttons and panels in step: exactly the one whose type equals `t` is checked or active,
// and missing ones are skipped. Choosing the current tab again returns at once.
void HeroDetailInfoPopup::SetTabIndex(TabType t) {
  if (t == mTabType) return;
  mTabType = t;
  const std::pair<UIRadioButton*, TabType> buttons[] = {{mBtnTabInfos.get(), TabType::Infos},
                                                         {m_tabSkill.get(), TabType::Skill},
                                                         {m_tabTalent.get(), TabType::Talent},
                                                         {mBtnTabJoins.get(), TabType::Joins}};
  for (const auto& [button, type] : buttons)
    if (button) button->set_isChecked(type == t);
  const std::pair<engine::GameObject*, TabType> panels[] = {{mPanelInfos.get(), TabType::Infos},
                                                             {m_panelSkill.get(), TabType::Skill},
                                                             {m_panelTalent.get(), TabType::Talent},
                                                             {mPanelJoins.get(), TabType::Joins}};
  for (const auto& [panel, type] : panels)
    if (panel) panel->SetActive(type == t);
  // The bonds are built on the first visit only, so opening the popup on another tab does not pay
  // for them. They keep the hero of that visit.
  if (t == TabType::Joins && !isJoinInit) {
    isJoinInit = true;
    if (mDetailJoin) mDetailJoin->SetContent(mHeroId, mPackPos);
  }
}

void HeroDetailInfoPopup::onClickChangeHero(engine::GameObject*) {
  const PlayerData& p = PlayerData::Instance();
  // An index of -1 means the hero is not in that team. The main team goes first: main -1 and
  // support 2 send "hero" 2 with "teamIndex" 2, and a hero in neither team opens nothing.
  const int a = p.heroTeam ? p.heroTeam->getTeamIndex(mPackPos) : -1;
  const int s = p.heroSupportTeam ? p.heroSupportTeam->getTeamIndex(mPackPos) : -1;
  if (a < 0 && s < 0) return;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("hero", a >= 0 ? 1 : 2);
  bundle->setValue("teamIndex", a >= 0 ? a : s);
  PanelManager::Instance().ShowPopup("panels/partner/PartnerChangePopup", bundle);
  PanelManager::Instance().ClosePopup(std::string(kPath));
}

void HeroDetailInfoPopup::onGetSoul(engine::GameObject*) {
  const HeroConfigData* cfg = hero::HeroRow(mHeroId);
  if (!cfg) return;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("item_id", cfg->SoulID);
  PanelManager::Instance().ShowPopup("panels/ItemCollectPopup", bundle);
}

void HeroDetailInfoPopup::onClickBack(engine::GameObject*) { PanelManager::Instance().ClosePopup(std::string(kPath)); }

bool HeroDetailInfoPopup::onBackKey() {
  onClickBack(nullptr);
  return true;
}

void HeroDetailInfoPopup::OnDestroy() {
  // The managers are asked for only while they exist, since this can run after they are gone.
  if (BackKeyManager::isInstance()) BackKeyManager::Instance().RemoveBackKeyHandler(this);
  // Only the two loaded pictures are unloaded as textures. The skill icons belong to the atlas and
  // are released by path below, and an empty path means that no icon was taken.
  for (auto* slot : {&mTexRoleCard, &mTexBg})
    if (*slot)
      if (auto* t = dynamic_cast<engine::Texture2D*>((*slot)->mainTexture())) TextureLoader::Unload(t);
  if (!IconAtlas::isInstance()) return;
  if (!mIconPath1.empty()) IconAtlas::Instance().releaseItem(mIconPath1);
  if (!mIconPath2.empty()) IconAtlas::Instance().releaseItem(mIconPath2);
}

// ---- GainHeroPopup

void GainHeroPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(m_heroTex);
  v.Visit(m_labelTitle);
  v.Visit(m_heroName);
  v.Visit(m_heroType);
  v.Visit(m_btnDetail);
  v.Visit(m_mask);
}

void GainHeroPopup::Start() {
  uikit::OnClick(m_btnDetail.get(), this, &GainHeroPopup::OnClickDetail);
  uikit::OnClick(m_mask.get(), this, &GainHeroPopup::OnClickMask);
  mTextureId = 1;
  PanelBase::Start();
}

void GainHeroPopup::OnDestroy() {
  if (m_heroTex)
    if (auto* t = dynamic_cast<engine::Texture2D*>(m_heroTex->mainTexture())) TextureLoader::Unload(t);
}

// Follows pack position to hero, config row and picture row, and stops at the first gap with the
// prefab's look unchanged. A picture row implies a config row, which is why cfg is used below
// without a test.
void GainHeroPopup::initialize(const BundlePtr& bundle) {
  mHeroPos = bundle ? bundle->getValue<int>("heroPos") : 0;
  const module_hero::PBHero* h = PlayerData::Instance().getHeroPkgInfoAt(mHeroPos);
  const HeroConfigData* cfg = h ? hero::HeroRow(h->base_info().hero_id()) : nullptr;
  const HeroResConfigData* res = cfg ? hero::ResRow(cfg->resId) : nullptr;
  if (!res) return;
  // The callback holds its own reference to the widget and not the popup, so it can run after the
  // popup has closed. A picture that arrives for a vanished widget is unloaded there, as OnDestroy
  // can no longer do it.
  engine::Ref<uikit::UITexture> tex = m_heroTex;
  TextureLoader::Load<int>(
      res->imageName,
      [tex](engine::Texture2D* loaded, int) {
        if (!loaded) return;
        if (!tex) {
          TextureLoader::Unload(loaded);
          return;
        }
        tex->set_mainTexture(loaded);
      },
      0);
  SetText(m_heroName, ConstDefine::GetColoredString(cfg->heroName, cfg->color));
  auto* orientations = ProtoManager::Instance().getProto<HeroOrientationConfig>();
  const HeroOrientationConfigData* o = orientations ? orientations->getHeroOrientationConfigData(cfg->orientationId) : nullptr;
  if (o) SetText(m_heroType, o->orientationName);
}

// Opens the details of the same pack position on top of this popup, which stays open. A "btntype"
// of 1 keeps the soul button hidden there. Without a valid position there is no hero to show, so
// the popup logs that and closes itself.
void GainHeroPopup::OnClickDetail(engine::GameObject*) {
  if (mHeroPos <= 0) {
    engine::Debug::LogError("GainHeroPopup : heroPos error.");
    PanelManager::Instance().ClosePopup(gameObject());
    return;
  }
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("packpos", mHeroPos);
  bundle->setValue("btntype", 1);
  PanelManager::Instance().ShowPopup(HeroDetailInfoPopup::kPath, bundle);
}

void GainHeroPopup::OnClickMask(engine::GameObject*) { PanelManager::Instance().ClosePopup(std::string(kPath)); }
