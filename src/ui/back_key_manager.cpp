/*
 * Keeps the back key handlers in order of registration, newest last, and offers a press to the
 * newest one whose object is active. Each entry pairs a raw pointer with a weak token that expires
 * with the handler, so a stored pointer is followed only after its token was checked.
 */
#include "ui/back_key_manager.h"

// The token is tested before backKeyObject(), which would otherwise be called on a destroyed
// handler.
bool BackKeyManager::Entry::gone() const {
  if (!handler || !alive()) return true;
  engine::GameObject* go = handler->backKeyObject();
  return !go || !go->alive();
}

void BackKeyManager::set_lockBack(bool value) {
  if (value) {
    ++mLockBackCount;
  } else if (mLockBackCount > 0) {
    // An extra release would leave later locks without effect.
    --mLockBackCount;
  }
}

// The token matters here too: a new handler may sit at the address of a dead one.
bool BackKeyManager::Contains(const IBackKeyHandler* handler) const {
  for (const Entry& e : mHandlers)
    if (e.handler == handler && e.alive()) return true;
  return false;
}

IBackKeyHandler* BackKeyManager::top() const {
  for (auto it = mHandlers.rbegin(); it != mHandlers.rend(); ++it)
    if (!it->gone()) return it->handler;
  return nullptr;
}

void BackKeyManager::AddBackKeyHandler(IBackKeyHandler* handler) {
  // Walks backwards so that erasing does not shift the entries still to be visited.
  for (int i = static_cast<int>(mHandlers.size()) - 1; i >= 0; --i)
    if (mHandlers[i].gone()) mHandlers.erase(mHandlers.begin() + i);
  if (!handler || Contains(handler)) return;
  mHandlers.push_back({handler, handler->backKeyLife()});
}

void BackKeyManager::RemoveBackKeyHandler(IBackKeyHandler* handler) {
  for (int i = static_cast<int>(mHandlers.size()) - 1; i >= 0; --i) {
    const Entry& e = mHandlers[i];
    if (!e.alive()) {
      mHandlers.erase(mHandlers.begin() + i);
      continue;
    }
    engine::GameObject* go = e.handler->backKeyObject();
    if (e.handler == handler || !go) mHandlers.erase(mHandlers.begin() + i);
  }
}

bool BackKeyManager::onBackKey() {
  if (mLockBackCount > 0) return true;
  IBackKeyHandler* found = nullptr;
  for (int i = static_cast<int>(mHandlers.size()) - 1; i >= 0; --i) {
    if (mHandlers[i].gone()) {
      mHandlers.erase(mHandlers.begin() + i);
      continue;
    }
    // The loop goes on after a match so that older stale entries are dropped as well.
    if (!found && mHandlers[i].handler->backKeyObject()->activeSelf()) found = mHandlers[i].handler;
  }
  // Called after the loop, so the handler may add or remove entries.
  if (found) return found->onBackKey();
  return !mHandlers.empty();
}
