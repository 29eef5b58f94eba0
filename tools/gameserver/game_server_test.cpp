/*
 * Runs the scripted server on real loopback connections and checks the bytes that come back, next
 * to direct checks of the script parser, the text encoder and the fight digest. A socket case
 * builds or parses a Script, starts a GameServer on it and sends requests through a RawClient; the
 * bytes read are cut into frames and their bodies parsed as protobuf messages. The server must be
 * started before a client takes its port. It answers on its own thread, so a case reads an answer
 * or waits for the frame before it looks at the server's records. What was sent earlier matters:
 * answers take turns by request id, and the digest and activity cases build on previous replies.
 */
#include "tools/gameserver/game_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "battle/module_battle.pb.h"
#include "core/module_core.pb.h"
#include "fight/module_fight.pb.h"
#include "palace/module_palace.pb.h"
#include "tools/gameserver/fight_digest.h"
#include "tools/gameserver/test_client.h"
#include "tools/peerkit/script_rule_test_support.h"

namespace {

using namespace gameserver;

// Ten seconds in place of the default 30. The lifetime has to outlast the waits of a case, some of
// which run to 3 s, or the server would end in the middle of it.
GameServer::Options Quick() {
  GameServer::Options o;
  o.lifetimeSeconds = 10;
  return o;
}

TEST(GameServerTest, AnswersALoginAndRecordsTheFrameWithItsHeader) {
  GameServer server(DefaultScript(), Quick());
  ASSERT_TRUE(server.Start());
  RawClient client(server.port());
  ASSERT_TRUE(client.connected());
  // The body is four bytes: the two escapes, then the letters i and d. The hex escape ends before
  // the i because that is no hexadecimal digit; a letter from a to f there would be taken into the
  // escape.
  client.SendFrame(1025, 0, "\x0a\x02id");
  ASSERT_TRUE(server.WaitForFrames(1, 3000));
  const ReceivedFrame f = server.frames()[0];
  EXPECT_EQ(f.connection, 1);
  EXPECT_EQ(f.id, 1025);
  // The length counts the whole client frame with its own two bytes: 2 length + 2 id + 8 session +
  // 4 body = 16.
  EXPECT_EQ(f.length, 16);
  EXPECT_EQ(f.session, 0u);
  EXPECT_EQ(f.body, "\x0a\x02id");
  std::string in = client.Read(20);
  // The two answer frames may arrive in separate reads, so reading goes on until both can be cut.
  // The limit of 20 rounds ends the loop when a frame never comes, and the size check below then
  // fails.
  for (int i = 0; i < 20 && CutServerFrames(in).size() < 2; ++i) in += client.Read(in.size() + 1);
  auto frames = CutServerFrames(in);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].id, 1042);
  module_core::PBMsgPlayerSessionIDNotify session;
  ASSERT_TRUE(session.ParseFromString(frames[0].body));
  // The value is above 4294967295, so it also shows that the session id is not cut to 32 bits on
  // its way.
  EXPECT_EQ(session.session_id(), 9000000001u);
  EXPECT_EQ(frames[1].id, 1032);
  module_core::PBMsgRoleBaseInfoRes role;
  ASSERT_TRUE(role.ParseFromString(frames[1].body));
  EXPECT_EQ(role.rolename(), "Tester");
  EXPECT_GT(role.server_time(), 0u);
  EXPECT_EQ(role.numerical().level(), 5);
}

// The frames of the answer to one request, read until `count` have arrived.
std::vector<Cut> ReadFrames(RawClient& client, size_t count) {
  // The buffer lives for one call. Complete frames beyond the count are returned too, so a caller
  // that compares sizes or ids notices an extra frame that has already arrived. When frames are
  // missing, the loop gives up after 40 reads and returns the fewer it has.
  std::string in;
  for (int i = 0; i < 40 && CutServerFrames(in).size() < count; ++i) in += client.Read(1);
  return CutServerFrames(in);
}

// The scripts the client's main job plays for the demo account, one per road.
TEST(GameServerTest, TheDemoAccountScriptsAnswerEachRequestOfTheirRoad) {
  // One request and the ids of the frames due in return, in the order they are sent.
  struct Exchange {
    uint16_t request;
    std::vector<uint16_t> answers;
  };
  // A script file and the requests played against it in order, on one connection. The order counts
  // where an id comes twice, as 5127 and 5129 do in the first road.
  struct Road {
    const char* file;
    std::vector<Exchange> exchanges;
  };
  const Road roads[] = {
      {"existing.txt",
       {{1025, {1042, 1032, 5122}}, {1067, {1068}}, {5123, {5124}}, {5143, {5144}}, {5127, {5128}},
        {5129, {5133, 5134}}, {5127, {5128}}, {5129, {5133, 5134}}}},
      {"new.txt", {{1025, {1042, 1030}}, {1057, {1058}}, {1029, {1032, 5122}}, {1067, {1068}}}},
      {"town.txt", {{1025, {1042, 1032, 1063, 1066, 5122}}, {1067, {1068}}}},
      {"palace.txt",
       {{1025, {1042, 1032, 1063, 1066, 5122}}, {15170, {15171}}, {15199, {15200}}, {15178, {15179}},
        {15170, {15171}}, {15201, {15202}}, {15188, {15189}}}},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.file);
    // The scripts are read from the source tree, so a change to one of these data files can fail
    // this test without any change to the code.
    std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "data" / "gameserver" / road.file);
    ASSERT_TRUE(in) << road.file;
    std::stringstream text;
    text << in.rdbuf();
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(text.str(), &script, &error)) << error;
    // A new server for each road starts the count of frames per id afresh, so no road uses up the
    // turns of another.
    GameServer server(std::move(script), Quick());
    ASSERT_TRUE(server.Start(&error)) << error;
    RawClient client(server.port());
    ASSERT_TRUE(client.connected());
    for (const Exchange& e : road.exchanges) {
      // The bodies are empty and the session is an arbitrary 7: these scripts choose their answer
      // by request id and turn, not by what the request holds.
      client.SendFrame(e.request, 7, "");
      const std::vector<Cut> frames = ReadFrames(client, e.answers.size());
      std::vector<uint16_t> ids;
      for (const Cut& f : frames) ids.push_back(f.id);
      // Compares number, order and ids at once. A login answered with 1032 before 1042 fails just
      // as a missing frame does.
      EXPECT_EQ(ids, e.answers) << "request " << e.request;
      for (const Cut& f : frames) {
        if (f.id == 1032) {
          module_core::PBMsgRoleBaseInfoRes role;
          ASSERT_TRUE(role.ParseFromString(f.body));
          EXPECT_EQ(role.rolename(), "Lady Wen");
          EXPECT_GT(role.server_time(), 0u);
        }
        if (f.id == 1058) {
          module_fight::PBMsgFirstFightRes fight;
          ASSERT_TRUE(fight.ParseFromString(f.body));
          EXPECT_EQ(fight.is_show(), 1);
          EXPECT_EQ(fight.fight_report().square().src_size(), 1);
        }
      }
    }
  }
}

// A role logged in and a two-wave fight handed out; the pass-battle request's digest is checked.
class DigestCheckTest : public ::testing::Test {
 protected:
  // The first part of the text that is hashed. The expected digests further down spell it out
  // again, so both places have to change together.
  static constexpr const char* kPrefix = "court-prefix";

  // Fills in the values that go into the digest: the role id from the 1032 reply, and the time,
  // the random value and the waves from the 5128 reply. They reach the check when the server sends
  // these replies, so a test has to request 1025 and 5127 before a digest can be accepted.
  DigestCheckTest() {
    module_core::PBMsgRoleBaseInfoRes role;
    role.set_roleid(10001);
    module_battle::PBMsgBattleInfo battle;
    module_fight::PBFightReport* report = battle.mutable_report();
    report->mutable_fight_verify()->set_verify_type(1);
    report->mutable_fight_verify()->set_fight_verify_time(1700000000);
    report->mutable_fight_verify()->set_rand_value(4242);
    report->mutable_square()->add_dec()->set_owner_id(500001);
    report->mutable_square()->add_dec()->set_owner_id(500002);
    // Each control entry points by index at one of the two defenders above: wave 0 is owner 500001
    // and wave 1 is owner 500002.
    for (int wave : {0, 1}) report->mutable_control_list()->add_control()->set_desindex(wave);
    Script script;
    script.answers[1025] = {Reply(1032, role)};
    script.answers[5127] = {Reply(5128, battle)};
    script.answers[5129] = {ReplyText(5133, "battle_id: 100101 star: 3")};
    GameServer::Options options = Quick();
    options.digestPrefix = kPrefix;
    server_ = std::make_unique<GameServer>(std::move(script), options);
  }

  // Builds the body of a 5129 request. The loop count travels in the index field and the result as
  // 1 or 0; the key is taken as given, so a row can pair a digest with a result or loop count it
  // was not made for.
  static std::string PassBattle(const std::string& key, bool win, int loops) {
    module_battle::PBMsgPassBattle pass;
    pass.mutable_fight_verify()->set_key(key);
    pass.mutable_fight_verify()->set_index(loops);
    pass.mutable_fight_verify()->set_fight_result(win ? 1 : 0);
    return pass.SerializeAsString();
  }

  std::unique_ptr<GameServer> server_;
};

TEST_F(DigestCheckTest, TheDueDigestIsAnsweredAndAWrongOneRefusedWithAnError) {
  ASSERT_TRUE(server_->Start());
  RawClient client(server_->port());
  ASSERT_TRUE(client.connected());
  client.SendFrame(1025, 0, "");
  // Waiting for the reply makes sure the role has been sent before the fight is requested; the
  // same wait follows the fight, before the first result goes out.
  ASSERT_EQ(ReadFrames(client, 1).size(), 1u);
  client.SendFrame(5127, 7, "");
  ASSERT_EQ(ReadFrames(client, 1).size(), 1u);
  // The hashed text is prefix, role id, verify time, the owners of the waves fought with a colon
  // after each, the result, the loops and the random value, joined by semicolons. For a win over
  // both waves in 9 loops the owners are 500001:500002: and the end is true;9;4242.
  const std::string won = Md5Upper("court-prefix;10001;1700000000;500001:500002:;true;9;4242");
  // A fight lost at the first wave lists that wave's owner alone, so both the owner part and the
  // result differ from the won text.
  const std::string lostAtFirst = Md5Upper("court-prefix;10001;1700000000;500001:;false;30;4242");
  struct Row {
    const char* what;
    std::string body;
    uint16_t answer;
    bool accepted;
  };
  const Row rows[] = {
      {"won, every wave", PassBattle(won, true, 9), 5133, true},
      {"won, the loops changed", PassBattle(won, true, 8), 1039, false},
      {"claimed won with a lost fight's digest", PassBattle(lostAtFirst, true, 30), 1039, false},
      {"lost at the first wave", PassBattle(lostAtFirst, false, 30), 5133, true},
      {"lower-case digits", PassBattle(std::string(won.size(), 'a'), true, 9), 1039, false},
      {"no digest", PassBattle("", true, 9), 1039, false},
      {"a body that does not parse", std::string("\xff\xff\xff"), 1039, false},
  };
  // All rows are checked against the one fight handed out above. Neither an accepted nor a refused
  // result uses it up: the first row is accepted, and so is the fourth after two refusals.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    client.SendFrame(5129, 7, r.body);
    const std::vector<Cut> frames = ReadFrames(client, 1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, r.answer);
    // A refusal has to carry the agreed code and not just the error id. The accepted rows get the
    // script's own 5133 answer instead.
    if (r.answer == 1039) {
      module_core::PBMsgCommonErrorCode error;
      ASSERT_TRUE(error.ParseFromString(frames[0].body));
      EXPECT_EQ(error.err_code(), GameServer::kDigestRefusedCode);
    }
    // There is no wait here because the answer has been read already; this counts on the server
    // noting its verdict before it sends that answer.
    const std::vector<GameServer::DigestVerdict> verdicts = server_->digestVerdicts();
    ASSERT_FALSE(verdicts.empty());
    EXPECT_EQ(verdicts.back().accepted, r.accepted) << verdicts.back().why;
    // A reason is given exactly when the digest is refused; an accepted one leaves it empty.
    EXPECT_EQ(verdicts.back().why.empty(), r.accepted);
  }
}

// Neither the login nor the fight is requested, so there is nothing to compare with. The empty key
// must not pass as the empty digest of a fight that needs none, which the check does accept
// elsewhere.
TEST_F(DigestCheckTest, AResultBeforeAnyFightIsRefused) {
  ASSERT_TRUE(server_->Start());
  RawClient client(server_->port());
  ASSERT_TRUE(client.connected());
  client.SendFrame(5129, 7, PassBattle("", true, 1));
  const std::vector<Cut> frames = ReadFrames(client, 1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 1039);
  ASSERT_EQ(server_->digestVerdicts().size(), 1u);
  EXPECT_EQ(server_->digestVerdicts()[0].why, "no fight was handed out");
}

// The widely published MD5 results for these two inputs, in capitals. The case matters because the
// digest is handled as text.
TEST(FightDigestTest, TheDigestIsUpperCaseMd5) {
  EXPECT_EQ(Md5Upper("abc"), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(Md5Upper(""), "D41D8CD98F00B204E9800998ECF8427E");
}

// Drives the check without a server: NoteSent plays the part of a sent frame. Verify type 0 means
// no digest is due, so a request with no key passes and one with any text in it, here ABC, is
// refused.
TEST(FightDigestTest, AFightWithoutADueDigestTakesOnlyAnEmptyOne) {
  FightDigestCheck check("p");
  module_battle::PBMsgBattleInfo battle;
  battle.mutable_report()->mutable_fight_verify()->set_verify_type(0);
  check.NoteSent(5128, battle.SerializeAsString());
  module_battle::PBMsgPassBattle pass;
  std::string why;
  EXPECT_TRUE(check.Check(pass.SerializeAsString(), &why)) << why;
  pass.mutable_fight_verify()->set_key("ABC");
  EXPECT_FALSE(check.Check(pass.SerializeAsString(), &why));
}

TEST(FightDigestTest, ThePrefixIsReadFromTheGameConfiguration) {
  struct Row {
    const char* text;
    std::optional<std::string> prefix;
  };
  // The rows fix how a line is read: the value starts after the first equals sign, so a=b stays
  // whole; a carriage return at the end is dropped; a blank line ends the search; the name must
  // match from the start of the line; and an empty value counts as no prefix.
  const Row rows[] = {
      {"GameID=1\nFightDigestPrefix=abc\n", "abc"},
      {"FightDigestPrefix=a=b\r\nGameID=1", "a=b"},
      {"GameID=1\n\nFightDigestPrefix=after-the-end\n", std::nullopt},
      {"FightDigestPrefix=\n", std::nullopt},
      {"XFightDigestPrefix=abc\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Row& r : rows) EXPECT_EQ(DigestPrefixFromGameConfig(r.text), r.prefix) << r.text;
  // The shipped configuration carries it: three characters, shared with the server.
  std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "data" / "Raw" / "gameconfig" / "gameConfig.txt");
  std::stringstream text;
  // A file that cannot be opened leaves the text empty, which yields no prefix, so the comparison
  // below fails in that case too.
  text << in.rdbuf();
  EXPECT_EQ(DigestPrefixFromGameConfig(text.str()), std::optional<std::string>("PCF"));
}

TEST(GameServerTest, MisbehavesOnDemand) {
  GameServer server(DefaultScript(), Quick());
  ASSERT_TRUE(server.Start());
  // The explicit size of 4 is needed because the bytes begin with a zero, which would otherwise
  // end the string at once. They claim a length of 3, less than the 4-byte header, with id 0x0412,
  // which is 1042.
  server.On(5000, {Raw(std::string("\x00\x03\x04\x12", 4))});
  // The whole frame is 7 bytes, 4 of header and 3 of body. The first 5 leave the client with a
  // header and one body byte when the connection closes.
  server.On(5001, {Raw(ServerFrame(1042, "abc").substr(0, 5)), Close()});
  server.On(5002, {Burst(1046, 1000, 1200)});
  {
    RawClient client(server.port());
    client.SendFrame(5000, 0, "");
    EXPECT_EQ(client.Read(4), std::string("\x00\x03\x04\x12", 4));
  }
  {
    RawClient client(server.port());
    client.SendFrame(5001, 0, "");
    bool closed = false;
    // Asks for far more than will come, so the read ends because the server closes and not because
    // it has enough.
    EXPECT_EQ(client.Read(100, &closed).size(), 5u);
    EXPECT_TRUE(closed);
  }
  {
    RawClient client(server.port());
    client.SendFrame(5002, 0, "");
    // Each frame is 1000 body bytes and a 4-byte header, so 1200 of them make 1,204,800 bytes.
    // Both the byte count and the number of cut frames are checked, since a lost piece would shift
    // every later header.
    const std::string in = client.Read(1004u * 1200u);
    EXPECT_EQ(in.size(), 1004u * 1200u);
    EXPECT_EQ(CutServerFrames(in).size(), 1200u);
  }
  // Counts accepted connections, not open ones: all three clients above have gone by now.
  EXPECT_EQ(server.connections(), 3);
}

TEST(GameServerTest, ChunkedWritesArriveInChunks) {
  Script script = DefaultScript();
  // Three bytes is less than the 4-byte header, so even the header of the answer is split over two
  // writes.
  script.chunk = 3;
  GameServer server(script, Quick());
  ASSERT_TRUE(server.Start());
  // A loaded machine may read late and find every chunk at once, so a few
  // tries are allowed; an uncut write can never arrive in several reads here.
  int reads = 0;
  // Every attempt opens a new client, so its count of reads belongs to that attempt alone. The
  // loop ends at the first one that needed more than one read.
  for (int attempt = 0; attempt < 5 && reads <= 1; ++attempt) {
    RawClient client(server.port());
    client.SendFrame(1067, 0, "");
    std::string in = client.Read(2);
    ASSERT_GE(in.size(), 2u);
    // The server frame's length is big-endian and includes its header, so 0x00 0x0C would mean 12
    // bytes in all, these two among them. The casts keep a byte of 0x80 or more from turning
    // negative where char is signed.
    const size_t total = (static_cast<unsigned char>(in[0]) << 8) | static_cast<unsigned char>(in[1]);
    if (in.size() < total) in += client.Read(total - in.size());
    auto frames = CutServerFrames(in);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, 1068);
    reads = client.reads();
  }
  EXPECT_GT(reads, 1);
}

TEST(GameServerTest, SilenceRecordsAndAnswersNothing) {
  GameServer server(DefaultScript(), Quick());
  server.SetSilent(true);
  ASSERT_TRUE(server.Start());
  RawClient client(server.port());
  client.SendFrame(1067, 0, "");
  // Proves that the request has arrived before the empty read is judged; without it, an empty read
  // could also mean that the server had not seen the frame yet.
  ASSERT_TRUE(server.WaitForFrames(1, 3000));
  EXPECT_TRUE(client.Read(1).empty());
}

TEST(GameServerTest, RefusesConnectsWhenToldTo) {
  Script script = DefaultScript();
  script.connect = ConnectBehaviour::kRefuse;
  GameServer server(script, Quick());
  // Start still succeeds and gives a port in this mode; the refusal shows when a client tries to
  // connect to it.
  ASSERT_TRUE(server.Start());
  RawClient client(server.port());
  EXPECT_FALSE(client.connected());
}

TEST(GameServerTest, StopsByItselfAfterItsLifetime) {
  GameServer::Options o;
  o.lifetimeSeconds = 0.2;
  GameServer server(DefaultScript(), o);
  ASSERT_TRUE(server.Start());
  // Nothing calls Stop here, so Join returns only when the 0.2 s lifetime has run out.
  server.Join();
  EXPECT_FALSE(server.running());
}

TEST(GameServerScriptTest, ReadsTheTextForm) {
  const std::string text =
      "# a login that fails\n"
      "chunk 5\n"
      "merge\n"
      "lifetime 12\n"
      "on 1025\n"
      "  reply 1042 session_id: 77\n"
      "  reply 1039 err_code: -1811\n"
      "on 1067\n"
      "  raw 00 03 04 12   # length below the header\n"
      "  close\n"
      "on 2000\n"
      "  burst 1046 20 3\n"
      "on 3000\n"
      "  silence\n"
      "on connect\n"
      "  reply 1068 server_time: {now}\n"
      "on 4000\n"
      "  reply 1045 Notice: \"#1 notice\"\n";
  Script s;
  std::string error;
  ASSERT_TRUE(ParseScript(text, &s, &error)) << error;
  EXPECT_EQ(s.chunk, 5u);
  EXPECT_TRUE(s.merge);
  EXPECT_EQ(s.lifetimeSeconds, 12);
  ASSERT_EQ(s.answers[1025].size(), 2u);
  EXPECT_EQ(s.answers[1025][1].id, 1039);
  ASSERT_EQ(s.answers[1067].size(), 2u);
  // The words after the # on that script line are dropped, so the four bytes are all that is kept.
  EXPECT_EQ(s.answers[1067][0].bytes, std::string("\x00\x03\x04\x12", 4));
  EXPECT_EQ(s.answers[1067][1].kind, Action::kClose);
  EXPECT_EQ(s.answers[2000][0].count, 3);
  EXPECT_TRUE(s.answers[3000].empty());
  // The connect block is stored under a negative key, which no 16-bit request id can equal.
  EXPECT_EQ(s.answers[Script::kOnConnect].size(), 1u);
  ASSERT_EQ(s.answers[4000].size(), 1u);
  // A # inside quotes belongs to the text; cutting the line there would leave the string open.
  EXPECT_EQ(s.answers[4000][0].text, "Notice: \"#1 notice\"");
}

// A reply whose text opens a brace goes on over the lines up to the one that closes
// it; braces and '#' inside strings or comments do not count.
TEST(GameServerScriptTest, AReplyTextGoesOnUntilItsBracesClose) {
  const std::string text =
      "on 1025\n"
      "  reply 1042 session_id: 77\n"
      "  reply 1032 RoleName: \"Lady {Wen\" numerical {\n"
      "    # the numbers { of the role\n"
      "    level: 36   # above the town's level }\n"
      "    energy { energy: 120 energy_max: 120 }\n"
      "  } all_hero_info { hero_list {\n"
      "    hero { pack_pos: 1 base_info { hero_id: 10001 } }\n"
      "    hero { pack_pos: 2 base_info { hero_id: 10002 } }\n"
      "  } }\n"
      "  reply 5122 {\n"
      "    area_info { Id: 1 }  # the braces of the whole text are its own\n"
      "    area_info { Id: 2 }\n"
      "  }\n"
      "on 1067\n"
      "  reply 1068 server_time: {now}\n";
  Script s;
  std::string error;
  ASSERT_TRUE(ParseScript(text, &s, &error)) << error;
  // Three answers although the block covers many more lines: the lines of an open brace are joined
  // to their reply and not read as steps of their own.
  ASSERT_EQ(s.answers[1025].size(), 3u);
  EXPECT_EQ(s.answers[1025][2].id, 5122);
  // The next block is found again after the last closing brace. If a brace inside a string or a
  // comment were counted, this line would have been taken into the text before it.
  ASSERT_EQ(s.answers[1067].size(), 1u);
  std::string body;
  ASSERT_TRUE(EncodeText(1032, s.answers[1025][1].text, &body, &error)) << error;
  module_core::PBMsgRoleBaseInfoRes role;
  ASSERT_TRUE(role.ParseFromString(body));
  EXPECT_EQ(role.rolename(), "Lady {Wen");
  EXPECT_EQ(role.numerical().level(), 36);
  EXPECT_EQ(role.numerical().energy().energy_max(), 120);
  ASSERT_EQ(role.all_hero_info().hero_list().hero_size(), 2);
  EXPECT_EQ(role.all_hero_info().hero_list().hero(1).base_info().hero_id(), 10002);
  // This text is wrapped in a pair of braces of its own, which the text form of a message does not
  // have at its top level; it still has to encode to the two areas.
  ASSERT_TRUE(EncodeText(5122, s.answers[1025][2].text, &body, &error)) << error;
  module_battle::PBMsgWorldInfo world;
  ASSERT_TRUE(world.ParseFromString(body));
  ASSERT_EQ(world.area_info_size(), 2);
  EXPECT_EQ(world.area_info(1).id(), 2);
}

// Texts that must be refused, each with the start of its message. Line numbers begin at 1, and an
// unknown field or message type is found while parsing, before any server runs. 70000 is refused
// because a request id has 16 bits and ends at 65535.
TEST(GameServerScriptTest, RefusesBadLinesWithTheirNumber) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"reply 1042 session_id: 1\n", "line 1: \"reply\" outside an \"on\" block"},
      {"on 1025\n  reply 1042 no_such_field: 1\n", "line 2: cannot read"},
      {"on 1025\n  reply 1 x: 1\n", "line 2: no message type is known for id 1"},
      {"on 70000\n", "line 1: \"on\" takes a request id"},
      {"on 1\n  raw 0g\n", "line 2: \"raw\" takes hexadecimal bytes"},
      {"connect sometimes\n", "line 1: \"connect\" takes accept, refuse or hang"},
      {"dance\n", "line 1: unknown word \"dance\""},
      // Seconds as the --lifetime option reads them.
      {"lifetime -5\n", "line 1: \"lifetime\" takes a number of seconds above 0"},
      {"lifetime 0\n", "line 1: \"lifetime\" takes a number of seconds above 0"},
      {"lifetime 2abc\n", "line 1: \"lifetime\" takes a number of seconds above 0"},
      // A text over several lines is refused at its reply's line, naming its own line.
      {"on 1025\n  reply 1032 RoleName: \"A\" numerical {\n    level: 3\n    no_such_field: 1\n  }\n",
       "line 2: cannot read \"RoleName: \"A\" numerical { ...\" as module_core.PBMsgRoleBaseInfoRes (its line 3,"},
      {"on 1025\n  reply 1032 numerical {\n    level: 3\non 1067\n", "line 2: the reply's text opens a brace"},
  };
  for (const Case& c : cases) {
    Script s;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, &s, &error)) << c.text;
    // Finding the text at position 0 is a test for how the message begins, so the details that
    // follow it may change freely.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

}  // namespace

// Numbers in decimal digits only, a comment after a line's words, and no word too many.
TEST(GameServerScriptTest, ReadsTheLinesEveryPeerReadsAlike) {
  // Each row is a script and whether it must be accepted. The reader under test is handed over as
  // a function, and each call fills a new Script so that no row sees the blocks of an earlier one.
  peerkit::ExpectRowsRead(
      [](const std::string& text, std::string* error) {
        Script s;
        return ParseScript(text, &s, error);
      },
      {
      {"on 0x10\n  close", false},      {"on 010 # the login\n  close", true}, {"on 1025 1026\n  close", false},
      {"on paid now", false},           {"chunk 0x10", false},                 {"chunk 16 # bytes", true},
      {"connect refuse now", false},    {"connect refuse # for now", true},    {"merge please", false},
      {"silent # all of it", true},     {"on 1\n  close now", false},          {"on 1\n  burst 1 2 3 4", false},
      {"on 1\n  burst 1 2 010", true},  {"on 1\n  raw 00 0a # bytes", true},   {"on 1\n  then x", false},
      {"chunk +7", false},              {"on +1025\n  close", false},          {"on -0\n  close", false},
      {"on 1\n  burst +1 2 3", false},  {"on 1\n  reply +1042 {}", false}});
  Script s;
  std::string error;
  ASSERT_TRUE(ParseScript("on 010\n  close\n", &s, &error)) << error;
  EXPECT_EQ(s.answers.count(10), 1u) << "010 is ten, not eight";
}

// "{now_s}" stands for the server's clock in seconds, shifted by what follows it.
TEST(GameServerScriptTest, SecondsOfTheClockCanBeShifted) {
  std::string body, error;
  // Read before the text is encoded, so the encoder's clock may already be a second further; the
  // tolerance of 2 allows for that.
  const int64_t before = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch()).count();
  // The fields serve as plain number holders here. The three forms are a shift back, no shift and
  // a shift forward, all in seconds.
  ASSERT_TRUE(EncodeText(15173, "palace { produce_begin_time: {now_s-3600} gain: {now_s} } req_role_id: {now_s+60}",
                         &body, &error))
      << error;
  module_palace::PBMsgPalaceRes res;
  ASSERT_TRUE(res.ParseFromString(body));
  EXPECT_NEAR(res.palace().produce_begin_time(), before - 3600, 2);
  EXPECT_NEAR(res.palace().gain(), before, 2);
  EXPECT_NEAR(res.req_role_id(), before + 60, 2);
}

// "{day_s}" stands for the seconds since local midnight, shifted the same way.
TEST(GameServerScriptTest, TimesOfDayCanBeShifted) {
  std::string body, error;
  const time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  struct tm local {};
  localtime_r(&now, &local);
  // Seconds since midnight by the local clock: at 10:00:30 this is 36030, and the three fields
  // should then hold 35430, 36030 and 36630.
  const int day = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  ASSERT_TRUE(EncodeText(15173, "palace { produce_begin_time: {day_s-600} gain: {day_s} } req_role_id: {day_s+600}",
                         &body, &error))
      << error;
  module_palace::PBMsgPalaceRes res;
  ASSERT_TRUE(res.ParseFromString(body));
  // Near midnight the day may have turned between the two readings.
  if (res.palace().gain() >= day) {
    EXPECT_NEAR(res.palace().produce_begin_time(), day - 600, 2);
    EXPECT_NEAR(res.palace().gain(), day, 2);
    EXPECT_NEAR(res.req_role_id(), day + 600, 2);
  }
  // Holds even when midnight falls between the two readings, because both fields come from one
  // encoding: the shifts of +600 and -600 lie 1200 apart whatever the time of day.
  EXPECT_EQ(res.req_role_id() - res.palace().produce_begin_time(), 1200);
}

// "then" splits an id's answers by turn: the first frame, the second, and every later one.
TEST(GameServerScriptTest, LaterFramesOfAnIdTakeTheirTurns) {
  Script s;
  std::string error;
  ASSERT_TRUE(ParseScript("on 1067\n  reply 1068 server_time: 1\nthen\n  reply 1068 server_time: 2\n"
                          "  reply 1068 server_time: 3\nthen\n  silence\n",
                          &s, &error))
      << error;
  // The steps before the first "then" stay in answers; each "then" adds one list to later. So the
  // second frame gets two replies and the third and following ones get the empty list, which means
  // silence.
  ASSERT_EQ(s.answers[1067].size(), 1u);
  ASSERT_EQ(s.later[1067].size(), 2u);
  EXPECT_EQ(s.later[1067][0].size(), 2u);
  EXPECT_EQ(s.later[1067][0][1].text, "server_time: 3");
  EXPECT_TRUE(s.later[1067][1].empty());
  EXPECT_FALSE(ParseScript("then\n", &s, &error));
  EXPECT_EQ(error.rfind("line 1: \"then\" outside", 0), 0u) << error;
}

TEST(GameServerTest, AnswersAnIdsLaterFramesInTurn) {
  Script s;
  std::string error;
  ASSERT_TRUE(ParseScript("on 1067\n  reply 1068 server_time: 1\nthen\n  reply 1068 server_time: 2\n", &s, &error))
      << error;
  GameServer server(std::move(s), Quick());
  ASSERT_TRUE(server.Start());
  RawClient client(server.port());
  ASSERT_TRUE(client.connected());
  std::vector<uint64_t> times;
  for (int i = 0; i < 3; ++i) {
    client.SendFrame(1067, 1, "");
    const std::vector<Cut> frames = ReadFrames(client, 1);
    ASSERT_EQ(frames.size(), 1u);
    module_core::PBMsgTimeVerifyRes res;
    ASSERT_TRUE(res.ParseFromString(frames[0].body));
    times.push_back(res.server_time());
  }
  // The third request finds no further turn and gets the last answer again.
  EXPECT_EQ(times, (std::vector<uint64_t>{1, 2, 2}));
}

// The payment service's report of a paid order: the "paid" steps each time, to the newest connection.
TEST(GameServerTest, APaidOrderSendsThePaidStepsEachTime) {
  // Runs once with an "on paid" block and once without, as a report must also be harmless when the
  // script has no steps for it.
  for (bool scripted : {true, false}) {
    Script s;
    std::string error;
    ASSERT_TRUE(ParseScript(std::string("on 1067\n  reply 1068 server_time: 1\n") +
                                (scripted ? "on paid\n  reply 1068 server_time: 7\n" : ""),
                            &s, &error))
        << error;
    EXPECT_EQ(s.answers.count(Script::kOnPaid), scripted ? 1u : 0u);
    GameServer server(std::move(s), Quick());
    ASSERT_TRUE(server.Start());
    RawClient client(server.port());
    ASSERT_TRUE(client.connected());
    client.SendFrame(1067, 1, "");
    // Reading this answer shows that the server has accepted the connection. Paid sends to the
    // newest connection, so a report made earlier might find none.
    ASSERT_EQ(ReadFrames(client, 1).size(), 1u);
    if (!scripted) {
      server.Paid();
      EXPECT_TRUE(client.Read(1).empty());  // waits its 3 s
      continue;
    }
    // The same steps go out on both reports: unlike the answers to a request id, they take no
    // turns.
    for (int i = 0; i < 2; ++i) {
      server.Paid();
      const std::vector<Cut> frames = ReadFrames(client, 1);
      ASSERT_EQ(frames.size(), 1u);
      module_core::PBMsgTimeVerifyRes res;
      ASSERT_TRUE(res.ParseFromString(frames[0].body));
      EXPECT_EQ(res.server_time(), 7u);
    }
  }
}

// A server started on the script's text.
std::unique_ptr<GameServer> Started(const std::string& text) {
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript(text, &script, &error)) << error;
  auto server = std::make_unique<GameServer>(std::move(script), Quick());
  EXPECT_TRUE(server->Start());
  return server;
}

TEST(GameServerTest, FurtherBlocksOfAnIdAnswerItsLaterFramesAndTheLastRepeats) {
  const std::unique_ptr<GameServer> server = Started(
      "on 1067\n  reply 1068 server_time: 1\non 1067\n  reply 1068 server_time: 2\n"
      "on 1067\n  reply 1068 server_time: 3\n");
  RawClient client(server->port());
  ASSERT_TRUE(client.connected());
  // The first block answers the first request, the two further blocks the second and third, and
  // the fourth request gets the third block again.
  for (uint64_t expected : {1u, 2u, 3u, 3u}) {
    client.SendFrame(1067, 0, "");
    const std::vector<Cut> frames = ReadFrames(client, 1);
    ASSERT_EQ(frames.size(), 1u);
    module_core::PBMsgTimeVerifyRes time;
    ASSERT_TRUE(time.ParseFromString(frames[0].body));
    EXPECT_EQ(time.server_time(), expected);
  }
}

namespace {

// The ids of a list's records with their red points, in the list's order.
std::vector<std::pair<int32_t, int32_t>> Records(const Cut& frame) {
  module_core::PBMsgActiveListNotify list;
  EXPECT_TRUE(list.ParseFromString(frame.body));
  std::vector<std::pair<int32_t, int32_t>> out;
  for (const auto& p : list.active_list()) out.emplace_back(p.active_id(), p.red_point());
  return out;
}

// The body of a 1069 request for one activity; 0 asks for every activity.
std::string AskFor(int32_t activeId) {
  module_core::PBMsgActiveOpenReq req;
  req.set_active_id(activeId);
  return req.SerializeAsString();
}

// The client drops its activities at its daily refresh and asks for activity 0: the answer is every
// record sent so far, the latest of each, without the withdrawn ones; the script's own answers to the
// request id keep their turns for the requests of one activity. Before any list the script answers.
TEST(GameServerTest, TheRequestForEveryActivityIsAnsweredWithTheListsSent) {
  const std::unique_ptr<GameServer> server = Started(
      "on 1025\n"
      "  reply 1066 active_list { active_list { active_id: 3 open: 1 red_point: 1 }\n"
      "    active_list { active_id: 4 open: 1 } active_list { active_id: 40 open: 1 } }\n"
      "on 5129\n"
      "  reply 1064 active_list { active_id: 3 open: 1 red_point: 0 }\n"
      "  reply 1064 active_list { active_id: 4 open: -1 } active_list { active_id: 9 open: 1 }\n"
      "on 1069\n"
      "  reply 1064 active_list { active_id: 40 open: 1 red_point: 1 }\n"
      "on 1069\n"
      "  reply 1064 active_list { active_id: 40 open: 1 red_point: 2 }\n");
  RawClient client(server->port());
  ASSERT_TRUE(client.connected());
  using List = std::vector<std::pair<int32_t, int32_t>>;
  struct Row {
    const char* what;
    uint16_t id;
    std::string body;
    List expected;
  };
  // The rows build on each other and must stay in this order. Activity 40 is sent first and so
  // keeps the first place in the full list, with its newest values: 1, then 0 from the login, then
  // 2. Row five changes 3, withdraws 4 with open -1 and adds 9, so row six expects 40, 3 and 9.
  // Requests for every activity answered from the lists sent take no turn, so row four still gets
  // the script's second answer.
  const Row rows[] = {
      {"every activity before any list: the script's first answer", 1069, AskFor(0), {{40, 1}}},
      {"the login's list", 1025, "", {{3, 1}, {4, 0}, {40, 0}}},
      {"every activity after the login", 1069, AskFor(0), {{40, 0}, {3, 1}, {4, 0}}},
      {"one activity: the script's second answer", 1069, AskFor(40), {{40, 2}}},
      {"a list that changes one record", 5129, "", {{3, 0}}},
      {"every activity: updated, withdrawn and new ones", 1069, AskFor(0), {{40, 2}, {3, 0}, {9, 0}}},
      {"one activity: the script's last answer again", 1069, AskFor(40), {{40, 2}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    client.SendFrame(row.id, 1, row.body);
    // Request 5129 is answered with two lists. Both are read so that the second is not left over
    // for the next row, though the first alone is compared.
    const std::vector<Cut> frames = ReadFrames(client, row.id == 5129 ? 2 : 1);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0].id, row.id == 1025 ? 1066 : 1064);
    if (row.id == 1025) {
      module_core::PBMsgActiveListNotifyOnLogin login;
      ASSERT_TRUE(login.ParseFromString(frames[0].body));
      // The login message holds its list one level down. Serializing that inner list again gives
      // it the form of a 1064 body, so the same helper can read both.
      EXPECT_EQ(Records({1064, login.active_list().SerializeAsString()}), row.expected);
    } else {
      EXPECT_EQ(Records(frames[0]), row.expected);
    }
  }
}

}  // namespace
