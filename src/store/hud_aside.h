#pragma once
// The store's full screens (draw results, the lucky cat) cover the HUD: it
// stands aside while any of them is up, and comes back when the last one goes.
#include "core/msg_id.h"
#include "core/msg_manager.h"

namespace hud_aside {

inline int& Screens() {
  static int screens = 0;
  return screens;
}

inline void Enter() {
  if (Screens()++ > 0) return;
  MsgManager::Instance().SendMsg(MsgID::HIDE_BASE_UI_TOP);
  MsgManager::Instance().SendMsg(MsgID::HIDE_BASE_UI_BOTTOM);
}

inline void Leave() {
  if (Screens() <= 0 || --Screens() > 0 || !MsgManager::isInstance()) return;
  MsgManager::Instance().SendMsg(MsgID::SHOW_BASE_UI_TOP);
  MsgManager::Instance().SendMsg(MsgID::SHOW_BASE_UI_BOTTOM);
}

}  // namespace hud_aside
