#pragma once
// The game's own account service and the accounts saved on the device. The
// list is kept in the key-value store under "wp8_users" (entries
// "name#password#remember" joined by ";"), but a remembered password is kept
// in the phone's protected credential store by account name, never in the
// list: the list's password field is written empty. A list written by an
// earlier version may still carry a password there; it is read as that
// account's password and moved into the protected store at the next write
// (its entry stays as it was while the store cannot take it).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/cs_dictionary.h"

struct WP8UserData {
  std::string username;
  std::string password;
  bool savePassword = false;
};

class WP8UserControl {
 public:
  static constexpr const char* kUsersKey = "wp8_users";
  static constexpr const char* kDefaultUserKey = "wp8_default_user";
  // The credential store's service of the remembered passwords.
  static constexpr const char* kPasswordService = "own-account";

  using RegisterFinish = std::function<void(bool success)>;
  using FastRegisterFinish =
      std::function<void(const std::optional<std::string>& username, const std::optional<std::string>& password)>;
  using LoginFinish = std::function<void(const std::optional<std::string>& token)>;

  // Makes the client; throws std::logic_error("already inited") while one exists.
  static WP8UserControl* Init();
  static void DeInit();
  static WP8UserControl* get_Instance() { return singleton_instance.get(); }

  // Loaded on first use.
  const CsDictionary<std::string, WP8UserData>& getSavedUsers();
  const WP8UserData* getUser(const std::string& username);
  std::string getDefaultUser() const;
  void setDefaultUser(const std::string& username);
  // False when the name is saved already or cannot be kept in the list (it holds "#" or ";").
  bool addUser(const std::string& username, const std::string& password, bool savePassword);

  void Register(const std::string& username, const std::string& password, RegisterFinish onFinish);
  void FastRegister(FastRegisterFinish onFinish);
  void UserLogin(const std::string& username, const std::string& password, LoginFinish onFinish);

  // Only a reply object whose "resultCode" is the integer 1 (or the text "1") succeeds.
  static bool parseResponseError(const std::string* json);

  // The list text as it is written for these accounts.
  static std::string ListText(const CsDictionary<std::string, WP8UserData>& users);

 private:
  WP8UserControl() = default;
  void Load();
  // Writes the list and the remembered passwords. A password the protected
  // store cannot take is logged, and its account's stored entry stays as it was.
  void Save();
  static std::string Entry(const WP8UserData& user);

  static inline std::unique_ptr<WP8UserControl> singleton_instance;
  std::optional<CsDictionary<std::string, WP8UserData>> mSavedUsers;
};
