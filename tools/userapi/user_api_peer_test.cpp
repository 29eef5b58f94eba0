#include "tools/userapi/user_api_peer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <iterator>
#include <vector>

#include "tools/peerkit/script_rule_test_support.h"
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace userapi {
namespace {

// The name a "randomUser" request is proposed.
std::string Proposed(UserApiPeer& peer) {
  httplib::Client client("127.0.0.1", peer.port());
  const httplib::Result answer = client.Post("/api/randomUser", "", "application/x-www-form-urlencoded");
  if (!answer) return "no answer";
  const std::string key = "\"passportName\":\"";
  const size_t at = answer->body.find(key);
  if (at == std::string::npos) return answer->body;
  const size_t from = at + key.size();
  return answer->body.substr(from, answer->body.find('"', from) - from);
}

// A run killed after its guest was registered and before the phone kept it
// leaves the name taken: the next run is proposed another one, as the service would.
// A line takes the words it names and no more; a game is a JSON object; a lifetime's line is read as
// every peer reads it.
TEST(UserApiPeer, ReadsTheLinesEveryPeerReadsAlike) {
  peerkit::ExpectRowsRead(
      [](const std::string& text, std::string* error) {
        PeerScript s;
        return ParsePeerScript(text, &s, error);
      },
      {
      {"account ann pw", true},          {"account ann pw tok", true},          {"account ann pw tok more", false},
      {"account ann pw # c", true},      {"account ann", false},                {"guest g pw tok more", false},
      {"code 1234", true},               {"code 1234 5678", false},             {"code 1234 # the reset", true},
      {"phone ann 123", true},           {"phone ann 123 456", false},          {"game notjson", false},
      {"game {\"gameName\": \"#1\"}", true}, {"game", false},                     {"reply # {}", false},
      {"game 5", false},                 {"game [1]", false},                   {"game \"x\"", false},
      {"reply login status=+200 {}", false}});
  PeerScript script;
  std::string error;
  ASSERT_TRUE(ParsePeerScript("account ann pw # her token is made\n", &script, &error)) << error;
  EXPECT_EQ(script.accounts["ann"].token, "token-ann");
}

TEST(UserApiPeer, AGuestNameTakenAlreadyIsNotProposedAgain) {
  std::string pattern = (std::filesystem::temp_directory_path() / "userapi-test-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(pattern.data()));
  const std::filesystem::path folder = pattern;
  UserApiPeer::Options options;
  options.stateFile = (folder / "accounts.txt").string();
  std::ofstream(options.stateFile) << "demo\tdemo-pass\ttoken-demo\t2\n" << "guest100001\tpw\ttoken-guest100001\t2\n";
  PeerScript script;
  script.guests.push_back({"demo", "demo-pass", "demo-token"});
  script.guests.push_back({"second", "second-pass", ""});
  script.accounts["taken"] = {"pw", "token-taken"};
  script.guests.push_back({"taken", "pw", ""});
  {
    UserApiPeer peer(options, script);
    ASSERT_TRUE(peer.Start());
    EXPECT_EQ(Proposed(peer), "second");
    EXPECT_EQ(Proposed(peer), "guest100002") << "the scripted one taken, and the first made-up one too";
    peer.Stop();
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace
}  // namespace userapi
