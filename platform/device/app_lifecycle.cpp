/*
 * Keeps the app's state as a small machine and tells each change to two sides: the engine's
 * player, as a request, and the observers, as a direct call. The moves between the front and the
 * background pass through Inactive, so focus and pause are told as separate events in a fixed
 * order. State and observers are static and taken without a lock.
 */
#include "device/app_lifecycle.h"

#include <algorithm>
#include <exception>

#include "device/local_notifications.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/player.h"

namespace device {

const char* ToString(AppState state) {
  switch (state) {
    case AppState::Active: return "active";
    case AppState::Inactive: return "inactive";
    case AppState::Background: return "background";
  }
  return "unknown";
}

const char* ToString(AppEvent event) {
  switch (event) {
    case AppEvent::WillResignActive: return "will resign active";
    case AppEvent::DidEnterBackground: return "did enter background";
    case AppEvent::WillEnterForeground: return "will enter foreground";
    case AppEvent::DidBecomeActive: return "did become active";
    case AppEvent::WillTerminate: return "will terminate";
  }
  return "unknown";
}

// The player gets its request before any observer runs, so an observer that throws can't keep the
// event from the game. A std::exception is logged and the next observer is still called.
void AppLifecycle::Tell(AppEvent event) {
  engine::Player* player = engine::Player::Current();
  if (player) {
    switch (event) {
      case AppEvent::WillResignActive: player->RequestFocus(false); break;
      case AppEvent::DidEnterBackground: player->RequestPause(true); break;
      case AppEvent::WillEnterForeground: player->RequestPause(false); break;
      case AppEvent::DidBecomeActive: player->RequestFocus(true); break;
      case AppEvent::WillTerminate: player->RequestQuit(); break;
    }
  }
  // A copy: an observer may add or remove observers.
  std::vector<Entry> observers = observers_;
  for (const Entry& e : observers) {
    try {
      e.observer(event);
    } catch (const std::exception& ex) {
      engine::Debug::LogException(ex);
    }
  }
}

void AppLifecycle::ResignActive() {
  if (state_ != AppState::Active) return;
  // Set before the telling, so an observer that asks for state() sees the new one.
  state_ = AppState::Inactive;
  Tell(AppEvent::WillResignActive);
}

void AppLifecycle::BecomeActive() {
  if (state_ != AppState::Inactive) return;
  state_ = AppState::Active;
  Tell(AppEvent::DidBecomeActive);
}

void AppLifecycle::EnterBackground() {
  if (state_ == AppState::Background) return;
  // Does nothing when an overlay has already taken the focus, so the loss isn't told twice.
  ResignActive();
  state_ = AppState::Background;
  Tell(AppEvent::DidEnterBackground);
  // The phone may end a background app without a word: the game sees the pause
  // now, not at a next frame that may never come, and what it and the pause's
  // save of the store wrote goes to the disk before this returns.
  if (engine::Player* player = engine::Player::Current()) player->DeliverRequestsNow();
  NotificationServices::SavePending();
  engine::FlushFileWrites();
}

void AppLifecycle::EnterForeground() {
  if (state_ == AppState::Background) {
    // BecomeActive acts only from Inactive, so the state has to stop here on its way to Active.
    state_ = AppState::Inactive;
    Tell(AppEvent::WillEnterForeground);
  }
  BecomeActive();
}

void AppLifecycle::Terminate() {
  Tell(AppEvent::WillTerminate);
  NotificationServices::SavePending();
  engine::FlushFileWrites();
  engine::DropPreparedWrites();
}

int AppLifecycle::AddObserver(Observer observer) {
  int id = next_id_++;
  observers_.push_back({id, std::move(observer)});
  return id;
}

void AppLifecycle::RemoveObserver(int id) {
  observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [id](const Entry& e) { return e.id == id; }),
                   observers_.end());
}

// Ids go on counting, so an id from before the reset can't remove an observer added after it.
void AppLifecycle::Reset() {
  state_ = AppState::Active;
  observers_.clear();
}

}  // namespace device
