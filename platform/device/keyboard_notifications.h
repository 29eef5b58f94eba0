#pragma once
// The system keyboard's did-show and did-hide notifications, with the height
// of the keyboard's end frame. The user's keyboard (a test, the client) is
// raised and lowered here; the engine's keyboard state follows.
#include <functional>

namespace device {

class KeyboardNotifications {
 public:
  using Observer = std::function<void(bool shown, float height)>;

  static void Show(float height);
  static void Hide(float height);
  static int AddObserver(Observer observer);
  static void RemoveObserver(int id);
  static void Reset();
};

}  // namespace device
