/*
 * Builds a scrolling column of chat cells from two queues, history lines first and new lines after
 * them. CreateItemNew turns the front entry of a queue into a cell, whose EndInit callback leads
 * to SetTransform for placing and CheckBoxCollider for scrolling, and that last step starts the
 * next cell. Once isUnreadDataInit is set this chain stops, and Update drains later arrivals or,
 * when idle, stocks spare cells. The cells hang under mDragRoot, which is moved up to scroll, and
 * mChatItemList keeps them oldest first.
 */
#include "social/chat/channel_panel.h"

#include <algorithm>
#include <cmath>

#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "social/chat/chat_popup.h"
#include "social/chat/voice_tool.h"
#include "tween/tweener/tweener_base.h"
#include "tween/tweener/tweener_transform.h"
#include "uikit/ui_panel.h"

ChannelPanel::ChannelPanel() {
  RegisterMethod("OnPress", &ChannelPanel::OnPress);
  RegisterMethod("OnDrag", &ChannelPanel::OnDrag);
}

// Carries over only the template, the root and ChatChannel; queues, flags, cells and spares start
// at their defaults, so two panels don't share cells.
ChannelPanel::ChannelPanel(const ChannelPanel& o)
    : engine::Behaviour(o), mChatCell(o.mChatCell), mDragRoot(o.mDragRoot), ChatChannel(o.ChatChannel) {
  RegisterMethod("OnPress", &ChannelPanel::OnPress);
  RegisterMethod("OnDrag", &ChannelPanel::OnDrag);
}

// Hiding the template means its copies start hidden too, until SetTransform has placed them.
void ChannelPanel::Awake() {
  mIsCanDrag = true;
  if (auto* panel = GetComponent<uikit::UIPanel>()) mClipHeight = panel->baseClipRegion().w;
  if (mChatCell) mChatCell->gameObject()->SetActive(false);
}

// Starts one chain only: with history waiting, the unread queue is left to CheckBoxCollider, which
// turns to it after the last history line.
void ChannelPanel::Start() {
  if (!mReadList.empty()) {
    CreateItemNew(mReadList, false);
    return;
  }
  isReadDataInit = true;
  if (mUnreadList.empty()) {
    isUnreadDataInit = true;
  } else {
    CreateItemNew(mUnreadList, true);
  }
}

void ChannelPanel::Update() {
  // The waiting lines are at most what the list shows, so all of them become
  // cells now: a line pushed after a burst shows in the next frame.
  if (!isUnreadDataInit) return;
  if (!mUnreadList.empty()) {
    // The count is fixed up front because CreateItemNew returns without popping when the template
    // or root is missing; testing only for an empty queue would then loop forever.
    for (size_t n = mUnreadList.size(); n > 0 && !mUnreadList.empty(); --n) CreateItemNew(mUnreadList, true);
    return;
  }
  // At most one spare is made per frame, and only with both queues empty, which spreads the cost
  // of copying over idle frames.
  if (mReadList.empty() && mChatCell && mSpareCells.size() < static_cast<size_t>(kSpareCells)) {
    // Beside the template, where the copy is hidden and out of the list.
    engine::GameObject* go = engine::Instantiate(mChatCell->gameObject(), mChatCell->transform()->parent());
    if (auto* cell = go ? go->GetComponent<ChatCell>() : nullptr) {
      cell->MakeCardAhead();
      mSpareCells.emplace_back(cell);
    }
  }
}

engine::GameObject* ChannelPanel::TakeCell() {
  while (!mSpareCells.empty()) {
    engine::Ref<ChatCell> spare = mSpareCells.back();
    mSpareCells.pop_back();
    // A spare may have been destroyed since it was stored, so dead references are dropped until a
    // live one turns up.
    if (spare) return spare->gameObject();
  }
  return engine::Instantiate(mChatCell->gameObject());
}

// The first call queues list as history and ignores list2; later calls do the reverse, so history
// isn't added twice.
void ChannelPanel::SetReadData(const std::vector<module_chat::PBChatContent2>& list,
                               const std::vector<module_chat::PBChatContent2>& list2) {
  MsgManager::Instance().SendMsg(MsgID::CHAT_UNREAD_REFRESH, nullptr);
  if (!mIsSetReadData) {
    mReadList.insert(mReadList.end(), list.begin(), list.end());
  } else {
    mUnreadList.insert(mUnreadList.end(), list2.begin(), list2.end());
  }
  mIsSetReadData = true;
}

void ChannelPanel::SetUnReadData(const std::vector<module_chat::PBChatContent2>& list) {
  mUnreadList.insert(mUnreadList.end(), list.begin(), list.end());
  // A line older than the newest maxChatItemNum would be a cell removed at once.
  while (mUnreadList.size() > static_cast<size_t>(maxChatItemNum)) mUnreadList.pop_front();
}

void ChannelPanel::CreateItemNew(std::deque<module_chat::PBChatContent2>& list, bool isTween) {
  if (!mChatCell || !mDragRoot || list.empty()) return;
  ++mItemIndex;
  module_chat::PBChatContent2 entry = std::move(list.front());
  list.pop_front();
  // Set as the last entry is taken, before SetData, because CheckBoxCollider reads these flags to
  // choose the next queue once the cell reports back.
  if (list.empty()) (isTween ? isUnreadDataInit : isReadDataInit) = true;
  engine::GameObject* go = TakeCell();
  auto* cell = go->GetComponent<ChatCell>();
  // Makes room before adding, so the new cell is never the one removed. The remaining cells keep
  // their positions, so the first may sit well below zero.
  while (static_cast<int>(mChatItemList.size()) >= maxChatItemNum) {
    if (ChatCell* oldest = mChatItemList.front().get()) engine::Object::DestroyImmediate(oldest->gameObject());
    mChatItemList.pop_front();
  }
  mChatItemList.emplace_back(cell);
  go->transform()->SetParent(mDragRoot.get(), false);
  go->set_name("ChatItem_" + std::to_string(mItemIndex));
  cell->mDragRoot = engine::Ref<engine::GameObject>(mDragRoot->gameObject());
  cell->mMainPanel = engine::Ref<ChannelPanel>(this);
  cell->ChatItemIndex = mItemIndex;
  cell->isTween = isTween;
  // Bound before SetData, so the callback is in place however early the cell finishes.
  cell->EndInit = engine::Bind(this, &ChannelPanel::EndInit);
  cell->SetData(entry);
}

void ChannelPanel::EndInit(ChatCell* cell) {
  if (!cell) return;
  SetTransform(cell);
}

void ChannelPanel::SetTransform(ChatCell* cell) {
  engine::Transform* t = cell->transform();
  t->SetParent(mDragRoot.get(), false);
  t->set_localScale(engine::Vector3::one());
  t->set_localRotation(engine::Quaternion::identity());
  ChatCell* previous = nullptr;
  for (size_t i = 0; i < mChatItemList.size(); ++i) {
    if (mChatItemList[i].get() == cell) {
      if (i > 0) previous = mChatItemList[i - 1].get();
      break;
    }
  }
  // Stacks downwards from the previous cell, whose Height must be final by now: one at y -200 with
  // Height 80 puts this one at -280 less kCellGap.
  if (previous) {
    const engine::Vector3 p = previous->transform()->localPosition();
    t->set_localPosition({p.x, p.y - (previous->Height + kCellGap), p.z});
  } else {
    t->set_localPosition(engine::Vector3::zero());
  }
  cell->gameObject()->SetActive(true);
  if (uikit::UILabel* label = cell->mChatContentLabel.get()) {
    if (auto* box = label->GetComponent<engine::BoxCollider>()) {
      label->ResizeCollider();
      box->center.z = -0.3f;
      box->size.z = 1;
    }
  }
  CheckBoxCollider(cell);
}

// Gives the root's y at which the last cell's bottom meets the clip's lower edge. With the first
// cell at -300, the last at -900 with Height 100 and a clip of 500, the span is 700, so the result
// is 200 + 300 = 500.
float ChannelPanel::ScrollLimit() const {
  if (mChatItemList.empty()) return 0;
  const ChatCell* last = mChatItemList.back().get();
  const ChatCell* first = mChatItemList.front().get();
  if (!last || !first) return 0;
  const float top = first->transform()->localPosition().y;
  const float bottom = last->Height + std::fabs(last->transform()->localPosition().y - top);
  return std::max(0.0f, bottom - mClipHeight) - top;
}

void ChannelPanel::CheckBoxCollider(ChatCell* cell) {
  const float d = cell->Height + std::fabs(cell->transform()->localPosition().y);
  const bool tall = d >= mClipHeight;
  // Until the column fills the clip height there is nothing to scroll, so the panel's own collider
  // stays off.
  if (auto* box = GetComponent<engine::BoxCollider>()) box->enabled = tall;
  if (tall) {
    mIsCanDrag = true;
    // A new cell doesn't pull the view down while a finger is on the panel. Otherwise a cell at
    // -450 with Height 100 and a clip of 500 moves the root to 50, sliding for unread lines and
    // jumping for history.
    if (!isPressed && mDragRoot) {
      const float y = d - mClipHeight;
      if (cell->isTween) {
        auto* tween = TweenerPositionY::To(mDragRoot->gameObject(), kScrollSeconds, y);
        tween->set_ease(TweenerBase::Ease::SineIn);
      } else {
        engine::Vector3 p = mDragRoot->localPosition();
        p.y = y;
        mDragRoot->set_localPosition(p);
      }
    }
  }
  if (!isReadDataInit && !mReadList.empty()) {
    CreateItemNew(mReadList, false);
  } else if (!isUnreadDataInit) {
    if (mUnreadList.empty()) {
      isUnreadDataInit = true;
    } else {
      CreateItemNew(mUnreadList, true);
    }
  }
  if (VoiceTool* voice = VoiceTool::Instance()) {
    if (voice->EndPlay) {
      // Calls a copy, so the callback can replace or clear EndPlay without destroying the function
      // being run.
      std::function<void()> next = voice->EndPlay;
      next();
    }
  }
}

void ChannelPanel::OnPress(bool pressed) { isPressed = pressed; }

void ChannelPanel::OnDrag(engine::Vector2 delta) {
  if (!mDragRoot || !mIsCanDrag) return;
  // The content follows the finger, kept between its first cell at the top
  // and its last at the bottom.
  engine::Vector3 p = mDragRoot->localPosition();
  p.y = std::clamp(p.y + delta.y, 0.0f, std::max(0.0f, ScrollLimit()));
  mDragRoot->set_localPosition(p);
}

// Plays the first eligible recording, searching from the oldest cell, and starts at most one per
// call.
void ChannelPanel::EndPlayRecord() {
  if (!gameObject()->activeInHierarchy() || !ChatPopup::isAutoPlay || ChatPopup::isRecordPlaying) return;
  for (const engine::Ref<ChatCell>& cell : mChatItemList) {
    if (cell && cell->IsCanPlayRecord()) {
      cell->PlayRecord(cell->gameObject());
      return;
    }
  }
}
