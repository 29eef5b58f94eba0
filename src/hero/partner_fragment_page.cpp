/*
 * Turns the player's soul stacks into a sorted two-column list and acts on taps. SetAllSoul
 * gathers the stacks, the owned heroes by series and the team positions by series, and sorts;
 * InitPage and RefreshData both start with it, since items are matched to mAllSouls by index.
 * InitPage builds the items in batches through asyncCallback, while RefreshData refills the
 * existing ones. An item first shows progress towards combining, which the page replaces with
 * progress towards evolution when the series is owned. ClickFragItemCallback uses the same maps to
 * choose between the team screen, a combine request and the hero's details.
 */
#include "hero/partner_fragment_page.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/table_rows.h"
#include "config/tables/game_consts.h"
#include "config/tables/item.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/time.h"
#include "guide/tutorial/guide_keys.h"
#include "hero/hero_common.h"
#include "hud/screen_opener.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/async_instantiate.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "ui/overlay/toasts.h"

namespace {

// The leader's soul takes its hero from the leader's gender, not from its soul row, and a tap
// treats the two leader series as one.
constexpr int kLeaderSoul = 40010;
constexpr int kLeaderMaleId = 300101;
constexpr int kLeaderFemaleId = 300201;
constexpr int kLeaderSeries1 = 3001;
constexpr int kLeaderSeries2 = 3002;

// Null both when the table is not available and when it has no row for the id.
const SoulConfigData* SoulRow(int soulId) {
  auto* table = ProtoManager::Instance().getProto<SoulConfig>();
  return table ? table->getSoulConfigDataBySoulId(soulId) : nullptr;
}

using config_tables::ItemRow;

// The reference points into the stack's own message, so the stack must be non-null and outlive its
// use.
const module_props::PBPropsInfo& Info(const ConstGridPtr& g) { return g->props().props_info(); }

// The hero row a stack's soul combines into; null when either row is missing.
const HeroConfigData* HeroOfSoul(const ConstGridPtr& g) {
  const SoulConfigData* soul = SoulRow(Info(g).props_info_id());
  return soul ? hero::HeroRow(soul->HeroId) : nullptr;
}

using hero::Desc;

}  // namespace

// ---- PFragItem

PFragItem::PFragItem() {
  RegisterMethod("OnDrag", &PFragItem::OnDrag);
  RegisterMethod("OnPress", &PFragItem::OnPress);
}

// callback is left out, so a copied item starts without one and the page has to bind it, as
// asyncCallback does. The drag and press handlers are registered again for the copy.
PFragItem::PFragItem(const PFragItem& o)
    : MonoBase(o), m_itemParent(o.m_itemParent), m_nameLabel(o.m_nameLabel), m_aptituteLabel(o.m_aptituteLabel),
      m_progressLabel(o.m_progressLabel), m_bar(o.m_bar), m_dragGo(o.m_dragGo), m_redDot(o.m_redDot),
      m_heroOrt(o.m_heroOrt), mHeroCard(o.mHeroCard), mCanCombine(o.mCanCombine), mProps(o.mProps),
      mCombineCount(o.mCombineCount), mCostSilver(o.mCostSilver), mSoulData(o.mSoulData), mHeroData(o.mHeroData) {
  RegisterMethod("OnDrag", &PFragItem::OnDrag);
  RegisterMethod("OnPress", &PFragItem::OnPress);
}

// Covers each engine::Ref member of the item; a new one belongs here and in the copy constructor.
void PFragItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_itemParent);
  for (auto* r : {&m_nameLabel, &m_aptituteLabel, &m_progressLabel}) v.Visit(*r);
  v.Visit(m_bar);
  v.Visit(m_dragGo);
  v.Visit(m_redDot);
  v.Visit(m_heroOrt);
  v.Visit(mHeroCard);
}

void PFragItem::Start() {
  // The callback is looked up at the tap, not here, so it may be bound after Start has run.
  uikit::OnClick(gameObject(), this, [](PFragItem* self) {
    if (self->callback.get()) self->callback.get()(self);
  });
}

// Fills the item from one stack and leaves it showing progress towards combining; for an owned
// series the caller must follow with SetValue for evolution. A null stack only clears mProps, so
// SoulNum and PackPos give 0 while the texts and hero stay as they were.
void PFragItem::SetPBPropsGrid2(const ConstGridPtr& stack) {
  mProps = stack;
  if (!stack) return;
  const SoulConfigData* soul = SoulRow(Info(stack).props_info_id());
  mSoulData = soul ? *soul : SoulConfigData{};
  int h = mSoulData.HeroId;
  if (Info(stack).props_info_id() == kLeaderSoul) {
    const module_hero::PBHero* leader = PlayerData::Instance().getHeroPkgInfoAt(1);
    const HeroConfigData* lr = leader ? hero::HeroRow(leader->base_info().hero_id()) : nullptr;
    // Without a leader at position 1, or without a row for that hero, the female id is used.
    h = lr && lr->gender == 1 ? kLeaderMaleId : kLeaderFemaleId;
    mSoulData.HeroId = h;
  }
  const HeroConfigData* row = hero::HeroRow(h);
  mHeroData = row ? *row : HeroConfigData{};
  if (m_heroOrt && row) m_heroOrt->SetData(row);
  if (m_nameLabel) {
    m_nameLabel->set_text(mHeroData.evolution > 0 ? LanguageUtil::Get("Hero_Name_Evolution",
                                                                      {mHeroData.heroName, std::to_string(mHeroData.evolution)})
                                                  : mHeroData.heroName);
    m_nameLabel->set_color(ConstDefine::GetColor(mHeroData.color));
  }
  // The card is made once and kept; a refill only gives it another hero id.
  if (!mHeroCard) {
    if (HeroCard* c = HeroCard::createHeroCard(HeroCard::CardSize::Small)) {
      if (m_itemParent) c->transform()->SetParent(m_itemParent.get(), false);
      c->transform()->set_localPosition(engine::Vector3::zero());
      c->transform()->set_localScale(engine::Vector3::one());
      UIWidgetDepthFixer::setBaseDepth(c->gameObject(), 10);
      mHeroCard = c;
    }
  }
  if (mHeroCard) mHeroCard->set_heroId(mHeroData.heroId);
  if (m_aptituteLabel) m_aptituteLabel->set_text(std::to_string(mHeroData.aptitude));
  const int num = Info(stack).props_num();
  mCombineCount = mSoulData.Count;
  mCostSilver = mSoulData.TongQian;
  // Exactly enough counts: 10 of 10 can combine, 9 of 10 cannot. A later SetValue for evolution
  // changes the display but not this flag, so a tap must check ownership before reading it.
  mCanCombine = num >= mSoulData.Count;
  SetValue(num, mSoulData.Count, ProType::combine);
}

// Short of max, the label shows the count, such as "10/20", and the red dot is off. From max
// upwards the label names the possible action, and the dot lights for combining only, so a stack
// ready to evolve shows its text without a dot.
void PFragItem::SetValue(int cur, int max, ProType type) {
  if (m_bar) m_bar->setValue(cur, max);
  const std::string count = LanguageUtil::Get("Common_Num1OfNum2", {std::to_string(cur), std::to_string(max)});
  if (cur < max) {
    if (m_progressLabel) m_progressLabel->set_text(count);
    if (m_redDot) m_redDot->SetActive(false);
    return;
  }
  if (m_redDot) m_redDot->SetActive(type == ProType::combine);
  if (!m_progressLabel) return;
  switch (type) {
    case ProType::combine: m_progressLabel->set_text(LanguageUtil::Get("Soul_Enough_Combine")); break;
    case ProType::evolution: m_progressLabel->set_text(LanguageUtil::Get("Soul_Enough_Evolution")); break;
    default: m_progressLabel->set_text(count); break;
  }
}

// Drags and presses that land on the item are passed on to m_dragGo by method name.
void PFragItem::OnDrag(engine::Vector2 delta) {
  if (m_dragGo) m_dragGo->SendMessage("OnDrag", delta);
}

void PFragItem::OnPress(bool pressed) {
  if (m_dragGo) m_dragGo->SendMessage("OnPress", pressed);
}

// ---- PartnerFragmentPage

PartnerFragmentPage::PartnerFragmentPage(const PartnerFragmentPage& o)
    : PageBase(o), m_item(o.m_item), m_itemRoot(o.m_itemRoot), mSpace(o.mSpace), mHeight(o.mHeight), mWidht(o.mWidht) {}

void PartnerFragmentPage::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_item);
  v.Visit(m_itemRoot);
  for (auto& item : mItems) v.Visit(item);
}

// Stacks whose soul has no row are dropped here, so the items and the sort work on known souls
// only.
GridRecords PartnerFragmentPage::GetAllValidHeroSouls() {
  GridRecords out;
  for (const ConstGridPtr& g : PlayerData::Instance().getSoulPkgInfo())
    if (g && SoulRow(Info(g).props_info_id())) out.push_back(g);
  return out;
}

bool PartnerFragmentPage::getCollectionFinished(const ConstGridPtr& stack) {
  const SoulConfigData* soul = SoulRow(Info(stack).props_id());
  return soul && Info(stack).props_num() >= soul->Count;
}

// First link of the sort chain: a negative result puts a first, and a tie passes to the next
// comparator, down to soulSortByAptitude. Here a stack holding no souls goes behind those that
// hold some.
int PartnerFragmentPage::soulSortByHad(const ConstGridPtr& a, const ConstGridPtr& b) const {
  const bool x = Info(a).props_num() != 0, y = Info(b).props_num() != 0;
  if (x != y) return x ? -1 : 1;
  return soulSortByCollect(a, b);
}

int PartnerFragmentPage::soulSortByCollect(const ConstGridPtr& a, const ConstGridPtr& b) const {
  const bool x = getCollectionFinished(a), y = getCollectionFinished(b);
  if (x != y) return x ? -1 : 1;
  return soulSortByCombine(a, b);
}

int PartnerFragmentPage::soulSortByCombine(const ConstGridPtr& a, const ConstGridPtr& b) const {
  const HeroConfigData* ha = HeroOfSoul(a);
  const HeroConfigData* hb = HeroOfSoul(b);
  if (ha && hb) {
    // True means the series is not owned, so souls for a new hero come before souls for a hero the
    // player already has.
    const bool x = mHeroDataDict.count(ha->seriesId) == 0, y = mHeroDataDict.count(hb->seriesId) == 0;
    if (x != y) return x ? -1 : 1;
  }
  return soulSortByColor(a, b);
}

int PartnerFragmentPage::soulSortByColor(const ConstGridPtr& a, const ConstGridPtr& b) const {
  const ItemConfigData* ia = ItemRow(Info(a).props_id());
  const ItemConfigData* ib = ItemRow(Info(b).props_id());
  // A missing item row ranks as colour 0; only a tie in colour goes on to the count.
  if (const int r = Desc(ia ? ia->ItemColor : 0, ib ? ib->ItemColor : 0)) return r;
  return soulSortByNum(a, b);
}

int PartnerFragmentPage::soulSortByNum(const ConstGridPtr& a, const ConstGridPtr& b) const {
  if (const int r = Desc(Info(a).props_num(), Info(b).props_num())) return r;
  return soulSortByAptitude(a, b);
}

int PartnerFragmentPage::soulSortByAptitude(const ConstGridPtr& a, const ConstGridPtr& b) const {
  const HeroConfigData* ha = HeroOfSoul(a);
  const HeroConfigData* hb = HeroOfSoul(b);
  return Desc(ha ? ha->aptitude : 0, hb ? hb->aptitude : 0);
}

// Rebuilds all three collections from the player data. The sort has to come last, because
// soulSortByCombine reads mHeroDataDict.
void PartnerFragmentPage::SetAllSoul() {
  mAllSouls = GetAllValidHeroSouls();
  mHeroDataDict.clear();
  const PlayerData& p = PlayerData::Instance();
  for (const auto& [pos, hero] : p.heroPackage) {
    const HeroConfigData* row = hero ? hero::HeroRow(hero->base_info().hero_id()) : nullptr;
    // One entry per series: if two owned heroes share one, the later in the package replaces the
    // earlier.
    if (row) mHeroDataDict[row->seriesId] = *row;
  }
  mTeamHeroSeriesId.clear();
  for (int i = 0; i < HeroTeam::team_heros && p.heroTeam; ++i) {
    const int pos = p.heroTeam->getHeroPosAtTeamIndex(i);
    // Positions start at 1; anything lower means that nobody stands at this team index.
    if (pos < 1) continue;
    // emplace keeps the first entry, so a series found twice in the team keeps its lowest index. A
    // tap opens the team screen at that index.
    if (std::optional<int32_t> series = SeriesOfHeroAt(pos)) mTeamHeroSeriesId.emplace(*series, i);
  }
  // Stable, so stacks that tie in every comparator keep the order of the soul package.
  std::stable_sort(mAllSouls.begin(), mAllSouls.end(),
            [this](const ConstGridPtr& a, const ConstGridPtr& b) { return soulSortByHad(a, b) < 0; });
}

void PartnerFragmentPage::InitPage() {
  SetAllSoul();
  const int n = static_cast<int>(mAllSouls.size());
  if (!m_item) return;
  // Later batches arrive in later frames; holding a Ref lets the callback return false once the
  // page is gone instead of calling into it.
  engine::Ref<PartnerFragmentPage> self(this);
  const auto first = AsyncInstantiate::CreateGameObject(
      n, 2, 2, m_item->gameObject(), m_itemRoot.get(),
      [self](const AsyncInstantiate::GameObjects& gos, int start, const BundlePtr& b) {
        return self && self->asyncCallback(gos, start, b);
      });
  // The first batch is returned directly, not through the callback, so it is laid out here with
  // start 0.
  asyncCallback(first, 0, nullptr);
}

bool PartnerFragmentPage::asyncCallback(const std::vector<engine::GameObject*>& objects, int start, const BundlePtr&) {
  const int k = static_cast<int>(objects.size());
  // Columns are 282 + 5 = 287 apart and rows 150 + 5 = 155, centred on x 0: the fifth item, index
  // 4, lands at (-143.5, -310).
  const std::vector<engine::Vector3> pos =
      PositionCalc::calcMutiLinePosByIndex(2, start, k, {mSpace + mWidht, mSpace + mHeight});
  for (int i = 0; i < k; ++i) {
    engine::GameObject* go = objects[static_cast<size_t>(i)];
    if (!go) continue;
    go->SetActive(true);
    go->set_name("FragItem" + std::to_string(start + i + 1));
    if (i < static_cast<int>(pos.size())) go->transform()->set_localPosition(pos[static_cast<size_t>(i)]);
    auto* item = go->GetComponent<PFragItem>();
    // Index in the whole list, not in the batch. It is checked because a refresh between two
    // batches may have left fewer stacks than the build was started with.
    const size_t g = static_cast<size_t>(start + i);
    if (!item || g >= mAllSouls.size()) continue;
    item->SetPBPropsGrid2(mAllSouls[g]);
    item->callback = engine::Bind(this, &PartnerFragmentPage::ClickFragItemCallback);
    if (auto owned = mHeroDataDict.find(item->HeroSeriesID()); owned != mHeroDataDict.end())
      item->SetValue(item->SoulNum(), owned->second.SoulNum, PFragItem::ProType::evolution);
    ButtonBase::Creat(go, "partner_fragment_item_" + std::to_string(start + i + 1));
    mItems.emplace_back(item);
  }
  return true;
}

PartnerFragmentPage::ShownInputs PartnerFragmentPage::ReadShownInputs() const {
  ShownInputs in;
  // With the frame among the inputs, only a repeat within one frame can be skipped; a refresh in a
  // later frame refills the items.
  in.frame = engine::Time::frameCount();
  in.souls = mAllSouls;
  for (const auto& [series, row] : mHeroDataDict) in.owned.emplace_back(series, row.heroId);
  in.team = mTeamHeroSeriesId;
  const module_hero::PBHero* leader = PlayerData::Instance().getHeroPkgInfoAt(1);
  // The leader counts as an input because the hero shown for the leader's soul depends on it.
  in.leaderId = leader ? leader->base_info().hero_id() : 0;
  in.items = mItems.size();
  return in;
}

// Matches the existing items to the newly sorted stacks by index, so an item may show another soul
// afterwards. For instance, when the first of three stacks is used up, the last item is destroyed
// and the first now shows what was second.
void PartnerFragmentPage::RefreshData() {
  SetAllSoul();
  ShownInputs inputs = ReadShownInputs();
  // An item destroyed elsewhere leaves an empty Ref, which rules out the shortcut below.
  const bool itemsAlive = mItems.size() >= mAllSouls.size() &&
                          std::all_of(mItems.begin(), mItems.end(), [](const auto& item) { return bool(item); });
  if (itemsAlive && mShown && *mShown == inputs) return;
  while (mItems.size() > mAllSouls.size() && !mItems.empty()) {
    if (mItems.back()) engine::Object::DestroyImmediate(mItems.back()->gameObject());
    mItems.pop_back();
  }
  // Items are not created here: with three stacks and two items, the error is logged and the first
  // two stacks are shown.
  if (mItems.size() < mAllSouls.size()) engine::Debug::LogError("How ????");
  for (size_t i = 0; i < mItems.size() && i < mAllSouls.size(); ++i) {
    PFragItem* item = mItems[i].get();
    if (!item) continue;
    item->SetPBPropsGrid2(mAllSouls[i]);
    ButtonBase::Creat(item->gameObject(), "partner_fragment_item_" + std::to_string(i + 1));
    if (auto owned = mHeroDataDict.find(item->HeroSeriesID()); owned != mHeroDataDict.end())
      item->SetValue(item->SoulNum(), owned->second.SoulNum, PFragItem::ProType::evolution);
  }
  // The count was read before surplus items were removed; without this update, an identical
  // refresh in the same frame would see 3 against 2 and refill for nothing.
  inputs.items = mItems.size();
  mShown = std::move(inputs);
}

void PartnerFragmentPage::ClickFragItemCallback(PFragItem* item) {
  if (!item) return;
  // Either leader series is mapped to the one the player owns, or to the second if neither is, and
  // stored in the item, so that the lookups below find the leader's entry.
  int s = item->HeroSeriesID();
  if (s == kLeaderSeries1 || s == kLeaderSeries2) {
    s = mHeroDataDict.count(kLeaderSeries1) ? kLeaderSeries1 : kLeaderSeries2;
    item->set_HeroSeriesID(s);
  }
  if (auto owned = mHeroDataDict.find(s); owned != mHeroDataDict.end()) {
    // An owned series needs the soul count of the hero's current row. With enough, a team member
    // leads to the team screen and an idle hero gets only a toast; with too few, control falls
    // through to the details.
    if (item->SoulNum() >= owned->second.SoulNum) {
      if (auto team = mTeamHeroSeriesId.find(s); team != mTeamHeroSeriesId.end()) {
        PanelManager::Instance().ClosePopup(std::string(PartnerPopup::kPath));
        auto bundle = std::make_shared<Bundle>();
        bundle->setValue("teamPos", team->second);
        bundle->setValue("type", 1);
        hud::OpenHeroTeam(bundle);
      } else {
        ToastText(LanguageUtil::Get("Hero_Evo_Team_Limit"), 1.0f);
      }
      return;
    }
  } else if (item->CanCombine()) {
    auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("Hero_Fragment_Alert", {std::to_string(item->CostSilver())}),
                                             true);
    // The handler is given the pack position as a value, so it does not depend on the item, which
    // a refresh may destroy while the alert is open.
    alert->setOKHandler<int>([](int pos) { NetManager::Instance().GameRequest().SoulCombine(pos); }, item->PackPos());
    PanelManager::Instance().ShowAlert(alert);
    return;
  }
  // Reached with too few souls, whether for evolving an owned hero or for combining a new one.
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("heroId", item->HeroID());
  bundle->setValue("btntype", 3);
  PanelManager::Instance().ShowPopup("panels/HeroDetailInfoPopup", bundle);
}
