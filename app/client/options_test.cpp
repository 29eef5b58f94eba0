/*
 * Tests the command line's parsing through ParseOptions and through the address and folder helpers
 * it rests on. Most cases are tables of rows run through one loop, with the row's name or text
 * added to a failure so that the row can be found. The address tests then go once more through
 * ParseOptions, to show that the parsed value reaches its option and that the option stays empty
 * when not given.
 */
#include "options.h"

#include <gtest/gtest.h>

namespace client {
namespace {

// Both folders are filled in, so the check for a missing documents folder stays quiet in the tests
// that use these defaults.
const Defaults kDefaults{"/src/data", "/home/u/.local/state/palace-client"};

// The rows are filled by position, so a new field in Row has to be put at the same place in each
// row. For frames and seconds {} means not given, which is not the same as the 0 of the "zero
// frames" row.
TEST(ClientOptions, ValidCommandLines) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string data, documents;
    std::optional<int> frames;
    std::optional<double> seconds;
    int fps;
    bool help;
  } rows[] = {
      {"defaults", {}, "/src/data", "/home/u/.local/state/palace-client", {}, {}, 30, false},
      {"folders", {"--data", "d", "--documents", "/tmp/docs"}, "d", "/tmp/docs", {}, {}, 30, false},
      {"frames", {"--frames", "120"}, "/src/data", kDefaults.documents, 120, {}, 30, false},
      {"zero frames", {"--frames", "0"}, "/src/data", kDefaults.documents, 0, {}, 30, false},
      {"seconds and fps", {"--seconds", "2.5", "--fps", "60"}, "/src/data", kDefaults.documents, {}, 2.5, 60, false},
      {"help", {"--help"}, "/src/data", kDefaults.documents, {}, {}, 30, true},
      {"short help", {"-h"}, "/src/data", kDefaults.documents, {}, {}, 30, true},
      {"last value wins", {"--frames", "1", "--frames", "2"}, "/src/data", kDefaults.documents, 2, {}, 30, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ParseResult r = ParseOptions(row.args, kDefaults);
    // An ASSERT leaves the whole test, so after a row that does not parse the rows behind it are
    // not run.
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.data, row.data);
    EXPECT_EQ(r.options.documents, row.documents);
    EXPECT_EQ(r.options.frames, row.frames);
    EXPECT_EQ(r.options.seconds, row.seconds);
    EXPECT_EQ(r.options.fps, row.fps);
    EXPECT_EQ(r.options.help, row.help);
  }
}

// Only a part of the message is compared, since many messages end with the value that was given. A
// line that is wrongly accepted fails as well: its error is empty, and nothing is found in it.
TEST(ClientOptions, RejectedCommandLinesSayWhy) {
  struct Row {
    std::vector<std::string> args;
    const char* error_part;
  } rows[] = {
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "-3"}, "--frames needs a whole number"},
      {{"--frames", "1.5"}, "--frames needs a whole number"},
      {{"--frames", "ten"}, "--frames needs a whole number"},
      {{"--seconds", "-1"}, "--seconds needs a number"},
      {{"--seconds", "inf"}, "--seconds needs a number"},
      {{"--fps", "0"}, "--fps needs a whole number"},
      {{"--fps", "2.5"}, "--fps needs a whole number"},
      {{"--fps", "100000"}, "--fps needs a whole number"},
      {{"--data", ""}, "--data needs a folder"},
      {{"--documents"}, "--documents needs a value"},
      {{"--snapshot"}, "--snapshot needs a value"},
      {{"--snapshot", ""}, "--snapshot needs a folder"},
      {{"--server"}, "--server needs a value"},
      {{"--server", "localhost"}, "--server needs HOST:PORT"},
      {{"--server", "127.0.0.1:0"}, "--server needs HOST:PORT"},
      {{"--road"}, "--road needs a value"},
      {{"--road", "../etc/passwd"}, "--road needs a road's name"},
      {{"--road", "new road"}, "--road needs a road's name"},
      {{"--road", ""}, "--road needs a road's name"},
      {{"--autoplay", ""}, "--autoplay needs a file"},
      {{"--art-names"}, "--art-names needs a value"},
      {{"--art-names", ""}, "--art-names needs a file"},
      {{"--http"}, "--http needs a value"},
      {{"--http", "web.example"}, "--http needs http://HOST[:PORT][/PATH]"},
      {{"--http", "ftp://127.0.0.1"}, "--http needs http://HOST[:PORT][/PATH]"},
      {{"--http", "http://127.0.0.1", "--server", "127.0.0.1:4000"}, "--http and --server"},
  };
  for (const auto& row : rows) {
    ParseResult r = ParseOptions(row.args, kDefaults);
    EXPECT_NE(r.error.find(row.error_part), std::string::npos) << row.error_part << " / got: " << r.error;
  }
}

// The refused rows take different ways out: "host:-5" is a number but below the range,
// "host:20000x" leaves a rest after the number, "host:" has no digits at all, and ":20000" has no
// host.
TEST(ClientOptions, ServerAddresses) {
  struct Row {
    const char* text;
    bool ok;
    const char* host;
    int port;
  } rows[] = {
      {"127.0.0.1:20000", true, "127.0.0.1", 20000},
      {"game.example:1", true, "game.example", 1},
      {"host:65535", true, "host", 65535},
      {"::1:7000", true, "::1", 7000},  // the last colon splits
      {"host:65536", false, "", 0},
      {"host:0", false, "", 0},
      {"host:-5", false, "", 0},
      {"host:", false, "", 0},
      {":20000", false, "", 0},
      {"host:20000x", false, "", 0},
      {"host", false, "", 0},
      {"", false, "", 0},
  };
  for (const auto& row : rows) {
    ServerAddress address;
    EXPECT_EQ(ParseServerAddress(row.text, address), row.ok) << row.text;
    // The host and port of a refused row are only fillers and are not compared.
    if (!row.ok) continue;
    EXPECT_EQ(address.host, row.host) << row.text;
    EXPECT_EQ(address.port, row.port) << row.text;
  }
  ParseResult r = ParseOptions({"--server", "127.0.0.1:4000"}, kDefaults);
  ASSERT_EQ(r.error, "");
  // Asserted before the arrow is used, as reading through an empty optional is undefined.
  ASSERT_TRUE(r.options.server);
  EXPECT_EQ(r.options.server->host, "127.0.0.1");
  EXPECT_EQ(r.options.server->port, 4000);
  EXPECT_FALSE(ParseOptions({}, kDefaults).options.server);
}

// Pins what a base may look like: trailing slashes go, a path and a bracketed IPv6 host stay, and
// https is refused, since this peer is reached by plain http alone.
TEST(ClientOptions, WebPeersOfOnesOwn) {
  struct Row {
    const char* text;
    const char* base;  // empty: refused
  } rows[] = {
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"http://web.example", "http://web.example"},
      {"http://web.example/peer/", "http://web.example/peer"},
      {"http://[::1]:9000/a/b", "http://[::1]:9000/a/b"},
      {"http://", ""},
      {"http:///path", ""},
      {"http://host:0", ""},
      {"http://host:65536", ""},
      {"http://host:", ""},
      {"http://host:80x", ""},
      {"http://ho st", ""},
      {"http://host/a?b=1", ""},
      {"http://host/a#top", ""},
      {"http://user@host", ""},
      {"https://host", ""},
      {"HTTP://host", ""},
      {"", ""},
  };
  for (const auto& row : rows) {
    std::string base;
    const bool expected = row.base[0] != '\0';
    // The length of the expected base decides the outcome here, so one column serves both kinds of
    // row.
    EXPECT_EQ(ParseWebPeer(row.text, base), expected) << row.text;
    if (expected) {
      EXPECT_EQ(base, row.base) << row.text;
    }
  }
  // Given with a slash at the end and stored without one, which shows that the option holds the
  // parsed base.
  ParseResult r = ParseOptions({"--http", "http://127.0.0.1:8080/"}, kDefaults);
  ASSERT_EQ(r.error, "");
  // An optional compared with a text is equal only when it holds that text, so a missing value
  // fails here without being read.
  EXPECT_EQ(r.options.http, "http://127.0.0.1:8080");
  EXPECT_FALSE(ParseOptions({}, kDefaults).options.http);
}

// The SDK's services: http or https, their base ending in one '/'.
TEST(ClientOptions, ServicesOfOnesOwn) {
  struct Row {
    const char* text;
    const char* base;  // empty: refused
  } rows[] = {
      {"http://127.0.0.1:9000/api", "http://127.0.0.1:9000/api/"},
      {"https://user.staging.example/api/", "https://user.staging.example/api/"},
      {"https://pay.staging.example", "https://pay.staging.example/"},
      {"https://", ""},
      {"ftp://host/", ""},
      {"https://host:99999/", ""},
      {"https://host/a?b=1", ""},
      {"https://user:pw@host/", ""},
  };
  for (const auto& row : rows) {
    std::string base;
    const bool expected = row.base[0] != '\0';
    EXPECT_EQ(ParseServiceBase(row.text, base), expected) << row.text;
    if (expected) {
      EXPECT_EQ(base, row.base) << row.text;
    }
  }
  // Both options share one branch of the parser, so they are given together with different
  // addresses: a mix-up between the two would show.
  ParseResult r = ParseOptions({"--user-api", "http://127.0.0.1:9000/api", "--pay-api", "https://pay.example"}, kDefaults);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.userApi, "http://127.0.0.1:9000/api/");
  EXPECT_EQ(r.options.payApi, "https://pay.example/");
  EXPECT_FALSE(ParseOptions({}, kDefaults).options.userApi);
  EXPECT_FALSE(ParseOptions({}, kDefaults).options.payApi);
  EXPECT_NE(ParseOptions({"--pay-api", "pay.example"}, kDefaults).error, "");
}

TEST(ClientOptions, SnapshotsAreOffUnlessAFolderIsGiven) {
  EXPECT_TRUE(ParseOptions({}, kDefaults).options.snapshot.empty());
  // The option after the folder has to be read too, which checks that the parser steps over a
  // value and goes on.
  ParseResult r = ParseOptions({"--snapshot", "shots", "--frames", "3"}, kDefaults);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.snapshot, "shots");
  EXPECT_EQ(r.options.frames, 3);
}

TEST(ClientOptions, ArtNamesAreWrittenOnlyWhenAFileIsGiven) {
  EXPECT_TRUE(ParseOptions({}, kDefaults).options.artNames.empty());
  EXPECT_TRUE(ParseOptions({}, kDefaults).options.artPictures.empty());
  // Two files at once are accepted, each in its own option; the parser does not choose between
  // them.
  ParseResult r = ParseOptions({"--art-names", "names.txt", "--art-pictures", "pictures.txt"}, kDefaults);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.artNames, "names.txt");
  EXPECT_EQ(r.options.artPictures, "pictures.txt");
  EXPECT_EQ(ParseOptions({"--art-pictures", ""}, kDefaults).error, "--art-pictures needs a file");
}

TEST(ClientOptions, TheRoadIsTheExistingRoleUnlessNamedOrGivenAsAFile) {
  ParseResult r = ParseOptions({}, kDefaults);
  EXPECT_EQ(r.options.road, "existing");
  EXPECT_TRUE(r.options.autoplay.empty());
  // The name has a digit, '_' and '-', the characters besides letters that a road may have. Both
  // the name and the file are kept: parsing does not drop the one for the other.
  r = ParseOptions({"--road", "new_2-b", "--autoplay", "roads/mine.txt"}, kDefaults);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.road, "new_2-b");
  EXPECT_EQ(r.options.autoplay, "roads/mine.txt");
}

TEST(ClientOptions, TheLooksAreMadeUnlessTurnedOff) {
  EXPECT_FALSE(ParseOptions({}, kDefaults).options.noLooks);
  // --no-looks takes no value. If it took the next argument, "--road" would be gone and "team"
  // would be refused as an unknown option.
  const ParseResult r = ParseOptions({"--no-looks", "--road", "team"}, kDefaults);
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.noLooks);
  EXPECT_EQ(r.options.road, "team");
}

// The default documents folder is empty here, as when neither variable is set. Naming a folder or
// asking for help each lifts the error.
TEST(ClientOptions, NoDocumentsFolderAtAllIsAnError) {
  EXPECT_NE(ParseOptions({}, {"/src/data", ""}).error, "");
  EXPECT_EQ(ParseOptions({"--documents", "/x"}, {"/src/data", ""}).error, "");
  EXPECT_EQ(ParseOptions({"--help"}, {"/src/data", ""}).error, "");
}

// An empty or relative XDG_STATE_HOME falls through to HOME just as an unset one does, because the
// first character must be '/'. With no usable HOME either, the result is the empty path.
TEST(ClientOptions, DocumentsFolderFollowsTheStateHome) {
  struct Row {
    const char* xdg;
    const char* home;
    const char* expected;
  } rows[] = {
      {"/state", "/home/u", "/state/palace-client"},
      {nullptr, "/home/u", "/home/u/.local/state/palace-client"},
      {"", "/home/u", "/home/u/.local/state/palace-client"},
      {"relative/state", "/home/u", "/home/u/.local/state/palace-client"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  // The failure text swaps a null for "(null)", because streaming a null char pointer is
  // undefined.
  for (const auto& row : rows)
    EXPECT_EQ(DefaultDocumentsFolder(row.xdg, row.home), std::filesystem::path(row.expected))
        << (row.xdg ? row.xdg : "(null)") << " " << (row.home ? row.home : "(null)");
}

// The list is kept by hand, so a new option must be added here to be covered. A name counts as
// present wherever it stands in the text, even in a sentence about another option.
TEST(ClientOptions, UsageNamesEveryOption) {
  std::string usage = Usage("client");
  for (const char* option : {"--data", "--documents", "--frames", "--seconds", "--fps", "--server", "--http", "--road",
                             "--autoplay", "--snapshot", "--art-names", "--art-pictures", "--user-api", "--pay-api", "--no-looks", "--help"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace client
