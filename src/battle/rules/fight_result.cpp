/*
 * Sums the damage of a fight and builds the digest that goes with its result. Hurt reports feed
 * the two totals in CFightResult. Separately, CFightVerify takes its parameters in Init, gathers
 * waves through AddFightLoop and joins them with the outcome held by CFightLogic into a text,
 * whose MD5 becomes the key. The digest prefix and the role id source are shared by all
 * CFightVerify objects and must be set before a digest is asked for.
 */
#include "battle/rules/fight_result.h"

#include "battle/rules/battle_log.h"
#include "battle/rules/fight_logic.h"
#include "codec/md5.h"
#include "fight/module_fight.pb.h"

void CFightResult::Clear() {
  src_num = 0;
  src_get_damage = src_kill_damage = 0;
}

void CFightResult::AddReport(int hero_index, int, int effect_id, int param) { SetResult(hero_index, effect_id, param); }

void CFightResult::SetResult(int hero_index, int effect_id, int param) {
  if (effect_id != module_fight::Hurt) return;
  // Indexes up to src_num belong to the source side. With src_num 6, a hurt of hero 7 adds to
  // src_kill_damage and a hurt of hero 3 to src_get_damage.
  if (hero_index > src_num)
    src_kill_damage += param;
  else
    src_get_damage += param;
}

namespace {

// A function static is built on the first call, so the setter works even while globals of other
// source files are still being initialized.
std::optional<std::string>& Prefix() {
  static std::optional<std::string> prefix;
  return prefix;
}

CFightVerify::RoleIdSource& RoleId() {
  static CFightVerify::RoleIdSource source;
  return source;
}

}  // namespace

void CFightVerify::SetDigestPrefix(std::optional<std::string> prefix) { Prefix() = std::move(prefix); }
const std::optional<std::string>& CFightVerify::DigestPrefix() { return Prefix(); }
void CFightVerify::SetRoleIdSource(RoleIdSource source) { RoleId() = std::move(source); }

void CFightVerify::clear() {
  loop_ = verify_type_ = add_fight_time_ = rand_value_ = 0;
  target_list_.clear();
}

int CFightVerify::Init(const module_fight::PBFightVerifyClient& verify_pb) {
  // loop_ and target_list_ are left as they are, so a new fight needs clear() first or the old
  // waves stay in the digest.
  verify_type_ = verify_pb.verify_type();
  rand_value_ = verify_pb.rand_value();
  add_fight_time_ = verify_pb.fight_verify_time();
  return 0;
}

int CFightVerify::AddFightLoop(int target_id, int loop) {
  if (loop < 1) return 0;
  target_list_.push_back(target_id);
  loop_ += loop;
  return static_cast<int>(target_list_.size());
}

std::string CFightVerify::TargetList2String() const {
  std::string text;
  text.reserve(64);
  for (int id : target_list_) {
    text += std::to_string(id);
    text += ':';
  }
  return text;
}

std::string CFightVerify::MakeFightVerifyText(const CFightLogic& fight) const {
  // Tested first, so a fight that is due no digest logs no error about a missing prefix or role
  // id.
  if (verify_type_ != 1) return "";
  const std::optional<std::string>& prefix = Prefix();
  if (!prefix) {
    battle_log::Error("fight digest: no digest prefix is set; the result goes without a digest");
    return "";
  }
  if (!RoleId()) {
    battle_log::Error("fight digest: no role id is known; the result goes without a digest");
    return "";
  }
  std::string text;
  text.reserve(256);
  text += *prefix;
  text += ';';
  text += std::to_string(RoleId()());
  text += ';';
  text += std::to_string(add_fight_time_);
  text += ';';
  text += TargetList2String();
  text += ';';
  text += fight.FightResult() == Ret::Win ? "true" : "false";
  text += ';';
  text += std::to_string(loop_);
  text += ';';
  text += std::to_string(rand_value_);
  return text;
}

std::string CFightVerify::Md5Hex(const std::string& text) {
  std::string hex = codec::Md5Hex(text, codec::HexCase::Upper);
  if (hex.empty()) battle_log::Error("fight digest: MD5 is not available");
  return hex;
}

std::string CFightVerify::MakeFightVerifyMd5(const CFightLogic& fight) const {
  std::string text = MakeFightVerifyText(fight);
  return text.empty() ? std::string() : Md5Hex(text);
}

int CFightVerify::RequeceFightVerify(const CFightLogic& fight, module_fight::PBFightVerify& verify_pb) const {
  verify_pb.Clear();
  // The key may be empty; the loop sum and the outcome are filled in all the same.
  verify_pb.set_key(MakeFightVerifyMd5(fight));
  verify_pb.set_index(loop_);
  verify_pb.set_fight_result(fight.FightResult() == Ret::Win ? 1 : 0);
  return 0;
}
