#pragma once
// A scripted peer of the platform's user web API on 127.0.0.1: it keeps
// accounts (registered, proposed as guests, with their tokens), answers the
// user API's form POSTs ("<base>userLogin", "randomUser", "regRandomUser",
// "userRegister", the phone registration's code and the registration, the
// reset code and the reset, the password change), the
// extern API's two questions and the SDK's reports ("activationSdkIos",
// "postClientLog") as the service would, and takes scripted replies that
// come first. It records every request and stops by itself after its
// lifetime. The log names parameters only, never their values.
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace userapi {

struct PeerAccount {
  std::string password;
  std::string token;
  // What the bind check says of it: 2 a one-tap guest not yet made formal, 1 a guest made formal,
  // 0 an account registered under its own name.
  int isbind = 0;
};

struct PeerRequest {
  std::string method;  // "GET", "POST"
  std::string path;    // without the query
  std::vector<std::pair<std::string, std::string>> fields;  // decoded query and form fields, in order
  std::string body;
  std::string contentType;
  std::string accept;
  std::string Field(const std::string& name) const;
};

// Scripted replies of one server method ("userLogin"), given in turn before the usual answer.
struct PeerReply {
  int status = 200;
  std::string body;
  int delayMs = 0;
};

struct PeerScript {
  std::map<std::string, PeerAccount> accounts;
  struct Guest {
    std::string name, password, token;  // the token its logins get (empty: "token-<name>")
  };
  std::deque<Guest> guests;  // what "randomUser" proposes, in turn (passing over a name taken)
  std::map<std::string, std::deque<PeerReply>> replies;
  std::string resetCode = "246810";  // the SMS code the reset and the phone registration accept
  double lifetimeSeconds = 0;
  // The recommended games ("getGameInfo", JSON objects), a page of four per "offset".
  std::vector<std::string> games;
  // Accounts with a phone bound: account to number ("bindPhoneForUser" adds to it).
  std::map<std::string, std::string> phones;
};

// The text form: one line each, "#" starts a comment.
//   account NAME PASSWORD [TOKEN]
//   guest NAME PASSWORD [TOKEN]
//   reply METHOD [status=N] [delay=MS] BODY
//   code CODE
//   lifetime SECONDS
//   game JSON                  (a recommended game: an object)
//   phone ACCOUNT NUMBER       (a phone bound already)
bool ParsePeerScript(const std::string& text, PeerScript* script, std::string* error);

class UserApiPeer {
 public:
  struct Options {
    int port = 0;
    std::string base = "/api/";
    double lifetimeSeconds = 30;
    bool logRequests = false;
    // The service's accounts outlive the peer here (read at start, written on
    // every change), so a later run finds the accounts of the earlier ones.
    std::string stateFile;
  };
  explicit UserApiPeer(Options options, PeerScript script = {});
  ~UserApiPeer();
  UserApiPeer(const UserApiPeer&) = delete;
  UserApiPeer& operator=(const UserApiPeer&) = delete;

  bool Start(std::string* error = nullptr);
  void Stop();
  // Blocks until the lifetime is over or Stop.
  void Join();
  int port() const { return port_; }
  // "http://127.0.0.1:<port><base>".
  std::string BaseUrl() const;

  void Reply(const std::string& method, PeerReply reply);
  void AddAccount(const std::string& name, PeerAccount account);
  void AddGuest(const std::string& name, const std::string& password, const std::string& token = {});
  std::vector<PeerRequest> requests() const;
  // The requests of one server method, in order.
  std::vector<PeerRequest> requests(const std::string& method) const;
  bool WaitForRequests(const std::string& method, size_t n, int timeoutMs) const;
  std::map<std::string, PeerAccount> accounts() const;

 private:
  struct Impl;
  // The answer of a request: status and body.
  std::pair<int, std::string> Answer(const std::string& method, const PeerRequest& request, int* delayMs);
  // The answers of the user centre's methods (binding, phones, games); none for another method.
  std::optional<std::pair<int, std::string>> AnswerUserCentre(const std::string& method, const PeerRequest& request);
  void LoadState();
  void SaveState() const;  // under mutex_

  Options options_;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
  mutable std::mutex mutex_;
  PeerScript script_;
  std::vector<PeerRequest> requests_;
  int next_guest_ = 1;
  std::map<std::string, std::string> proposed_tokens_;
};

}  // namespace userapi
