#pragma once
// Two grid cells of a role with a small hero card, name, title and level and
// one button that calls the cell's delegate: one to follow a role, one to send
// it flowers. No screen of the game lists them yet.
#include <functional>
#include <memory>
#include <string>

#include "engine/object.h"
#include "uikit/ui_label.h"
#include "widgets/cards/hero_card.h"
#include "widgets/lists/grid_list_item.h"

struct FriendCellData : GridListItemDataBase {
  int32_t friendId = 0;
  int32_t friendHeroId = 0;
  std::string friendName;
  std::string friendTitle;
  std::string friendLevel;
};

// What both cells share: the card under `cardParent` and the three labels.
class FriendCellBase {
 public:
  static constexpr float kWidth = 610;
  static constexpr float kHeight = 116;
  static constexpr int kCardDepth = 4;

  engine::Ref<engine::Transform> cardParent;
  engine::Ref<uikit::UILabel> textName;
  engine::Ref<uikit::UILabel> textTitle;
  engine::Ref<uikit::UILabel> textLevel;
  int32_t friendId = 0;

  HeroCard* card() const { return mCard.get(); }

 protected:
  void MakeCard();
  void Show(int32_t id, int32_t heroId, const std::string& name, const std::string& title, const std::string& level);
  void VisitCellRefs(engine::RefVisitor& v);
  // Shows the data's role; false without data.
  bool Fill(const std::shared_ptr<FriendCellData>& data);

  engine::Ref<HeroCard> mCard;
};


class FriendFansListItem;
using FriendFansItemDelegate = std::function<void(FriendFansListItem* item)>;

class FriendFansListItem : public GridListItem<std::shared_ptr<FriendCellData>>, public FriendCellBase {
 public:
  struct ItemData : FriendCellData {
    FriendFansItemDelegate onFollow;
  };

  FriendFansListItem() = default;
  FriendFansListItem(const FriendFansListItem&) = default;

  engine::Ref<engine::GameObject> buttonFollow;

  void initialize(const std::shared_ptr<FriendCellData>& data) override;
  void onFollow();
  engine::Vector2 size() const override { return {kWidth, kHeight}; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  FriendFansItemDelegate mOnFollow;
};

class FriendListItem;
using FriendListItemDelegate = std::function<void(FriendListItem* Item)>;

class FriendListItem : public GridListItem<std::shared_ptr<FriendCellData>>, public FriendCellBase {
 public:
  struct ItemData : FriendCellData {
    FriendListItemDelegate onSendFlower;
  };

  FriendListItem() = default;
  FriendListItem(const FriendListItem&) = default;

  engine::Ref<engine::GameObject> buttonSendFlower;

  void initialize(const std::shared_ptr<FriendCellData>& data) override;
  void onSendFlower();
  engine::Vector2 size() const override { return {kWidth, kHeight}; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  FriendListItemDelegate mOnSendFlower;
};
