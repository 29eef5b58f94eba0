/*
 * Declares the cells as components whose references are public, to be assigned by whoever builds
 * the cell before it calls setData. After that call the getters answer for the entry shown, and
 * the card is reached through card(). The two card cells report input through receivers that are
 * given the cell itself, while the grid cell exposes its handlers to its list base through
 * overrides. Copying a cell takes over the scene references but neither the card nor the entry's
 * ids.
 */
#pragma once
// The list cells that dress a small hero card with the player's data: an
// owned hero (level and the team, protected and new marks), a stack of soul
// fragments (count against the need, ready mark, raised when selected, grey
// mode) and the cell of the hero picker's grid.
#include <functional>
#include <string>

#include "core/mono_base.h"
#include "engine/not_copied.h"
#include "uikit/ui_label.h"
#include "widgets/controls/item_list.h"
#include "widgets/controls/ui_gesture.h"
#include "widgets/render/ui_sprites.h"
#include "widgets/cards/hero_card.h"

namespace module_props {
// A forward declaration is enough, as the message is only taken by reference here; the source file
// includes the full type.
class PBPropsGrid2;
}

namespace hero_cells {
// The card's resting place, relative to the cell it is parented to.
constexpr float kCardX = 50;
constexpr float kCardY = -50;
// 5 units above kCardY, so a selected card rises from -50 to -45.
constexpr float kSelectedY = -45;
constexpr float kSelectedScale = 1.1f;
// The name whole below `limit` characters, else its first 3 and "..".
std::string Shorten(const std::string& name, int limit);
}  // namespace hero_cells

// A cell for one owned hero, addressed by pack position. What it shows is looked up in PlayerData,
// so refreshing the marks needs no more than that position.
class ItemCardHero : public MonoBase {
 public:
  using ItemCardHeroClick = std::function<void(ItemCardHero*)>;
  using ItemCardHeroSlide = std::function<void(ItemCardHero*, UIGesture::Directions, engine::Vector2)>;
  using ItemCardHeroDrag = std::function<void(ItemCardHero*, engine::Vector2)>;
  using ItemCardHeroPress = std::function<void(ItemCardHero*, bool)>;

  ItemCardHero() = default;
  // Written out so that mCard and the private state are left at their defaults: a copy has
  // position -1 and no card until its own setData.
  ItemCardHero(const ItemCardHero& o);

  // These may be null; the cell skips what is not assigned.
  engine::Ref<uikit::UILabel> heroLevel;
  engine::Ref<engine::GameObject> mIconProtect, mIconArm, mIconNew;
  engine::Ref<engine::Transform> mIconLevel;
  engine::Ref<UISprites> evoName;
  // Receivers are read through get() and may stay empty, in which case the event is dropped.
  engine::NotCopied<ItemCardHeroClick> mClick;
  engine::NotCopied<ItemCardHeroSlide> mSlide;
  engine::NotCopied<ItemCardHeroDrag> mDrag;
  engine::NotCopied<ItemCardHeroPress> mPress;

  void setData(int packpos, bool selected, int index);
  void initCardRoot(bool selected);
  // Only records the flag; unlike the soul cell, this one does not move its card.
  void setSelected(bool s) { isSelect = s; }
  void onShowIcon();
  void onShowNewIcon();
  static std::string CheckNameLength(const std::string& name, bool isEvo);

  int PackPos() const { return mPackPos; }
  int HeroId() const { return mHeroId; }
  int HeroLevel() const { return mLevel; }
  int GetTime() const { return mGetTime; }
  int ListNum() const { return mListNum; }
  bool protection() const { return isProtection; }
  void set_protection(bool v) {
    isProtection = v;
    onShowIcon();
  }
  bool newhero() const { return isNew; }
  // Holds until the next setData, which works the flag out again from the player's list of new
  // positions.
  void set_newhero(bool v) {
    isNew = v;
    onShowNewIcon();
  }
  // Null until initCardRoot has built the card, so callers have to test it.
  HeroCard* card() const { return mCard.get(); }

  void onClick(engine::GameObject* go);
  void onSlide(engine::GameObject* go, UIGesture::Directions d, engine::Vector2 speed);
  void onDrag(engine::GameObject* go, engine::Vector2 delta);
  void onPress(engine::GameObject* go, bool pressed);

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  void WireGestures();
  engine::Ref<HeroCard> mCard;
  // -1 stands for not filled yet, and onShowIcon relies on it for mPackPos.
  int mPackPos = -1, mHeroId = -1, mListNum = -1, mLevel = -1, mGetTime = 0;
  bool isSelect = false, isArm = false, isSupport = false, isProtection = false, isNew = false;
};

// A cell for a stack of soul fragments, addressed by soul id, with a raised pose and a grey mode
// that can be changed after the fill.
class ItemCardSoul : public MonoBase {
 public:
  using ItemCardHeroClick = std::function<void(ItemCardSoul*)>;
  using ItemCardHeroSlide = std::function<void(ItemCardSoul*, UIGesture::Directions, engine::Vector2)>;
  using ItemCardHeroDrag = std::function<void(ItemCardSoul*, engine::Vector2)>;
  using ItemCardHeroPress = std::function<void(ItemCardSoul*, bool)>;

  ItemCardSoul() = default;
  ItemCardSoul(const ItemCardSoul& o);

  engine::Ref<engine::GameObject> isOk, soulIcon, soulDiWen;
  engine::Ref<uikit::UILabel> heroName, soulCount;
  engine::NotCopied<ItemCardHeroClick> mClick;
  engine::NotCopied<ItemCardHeroSlide> mSlide;
  engine::NotCopied<ItemCardHeroDrag> mDrag;
  engine::NotCopied<ItemCardHeroPress> mPress;

  void setData(const module_props::PBPropsGrid2& soul, bool selected, int index);
  void initCardRoot(bool selected);
  // Animated, and without effect when the state is already the wanted one.
  void setSelected(bool select);
  void setSaturation(bool sa);
  static std::string CheckNameLength(const std::string& name);

  int HeroId() const { return mHeroId; }
  int SoulId() const { return mSoulId; }
  int ListNum() const { return mListNum; }
  bool selected() const { return isSelect; }
  HeroCard* card() const { return mCard.get(); }

  void onClick(engine::GameObject* go);
  void onSlide(engine::GameObject* go, UIGesture::Directions d, engine::Vector2 speed);
  void onDrag(engine::GameObject* go, engine::Vector2 delta);
  void onPress(engine::GameObject* go, bool pressed);

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  void WireGestures();
  engine::Ref<HeroCard> mCard;
  int mSoulId = -1, mHeroId = -1, mListNum = -1;
  // A new cell counts as unselected and in full colour, so setSaturation(true) on it does nothing.
  bool isSelect = false, isSaturation = true;
};

// Needed first because the data's delegates name the cell, while the cell's base class takes the
// data as a template argument.
class ItemListHero;

// Everything a grid cell needs for one fill. The creator decides level and marks; name, colour and
// evolution come from the hero's config row.
struct ItemListHeroData {
  int heroId = 0;
  // Compared with the position of the team's leader to decide whose name is shown.
  int heroPos = 0;
  int heroLevel = 0;
  int soulValue = 0;
  bool isEnabled = true;
  bool isLock = false;
  bool isFight = false;
  bool isNew = false;
  bool inSupportTeam = false;
  // onStarted is called once during setData and not kept; the other four are stored in the cell
  // for later input.
  HeroGridItemDelegate<ItemListHero> onStarted, onDrag, onDragOver, onSlide, onClick;
};

// The picker's cell. Input is handled by the list base, which gets at the stored handlers through
// the overrides below.
class ItemListHero : public ItemListItemBase<ItemListHero, ItemListHeroData> {
 public:
  using ItemData = ItemListHeroData;

  ItemListHero() = default;
  ItemListHero(const ItemListHero& o);

  engine::Ref<engine::GameObject> heroName, heroLevel, isLock, isFight, isNew;
  engine::Ref<UISprites> evolution;

  void setData(const ItemData& data) override;
  void initCardRoot();
  // Shares the hero cell's limits, so a change there alters the names in both.
  static std::string CheckNameLength(const std::string& name, bool isEvo) {
    return ItemCardHero::CheckNameLength(name, isEvo);
  }

  int heroId() const;
  int heroPos() const { return mHeroPos; }
  int soulValue() const { return mSoulValue; }
  HeroCard* card() const { return mCard.get(); }

  HeroGridItemDelegate<ItemListHero> mOnDrag() const override { return OnDrag; }
  HeroGridItemDelegate<ItemListHero> mOnDragOver() const override { return OnDragOver; }
  HeroGridItemDelegate<ItemListHero> mOnSlide() const override { return OnSlide; }
  HeroGridItemDelegate<ItemListHero> mOnClick() const override { return OnClick; }
  ItemListHero* mType() override { return this; }
  float action_delay() const override { return 0.2f; }
  float slide_min_px() const override { return 10.0f; }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  engine::Ref<HeroCard> mCard;
  int mHeroPos = 0;
  int mSoulValue = 0;
  // Left out of the copy constructor, so a copied cell has no handlers of its own until setData
  // assigns them.
  engine::NotCopied<HeroGridItemDelegate<ItemListHero>> OnDrag, OnDragOver, OnSlide, OnClick;
};
