#include "debug/console/debug_ui.h"

#include <utility>
#include <vector>

#include "debug/console/debug_commands.h"
#include "debug/console/log_trace.h"
#include "engine/bound_call.h"
#include "engine/collider.h"
#include "engine/debug.h"
#include "engine/resources.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/event_delegate.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_widget.h"

namespace {

// Above the screens and alerts, below the loading masks.
constexpr int kConsoleDepth = 1900;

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

// The console's touch area sits on the left edge, where the screens keep
// nothing, over every screen; the input line opens across the top, and the
// log's trigger strip lies below the touch area.
engine::GameObject* Build() {
  using namespace prefab_kit;
  engine::GameObject* root = Child("DebugConsole", nullptr, {-280, -140, 0});
  root->AddComponent<uikit::UIPanel>()->set_depth(kConsoleDepth);
  engine::GameObject* face = Child("Face", root);
  Sprite("Button", face, {}, 56, 56, "debug_button", 90);
  Label("Caption", face, {0, 0, 0}, OneLine(56, 91, 16), "GM");
  Tappable(root, 56, 56);
  engine::GameObject* content = Child("Content", root, {280, 320, 0});
  Sprite("Background", content, {}, 620, 72, "debug_input_bg", 90);
  uikit::UIInput* input = Input("Input", content, {}, 600, 91, {.width = 580, .fontSize = 24, .depth = 92});
  input->onReturnKey = uikit::UIInput::OnReturnKey::Submit;
  input->set_defaultText("command");
  content->SetActive(false);
  // The on-screen log's gesture strip: right, left, then down, and a down slide.
  engine::GameObject* trigger = Child("LogTrigger", root, {-20, -70, 0});
  Tappable(trigger, 40, 80);
  auto* ui = root->AddComponent<DebugUI>();
  ui->face = face;
  ui->logTrigger = trigger;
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
  ShowTouchAreas(Permitted());
  if (debug) {
    // The console's own handler is the input's only one.
    uikit::EventDelegate::Set(debug->onSubmit, engine::Bind(this, &DebugUI::onSubmit));
  }
  mDebugCmd = gameObject()->GetComponent<DebugCommands>();
  uikit::UIEventListener::Get(gameObject())->onClick = engine::Bind(this, &DebugUI::OnClick);
}

void DebugUI::Update() {
  const bool permitted = Permitted();
  // Without the permission the touch areas take no taps from the screens below them.
  if (permitted != mShown) ShowTouchAreas(permitted);
  // The server withdrew the permission: the console closes with it.
  if (mIsDebug && !permitted) {
    engine::Debug::LogWarning("debug permission withdrawn: the console closes");
    SetOpen(false);
  }
}

void DebugUI::ShowTouchAreas(bool shown) {
  mShown = shown;
  if (face) face->SetActive(shown);
  if (engine::Collider* area = gameObject()->GetComponent<engine::Collider>()) area->enabled = shown;
  if (logTrigger)
    if (engine::Collider* strip = logTrigger->GetComponent<engine::Collider>()) strip->enabled = shown;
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
