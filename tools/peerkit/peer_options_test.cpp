#include "tools/peerkit/peer_options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace peerkit {
namespace {

TEST(PeerOptions, HelpPrintsTheUsageAndAWrongLineIsAnError) {
  struct Row {
    std::vector<std::string> args;
    int status;
    const char* out;  // the start of what standard output gets
    const char* err;  // the start of what standard error gets
  };
  const std::string usage = "usage: peer [--port N] [--lifetime SECONDS] [--script FILE]\n";
  const Row rows[] = {
      {{}, kGoOn, "", ""},
      {{"--port", "81", "--script", "s.txt"}, kGoOn, "", ""},
      {{"--help"}, 0, "usage: peer [--port N]", ""},
      {{"-h"}, 0, "usage: peer", ""},
      {{"--port", "81", "--help"}, 0, "usage: peer", ""},
      {{"--verbose"}, 2, "", "peer: unknown option --verbose\nusage: peer"},
      {{"81"}, 2, "", "peer: unknown option 81\n"},
      {{"--port"}, 2, "", "peer: --port needs a value (N)\n"},
      {{"--port", "x"}, 2, "", "peer: wrong --port value \"x\"\n"},
      {{"--port", ""}, 2, "", "peer: wrong --port value"},
      {{"--port", "70000"}, 2, "", "peer: wrong --port value"},
      {{"--port", "-0"}, 2, "", "peer: wrong --port value \"-0\"\n"},
      {{"--port", "+81"}, 2, "", "peer: wrong --port value \"+81\"\n"},
      {{"--lifetime", "0"}, 2, "", "peer: wrong --lifetime value"},
      {{"--lifetime", "nan"}, 2, "", "peer: wrong --lifetime value"},
  };
  for (const Row& row : rows) {
    std::string line;
    for (const std::string& a : row.args) line += a + " ";
    SCOPED_TRACE(line);
    int port = 20000;
    double lifetime = 30;
    std::string script;
    std::ostringstream out, err;
    const int status = ReadOptions(
        "peer", row.args,
        {PortOption(&port), LifetimeOption(&lifetime), TextOption("--script", "FILE", &script)}, out, err);
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(out.str().substr(0, std::string(row.out).size()), row.out);
    EXPECT_EQ(err.str().substr(0, std::string(row.err).size()), row.err);
    if (status == 0) {
      EXPECT_EQ(out.str(), usage);
    }
    if (status == 2) {
      EXPECT_NE(err.str().find(usage), std::string::npos) << err.str();
    }
    if (std::string(row.out).empty()) {
      EXPECT_TRUE(out.str().empty());
    }
    if (status == kGoOn && !row.args.empty()) {
      EXPECT_EQ(port, 81);
      EXPECT_EQ(script, "s.txt");
    }
  }
}

}  // namespace
}  // namespace peerkit
