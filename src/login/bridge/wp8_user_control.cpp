/*
 * Talks to the account service over HTTP and keeps the accounts saved on the device. The saved
 * list is loaded on first use and then lives in mSavedUsers; addUser changes it and Save writes it
 * back, with names and flags going to PlayerPrefs and passwords to the keychain. Register,
 * FastRegister and UserLogin each send one request and report through a callback, with
 * parseResponseError deciding whether the reply is a success. They do not touch the saved list, so
 * a caller that wants an account kept has to call addUser itself.
 */
#include "login/bridge/wp8_user_control.h"

#include <functional>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/textutil/cs_number.h"
#include "core/textutil/json_text.h"
#include "core/textutil/strings.h"
#include "device/keychain.h"
#include "engine/debug.h"
#include "engine/player_prefs.h"
#include "login/bridge/http_client.h"
#include "login/bridge/platform_interface.h"

namespace {

// The reply as a JSON object, or null.
std::optional<nlohmann::json> ReplyObject(const std::optional<std::string>& text) {
  // No answer, text that is not JSON and JSON that is not an object all give null, so callers have
  // one failure case to handle.
  if (!text) return std::nullopt;
  // The false turns exceptions off; bad text then gives a discarded value, which the next line
  // catches.
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  return json;
}

std::optional<std::string> TextField(const nlohmann::json& json, const char* key) {
  if (!json.contains(key)) return std::nullopt;
  return textutil::JsonScalarText(json[key]);
}

std::string Url(const char* method) { return PlatFormInterface::Instance()->getWP8PlatformUrl(method); }

}  // namespace

WP8UserControl* WP8UserControl::Init() {
  // DeInit has to come first if a new instance is wanted. It also drops the loaded list, so the
  // next instance reads the stored one again.
  if (singleton_instance) throw std::logic_error("already inited");
  singleton_instance.reset(new WP8UserControl());
  return singleton_instance.get();
}

void WP8UserControl::DeInit() { singleton_instance.reset(); }

const CsDictionary<std::string, WP8UserData>& WP8UserControl::getSavedUsers() {
  if (!mSavedUsers) Load();
  return *mSavedUsers;
}

void WP8UserControl::Load() {
  // Set before anything is read, so an empty list also counts as loaded and is not read again on
  // each access.
  mSavedUsers.emplace();
  device::Keychain& keychain = device::Keychain::Shared();
  for (const std::string& entry : textutil::Split(engine::PlayerPrefs::GetString(kUsersKey), ';')) {
    if (entry.empty()) continue;
    std::vector<std::string> parts = textutil::Split(entry, '#');
    // The name, password and flag must all be there, though the password may be empty: "li##1"
    // gives li, no password and true. Entries of another shape are left out.
    if (parts.size() != 3) continue;
    WP8UserData user{parts[0], parts[1], parts[2] == "1"};
    // A password still in the list wins; the keychain is asked only when the field is empty.
    if (user.password.empty()) user.password = keychain.Find(kPasswordService, user.username).value_or("");
    // The name is copied out first, because moving user in the same call could empty its username
    // before it is used as the key.
    std::string name = user.username;
    mSavedUsers->Set(std::move(name), std::move(user));
  }
}

std::string WP8UserControl::Entry(const WP8UserData& user) {
  // The two # enclose the empty password field that Load expects: li with the flag set gives
  // "li##1".
  return user.username + "##" + (user.savePassword ? "1" : "0");
}

std::string WP8UserControl::ListText(const CsDictionary<std::string, WP8UserData>& users) {
  std::string text;
  for (const auto& [name, user] : users) text += (text.empty() ? "" : ";") + Entry(user);
  return text;
}

void WP8UserControl::Save() {
  // The entries as stored: an account whose password the protected store cannot take keeps its
  // stored entry (an earlier version's may hold the password), so nothing remembered is lost.
  std::map<std::string, std::string, std::less<>> stored;
  // Read before the list is overwritten below, as this is the last chance to see the old entries.
  for (const std::string& entry : textutil::Split(engine::PlayerPrefs::GetString(kUsersKey), ';')) {
    std::vector<std::string> parts = textutil::Split(entry, '#');
    if (parts.size() == 3) stored.emplace(parts[0], entry);
  }
  device::Keychain& keychain = device::Keychain::Shared();
  std::string text;
  for (const auto& [name, user] : *mSavedUsers) {
    // An empty password removes the item. That there was none to remove is no failure, so
    // ItemNotFound passes the check below.
    const device::KeychainStatus status = user.password.empty() ? keychain.Delete(kPasswordService, name)
                                                                : keychain.Set(kPasswordService, name, user.password);
    std::string entry = Entry(user);
    if (status != device::KeychainStatus::Success && status != device::KeychainStatus::ItemNotFound) {
      engine::Debug::LogError("own account: the password of \"" + name + "\" could not be kept (" +
                              device::ToString(status) + ")");
      // If the store refuses li's password and the old entry is "li#pw#1", that entry is written
      // again. An account without an old entry gets "li##1".
      if (auto it = stored.find(name); it != stored.end()) entry = it->second;
    }
    text += (text.empty() ? "" : ";") + entry;
  }
  // The list is replaced only after the keychain calls, so an old password leaves the list no
  // sooner than the store has taken it.
  engine::PlayerPrefs::SetString(kUsersKey, text);
  engine::PlayerPrefs::SaveInBackground();
}

// The result points into the loaded list, which keeps ownership, so it must not be used after
// DeInit.
const WP8UserData* WP8UserControl::getUser(const std::string& username) { return getSavedUsers().Find(username); }

std::string WP8UserControl::getDefaultUser() const { return engine::PlayerPrefs::GetString(kDefaultUserKey); }

void WP8UserControl::setDefaultUser(const std::string& username) {
  engine::PlayerPrefs::SetString(kDefaultUserKey, username);
  engine::PlayerPrefs::SaveInBackground();
}

bool WP8UserControl::addUser(const std::string& username, const std::string& password, bool savePassword) {
  // Called for its loading effect: without it mSavedUsers could be empty at the next line.
  getSavedUsers();
  // A saved name is never updated here; its old password and flag stay.
  if (mSavedUsers->ContainsKey(username)) return false;
  // Load splits at these two characters, so a name "a;b" would come back as two broken entries.
  // The password needs no such check, since Entry never writes it.
  if (username.empty() || username.find_first_of("#;") != std::string::npos) {
    engine::Debug::LogWarning("own account: \"" + username + "\" cannot be saved (empty, or holds # or ;)");
    return false;
  }
  mSavedUsers->Set(username, WP8UserData{username, password, savePassword});
  Save();
  return true;
}

bool WP8UserControl::parseResponseError(const std::string* json) {
  if (!json) return false;
  std::optional<nlohmann::json> reply = ReplyObject(*json);
  if (!reply || !reply->contains("resultCode")) return false;
  const nlohmann::json& code = (*reply)["resultCode"];
  // Read as 64 bits so that a large code is not cut down: 4294967297 would become 1 in 32 bits. A
  // code of 1.0 is not an integer and fails.
  if (code.is_number_integer()) return code.get<int64_t>() == 1;
  if (code.is_string()) return textutil::TryParseInt32(code.get<std::string>()) == std::optional<int32_t>(1);
  return false;
}

void WP8UserControl::Register(const std::string& username, const std::string& password, RegisterFinish onFinish) {
  // The callback is captured by value and this is not captured, so the answer may arrive after
  // Register has returned or the instance is gone.
  HttpClient::HttpPost(Url("userRegister"), {{"passportName", username}, {"password", password}},
                       [onFinish](const std::optional<std::string>& answer) {
                         const bool ok = answer && parseResponseError(&*answer);
                         if (onFinish) onFinish(ok);
                       });
}

void WP8UserControl::FastRegister(FastRegisterFinish onFinish) {
  HttpClient::HttpGet(Url("randomUser"), {}, [onFinish](const std::optional<std::string>& answer) {
    std::optional<nlohmann::json> reply = ReplyObject(answer);
    // The order matters: a reply exists only if answer holds a text, so answer may be dereferenced
    // only after the first test.
    if (!reply || !parseResponseError(&*answer)) {
      if (onFinish) onFinish(std::nullopt, std::nullopt);
      return;
    }
    // A successful reply can still lack a field, which then arrives as null, so the caller has to
    // check both values.
    if (onFinish) onFinish(TextField(*reply, "passportName"), TextField(*reply, "passportPwd"));
  });
}

void WP8UserControl::UserLogin(const std::string& username, const std::string& password, LoginFinish onFinish) {
  HttpClient::HttpPost(Url("userLogin"), {{"passportName", username}, {"password", password}},
                       [onFinish](const std::optional<std::string>& answer) {
                         std::optional<nlohmann::json> reply = ReplyObject(answer);
                         if (!reply || !parseResponseError(&*answer)) {
                           if (onFinish) onFinish(std::nullopt);
                           return;
                         }
                         // A null token therefore means either a failed login or a successful
                         // reply without a usable token.
                         if (onFinish) onFinish(TextField(*reply, "token"));
                       });
}
