#pragma once
// The scrolling message list of one chat channel: it turns the history and
// then the new messages into chat cells one at a time, stacks them downwards,
// keeps the newest 20, scrolls so that the newest shows, and plays the
// channel's voice messages one after another while auto-play is on.
#include <deque>
#include <vector>

#include "chat/module_chat.pb.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "social/chat/chat_cell.h"

class ChannelPanel : public engine::Behaviour {
 public:
  static constexpr int maxChatItemNum = 20;
  static constexpr float kScrollSeconds = 0.2f;
  static constexpr float kCellGap = 30;
  // Hidden copies of the cell made one a frame while no line waits, so that a
  // burst of lines becomes cells without copying the template in its frame.
  static constexpr int kSpareCells = 8;

  ChannelPanel();
  ChannelPanel(const ChannelPanel& o);

  engine::Ref<ChatCell> mChatCell;
  engine::Ref<engine::Transform> mDragRoot;
  int ChatChannel = 0;

  void SetReadData(const std::vector<module_chat::PBChatContent2>& list,
                   const std::vector<module_chat::PBChatContent2>& list2);
  void SetUnReadData(const std::vector<module_chat::PBChatContent2>& list);
  void EndInit(ChatCell* cell);
  void OnPress(bool pressed);
  void OnDrag(engine::Vector2 delta);
  void EndPlayRecord();

  bool isCanDrag() const { return mIsCanDrag; }
  bool IsSetReadData() const { return mIsSetReadData; }
  float ClipHeight() const { return mClipHeight; }
  const std::deque<engine::Ref<ChatCell>>& cells() const { return mChatItemList; }
  size_t waiting() const { return mReadList.size() + mUnreadList.size(); }
  size_t spares() const { return mSpareCells.size(); }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mChatCell);
    v.Visit(mDragRoot);
  }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void CreateItemNew(std::deque<module_chat::PBChatContent2>& list, bool isTween);
  // A spare copy of the cell if one is ready, else a new one; hidden either way.
  engine::GameObject* TakeCell();
  void SetTransform(ChatCell* cell);
  void CheckBoxCollider(ChatCell* cell);
  // How far the content may scroll up: its bottom at the clip's bottom edge.
  float ScrollLimit() const;

  std::deque<module_chat::PBChatContent2> mReadList;
  std::deque<module_chat::PBChatContent2> mUnreadList;
  std::deque<engine::Ref<ChatCell>> mChatItemList;
  std::vector<engine::Ref<ChatCell>> mSpareCells;
  float mClipHeight = 0;
  bool isReadDataInit = false;
  bool isUnreadDataInit = false;
  int mItemIndex = 0;
  bool isPressed = false;
  bool mIsCanDrag = true;
  bool mIsSetReadData = false;
};
