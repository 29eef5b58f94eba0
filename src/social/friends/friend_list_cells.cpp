/*
 * Fills grid cells with a role's hero card and texts and passes a button tap to the delegate that
 * came with the data. FriendCellBase does the shared work: Start builds the card through MakeCard,
 * and initialize shows the data through Fill. The two cell classes differ only in their button and
 * delegate.
 */
#include "social/friends/friend_list_cells.h"

#include "uikit/ui_event_listener.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

void FriendCellBase::MakeCard() {
  // Builds at most one card, so repeated calls are harmless, and builds none without a parent to
  // hold it.
  if (mCard || !cardParent) return;
  HeroCard* made = HeroCard::createHeroCard(HeroCard::CardSize::Small);
  if (!made) return;
  engine::Transform* t = made->transform();
  t->SetParent(cardParent.get(), false);
  // The local transform is reset after parenting, so the card sits exactly on `cardParent` and
  // takes its scale and rotation.
  t->set_localPosition(engine::Vector3::zero());
  t->set_localScale(engine::Vector3::one());
  t->set_localRotation(engine::Quaternion::identity());
  UIWidgetDepthFixer::setBaseDepth(made->gameObject(), kCardDepth);
  mCard = made;
}

void FriendCellBase::Show(int32_t id, int32_t heroId, const std::string& name, const std::string& title,
                          const std::string& level) {
  friendId = id;
  // The hero id reaches only a card that MakeCard has already built, while the texts do not depend
  // on it.
  if (mCard) mCard->set_heroId(heroId);
  if (textName) textName->set_text(name);
  if (textTitle) textTitle->set_text(title);
  if (textLevel) textLevel->set_text(level);
}

void FriendCellBase::VisitCellRefs(engine::RefVisitor& v) {
  v.Visit(cardParent);
  v.Visit(textName);
  v.Visit(textTitle);
  v.Visit(textLevel);
  v.Visit(mCard);
}

// The result tells the cells whether they may replace their delegate too.
bool FriendCellBase::Fill(const std::shared_ptr<FriendCellData>& data) {
  if (!data) return false;
  Show(data->friendId, data->friendHeroId, data->friendName, data->friendTitle, data->friendLevel);
  return true;
}

void FriendFansListItem::VisitRefs(engine::RefVisitor& v) {
  VisitCellRefs(v);
  v.Visit(buttonFollow);
}

void FriendFansListItem::Start() {
  MakeCard();
  uikit::OnClick(buttonFollow.get(), this, &FriendFansListItem::onFollow);
  GridListItem::Start();
}

void FriendFansListItem::initialize(const std::shared_ptr<FriendCellData>& data) {
  auto* own = dynamic_cast<ItemData*>(data.get());
  // Plain FriendCellData without a delegate clears the old one, so a reused cell cannot call the
  // previous role's. Null data changes neither the display nor the delegate.
  if (Fill(data)) mOnFollow = own ? own->onFollow : nullptr;
}

void FriendFansListItem::onFollow() {
  if (mOnFollow) mOnFollow(this);
}

void FriendListItem::VisitRefs(engine::RefVisitor& v) {
  VisitCellRefs(v);
  v.Visit(buttonSendFlower);
}

void FriendListItem::Start() {
  MakeCard();
  uikit::OnClick(buttonSendFlower.get(), this, &FriendListItem::onSendFlower);
  GridListItem::Start();
}

void FriendListItem::initialize(const std::shared_ptr<FriendCellData>& data) {
  auto* own = dynamic_cast<ItemData*>(data.get());
  // Follows the same rule as the follow cell: the delegate changes together with the role shown,
  // or not at all.
  if (Fill(data)) mOnSendFlower = own ? own->onSendFlower : nullptr;
}

void FriendListItem::onSendFlower() {
  if (mOnSendFlower) mOnSendFlower(this);
}
