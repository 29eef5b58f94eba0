#pragma once
// What the user centre's pages ask of the platform core that presents them:
// its interface orientation, the two bind checks and the logout from the
// user centre. The core fills these when it is made; with no core the
// orientation is landscape and the checks never answer.
#include <functional>
#include <string>

namespace platform_sdk {

struct UserCenterHost {
  using Check = std::function<void(bool flag, const std::string& message)>;
  std::function<int()> interfaceOrientation;
  std::function<void(Check)> checkIsBindPhone;
  std::function<void(Check)> checkIsBindPassportName;
  std::function<void()> logoutFromUserCenter;

  static UserCenterHost& Shared();
  int orientation() const { return interfaceOrientation ? interfaceOrientation() : 3; }
};

}  // namespace platform_sdk
