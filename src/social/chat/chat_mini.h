#pragma once
// The floating mini chat: a chat button the player can drag anywhere, with a
// three-line window of every chat line that arrives (at most five kept,
// faded out 30 s after the last). It exists once; any part of the client
// hides it under a named reason and it shows again when no reason is left.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chat/module_chat.pb.h"
#include "core/mono_base.h"
#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"

class UIConfig;

// Placed in a screen's layout: its start makes the mini chat.
class ChatMini : public engine::Behaviour {
 public:
  // The mini chat made once over the screens' root (its coordinates count
  // from the top-left corner of the 640-wide screen), then released under `key`.
  static void ShowOnScreens(const std::string& key);

 protected:
  void Start() override;
};

class ChatWindowItem : public engine::Behaviour {
 public:
  ChatWindowItem() = default;
  ChatWindowItem(const ChatWindowItem& o) = default;

  engine::Ref<uikit::UILabel> mChannelItem;
  engine::Ref<uikit::UILabel> mContentItem;
  float mHeight = 0;
  // The gap kept between the channel tag's right edge and the message.
  static constexpr float kTagGap = 6;

  void SetData(const std::string& str1, const std::string& str2);
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mChannelItem);
    v.Visit(mContentItem);
  }
};

class ChatWidow : public engine::Behaviour, public IMsgHandler {
 public:
  static constexpr float closeTime = 30.0f;
  static constexpr float _tweenTime = 0.15f;
  static constexpr float _alpha = 60.0f;
  static constexpr size_t kMaxLines = 5;
  static constexpr size_t kMaxWaiting = 30;

  ChatWidow() = default;
  ChatWidow(const ChatWidow& o);
  ~ChatWidow() override;

  engine::Ref<uikit::UISprite> mBackGround;
  engine::Ref<uikit::UIPanel> mClipPanel;
  engine::Ref<ChatWindowItem> mChatWindowItem;
  engine::Ref<engine::Transform> mRoot;

  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void SetAlpha(float alpha);
  void Clear();
  // The two parts of a message's line: its channel tag and the speaker with the message.
  static std::pair<std::string, std::string> LineOf(const module_chat::PBMsgChatSpeakRes& message);

  const std::vector<engine::Ref<ChatWindowItem>>& lines() const { return mChatLabels; }
  size_t waiting() const { return mChatMessages.size(); }
  float idleTime() const { return closeCurTime; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ResolveData();
  void CreateLabel(const std::string& str1, const std::string& str2);
  void EndScroll();

  float closeCurTime = 0;
  std::deque<module_chat::PBMsgChatSpeakRes> mChatMessages;
  bool isLock = false;
  std::vector<engine::Ref<ChatWindowItem>> mChatLabels;
};

class ChatMiniManager : public MonoBase {
 public:
  static constexpr const char* kPrefab = "ChatMini";
  static constexpr const char* kSelfReason = "chat_mini_self";
  // The strip is the main screen's: on any other screen it is hidden under this reason.
  static constexpr const char* kScreenReason = "screen";
  static constexpr const char* kHomeScreen = "panels/MainMenuPanel";
  static constexpr int halfIconWidth = 40;
  static constexpr int halfIconHeight = 30;
  static constexpr int spaceY = 36;
  static constexpr int fontSize = 22;
  static constexpr int maxChatLine = 3;
  static constexpr int label2BgBorder = 10;
  static constexpr int kClipWidth = 386;
  static inline int labelSpacingY = 0;

  ChatMiniManager() = default;
  ChatMiniManager(const ChatMiniManager& o);
  ~ChatMiniManager() override;

  engine::Ref<engine::GameObject> mChatBtn;
  engine::Ref<ChatWidow> mChatWindow;
  engine::Ref<engine::GameObject> mDragRoot;

  static ChatMiniManager* Instance();
  static engine::GameObject* Create(engine::Transform* trans, engine::Vector3 vec);

  bool SetChatMiniCounter(const std::string& key, bool isOpen);
  void ShowChatMini(const std::string& str);
  void CloseChatMini(const std::string& str);
  void SetViewChatMIni(bool boo);
  void isShowMiniWindow(bool isshow);
  void Clear();
  bool IsVisible() const;
  const std::map<std::string, int>& reasons() const { return mChatMiniCounter; }

  void EnterChat();
  void ChatBtnPress(bool pressed);
  void ChatBtnDrag(engine::Vector2 delta);

  int ScreenWidth = 640;
  int ScreenHeight = 960;
  int halfChatWindowWidth = 0;
  int halfChatWindowHeight = 0;
  int mBgOffsetY = 0;
  engine::Vector3 _windowPos;
  engine::Vector3 _btnPos;
  engine::Vector3 _chatMiniPos;

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void GoHome();
  void FollowScreen();

  bool isshowMiniWindow = true;
  std::map<std::string, int> mChatMiniCounter;
  engine::Vector3 _window_pos;
};
