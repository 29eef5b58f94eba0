/*
 * Runs RunConfigDump in-process against a small pack that PackBuilder writes into a temporary
 * folder. The fixture holds the folder and two string streams; its Run method clears the streams
 * and returns the exit status, after which a test compares status, output and messages. The cases
 * cover printed rows, bad arguments and missing or damaged files.
 */
#include "tools/config-dump/config_dump.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "config_rows/equip_grow_config.pb.h"
#include "config_rows/error_config.pb.h"
#include "config_rows/game_config.pb.h"
#include "engine/atomic_file.h"
#include "engine/test_support.h"
#include "tools/config-pack/pack_builder.h"

namespace {

// gtest builds a new fixture object for each test, so a test may damage its files without touching
// the next one's.
class ConfigDumpTest : public ::testing::Test {
 protected:
  // Adds two error_config rows, two game_config rows and one equip_grow_config row, in that order.
  // The order matters: it fixes both the printed order and the byte offsets that the damaged-pack
  // test relies on.
  void SetUp() override {
    config_pack::PackBuilder builder;
    config::error_config error;
    error.set_errorcode(-5);
    error.set_alerttype(-1);
    error.set_content("x");
    builder.Add(ConfigFile::error_config, error);
    // The message is reused, so its alert type stays -1; that is why the expected text of the
    // second row also shows AlertType: -1.
    error.set_errorcode(3);
    error.set_content("three");
    builder.Add(ConfigFile::error_config, error);
    config::game_config game;
    game.set_name("GameEntryMenuLevel");
    game.set_value(30);
    builder.Add(ConfigFile::game_config, game);
    game.set_name("\xe7\xad\x89\xe7\xba\xa7");
    game.set_value(-1);
    builder.Add(ConfigFile::game_config, game);
    config::equip_grow_config grow;
    grow.set_growid(3);
    grow.set_level(2);
    builder.Add(ConfigFile::equip_grow_config, grow);
    ASSERT_TRUE(builder.WriteTo(folder_.path()));
  }
  // Clears both streams first, so that a test can call it repeatedly and see the text of the last
  // run alone.
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return RunConfigDump(args, out_, err_);
  }
  std::string dir() const { return folder_.path().string(); }

  engine::TempFolder folder_;
  std::ostringstream out_, err_;
};

TEST_F(ConfigDumpTest, PrintsRowsWithTheirTypeName) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string out;
  };
  // The arguments leave out the folder, which the loop puts in front. The key "3,2" joins fields 1
  // and 2 of the equip_grow_config row.
  const std::vector<Case> cases = {
      {"one row by number", {"22", "-5"}, "error_config\nErrorCode: -5\nAlertType: -1\nContent: \"x\"\n"},
      {"whole table by name in index order",
       {"error_config"},
       "error_config\nErrorCode: -5\nAlertType: -1\nContent: \"x\"\n"
       "error_config\nErrorCode: 3\nAlertType: -1\nContent: \"three\"\n"},
      {"named key", {"game_config", "GameEntryMenuLevel"}, "game_config\nName: \"GameEntryMenuLevel\"\nValue: 30\n"},
      {"two-part key", {"69", "3,2"}, "equip_grow_config\nGrowId: 3\nLevel: 2\n"},
      {"text in UTF-8", {"27", "\xe7\xad\x89\xe7\xba\xa7"}, "game_config\nName: \"\xe7\xad\x89\xe7\xba\xa7\"\nValue: -1\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {dir()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(Run(args), 0) << c.name << ": " << err_.str();
    EXPECT_EQ(out_.str(), c.out) << c.name;
    EXPECT_EQ(err_.str(), "") << c.name;
  }
}

TEST_F(ConfigDumpTest, MissingTablesKeysAndFilesExitWithOne) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  // Here the folder is part of the arguments, as two cases vary it or pass nothing else.
  const std::vector<Case> cases = {
      {"missing key", {dir(), "22", "-6"}, 1, "config-dump: the table error_config has no row with key -6\n"},
      {"unknown name", {dir(), "no_such_config"}, 1, "config-dump: no config table is named no_such_config\n"},
      {"unknown number", {dir(), "4"}, 1, "config-dump: no config table has the number 4\n"},
      {"table not in the index", {dir(), "hero_config"}, 1, "config-dump: the table hero_config has no rows in the index\n"},
      {"table without rows", {dir(), "17"}, 1, "config-dump: the table colourful_egg_config has no row type\n"},
      {"missing folder", {dir() + "/nowhere", "22"}, 1,
       "config-dump: could not open file " + dir() + "/nowhere/db_index.txt\n"},
      {"usage", {dir()}, 2, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), c.status) << c.name;
    EXPECT_EQ(out_.str(), "") << c.name;
    // The usage case has an empty message, so just its status and empty output are compared.
    if (!c.message.empty()) {
      EXPECT_EQ(err_.str(), c.message) << c.name;
    }
  }
}

TEST_F(ConfigDumpTest, DamagedPackOrIndexExitWithOne) {
  std::string pack = *engine::ReadWholeFile(folder_.path() / "config_big_file.wqz");
  // The first error row takes 25 bytes (11 for -5, 11 for -1, 3 for "x") and the second 20. A pack
  // cut to 30 bytes thus still holds row -5 whole, while the game_config rows begin at 45, past
  // the end.
  ASSERT_TRUE(engine::WriteFileAtomically(folder_.path() / "config_big_file.wqz", pack.substr(0, 30)));
  EXPECT_EQ(Run({dir(), "22", "-5"}), 0);
  EXPECT_EQ(Run({dir(), "27"}), 1);
  EXPECT_NE(err_.str().find("lies beyond the end of"), std::string::npos) << err_.str();

  std::filesystem::remove(folder_.path() / "config_big_file.wqz");
  EXPECT_EQ(Run({dir(), "22"}), 1);
  EXPECT_EQ(err_.str(), "config-dump: could not open file " + dir() + "/config_big_file.wqz\n");

  // The full pack is put back so that the next failure can come from the index alone.
  ASSERT_TRUE(engine::WriteFileAtomically(folder_.path() / "config_big_file.wqz", pack));
  ASSERT_TRUE(engine::WriteFileAtomically(folder_.path() / "db_index.txt", "22;-5;25\n22;oops\n"));
  EXPECT_EQ(Run({dir(), "22"}), 1);
  EXPECT_NE(err_.str().find("malformed config index line 2: 22;oops"), std::string::npos) << err_.str();
}

}  // namespace
