#pragma once
// The platform account as the bridge holds it.
#include <string>

class PlatformUser {
 public:
  enum pf_status { pf_unconnect = 0, pf_connecting = 1, pf_connected = 2 };

  std::string uname;  // the account's user name (from the role data)
  std::string uid;    // the platform user id
  std::string token;  // the SDK's login token; never logged
  bool _isLogoutUser = false;
  pf_status _pfstatus = pf_unconnect;

  bool isLogoutUser() const { return _isLogoutUser; }
  void set_isLogoutUser(bool value) { _isLogoutUser = value; }
  // True exactly while connected; setting true connects, false disconnects.
  bool islogin() const { return _pfstatus == pf_connected; }
  void set_islogin(bool value) { _pfstatus = value ? pf_connected : pf_unconnect; }
};
