#pragma once
// The console: a tap on its touch area opens or closes the input line while
// the server grants the debug permission. A submitted line runs a command
// word, or goes to the game server whole as a debug command. Withdrawing the
// permission closes an open console, and a line submitted without it is
// refused, so the console never outlives the server's grant.
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "uikit/ui_input.h"

class DebugCommands;

class DebugUI : public engine::Behaviour {
 public:
  static constexpr const char* kPrefab = "debug/DebugConsole";
  // Where a line that names no word goes; the game server's debug request by default.
  using Sender = std::function<void(const std::string& line)>;

  DebugUI() = default;
  DebugUI(const DebugUI& o)
      : engine::Behaviour(o), debugContent(o.debugContent), debug(o.debug), face(o.face), logTrigger(o.logTrigger) {}

  static void RegisterPrefab();
  static void SetSender(Sender sender);

  engine::Ref<engine::GameObject> debugContent;
  engine::Ref<uikit::UIInput> debug;
  // The touch area's look and the on-screen log's trigger strip: shown only with the permission.
  engine::Ref<engine::GameObject> face;
  engine::Ref<engine::GameObject> logTrigger;

  bool isOpen() const { return mIsDebug; }
  void OnClick();
  void onSubmit();

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(debugContent);
    v.Visit(debug);
    v.Visit(face);
    v.Visit(logTrigger);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  static bool Permitted();
  void SetOpen(bool open);
  void ShowTouchAreas(bool shown);

  bool mIsDebug = false;
  bool mShown = true;
  engine::Ref<DebugCommands> mDebugCmd;
};
