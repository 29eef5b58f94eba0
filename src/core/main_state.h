#pragma once
// Class-wide state of the start-up object Main: the login state and the ready
// flags that start-up and the network client wait on. Low subsystems read and
// set these directly, so they live in the core library; Main's start-up code
// sits on top of every subsystem in its own target.
#include <cstdint>
#include <string>

#include "engine/game_object.h"

enum EMLoginStatus : int32_t {
  EM_LOGOUT = 0,
  EM_LOGINING = 1,
  EM_LOGINON = 2,
  EM_CREATEROLE = 3,
};

struct MainState {
  static inline bool g_isIconInited = false;
  static inline bool g_isProtoInited = false;
  static inline bool g_hasPerfUser = false;
  static inline bool g_shitsb = false;
  // The instantiated UI root, set at start-up; null until then.
  static inline engine::Ref<engine::GameObject> UIRoot;
  static inline EMLoginStatus g_isLogin = EM_LOGOUT;
  static inline std::string last_username;
  static inline int32_t last_userId = 0;
  // The first-charge icon's effect was dismissed by the award entry: for the
  // rest of the run it is neither kept nor created again.
  static inline bool g_firstChargeEffectDismissed = false;
};
