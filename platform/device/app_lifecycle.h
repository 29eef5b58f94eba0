#pragma once
// The application's life on the phone: in front and active, inactive (an
// overlay such as a call or a system alert covers it), or in the background.
// The device, the client and tests raise the changes here; each one is told
// to the observers at once (the native layer) and to the engine's player,
// whose behaviours get OnApplicationFocus and OnApplicationPause at its next
// frame, before Update, in the order the changes happened. Entering the
// background is the exception: the player delivers the focus loss and the
// pause at once, and their writes are on the disk when it returns.
#include <functional>
#include <vector>

namespace device {

enum class AppState { Active, Inactive, Background };
enum class AppEvent { WillResignActive, DidEnterBackground, WillEnterForeground, DidBecomeActive, WillTerminate };

const char* ToString(AppState state);
const char* ToString(AppEvent event);

class AppLifecycle {
 public:
  using Observer = std::function<void(AppEvent)>;

  static AppState state() { return state_; }

  // Home button or another app: resigns active (focus lost), then enters the
  // background (paused), both delivered now. Nothing happens when already in the background.
  static void EnterBackground();
  // Back to the front: leaves the background (resumed), then becomes active
  // (focus back). From inactive only the focus comes back.
  static void EnterForeground();
  // An overlay comes and goes: focus only, no pause.
  static void ResignActive();
  static void BecomeActive();
  // The system ends the app: the player quits at its next frame.
  static void Terminate();

  // Observers are called in the order added; one added or removed while an
  // event is told takes part from the next event.
  static int AddObserver(Observer observer);
  static void RemoveObserver(int id);

  // Active, no observers (a new test or run).
  static void Reset();

 private:
  static void Tell(AppEvent event);

  struct Entry {
    int id;
    Observer observer;
  };
  static inline AppState state_ = AppState::Active;
  static inline std::vector<Entry> observers_;
  static inline int next_id_ = 1;
};

}  // namespace device
