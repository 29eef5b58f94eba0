/*
 * Builds and drives the bond page: a list of collapsible team hero items and a list of advice
 * rows, each filled the first time its tab is chosen. A tap on an item goes through SimpleClick to
 * onClickTeamItem, which toggles items and sets mTweening; while that flag is set, Update restacks
 * the list from the animated heights. The item's delayed callback then reaches TweeningEnd, which
 * restacks once more, clears the flag and restricts the drag area. Advice rows arrive in batches
 * and find their data by index in one sorted vector, so its order must hold until the last batch
 * is in.
 */
#include "hero/partner_hero_join.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/equip.h"
#include "config/tables/game_consts.h"
#include "config/tables/hero.h"
#include "config/tables/hero_bond.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "hero/hero_common.h"
#include "hud/screen_opener.h"
#include "player/model/player_data.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/async_instantiate.h"
#include "widgets/controls/ui_dragable_object.h"
#include "widgets/controls/ui_radio_button.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace {

using uikit::optional_parts::SetText;

// Returns null if no card could be created. Callers keep the card in mHeroCard and only change its
// hero id on later calls, so each item or row makes one card.
HeroCard* SmallCard(engine::Transform* parent, int heroId) {
  HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Small);
  if (!card) return nullptr;
  if (parent) card->transform()->SetParent(parent, false);
  // Position and scale are reset after parenting, so the card sits exactly on its parent's origin
  // at normal size.
  card->transform()->set_localPosition(engine::Vector3::zero());
  card->transform()->set_localScale(engine::Vector3::one());
  card->set_heroId(heroId);
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 10);
  return card;
}

// Animates the background over 0.2 s. Finish handlers left on the tween are cleared, because the
// end of the animation is signalled by the item's own 0.3 s timer and not by the tween.
void HeightTo(uikit::UISprite* bkg, int height) {
  if (!bkg) return;
  if (uikit::TweenHeight* tw = uikit::TweenHeight::Begin(bkg, 0.2f, height)) tw->onFinished.clear();
}

using hero::Desc;

}  // namespace

// ---- HeroJoinSimple

HeroJoinSimple::HeroJoinSimple() {
  // Invoke and SendMessage name their target by string, so the names registered here must match
  // those strings exactly.
  RegisterMethod("OnDrag", &HeroJoinSimple::OnDrag);
  RegisterMethod("OnPress", &HeroJoinSimple::OnPress);
  RegisterMethod("DelayCallback", &HeroJoinSimple::DelayCallback);
}

// SimpleClick and mClickItemCallback are left out on purpose of the copy list: they are NotCopied,
// and a clone gets its own from the page that creates it. The methods are registered again because
// this constructor does not run the default one.
HeroJoinSimple::HeroJoinSimple(const HeroJoinSimple& o)
    : MonoBase(o), m_cardParent(o.m_cardParent), m_joinParent(o.m_joinParent), m_nameLabel(o.m_nameLabel),
      m_progressLabel(o.m_progressLabel), m_hpLabel(o.m_hpLabel), m_AtcType(o.m_AtcType), m_atkLabel(o.m_atkLabel),
      m_wDefLabel(o.m_wDefLabel), m_fDefLabel(o.m_fDefLabel), m_level(o.m_level), m_joinLabel(o.m_joinLabel),
      m_bkg(o.m_bkg), m_arrow(o.m_arrow), m_joinsGo(o.m_joinsGo), m_dragGo(o.m_dragGo), mFlag(o.mFlag),
      mLastLabel(o.mLastLabel), mLabels(o.mLabels), mHeroCard(o.mHeroCard) {
  RegisterMethod("OnDrag", &HeroJoinSimple::OnDrag);
  RegisterMethod("OnPress", &HeroJoinSimple::OnPress);
  RegisterMethod("DelayCallback", &HeroJoinSimple::DelayCallback);
}

// Visits each Ref the item holds, the elements of mLabels included. A new Ref member has to be
// added here and to the copy constructor's list.
void HeroJoinSimple::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_cardParent);
  v.Visit(m_joinParent);
  for (auto* r : {&m_nameLabel, &m_progressLabel, &m_hpLabel, &m_AtcType, &m_atkLabel, &m_wDefLabel, &m_fDefLabel,
                  &m_level, &m_joinLabel, &mLastLabel})
    v.Visit(*r);
  v.Visit(m_bkg);
  v.Visit(m_arrow);
  v.Visit(m_joinsGo);
  v.Visit(m_dragGo);
  for (auto& l : mLabels) v.Visit(l);
  v.Visit(mHeroCard);
}

void HeroJoinSimple::Start() {
  // A vertical scale of -1 is the closed state of the arrow; set_IsShowDetail turns it to 1 when
  // the item opens.
  if (m_arrow) m_arrow->transform()->set_localScale({1, -1, 1});
  uikit::OnClick(gameObject(), this, [](HeroJoinSimple* self) {
    // The delegate is looked up at tap time, so it may be assigned before or after Start runs.
    if (self->SimpleClick.get()) self->SimpleClick.get()(self);
  });
}

// Fills the item from one of two sources. A heroPos above 0 takes the live fight values of the
// hero at that position; otherwise the configuration row supplies base values and the level is
// shown as 1.
void HeroJoinSimple::SetData(const HeroTeamJoinData& data) {
  if (!mHeroCard) mHeroCard = SmallCard(m_cardParent.get(), data.heroId);
  if (mHeroCard) mHeroCard->set_heroId(data.heroId);
  const HeroConfigData* row = hero::HeroRow(data.heroId);
  // Position 1 shows the player's own role name in place of the card name.
  SetText(m_nameLabel, data.heroPos == 1 ? PlayerData::Instance().roleName : (mHeroCard ? mHeroCard->CardName() : ""));
  if (row) {
    if (m_nameLabel) m_nameLabel->set_color(ConstDefine::GetColor(row->color));
    SetText(m_AtcType, hero::AtkCaption(row->atkType));
  }
  if (data.heroPos > 0) {
    const module_hero::PBHero* hero = PlayerData::Instance().getHeroPkgInfoAt(data.heroPos);
    // With no hero at the position, the name and colour set above stay, but the stats and the bond
    // list are not filled.
    if (!hero) return;
    const auto& f = hero->fight_info();
    SetText(m_hpLabel, std::to_string(f.hp()));
    SetText(m_atkLabel, std::to_string(f.atk()));
    SetText(m_wDefLabel, std::to_string(f.wuli_def()));
    SetText(m_fDefLabel, std::to_string(f.fashu_def()));
    SetText(m_level, std::to_string(hero->base_info().hero_level()));
    SetJoinList(data.joinList);
  } else if (row) {
    SetText(m_hpLabel, std::to_string(row->hp));
    SetText(m_atkLabel, std::to_string(row->atk));
    SetText(m_wDefLabel, std::to_string(row->wuliDef));
    SetText(m_fDefLabel, std::to_string(row->fashuDef));
    SetText(m_level, "1");
    SetJoinList(data.joinList);
  }
}

// Clones m_joinLabel once per bond, counts the gained ones and passes the labels on to be stacked.
// With three bonds of which two have members, the progress text gets 2 and 3.
void HeroJoinSimple::SetJoinList(const std::vector<module_hero::PBJoin>& list) {
  if (!m_joinLabel) return;
  auto* heroBonds = ProtoManager::Instance().getProto<HeroJoinSeriesConfig>();
  auto* equipBonds = ProtoManager::Instance().getProto<EquipJoinConfig>();
  std::vector<uikit::UILabel*> labels;
  int gained = 0;
  for (const module_hero::PBJoin& join : list) {
    engine::GameObject* go = engine::Instantiate(m_joinLabel->gameObject(), m_joinParent.get());
    // The template is switched off at the end of this method, so a clone has to be switched on
    // explicitly.
    go->SetActive(true);
    auto* label = go->GetComponent<uikit::UILabel>();
    // A bond counts as gained as soon as it lists at least one member id; the number of ids does
    // not matter here.
    const bool got = join.join_id_size() > 0;
    std::string name, desc;
    if (join.join_type() == module_hero::E_HERO_JOIN) {
      if (heroBonds) {
        const auto* r = heroBonds->GetHeroJoinSeriesData(join.join_series_id());
        name = r->joinname();
        desc = r->totaldesc();
      }
    } else if (const auto* r = equipBonds ? equipBonds->getEquipJoinConfigData(join.join_series_id()) : nullptr) {
      name = r->name();
      desc = r->joindesc();
    }
    if (label) label->set_text(LanguageUtil::Get(got ? "Hero_Join_Gained" : "Hero_Join_Lost", {name, desc}));
    if (got) ++gained;
    if (label) labels.push_back(label);
  }
  SetText(m_progressLabel,
          LanguageUtil::Get("Common_Num1OfNum2", {std::to_string(gained), std::to_string(static_cast<int>(list.size()))}));
  RearrangeLabels(labels);
  m_joinLabel->gameObject()->SetActive(false);
}

// Stacks the labels downwards from the parent's origin, each 10 below the bottom of the one
// before. Heights of 20, 34 and 20 give y values of 0, -30 and -74. Texts must already be set,
// since the heights are read here.
void HeroJoinSimple::RearrangeLabels(const std::vector<uikit::UILabel*>& labels) {
  for (size_t i = 0; i < labels.size(); ++i) {
    engine::Transform* t = labels[i]->transform();
    if (m_joinParent) t->SetParent(m_joinParent.get(), false);
    t->set_localScale(engine::Vector3::one());
    if (i == 0) {
      t->set_localPosition(engine::Vector3::zero());
    } else {
      const uikit::UILabel* prev = labels[i - 1];
      // The previous y is cut to a whole number first, so fractions do not add up along the list.
      const float y = static_cast<float>(static_cast<int>(prev->transform()->localPosition().y)) -
                      static_cast<float>(prev->height() + 10);
      t->set_localPosition({0, y, 0});
    }
    mLabels.emplace_back(labels[i]);
  }
  // The last label decides the open height. Without one there is nothing to unfold, so the arrow
  // is hidden.
  if (!labels.empty()) mLastLabel = labels.back();
  if (m_arrow) m_arrow->gameObject()->SetActive(static_cast<bool>(mLastLabel));
}

// Flips the state on each call and does not read the argument, so callers compare IsShowDetail()
// with the state they want before calling.
void HeroJoinSimple::set_IsShowDetail(bool) {
  const bool wasOpen = mFlag;
  mFlag = !mFlag;
  // An item without bonds takes the closing branch even when it is being opened: its flag changes
  // but its height stays at the minimum.
  if (wasOpen || !mLastLabel) {
    if (m_joinsGo) m_joinsGo->SetActive(false);
    HeightTo(m_bkg.get(), BKG_MIN_HEIGHT);
    if (m_arrow) m_arrow->transform()->set_localScale({1, -1, 1});
  } else {
    if (m_joinsGo) m_joinsGo->SetActive(true);
    // The label's y is zero or negative, so subtracting it adds the depth of the list. A last
    // label 20 high at y -74 gives 20 + 175 + 74 = 269.
    const int h = mLastLabel->height() + 175 - static_cast<int>(mLastLabel->transform()->localPosition().y);
    HeightTo(m_bkg.get(), h);
    if (m_arrow) m_arrow->transform()->set_localScale(engine::Vector3::one());
  }
  // The 0.3 s wait outlasts the 0.2 s height tween, so the page does its final layout with the
  // finished height. This also runs for items without bonds, which lets the page unlock taps
  // again.
  if (mClickItemCallback.get()) Invoke("DelayCallback", 0.3f);
}

void HeroJoinSimple::DelayCallback() {
  if (mClickItemCallback.get()) mClickItemCallback.get()();
}

// Passes the drag on to m_dragGo, so the list can still be scrolled when the gesture starts on an
// item. OnPress does the same for presses.
void HeroJoinSimple::OnDrag(engine::Vector2 delta) {
  if (m_dragGo) m_dragGo->SendMessage("OnDrag", delta);
}

void HeroJoinSimple::OnPress(bool pressed) {
  if (m_dragGo) m_dragGo->SendMessage("OnPress", pressed);
}

// ---- partner::HeroJoinAdvice

namespace partner {

HeroJoinAdvice::HeroJoinAdvice(const HeroJoinAdvice& o)
    : MonoBase(o), m_cardParent(o.m_cardParent), m_nameLabel(o.m_nameLabel), m_joinLabel(o.m_joinLabel),
      m_progressLabel(o.m_progressLabel), m_btnLabel(o.m_btnLabel), m_heroSatutationSpt(o.m_heroSatutationSpt),
      m_btnGet(o.m_btnGet), m_DragObj(o.m_DragObj), mData(o.mData), mHeroCard(o.mHeroCard) {}

void HeroJoinAdvice::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_cardParent);
  for (auto* r : {&m_nameLabel, &m_joinLabel, &m_progressLabel, &m_btnLabel}) v.Visit(*r);
  v.Visit(m_heroSatutationSpt);
  v.Visit(m_btnGet);
  v.Visit(m_DragObj);
  v.Visit(mHeroCard);
}

// The button would otherwise keep presses and drags to itself; both are relayed to m_DragObj. The
// click handler is attached separately, in set_heroStatus.
void HeroJoinAdvice::Start() {
  if (!m_btnGet) return;
  uikit::UIEventListener* l = uikit::UIEventListener::Get(m_btnGet.get());
  l->onPress = engine::Bind(this, [](HeroJoinAdvice* self, engine::GameObject*, bool pressed) {
    if (self->m_DragObj) self->m_DragObj->SendMessage("OnPress", pressed);
  });
  l->onDrag = engine::Bind(this, [](HeroJoinAdvice* self, engine::GameObject*, engine::Vector2 delta) {
    if (self->m_DragObj) self->m_DragObj->SendMessage("OnDrag", delta);
  });
}

void HeroJoinAdvice::SetData(const HeroJoinAdviceData& data) {
  // Stored first, because set_heroStatus and the click handler read the hero id and status from
  // mData.
  mData = data;
  if (!mHeroCard) mHeroCard = SmallCard(m_cardParent.get(), data.heroId);
  if (mHeroCard) mHeroCard->set_heroId(data.heroId);
  SetText(m_nameLabel, mHeroCard ? mHeroCard->CardName() : "");
  if (const HeroConfigData* row = hero::HeroRow(data.heroId))
    if (m_nameLabel) m_nameLabel->set_color(ConstDefine::GetColor(row->color));
  set_heroStatus(data.status);
  // Advice is meant for heroes outside the team, so a Team status is logged along with the hero
  // id, and the row is still filled.
  if (data.status == HeroStatus::Team) engine::Debug::LogError(std::to_string(data.heroId));
  SetHeroJoinIds(data.heroIds);
}

// Chooses what the row offers: a support hero gets a marker and no button, an idle hero a button
// to the team, and a hero not yet gained a button plus soul progress.
void HeroJoinAdvice::set_heroStatus(HeroStatus status) {
  if (status == HeroStatus::Team) engine::Debug::LogError("Advice hero status error.");
  uikit::OnClick(m_btnGet.get(), this, &HeroJoinAdvice::OnClickGetHero);
  auto show = [](auto& ref, bool on) {
    if (ref) ref->gameObject()->SetActive(on);
  };
  switch (status) {
    case HeroStatus::SupportTeam:
      if (m_btnGet) m_btnGet->SetActive(false);
      show(m_heroSatutationSpt, true);
      show(m_progressLabel, false);
      break;
    case HeroStatus::Idle:
      if (m_btnGet) m_btnGet->SetActive(true);
      SetText(m_btnLabel, LanguageUtil::Get("Hero_In_Team"));
      show(m_progressLabel, false);
      break;
    case HeroStatus::NotGain: {
      if (m_btnGet) m_btnGet->SetActive(true);
      SetText(m_btnLabel, LanguageUtil::Get("Hero_No_Gain"));
      const HeroConfigData* row = hero::HeroRow(mData.heroId);
      auto* souls = ProtoManager::Instance().getProto<SoulConfig>();
      // The count needs both the hero row and a soul row found through its SoulID. Holding 3 souls
      // where Count is 10 passes 3 and 10 to the progress text.
      const SoulConfigData* soul = row && souls ? souls->getSoulConfigDataBySoulId(row->SoulID) : nullptr;
      show(m_progressLabel, true);
      if (soul) {
        const int held = PlayerData::Instance().getSoulNumBySoulId(soul->SoulId);
        SetText(m_progressLabel, LanguageUtil::Get("Common_Progress", {std::to_string(held), std::to_string(soul->Count)}));
      }
      break;
    }
    default: break;
  }
}

// Joins the coloured hero names with the localized comma. An id without a configuration row adds
// no name, but its comma stays.
void HeroJoinAdvice::SetHeroJoinIds(const std::vector<int32_t>& ids) {
  if (!m_joinLabel) return;
  if (ids.empty()) {
    m_joinLabel->set_text("");
    return;
  }
  std::string names;
  for (size_t i = 0; i < ids.size(); ++i) {
    const HeroConfigData* row = hero::HeroRow(ids[i]);
    if (i > 0) names += LanguageUtil::Get("Common_Cn_Comma");
    if (row) names += ConstDefine::GetColoredString(row->heroName, row->color);
  }
  m_joinLabel->set_text(LanguageUtil::Get("Hero_Join_Advice", {names}));
}

// Acts on the status kept in mData. Statuses other than Idle and NotGain do nothing.
void HeroJoinAdvice::OnClickGetHero(engine::GameObject*) {
  switch (mData.status) {
    case HeroStatus::Idle: {
      auto bundle = std::make_shared<Bundle>();
      bundle->setValue("teamPos", 0);
      // The team panel is opened before this popup is closed, so the player moves straight from
      // one to the other.
      hud::OpenHeroTeam(bundle);
      PanelManager::Instance().ClosePopup(std::string(PartnerPopup::kPath));
      break;
    }
    case HeroStatus::NotGain: {
      const HeroConfigData* row = hero::HeroRow(mData.heroId);
      if (!row) {
        engine::Debug::LogError(" can not find heroId : " + std::to_string(mData.heroId));
        return;
      }
      auto bundle = std::make_shared<Bundle>();
      // The collect panel is asked for the hero's soul item, not for the hero itself. The partner
      // popup stays open underneath.
      bundle->setValue("item_id", row->SoulID);
      PanelManager::Instance().ShowPopup("panels/ItemCollectPopup", bundle);
      break;
    }
    default: break;
  }
}

}  // namespace partner

// ---- PartnerHeroJoin

PartnerHeroJoin::PartnerHeroJoin() {
  RegisterMethod("ClickTeamItemCallback", &PartnerHeroJoin::ClickTeamItemCallback);
}

// Copies the wiring and layout values only. Tab, init flags, items and advice data start fresh, so
// a copy builds its own lists when its first tab is set.
PartnerHeroJoin::PartnerHeroJoin(const PartnerHeroJoin& o)
    : PageBase(o), m_tabJoin(o.m_tabJoin), m_tabAdvice(o.m_tabAdvice), m_adviceProto(o.m_adviceProto),
      m_heroProto(o.m_heroProto), m_adviceParent(o.m_adviceParent), m_heroParent(o.m_heroParent),
      m_heroRoot(o.m_heroRoot), m_adviceRoot(o.m_adviceRoot), ITEM_POSY(o.ITEM_POSY), ITEM_ADVICE(o.ITEM_ADVICE) {
  RegisterMethod("ClickTeamItemCallback", &PartnerHeroJoin::ClickTeamItemCallback);
}

void PartnerHeroJoin::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_tabJoin);
  v.Visit(m_tabAdvice);
  for (auto* r : {&m_adviceProto, &m_heroProto, &m_heroRoot, &m_adviceRoot}) v.Visit(*r);
  v.Visit(m_adviceParent);
  v.Visit(m_heroParent);
  for (auto& s : mJoinSimples) v.Visit(s);
}

void PartnerHeroJoin::InitPage() {
  if (!mInited) set_tabIndex(TabIndex::TabJoin);
  auto tab = [this](const engine::Ref<UIRadioButton>& button, TabIndex index) {
    if (button)
      uikit::OnClick(button->gameObject(), this, [index](PartnerHeroJoin* self) { self->set_tabIndex(index); });
  };
  tab(m_tabJoin, TabIndex::TabJoin);
  tab(m_tabAdvice, TabIndex::TabAdvice);
}

// Returns early when the tab is already current, which spares repeated taps the layout work.
// Starting from TabIndex::None makes the first selection go through.
void PartnerHeroJoin::set_tabIndex(TabIndex value) {
  if (value == mTabIndex) return;
  mTabIndex = value;
  if (m_tabAdvice) m_tabAdvice->set_isChecked(value == TabIndex::TabAdvice);
  if (m_tabJoin) m_tabJoin->set_isChecked(value == TabIndex::TabJoin);
  auto scale = [](const engine::Ref<engine::GameObject>& go, float s) {
    // The hidden list is scaled to zero instead of being deactivated, so its objects stay active
    // and keep their state while the other tab is shown.
    if (go) go->transform()->set_localScale({s, s, s});
  };
  if (value == TabIndex::TabAdvice) {
    if (!mAdviceInited) InitHeroJoinAdvice();
    scale(m_heroRoot, 0);
    scale(m_adviceRoot, 1);
  } else if (value == TabIndex::TabJoin) {
    if (!mJoinInited) InitTeamHeroJoin();
    scale(m_heroRoot, 1);
    scale(m_adviceRoot, 0);
    // The short delay puts the restriction after the frame in which the items were created and
    // scaled.
    Invoke("ClickTeamItemCallback", 0.05f);
  }
}

// Creates one item per team hero, once per page. The flag is set first, so a page without a
// prototype does not try again on later tab changes.
void PartnerHeroJoin::InitTeamHeroJoin() {
  mJoinInited = true;
  if (!m_heroProto) return;
  const std::vector<HeroTeamJoinData> datas = HeroJoinCalc::GetHeroTeamJoinDatas();
  for (size_t i = 0; i < datas.size(); ++i) {
    engine::GameObject* go = engine::Instantiate(m_heroProto.get(), m_heroParent.get());
    go->SetActive(true);
    go->transform()->set_localScale(engine::Vector3::one());
    // With ITEM_POSY at -152 the closed items start at 0, -152 and -304, the same spacing Update
    // computes from closed heights.
    go->transform()->set_localPosition({0, ITEM_POSY * static_cast<float>(i), 0});
    go->set_name("JoinItem" + std::to_string(i + 1));
    auto* item = go->GetComponent<HeroJoinSimple>();
    if (!item) continue;
    item->SetData(datas[i], static_cast<int>(i));
    item->SimpleClick = engine::Bind(this, &PartnerHeroJoin::onClickTeamItem);
    // TweeningEnd is the only place that clears mTweening, so each item in mJoinSimples needs this
    // callback or a tap on it would lock the list.
    item->setCallBack(engine::Bind(this, &PartnerHeroJoin::TweeningEnd));
    mJoinSimples.emplace_back(item);
  }
}

int PartnerHeroJoin::SortById(const HeroJoinAdviceData& a, const HeroJoinAdviceData& b) { return Desc(a.heroId, b.heroId); }

// A hero without a configuration row counts as aptitude 0. Equal aptitudes fall through to the id.
int PartnerHeroJoin::SortByApptitute(const HeroJoinAdviceData& a, const HeroJoinAdviceData& b) {
  const HeroConfigData* ra = hero::HeroRow(a.heroId);
  const HeroConfigData* rb = hero::HeroRow(b.heroId);
  if (const int r = Desc(ra ? ra->aptitude : 0, rb ? rb->aptitude : 0)) return r;
  return SortById(a, b);
}

// Compares the enum's numeric values, larger first, so the order of the HeroStatus values decides
// the order of the rows.
int PartnerHeroJoin::SortByStatus(const HeroJoinAdviceData& a, const HeroJoinAdviceData& b) {
  if (const int r = Desc(static_cast<int>(a.status), static_cast<int>(b.status))) return r;
  return SortByApptitute(a, b);
}

// Entry point of the comparison chain: number of bonds, then status, aptitude and id. A negative
// result puts a before b, and 0 is left only for the same hero with equal earlier keys.
int PartnerHeroJoin::SortByNum(const HeroJoinAdviceData& a, const HeroJoinAdviceData& b) {
  if (const int r = Desc(static_cast<int>(a.heroIds.size()), static_cast<int>(b.heroIds.size()))) return r;
  return SortByStatus(a, b);
}

// Loads and sorts the advice, then creates the rows: up to 6 at once and the rest 4 at a time
// through the callback. Sorting has to come first because rows are matched to data by index.
void PartnerHeroJoin::InitHeroJoinAdvice() {
  mAdviceInited = true;
  heroJoinAdviceDatas = PlayerServices::heroJoinAdvice().GetHeroJoinAdviceDatas();
  std::stable_sort(heroJoinAdviceDatas.begin(), heroJoinAdviceDatas.end(),
                   [](const HeroJoinAdviceData& a, const HeroJoinAdviceData& b) { return SortByNum(a, b) < 0; });
  if (!m_adviceProto) return;
  // Later batches can arrive after the page is gone. The captured Ref is tested first, and the
  // callback then returns false without touching the page.
  engine::Ref<PartnerHeroJoin> self(this);
  const auto first = AsyncInstantiate::CreateGameObject(
      static_cast<int>(heroJoinAdviceDatas.size()), 6, 4, m_adviceProto.get(), m_adviceParent.get(),
      [self](const AsyncInstantiate::GameObjects& gos, int start, const BundlePtr& b) {
        return self && self->asyncCallback(gos, start, b);
      });
  // The first batch is returned directly rather than through the callback, so it is filled here
  // with start index 0.
  asyncCallback(first, 0, nullptr);
}

// Fills one batch. Here start is the index of its first row in the whole list: for the batch that
// starts at 6, the first object becomes Advice7 and takes entry 6.
bool PartnerHeroJoin::asyncCallback(const std::vector<engine::GameObject*>& objects, int start, const BundlePtr&) {
  const int k = static_cast<int>(objects.size());
  // One column with a step of ITEM_ADVICE, so the row with index 3 lies at y = -154 * 3 = -462.
  const std::vector<engine::Vector3> pos = PositionCalc::calcMutiLinePosByIndex(1, start, k, ITEM_ADVICE);
  for (int i = 0; i < k; ++i) {
    engine::GameObject* go = objects[static_cast<size_t>(i)];
    if (!go) continue;
    go->SetActive(true);
    go->set_name("Advice" + std::to_string(start + i + 1));
    if (i < static_cast<int>(pos.size())) go->transform()->set_localPosition(pos[static_cast<size_t>(i)]);
    auto* row = go->GetComponent<partner::HeroJoinAdvice>();
    const size_t g = static_cast<size_t>(start + i);
    if (row && g < heroJoinAdviceDatas.size()) {
      row->SetData(heroJoinAdviceDatas[g]);
    } else {
      engine::Debug::LogError("Index error.");
    }
  }
  return true;
}

// Accordion behaviour: other open items are closed and the tapped one is toggled. Taps are ignored
// while mTweening is set, so heights never animate for two taps at once.
void PartnerHeroJoin::onClickTeamItem(HeroJoinSimple* item) {
  if (mTweening || !item) return;
  mTweening = true;
  for (auto& other : mJoinSimples)
    if (other && other.get() != item && other->IsShowDetail()) other->set_IsShowDetail(false);
  item->set_IsShowDetail(!item->IsShowDetail());
}

// Restacks the items each frame while heights animate. Item 0 stays put and is the anchor for the
// others.
void PartnerHeroJoin::Update() {
  if (!mTweening || mJoinSimples.empty()) return;
  for (size_t i = 1; i < mJoinSimples.size(); ++i) {
    HeroJoinSimple* prev = mJoinSimples[i - 1].get();
    HeroJoinSimple* cur = mJoinSimples[i].get();
    if (!prev || !cur) continue;
    const engine::Vector3 p = prev->transform()->localPosition();
    // The loop must run from top to bottom, as each step uses the position just given to the item
    // above. With heights 269 and 142 from y 0, the next two items land at -279 and -431.
    cur->transform()->set_localPosition({p.x, p.y - prev->ItemHeight() - ITEM_SPACE, p.z});
  }
}

// Update does nothing once mTweening is false, so the last restack comes before the flag is
// cleared. The drag area is restricted after that, when the list has its final length.
void PartnerHeroJoin::TweeningEnd() {
  Update();
  mTweening = false;
  ClickTeamItemCallback();
}

void PartnerHeroJoin::ClickTeamItemCallback() {
  if (!m_heroRoot) return;
  if (auto* drag = m_heroRoot->GetComponent<UIDragableObject>()) drag->Restrict();
}
