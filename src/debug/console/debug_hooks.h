#pragma once
// What the console's words need of the start-up object above them: logging
// out to the login screen. Start-up installs it; until then the word logs.
#include <functional>

struct DebugHooks {
  std::function<void()> relogin;

  static DebugHooks& Get();
};
