/*
 * Passes each keyboard change to the engine first and then to the registered observers, on the
 * caller's thread.
 */
#include "device/keyboard_notifications.h"

#include <map>
#include <mutex>

#include "engine/touch_screen_keyboard.h"

namespace device {
namespace {

std::mutex g_mutex;
std::map<int, KeyboardNotifications::Observer> g_observers;
int g_next = 1;

void TellKeyboard(bool shown, float height) {
  std::map<int, KeyboardNotifications::Observer> observers;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Calling a copy with the lock released lets an observer add or remove observers without
    // deadlock; one removed meanwhile may still be called.
    observers = g_observers;
  }
  for (auto& [id, observer] : observers) observer(shown, height);
}

}  // namespace

void KeyboardNotifications::Show(float height) {
  engine::TouchScreenKeyboard::Show(height);
  TellKeyboard(true, height);
}

void KeyboardNotifications::Hide(float height) {
  engine::TouchScreenKeyboard::Hide();
  TellKeyboard(false, height);
}

int KeyboardNotifications::AddObserver(Observer observer) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_observers[g_next] = std::move(observer);
  return g_next++;
}

void KeyboardNotifications::RemoveObserver(int id) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_observers.erase(id);
}

void KeyboardNotifications::Reset() {
  std::lock_guard<std::mutex> lock(g_mutex);
  // g_next is not reset, so an id from before cannot remove a later observer.
  g_observers.clear();
}

}  // namespace device
