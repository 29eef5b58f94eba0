#include "device/system_alerts.h"

#include <mutex>
#include <utility>

namespace device {
namespace {

struct State {
  std::mutex mutex;
  std::vector<SystemAlert> open;
  std::vector<SystemAlert> history;
  std::function<void(const SystemAlert&)> observer;
  int next = 1;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

int SystemAlerts::Show(SystemAlert alert) {
  std::function<void(const SystemAlert&)> observer;
  SystemAlert shown;
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    alert.id = S().next++;
    shown = alert;
    shown.clicked = nullptr;
    S().history.push_back(shown);
    S().open.push_back(std::move(alert));
    observer = S().observer;
  }
  if (observer) observer(shown);
  return shown.id;
}

std::optional<SystemAlert> SystemAlerts::Current() {
  std::lock_guard<std::mutex> lock(S().mutex);
  if (S().open.empty()) return std::nullopt;
  return S().open.back();
}

size_t SystemAlerts::openCount() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().open.size();
}

bool SystemAlerts::Tap(int index) {
  SystemAlert alert;
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    if (S().open.empty()) return false;
    const SystemAlert& top = S().open.back();
    if (index < 0 || static_cast<size_t>(index) >= top.buttons.size()) return false;
    alert = std::move(S().open.back());
    S().open.pop_back();
  }
  if (alert.clicked) alert.clicked(index);
  return true;
}

bool SystemAlerts::Tap(const std::string& buttonText) {
  int index = -1;
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    if (S().open.empty()) return false;
    const std::vector<std::string>& buttons = S().open.back().buttons;
    for (size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i] == buttonText) index = static_cast<int>(i);
  }
  return index >= 0 && Tap(index);
}

std::vector<SystemAlert> SystemAlerts::history() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().history;
}

void SystemAlerts::SetObserver(std::function<void(const SystemAlert&)> observer) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().observer = std::move(observer);
}

void SystemAlerts::Reset() {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().open.clear();
  S().history.clear();
  S().observer = nullptr;
  S().next = 1;
}

}  // namespace device
