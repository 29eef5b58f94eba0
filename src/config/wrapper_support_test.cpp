/*
 * Runs the shared row-reading helpers against a few rows that the fixture puts in place, and
 * counts lookups to tell a cached answer from a fresh read. The tests cover the ways a result may
 * be kept: under the key the row itself names, under the key asked for, or as a remembered
 * absence. They compare pointers as well as values, since a second call must hand back the very
 * entry the first one stored. The closing test needs no tables and checks small list and vector
 * conversions on rows built in memory.
 */
#include "config/wrapper_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/config_test_support.h"
#include "config_rows/error_config.pb.h"
#include "config_rows/token_config.pb.h"

namespace {

using wrapper_support::ReadCached;

config::error_config TitledError(int code, const std::string& title) {
  config::error_config row;
  row.set_errorcode(code);
  row.set_title(title);
  return row;
}

std::string TitleOf(const config::error_config& row) { return row.title(); }
int CodeOf(const config::error_config& row) { return row.errorcode(); }

// GoogleTest builds a new fixture for each test, so the rows are laid down again every time. The
// caches are locals of the tests, so no entry carries over.
class WrapperSupportTest : public WrapperTest {
 protected:
  void SetUp() override {
    // Key "2" holds a row that names itself 5: its own key differs from the key read.
    AddRowAt(ConfigFile::error_config, "1", TitledError(1, "one"));
    AddRowAt(ConfigFile::error_config, "2", TitledError(5, "five (under 2)"));
    AddRowAt(ConfigFile::error_config, "5", TitledError(5, "five"));
    config::token_config token;
    token.set_tokenid(3);
    token.set_level(2);
    token.set_value1(40);
    AddRow(ConfigFile::token_config, token);
    Read({});
  }
  int errorLookups() { return lookups(ConfigFile::error_config); }
};

TEST_F(WrapperSupportTest, KeyedReadKeepsTheRowUnderItsOwnKeyAndAnswersWithIt) {
  std::unordered_map<int, std::string> cache;
  int before = errorLookups();
  // The last argument picks the key to store under, here the error code in the row, so the key
  // asked for and the key stored can differ.
  auto read = [&](int key) { return ReadCached<config::error_config>(cache, ConfigFile::error_config, key, &TitleOf, &CodeOf); };
  // Key 2 holds the row of 5: it answers, and is kept under 5 only.
  const std::string* got = read(2);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, "five (under 2)");
  ASSERT_EQ(cache.size(), 1u);
  EXPECT_EQ(&cache.at(5), got);
  // Key 5 is now cached: no read.
  EXPECT_EQ(read(5), got);
  EXPECT_EQ(errorLookups() - before, 1);
  // Key 2 is not: it is read again, and the entry under 5 stays the first one.
  EXPECT_EQ(read(2), got);
  EXPECT_EQ(errorLookups() - before, 2);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(errorsLogged("config row of error_config"), 0);
}

TEST_F(WrapperSupportTest, KeyedReadWithoutARowKeepsNothingAndCachedEntriesAreNotReadAgain) {
  std::map<int, config::error_config> cache;
  EXPECT_FALSE(ReadCached<config::error_config>(cache, ConfigFile::error_config, 9,
                                                &wrapper_support::MoveRow<config::error_config>));
  EXPECT_TRUE(cache.empty());
  const config::error_config* one = ReadCached<config::error_config>(cache, ConfigFile::error_config, 1,
                                                                     &wrapper_support::MoveRow<config::error_config>);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->title(), "one");
  EXPECT_EQ(ReadCached<config::error_config>(cache, ConfigFile::error_config, 1,
                                             &wrapper_support::MoveRow<config::error_config>),
            one);
  // Keys 9 and 1 cost one lookup each and the repeat of 1 costs none, which makes two.
  EXPECT_EQ(errorLookups(), 2);
  EXPECT_EQ(reads(ConfigFile::error_config), 1);
}

TEST_F(WrapperSupportTest, KeyedReadOverAnOrderedCacheAndItsSelections) {
  ConfigCache<int, std::string> cache;
  for (int key : {5, 1, 2})
    ReadCached<config::error_config>(cache, ConfigFile::error_config, key, &TitleOf, &CodeOf);
  // 5, then 1; the row under 2 names 5, which is kept.
  EXPECT_EQ(wrapper_support::SelectKeys(cache), (std::vector<int>{5, 1}));
  // The title "five" shows that the entry came from key 5; the later read of key 2 did not
  // overwrite it with "five (under 2)".
  EXPECT_EQ(wrapper_support::SelectCopies(cache), (std::vector<std::string>{"five", "one"}));
  std::vector<const std::string*> longTitles =
      wrapper_support::Select(cache, [](const std::string& title) { return title.size() > 3; });
  // "five" has four characters and passes the test of more than three; "one" has exactly three and
  // is left out.
  ASSERT_EQ(longTitles.size(), 1u);
  EXPECT_EQ(longTitles[0], wrapper_support::Find(cache, 5));
  EXPECT_EQ(wrapper_support::Find(cache, 2), nullptr);
}

TEST_F(WrapperSupportTest, TwoPartKeysReadByTheirPair) {
  std::map<std::pair<int32_t, int32_t>, config::token_config> cache;
  auto read = [&](int id, int level) {
    return ReadCached<config::token_config>(cache, ConfigFile::token_config, std::make_pair(id, level),
                                            &wrapper_support::MoveRow<config::token_config>);
  };
  const config::token_config* token = read(3, 2);
  ASSERT_TRUE(token);
  EXPECT_EQ(token->value1(), 40);
  EXPECT_EQ(read(3, 2), token);
  // The parts are ordered: (2, 3) is a different key from (3, 2) and has no row.
  EXPECT_FALSE(read(2, 3));
  EXPECT_EQ(lookups(ConfigFile::token_config), 2);
}

TEST_F(WrapperSupportTest, RememberedReadsAskOnceEvenForAMissingRow) {
  // The value is a pointer so that a null can stand for a row known to be absent.
  std::unordered_map<int32_t, std::unique_ptr<config::error_config>> cache;
  EXPECT_FALSE(wrapper_support::ReadRemembered(cache, ConfigFile::error_config, 7));
  EXPECT_FALSE(wrapper_support::ReadRemembered(cache, ConfigFile::error_config, 7));
  const config::error_config* one = wrapper_support::ReadRemembered(cache, ConfigFile::error_config, 1);
  ASSERT_TRUE(one);
  EXPECT_EQ(wrapper_support::ReadRemembered(cache, ConfigFile::error_config, 1), one);
  // Four calls over the two keys 7 and 1 give two lookups, one per key, whether or not the row
  // exists.
  EXPECT_EQ(errorLookups(), 2);
}

TEST_F(WrapperSupportTest, WholeReadsOfAMissingTableGiveNoneOrNoRows) {
  // The set-up adds no rows for hero_config. The first helper reports that as an empty optional,
  // the second as an empty vector, which a caller cannot tell from a table without rows.
  EXPECT_FALSE(wrapper_support::TryReadWholeTable<config::error_config>(ConfigFile::hero_config));
  EXPECT_TRUE(wrapper_support::ReadWholeTable<config::error_config>(ConfigFile::hero_config).empty());
  std::optional<std::vector<config::error_config>> all =
      wrapper_support::TryReadWholeTable<config::error_config>(ConfigFile::error_config);
  ASSERT_TRUE(all);
  // The two rows that both name code 5 sit under different keys and are not merged.
  EXPECT_EQ(all->size(), 3u);
  // The table stays in the index: a second whole read gives the rows again.
  EXPECT_EQ(wrapper_support::ReadWholeTable<config::error_config>(ConfigFile::error_config).size(), 3u);
}

TEST(WrapperSupportListTest, ListsAndVectors) {
  config::token_config row;
  for (int id : {4, 8}) row.add_heroseriesids(id);
  EXPECT_EQ(wrapper_support::ToVector(row.heroseriesids()), (std::vector<int32_t>{4, 8}));
  EXPECT_EQ(wrapper_support::At(row.heroseriesids(), 1), 8);
  // Index 2 is one past the end of the two-element list and reads as 0.
  EXPECT_EQ(wrapper_support::At(row.heroseriesids(), 2), 0);
  config::vec2 v;
  v.set_x(1.5f);
  engine::Vector2 p = wrapper_support::ToVector2(v);
  EXPECT_EQ(p.x, 1.5f);
  EXPECT_EQ(p.y, 0.0f);  // absent reads as zero
  config::rec4 r;
  r.set_z(3);
  r.set_w(4);
  engine::Rect rect = wrapper_support::ToRect(r);
  EXPECT_EQ(rect.width, 3.0f);
  EXPECT_EQ(rect.height, 4.0f);
}

}  // namespace
