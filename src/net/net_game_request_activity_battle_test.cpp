/*
 * Checks what the activity battle requests put on the wire. Each case runs one request in a fresh
 * test world, takes the frame that the peer received and compares its id and its decoded text with
 * the expected ones. Since the text shows the fields that were set, a score sent for an unscored
 * kind fails as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "active_battle/module_active_battle.pb.h"
#include "bundle/bundle.h"
#include "net/net_game_request.h"
#include "net/net_test_support.h"

namespace {

// The bundle gets the argument's own type, so Score(12) stores an int and Score(wide) an int64_t.
// That is how the cases reach both number branches of ScoreOf.
BundlePtr Score(auto value) {
  auto b = std::make_shared<Bundle>();
  b->setValue("data", value);
  return b;
}

struct Sent {
  uint16_t id = 0;
  std::string text;
};

Sent SendOne(const std::function<void(NetGameRequest&)>& send) {
  net::NetTestWorld world;
  world.ConnectNow();
  send(world.manager().GameRequest());
  world.Frame();
  const std::vector<net::ClientFrame> frames = world.peer->frames();
  // No frame, or more than one, gives id 0 and empty text, which match no case, so an extra
  // message fails the test too.
  if (frames.size() != 1) return {};
  // This text stays if the body doesn't parse, which tells a broken body from a missing frame.
  Sent out{frames[0].id, "<undecodable>"};
  if (frames[0].id == module_active_battle::ID_C2S_ACTIVEBATTLE_LIST_REQ) {
    module_active_battle::PBMsgActiveBattleListReq m;
    if (m.ParseFromString(frames[0].body)) out.text = m.ShortDebugString();
  } else {
    module_active_battle::PBMsgActiveBattlePassReq m;
    if (m.ParseFromString(frames[0].body)) out.text = m.ShortDebugString();
  }
  return out;
}

TEST(ActiveBattleRequestTest, TheListAndTheResultCarryTheScoreOfTheScoredKindsOnly) {
  struct Case {
    const char* name;
    std::function<void(NetGameRequest&)> send;
    uint16_t id;
    std::string expected;
  };
  // Cut to 32 bits this would become 705032827 (5000000123 - 4294967296), so a narrowing on the
  // way shows up in the expected text.
  constexpr int64_t wide = 5'000'000'123LL;  // more than 32 bits hold
  const std::vector<Case> cases = {
      {"battle list", [](NetGameRequest& r) { r.ActiveEnterPanel(3); }, 13057, "active_type: 3"},
      {"plain win", [](NetGameRequest& r) { r.ActiveBattlePass(30001, -1, Score(12)); }, 13061,
       "active_battle_id: 30001"},
      {"plain win without a bundle", [](NetGameRequest& r) { r.ActiveBattlePass(30001, -1, nullptr); }, 13061,
       "active_battle_id: 30001"},
      {"rounds survived", [](NetGameRequest& r) { r.ActiveBattlePass(31001, 31, Score(12)); }, 13061,
       "active_battle_id: 31001 qing_liang_tai_fight_req { survive_round: 12 }"},
      {"damage wider than 32 bits", [](NetGameRequest& r) { r.ActiveBattlePass(32001, 32, Score(wide)); },
       13061, "active_battle_id: 32001 tiao_zhan_moge_fight_req { damage: 5000000123 }"},
      {"damage counted narrow", [](NetGameRequest& r) { r.ActiveBattlePass(32001, 32, Score(700)); }, 13061,
       "active_battle_id: 32001 tiao_zhan_moge_fight_req { damage: 700 }"},
      {"scored kind without a score", [](NetGameRequest& r) { r.ActiveBattlePass(31001, 31, std::make_shared<Bundle>()); },
       13061, "active_battle_id: 31001"},
      {"another kind with a score", [](NetGameRequest& r) { r.ActiveBattlePass(30001, 3, Score(9)); }, 13061,
       "active_battle_id: 30001"},
  };
  for (const Case& c : cases) {
    const Sent sent = SendOne(c.send);
    EXPECT_EQ(sent.id, c.id) << c.name;
    EXPECT_EQ(sent.text, c.expected) << c.name;
  }
}

}  // namespace
