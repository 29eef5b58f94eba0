#include "debug/console/debug_ui.h"

#include <utility>
#include <vector>

#include "debug/console/debug_commands.h"
#include "debug/console/log_trace.h"
#include "engine/debug.h"
#include "engine/resources.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "ui/prefab_kit/prefab_kit.h"
#include "uikit/event_delegate.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_widget.h"

namespace {

DebugUI::Sender& SenderSlot() {
  static DebugUI::Sender sender;
  return sender;
}

void SendToServer(const std::string& line) {
  if (const DebugUI::Sender& sender = SenderSlot()) {
    sender(line);
    return;
  }
  NetManager::Instance().GameRequest().SendDebug(line);
}

// Spaces only: consecutive spaces give empty parts, tabs stay inside parts.
std::vector<std::string> SplitAtSpaces(const std::string& text) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == ' ')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// The console's touch area sits in the top left corner, over every screen;
// the input line and the log's trigger strip open below it.
engine::GameObject* Build() {
  using namespace prefab_kit;
  engine::GameObject* root = Child("DebugConsole", nullptr, {-290, 450, 0});
  Sprite("Button", root, {}, 56, 56, "debug_button", 90);
  Tappable(root, 56, 56);
  Label("Caption", root, {0, 0, 0}, OneLine(56, 91, 16), "GM");
  engine::GameObject* content = Child("Content", root, {290, -80, 0});
  Sprite("Background", content, {}, 620, 72, "debug_input_bg", 90);
  uikit::UIInput* input = Input("Input", content, {}, 600, 91, {.width = 580, .fontSize = 24, .depth = 92});
  input->onReturnKey = uikit::UIInput::OnReturnKey::Submit;
  input->set_defaultText("command");
  content->SetActive(false);
  // The on-screen log's gesture strip: right, left, then down, and a down slide.
  engine::GameObject* trigger = Child("LogTrigger", root, {290, -890, 0});
  Tappable(trigger, 600, 100);
  auto* ui = root->AddComponent<DebugUI>();
  ui->debugContent = content;
  ui->debug = input;
  root->AddComponent<DebugCommands>();
  auto* trace = root->AddComponent<LogTrace>();
  trace->triggerCollider = trigger;
  return root;
}

}  // namespace

void DebugUI::RegisterPrefab() { engine::Resources::RegisterPrefab(kPrefab, Build); }

void DebugUI::SetSender(Sender sender) { SenderSlot() = std::move(sender); }

bool DebugUI::Permitted() { return PlayerData::isInstance() && PlayerData::Instance().isDebugOpen; }

void DebugUI::Start() {
  SetOpen(mIsDebug);
  if (debug) {
    engine::Ref<DebugUI> self(this);
    // The console's own handler is the input's only one.
    uikit::EventDelegate::Set(debug->onSubmit, [self] {
      if (self) self->onSubmit();
    });
  }
  mDebugCmd = gameObject()->GetComponent<DebugCommands>();
  engine::Ref<DebugUI> self(this);
  uikit::UIEventListener::Get(gameObject())->onClick = [self](engine::GameObject*) {
    if (self) self->OnClick();
  };
}

void DebugUI::Update() {
  // The server withdrew the permission: the console closes with it.
  if (mIsDebug && !Permitted()) {
    engine::Debug::LogWarning("debug permission withdrawn: the console closes");
    SetOpen(false);
  }
}

void DebugUI::SetOpen(bool open) {
  mIsDebug = open;
  if (debugContent) debugContent->SetActive(open);
}

void DebugUI::OnClick() {
  if (!Permitted()) return;
  SetOpen(!mIsDebug);
}

void DebugUI::onSubmit() {
  if (!debug) return;
  const std::string text = debug->value();
  if (text.empty()) return;
  if (!Permitted()) {
    engine::Debug::LogWarning("debug line refused without the debug permission");
    return;
  }
  if (mDebugCmd) {
    std::vector<std::string> parts = SplitAtSpaces(text);
    const std::string word = parts.front();
    parts.erase(parts.begin());
    if (mDebugCmd->executeCommand(word, parts)) return;
  }
  SendToServer(text);
}
