#include "tools/userapi/user_api_peer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "codec/base64.h"
#include "tools/peerkit/loopback_server.h"
#include "tools/peerkit/script_lines.h"

namespace userapi {

struct UserApiPeer::Impl {
  peerkit::LoopbackServer server;
};

std::string PeerRequest::Field(const std::string& name) const {
  for (const auto& [k, v] : fields)
    if (k == name) return v;
  return "";
}

bool ParsePeerScript(const std::string& text, PeerScript* script, std::string* error) {
  return peerkit::ParseLines(text, [script](peerkit::ScriptLine& line) -> std::string {
    const std::string& word = line.word;
    auto& words = line.words;
    std::vector<std::string> w;
    if (word == "account") {
      if (!line.Take(2, 3, &w)) return "account NAME PASSWORD [TOKEN]";
      script->accounts[w[0]] = {w[1], w.size() == 3 ? w[2] : "token-" + w[0]};
    } else if (word == "guest") {
      if (!line.Take(2, 3, &w)) return "guest NAME PASSWORD [TOKEN]";
      script->guests.push_back({w[0], w[1], w.size() == 3 ? w[2] : ""});
    } else if (word == "reply") {
      std::string method;
      if (!(words >> method) || method[0] == '#') return "reply METHOD [status=N] [delay=MS] BODY";
      PeerReply reply;
      if (std::string why = peerkit::TakeReply(line.Rest(), &reply.status, &reply.delayMs, &reply.body); !why.empty())
        return why;
      script->replies[method].push_back(reply);
    } else if (word == "code") {
      if (!line.Only(&script->resetCode)) return "code CODE";
    } else if (word == "game") {
      // A game is an object of its fields: the list the client reads is a list of them.
      const std::string json = peerkit::Trim(line.Rest());
      if (!nlohmann::json::parse(json, nullptr, false).is_object()) return "game JSON (an object)";
      script->games.push_back(json);
    } else if (word == "phone") {
      if (!line.Take(2, 2, &w)) return "phone ACCOUNT NUMBER";
      script->phones[w[0]] = w[1];
    } else if (word == "lifetime") {
      if (std::string why = peerkit::TakeSeconds(line, &script->lifetimeSeconds); !why.empty()) return why;
    } else {
      return "unknown word \"" + word + "\"";
    }
    return {};
  }, error);
}

UserApiPeer::UserApiPeer(Options options, PeerScript script)
    : options_(std::move(options)), impl_(std::make_unique<Impl>()), script_(std::move(script)) {
  if (script_.lifetimeSeconds > 0) options_.lifetimeSeconds = script_.lifetimeSeconds;
}

UserApiPeer::~UserApiPeer() { Stop(); }

std::string UserApiPeer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + options_.base; }

void UserApiPeer::Reply(const std::string& method, PeerReply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_.replies[method].push_back(std::move(reply));
}

void UserApiPeer::AddAccount(const std::string& name, PeerAccount account) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_.accounts[name] = std::move(account);
}

void UserApiPeer::AddGuest(const std::string& name, const std::string& password, const std::string& token) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_.guests.push_back({name, password, token});
}

std::vector<PeerRequest> UserApiPeer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

std::vector<PeerRequest> UserApiPeer::requests(const std::string& method) const {
  std::vector<PeerRequest> out;
  for (PeerRequest& r : requests())
    if (r.path == options_.base + method) out.push_back(std::move(r));
  return out;
}

bool UserApiPeer::WaitForRequests(const std::string& method, size_t n, int timeoutMs) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < until) {
    if (requests(method).size() >= n) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return requests(method).size() >= n;
}

std::map<std::string, PeerAccount> UserApiPeer::accounts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return script_.accounts;
}

std::pair<int, std::string> UserApiPeer::Answer(const std::string& method, const PeerRequest& r, int* delayMs) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto scripted = script_.replies.find(method);
  if (scripted != script_.replies.end() && !scripted->second.empty()) {
    PeerReply reply = scripted->second.front();
    scripted->second.pop_front();
    *delayMs = reply.delayMs;
    return {reply.status, reply.body};
  }
  auto code = [](int c, const std::string& more = "") {
    return std::make_pair(200, "{\"resultCode\":" + std::to_string(c) + more + "}");
  };
  auto& accounts = script_.accounts;
  const std::string name = r.Field("passportName");
  if (method == "userLogin") {
    auto it = accounts.find(name);
    if (it == accounts.end()) return code(-1201);
    if (it->second.password != r.Field("password")) return code(-1402);
    return code(1, ",\"token\":\"" + it->second.token + "\"");
  }
  if (method == "randomUser") {
    // A name already taken (by a run before, kept in the state file) is never
    // proposed: a scripted guest's neither, then the next made-up one is.
    while (!script_.guests.empty() && accounts.count(script_.guests.front().name)) script_.guests.pop_front();
    PeerScript::Guest guest;
    if (!script_.guests.empty()) {
      guest = script_.guests.front();
      script_.guests.pop_front();
    } else {
      do {
        const int n = next_guest_++;
        guest = {"guest" + std::to_string(100000 + n), "pw" + std::to_string(700000 + n * 7), ""};
      } while (accounts.count(guest.name));
    }
    if (!guest.token.empty()) proposed_tokens_[guest.name] = guest.token;
    return {200, "{\"resultCode\":1,\"passportName\":\"" + guest.name + "\",\"passportPwd\":\"" +
                     codec::Base64Encode(guest.password) + "\"}"};
  }
  if (method == "regRandomUser" || method == "userRegister") {
    if (name.empty() || r.Field("password").empty()) return code(-100);
    if (accounts.count(name)) return code(-1407);
    auto token = proposed_tokens_.find(name);
    accounts[name] = {r.Field("password"), token == proposed_tokens_.end() ? "token-" + name : token->second,
                      method == "regRandomUser" ? 2 : 0};
    SaveState();
    return code(1);
  }
  // Registration by phone: the code goes to a mainland mobile number not yet an account.
  if (method == "sendMsgForUserReg") {
    const std::string phone = r.Field("phoneNum");
    bool mobile = phone.size() == 11 && phone[0] == '1' && phone[1] >= '3' && phone[1] <= '9';
    for (char c : phone) mobile = mobile && c >= '0' && c <= '9';
    if (!mobile) return code(-1302);
    return code(accounts.count(phone) ? -1407 : 1);
  }
  if (method == "userRegForPhone") {
    if (name.empty() || r.Field("password").empty()) return code(-100);
    if (r.Field("validate") != script_.resetCode) return code(-1303);
    if (accounts.count(name)) return code(-1407);
    accounts[name] = {r.Field("password"), "token-" + name};
    SaveState();
    return code(1);
  }
  if (method == "sendMsgForModifyUserPwd") return code(accounts.count(name) ? 1 : -1201);
  if (method == "phoneModifyUserPWD") {
    auto it = accounts.find(name);
    if (it == accounts.end()) return code(-1201);
    if (r.Field("phoneValiCode") != script_.resetCode) return code(-1303);
    it->second.password = r.Field("newPW");
    SaveState();
    return code(104);
  }
  if (method == "directModifyUserPWD") {
    auto it = accounts.find(name);
    if (it == accounts.end()) return code(-1201);
    if (it->second.password != r.Field("originalPW")) return code(-1402);
    it->second.password = r.Field("newPW");
    SaveState();
    return code(104);
  }
  if (auto answer = AnswerUserCentre(method, r)) return *answer;
  if (method == "isBindPhoneNum") return code(-1307);
  if (method == "activationSdkIos" || method == "postClientLog") return {200, "ok"};
  return code(0);
}

std::optional<std::pair<int, std::string>> UserApiPeer::AnswerUserCentre(const std::string& method, const PeerRequest& r) {
  auto code = [](int c) { return std::make_pair(200, "{\"resultCode\":" + std::to_string(c) + "}"); };
  auto& accounts = script_.accounts;
  const std::string name = r.Field("passportName");
  auto owner = [&]() -> PeerAccount* {
    auto it = accounts.find(name);
    return it == accounts.end() || it->second.password != r.Field("password") ? nullptr : &it->second;
  };
  if (method == "isBindPhoneNum") return code(script_.phones.count(name) ? -1304 : -1307);
  if (method == "bindUserSendMessage") {
    if (!owner()) return code(-100);
    return code(script_.phones.count(name) ? -1304 : 1);
  }
  if (method == "bindPhoneForUser") {
    if (!owner()) return code(-100);
    if (script_.phones.count(name)) return code(-1304);
    if (r.Field("valiCode") != script_.resetCode) return code(-1303);
    script_.phones[name] = r.Field("phoneNum");
    return code(1);
  }
  if (method == "bindPassport") {
    auto it = accounts.find(name);
    if (it == accounts.end()) return code(-1406);
    if (it->second.password != r.Field("oldPassword")) return code(-1402);
    const std::string now = r.Field("newPassportName");
    if (accounts.count(now)) return code(-1407);
    accounts[now] = {r.Field("newPassword"), it->second.token, 1};
    accounts.erase(name);
    SaveState();
    return code(1);
  }
  if (method == "isBindPassport") {
    auto it = accounts.find(name);
    const int bind = it == accounts.end() ? 2 : it->second.isbind;
    return std::make_pair(200, "{\"result\":1,\"type\":" + std::to_string(bind ? 1 : 0) + ",\"isbind\":" +
                                   std::to_string(bind) + "}");
  }
  if (method == "getGameInfo") {
    const size_t page = static_cast<size_t>(std::max(0, std::atoi(r.Field("offset").c_str())));
    std::string list;
    for (size_t i = page * 4; i < script_.games.size() && i < page * 4 + 4; ++i)
      list += (list.empty() ? "" : ",") + script_.games[i];
    return std::make_pair(200, "{\"resultCode\":1,\"result\":[" + list + "]}");
  }
  return std::nullopt;
}

void UserApiPeer::LoadState() {
  if (options_.stateFile.empty()) return;
  std::ifstream in(options_.stateFile);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name, password, token, bind;
    if (!std::getline(fields, name, '\t') || !std::getline(fields, password, '\t') || !std::getline(fields, token, '\t'))
      continue;
    // Files written before the bind state was kept have three fields.
    std::getline(fields, bind);
    script_.accounts[name] = {password, token, bind == "1" ? 1 : bind == "2" ? 2 : 0};
  }
}

void UserApiPeer::SaveState() const {
  if (options_.stateFile.empty()) return;
  const std::string temp = options_.stateFile + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    for (const auto& [name, account] : script_.accounts)
      out << name << '\t' << account.password << '\t' << account.token << '\t' << account.isbind << '\n';
    if (!out) return;
  }
  std::error_code ec;
  std::filesystem::rename(temp, options_.stateFile, ec);
}

bool UserApiPeer::Start(std::string* error) {
  LoadState();
  auto handle = [this](const httplib::Request& req, httplib::Response& res) {
    PeerRequest r;
    r.method = req.method;
    r.path = req.path;
    r.body = req.body;
    r.contentType = req.get_header_value("Content-Type");
    r.accept = req.get_header_value("Accept");
    const bool form = r.method == "POST" && r.contentType.rfind("application/x-www-form-urlencoded", 0) == 0;
    if (!form)
      for (const auto& [k, v] : req.params) r.fields.emplace_back(k, v);
    if (form) r.fields = peerkit::DecodeForm(req.body);
    const std::string method = r.path.rfind(options_.base, 0) == 0 ? r.path.substr(options_.base.size()) : r.path;
    if (options_.logRequests) {
      std::printf("userapi: %s %s %s\n", r.method.c_str(), r.path.c_str(), peerkit::FieldNames(r.fields).c_str());
      std::fflush(stdout);
    }
    int delay = 0;
    const auto [status, body] = Answer(method, r, &delay);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(std::move(r));
    }
    if (delay > 0) impl_->server.Pause(delay);
    res.status = status;
    res.set_content(body, !body.empty() && body[0] == '{' ? "application/json" : "text/plain; charset=utf-8");
  };
  httplib::Server& server = impl_->server.server();
  server.Get(R"(/.*)", handle);
  server.Post(R"(/.*)", handle);
  const bool started = impl_->server.Start(options_.port, options_.lifetimeSeconds, error);
  port_ = impl_->server.port();
  return started;
}

void UserApiPeer::Join() { impl_->server.Join(); }

void UserApiPeer::Stop() { impl_->server.Stop(); }

}  // namespace userapi
