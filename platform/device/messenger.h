#pragma once
// The messenger app and its open SDK as the phone offers them: whether it is
// installed, the app id registered, each request sent (kept in order), and
// the messenger's answers, which come back later through the application's
// URL handling to the handler the native layer installed. A test (or the
// client's demo phone) answers with an error code; an automatic answer can be
// set for every request.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace device {

struct MessengerRequest {
  bool bText = false;
  std::string text;
  std::optional<int> scene;  // 0 a chat, 1 the timeline; none: not set
  // The media message.
  std::string title, description, mediaTagName, messageExt, messageAction;
  std::string thumbData;  // image bytes
  std::string webpageUrl;
  std::string imageData;
};

class Messenger {
 public:
  static bool installed();
  static void SetInstalled(bool installed);
  static std::string sdkVersion() { return "1.7.1"; }
  static std::string installUrl() { return "https://messenger.example/download"; }

  static void RegisterApp(const std::string& appId);
  static std::vector<std::string> registeredApps();

  // The SDK's send; the answer comes later (Respond, or the automatic one).
  static bool SendRequest(MessengerRequest request);
  static std::vector<MessengerRequest> requests();

  // Where answers go (the native layer's response handler).
  static void SetResponseHandler(std::function<void(int errorCode)> handler);
  // The messenger returns to the app with this error code (on the main run loop).
  static void Respond(int errorCode);
  static void SetAutomaticAnswer(std::optional<int> errorCode);

  static void Reset();
};

}  // namespace device
