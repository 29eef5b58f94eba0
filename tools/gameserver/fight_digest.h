#pragma once
// The server's side of a campaign fight's result digest: what it handed the
// client for the digest (the role it logged in, the fight report's verify
// inputs and the enemy squares' owners), and the check of the digest that
// comes back with the pass-battle request 5129.
//
// The digest is the MD5 (32 upper-case hexadecimal digits) of
//   "<prefix>;<role id>;<verify time>;<target>:<target>:...;<true|false>;<loops>;<rand value>"
// where the targets are the owners of the enemy squares fought, wave by wave.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

struct FightDigestInputs {
  int64_t roleId = 0;
  int verifyType = 0;  // 1: a digest is due
  int verifyTime = 0;
  int randValue = 0;
  std::vector<int> targets;  // the enemy squares' owners, in wave order
};

// The prefix is a setting of the game configuration ("Raw/gameconfig/gameConfig.txt",
// key=value lines up to the first empty one), read by the client and this server alike.
inline constexpr const char* kDigestPrefixKey = "FightDigestPrefix";
// The key's value in that text; none when the key is not there or is empty.
std::optional<std::string> DigestPrefixFromGameConfig(const std::string& text);

std::string FightDigestText(const std::string& prefix, const FightDigestInputs& in, size_t targetCount, bool win,
                            int loops);
std::string Md5Upper(const std::string& text);

class FightDigestCheck {
 public:
  explicit FightDigestCheck(std::string prefix) : prefix_(std::move(prefix)) {}

  // Notes what the server sends: the role (1032) and the fight report (5128).
  void NoteSent(uint16_t id, const std::string& body);

  // Checks a pass-battle body (5129). True when its digest is the one due (a
  // fight without a due digest must carry an empty one); false with `why`.
  bool Check(const std::string& body, std::string* why) const;

  const std::optional<FightDigestInputs>& fight() const { return fight_; }

 private:
  std::string prefix_;
  int64_t roleId_ = 0;
  std::optional<FightDigestInputs> fight_;
};

}  // namespace gameserver
