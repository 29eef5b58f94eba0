/*
 * Runs the key-value store against files in a temporary documents folder and checks typed reads,
 * dirty tracking, corrupt files, failed writes, background writes and a folder that moves. The
 * store is one state shared by the process, so fixture tests begin and end with a Reset. A Reset
 * in the middle plays the part of a process restart, so that later reads must come from what was
 * saved. Background writes are waited for with BackgroundJobs::Finish before the disk is examined.
 * The last test has no fixture and lets a Player do the saving, at pause and at quit.
 */
#include "engine/player_prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/atomic_file.h"
#include "engine/background_jobs.h"
#include "engine/debug.h"
#include "engine/player.h"
#include "engine/test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  // Reset drops values without saving them, so nothing set by an earlier test can be read here.
  void SetUp() override { Restart(); }
  // A store left dirty would be saved to this test's folder by the next access under another path,
  // after the test has ended.
  void TearDown() override { PlayerPrefs::Reset(); }

  // What a new process does: forget memory, read the file again.
  static void Restart() { PlayerPrefs::Reset(); }
  // Hands the other two paths back unchanged, so only the documents folder moves. The store itself
  // is not told: it compares paths at its next access and only then saves and reloads.
  static void SetDocuments(const std::string& folder) {
    Application::SetPaths(Application::dataPath(), folder, Application::temporaryCachePath());
  }
  // Built from the fixture's own folder, so it keeps naming the same file after SetDocuments
  // points the application elsewhere.
  std::string file() const { return (folders_.documents() / PlayerPrefs::kFileName).string(); }

  // Must run before the store is loaded from this path, or after a Restart: a loaded store whose
  // path is unchanged does not read the file again.
  void WriteStoreFile(const std::string& text) {
    fs::create_directories(folders_.documents());
    std::ofstream(file(), std::ios::binary) << text;
  }

  // Lists names rather than checking for one file, so a comparison with a single name also shows
  // that no temporary file stayed beside it. A missing folder counts as empty, because
  // directory_iterator would throw on it.
  std::set<std::string> DocumentFiles() const {
    std::set<std::string> names;
    if (!fs::exists(folders_.documents())) return names;
    for (const auto& e : fs::directory_iterator(folders_.documents())) names.insert(e.path().filename().string());
    return names;
  }

  // As a member it is set up before SetUp and destroyed after TearDown, so both resets happen
  // while the folders still exist.
  ScopedAppFolders folders_;
};

TEST_F(PlayerPrefsTest, ReadingAKeyOfAnotherTypeGivesTheDefault) {
  PlayerPrefs::SetInt("i", 7);
  PlayerPrefs::SetFloat("f", 2.5f);
  PlayerPrefs::SetString("s", "text");
  struct Row {
    const char* key;
    int as_int;
    float as_float;
    const char* as_string;
  } rows[] = {
      {"i", 7, -1.0f, "dflt"},
      {"f", -1, 2.5f, "dflt"},
      {"s", -1, -1.0f, "text"},
      {"missing", -1, -1.0f, "dflt"},
  };
  // Reads each key through the three getters. Nothing is converted: "f" holds 2.5f, yet GetInt
  // gives the default -1 and not 2, because the stored variant holds no int. The defaults differ
  // from the stored values, so a wrong hit would show.
  for (const auto& row : rows) {
    EXPECT_EQ(PlayerPrefs::GetInt(row.key, -1), row.as_int) << row.key;
    EXPECT_EQ(PlayerPrefs::GetFloat(row.key, -1.0f), row.as_float) << row.key;
    EXPECT_EQ(PlayerPrefs::GetString(row.key, "dflt"), row.as_string) << row.key;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
}

TEST_F(PlayerPrefsTest, SettingAnotherTypeReplacesTheKey) {
  PlayerPrefs::SetInt("k", 1);
  PlayerPrefs::SetString("k", "now text");
  // The key holds one value of one type, so the earlier 1 is gone and the int read falls back to
  // 9.
  EXPECT_EQ(PlayerPrefs::GetInt("k", 9), 9);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "now text");
}

TEST_F(PlayerPrefsTest, SavedValuesSurviveARestartExactly) {
  // The smallest positive float, a subnormal: it comes back as zero if the text form loses range
  // or digits.
  const float tiny = std::numeric_limits<float>::denorm_min();
  PlayerPrefs::SetInt("recentUser_count", -42);
  PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
  PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
  PlayerPrefs::SetFloat("MusicVolumn", 0.1f);
  PlayerPrefs::SetFloat("tiny", tiny);
  PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  // Quotes, a newline, a tab and multi-byte UTF-8 must come through JSON escaping unchanged.
  PlayerPrefs::SetString("recentUser", "玩家\"one\"\n\ttab");
  PlayerPrefs::SetString("empty", "");
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());

  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("recentUser_count"), -42);
  EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
  // Compared without a tolerance: the float is written with enough digits to read back as the same
  // float.
  EXPECT_EQ(PlayerPrefs::GetFloat("MusicVolumn"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), tiny);
  EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
  // NaN does not equal itself, so EXPECT_EQ cannot be used. The default 1.0f makes a lost key fail
  // the check.
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.0f)));
  EXPECT_EQ(PlayerPrefs::GetString("recentUser"), "玩家\"one\"\n\ttab");
  // HasKey tells a stored empty text from a missing key, as does the default "x" in the next read.
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreLostWithTheProcessAndFlushSavesThem) {
  PlayerPrefs::SetInt("screenshot", 1);
  EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
  Restart();  // ended without a save
  EXPECT_FALSE(PlayerPrefs::HasKey("screenshot"));

  PlayerPrefs::SetInt("screenshot", 1);
  ASSERT_TRUE(PlayerPrefs::Flush());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("screenshot"), 1);
}

TEST_F(PlayerPrefsTest, FlushWithoutChangesWritesNothing) {
  // The store is not loaded yet, and Flush answers true without opening or creating anything.
  EXPECT_TRUE(PlayerPrefs::Flush());
  EXPECT_TRUE(DocumentFiles().empty());
  PlayerPrefs::GetInt("read only");
  PlayerPrefs::SetInt("same", 3);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetInt("same", 3);  // no change
  // Set returns early when the stored value equals the new one in type and value, so the store
  // stays clean. Save would write even now; only the flushes look for pending changes.
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
}

TEST_F(PlayerPrefsTest, DeletionsPersist) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::DeleteKey("b");
  // Deleting an unknown key does nothing and does not mark the store as changed.
  PlayerPrefs::DeleteKey("never there");
  // The file is rewritten whole from memory, so a deleted key disappears simply by not being
  // written.
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

// Unlike Save, Flush writes only a dirty store, so this fails if DeleteKey or DeleteAll forgets to
// mark the change.
TEST_F(PlayerPrefsTest, ADeletionFlushedBeforeARestartStaysDeleted) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::DeleteKey("b");
  EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
  ASSERT_TRUE(PlayerPrefs::Flush());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::DeleteAll();
  ASSERT_TRUE(PlayerPrefs::Flush());
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
}

// The disk fills up during a save: the store saved before stays whole and is
// what the next process reads.
TEST_F(PlayerPrefsTest, ASaveThatFailsHalfwayLeavesTheEarlierStore) {
  PlayerPrefs::SetString("user_name", "before");
  PlayerPrefs::SetInt("level", 3);
  ASSERT_TRUE(PlayerPrefs::Save());
  const auto earlier = ReadWholeFile(file());
  ASSERT_TRUE(earlier.has_value());
  // The limit is the earlier file's size plus 64 bytes, while the new store carries 65536 bytes of
  // notes, so the write must break off partway.
  int saved = RunWithFileSizeLimit(static_cast<rlim_t>(earlier->size() + 64), [] {
    QuietLog quiet;
    PlayerPrefs::SetString("user_name", "after");
    PlayerPrefs::SetString("notes", std::string(64 * 1024, 'n'));
    return PlayerPrefs::Save();
  });
  // The bool comes back as an int, 0 for a failed save. It is an ASSERT because the checks below
  // prove nothing if the save went through.
  ASSERT_EQ(saved, 0) << "the save was expected to fail past the size limit";
  EXPECT_EQ(ReadWholeFile(file()), earlier);
  EXPECT_EQ(DocumentFiles(), std::set<std::string>{PlayerPrefs::kFileName});
  // Forgets what is in memory, so the values below can only come from the file.
  Restart();
  EXPECT_EQ(PlayerPrefs::GetString("user_name"), "before");
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
  EXPECT_FALSE(PlayerPrefs::HasKey("notes"));
}

TEST_F(PlayerPrefsTest, SaveLeavesOnlyTheStoreFile) {
  // The first save creates the file and the next two replace it, which covers both cases of the
  // final rename.
  for (int i = 0; i < 3; ++i) {
    PlayerPrefs::SetInt("n", i);
    ASSERT_TRUE(PlayerPrefs::Save());
  }
  EXPECT_EQ(DocumentFiles(), std::set<std::string>{PlayerPrefs::kFileName});
}

TEST_F(PlayerPrefsTest, CorruptFilesAreSetAsideAndTheStoreStartsEmpty) {
  // The rows fail at different checks in parsing. For example 4294967296 is above the int maximum
  // 2147483647 and is refused, not cut down to 0; 1.5 is no integer; {"int":1,"float":2} has two
  // members where one is allowed. An empty file is corrupt too, unlike a missing one, which is an
  // ordinary first run.
  struct Row {
    const char* name;
    const char* content;
  } rows[] = {
      {"not json", "this is not json"},
      {"truncated", "{\"format\":1,\"values\":{\"a\":{\"int\":1}"},
      {"array", "[1,2,3]"},
      {"no format", "{\"values\":{}}"},
      {"future format", "{\"format\":2,\"values\":{}}"},
      {"unknown type", "{\"format\":1,\"values\":{\"a\":{\"bool\":true}}}"},
      {"type mismatch", "{\"format\":1,\"values\":{\"a\":{\"int\":\"7\"}}}"},
      {"int out of range", "{\"format\":1,\"values\":{\"a\":{\"int\":4294967296}}}"},
      {"fractional int", "{\"format\":1,\"values\":{\"a\":{\"int\":1.5}}}"},
      {"two types", "{\"format\":1,\"values\":{\"a\":{\"int\":1,\"float\":2}}}"},
      {"empty file", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Without this the store loaded for the previous row would still be in use, as the path is the
    // same.
    Restart();
    // Removes the previous row's ".corrupt" copy; otherwise this row's copy would be named
    // ".corrupt.1" and the comparison below would fail.
    fs::remove_all(folders_.documents());
    WriteStoreFile(row.content);
    LogCapture log;
    {
      QuietLog quiet;
      // The first access does the loading. "a" is missing even in rows that name it, since one bad
      // part discards the whole file.
      EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    }
    EXPECT_TRUE(log.Contains(LogType::Error, "corrupt"));
    // The bad file was moved, not copied: its old name is free for the next save.
    EXPECT_EQ(DocumentFiles(), std::set<std::string>{std::string(PlayerPrefs::kFileName) + ".corrupt"});
    EXPECT_EQ(ReadWholeFile(file() + ".corrupt"), std::string(row.content));
    // The store works again from empty.
    PlayerPrefs::SetInt("a", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
  }
}

TEST_F(PlayerPrefsTest, ALogReceiverMayReadTheStoreWhileItReportsACorruptFile) {
  WriteStoreFile("bad one");
  QuietLog quiet;
  std::vector<std::string> seen;
  int h = Debug::AddReceiver([&seen](const LogEntry& e) {
    if (e.type == LogType::Error) seen.push_back(e.message + " / has b: " + (PlayerPrefs::HasKey("b") ? "yes" : "no"));
  });
  // SetInt loads the store before it stores the value, so the receiver runs inside this call, on
  // the same thread and with the lock held. The recursive mutex lets its HasKey in, and the store
  // already counts as loaded, so it does not load and report again. It sees "no" because "b" is
  // stored only afterwards.
  PlayerPrefs::SetInt("b", 2);
  Debug::RemoveReceiver(h);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find("corrupt"), std::string::npos);
  EXPECT_NE(seen[0].find("has b: no"), std::string::npos);
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
}

TEST_F(PlayerPrefsTest, EarlierSetAsideCopiesAreKept) {
  WriteStoreFile("bad one");
  QuietLog quiet;
  // Called only for its load, which finds the bad file and sets it aside.
  PlayerPrefs::HasKey("x");
  Restart();
  WriteStoreFile("bad two");
  PlayerPrefs::HasKey("x");
  auto base = file();
  EXPECT_EQ(ReadWholeFile(base + ".corrupt"), std::string("bad one"));
  EXPECT_EQ(ReadWholeFile(base + ".corrupt.1"), std::string("bad two"));
}

TEST_F(PlayerPrefsTest, AFailedWriteKeepsTheChangesAndLeavesNoTemporaryFile) {
  // A folder where the file should be: the rename cannot replace it.
  fs::create_directories(fs::path(file()) / "blocker");
  PlayerPrefs::SetString("user_name", "kept");
  LogCapture log;
  QuietLog quiet;
  EXPECT_FALSE(PlayerPrefs::Save());
  // The failed Save left the store dirty, so Flush tries the write again and fails in the same
  // way.
  EXPECT_FALSE(PlayerPrefs::Flush());
  EXPECT_TRUE(log.Contains(LogType::Error, "cannot write"));
  EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
  EXPECT_EQ(PlayerPrefs::GetString("user_name"), "kept");
  // The one name listed is the blocking folder itself, which bears the store file's name.
  EXPECT_EQ(DocumentFiles(), std::set<std::string>{PlayerPrefs::kFileName});
  EXPECT_TRUE(fs::is_directory(file()));
}

TEST_F(PlayerPrefsTest, ABackgroundSaveReadsBackAtOnceAndIsOnDiskOnceDone) {
  PlayerPrefs::SetInt("level", 12);
  PlayerPrefs::SaveInBackground();
  // The store counts as saved once the write is handed over, before it has reached the disk.
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  Restart();  // a reader before the worker is done sees the saved store
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
  BackgroundJobs::Finish();
  // Read with a plain stream after Finish, so that only bytes really on the disk count.
  std::ifstream in(file(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("level"), std::string::npos);
  EXPECT_EQ(DocumentFiles(), std::set<std::string>{PlayerPrefs::kFileName});
}

TEST_F(PlayerPrefsTest, ABackgroundFlushWritesOnlyWhenSomethingChanged) {
  // Nothing is loaded or changed, so no job is given; SaveInBackground would have written here.
  PlayerPrefs::FlushInBackground();
  BackgroundJobs::Finish();
  EXPECT_FALSE(fs::exists(file())) << "nothing changed, nothing written";
  PlayerPrefs::SetInt("volume", 3);
  PlayerPrefs::FlushInBackground();
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  BackgroundJobs::Finish();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("volume"), 3);
}

TEST_F(PlayerPrefsTest, AFailedBackgroundSaveLeavesTheChangesUnsavedForTheNextSave) {
  fs::create_directories(fs::path(file()) / "blocker");
  LogCapture log;
  QuietLog quiet;
  PlayerPrefs::SetString("user_name", "kept");
  PlayerPrefs::SaveInBackground();
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  BackgroundJobs::Finish();
  EXPECT_TRUE(log.Contains(LogType::Error, "cannot write"));
  // The failed write's callback marks the store dirty again because its file and generation still
  // match those noted when the write was queued. A change or save in between would have raised the
  // generation, and the callback would then leave the flag alone.
  EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
  EXPECT_EQ(PlayerPrefs::GetString("user_name"), "kept");

  // Once the way is clear, the next save takes the kept change.
  fs::remove_all(file());
  // Writes the whole store as it stands in memory, so the change need not be set again.
  PlayerPrefs::SaveInBackground();
  BackgroundJobs::Finish();
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetString("user_name"), "kept");
}

TEST_F(PlayerPrefsTest, WithoutADocumentsFolderTheStoreStaysInMemory) {
  SetDocuments("");
  EXPECT_EQ(PlayerPrefs::filePath(), "");
  PlayerPrefs::SetInt("a", 1);
  // With no file to write, Save only clears the dirty flag and reports success.
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  SetDocuments(folders_.documents().string());
  EXPECT_TRUE(DocumentFiles().empty());
}

TEST_F(PlayerPrefsTest, MovingTheDocumentsFolderSavesPendingChangesWhereTheyBelong) {
  EXPECT_EQ(PlayerPrefs::filePath(), file());
  PlayerPrefs::SetInt("old", 1);
  TempFolder other;
  // Only the path changes here; "old" is still pending in memory until the next access.
  SetDocuments((other.path() / "nested").string());
  // This read notices the move, saves "old" to the first folder and then loads from the new one,
  // which has no file yet.
  EXPECT_FALSE(PlayerPrefs::HasKey("old"));
  PlayerPrefs::SetInt("new", 2);
  ASSERT_TRUE(PlayerPrefs::Save());  // creates the missing folder

  SetDocuments(folders_.documents().string());
  // No explicit save of "old" was made: it is on disk because of the move above.
  EXPECT_EQ(PlayerPrefs::GetInt("old"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("new"));
  SetDocuments((other.path() / "nested").string());
  EXPECT_EQ(PlayerPrefs::GetInt("new"), 2);
}

TEST(PlayerPrefsWithAPlayerTest, PauseAndQuitSaveAndTheNextPlayerReadsTheStore) {
  TempFolder folder;
  PlayerSettings settings;
  settings.documents_path = (folder.path() / "documents").string();
  {
    Player player(settings);
    PlayerPrefs::SetString("recentUser", "kept");
    player.RequestPause(true);
    player.StepFrame(0.1f);
    // The pause was delivered inside StepFrame and saved the store, with no call to Save here.
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    player.RequestPause(false);
    player.StepFrame(0.1f);
    PlayerPrefs::SetInt("screenshot", 1);
    // Called between frames, so it takes effect at once and saves before returning.
    player.Quit();
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  }
  {
    Player player(settings);
    EXPECT_EQ(PlayerPrefs::GetString("recentUser"), "kept");
    EXPECT_EQ(PlayerPrefs::GetInt("screenshot"), 1);
    PlayerPrefs::SetInt("screenshot", 0);  // never saved: the player ends without a quit
  }
  Player player(settings);
  // Reads the 1 saved by the first player's quit, not the 0 that the second player held only in
  // memory.
  EXPECT_EQ(PlayerPrefs::GetInt("screenshot"), 1);
}

}  // namespace
}  // namespace engine
