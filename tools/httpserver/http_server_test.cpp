/*
 * Drives an HttpServer over real loopback connections with a cpp-httplib client and checks what
 * comes back: scripted answers in turn, files of a folder, refused paths, recorded requests, cut
 * or late bodies, and the ways a server stops. Tests that need a server build it from the
 * fixture's Options(), start it, read the port it was given, and script routes through On while it
 * is already running. The remaining tests check the script parser and the Accept-Encoding filter
 * with no server at all.
 */
#include "tools/httpserver/http_server.h"

#include "tools/peerkit/loopback_server.h"
#include "tools/peerkit/script_rule_test_support.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>
#include <chrono>
#include <fstream>

namespace httpserver {
namespace {

// Each test gets its own folder: "root" is what the server serves, and a file beside it is what no
// request may reach.
class HttpServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests run at the same time in separate processes
    // from sharing a folder, which TearDown would delete under the other.
    folder_ = std::filesystem::temp_directory_path() /
              ("httpserver_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "root" / "gameconfig");
    std::ofstream(folder_ / "root" / "gameconfig" / "serverlist.xml") << "<servers/>";
    // Lies beside "root", not in it, so a reply with the body "secret" shows that a path got out
    // of the served folder.
    std::ofstream(folder_ / "outside.txt") << "secret";
  }
  void TearDown() override {
    // With an error_code a failed clean-up is ignored instead of thrown.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  HttpServer::Options Options() const {
    HttpServer::Options o;
    // The port stays 0, so every server picks a free one and clients must ask server.port() after
    // Start.
    o.folder = folder_ / "root";
    return o;
  }
  std::filesystem::path folder_;
};

TEST_F(HttpServerTest, ScriptedRoutesFilesAndMisses) {
  HttpServer server(Options());
  ASSERT_TRUE(server.Start());
  server.On("GET", "/code", {Status(500), Text("second")});
  server.On("POST", "/login", Json(R"({"resultCode":1})"));
  httplib::Client client("127.0.0.1", server.port());
  struct Row {
    const char* name;
    std::string method, target;
    int status;
    std::string body;
  };
  // The order matters: the first three rows use up the /code sequence, 500 and then "second"
  // twice, because the last answer stays. The first target also shows that a query takes no part
  // in matching the route.
  const Row rows[] = {
      {"first of a sequence", "GET", "/code?x=1", 500, ""},
      {"second", "GET", "/code", 200, "second"},
      {"the last stays", "GET", "/code", 200, "second"},
      {"a file of the folder", "GET", "/gameconfig/serverlist.xml", 200, "<servers/>"},
      {"outside the folder", "GET", "/../outside.txt", 404, ""},
      {"no such file", "GET", "/gameconfig/none.xml", 404, ""},
      {"a POST answer", "POST", "/login", 200, R"({"resultCode":1})"},
      {"a GET of a POST route", "GET", "/login", 404, ""},
  };
  for (const Row& row : rows) {
    auto res = row.method == "GET" ? client.Get(row.target.c_str())
                                   : client.Post(row.target.c_str(), "a=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(res) << row.name;
    EXPECT_EQ(res->status, row.status) << row.name;
    // Only the bodies of 200 answers are compared; for the others the status is what counts.
    if (row.status == 200) {
      EXPECT_EQ(res->body, row.body) << row.name;
    }
  }
}

TEST_F(HttpServerTest, AClientThatTakesBrotliGetsGzip) {
  HttpServer server(Options());
  ASSERT_TRUE(server.Start());
  const std::string text(2000, 'n');
  server.On("GET", "/notice", Text(text));
  httplib::Client client("127.0.0.1", server.port());
  // Left compressed, the body keeps its size on the wire and can be compared with the 2000
  // characters of the text.
  client.set_decompress(false);
  auto raw = client.Get("/notice", {{"Accept-Encoding", "br, gzip"}});
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->status, 200);
  EXPECT_EQ(raw->get_header_value("Content-Encoding"), "gzip");
  EXPECT_LT(raw->body.size(), text.size());
  client.set_decompress(true);
  // With "br" as the only coding offered nothing is left to choose once it is dropped, so the text
  // comes uncompressed.
  auto plain = client.Get("/notice", {{"Accept-Encoding", "br"}});
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->get_header_value("Content-Encoding"), "");
  EXPECT_EQ(plain->body, text);
}

TEST(WithoutBrotliTest, LeavesEveryOtherCoding) {
  // A coding is matched by its whole name, in any case, without its parameters or the blanks
  // around it: "BR;q=1.0, gzip;q=0.5" keeps "gzip;q=0.5", while "brotli-like" stays. What is kept
  // is joined again with ", ".
  const std::pair<std::string, std::string> rows[] = {
      {"deflate, gzip, br, zstd", "deflate, gzip, zstd"},
      {"br", ""},
      {"BR;q=1.0, gzip;q=0.5", "gzip;q=0.5"},
      {" gzip ,  br ", "gzip"},
      {"brotli-like, identity", "brotli-like, identity"},
      {"", ""},
  };
  for (const auto& [given, kept] : rows) EXPECT_EQ(peerkit::WithoutBrotli(given), kept) << given;
}

TEST_F(HttpServerTest, NothingOutsideTheFolderIsServed) {
  HttpServer server(Options());
  ASSERT_TRUE(server.Start());
  // A link inside the folder that leads out of it.
  std::error_code ec;
  std::filesystem::create_symlink(folder_ / "outside.txt", folder_ / "root" / "link.txt", ec);
  // Without the link its target would answer 404 anyway, and the row would pass without testing
  // anything.
  ASSERT_FALSE(ec) << ec.message();
  httplib::Client client("127.0.0.1", server.port());
  std::string outside = (folder_ / "outside.txt").string();
  std::string encoded;
  // Encodes the slashes alone: "/tmp/a" becomes "%2Ftmp%2Fa". Dropping three characters below
  // therefore takes off exactly the leading slash.
  for (char c : outside) encoded += c == '/' ? std::string("%2F") : std::string(1, c);
  const std::vector<std::string> targets = {
      "/" + outside,               // an absolute remainder
      "/%2F" + encoded.substr(3),  // the same, its slashes encoded
      "/" + encoded,
      "/%2E%2E/outside.txt",
      "/gameconfig/%2E%2E/%2E%2E/outside.txt",
      "/gameconfig/../gameconfig/serverlist.xml",  // ".." is refused even when it comes back
      "/link.txt",
      "/",
      "/gameconfig",
  };
  for (const std::string& target : targets) {
    auto res = client.Get(target.c_str());
    ASSERT_TRUE(res) << target;
    EXPECT_EQ(res->status, 404) << target;
    // Checked apart from the status, so that a 404 carrying the file's content fails too.
    EXPECT_NE(res->body, "secret") << target;
  }
  // Shows that the refusals above come from the paths and not from a server that finds no file at
  // all.
  auto inside = client.Get("/gameconfig/serverlist.xml");
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->status, 200);
}

TEST_F(HttpServerTest, RecordsQueriesAndFormsInOrder) {
  HttpServer server(Options());
  ASSERT_TRUE(server.Start());
  httplib::Client client("127.0.0.1", server.port());
  ASSERT_TRUE(client.Get("/gift?userName=li%20bai&keyCode=A%2BB&gameId=70"));
  // The pairs have to be split before they are decoded: "p%26q" decoded first would break at its
  // "&" and leave the password as "p".
  ASSERT_TRUE(client.Post("/login", "passportName=n&password=p%26q", "application/x-www-form-urlencoded"));
  std::vector<Request> seen = server.requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].path, "/gift");
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(seen[0].query, (Pairs{{"userName", "li bai"}, {"keyCode", "A+B"}, {"gameId", "70"}}));
  EXPECT_EQ(seen[1].form, (Pairs{{"passportName", "n"}, {"password", "p&q"}}));
  EXPECT_EQ(seen[1].Param("password"), "p&q");
  EXPECT_EQ(seen[1].Param("absent"), "");
}

TEST_F(HttpServerTest, ADroppedBodyEndsTheConnectionEarly) {
  HttpServer server(Options());
  ASSERT_TRUE(server.Start());
  server.On("GET", "/half", ClosedMidBody(Text(std::string(1000, 'x'))));
  httplib::Client client("127.0.0.1", server.port());
  auto res = client.Get("/half");
  // Passes whether the client reports an error or hands over a shorter body; only all 1000 bytes
  // would be wrong.
  EXPECT_FALSE(res && res->body.size() == 1000);
}

TEST_F(HttpServerTest, ADelayedAnswerArrivesLateAndAStopCutsItShort) {
  HttpServer server(Options());
  ASSERT_TRUE(server.Start());
  server.On("GET", "/slow", Delayed(Text("late"), 150));
  httplib::Client client("127.0.0.1", server.port());
  auto start = std::chrono::steady_clock::now();
  auto res = client.Get("/slow");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->body, "late");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));

  // Replaces the route on the running server. The minute's delay is far above the ten seconds
  // allowed below, so a Stop that waited for it would fail.
  server.On("GET", "/slow", Delayed(Text("never"), 60000));
  std::thread caller([&] { client.Get("/slow"); });
  // The earlier request counts as well, so two means that the slow one has arrived and Stop falls
  // into its delay.
  ASSERT_TRUE(server.WaitForRequests(2, 5000));
  start = std::chrono::steady_clock::now();
  server.Stop();
  caller.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_FALSE(server.running());
}

TEST_F(HttpServerTest, StopsByItselfAfterItsLifetime) {
  HttpServer::Options o = Options();
  o.lifetimeSeconds = 0.1;
  HttpServer server(o);
  ASSERT_TRUE(server.Start());
  // Nobody calls Stop here: Join returns only because the lifetime ends, and running() must
  // already be false by then.
  server.Join();
  EXPECT_FALSE(server.running());
}

TEST(HttpServerScriptTest, ReadsAnswersAndRefusesBadLines) {
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript("# c\n"
                          "GET /a 200 delay=70 type=application/xml <x a=\"1\"/>\n"
                          "GET /a 500\n"
                          "POST /b 200 close {\"resultCode\":1}\n"
                          "lifetime 12\n",
                          &script, &error))
      << error;
  ASSERT_EQ(script.routes["GET /a"].size(), 2u);
  // The options come before the body; once delay and type are taken off, the rest of the line is
  // the body with its blanks and quotes kept.
  const Answer& a = script.routes["GET /a"][0];
  EXPECT_EQ(a.delayMs, 70);
  EXPECT_EQ(a.contentType, "application/xml");
  EXPECT_EQ(a.body, "<x a=\"1\"/>");
  EXPECT_EQ(script.routes["GET /a"][1].status, 500);
  const Answer& b = script.routes["POST /b"][0];
  EXPECT_TRUE(b.closeMidBody);
  EXPECT_EQ(b.body, "{\"resultCode\":1}");
  // The line names no type, so the parser has chosen JSON itself. Only the start is compared,
  // which leaves room for a charset.
  EXPECT_EQ(b.contentType.rfind("application/json", 0), 0u);
  EXPECT_DOUBLE_EQ(script.lifetimeSeconds, 12);

  const std::pair<const char*, const char*> bad[] = {
      {"PUT /a 200", "line 1"},
      {"GET a 200", "line 1"},
      {"\nGET /a 99", "line 2"},
      {"GET /a 200 delay=x", "line 1"},
      {"lifetime 0", "line 1"},
      {"lifetime -5", "line 1"},
      {"lifetime 2abc", "line 1"},
      {"lifetime 5 6", "line 1"},
  };
  for (const auto& [text, where] : bad) {
    EXPECT_FALSE(ParseScript(text, &script, &error)) << text;
    EXPECT_EQ(error.rfind(where, 0), 0u) << text << ": " << error;
  }
}

// Numbers in decimal digits only, and a lifetime's line read as every peer reads it.
TEST(HttpServerScriptTest, ReadsTheLinesEveryPeerReadsAlike) {
  // Leading zeros are fine and stay decimal, but a hex prefix, an exponent or a sign is refused,
  // even in "-0".
  peerkit::ExpectRowsRead(
      [](const std::string& text, std::string* error) {
        Script s;
        return ParseScript(text, &s, error);
      },
      {{"GET /a 0x1f4", false},           {"GET /a 0200", true},
                                        {"GET /a 200 delay=0x10 x", false}, {"GET /a 200 delay=010 x", true},
                                        {"GET /a 200 trickle=1e3 x", false}, {"GET /a 200 {\"a\": \"#1\"} # x", true},
                                        {"GET /a +200", false},             {"GET /a 200 delay=-0 x", false}});
}

}  // namespace
}  // namespace httpserver
