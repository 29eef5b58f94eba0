#pragma once
// One laid-out message of a channel list: the speaker's card (or the system
// icon), the name line with channel tag, guild title and badges, the time,
// and the content in a bubble, on the left for others and the system, on the
// right for the player's own. A content manager (one per kind of content)
// added to the cell does the layout and raises the cell's EndInit.
#include <functional>
#include <string>

#include "chat/module_chat.pb.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/not_copied.h"
#include "engine/object.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

class ChannelPanel;
class ChatCell;
class HeroCard;
class UISprites;

using EndInitDelegate = std::function<void(ChatCell* item)>;

class ChatCell : public engine::Behaviour {
 public:
  static constexpr const char* mLeftChatFrame = "frame_duifangshuohua_0";
  static constexpr const char* mLeftChatArrow = "frame_duifangshuohua_1";
  static constexpr const char* mRightChatFrame = "frame_zijishuohua_0";
  static constexpr const char* mRightChatArrow = "frame_zijishuohua_1";
  static constexpr const char* mLoudSpeakerFrame = "frame_laba";
  static constexpr const char* mLoudSpeakerArrow = "frame_labajiantou";
  static constexpr int name2cardSpace = 70;
  static constexpr int mArrowDvalue = 5;
  static constexpr int bg2NameSpace = 5;
  static constexpr int spaceH = 20;
  static constexpr int spaceW = 30;
  static constexpr int mChatLabelWidth = 336;
  static constexpr int mChatVoiceHeight = 44;
  static constexpr int mChatVoiceWidth = 32;

  ChatCell();
  ChatCell(const ChatCell& o);

  engine::Ref<engine::Transform> mCardRoot;
  engine::Ref<uikit::UISprite> mSystemIcon;
  engine::Ref<UISprites> mVipIcon;
  engine::Ref<uikit::UISprite> mMonthCardIcon;
  engine::Ref<uikit::UISprite> mMengzhuIcon;
  engine::Ref<uikit::UILabel> mChatNameLabel;
  engine::Ref<uikit::UILabel> mChatTimeLabel;
  engine::Ref<engine::Transform> mChatFaceGo;
  engine::Ref<uikit::UILabel> mChatContentLabel;
  engine::Ref<uikit::UILabel> mChatVoiceTimeLabel;
  engine::Ref<engine::Transform> mChatVoiceTrans;
  engine::Ref<uikit::UISprite> mChatVoicePoint;
  engine::Ref<uikit::UISprite> mChatContentBGArrow;
  engine::Ref<uikit::UISprite> mChatContentBG;

  engine::Ref<engine::GameObject> mDragRoot;
  engine::Ref<ChannelPanel> mMainPanel;
  engine::NotCopied<EndInitDelegate> EndInit;
  bool isTween = false;
  int ChatItemIndex = 0;
  float Height = 0;

  bool IsCanPlayRecord() const { return isCanPlayRecord; }
  void set_IsCanPlayRecord(bool value);
  module_chat::PBChatContent2& data() { return mData; }
  bool hasData() const { return mHasData; }

  void SetData(const module_chat::PBChatContent2& data);
  void PlayRecord(engine::GameObject* go);
  void OnPress(bool isPressed);
  void OnDrag(engine::Vector2 delta);
  void OnRoleNameClick(engine::GameObject* go);
  void EndInited();
  // A spare cell's speaker card, made hidden under its card root before the
  // cell has a line; the line's icon takes it (or drops it, for the palace's words).
  void MakeCardAhead();
  HeroCard* TakeCardMadeAhead();

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void Forward(engine::GameObject* go);

  module_chat::PBChatContent2 mData;
  bool mHasData = false;
  bool isCanPlayRecord = false;
  engine::Ref<HeroCard> mCardMadeAhead;
};

// The layout of one message; each kind of content adds its own part.
class ChatCellBase : public engine::Behaviour {
 public:
  static constexpr float mVipSpritesScale = 0.8f;
  static constexpr float mCardRootScale = 0.83f;

  ChatCellBase() = default;
  ChatCellBase(const ChatCellBase&) = default;

  virtual void SetLabelColor() {}
  virtual void SetData(ChatCell* item);
  virtual void SetGuildPostion();
  virtual std::string GetGuildTitle();
  virtual void ClearLabels();
  virtual void SetUI();
  virtual void SetVip();
  virtual void SetSystemChat();
  virtual void SetOtherChat();
  virtual void SetSelfChat();
  virtual void ResizeBgLeft();
  virtual void ResizeBgRight();
  virtual void SetContentLabel(const std::string& str, const std::string& color);
  virtual void SetNameLabel(const std::string& str, const std::string& color);
  virtual void SetTimeLabel(const std::string& color);
  virtual void SetIcon(bool isPlayer);
  virtual void EndInit();
  float GetVipSpritesWidth() const;

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mChatCell); }

 protected:
  // The text placement of words and hyperlinks after the frame's.
  void PlaceText();
  bool rightSide() const { return mRight; }
  int32_t channel() const { return data.content().channel_type(); }

  engine::Ref<ChatCell> mChatCell;
  module_chat::PBChatContent2 data;
  bool mRight = false;
};

class WordChatManager : public ChatCellBase {
 public:
  void SetSystemChat() override;
  void SetOtherChat() override;
  void SetSelfChat() override;
};

class HyperlinkChatManager : public ChatCellBase {
 public:
  void SetSystemChat() override;
  void SetOtherChat() override;
  void SetSelfChat() override;
  void SetHyperlinkContent();
  std::string GetLinkStr();
  void HyperLinkClick(engine::GameObject* go);
};

class RecordChatManager : public ChatCellBase {
 public:
  void SetData(ChatCell* item) override;
  void SetUI() override;
  void SetSystemChat() override;
  void SetOtherChat() override;
  void SetSelfChat() override;
  void SetVoice();

 private:
  void PlaceVoice();
};

class FaceChatManager : public ChatCellBase {
 public:
  static constexpr float need_scale = 0.5f;

  void SetSystemChat() override;
  void SetOtherChat() override;
  void SetSelfChat() override;
  void SetFace(const std::string& str);
  void EndInit() override;

  int mItemHeight = 180;
};
