/*
 * Exercises a store that serves protobuf rows out of one pack file, guided by a text index whose
 * lines read table;key;length. The index holds no offsets: a row starts where the lengths of the
 * lines before it add up to, so the tests keep checking that skipped, repeated or foreign lines
 * still move the offset. Most tests build a pack in a temporary folder, open it, read the index in
 * steps and then fetch rows by key or as a whole table. Others shorten the file under an open
 * store, split the index into several texts, or hand an index from one store to another. Tables
 * appear both as ConfigFile members and as bare numbers: 22 is error_config, 27 game_config, 34
 * hero_config and 69 equip_grow_config.
 */
#include "config/config_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/config_test_support.h"
#include "config_rows/equip_grow_config.pb.h"
#include "config_rows/error_config.pb.h"
#include "config_rows/game_config.pb.h"
#include "config_rows/hero_config.pb.h"
#include "config_rows/hero_res_config.pb.h"
#include "engine/debug.h"
#include "engine/test_support.h"

namespace {

using config_pack::PackBuilder;
using config_pack::PackOptions;

// The title is left unset, so a row read back can be checked for a field that was not written.
// Negative numbers make rows longer than they look: protobuf writes a negative int32 as a ten-byte
// varint.
config::error_config Error(int code, int alert, std::string content) {
  config::error_config row;
  row.set_errorcode(code);
  row.set_alerttype(alert);
  row.set_content(std::move(content));
  return row;
}

// With the name left out, heroid alone tells one row from another, which is how several tests
// learn which index line a row came from.
config::hero_config Hero(int id, std::string name = {}) {
  config::hero_config row;
  row.set_heroid(id);
  row.set_heroname(std::move(name));
  return row;
}

// Reading each byte as unsigned char matters: a signed char of 0x80 or more would turn negative,
// and c >> 4 would then index in front of the digits. For 0xfb the two lookups are 15 and 11,
// which gives "fb".
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Holds what the tests share: the folder with the pack and index, the log guard and the outcome of
// the last index read. GoogleTest makes a new fixture object for each test, so nothing carries
// over. Stores are locals of the test bodies and are therefore gone before the folder member is
// destroyed.
class ConfigStoreTest : public ::testing::Test {
 protected:
  // Writes the pack and reads its whole index into a fresh store.
  std::unique_ptr<ConfigStore> Load(const PackBuilder& builder, const PackOptions& options = {}) {
    std::string error;
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns a store. After a failure here the test goes on with whatever files are
    // in the folder.
    EXPECT_TRUE(builder.WriteTo(folder_.path(), &error, options)) << error;
    return LoadFiles();
  }
  // Reads whatever files lie in the folder without writing them, so a test can change the pack on
  // disk first and then open the changed one. Load would overwrite such a change.
  std::unique_ptr<ConfigStore> LoadFiles() {
    auto store = std::make_unique<ConfigStore>();
    std::string error;
    EXPECT_TRUE(store->OpenPack((folder_.path() / "config_big_file.wqz").string(), &error)) << error;
    // An index that cannot be read becomes an empty text here, so a missing file shows up later as
    // missing rows and not as a crash on an empty optional.
    store->BeginIndex(engine::ReadWholeFile(folder_.path() / "db_index.txt").value_or(""));
    ConfigStore::IndexStep step;
    // A step reads a limited number of lines, so the call is repeated until it answers something
    // other than More. The work is in the condition, hence the empty body.
    while ((step = store->ReadIndexLines()) == ConfigStore::IndexStep::More) {
    }
    // Done and Failed both leave the loop, and Load still returns the store after a failure. Tests
    // that care which it was must look at last_.
    last_ = step;
    return store;
  }

  engine::TempFolder folder_;
  engine::QuietLog quiet_;
  // Starts as More, a value the loop in LoadFiles cannot leave behind, so a check for Done fails
  // if no index has been read.
  ConfigStore::IndexStep last_ = ConfigStore::IndexStep::More;
};

// The first row takes 1 + 10 bytes for the code -5, 1 + 10 for the alert -1 and 1 + 1 + 1 for "x",
// which is 25. The second takes 1 + 1 + 18 for the name and 1 + 1 for the value 30, which is 22.
// Together they make the 47 bytes.
TEST_F(ConfigStoreTest, TwoRowExamplePackIs47BytesWithSecondRowAt25) {
  PackBuilder builder;
  ASSERT_TRUE(builder.Add(ConfigFile::error_config, Error(-5, -1, "x")));
  config::game_config game;
  game.set_name("GameEntryMenuLevel");
  game.set_value(30);
  ASSERT_TRUE(builder.Add(ConfigFile::game_config, game));

  // No key was passed to Add, so the builder took each from its row: the error code for one table,
  // the name for the other. The third field is the row's length, not its place in the file.
  EXPECT_EQ(builder.IndexText(), "22;-5;25\n27;GameEntryMenuLevel;22\n");
  EXPECT_EQ(Hex(builder.PackBytes().substr(0, 25)),
            "08 fb ff ff ff ff ff ff ff ff 01 10 ff ff ff ff ff ff ff ff ff 01 22 01 78");
  EXPECT_EQ(builder.PackBytes().size(), 47u);

  auto store = Load(builder);
  ASSERT_EQ(last_, ConfigStore::IndexStep::Done);
  EXPECT_EQ(store->packLength(), 47);
  std::optional<ItemIndex> entry = store->Find(27, "GameEntryMenuLevel");
  ASSERT_TRUE(entry);
  // The index line of this row says only 22, its length. The 25 comes from the length of the line
  // before it, which belongs to another table: the running offset spans all tables.
  EXPECT_EQ(entry->offset, 25);
  auto error = store->GetItem<config::error_config>(ConfigFile::error_config, "-5");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->errorcode(), -5);
  EXPECT_EQ(error->alerttype(), -1);
  EXPECT_EQ(error->content(), "x");
  EXPECT_FALSE(error->has_title());
  auto value = store->GetItem<config::game_config>(ConfigFile::game_config, "GameEntryMenuLevel");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->value(), 30);
}

// A step takes up to 1000 lines, so 2500 lines need calls that stop at 1000, 2000 and 2500. The
// last call reads the remaining 500 and answers Done itself; no extra empty call is needed to
// learn that the end was reached.
TEST_F(ConfigStoreTest, IndexOf2500LinesIsReadInThreeStepsAfterTheExistenceTest) {
  PackBuilder builder;
  for (int i = 0; i < 2500; ++i) ASSERT_TRUE(builder.Add(ConfigFile::error_config, Error(i, -1, "e")));
  ASSERT_TRUE(builder.WriteTo(folder_.path()));
  ConfigStore store;
  ASSERT_TRUE(store.OpenPack((folder_.path() / "config_big_file.wqz").string(), nullptr));
  // The optional is dereferenced without a check, which relies on the asserted WriteTo above
  // having left an index file in the folder.
  store.BeginIndex(*engine::ReadWholeFile(folder_.path() / "db_index.txt"));
  EXPECT_EQ(store.ReadIndexLines(), ConfigStore::IndexStep::More);
  EXPECT_EQ(store.linesRead(), 1000);
  EXPECT_EQ(store.ReadIndexLines(), ConfigStore::IndexStep::More);
  EXPECT_EQ(store.linesRead(), 2000);
  EXPECT_EQ(store.ReadIndexLines(), ConfigStore::IndexStep::Done);
  EXPECT_EQ(store.linesRead(), 2500);
  auto last = store.GetItem<config::error_config>(ConfigFile::error_config, "2499");
  ASSERT_TRUE(last);
  EXPECT_EQ(last->errorcode(), 2499);
}

// Four index lines become three rows. The line of the second 5 is dropped and logged, but its
// length must still be added to the running offset; otherwise the row of key 6 would be read from
// the start of the dropped row.
TEST_F(ConfigStoreTest, RepeatedKeyKeepsTheFirstRowAndLaterOffsets) {
  PackBuilder builder;
  builder.Add(ConfigFile::error_config, Error(4, -1, "four"));
  builder.Add(ConfigFile::error_config, Error(5, -1, "first five"));
  builder.Add(ConfigFile::error_config, Error(5, -2, "second five, a longer row"));
  builder.Add(ConfigFile::error_config, Error(6, -3, "six"));
  // The capture has to start before Load, since a repeated key is reported while the index is
  // being read and not when a row is fetched.
  engine::LogCapture log;
  auto store = Load(builder);
  ASSERT_EQ(last_, ConfigStore::IndexStep::Done);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "error_config, has contain the key : 5"));
  auto five = store->GetItem<config::error_config>(ConfigFile::error_config, "5");
  ASSERT_TRUE(five);
  EXPECT_EQ(five->content(), "first five");
  auto six = store->GetItem<config::error_config>(ConfigFile::error_config, "6");
  ASSERT_TRUE(six);
  EXPECT_EQ(six->content(), "six");
  auto all = store->GetAllItem<config::error_config>(ConfigFile::error_config);
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 3u);
  // Position 1 holds the first row of key 5 and position 2 already holds key 6: the dropped row
  // leaves no gap in a whole read.
  EXPECT_EQ((*all)[1].content(), "first five");
  EXPECT_EQ((*all)[2].content(), "six");
}

TEST_F(ConfigStoreTest, RepeatedKeyOnAThousandthLineDoesNotEndTheStep) {
  PackBuilder builder;
  for (int i = 0; i < 999; ++i) builder.Add(ConfigFile::error_config, Error(i, -1, ""));
  builder.Add(ConfigFile::error_config, Error(3, -1, "again"));  // line 1000 repeats a key
  for (int i = 999; i < 1500; ++i) builder.Add(ConfigFile::error_config, Error(i, -1, ""));
  ASSERT_TRUE(builder.WriteTo(folder_.path()));
  ConfigStore store;
  ASSERT_TRUE(store.OpenPack((folder_.path() / "config_big_file.wqz").string(), nullptr));
  store.BeginIndex(*engine::ReadWholeFile(folder_.path() / "db_index.txt"));
  EXPECT_EQ(store.ReadIndexLines(), ConfigStore::IndexStep::Done);
  EXPECT_EQ(store.linesRead(), 1501);
}

// Keys in order are found by halving and need no table of keys; any other
// order falls back to one. Either way the first row of a key wins.
TEST_F(ConfigStoreTest, KeysInAnyOrderAreFoundAndRepeatsKeepTheFirstRow) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"numbers rising past a digit", {"1", "2", "9", "10", "11", "100"}},
      {"numbers falling", {"100", "11", "10", "9", "2", "1"}},
      {"rising, then one smaller", {"1", "2", "3", "10", "4"}},
      {"a repeat right after its key", {"1", "2", "2", "3"}},
      {"a repeat once the order broke", {"5", "3", "5", "1", "3"}},
      {"a repeat of the first key after rising ones", {"1", "2", "3", "1", "4"}},
      {"texts of mixed length", {"b", "aa", "a", "b", "a,b"}},
  };
  for (const Case& c : cases) {
    PackBuilder builder;
    // The heroid is the position of the line in the list, so the row that comes back tells which
    // line won. For the keys 5, 3, 5, 1, 3 the distinct keys 5, 3, 1 must return 0, 1 and 3, and
    // two repeats must be logged.
    for (size_t i = 0; i < c.keys.size(); ++i)
      ASSERT_TRUE(builder.Add(ConfigFile::hero_config, c.keys[i], Hero(static_cast<int>(i)))) << c.name;
    engine::LogCapture log;
    auto store = Load(builder);
    ASSERT_EQ(last_, ConfigStore::IndexStep::Done) << c.name;
    // The expected result is worked out in the plainest way, by a linear search that keeps first
    // appearances in order, so it shares no logic with the lookup under test.
    std::vector<std::string> distinct;
    for (const std::string& key : c.keys)
      if (std::find(distinct.begin(), distinct.end(), key) == distinct.end()) distinct.push_back(key);
    EXPECT_EQ(store->Keys(34), distinct) << c.name;
    for (const std::string& key : distinct) {
      auto row = store->GetItem<config::hero_config>(ConfigFile::hero_config, key);
      ASSERT_TRUE(row) << c.name << ": " << key;
      const auto first = std::find(c.keys.begin(), c.keys.end(), key) - c.keys.begin();
      EXPECT_EQ(row->heroid(), first) << c.name << ": " << key;
    }
    // The misses are picked to fall at different places: "0" before the numbers, "12" between 11
    // and 100, "bb" among the texts, and the empty key. A search by halving that returned the
    // nearest entry without a final comparison would fail here.
    for (const char* missing : {"0", "12", "bb", ""})
      EXPECT_FALSE(store->Find(34, missing)) << c.name << ": " << missing;
    const size_t repeats = c.keys.size() - distinct.size();
    size_t logged = 0;
    // The comparison is a bool that adds 0 or 1, so this counts the error entries. The count must
    // match exactly: one message for each repeated line and none for the others.
    for (const auto& entry : log.entries()) logged += entry.type == engine::LogType::Error;
    EXPECT_EQ(logged, repeats) << c.name;
    auto all = store->GetAllItem<config::hero_config>(ConfigFile::hero_config);
    ASSERT_TRUE(all) << c.name;
    EXPECT_EQ(all->size(), distinct.size()) << c.name;
  }
}

// A table big enough to give its pages back once read whole, and the whole
// pack's pages given back after the start-up: rows still read as written.
TEST_F(ConfigStoreTest, RowsReadTheSameAfterTheirPagesAreGivenBack) {
  PackBuilder builder;
  builder.Add(ConfigFile::error_config, Error(1, -1, "one"));
  // The letter changes with the row number, so bytes taken from a neighbouring row do not pass.
  // Row 299 is filled with 'n' (299 % 26 = 13) and row 150 with 'u' (150 % 26 = 20).
  auto name = [](int i) { return std::string(4000, static_cast<char>('a' + i % 26)); };
  for (int i = 0; i < 300; ++i) builder.Add(ConfigFile::hero_config, Hero(i, name(i)));
  auto store = Load(builder);
  // Guards the set-up: 300 rows of over 4000 bytes make about 1.2 million, above the 1,048,576
  // compared here. With a smaller pack the test would no longer cover a large table.
  ASSERT_GT(store->packLength(), 1 << 20);
  // The first round reads a freshly opened pack, the second reads it after ReleaseBuffer. The same
  // expectations in both show that releasing the buffer neither closes the pack nor drops the
  // index.
  for (int round = 0; round < 2; ++round) {
    auto heroes = store->GetAllItem<config::hero_config>(ConfigFile::hero_config);
    ASSERT_TRUE(heroes);
    ASSERT_EQ(heroes->size(), 300u);
    EXPECT_EQ((*heroes)[299].heroname(), name(299));
    auto hero = store->GetItem<config::hero_config>(ConfigFile::hero_config, "150");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->heroname(), name(150));
    std::string bytes;
    EXPECT_TRUE(store->ReadRow(22, "1", &bytes));
    config::error_config one;
    EXPECT_TRUE(one.ParseFromString(bytes));
    EXPECT_EQ(one.content(), "one");
    store->ReleaseBuffer();
  }
}

// Both rows are 18 bytes long, so the pack has 36 and the second row ends exactly at its end. With
// the last byte removed the file has 35: row 1 still fits, row 2 does not.
TEST_F(ConfigStoreTest, RowEndingExactlyAtEndOfFileIsReadOneBytePastIsNot) {
  PackBuilder builder;
  builder.Add(ConfigFile::error_config, Error(1, -1, "one"));
  builder.Add(ConfigFile::error_config, Error(2, -1, "two"));
  auto store = Load(builder);
  EXPECT_TRUE(store->GetItem<config::error_config>(ConfigFile::error_config, "2"));

  std::string pack = builder.PackBytes();
  ASSERT_TRUE(engine::WriteFileAtomically(folder_.path() / "config_big_file.wqz", pack.substr(0, pack.size() - 1)));
  // The store must be opened anew through LoadFiles; calling Load would write the full 36 bytes
  // again. The index file is unchanged, so it still promises a row that the pack no longer holds
  // in full.
  store = LoadFiles();
  EXPECT_TRUE(store->GetItem<config::error_config>(ConfigFile::error_config, "1"));
  EXPECT_FALSE(store->GetItem<config::error_config>(ConfigFile::error_config, "2"));
  engine::LogCapture log;
  // The whole read fails although row 1 alone is complete: a table comes back entire or not at all
  // when the file is too short. The message shows that the adjoining rows were asked for as one
  // span, offset 0 and length 36, against a file length of 35.
  EXPECT_FALSE(store->GetAllItem<config::error_config>(ConfigFile::error_config));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "offset: 0, length : " + std::to_string(pack.size()) +
                                                       ", file length : " + std::to_string(pack.size() - 1)));
}

// A pack cut short by another writer while it is mapped: a row past the new end
// is a logged end of file and no row, as for a pack read without the mapping,
// never a signal; rows still in the file read as they are.
TEST_F(ConfigStoreTest, APackCutShortWhileMappedGivesAnEndOfFileAndNoRow) {
  PackBuilder builder;
  auto name = [](int i) { return std::string(4000, static_cast<char>('a' + i % 26)); };
  for (int i = 0; i < 40; ++i) builder.Add(ConfigFile::hero_config, Hero(i, name(i)));
  auto store = Load(builder);
  // Its pages are in before the cut, as after a start-up's reads.
  ASSERT_TRUE(store->GetAllItem<config::hero_config>(ConfigFile::hero_config));
  // Reading this row before the cut proves that key and offset are good, so the failure of the
  // same call afterwards can only come from the shorter file.
  auto hero = store->GetItem<config::hero_config>(ConfigFile::hero_config, "30");
  ASSERT_TRUE(hero);
  // Each row takes a little over 4000 bytes, so 20000 leaves rows 0 to 3 whole and ends inside row
  // 4. Row 2 therefore survives, while rows 30 and 39 lie far past the new end.
  std::filesystem::resize_file(folder_.path() / "config_big_file.wqz", 20000);

  engine::LogCapture log;
  EXPECT_FALSE(store->GetItem<config::hero_config>(ConfigFile::hero_config, "30"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, ": end of file"));
  std::string bytes = "left";
  EXPECT_FALSE(store->ReadRow(static_cast<int32_t>(ConfigFile::hero_config), "39", &bytes));
  EXPECT_FALSE(store->GetAllItem<config::hero_config>(ConfigFile::hero_config));
  hero = store->GetItem<config::hero_config>(ConfigFile::hero_config, "2");
  ASSERT_TRUE(hero) << "a row before the cut is still in the file";
  EXPECT_EQ(hero->heroname(), name(2));
}

// A pack cut inside a page raises no fault: the rest of that page reads as
// zeros. Rows past the new end are an end of file wherever the cut falls (in the
// last page, in an earlier one) and whichever read meets them first, as for a
// pack read without the mapping; a row before the cut reads as it is.
TEST_F(ConfigStoreTest, APackCutInsideAPageGivesAnEndOfFileForTheRowPastTheCut) {
  // The page size is asked of the system and the cuts are placed relative to it, because what
  // happens past a shortened file's end depends on whether the address is still in its last page.
  const int64_t page = sysconf(_SC_PAGESIZE);
  const auto hero = static_cast<int32_t>(ConfigFile::hero_config);
  PackBuilder builder;
  for (int i = 0; i < 100; ++i) builder.Add(ConfigFile::hero_config, Hero(i, std::string(100, static_cast<char>('a' + i % 26))));
  // One way of reading, reduced to whether it produced anything, so that the same cut can be tried
  // with each. The whole-table read takes the key only to fit the signature.
  struct Read {
    const char* name;
    std::function<bool(ConfigStore&, const std::string& key)> ok;
  };
  const Read reads[] = {
      {"a row's bytes", [&](ConfigStore& store, const std::string& key) {
         std::string bytes;
         return store.ReadRow(hero, key, &bytes);
       }},
      {"a row", [](ConfigStore& store, const std::string& key) {
         return store.GetItem<config::hero_config>(ConfigFile::hero_config, key) != nullptr;
       }},
      {"the whole table", [](ConfigStore& store, const std::string&) {
         return store.GetAllItem<config::hero_config>(ConfigFile::hero_config).has_value();
       }},
  };
  // Every combination begins with a new Load, which writes the full pack again, because the round
  // before left it shortened.
  for (const bool lastPage : {true, false}) {
    for (const Read& read : reads) {
      SCOPED_TRACE(std::string(read.name) + (lastPage ? ", cut in the last page" : ", cut in an earlier page"));
      auto store = Load(builder);
      ASSERT_TRUE(store->GetAllItem<config::hero_config>(ConfigFile::hero_config));  // its pages are in
      // Keeps the two cuts in different pages. With pages of 4096 bytes, 100 rows of just over 100
      // bytes pass 8192, so a cut at 4096 + 50 = 4146 lies in the second page and a cut 5 bytes
      // before the end lies in the third.
      ASSERT_GT(store->packLength(), 2 * page);
      const int64_t cut = lastPage ? store->packLength() - 5 : page + 50;
      std::string key;
      for (int i = 0; i < 100 && key.empty(); ++i) {
        const std::optional<ItemIndex> at = store->Find(hero, ConfigKey(i));
        // Looks for the row that holds the first missing byte. A row that starts exactly at the
        // cut counts, as none of its bytes are left, and one that ends exactly there does not.
        // Rows follow each other without gaps, so a cut inside the pack hits one of them. The
        // offsets come from the index, which the cut does not touch.
        if (at && at->offset <= cut && cut < at->offset + at->length) key = ConfigKey(i);
      }
      ASSERT_FALSE(key.empty());
      std::filesystem::resize_file(folder_.path() / "config_big_file.wqz", static_cast<uintmax_t>(cut));

      engine::LogCapture log;
      EXPECT_FALSE(read.ok(*store, key));
      EXPECT_TRUE(log.Contains(engine::LogType::Error, ": end of file"));
      auto first = store->GetItem<config::hero_config>(ConfigFile::hero_config, "0");
      ASSERT_TRUE(first) << "a row before the cut is still in the file";
      EXPECT_EQ(first->heroname(), std::string(100, 'a'));
    }
  }
}

// A pack cut in place between two reads of a table, wherever the cut falls (at a row's start,
// inside a row, at a page's edge; in the table's first page or a later one): the next whole
// read of it is an end of file, logged, and takes no row; one of the rows still in the file
// reads as it is. Rows of no bytes and rows whose last byte is zero lie among the others.
TEST_F(ConfigStoreTest, AWholeReadAfterThePackIsCutInPlaceTakesNoRowPastItsEnd) {
  const int64_t page = sysconf(_SC_PAGESIZE);
  const auto hero = static_cast<int32_t>(ConfigFile::hero_config);
  PackBuilder builder;
  for (int i = 0; i < 120; ++i) {
    // Lengths run from 150 to 156 so that row starts do not fall into a regular pattern against
    // the page edges.
    config::hero_config row = Hero(i + 1, std::string(150 + i % 7, static_cast<char>('a' + i % 26)));
    // An empty row has no byte by which its presence in the file could be tested, and a row that
    // ends in zero looks like the zeros that fill a page past the file's end. Telling rows apart
    // by their last byte alone would fail on both.
    if (i % 5 == 1) row = config::hero_config();          // no bytes at all
    if (i % 5 == 3) row.set_evolevel(0);                   // its last byte a zero
    ASSERT_TRUE(builder.Add(ConfigFile::hero_config, ConfigKey(i + 1), row));
  }
  // Loads the pack once only to learn its length; the store is closed again when the lambda
  // returns.
  const int64_t packLength = [&] {
    auto store = Load(builder);
    return store->packLength();
  }();
  ASSERT_GT(packLength, 2 * page);
  // These are the byte before, at and after a page edge, a later edge, and a loss of a single
  // byte. Each cut is below packLength, so at least the end of the last row is missing in every
  // case.
  std::vector<int64_t> cuts = {page - 1, page, page + 1, 2 * page, packLength - 1};
  {
    auto store = Load(builder);
    // Takes every seventh row from the fifth on, adding its start and its middle as cuts. Rows 1,
    // 3 and 4 are over 150 bytes each, so even the lowest of these cuts leaves the first row
    // whole, which the last check in the loop depends on. Empty rows give no middle.
    for (int i = 4; i < 120; i += 7) {
      const std::optional<ItemIndex> at = store->Find(hero, ConfigKey(i + 1));
      ASSERT_TRUE(at);
      if (at->offset > 0) cuts.push_back(at->offset);
      if (at->length > 1) cuts.push_back(at->offset + at->length / 2);
    }
  }
  // The state of the pack's pages when the cut comes, in all four combinations of read or unread
  // and given back or kept. The outcome must not depend on it.
  const struct {
    const char* name;
    bool read;       // the table read whole before the cut (its pages are in)
    bool givenBack;  // the pack's pages given back before the cut, as after the start-up
  } befores[] = {{"unread", false, false}, {"read", true, false}, {"read, its pages given back", true, true},
                 {"unread, its pages given back", false, true}};
  for (const auto& before : befores) {
    for (const int64_t cut : cuts) {
      SCOPED_TRACE(std::string(before.name) + ", cut at " + std::to_string(cut) + " of " + std::to_string(packLength));
      auto store = Load(builder);
      if (before.read) {
        ASSERT_TRUE(store->GetAllItem<config::hero_config>(ConfigFile::hero_config));
      }
      if (before.givenBack) store->ReleaseBuffer();
      std::filesystem::resize_file(folder_.path() / "config_big_file.wqz", static_cast<uintmax_t>(cut));

      engine::LogCapture log;
      std::vector<std::string> past;
      // Uses ReadWholeTable directly and not GetAllItem, so that the rows handed out before the
      // failure can be seen as well. The final result alone would hide a row that was given to the
      // callback and then thrown away.
      const bool read = store->ReadWholeTable(hero, [&](std::string_view key, const char*, int) {
        const std::optional<ItemIndex> at = store->Find(hero, key);
        // A row that ends exactly at the cut is still complete, hence the strict comparison; an
        // empty row lying at the cut passes too. The key is copied into a string because it
        // arrives as a view.
        if (at && at->offset + at->length > cut) past.emplace_back(key);
        return true;
      });
      EXPECT_FALSE(read);
      EXPECT_TRUE(past.empty()) << past.size() << " rows past the end were given, the first " << past.front();
      EXPECT_FALSE(log.Contains(engine::LogType::Error, "does not decode")) << "a row past the end is no row";
      EXPECT_TRUE(log.Contains(engine::LogType::Error, ": end of file"));
      EXPECT_FALSE(store->GetAllItem<config::hero_config>(ConfigFile::hero_config));
      auto first = store->GetItem<config::hero_config>(ConfigFile::hero_config, "1");
      ASSERT_TRUE(first) << "a row before the cut is still in the file";
      EXPECT_EQ(first->heroname(), std::string(150, 'a'));
    }
  }
}

// Keys are compared as text, never as numbers: the row stored under "07" is not found by 7,
// although its heroid is 7. A key of several parts is its parts joined by commas in order, so 3,2
// is found and 2,3 is not.
TEST_F(ConfigStoreTest, KeysAreMatchedExactlyInEveryForm) {
  PackBuilder builder;
  config::equip_grow_config grow;
  grow.set_growid(3);
  grow.set_level(2);
  grow.set_attrvalue(77);
  ASSERT_TRUE(builder.Add(ConfigFile::equip_grow_config, grow));
  config::game_config game;
  game.set_name("MaxLevel");
  game.set_value(99);
  ASSERT_TRUE(builder.Add(ConfigFile::game_config, game));
  config::hero_config hero;
  hero.set_heroid(7);
  hero.set_heroname("seven");
  ASSERT_TRUE(builder.Add(ConfigFile::hero_config, "07", hero));
  ASSERT_TRUE(builder.Add(ConfigFile::error_config, Error(-3, -1, "minus three")));
  ASSERT_TRUE(builder.Add(ConfigFile::hero_config, "a,b,c", hero));
  auto store = Load(builder);

  struct Case {
    const char* name;
    int32_t table;
    std::string key;
    bool found;
  };
  const Case cases[] = {
      {"two-part key", 69, ConfigKey(3, 2), true},
      {"two-part key reversed", 69, ConfigKey(2, 3), false},
      {"name key", 27, "MaxLevel", true},
      {"name key is case sensitive", 27, "maxlevel", false},
      {"leading zero is not the id", 34, ConfigKey(7), false},
      {"leading zero as written", 34, "07", true},
      {"negative id", 22, ConfigKey(-3), true},
      {"list of texts", 34, ConfigKey(std::vector<std::string>{"a", "b", "c"}), true},
      {"missing key", 22, ConfigKey(8), false},
      {"missing table", 42, ConfigKey(1), false},
  };
  // Starts after Load, so whatever the index reading logged is not counted and any entry comes
  // from the lookups below.
  engine::LogCapture log;
  for (const Case& c : cases) {
    std::string bytes;
    EXPECT_EQ(store->ReadRow(c.table, c.key, &bytes), c.found) << c.name;
  }
  // Entries of every type count here, so a lookup by key in a table that does not exist logs
  // nothing, not even a warning. A whole read of a missing table differs: it does log one.
  EXPECT_EQ(log.entries().size(), 0u) << "misses are silent";
  auto row = store->GetItem<config::equip_grow_config>(ConfigFile::equip_grow_config, "3,2");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->attrvalue(), 77);
}

// A bad line is placed between two good rows. If it is refused, reading stops with the line's
// number and text in the error; if it is accepted, the row after it must still be found at its
// right place.
TEST_F(ConfigStoreTest, MalformedIndexLinesStopTheReadingAtThatLine) {
  struct Case {
    const char* name;
    std::string line;
    bool accepted;
  };
  // The limits are those of signed types: 40000 would fit an unsigned 16-bit number but exceeds
  // 32767, and 2147483648 is one above the largest 32-bit value. All accepted lines have length 0,
  // because no bytes are added to the pack for them and any other length would shift the row that
  // follows.
  const Case cases[] = {
      {"two fields", "22;5", false},
      {"one field", "22", false},
      {"table not a number", "x;5;0", false},
      {"length not a number", "22;5;five", false},
      {"length beyond 16 bits", "22;5;40000", false},
      {"negative length", "22;5;-2", false},
      {"table beyond 32 bits", "2147483648;5;0", false},
      {"blanks and signs around numbers", " +22 ;5; +0 ", true},
      {"fields after the third", "22;5;0;ignored;too", true},
      {"numbers of five digits", "00022;5;00000", true},
      {"an empty key", "22;;0", true},
      {"table without a member", "4;5;0", true},
  };
  for (const Case& c : cases) {
    PackBuilder builder;
    builder.Add(ConfigFile::error_config, Error(1, -1, "one"));
    builder.AddIndexLine(c.line);
    builder.Add(ConfigFile::error_config, Error(2, -1, "two"));
    auto store = Load(builder);
    if (c.accepted) {
      EXPECT_EQ(last_, ConfigStore::IndexStep::Done) << c.name;
      auto two = store->GetItem<config::error_config>(ConfigFile::error_config, "2");
      ASSERT_TRUE(two) << c.name;
      EXPECT_EQ(two->content(), "two") << c.name;
    } else {
      EXPECT_EQ(last_, ConfigStore::IndexStep::Failed) << c.name;
      EXPECT_EQ(store->error(), "malformed config index line 2: " + c.line) << c.name;
    }
  }
}

// Keys are kept with a 16-bit length: a longer one is a damaged line.
TEST_F(ConfigStoreTest, KeyBeyond16BitsOfLengthIsAMalformedLine) {
  PackBuilder builder;
  builder.Add(ConfigFile::error_config, Error(1, -1, "one"));
  // The key's 70000 characters exceed 65535, the most a 16-bit length can hold. All other fields
  // are valid, so the key alone makes the line fail.
  const std::string line = "22;" + std::string(70000, 'k') + ";0";
  builder.AddIndexLine(line);
  auto store = Load(builder);
  EXPECT_EQ(last_, ConfigStore::IndexStep::Failed);
  // The error quotes only the first 120 characters of a long line, here "22;" and 117 of the k's,
  // followed by three dots, so a damaged index cannot flood the message.
  EXPECT_EQ(store->error(), "malformed config index line 2: " + line.substr(0, 120) + "...");
  // Rows from the lines before the bad one stay in the store and can still be found after the
  // failure.
  EXPECT_TRUE(store->Find(22, "1"));
}

// Each of the three line ends is tried with and without the mark. The mark stands directly before
// the first table number, so it has to be skipped there or the first line would not parse as a
// number.
TEST_F(ConfigStoreTest, LineEndsAndByteOrderMark) {
  for (std::string end : {"\n", "\r\n", "\r"}) {
    for (bool bom : {false, true}) {
      PackBuilder builder;
      builder.Add(ConfigFile::error_config, Error(1, -1, "one"));
      builder.Add(ConfigFile::error_config, Error(2, -1, "two"));
      auto store = Load(builder, PackOptions{end, bom});
      EXPECT_EQ(last_, ConfigStore::IndexStep::Done);
      EXPECT_EQ(store->Keys(22), (std::vector<std::string>{"1", "2"}));
      auto two = store->GetItem<config::error_config>(ConfigFile::error_config, "2");
      ASSERT_TRUE(two);
      EXPECT_EQ(two->content(), "two");
    }
  }
}

// An empty line is the end of the index, not an error: the step is Done and later lines are
// ignored. The row of key 2 is still in the pack but can no longer be reached.
TEST_F(ConfigStoreTest, ReadingStopsAtTheFirstEmptyLine) {
  PackBuilder builder;
  builder.Add(ConfigFile::error_config, Error(1, -1, "one"));
  builder.AddIndexLine("");
  builder.Add(ConfigFile::error_config, Error(2, -1, "two"));
  auto store = Load(builder);
  EXPECT_EQ(last_, ConfigStore::IndexStep::Done);
  EXPECT_TRUE(store->Find(22, "1"));
  EXPECT_FALSE(store->Find(22, "2"));

  PackBuilder emptyFirst;
  emptyFirst.AddIndexLine("");
  emptyFirst.Add(ConfigFile::error_config, Error(1, -1, "one"));
  store = Load(emptyFirst);
  EXPECT_EQ(last_, ConfigStore::IndexStep::Done);
  // With the empty line first, no table comes into being at all, and a whole read then returns no
  // value, which is different from a table with no rows in it.
  EXPECT_TRUE(store->Tables().empty());
  engine::LogCapture log;
  EXPECT_FALSE(store->GetAllItem<config::error_config>(ConfigFile::error_config));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "DBProtoManager can not find the ConfigFile : error_config"));
}

// The keys 9, 2, 5 come back in just that order: a whole read follows the index lines and does not
// sort. Callers may rely on the order in which the rows were written.
TEST_F(ConfigStoreTest, WholeTableReadIsInIndexOrderAndKeepsTheTable) {
  PackBuilder builder;
  builder.Add(ConfigFile::error_config, Error(9, -1, "nine"));
  builder.Add(ConfigFile::error_config, Error(2, -1, "two"));
  builder.Add(ConfigFile::error_config, Error(5, -1, "five"));
  auto store = Load(builder);
  auto all = store->GetAllItem<config::error_config>(ConfigFile::error_config);
  ASSERT_TRUE(all);
  std::vector<int> codes;
  for (const auto& row : *all) codes.push_back(row.errorcode());
  EXPECT_EQ(codes, (std::vector<int>{9, 2, 5}));
  EXPECT_EQ(store->wholeReads(22), 1);

  // A second read, whole or by key, finds the table still there.
  auto again = store->GetAllItem<config::error_config>(ConfigFile::error_config);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->size(), 3u);
  EXPECT_EQ(store->wholeReads(22), 2);
  auto nine = store->GetItem<config::error_config>(ConfigFile::error_config, "9");
  ASSERT_TRUE(nine);
  EXPECT_EQ(nine->content(), "nine");
}

// Some 80,000 bytes of hero rows lie between the two error rows. A reader that took a table for
// one unbroken block, or added up only the lengths of its own rows, would look for the second
// error row right after the first.
TEST_F(ConfigStoreTest, TableSplitInTwoReadsEveryRowAtItsOwnOffset) {
  PackBuilder builder;
  builder.Add(ConfigFile::error_config, Error(1, -1, "one"));
  for (int i = 0; i < 200; ++i) builder.Add(ConfigFile::hero_config, Hero(i, std::string(400, 'h')));
  builder.Add(ConfigFile::error_config, Error(2, -1, "two"));
  auto store = Load(builder);
  auto all = store->GetAllItem<config::error_config>(ConfigFile::error_config);
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 2u);
  EXPECT_EQ((*all)[0].content(), "one");
  EXPECT_EQ((*all)[1].content(), "two");
  auto heroes = store->GetAllItem<config::hero_config>(ConfigFile::hero_config);
  ASSERT_TRUE(heroes);
  ASSERT_EQ(heroes->size(), 200u);
  EXPECT_EQ((*heroes)[199].heroid(), 199);
}

// A table whose lines come back after another table's is still one table:
// keys of every run are found, in index order, and a key repeated in a later
// run keeps the first row.
TEST_F(ConfigStoreTest, TableWhoseLinesComeBackAfterAnotherTableIsOneTable) {
  // One index line. The order of the lines across both tables is what the cases are about, so the
  // two tables are not listed apart.
  struct Line {
    int32_t table;
    std::string key;
  };
  struct Case {
    const char* name;
    std::vector<Line> lines;
  };
  const Case cases[] = {
      {"in order across two runs", {{22, "1"}, {22, "2"}, {34, "1"}, {22, "3"}, {22, "4"}}},
      {"out of order in the second run", {{22, "5"}, {22, "6"}, {34, "1"}, {22, "2"}, {22, "9"}, {22, "1"}}},
      {"a repeat across runs", {{22, "1"}, {22, "2"}, {34, "1"}, {22, "2"}, {22, "3"}}},
      {"three runs of each", {{22, "1"}, {34, "1"}, {22, "2"}, {34, "2"}, {22, "3"}, {34, "1"}}},
  };
  for (const Case& c : cases) {
    PackBuilder builder;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      const Line& line = c.lines[i];
      const int number = static_cast<int>(i);
      if (line.table == 22) {
        ASSERT_TRUE(builder.Add(ConfigFile::error_config, line.key, Error(number, -1, line.key))) << c.name;
      } else {
        ASSERT_TRUE(builder.Add(ConfigFile::hero_config, line.key, Hero(number, line.key))) << c.name;
      }
    }
    engine::LogCapture log;
    auto store = Load(builder);
    ASSERT_EQ(last_, ConfigStore::IndexStep::Done) << c.name;
    // Added up over both tables and compared at the end with the logged errors. Since the capture
    // is still running during the reads, the match also shows that no read logged an error of its
    // own.
    size_t repeats = 0;
    for (int32_t table : {22, 34}) {
      std::vector<std::string> distinct;
      std::vector<int> firstLine;
      for (size_t i = 0; i < c.lines.size(); ++i) {
        if (c.lines[i].table != table) continue;
        if (std::find(distinct.begin(), distinct.end(), c.lines[i].key) != distinct.end()) {
          ++repeats;
          continue;
        }
        distinct.push_back(c.lines[i].key);
        firstLine.push_back(static_cast<int>(i));
      }
      EXPECT_EQ(store->Keys(table), distinct) << c.name << ", table " << table;
      EXPECT_EQ(store->RowCount(table), distinct.size()) << c.name << ", table " << table;
      std::vector<int> byKey, whole;
      for (const std::string& key : distinct) {
        if (table == 22) {
          auto row = store->GetItem<config::error_config>(ConfigFile::error_config, key);
          // A row that is not found is recorded as -1, which no line number can equal, so the
          // comparison below fails with the whole list shown and nothing null is dereferenced.
          byKey.push_back(row ? row->errorcode() : -1);
        } else {
          auto row = store->GetItem<config::hero_config>(ConfigFile::hero_config, key);
          byKey.push_back(row ? row->heroid() : -1);
        }
      }
      if (table == 22) {
        auto all = store->GetAllItem<config::error_config>(ConfigFile::error_config);
        ASSERT_TRUE(all) << c.name;
        for (const auto& row : *all) whole.push_back(row.errorcode());
      } else {
        auto all = store->GetAllItem<config::hero_config>(ConfigFile::hero_config);
        ASSERT_TRUE(all) << c.name;
        for (const auto& row : *all) whole.push_back(row.heroid());
      }
      EXPECT_EQ(byKey, firstLine) << c.name << ", table " << table;
      EXPECT_EQ(whole, firstLine) << c.name << ", table " << table;
      // No case uses the key 7, so a hit here would mean that the search across runs returned a
      // neighbour.
      EXPECT_FALSE(store->Find(table, "7")) << c.name;
    }
    EXPECT_EQ(static_cast<size_t>(log.Count(engine::LogType::Error)), repeats) << c.name;
  }
}

// The index may come in several texts, each read after the ones before into
// the same tables, whatever their size: a split at every line boundary reads
// as the whole index does.
TEST_F(ConfigStoreTest, IndexInSeveralTextsReadsAsOne) {
  PackBuilder builder;
  builder.Add(ConfigFile::error_config, Error(1, -1, "one"));
  builder.Add(ConfigFile::error_config, Error(2, -1, "two"));
  builder.Add(ConfigFile::hero_config, Hero(5, "five"));
  builder.Add(ConfigFile::error_config, Error(3, -1, "three"));
  builder.Add(ConfigFile::hero_config, Hero(6, "six"));
  builder.Add(ConfigFile::error_config, Error(2, -2, "two again"));
  ASSERT_TRUE(builder.WriteTo(folder_.path()));
  const std::string index = builder.IndexText();
  std::vector<size_t> cuts;
  // The bound leaves out the newline at the very end, where the second text would be empty. Six
  // lines thus give five cuts.
  for (size_t i = 0; i + 1 < index.size(); ++i)
    if (index[i] == '\n') cuts.push_back(i + 1);
  ASSERT_EQ(cuts.size(), 5u);
  for (size_t cut : cuts) {
    for (bool secondMark : {false, true}) {
      SCOPED_TRACE("first text of " + std::to_string(cut) + " bytes" + (secondMark ? ", second with a mark" : ""));
      ConfigStore store;
      ASSERT_TRUE(store.OpenPack((folder_.path() / "config_big_file.wqz").string(), nullptr));
      engine::LogCapture log;
      ASSERT_TRUE(store.ReadWholeIndex(index.substr(0, cut), nullptr));
      // The second call must carry on with the running offset of the first, or the row of key 3
      // would be read from the wrong place whenever it falls into the second text. A byte order
      // mark is accepted at the start of this text too, not only at the start of the first.
      ASSERT_TRUE(store.ReadWholeIndex((secondMark ? "\xEF\xBB\xBF" : "") + index.substr(cut), nullptr));
      EXPECT_EQ(store.Keys(22), (std::vector<std::string>{"1", "2", "3"}));
      EXPECT_EQ(store.Keys(34), (std::vector<std::string>{"5", "6"}));
      // The one error is the repeated key 2. Its line is the last and so always lies in the second
      // text, which shows that keys are checked against those of earlier texts as well.
      EXPECT_EQ(log.Count(engine::LogType::Error), 1);
      auto two = store.GetItem<config::error_config>(ConfigFile::error_config, "2");
      ASSERT_TRUE(two);
      EXPECT_EQ(two->content(), "two");
      auto three = store.GetItem<config::error_config>(ConfigFile::error_config, "3");
      ASSERT_TRUE(three);
      EXPECT_EQ(three->content(), "three");
      auto heroes = store.GetAllItem<config::hero_config>(ConfigFile::hero_config);
      ASSERT_TRUE(heroes);
      ASSERT_EQ(heroes->size(), 2u);
      EXPECT_EQ((*heroes)[1].heroname(), "six");
    }
  }
}

// After Clear a store reads a pack afresh: offsets start again at the file's start.
TEST_F(ConfigStoreTest, ClearedStoreReadsAPackAfresh) {
  PackBuilder builder;
  builder.Add(ConfigFile::error_config, Error(1, -1, "one"));
  builder.Add(ConfigFile::error_config, Error(2, -1, "two"));
  ASSERT_TRUE(builder.WriteTo(folder_.path()));
  const std::string index = builder.IndexText();
  const std::string pack = (folder_.path() / "config_big_file.wqz").string();
  ConfigStore store;
  // Both rows are 18 bytes, so without a reset the second round would place key 1 at offset 36.
  // Clear also closes the pack, which is why it is opened again in each round.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(store.OpenPack(pack, nullptr));
    ASSERT_TRUE(store.ReadWholeIndex(index, nullptr));
    std::optional<ItemIndex> one = store.Find(22, "1");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->offset, 0);
    auto two = store.GetItem<config::error_config>(ConfigFile::error_config, "2");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->content(), "two");
    store.Clear();
    EXPECT_FALSE(store.HasTable(22));
  }
}

TEST_F(ConfigStoreTest, RowsDecodeWithDefaultsEmptyVectorsAndUnknownFields) {
  PackBuilder builder;
  builder.AddRaw(22, "0", "");                           // zero-length row
  // The length is given explicitly so that the string's size does not depend on where a zero byte
  // might end the literal.
  builder.AddRaw(22, "1", std::string("\x08\x01\xa8\x06\x07", 5));  // unknown field 101
  builder.AddRaw(22, "2", std::string("\x08\x02\x22\xff", 4));      // broken string
  config::hero_res_config res;
  res.set_resid(10001);
  builder.Add(ConfigFile::hero_res_config, res);
  auto store = Load(builder);

  auto zero = store->GetItem<config::error_config>(ConfigFile::error_config, "0");
  // A row of no bytes is a valid message with every field at its default, so the result is a row
  // and not null. Null is kept for keys that are missing and rows that cannot be read or decoded.
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->errorcode(), 0);
  EXPECT_EQ(zero->title(), "");

  auto unknown = store->GetItem<config::error_config>(ConfigFile::error_config, "1");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->errorcode(), 1);
  // Fields the row type does not know are kept and written out again byte for byte, so reading a
  // row with an older type loses nothing.
  EXPECT_EQ(unknown->SerializeAsString(), std::string("\x08\x01\xa8\x06\x07", 5));

  engine::LogCapture log;
  EXPECT_FALSE(store->GetItem<config::error_config>(ConfigFile::error_config, "2"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "config row does not decode: error_config key 2"));

  auto art = store->GetItem<config::hero_res_config>(ConfigFile::hero_res_config, "10001");
  ASSERT_TRUE(art);
  // Only resid was set on the row handed to the builder, yet both nested messages are present
  // after reading, with zeros in them. Code that uses such a row can read the rectangle without
  // testing for it first.
  EXPECT_TRUE(art->has_rectbig());
  EXPECT_TRUE(art->has_gravitycenter());
  EXPECT_EQ(art->rectbig().w(), 0.0f);
}

TEST_F(ConfigStoreTest, WholeReadSkipsARowThatDoesNotDecodeWithAnError) {
  // The table's rows lie together (one read of the span), or far apart (one
  // read per row); either way the bad row is logged and skipped, the rows
  // around it come back and the table stays in the index.
  for (bool farApart : {false, true}) {
    SCOPED_TRACE(farApart ? "rows far apart" : "rows together");
    PackBuilder builder;
    builder.Add(ConfigFile::error_config, Error(1, -1, "one"));
    builder.AddRaw(22, "2", std::string("\x08\x02\x22\xff", 4));  // a string running past the row
    if (farApart) {
      config::hero_config hero;
      hero.set_heroname(std::string(70 * 1024, 'h'));
      builder.Add(ConfigFile::hero_config, hero);
    }
    builder.Add(ConfigFile::error_config, Error(3, -1, "three"));
    auto store = Load(builder);
    engine::LogCapture log;
    auto all = store->GetAllItem<config::error_config>(ConfigFile::error_config);
    ASSERT_TRUE(all);
    std::vector<std::string> contents;
    for (const auto& row : *all) contents.push_back(row.content());
    // The result is shorter than the table by the row that failed, so a position in it is not a
    // position in the index. Code that needs the key has to take it from the row itself.
    EXPECT_EQ(contents, (std::vector<std::string>{"one", "three"}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "config row does not decode: error_config key 2"));
    EXPECT_TRUE(store->HasTable(22));
    EXPECT_EQ(store->wholeReads(22), 1);
  }
  // The same through the row type's prototype (tools, benchmarks).
  PackBuilder builder;
  builder.AddRaw(22, "2", std::string("\x08\x02\x22\xff", 4));
  builder.Add(ConfigFile::error_config, Error(3, -1, "three"));
  auto store = Load(builder);
  engine::LogCapture log;
  // Here the row type is given by a message object at run time and not by a template argument. The
  // rows come back behind a base type, and the cast below holds because they are made after the
  // error_config prototype.
  auto all = store->GetAllMessages(22, config::error_config::default_instance());
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 1u);
  EXPECT_EQ(static_cast<const config::error_config&>(*(*all)[0]).content(), "three");
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "config row does not decode: error_config key 2"));
}

// Table 4 has no ConfigFile member, but its row takes up 10 bytes in the pack all the same.
// Passing over its line without adding the length would place the error row at 0 and not at 10.
TEST_F(ConfigStoreTest, UnknownTableNumbersCountInTheOffsets) {
  PackBuilder builder;
  builder.AddRaw(4, "x", std::string(10, '\0'));
  builder.Add(ConfigFile::error_config, Error(1, -1, "one"));
  auto store = Load(builder);
  EXPECT_TRUE(store->HasTable(4));
  std::optional<ItemIndex> entry = store->Find(22, "1");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->offset, 10);
  auto one = store->GetItem<config::error_config>(ConfigFile::error_config, "1");
  ASSERT_TRUE(one);
  EXPECT_EQ(one->content(), "one");
}

// Lookups and reads are counted apart: two hits and one miss make three lookups but two reads.
// Without an argument the count covers all tables, with one just that table.
TEST_F(ConfigStoreTest, ReadCountsAndClear) {
  PackBuilder builder;
  builder.Add(ConfigFile::error_config, Error(1, -1, "one"));
  builder.Add(ConfigFile::error_config, Error(2, -1, "two"));
  auto store = Load(builder);
  store->GetItem<config::error_config>(ConfigFile::error_config, "1");
  store->GetItem<config::error_config>(ConfigFile::error_config, "1");
  store->GetItem<config::error_config>(ConfigFile::error_config, "3");  // a miss reads nothing
  EXPECT_EQ(store->rowReads(), 2);
  EXPECT_EQ(store->rowReads(22), 2);
  EXPECT_EQ(store->rowLookups(22), 3);
  EXPECT_EQ(store->rowReads(27), 0);
  store->ResetReadCounts();
  EXPECT_EQ(store->rowReads(), 0);

  store->Clear();
  EXPECT_FALSE(store->packOpen());
  // A lookup after Clear gives null and does not touch the closed pack, so a store may be asked at
  // any time.
  EXPECT_FALSE(store->GetItem<config::error_config>(ConfigFile::error_config, "1"));
}

}  // namespace

namespace {

// The start-up reads the index into a store of its own, on the worker, and the
// store with the pack takes it over.
TEST_F(ConfigStoreTest, AnIndexReadElsewhereIsTakenOverWithItsRowsOrItsError) {
  PackBuilder builder;
  builder.Add(ConfigFile::error_config, Error(1, -1, "one"));
  builder.Add(ConfigFile::hero_config, Hero(7, "seven"));
  builder.Add(ConfigFile::error_config, Error(2, -1, "two"));  // the table comes back after another
  std::string error;
  ASSERT_TRUE(builder.WriteTo(folder_.path(), &error)) << error;
  const std::string index = engine::ReadWholeFile(folder_.path() / "db_index.txt").value_or("");

  // This store never opens a pack: reading the index needs only its text. That lets the index be
  // read apart from the store that holds the pack.
  ConfigStore read;
  ASSERT_TRUE(read.ReadWholeIndex(index, &error)) << error;
  ConfigStore store;
  ASSERT_TRUE(store.OpenPack((folder_.path() / "config_big_file.wqz").string(), &error)) << error;
  ASSERT_TRUE(store.AdoptIndex(read));
  // The store has read no line itself. The state and line count came over with the index, so the
  // usual loop over ReadIndexLines ends at its first call and needs no special case for an adopted
  // index.
  EXPECT_EQ(store.ReadIndexLines(), ConfigStore::IndexStep::Done);
  EXPECT_EQ(store.linesRead(), 3);
  EXPECT_EQ(store.Keys(static_cast<int32_t>(ConfigFile::error_config)), (std::vector<std::string>{"1", "2"}));
  auto two = store.GetItem<config::error_config>(ConfigFile::error_config, "2");
  ASSERT_TRUE(two);
  EXPECT_EQ(two->content(), "two");
  auto seven = store.GetItem<config::hero_config>(ConfigFile::hero_config, "7");
  ASSERT_TRUE(seven);
  EXPECT_EQ(seven->heroname(), "seven");
  EXPECT_FALSE(read.HasTable(static_cast<int32_t>(ConfigFile::error_config))) << "the index moved, not copied";
  // The giving store is left empty, with its count back at 0, so the two stores do not share an
  // index.
  EXPECT_EQ(read.linesRead(), 0);

  // A store that holds an index takes no other.
  ConfigStore again;
  ASSERT_TRUE(again.ReadWholeIndex("22;9;0\n", &error)) << error;
  // The refusal leaves both sides as they were: the giver keeps its table 22, and the key 9 does
  // not appear in the other store. The two indexes are not merged.
  EXPECT_FALSE(store.AdoptIndex(again));
  EXPECT_TRUE(again.HasTable(22));
  EXPECT_FALSE(store.Find(22, "9"));

  // A failed reading comes over with its error and the lines read before it.
  ConfigStore broken;
  // The second line has two fields and fails, while the first is already in the store. Both facts
  // must survive the handover, and AdoptIndex itself still answers true, so the failure has to be
  // learned from ReadIndexLines and error afterwards.
  EXPECT_FALSE(broken.ReadWholeIndex("22;1;0\n22;2\n", &error));
  ConfigStore failed;
  ASSERT_TRUE(failed.AdoptIndex(broken));
  EXPECT_EQ(failed.ReadIndexLines(), ConfigStore::IndexStep::Failed);
  EXPECT_EQ(failed.error(), "malformed config index line 2: 22;2");
  EXPECT_TRUE(failed.Find(22, "1"));
}

}  // namespace
