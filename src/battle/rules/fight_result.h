#pragma once
// What a client-computed fight leaves behind: the source side's damage totals
// and the data of the digest that vouches for the outcome when a campaign
// stage's result is sent.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace module_fight {
class PBFightVerify;
class PBFightVerifyClient;
}  // namespace module_fight

class CFightLogic;

class CFightResult {
 public:
  static constexpr int MAX_HERO_NUM = 7;
  void Clear();
  void AddReport(int hero_index, int affect_hero_index, int effect_id, int param);
  void SetResult(int hero_index, int effect_id, int param);

  int SrcNum() const { return src_num; }
  void SetSrcNum(int v) { src_num = v; }
  int64_t SrcGetDamage() const { return src_get_damage; }
  void SetSrcGetDamage(int64_t v) { src_get_damage = v; }
  int64_t SrcKillDamage() const { return src_kill_damage; }
  void SetSrcKillDamage(int64_t v) { src_kill_damage = v; }

 private:
  int src_num = 0;
  int64_t src_get_damage = 0;
  int64_t src_kill_damage = 0;
};

class CFightVerify {
 public:
  CFightVerify() { clear(); }
  void clear();
  int Init(const module_fight::PBFightVerifyClient& verify_pb);
  // The number of recorded waves, or 0 when `loop` < 1 (nothing recorded).
  int AddFightLoop(int target_id, int loop);
  // Room for the waves of the fight received, so that recording them allocates nothing.
  void Reserve(int waves) { target_list_.reserve(static_cast<size_t>(waves > 0 ? waves : 0)); }
  std::string TargetList2String() const;
  // The digest text before hashing; empty when no digest is due or it cannot be made.
  std::string MakeFightVerifyText(const CFightLogic& fight) const;
  std::string MakeFightVerifyMd5(const CFightLogic& fight) const;
  int RequeceFightVerify(const CFightLogic& fight, module_fight::PBFightVerify& verify_pb) const;

  int Loop() const { return loop_; }
  int VerifyType() const { return verify_type_; }
  const std::vector<int>& TargetList() const { return target_list_; }

  // The short text agreed with the game server that starts the digest. There is
  // no built-in value: until it is set no digest is made (an error is logged).
  static void SetDigestPrefix(std::optional<std::string> prefix);
  static const std::optional<std::string>& DigestPrefix();
  // The player's role id, read when a digest is made.
  using RoleIdSource = std::function<int64_t()>;
  static void SetRoleIdSource(RoleIdSource source);

  // 32 upper-case hexadecimal digits of the MD5 of `text`.
  static std::string Md5Hex(const std::string& text);

 private:
  int loop_ = 0;
  int verify_type_ = 0;
  int add_fight_time_ = 0;
  int rand_value_ = 0;
  std::vector<int> target_list_;
};
