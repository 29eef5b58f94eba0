/*
 * Shows what a hero gains by evolving and sends the evolution request. InitInfos with a team
 * position only asks the server; the figures come back as a message, and InitInfos with the bundle
 * draws them and stores the pack position and the level, silver and material flags. The button
 * handler decides from those stored values, so they are only as fresh as the last reply. After an
 * evolution the tab asks again, and the same path redraws it.
 */
#include "team/tp_evolution.h"

#include <memory>
#include <vector>

#include "bundle/bundle.h"
#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "config/tables/hero_bond.h"
#include "config/tables/item.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/debug.h"
#include "engine/transform.h"
#include "equip/equip_widgets.h"
#include "guide/tutorial/guide_manager.h"
#include "hero/hero_common.h"
#include "hero/hero_prefab_parts.h"
#include "hero/module_hero.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "prefab_kit/prefab_kit.h"
#include "team/tp_equip.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/card_creater.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "ui/overlay/toasts.h"

namespace {

constexpr int kEvolutionCardDepth = 7;

using net_access::Request;

using uikit::optional_parts::SetText;

// Puts one number into a text with a placeholder: with a text of "Stage {0}", the value 3 gives
// "Stage 3".
std::string Key(const char* key, int value) { return LanguageUtil::Get(key, std::vector<std::string>{std::to_string(value)}); }

}  // namespace

// Builds the widgets in code and wires them to the tab's fields. Current values stand in the left
// column and those after evolving in the right one, and the label names end in 1 and 2 to match.
TpEvolution* TpEvolution::BuildTemplate(engine::GameObject* parent) {
  using namespace prefab_kit;
  using HeroPrefabs::Caption;
  using HeroPrefabs::Value;
  engine::GameObject* go = Child("TpEvolution", parent);
  auto* tab = go->AddComponent<TpEvolution>();
  engine::GameObject* panel = Child("Panel", go);
  tab->mPanelTp = panel;
  tab->mLabelEvoCount1 = Value("EvoCount1", panel, {-110, 115, 0}, 160);
  Sprite("Arrow", panel, {30, 115, 0}, 40, 24, "arrow_right", 3);
  tab->mLabelEvoCount2 = Value("EvoCount2", panel, {150, 115, 0}, 160);
  // Makes the two value labels of one row at the same height. For example, "Blood" at 50 gives
  // Blood1 at x -60 for now and Blood2 at x 150 for the next stage.
  auto line = [&](const char* name, float y, engine::Ref<uikit::UILabel>* now, engine::Ref<uikit::UILabel>* next) {
    *now = Value((std::string(name) + "1").c_str(), panel, {-60, y, 0}, 100);
    *next = Value((std::string(name) + "2").c_str(), panel, {150, y, 0}, 100);
  };
  // The attack captions are kept as fields, unlike the fixed captions below, because their text
  // depends on the hero's attack type and is set with each reply.
  tab->mLabelAtc1 = Value("Atc1", panel, {-190, 80, 0}, 100);
  tab->mLabelAtc2 = Value("Atc2", panel, {60, 80, 0}, 80);
  line("AtcCount", 80, &tab->mLabelAtcCount1, &tab->mLabelAtcCount2);
  Caption("HpCaption", panel, {-190, 50, 0}, "EM_LIFE_MAX", 100);
  line("Blood", 50, &tab->mLabelBloodCount1, &tab->mLabelBloodCount2);
  Caption("wDefCaption", panel, {-190, 20, 0}, "EM_WULI_DEF", 100);
  line("wDef", 20, &tab->mLabelwDefCount1, &tab->mLabelwDefCount2);
  Caption("fDefCaption", panel, {-190, -10, 0}, "EM_FASHU_DEF", 100);
  line("fDef", -10, &tab->mLabelfDefCount1, &tab->mlabelfDefCount2);
  tab->mLabelTalent = Label("Talent", panel, {0, -45, 0}, OneLine(460, 6, 18));
  // An empty holder for the material card, which is not part of the template and is made when a
  // reply first names a material.
  tab->mTransRoot = Child("Material", panel, {-190, -105, 0})->transform();
  tab->mLabelName = Label("MaterialName", panel, {-60, -90, 0}, OneLine(160, 6, 18));
  tab->mLabelCurSoul = Label("CurSoul", panel, {-60, -118, 0}, OneLine(160, 6, 18));
  Caption("CostCaption", panel, {90, -105, 0}, "HeroTeamPopup_Evo_Cost", 80);
  tab->mLabelCost = Value("Cost", panel, {180, -105, 0}, 100);
  tab->mButtonEvo = Button("BtnEvolution", panel, {0, -170, 0}, 160, 50, "btn_common", 5,
                           LanguageUtil::Get("HeroEvoPopup_Button"), OneLine(150, 6, 20));
  tab->mButtonEvo->AddComponent<ButtonCommon>();
  // The template itself stays hidden; it exists to be copied.
  go->SetActive(false);
  return tab;
}

// Takes over the widget references only. The material card, the pack position and the flags are
// left out, as they belong to the hero a tab is showing. A new widget field has to be added here
// and in VisitRefs as well.
TpEvolution::TpEvolution(const TpEvolution& o)
    : HeroTeamBase(o), IMsgHandler(o),
      mPanelTp(o.mPanelTp),
      mButtonEvo(o.mButtonEvo),
      mTransRoot(o.mTransRoot),
      mLabelEvoCount1(o.mLabelEvoCount1),
      mLabelEvoCount2(o.mLabelEvoCount2),
      mLabelAtc1(o.mLabelAtc1),
      mLabelAtc2(o.mLabelAtc2),
      mLabelAtcCount1(o.mLabelAtcCount1),
      mLabelAtcCount2(o.mLabelAtcCount2),
      mLabelBloodCount1(o.mLabelBloodCount1),
      mLabelBloodCount2(o.mLabelBloodCount2),
      mLabelwDefCount1(o.mLabelwDefCount1),
      mLabelwDefCount2(o.mLabelwDefCount2),
      mLabelfDefCount1(o.mLabelfDefCount1),
      mlabelfDefCount2(o.mlabelfDefCount2),
      mLabelCurSoul(o.mLabelCurSoul),
      mLabelCost(o.mLabelCost),
      mLabelName(o.mLabelName),
      mLabelTalent(o.mLabelTalent) {}

// The message manager is given a plain pointer to this tab, so the tab must be taken off before
// its memory goes. The isInstance check avoids touching the manager when it no longer exists at
// shutdown.
TpEvolution::~TpEvolution() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// Besides the template's widgets this reports the material card, which the tab creates itself at
// run time.
void TpEvolution::VisitRefs(engine::RefVisitor& v) {
  HeroTeamBase::VisitRefs(v);
  v.Visit(mPanelTp);
  v.Visit(mButtonEvo);
  v.Visit(mTransRoot);
  for (auto* l : {&mLabelEvoCount1, &mLabelEvoCount2, &mLabelAtc1, &mLabelAtc2, &mLabelAtcCount1, &mLabelAtcCount2,
                  &mLabelBloodCount1, &mLabelBloodCount2, &mLabelwDefCount1, &mLabelwDefCount2, &mLabelfDefCount1,
                  &mlabelfDefCount2, &mLabelCurSoul, &mLabelCost, &mLabelName, &mLabelTalent})
    v.Visit(*l);
  v.Visit(mItemCard);
}

void TpEvolution::Start() {
  uikit::OnClick(mButtonEvo.get(), this, &TpEvolution::onClickEvolution);
  Listen();
}

// Runs from Start and again from each InitInfos with a team position, so the same handler is
// registered repeatedly.
void TpEvolution::Listen() {
  MsgManager::Instance().AddMsgHandler(MsgID::HERO_EVOLUTION_INFO, this);
  MsgManager::Instance().AddMsgHandler(MsgID::HERO_EVOLUTION, this);
}

void TpEvolution::OnDestroy() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void TpEvolution::setDepth(int mainDepth) {
  team_tabs::SetPartDepth(mPanelTp.get(), mainDepth + 1);
}

// Sends a question and draws nothing itself. Without team data or without a hero at that position
// it returns early, and the tab keeps what it showed before.
void TpEvolution::InitInfos(int teamPos) {
  const PlayerData& p = PlayerData::Instance();
  const int heroPos = p.heroTeam ? p.heroTeam->getHeroPosAtTeamIndex(teamPos) : -1;
  if (heroPos < 0) return;
  // A new tab asks before its Start has run: the reply must find it listening.
  Listen();
  Request().HeroEvolutionInfo(heroPos);
}

// The result of an evolution is handled only by the shown tab, while an info reply is drawn
// whether the tab is shown or not.
void TpEvolution::HandleMessage(int msgId, const BundlePtr& bundle) {
  // A hidden tab asks nothing: its question would redraw the evolution screen with its hero.
  if (msgId == MsgID::HERO_EVOLUTION) {
    if (team_tabs::IsShown(this)) onEvolution(bundle);
  } else if (msgId == MsgID::HERO_EVOLUTION_INFO) {
    InitInfos(bundle);
  }
}

void TpEvolution::SetButtonEnabled(bool enabled) {
  if (!mButtonEvo) return;
  if (auto* button = mButtonEvo->GetComponent<ButtonCommon>()) button->set_isEnabled(enabled);
}

// Draws a reply in steps: the hero's current values, then the level check, then the next stage
// with its cost and material. Each early return leaves the later steps undone, so a value needed
// in all cases has to be set before the first of them.
void TpEvolution::InitInfos(const BundlePtr& bundle) {
  if (!bundle) return;
  isMax = bundle->getValue<bool>("IsMax");
  mPackPos = bundle->getValue<int>("HeroPos");
  const PlayerData& p = PlayerData::Instance();
  const module_hero::PBHero* h = p.getHeroPkgInfoAt(mPackPos);
  // A pack position without a hero and a hero without a config row both end in a null row, so one
  // check covers them before either pointer is used.
  const HeroConfigData* row = h ? hero::HeroRow(h->base_info().hero_id()) : nullptr;
  if (!row) {
    engine::Debug::LogError(" the HeroPos is Errow :  " + std::to_string(mPackPos));
    return;
  }
  SetText(mLabelEvoCount1, Key("Hero_Evolution", row->evolution));
  const std::string caption = hero::AtkCaption(row->atkType);
  SetText(mLabelAtc1, caption);
  SetText(mLabelAtc2, caption);
  const auto& f = h->fight_info();
  SetText(mLabelAtcCount1, std::to_string(f.atk()));
  SetText(mLabelwDefCount1, std::to_string(f.wuli_def()));
  SetText(mLabelfDefCount1, std::to_string(f.fashu_def()));
  SetText(mLabelBloodCount1, std::to_string(f.hp()));
  // Reaching the required level exactly is enough.
  mLevelEnough = h->base_info().hero_level() >= bundle->getValue<int>("nLevel");
  // At the last stage there is nothing to compare with, so the right column is cleared and the
  // button disabled. The silver and material flags are not touched on this path.
  if (isMax) {
    onSetEmpty();
    SetText(mLabelTalent, LanguageUtil::Get("HeroDetail_Talent_None"));
    SetButtonEnabled(false);
    return;
  }
  // The tab is reused for other heroes, so the button has to be enabled again after one at the
  // last stage.
  SetButtonEnabled(true);
  SetText(mLabelEvoCount2, Key("Hero_Evolution_Green", row->evolution + 1));
  auto info = bundle->getValue<std::shared_ptr<module_hero::PBHeroFightInfo>>("Info");
  // The reply holds the gain and not the new total: 500 attack with a gain of 40 shows 540.
  // Without the info an empty message stands for it, and the right column then equals the left.
  const module_hero::PBHeroFightInfo gain = info ? *info : module_hero::PBHeroFightInfo();
  SetText(mLabelAtcCount2, std::to_string(f.atk() + gain.atk()));
  SetText(mLabelwDefCount2, std::to_string(f.wuli_def() + gain.wuli_def()));
  SetText(mlabelfDefCount2, std::to_string(f.fashu_def() + gain.fashu_def()));
  SetText(mLabelBloodCount2, std::to_string(f.hp() + gain.hp()));
  // The next stage is a config row of its own, reached through nextHeroId, so the talent is read
  // from that row and not from the current one.
  const HeroConfigData* next = hero::HeroRow(row->nextHeroId);
  if (next && next->talentId >= 1) {
    auto* talents = ProtoManager::Instance().getProto<HeroTalentConfig>();
    if (const HeroTalentConfigData* talent = talents ? talents->getHeroTalentData(next->talentId) : nullptr)
      SetText(mLabelTalent, LanguageUtil::Get("HeroDetail_Talent_Des", std::vector<std::string>{talent->talentName, talent->desc}));
  }
  const int cost = bundle->getValue<int>("TongQian");
  // Compared in 64 bits, as silver can be larger than an int. Having exactly the cost is enough.
  mSilverEnough = p.silver >= static_cast<int64_t>(cost);
  SetText(mLabelCost, LanguageUtil::CompressNumber(cost));
  const auto stuff = bundle->getValue<std::vector<module_hero::PBHeroEvoStuff>>("StuffList");
  if (stuff.empty()) {
    mMaterailEnough = true;
    onSetEmpty();
    return;
  }
  // Only the first material of the list is shown and counted.
  const module_props::PBPropsInfo& material = stuff.front().props_info();
  // The card is created once and kept. Later replies just give it a new item id, after turning it
  // back on in case onSetEmpty had hidden it.
  if (!mItemCard && mTransRoot) {
    CardBase* made = CardCreater::CreateCard(material.props_id(), material.props_info_id(), material.props_type());
    if (auto* card = dynamic_cast<ItemCard*>(made)) {
      card->transform()->SetParent(mTransRoot.get(), false);
      card->transform()->set_localScale(engine::Vector3::one());
      card->transform()->set_localPosition(engine::Vector3::zero());
      UIWidgetDepthFixer::setBaseDepth(card->gameObject(), kEvolutionCardDepth);
      mItemCard = card;
    } else if (made) {
      engine::Object::Destroy(made->gameObject());
    }
  } else if (mItemCard) {
    mItemCard->gameObject()->SetActive(true);
  }
  if (mItemCard) mItemCard->set_ItemId(material.props_info_id());
  const int have = p.getSoulNumBySoulId(material.props_info_id());
  const int need = stuff.front().need_num();
  mMaterailEnough = have >= need;
  // With 3 of 10 the owned count is red and the rest keeps the normal colour; with 10 of 10 the
  // whole text is in the normal colour and the flag is true.
  SetText(mLabelCurSoul, have < need ? "[ec3f3f]" + std::to_string(have) + "[-][64372d]/" + std::to_string(need)
                                     : "[64372d]" + std::to_string(have) + "/" + std::to_string(need));
  auto* items = ProtoManager::Instance().getProto<ItemConfig>();
  if (const ItemConfigData* item = items ? items->getItemConfigData(material.props_info_id()) : nullptr) {
    SetText(mLabelName, item->ItemName);
    if (mLabelName) mLabelName->set_color(ConstDefine::GetColor(item->ItemColor));
  }
}

// Clears the next stage, the cost and the material but leaves the current values and the talent
// text alone. The card is hidden, not destroyed, so that a later reply can use it again.
void TpEvolution::onSetEmpty() {
  for (auto* l : {&mLabelEvoCount2, &mLabelAtcCount2, &mlabelfDefCount2, &mLabelwDefCount2, &mLabelBloodCount2,
                  &mLabelName, &mLabelCurSoul})
    SetText(*l, "");
  SetText(mLabelCost, "0");
  if (mItemCard && mItemCard->gameObject()->activeSelf()) mItemCard->gameObject()->SetActive(false);
}

// Checks level, material and silver in that order and reports only the first that fails. A hero
// short of both level and silver gets just the level toast. Missing silver brings up a question
// whose OK button asks for the silver purchase information.
void TpEvolution::onClickEvolution(engine::GameObject*) {
  if (!mLevelEnough) {
    ToastText(LanguageUtil::Get("Hero_EvolutionOverflow"), 0.5f);
    return;
  }
  if (!mMaterailEnough) {
    ToastText(LanguageUtil::Get("Hero_EvolutionMaterial"), 0.5f);
    return;
  }
  if (mSilverEnough) {
    GuideManager* guide = GuideManager::Instance();
    // While a tutorial is running, this click also moves it to its next step, before the request
    // is sent.
    if (guide && guide->IsGuiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
    Request().HeroEvolution(mPackPos);
    return;
  }
  auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("Hero_EvolutionSilver"), true);
  alert->labelOK = LanguageUtil::Get("Hero_EvolutiontoZC");
  alert->setOKHandler<int>([](int) { Request().RequestBuyMoneyInfo(true); }, 0);
  PanelManager::Instance().ShowAlert(alert);
}

// Asks for the figures again so that the tab shows the stage just reached. A negative pack
// position means no hero has been drawn yet, so there is nothing to ask about. The delay is
// written into the shared bundle, so other holders of that bundle see it too.
void TpEvolution::onEvolution(const BundlePtr& bundle) {
  if (!bundle || mPackPos < 0) return;
  bundle->setValue("delay", 0.2f);
  Request().HeroEvolutionInfo(mPackPos);
}
