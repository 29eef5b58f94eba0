/*
 * Two panels that take their input as a bundle and answer through callbacks. The picker filters
 * and sorts the player's heroes into one list, shows a page of it as cells and turns taps on those
 * cells into pack positions. Its sort button opens the second panel, whose answer, a key and a
 * direction, has the same signature as the picker's two-argument heroSort, which reorders the
 * list.
 */
#pragma once
// The hero picker: a paged grid of the player's heroes, fifteen to a page,
// filtered by class tabs, from which the opening screen receives one hero or a
// set of them as pack positions. And the sort popup that chooses a sort key
// and a direction.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hero/hero_cells.h"
#include "player/model/sorters.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "widgets/controls/ui_radio_button.h"

class HeroSelectPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/HeroSelectPopup";
  static constexpr int amount_per_page = 15;
  // None equals no tab, so it can stand for "not chosen yet" as the starting value of mTabIndex.
  // Balance shows orientation 0 and Attack orientation 1, so there the tab's value is one more
  // than the orientation id.
  enum class TabIndex { None = -1, All = 0, Balance = 1, Attack = 2, Defense = 3, Assist = 4 };
  using CallBack = std::function<void(const std::vector<int>& heroPos)>;
  using ItemData = ItemListHero::ItemData;

  HeroSelectPopup() = default;
  // Written by hand because mHeroList is a unique_ptr, which would leave the implicit copy
  // constructor deleted. A new field has to be considered there too.
  HeroSelectPopup(const HeroSelectPopup& o);

  engine::Ref<ItemListHero> heroGridItem;
  engine::Ref<engine::Transform> cardsParent;
  engine::Ref<engine::GameObject> buttonPrevious, buttonNext, buttonPageFirst, buttonPageLast, buttonSort, buttonClose;
  std::vector<engine::Ref<engine::GameObject>> tabs;
  engine::Ref<uikit::UILabel> pageCount, ItemCount;
  engine::Vector2 itemC{110, 140};

  void initialize(const BundlePtr& bundle) override;
  void SetTabIndex(TabIndex t);
  HeroList heroSort(const HeroList& list) const;
  // The comparators return an int, not a bool. Passed straight to std::sort, a negative and a
  // positive result would both count as true.
  static int heroSortByColor(const module_hero::PBHero& h1, const module_hero::PBHero& h2);
  static int heroSortByLevel(const module_hero::PBHero& h1, const module_hero::PBHero& h2);
  static int heroSortByAptitude(const module_hero::PBHero& h1, const module_hero::PBHero& h2);
  static int heroSortByTime(const module_hero::PBHero& h1, const module_hero::PBHero& h2);
  void removeRole();
  void checkTab();
  void drawHeros(bool fromRight);
  void onGridHeroSlide(ItemListHero* item, engine::Vector2 delta);
  void onPrevious(engine::GameObject* go);
  void onNext(engine::GameObject* go);
  void onPageFirst(engine::GameObject* go);
  void onPageLast(engine::GameObject* go);
  void onChangeTab(engine::GameObject* go);
  void onSortClick(engine::GameObject* go);
  void onClose(engine::GameObject* go);
  void onCardsRootSlide(engine::GameObject* go, UIGesture::Directions d, engine::Vector2 speed);
  void onHeroSelect(ItemListHero* item, engine::Vector2 pos);
  void onHeroSelectSingle(ItemListHero* item);
  void onHeroSelectMulti(ItemListHero* item);
  void invokeCallback2(const std::vector<int>& heroPos);
  // Unlike the const overload, this one changes state: the key is kept with the player, so the
  // next sort popup opens on it.
  void heroSort(HeroSortType type, HeroSortOrder order);
  bool onBackKey() override;

  int currentPage() const { return mCurrentPage; }
  TabIndex tab() const { return mTabIndex; }
  const HeroList& heroes() const { return mHeros; }
  // Holds the cells of the page shown, not of all heroes: with 16 heroes the second page gives
  // one. Empty while there is no list yet.
  std::vector<ItemListHero*> cells() const { return mHeroList ? mHeroList->items() : std::vector<ItemListHero*>{}; }
  std::vector<int> selected() const;
  std::string panelClassName() const override { return "HeroSelectPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  bool Allowed(int pos) const;
  void GoToPage(int page, bool fromRight);

  // Counted from zero, while the label counts from one: page 0 of two reads "1/2".
  int mCurrentPage = 0;
  std::unique_ptr<ItemList<ItemListHero, ItemData>> mHeroList;
  HeroList mHeros;
  std::vector<engine::Ref<ItemListHero>> mSelectedHero;
  int mSelectCount = 1;
  CallBack mCallBack, mCallBack2;
  std::vector<int> OptionalPos;
  bool mChoice = false;
  TabIndex mTabIndex = TabIndex::None;
};

class HeroSortPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/HeroSortPopup";
  using HeroSortDelegate = std::function<void(HeroSortType, HeroSortOrder)>;

  // What the hero choice's sort button hands it: what takes the order, and the player's own.
  static BundlePtr OrderBundle(HeroSortDelegate onSort);

  HeroSortPopup() = default;
  HeroSortPopup(const HeroSortPopup& o);

  std::vector<engine::Ref<UIRadioButton>> sortByButtons, sortOrderButtons;
  engine::Ref<engine::GameObject> buttonBack;

  void initialize(const BundlePtr& bundle) override;
  // Null for a key that has no button, such as Default, so check the result before using it.
  UIRadioButton* getSortByButton(HeroSortType type) const;
  UIRadioButton* getSortOrderButton(HeroSortOrder order) const;
  static HeroSortType getButtonSortBy(const UIRadioButton* button);
  static HeroSortOrder getButtonSortOrder(const UIRadioButton* button);
  void dispatch();
  void onDirty(engine::GameObject* go);
  void onBack(engine::GameObject* go);
  bool onBackKey() override;
  std::string panelClassName() const override { return "HeroSortPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  HeroSortDelegate onHeroSort;
  // Records that a button was touched, not that the choice differs: touching and leaving it as it
  // was still sends an answer on close.
  bool mIsDirty = false;
};
