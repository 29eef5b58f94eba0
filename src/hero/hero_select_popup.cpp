/*
 * Shows the player's heroes as a paged, tabbed card grid, lets one or several be chosen, and
 * reports the choice as pack positions through a callback. A tab or sort change reloads the shared
 * hero list, drops the team leader and redraws; drawing is also where the page number is brought
 * into range. A single choice is reported on the click, several when the popup closes. The second
 * popup turns checked radio buttons into a sort type and order and passes them back through a
 * delegate on leaving. Both popups take their settings from a bundle in initialize.
 */
#include "hero/hero_select_popup.h"

#include <algorithm>
#include <cmath>

#include "config/tables/hero.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/transform.h"
#include "hero/hero_common.h"
#include "hero/module_hero.pb.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"

namespace {

// A hero without a config row counts as colour 0, so it sorts behind any hero whose row has a
// positive colour.
int Color(const module_hero::PBHero& h) {
  const HeroConfigData* row = hero::HeroRow(h.base_info().hero_id());
  return row ? row->color : 0;
}

int Aptitude(const module_hero::PBHero& h) {
  const HeroConfigData* row = hero::HeroRow(h.base_info().hero_id());
  return row ? row->aptitude : 0;
}

using uikit::optional_parts::Show;

}  // namespace

// ---- HeroSelectPopup

HeroSelectPopup::HeroSelectPopup(const HeroSelectPopup& o)
    : PanelBase(o), heroGridItem(o.heroGridItem), cardsParent(o.cardsParent), buttonPrevious(o.buttonPrevious),
      buttonNext(o.buttonNext), buttonPageFirst(o.buttonPageFirst), buttonPageLast(o.buttonPageLast),
      buttonSort(o.buttonSort), buttonClose(o.buttonClose), tabs(o.tabs), pageCount(o.pageCount),
      ItemCount(o.ItemCount), itemC(o.itemC) {}

// Chosen cards are visited along with the widget references, although the copy constructor does
// not carry them over.
void HeroSelectPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(heroGridItem);
  v.Visit(cardsParent);
  for (auto* r : {&buttonPrevious, &buttonNext, &buttonPageFirst, &buttonPageLast, &buttonSort, &buttonClose})
    v.Visit(*r);
  for (auto& t : tabs) v.Visit(t);
  v.Visit(pageCount);
  v.Visit(ItemCount);
  for (auto& s : mSelectedHero) v.Visit(s);
}

void HeroSelectPopup::Start() {
  // Must exist before SetTabIndex runs below, because drawHeros skips the cards while the list is
  // null.
  mHeroList = std::make_unique<ItemList<ItemListHero, ItemData>>(heroGridItem.get(), cardsParent.get(),
                                                                 engine::Vector3(0, 0, -4), itemC.x, itemC.y, 5);
  uikit::OnClick(buttonPrevious.get(), this, &HeroSelectPopup::onPrevious);
  uikit::OnClick(buttonNext.get(), this, &HeroSelectPopup::onNext);
  uikit::OnClick(buttonPageFirst.get(), this, &HeroSelectPopup::onPageFirst);
  uikit::OnClick(buttonPageLast.get(), this, &HeroSelectPopup::onPageLast);
  uikit::OnClick(buttonClose.get(), this, &HeroSelectPopup::onClose);
  uikit::OnClick(buttonSort.get(), this, &HeroSelectPopup::onSortClick);
  for (auto& t : tabs) uikit::OnClick(t.get(), this, &HeroSelectPopup::onChangeTab);
  if (cardsParent) {
    UIGesture::Get(cardsParent->gameObject())->onSlide = engine::Bind(this, &HeroSelectPopup::onCardsRootSlide);
  }
  // SetTabIndex returns early when the tab is unchanged, so this draws the first page only if
  // mTabIndex starts out different from All.
  SetTabIndex(TabIndex::All);
  PanelBase::Start();
}

void HeroSelectPopup::initialize(const BundlePtr& bundle) {
  // A count below one is a single choice; a bundle with neither list allows every hero.
  mSelectCount = bundle ? std::max(1, bundle->getValue<int>("selectCount")) : 1;
  mCallBack = bundle ? bundle->getValue<CallBack>("CallBack") : CallBack();
  mCallBack2 = bundle ? bundle->getValue<CallBack>("UnSelectCount") : CallBack();
  // The presence of the key decides the mode, not its content: an empty "Optional" list still
  // means that nothing may be chosen. If both keys are present, "Optional" wins.
  mChoice = bundle && bundle->contains("Optional");
  OptionalPos = bundle ? bundle->getValue<std::vector<int>>(mChoice ? "Optional" : "NotOptional") : std::vector<int>{};
}

// Reloads the list for a tab and starts again at its first page. The tab number less one is the
// orientation asked for, so tab 3 requests orientation 2. The old tab is kept to choose the slide
// direction: going from tab 1 to tab 3 passes true for fromRight, going back passes false.
void HeroSelectPopup::SetTabIndex(TabIndex t) {
  if (t == mTabIndex) return;
  const TabIndex previous = mTabIndex;
  mCurrentPage = 0;
  mTabIndex = t;
  mHeros = PlayerData::Instance().getHerosPkgByOrientation(static_cast<int>(t) - 1);
  removeRole();
  mHeros = heroSort(mHeros);
  checkTab();
  drawHeros(static_cast<int>(previous) < static_cast<int>(t));
}

// Takes the hero at team index 0 out of mHeros so that it cannot be picked. Has to run again after
// every reload of mHeros, since a fresh list may contain that hero. Without a team, or when the
// hero is not in the list, nothing changes.
void HeroSelectPopup::removeRole() {
  const PlayerData& p = PlayerData::Instance();
  if (!p.heroTeam) return;
  const int leader = p.heroTeam->getHeroPosAtTeamIndex(0);
  auto it = std::find_if(mHeros.begin(), mHeros.end(), [leader](const auto& h) { return h && h->pack_pos() == leader; });
  if (it != mHeros.end()) mHeros.erase(it);
}

// Splits the list into main team, support team and the rest, sorts each group on its own and joins
// them in that order. A hero in both teams lands in the main group, because that test comes first.
// Null entries are dropped, as the comparison dereferences its arguments.
HeroList HeroSelectPopup::heroSort(const HeroList& list) const {
  const PlayerData& p = PlayerData::Instance();
  HeroList team, support, rest;
  for (const auto& h : list) {
    if (!h) continue;
    if (p.heroTeam && p.heroTeam->getTeamIndex(h->pack_pos()) >= 0) {
      team.push_back(h);
    } else if (p.heroSupportTeam && p.heroSupportTeam->getTeamIndex(h->pack_pos()) >= 0) {
      support.push_back(h);
    } else {
      rest.push_back(h);
    }
  }
  HeroList out;
  for (HeroList* group : {&team, &support, &rest}) {
    // A negative result means "comes first"; full ties give 0 and keep their incoming order thanks
    // to the stable sort.
    std::stable_sort(group->begin(), group->end(),
                     [](const auto& a, const auto& b) { return heroSortByColor(*a, *b) < 0; });
    out.insert(out.end(), group->begin(), group->end());
  }
  return out;
}

// Higher colour first, then higher level, then the smaller get_time. With colours equal and levels
// 20 and 35, the level 35 hero leads; the time is compared only if the levels match too.
int HeroSelectPopup::heroSortByColor(const module_hero::PBHero& h1, const module_hero::PBHero& h2) {
  const int a = Color(h1), b = Color(h2);
  if (a != b) return a > b ? -1 : 1;
  return heroSortByLevel(h1, h2);
}

int HeroSelectPopup::heroSortByLevel(const module_hero::PBHero& h1, const module_hero::PBHero& h2) {
  const int a = h1.base_info().hero_level(), b = h2.base_info().hero_level();
  if (a != b) return a > b ? -1 : 1;
  return heroSortByTime(h1, h2);
}

int HeroSelectPopup::heroSortByTime(const module_hero::PBHero& h1, const module_hero::PBHero& h2) {
  const int a = h1.base_info().get_time(), b = h2.base_info().get_time();
  return a < b ? -1 : (a > b ? 1 : 0);
}

int HeroSelectPopup::heroSortByAptitude(const module_hero::PBHero& h1, const module_hero::PBHero& h2) {
  const int a = Aptitude(h1), b = Aptitude(h2);
  if (a != b) return a > b ? -1 : 1;
  return heroSortByLevel(h1, h2);
}

// A tab's position in the vector is its TabIndex value, so empty slots are skipped rather than
// removed.
void HeroSelectPopup::checkTab() {
  for (size_t i = 0; i < tabs.size(); ++i) {
    if (!tabs[i]) continue;
    const bool current = static_cast<int>(i) == static_cast<int>(mTabIndex);
    if (auto* label = tabs[i]->GetComponentInChildren<uikit::UILabel>(true))
      label->set_color(current ? engine::Color(1, 1, 1, 1) : engine::Color(0.78f, 0.78f, 0.78f, 1));
    if (auto* radio = tabs[i]->GetComponent<UIRadioButton>()) radio->set_isChecked(current);
  }
}

// Brings mCurrentPage into range, then updates the page buttons, the texts and the cards. The page
// count rounds up: if amount_per_page were 8, 17 heroes would give (17 + 7) / 8 = 3 pages, the
// last holding one card. With no heroes there are 0 pages, the page index stays 0 and the four
// paging buttons get false.
void HeroSelectPopup::drawHeros(bool fromRight) {
  const int n = static_cast<int>(mHeros.size());
  const int pages = (n + amount_per_page - 1) / amount_per_page;
  if (mCurrentPage < 0) mCurrentPage = std::max(0, pages - 1);
  // A page beyond the end falls back to the first one, which also covers an empty list.
  if (mCurrentPage * amount_per_page >= n) mCurrentPage = 0;
  // onPrevious and onNext test whether their button is active, so these calls also decide whether
  // a swipe may turn the page.
  Show(buttonPageFirst, mCurrentPage > 0);
  Show(buttonPrevious, mCurrentPage > 0);
  Show(buttonPageLast, mCurrentPage < pages - 1);
  Show(buttonNext, mCurrentPage < pages - 1);
  // An empty list reads "1/1" instead of "1/0".
  if (pageCount) pageCount->set_text(std::to_string(mCurrentPage + 1) + "/" + std::to_string(std::max(1, pages)));
  if (ItemCount) ItemCount->set_text(LanguageUtil::Get("HeroSelect_Count", std::vector<std::string>{std::to_string(n)}));
  const PlayerData& p = PlayerData::Instance();
  std::vector<ItemData> datas;
  for (int i = mCurrentPage * amount_per_page; i < n && i < (mCurrentPage + 1) * amount_per_page; ++i) {
    const module_hero::PBHero& h = *mHeros[static_cast<size_t>(i)];
    ItemData d;
    d.heroId = h.base_info().hero_id();
    d.heroPos = h.pack_pos();
    d.heroLevel = h.base_info().hero_level();
    d.isEnabled = true;
    const bool inTeam = p.heroTeam && p.heroTeam->getTeamIndex(d.heroPos) >= 0;
    const bool inSupport = p.heroSupportTeam && p.heroSupportTeam->getTeamIndex(d.heroPos) >= 0;
    d.isFight = inTeam || inSupport;
    // A protected hero who is in either team gets the fight mark and not the lock.
    d.isLock = !d.isFight && h.base_info().is_protect();
    d.isNew = false;
    d.onSlide = engine::Bind(this, &HeroSelectPopup::onGridHeroSlide);
    d.onClick = engine::Bind(this, &HeroSelectPopup::onHeroSelect);
    datas.push_back(std::move(d));
  }
  if (mHeroList) mHeroList->draw(datas, fromRight);
}

// Takes any page number, since drawHeros corrects values outside the range.
void HeroSelectPopup::GoToPage(int page, bool fromRight) {
  mCurrentPage = page;
  drawHeros(fromRight);
}

// Drags that are mainly vertical are ignored. A delta of (30, -10) passes, as 10 is not greater
// than 30, and its positive x leads to the previous page.
void HeroSelectPopup::onGridHeroSlide(ItemListHero*, engine::Vector2 delta) {
  if (std::abs(delta.y) > std::abs(delta.x)) return;
  if (delta.x > 0) {
    onPrevious(nullptr);
  } else {
    onNext(nullptr);
  }
}

// Swipes arrive here as well as clicks, hence the test on the button. Without it, a swipe on page
// 0 would ask for page -1, which drawHeros reads as the last page.
void HeroSelectPopup::onPrevious(engine::GameObject*) {
  if (buttonPrevious && buttonPrevious->activeSelf()) GoToPage(mCurrentPage - 1, false);
}

// The same guard at the other end: a page past the last would send the player back to the first.
void HeroSelectPopup::onNext(engine::GameObject*) {
  if (buttonNext && buttonNext->activeSelf()) GoToPage(mCurrentPage + 1, true);
}

void HeroSelectPopup::onPageFirst(engine::GameObject*) { GoToPage(0, false); }

// drawHeros turns -1 into the last page index, so the page count need not be known here.
void HeroSelectPopup::onPageLast(engine::GameObject*) { GoToPage(-1, true); }

void HeroSelectPopup::onChangeTab(engine::GameObject* go) {
  for (size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i].get() == go) SetTabIndex(static_cast<TabIndex>(i));
}

void HeroSelectPopup::onCardsRootSlide(engine::GameObject*, UIGesture::Directions d, engine::Vector2) {
  if (d == UIGesture::Directions::Right) onPrevious(nullptr);
  if (d == UIGesture::Directions::Left) onNext(nullptr);
}

// OptionalPos is read as an allow list or a block list depending on mChoice. With {3, 5}, position
// 3 passes and 4 fails under "Optional"; under "NotOptional" it is the reverse.
bool HeroSelectPopup::Allowed(int pos) const {
  const bool listed = std::find(OptionalPos.begin(), OptionalPos.end(), pos) != OptionalPos.end();
  return mChoice ? listed : !listed;
}

void HeroSelectPopup::invokeCallback2(const std::vector<int>& heroPos) {
  if (mCallBack2) mCallBack2(heroPos);
}

void HeroSelectPopup::onHeroSelect(ItemListHero* item, engine::Vector2) {
  if (!item) return;
  if (mSelectCount == 1) {
    onHeroSelectSingle(item);
  } else {
    onHeroSelectMulti(item);
  }
}

// Without a callback, a click on any card just closes the popup. A hero that is not allowed is
// reported through the second callback and the popup stays open for another try; an allowed one is
// delivered first and the popup closes afterwards.
void HeroSelectPopup::onHeroSelectSingle(ItemListHero* item) {
  if (!mCallBack) {
    PanelManager::Instance().ClosePopup(gameObject());
    return;
  }
  const int pos = item->heroPos();
  if (!Allowed(pos)) {
    invokeCallback2({pos});
    return;
  }
  mCallBack({pos});
  PanelManager::Instance().ClosePopup(gameObject());
}

// Keeps mSelectCount slots, with chosen cards at the front and nulls behind them. Disabling a card
// marks it as chosen, and clicking it again releases it.
void HeroSelectPopup::onHeroSelectMulti(ItemListHero* item) {
  if (mSelectedHero.empty()) mSelectedHero.resize(static_cast<size_t>(mSelectCount));
  auto it = std::find_if(mSelectedHero.begin(), mSelectedHero.end(), [item](const auto& s) { return s.get() == item; });
  if (it != mSelectedHero.end()) {
    item->set_isEnabled(true);
    // Erasing closes the gap and the appended null restores the size. With three slots, releasing
    // A from [A, B, null] leaves [B, null, null].
    mSelectedHero.erase(it);
    mSelectedHero.emplace_back(nullptr);
    return;
  }
  // Since nulls stay at the back, a filled last slot means the selection is full. Releasing is
  // handled above this test, so it still works then.
  if (mSelectedHero.back()) return;
  const int pos = item->heroPos();
  if (!Allowed(pos)) {
    invokeCallback2({pos});
    return;
  }
  // The search below must find a slot, because the last one was just seen to be empty.
  item->set_isEnabled(false);
  *std::find_if(mSelectedHero.begin(), mSelectedHero.end(), [](const auto& s) { return !s; }) = item;
}

// Positions come out in the order of choice, with unused slots left out.
std::vector<int> HeroSelectPopup::selected() const {
  std::vector<int> out;
  for (const auto& s : mSelectedHero)
    if (s) out.push_back(s->heroPos());
  return out;
}

// Closing is how a multiple choice is confirmed, and the list may be empty or shorter than
// mSelectCount. Closing a single choice this way reports nothing.
void HeroSelectPopup::onClose(engine::GameObject*) {
  if (mSelectCount > 1 && mCallBack) mCallBack(selected());
  PanelManager::Instance().ClosePopup(gameObject());
}

// Takes the same path as the close button, so the back key also delivers a multiple choice.
bool HeroSelectPopup::onBackKey() {
  onClose(nullptr);
  return true;
}

// The keys and value types have to match what HeroSortPopup::initialize reads back.
BundlePtr HeroSortPopup::OrderBundle(HeroSortDelegate onSort) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("on_sort", std::move(onSort));
  bundle->setValue("sort_by", PlayerData::Instance().SortType());
  bundle->setValue("sort_order", PlayerData::Instance().SortOrder());
  return bundle;
}

void HeroSelectPopup::onSortClick(engine::GameObject*) {
  PanelManager::Instance().ShowPopup(
      HeroSortPopup::kPath,
      HeroSortPopup::OrderBundle(engine::Bind(this, [](HeroSelectPopup* self, HeroSortType type, HeroSortOrder order) {
        self->heroSort(type, order);
      })));
}

// Receives the choice from the sort popup. The order returned by PlayerData is kept as it is,
// without the grouping by team that a tab change applies. Type and order are stored so that
// OrderBundle can preselect them next time.
void HeroSelectPopup::heroSort(HeroSortType type, HeroSortOrder order) {
  PlayerData& p = PlayerData::Instance();
  mHeros = p.getHerosPkgInfo(type, order);
  removeRole();
  p.set_SortType(type);
  p.set_SortOrder(order);
  mCurrentPage = 0;
  drawHeros(true);
}

// ---- HeroSortPopup

namespace {

// Ties a radio button's id to the number of an enum value.
struct SortId {
  const char* id;
  int value;
};
// These numbers are cast straight to HeroSortType and HeroSortOrder, so they must change together
// with those enums.
constexpr SortId kSortBy[] = {{"level", 4}, {"attack", 5},  {"defence", 6},  {"hp", 7},
                              {"upgrade", 8}, {"time", 9}, {"aptitude", 10}};
constexpr SortId kSortOrder[] = {{"increase", 1}, {"decrease", 2}};

// Gives 0 for a null button or an id missing from the table; neither table uses 0 for an entry.
template <size_t N>
int ValueOf(const SortId (&table)[N], const UIRadioButton* button) {
  if (!button) return 0;
  for (const SortId& s : table)
    if (button->id == s.id) return s.value;
  return 0;
}

// The reverse lookup, made by translating each button's id: value 7 in kSortBy finds the button
// with id "hp". Null if no button matches.
template <size_t N>
UIRadioButton* ButtonOf(const SortId (&table)[N], const std::vector<engine::Ref<UIRadioButton>>& buttons, int value) {
  for (const auto& b : buttons)
    if (b && ValueOf(table, b.get()) == value) return b.get();
  return nullptr;
}

}  // namespace

// Copies the widget references but not the delegate, which initialize supplies.
HeroSortPopup::HeroSortPopup(const HeroSortPopup& o)
    : PanelBase(o), sortByButtons(o.sortByButtons), sortOrderButtons(o.sortOrderButtons), buttonBack(o.buttonBack) {}

void HeroSortPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto& b : sortByButtons) v.Visit(b);
  for (auto& b : sortOrderButtons) v.Visit(b);
  v.Visit(buttonBack);
}

void HeroSortPopup::Start() {
  uikit::OnClick(buttonBack.get(), this, &HeroSortPopup::onBack);
  PanelBase::Start();
}

UIRadioButton* HeroSortPopup::getSortByButton(HeroSortType type) const {
  return ButtonOf(kSortBy, sortByButtons, static_cast<int>(type));
}

UIRadioButton* HeroSortPopup::getSortOrderButton(HeroSortOrder order) const {
  return ButtonOf(kSortOrder, sortOrderButtons, static_cast<int>(order));
}

HeroSortType HeroSortPopup::getButtonSortBy(const UIRadioButton* button) {
  return static_cast<HeroSortType>(ValueOf(kSortBy, button));
}

HeroSortOrder HeroSortPopup::getButtonSortOrder(const UIRadioButton* button) {
  return static_cast<HeroSortOrder>(ValueOf(kSortOrder, button));
}

// Preselects the buttons for the current sorting. A missing key falls back to Level or Decrease.
void HeroSortPopup::initialize(const BundlePtr& bundle) {
  engine::Debug::Log("in hero sort popup, bundle : " + (bundle ? bundle->ToString() : std::string("null")));
  onHeroSort = bundle ? bundle->getValue<HeroSortDelegate>("on_sort") : HeroSortDelegate();
  const HeroSortType type =
      bundle && bundle->contains("sort_by") ? bundle->getValue<HeroSortType>("sort_by") : HeroSortType::Level;
  const HeroSortOrder order =
      bundle && bundle->contains("sort_order") ? bundle->getValue<HeroSortOrder>("sort_order") : HeroSortOrder::Decrease;
  UIRadioButton* byButton = getSortByButton(type);
  UIRadioButton* orderButton = getSortOrderButton(order);
  // If no button matches, byButton is null and every button in the group ends up unchecked.
  for (const auto& b : sortByButtons)
    if (b) b->set_isChecked(b.get() == byButton);
  for (const auto& b : sortOrderButtons)
    if (b) b->set_isChecked(b.get() == orderButton);
  for (auto* group : {&sortByButtons, &sortOrderButtons}) {
    for (const auto& b : *group) {
      if (!b) continue;
      // Any click counts as a change, even one on the button that is already checked.
      uikit::OnClick(b->gameObject(), this, &HeroSortPopup::onDirty);
    }
  }
  engine::Debug::Log(std::string("sort by button : ") + (byButton ? byButton->id : "none"));
  engine::Debug::Log("    sort by : " + std::to_string(static_cast<int>(type)));
  engine::Debug::Log(std::string("sort order button : ") + (orderButton ? orderButton->id : "none"));
  engine::Debug::Log("    sort order : " + std::to_string(static_cast<int>(order)));
}

void HeroSortPopup::onDirty(engine::GameObject*) { mIsDirty = true; }

// Reads the choice from the buttons' state at the time of leaving. With "hp" and "increase"
// checked, the delegate gets the values 7 and 1. If no type is checked it gets Default, and if no
// order is checked, Decrease.
void HeroSortPopup::dispatch() {
  if (!onHeroSort) return;
  HeroSortType type = HeroSortType::Default;
  for (const auto& b : sortByButtons)
    if (b && b->isChecked()) {
      type = getButtonSortBy(b.get());
      break;
    }
  HeroSortOrder order = HeroSortOrder::Decrease;
  for (const auto& b : sortOrderButtons)
    if (b && b->isChecked()) order = getButtonSortOrder(b.get());
  onHeroSort(type, order);
}

// Without a click on a sort button the delegate is not called, so the hero list keeps its order
// and page.
void HeroSortPopup::onBack(engine::GameObject*) {
  if (mIsDirty) dispatch();
  PanelManager::Instance().ClosePopup(gameObject());
}

// Leaves through onBack, so a changed sorting is applied with the back key too.
bool HeroSortPopup::onBackKey() {
  onBack(nullptr);
  return true;
}
