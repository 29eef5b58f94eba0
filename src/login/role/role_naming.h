#pragma once
// The role name of role creation: what the name field refuses, the length a
// name may have, random names made of three word lists, and the submit that
// sends one create-role request at a time.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/msg_manager.h"

class RoleNaming {
 public:
  static constexpr int kMaxNameUnits = 6;  // UTF-16 code units
  static constexpr std::string_view kRefused = "%/\\*.+-";

  // The text without the characters the name field refuses.
  static std::string Restrict(std::string_view text);

  struct WordLists {
    std::vector<std::string> firstMale, firstFemale, connector, characteristicMale, characteristicFemale;
  };
  // From the text table ("Name_First_1", "Name_First_4", "Connector",
  // "Name_Characteristic_1", "Name_Characteristic_4"), each split at ",".
  static WordLists ReadWordLists();
  // A characteristic, a connector and a first name of the gender, each drawn
  // with `pick(n)` (an index below n; the engine's random numbers by default).
  // An empty list gives no word.
  static std::string randomName(const WordLists& lists, bool isMale, const std::function<int(int)>& pick = nullptr);
};

// The submit button's rule. A request goes out for a trimmed, non-empty name
// of at most six units; then further presses send nothing until the server
// has answered with the role or with an error, so repeated taps never send
// several create-role requests.
class CreateRoleSubmit : public IMsgHandler {
 public:
  enum class Result { Empty, TooLong, Sent, Waiting };
  // `send(name, leader)`: the create-role request (leader 1 for the male hero).
  explicit CreateRoleSubmit(std::function<void(const std::string& name, int leader)> send);
  ~CreateRoleSubmit() override;

  Result Submit(std::string_view fieldText, bool isMale);
  bool waiting() const { return waiting_; }
  // The role arrived (UPDATE_ROLE_BASE_INFO), the server refused (ON_SERVER_ERROR) or the
  // connection went (NET_CONNECTION_LOST).
  void HandleMessage(int msgID, const BundlePtr& bundle) override;

 private:
  std::function<void(const std::string&, int)> send_;
  bool waiting_ = false;
};
