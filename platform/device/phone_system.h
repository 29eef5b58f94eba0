#pragma once
// What else the phone's system does for the native layer: network
// reachability (set by tests and the client), opening an address in another
// app (kept as a record), ending the process (a handler; the client quits its
// player), and the audio route's name (for the speaker override).
#include <functional>
#include <string>
#include <vector>

namespace device {

enum class Network { None, Wifi, Cellular };

class PhoneSystem {
 public:
  static Network network();
  static void SetNetwork(Network network);
  // The local Wi-Fi, and the internet by any route.
  static bool wifiReachable() { return network() == Network::Wifi; }
  static bool internetReachable() { return network() != Network::None; }

  // Another app opens the address (a store page, a browser).
  static void OpenURL(const std::string& url);
  static std::vector<std::string> openedURLs();

  // The process ends with this status: the handler decides how (the client
  // quits its player; tests record it). None set: the status is only recorded.
  static void Exit(int status);
  static void SetExitHandler(std::function<void(int status)> handler);
  static std::vector<int> exits();

  // Reachable on Wi-Fi, nothing opened, no exits, no handler.
  static void Reset();
};

}  // namespace device
