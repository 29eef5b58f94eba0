/*
 * Rebuilds a fight's expected digest from messages that went out and compares it with the one a
 * client returns. NoteSent keeps the role id and turns each battle message into a
 * FightDigestInputs; Check joins those with the result and loop count from the request through
 * FightDigestText, hashes with Md5Upper and compares. The role id is copied into the fight when
 * the battle message is noted, so the role message has to come first.
 */
#include "tools/gameserver/fight_digest.h"

#include <openssl/evp.h>

#include "battle/module_battle.pb.h"
#include "core/module_core.pb.h"

namespace gameserver {

namespace {

constexpr uint16_t kRoleData = 1032;
constexpr uint16_t kBattleInfo = 5128;

}  // namespace

std::optional<std::string> DigestPrefixFromGameConfig(const std::string& text) {
  const std::string key = std::string(kDigestPrefixKey) + "=";
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) break;
    if (line.rfind(key, 0) == 0) {
      std::string value = line.substr(key.size());
      if (value.empty()) return std::nullopt;
      return value;
    }
    // Without a last newline `end` is the text's size, so `pos` passes it and the loop ends.
    pos = end + 1;
  }
  return std::nullopt;
}

std::string FightDigestText(const std::string& prefix, const FightDigestInputs& in, size_t targetCount, bool win,
                            int loops) {
  std::string targets;
  // Each target is followed by a colon, the last one too: targets 7, 9, 4 with a count of 2 give
  // "7:9:".
  for (size_t i = 0; i < targetCount && i < in.targets.size(); ++i) targets += std::to_string(in.targets[i]) + ":";
  return prefix + ";" + std::to_string(in.roleId) + ";" + std::to_string(in.verifyTime) + ";" + targets + ";" +
         (win ? "true" : "false") + ";" + std::to_string(loops) + ";" + std::to_string(in.randValue);
}

std::string Md5Upper(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0xF];
  }
  return out;
}

void FightDigestCheck::NoteSent(uint16_t id, const std::string& body) {
  if (id == kRoleData) {
    module_core::PBMsgRoleBaseInfoRes role;
    if (role.ParseFromString(body) && role.has_roleid()) roleId_ = role.roleid();
    return;
  }
  if (id != kBattleInfo) return;
  module_battle::PBMsgBattleInfo battle;
  if (!battle.ParseFromString(body)) return;
  const module_fight::PBFightReport& report = battle.report();
  FightDigestInputs in;
  in.roleId = roleId_;
  in.verifyType = report.fight_verify().verify_type();
  in.verifyTime = report.fight_verify().fight_verify_time();
  in.randValue = report.fight_verify().rand_value();
  for (const module_fight::PBFightControl& wave : report.control_list().control()) {
    const int dec = wave.desindex();
    // A wave whose index is outside the squares still takes a place, as owner 0, so that the count
    // of targets stays the count of waves.
    in.targets.push_back(dec >= 0 && dec < report.square().dec_size() ? report.square().dec(dec).owner_id() : 0);
  }
  // A new battle message replaces the former fight whole; one that does not parse leaves it as it
  // was.
  fight_ = std::move(in);
}

bool FightDigestCheck::Check(const std::string& body, std::string* why) const {
  module_battle::PBMsgPassBattle pass;
  if (!pass.ParseFromString(body)) {
    *why = "the pass-battle request does not parse";
    return false;
  }
  const module_fight::PBFightVerify& verify = pass.fight_verify();
  if (!fight_) {
    *why = "no fight was handed out";
    return false;
  }
  if (fight_->verifyType != 1) {
    if (verify.key().empty()) return true;
    *why = "a digest came for a fight that asked for none";
    return false;
  }
  const bool win = verify.fight_result() == 1;
  // A won fight went through every wave; a lost one ended at one of them.
  const size_t waves = fight_->targets.size();
  // With three waves a won fight is tried with 3 targets only, a lost one with 1, 2 and 3, since
  // the request is not read for the wave it ended at.
  for (size_t count = win ? waves : 1; count <= waves; ++count) {
    if (Md5Upper(FightDigestText(prefix_, *fight_, count, win, verify.index())) == verify.key()) return true;
  }
  *why = "the digest \"" + verify.key() + "\" is not the one due for a " + (win ? "won" : "lost") + " fight of " +
         std::to_string(verify.index()) + " loops";
  return false;
}

}  // namespace gameserver
