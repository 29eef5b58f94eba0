/*
 * Keeps the installed hooks in one shared pointer and answers with a quiet default object while it
 * is null.
 */
#include "login/bridge/bridge_hooks.h"

namespace {

std::shared_ptr<BridgeHooks>& Installed() {
  static std::shared_ptr<BridgeHooks> hooks;
  return hooks;
}

}  // namespace

BridgeHooks& BridgeServices::hooks() {
  static BridgeHooks quiet;
  return Installed() ? *Installed() : quiet;
}

void BridgeServices::SetHooks(std::shared_ptr<BridgeHooks> hooks) { Installed() = std::move(hooks); }
