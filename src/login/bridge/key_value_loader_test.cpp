/*
 * Checks the reading rules on texts in memory, then the whole loader on real files. The parse
 * tests call the static Parse and need no frames. The loader tests start a load, run frames until
 * the finish callback has been heard, and compare the values and the captured log.
 */
#include "login/bridge/key_value_loader.h"

#include "engine/debug.h"
#include "login/bridge/bridge_test_support.h"

namespace {

using Values = std::map<std::string, std::string>;

TEST(KeyValueParseTest, SplitRules) {
  struct Row {
    const char* name;
    std::string text;
    Values values;
  };
  // The second row also covers Windows line ends: trimming removes the return before the line
  // feed, so GameID reads "70" with nothing after it.
  const Row rows[] = {
      {"split at the first =", "a = b=c\n", {{"a", "b=c"}}},
      {"both sides trimmed", "  GameID\t=  70  \r\nAppID=9", {{"GameID", "70"}, {"AppID", "9"}}},
      {"an empty value", "NotifyURL=\n", {{"NotifyURL", ""}}},
      {"the last of a twice-given key", "k=1\nk=2\n", {{"k", "2"}}},
      {"a line without = is skipped", "k=1\njunk\nm=2", {{"k", "1"}, {"m", "2"}}},
      {"an empty key is skipped", "=x\nk=1", {{"k", "1"}}},
      {"a byte-order mark", "\xEF\xBB\xBFGameID=70", {{"GameID", "70"}}},
      {"stops at the first empty line", "a=1\nb=2\n\nc=3\nd=4\n", {{"a", "1"}, {"b", "2"}}},
      {"a blank line counts as empty", "a=1\n \t\r\nc=3", {{"a", "1"}}},
      {"an empty text", "", {}},
  };
  for (const Row& row : rows) EXPECT_EQ(KeyValueLoader::Parse(row.text).values, row.values) << row.name;
}

TEST(KeyValueParseTest, TheLinesNotReadAreNamedWithoutTheirValues) {
  KeyValueText read = KeyValueLoader::Parse("GameID=70\nAppID=1\n\nAppKey=secret\nno separator\n\nGameKey=k2");
  EXPECT_EQ(read.stoppedAtLine, 3);
  EXPECT_EQ(read.notRead, (std::vector<std::string>{"line 4 (AppKey)", "line 5", "line 7 (GameKey)"}));
  EXPECT_TRUE(KeyValueLoader::Parse("a=1\nb=2\n").notRead.empty());
}

class KeyValueLoaderTest : public bridgetest::BridgeTest {};

TEST_F(KeyValueLoaderTest, ReadsAFileAndWarnsAboutWhatItLeftOut) {
  WriteRaw("gameconfig/gameConfig.txt", "GameID=70\n\nAppKey=secret-key\n");
  auto* loader = engine::GameObject::Create("reader")->AddComponent<KeyValueLoader>();
  engine::LogCapture log;
  int finished = 0;
  loader->Load(AddressConfig::GetResPath("gameconfig/gameConfig.txt", true), [&finished] { ++finished; });
  // The callback must not run inside Load; it needs frames to pass.
  EXPECT_EQ(finished, 0);
  ASSERT_TRUE(RunUntil([&] { return finished > 0; }));
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(loader->loaded());
  EXPECT_EQ(loader->getValue("GameID"), "70");
  EXPECT_EQ(loader->getValue("AppKey"), "");
  EXPECT_EQ(loader->getValue("missing"), "");
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "not read: line 3 (AppKey)"));
  EXPECT_FALSE(log.Contains(engine::LogType::Warning, "secret-key"));
}

TEST_F(KeyValueLoaderTest, AFileThatCannotBeReadStillFinishesWithNoValues) {
  auto* loader = engine::GameObject::Create("reader")->AddComponent<KeyValueLoader>();
  engine::LogCapture log;
  bool finished = false;
  const std::string url = AddressConfig::GetResPath("gameconfig/none.txt", true);
  loader->Load(url, [&finished] { finished = true; });
  ASSERT_TRUE(RunUntil([&] { return finished; }));
  // getValue gives "" both for an absent key and for a failed load, so loaded() is what tells them
  // apart.
  EXPECT_FALSE(loader->loaded());
  EXPECT_EQ(loader->getValue("GameID"), "");
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "fail to load '" + url + "'"));
}

}  // namespace
