#pragma once
// The cells of the result screens: a hero slot with its experience bar and
// level-up tag, a drop of the win screen's strip and a drop cell of a sweep row.
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/not_copied.h"
#include "props/module_props.pb.h"
#include "uikit/ui_label.h"
#include "widgets/lists/grid_list_item.h"
#include "ui/motion/experience_bar.h"

class CardBase;
class HeroCard;

// (item id, is fragment, pressed object, pressed or released)
using ItemPressDelegate = std::function<void(int itemId, bool isFrag, engine::GameObject* target, bool pressed)>;

class BattleWinHeroItem;
using BattleWinHeroItemDelegate = std::function<void(BattleWinHeroItem* item)>;

class BattleWinHeroItem : public engine::Behaviour {
 public:
  BattleWinHeroItem() = default;
  BattleWinHeroItem(const BattleWinHeroItem&) = default;

  engine::NotCopied<BattleWinHeroItemDelegate> onHeroClick;
  engine::Ref<uikit::UILabel> textLevel;
  engine::Ref<ExperienceBar> expBar;
  engine::Ref<uikit::UILabel> textAddExp;
  engine::Ref<engine::GameObject> tagLevelup;
  std::vector<engine::Ref<engine::GameObject>> normals, lock1s, lock2s, lock3s;
  engine::Ref<uikit::UILabel> textUnlockLevel;
  engine::Ref<HeroCard> mCard;

  int heroId() const;
  void set_heroId(int id);
  void set_unlockLevel(int level);
  void set_expAdd(int64_t amount);
  void set_level(int level);
  void set_levelUp(bool levelUp);
  void setExpBar(int64_t val, int64_t total);
  void scrollExpBar(int64_t val, int64_t total, int circles, float delay);
  void onClick(engine::GameObject* go);
  void onLeveUp(ExperienceBar* bar);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
};

// One entry of the win screen's drop strip.
struct BattleWinDropItemData {
  engine::Vector2 ItemSize;
  module_props::PBPropsInfo props;
  ItemPressDelegate onItemPress;
};

class BattleWinDropItem : public GridListItem<BattleWinDropItemData> {
 public:
  using ItemData = BattleWinDropItemData;
  BattleWinDropItem() = default;
  BattleWinDropItem(const BattleWinDropItem&) = default;

  engine::NotCopied<ItemPressDelegate> onItemPress;
  float width = 100;
  engine::Ref<uikit::UILabel> textAmount;
  engine::Ref<CardBase> mCard;

  void initialize(const ItemData& data) override;
  engine::Vector2 size() const override { return engine::Vector2(width, width); }
  void onPress(engine::GameObject* go, bool isPress);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
};

// One drop cell of a sweep row.
class BattleWinDropItemNew : public engine::Behaviour {
 public:
  BattleWinDropItemNew() = default;
  BattleWinDropItemNew(const BattleWinDropItemNew&) = default;

  engine::NotCopied<ItemPressDelegate> onItemPress;
  engine::Ref<engine::Transform> m_cardParent;
  engine::Ref<uikit::UILabel> m_textAmount, m_textName;
  engine::Ref<CardBase> mCard;

  void SetPropsInfo(const module_props::PBPropsInfo& props);
  void onPress(engine::GameObject* go, bool isPress);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
};

// A copy of the hero slot template at x in the template's row (its y, rotation, scale and parent), shown.
BattleWinHeroItem* CopyHeroSlot(BattleWinHeroItem* proto, float x);

// Calls `press` with the card's item (its fragment id when above 0) when the card is an item card.
void PressDropCard(CardBase* card, const ItemPressDelegate& press, engine::GameObject* go, bool isPress);
