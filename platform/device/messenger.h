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

// What the messenger answers when it returns to the app.
struct MessengerCard {
  std::string cardId, cardExtMsg;
  unsigned long cardState = 0;
};
struct MessengerResponse {
  enum class Kind { SendMessage, Auth, AddCard };
  Kind kind = Kind::SendMessage;
  int errCode = 0;
  std::string code, state;           // an authorisation's
  std::vector<MessengerCard> cards;  // an added card's
};
// What the messenger asks of the app when it opens it.
struct MessengerAppRequest {
  enum class Kind { GetMessage, ShowMessage, LaunchFromWX };
  Kind kind = Kind::GetMessage;
  std::string openID;
  // The message to show (ShowMessage) or the launch's ext (LaunchFromWX).
  std::string title, description, extInfo, messageExt, thumbData;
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

  // Where answers and the messenger's own requests go (the native layer's handlers).
  static void SetResponseHandler(std::function<void(const MessengerResponse&)> handler);
  static void SetRequestHandler(std::function<void(const MessengerAppRequest&)> handler);
  // The messenger returns to the app with a send's error code, or another
  // answer (on the main run loop).
  static void Respond(int errorCode);
  static void Respond(MessengerResponse response);
  // The messenger opens the app with a request (on the main run loop).
  static void Ask(MessengerAppRequest request);
  static void SetAutomaticAnswer(std::optional<int> errorCode);

  static void Reset();
};

}  // namespace device
