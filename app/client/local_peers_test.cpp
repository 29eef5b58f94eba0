/*
 * Checks the text editing on plain strings, then the two writers on real files in a temporary
 * folder, and last the server list. The file tests share a fixture that writes a small shipped
 * file first and compares the copy's whole text, so a lost or reordered line shows as well as a
 * wrong value. A refused write is brought about by a process-wide file size limit, which reaches
 * the background worker too. The background test depends on its order: it reads before the worker
 * is waited for, then again from the disk.
 */
#include "local_peers.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>

#include "core/resource_path.h"
#include "engine/atomic_file.h"
#include "engine/background_jobs.h"
#include "engine/test_support.h"
#include "login/bridge/key_value_loader.h"

namespace client {
namespace {

TEST(LocalPeersTest, ValuesReplaceTheirLinesOrJoinBeforeTheFirstEmptyLine) {
  struct Row {
    const char* name;
    const char* shipped;
    const char* expected;
  };
  // GameID has a line in most rows and ServerListURL mostly has none, so one pass covers both
  // replacing and adding. The row with an empty file shows that added keys keep the order they
  // have here.
  const ConfigValues values = {{"ServerListURL", "http://127.0.0.1:5/serverlist.xml"}, {"GameID", "7"}};
  const Row rows[] = {
      {"a key with a line gets the value, one without is added", "GameID=1\nAppID=10001\n",
       "GameID=7\nAppID=10001\nServerListURL=http://127.0.0.1:5/serverlist.xml\n"},
      {"the reader stops at an empty line: added keys go before it", "GameID = 1\n\nIgnored=yes\n",
       "GameID=7\nServerListURL=http://127.0.0.1:5/serverlist.xml\n\nIgnored=yes\n"},
      {"an old address is replaced", "ServerListURL=http://old/list.xml\nGameID=1",
       "ServerListURL=http://127.0.0.1:5/serverlist.xml\nGameID=7\n"},
      {"line ends and the byte-order mark stay as shipped", "\xEF\xBB\xBFGameID=1\r\nAppID=2\r\n",
       "\xEF\xBB\xBFGameID=7\r\nAppID=2\r\nServerListURL=http://127.0.0.1:5/serverlist.xml\r\n"},
      {"an empty file gets the values", "", "ServerListURL=http://127.0.0.1:5/serverlist.xml\nGameID=7\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string out = WithValues(row.shipped, values);
    EXPECT_EQ(out, row.expected);
    // What the game reads back from it.
    const KeyValueText read = KeyValueLoader::Parse(out);
    // Reading the text back with the game's own parser shows that the added keys stand before the
    // point where it stops.
    EXPECT_EQ(read.values.at("ServerListURL"), "http://127.0.0.1:5/serverlist.xml");
    EXPECT_EQ(read.values.at("GameID"), "7");
  }
}

class DocumentsCopyTest : public ::testing::Test {
 protected:
  DocumentsCopyTest() {
    // The folders under data() are not made beforehand, so this relies on the atomic write making
    // them. folder_ is already built here, as members are constructed before the constructor's
    // body runs.
    EXPECT_TRUE(engine::WriteFileAtomically(shipped(), "GameID=1\nAppKey=demo-app-key\n"));
  }
  std::filesystem::path data() const { return folder_.path() / "data"; }
  std::filesystem::path documents() const { return folder_.path() / "documents"; }
  std::filesystem::path shipped() const { return data() / "Raw" / kGameConfigName; }
  std::filesystem::path copy() const { return documents() / "Data" / "Raw" / kGameConfigName; }
  // An unreadable copy becomes "(none)", so a comparison fails with a readable text instead of
  // throwing.
  std::string CopyText() const { return engine::ReadWholeFile(copy()).value_or("(none)"); }
  // Runs `body` under a file size limit no copy fits in: the temporary's write fails before
  // the rename, for any user (a read-only folder would not stop root).
  static void UnderASmallFileSizeLimit(const std::function<void()>& body) {
    struct rlimit old_limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    struct rlimit small = old_limit;
    // Only the soft limit is lowered, so it can be raised again without privileges. The shipped
    // text alone is 29 bytes, well over 16.
    small.rlim_cur = 16;
    // By default SIGXFSZ ends the process; ignored, it lets the write return an error that the
    // code can report.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    const bool limited = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    if (limited) body();
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    // Checked only after the limit and the handler are put back: a failed ASSERT returns at once
    // and would leave later tests under the limit.
    ASSERT_TRUE(limited);
  }

  engine::TempFolder folder_;
  engine::QuietLog quiet_;
  const ConfigValues values_ = {{"ServerListURL", "http://127.0.0.1:9/serverlist.xml"}};
};

TEST_F(DocumentsCopyTest, TheCopyHoldsTheShippedValuesAndThePeersAddresses) {
  std::string error;
  ASSERT_TRUE(WriteDocumentsGameConfig(data(), documents(), values_, &error)) << error;
  EXPECT_EQ(CopyText(), "GameID=1\nAppKey=demo-app-key\nServerListURL=http://127.0.0.1:9/serverlist.xml\n");
  // No temporary file is left beside it.
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(copy().parent_path())) {
    ++files;
    EXPECT_EQ(e.path().filename(), "gameConfig.txt");
  }
  EXPECT_EQ(files, 1u);
}

TEST_F(DocumentsCopyTest, ABrokenCopyFromAnEarlierRunIsReplaced) {
  // The length 10 is given because the text begins with a zero byte, at which a plain C string
  // would end. The stale address must not survive, as the old copy's text is not merged in.
  ASSERT_TRUE(engine::WriteFileAtomically(copy(), std::string("\0\x01garbage=", 10) + "\nServerListURL=http://stale/"));
  std::string error;
  ASSERT_TRUE(WriteDocumentsGameConfig(data(), documents(), values_, &error)) << error;
  EXPECT_EQ(CopyText(), "GameID=1\nAppKey=demo-app-key\nServerListURL=http://127.0.0.1:9/serverlist.xml\n");
}

TEST_F(DocumentsCopyTest, AFolderWhereTheCopyBelongsIsSetAside) {
  // This makes a folder named gameConfig.txt itself, which a rename of a file could not replace.
  std::filesystem::create_directories(copy());
  std::string error;
  ASSERT_TRUE(WriteDocumentsGameConfig(data(), documents(), values_, &error)) << error;
  EXPECT_TRUE(std::filesystem::is_regular_file(copy()));
}

TEST_F(DocumentsCopyTest, AFailedWriteLeavesTheOldCopyWhole) {
  std::string error;
  ASSERT_TRUE(WriteDocumentsGameConfig(data(), documents(), values_, &error)) << error;
  const std::string before = CopyText();
  // Starts as true, so the check below fails if the body never ran.
  bool written = true;
  UnderASmallFileSizeLimit([&] {
    written = WriteDocumentsGameConfig(data(), documents(), {{"ServerListURL", "http://other/"}}, &error);
  });
  EXPECT_FALSE(written);
  EXPECT_NE(error.find("cannot write the documents copy"), std::string::npos) << error;
  EXPECT_EQ(CopyText(), before);
}

TEST_F(DocumentsCopyTest, NoShippedFileWritesNothing) {
  std::filesystem::remove(shipped());
  std::string error;
  EXPECT_FALSE(WriteDocumentsGameConfig(data(), documents(), values_, &error));
  EXPECT_NE(error.find("cannot read the game configuration"), std::string::npos) << error;
  // The shipped file is read before anything is done at the copy's path, so a failed read leaves
  // nothing there.
  EXPECT_FALSE(std::filesystem::exists(copy()));
}

TEST_F(DocumentsCopyTest, ACopyWrittenInTheBackgroundIsFoundAndReadAtOnceAndARefusedWriteIsTold) {
  const std::string expected = "GameID=1\nAppKey=demo-app-key\nServerListURL=http://127.0.0.1:9/serverlist.xml\n";
  std::vector<std::string> failures;
  auto failed = [&failures](const std::string& why) { failures.push_back(why); };
  std::string error;
  ASSERT_TRUE(WriteDocumentsGameConfigInBackground(data(), documents(), values_, &error, failed)) << error;
  // The worker has not been waited for yet, so the path rule and the read must both work while the
  // write may still be pending.
  EXPECT_EQ(GetResourcePath(kGameConfigName, documents().string()), copy().string()) << "the path rule finds the copy";
  EXPECT_EQ(CopyText(), expected);
  engine::BackgroundJobs::Finish();
  EXPECT_TRUE(failures.empty());
  // A plain stream goes round the engine's reader, which may answer from bytes not yet written,
  // and so shows what the disk holds.
  std::ifstream in(copy(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), expected) << "on the disk";

  // A write the disk refuses: told on the main thread, the old copy whole.
  bool given = false;
  UnderASmallFileSizeLimit([&] {
    given = WriteDocumentsGameConfigInBackground(data(), documents(), {{"ServerListURL", "http://other/"}}, &error,
                                                 failed);
    // The write has to be carried out before the limit is lifted; left pending, it could run later
    // and succeed.
    engine::FlushFileWrites();
  });
  // The call itself succeeds, since the shipped file was read; the refusal comes only through
  // `failed`, looked at after Finish.
  EXPECT_TRUE(given);
  engine::BackgroundJobs::Finish();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("cannot write the documents copy"), std::string::npos) << failures[0];
  // After the refusal a read gives the old text again, not the bytes that were waiting to be
  // written.
  EXPECT_EQ(CopyText(), expected);

  // No shipped file: refused at once, nothing written.
  std::filesystem::remove(shipped());
  // The copy from the first part is removed, or the last check would find it there.
  std::filesystem::remove(copy());
  EXPECT_FALSE(WriteDocumentsGameConfigInBackground(data(), documents(), values_, &error, failed));
  EXPECT_NE(error.find("cannot read the game configuration"), std::string::npos) << error;
  engine::BackgroundJobs::Finish();
  EXPECT_FALSE(std::filesystem::exists(copy()));
}

TEST(LocalPeersTest, TheServerListPointsAtTheGameServer) {
  // Two marks in one template show that the replacing does not stop at the first.
  const std::string templ = "<server gateway_id=\"1\" addr=\"{gameserver}\"/><server addr=\"{gameserver}\"/>";
  EXPECT_EQ(ServerListFor(templ, "127.0.0.1:4242"),
            "<server gateway_id=\"1\" addr=\"127.0.0.1:4242\"/><server addr=\"127.0.0.1:4242\"/>");
  EXPECT_EQ(ServerListFor("<servers/>", "127.0.0.1:4242"), std::nullopt);
}

}  // namespace
}  // namespace client
