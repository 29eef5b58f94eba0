/*
 * Runs the keychain against real files in a temporary folder. Most tests make a change, then open
 * a second Keychain on the same path, so that what was stored is checked apart from what the first
 * object holds in memory. Refused writes are brought about by an ordinary file standing where the
 * store's folder should be. Checks that look at the disk itself first flush the pending writes,
 * and those that expect reports first let the background jobs finish.
 */
#include "device/keychain.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "codec/hex.h"
#include "device/device_storage.h"
#include "engine/atomic_file.h"
#include "engine/background_jobs.h"
#include "engine/debug.h"
#include "engine/test_support.h"

namespace device {
namespace {

using engine::TempFolder;

// A destructor's body runs before its members are destroyed, which is why the flush comes while
// folder_ still exists.
class KeychainTest : public ::testing::Test {
 protected:
  // Writes still on their way end before the folder goes.
  ~KeychainTest() override { engine::FlushFileWrites(); }
  // The fixture does not create "device", so the first write has to make the folder as well.
  std::filesystem::path File() const { return folder_.path() / "device" / "keychain"; }
  TempFolder folder_;
  engine::QuietLog quiet_;
};

TEST_F(KeychainTest, ItemsSurviveReopeningAndHoldAnyBytes) {
  // The explicit length carries the string past its embedded zero. The 11 bytes are the ten
  // written ones and the literal's closing zero, so the data also ends in a zero.
  const std::string password("p\0ss\xff word", 11);
  {
    Keychain k(File());
    EXPECT_EQ(k.Add("own-account", "alice", password), KeychainStatus::Success);
    // Data may be empty, unlike a service or an account. Find must then give an empty string, not
    // nullopt.
    EXPECT_EQ(k.Add("own-account", "bob", ""), KeychainStatus::Success);
    EXPECT_EQ(k.Add("other", "alice", "x"), KeychainStatus::Success);
  }
  Keychain again(File());
  std::optional<std::string> read = again.Find("own-account", "alice");
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, password);
  ASSERT_TRUE(again.Find("own-account", "bob"));
  EXPECT_EQ(*again.Find("own-account", "bob"), "");
  EXPECT_EQ(again.Accounts("own-account"), (std::vector<std::string>{"alice", "bob"}));
  EXPECT_FALSE(again.Find("own-account", "carol"));
  // Nothing of a secret reads in the clear in the file, which only its owner may open.
  std::optional<std::string> bytes = engine::ReadWholeFile(File());
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->find("alice"), std::string::npos);
  // 's' is no hexadecimal digit and no key name of the document has "ss", so a match could only
  // come from the password.
  EXPECT_EQ(bytes->find("ss"), std::string::npos);
  // ReadWholeFile may answer with bytes still waiting to be written, but stat sees only the disk.
  engine::FlushFileWrites();
  struct stat st {};
  ASSERT_EQ(::stat(File().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// One row per call on a store holding ("svc", "acc") = "old".
struct Change {
  // Becomes part of the test's name, so it must be unique and hold only characters that a test
  // name allows.
  const char* name;
  std::function<KeychainStatus(Keychain&)> call;
  KeychainStatus status;
  std::optional<std::string> after;  // what ("svc", "acc") holds then
};

// Each row is a test of its own with a new folder, so no row sees another's changes.
class KeychainChangeTest : public KeychainTest, public ::testing::WithParamInterface<Change> {};

TEST_P(KeychainChangeTest, ChangesReportWhatHappenedAndPersist) {
  const Change& row = GetParam();
  {
    Keychain k(File());
    ASSERT_EQ(k.Add("svc", "acc", "old"), KeychainStatus::Success);
    EXPECT_EQ(row.call(k), row.status) << ToString(row.status);
    // For a refused call this shows that the memory is unchanged; the reopened store below shows
    // the same of the file.
    EXPECT_EQ(k.Find("svc", "acc"), row.after);
  }
  EXPECT_EQ(Keychain(File()).Find("svc", "acc"), row.after);
}

// The two missing rows each differ from the stored item in one half of the key, the account or the
// service, so "old" staying shows that both halves count. EmptyAccount goes through Set, which
// passes on Update's BadParameter and tries Add only after ItemNotFound.
INSTANTIATE_TEST_SUITE_P(
    Calls, KeychainChangeTest,
    ::testing::Values(
        Change{"AddExisting", [](Keychain& k) { return k.Add("svc", "acc", "new"); }, KeychainStatus::DuplicateItem, "old"},
        Change{"Update", [](Keychain& k) { return k.Update("svc", "acc", "new"); }, KeychainStatus::Success, "new"},
        Change{"UpdateMissing", [](Keychain& k) { return k.Update("svc", "nobody", "new"); },
               KeychainStatus::ItemNotFound, "old"},
        Change{"SetExisting", [](Keychain& k) { return k.Set("svc", "acc", "new"); }, KeychainStatus::Success, "new"},
        Change{"Delete", [](Keychain& k) { return k.Delete("svc", "acc"); }, KeychainStatus::Success, std::nullopt},
        Change{"DeleteMissing", [](Keychain& k) { return k.Delete("other", "acc"); }, KeychainStatus::ItemNotFound,
               "old"},
        Change{"EmptyAccount", [](Keychain& k) { return k.Set("svc", "", "new"); }, KeychainStatus::BadParameter,
               "old"},
        Change{"EmptyService", [](Keychain& k) { return k.Add("", "acc", "new"); }, KeychainStatus::BadParameter,
               "old"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeychainTest, AChangeThatCannotBeWrittenIsUndoneAndReported) {
  // The store's folder is a file: nothing can be written under it.
  std::filesystem::create_directories(folder_.path());
  // A regular file in the middle of the path stops the write even for root, which permission bits
  // would not.
  std::ofstream(folder_.path() / "blocked") << "a file";
  engine::LogCapture log;
  // Opening succeeds: exists() is false for a path below a file, so Load takes the store as new
  // and sets nothing aside.
  Keychain k(folder_.path() / "blocked" / "keychain");
  EXPECT_EQ(k.Add("svc", "acc", "secret"), KeychainStatus::WriteFailed);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "the keychain store could not be written"));
  // Commit replaces the items only after the write has succeeded, so the refused one never got in.
  EXPECT_FALSE(k.Find("svc", "acc"));
  EXPECT_EQ(k.size(), 0u);
  EXPECT_EQ(engine::ReadWholeFile(folder_.path() / "blocked"), "a file");
}

TEST_F(KeychainTest, AWriteReplacesTheWholeFileAndLeavesNoTemporary) {
  Keychain k(File());
  ASSERT_EQ(k.Set("svc", "acc", "one"), KeychainStatus::Success);
  ASSERT_EQ(k.Set("svc", "acc", "two"), KeychainStatus::Success);
  engine::FlushFileWrites();
  std::vector<std::string> names;
  // A temporary file left beside the store by either write would show up as a second name.
  for (const auto& e : std::filesystem::directory_iterator(File().parent_path()))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"keychain"}));
  EXPECT_EQ(Keychain(File()).Find("svc", "acc"), "two");
}

TEST_F(KeychainTest, TheStoreIsTheJsonDocumentOfItsItemsInHexadecimal) {
  struct Case {
    const char* name;
    std::vector<std::array<std::string, 3>> items;  // service, account, data
  } cases[] = {
      {"one item", {{"svc", "acc", "data"}}},
      {"any bytes, in key order", {{"b", "z", std::string("\0\xff\x80\"\\", 5)}, {"a", "y", ""}, {"a", "x", "\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the second case would load the first one's item and write it out again.
    std::filesystem::remove_all(File().parent_path());
    Keychain k(File());
    for (const auto& [service, account, data] : c.items) ASSERT_EQ(k.Set(service, account, data), KeychainStatus::Success);
    // What a JSON library writes for the same document, keys sorted.
    std::map<std::pair<std::string, std::string>, std::string> sorted;
    // The second case gives its items as (b, z), (a, y), (a, x); the map puts them as (a, x), (a,
    // y), (b, z), the order the store must write.
    for (const auto& [service, account, data] : c.items) sorted[{service, account}] = data;
    auto hex = [](const std::string& bytes) { return codec::ToHex(bytes, codec::HexCase::Lower); };
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [key, data] : sorted)
      list.push_back({{"service", hex(key.first)}, {"account", hex(key.second)}, {"data", hex(data)}});
    // The library's objects sort their keys, so the order written here does not matter. The first
    // case gives
    // {"format":"keychain","items":[{"account":"616363","data":"64617461","service":"737663"}],"version":1}.
    const nlohmann::json doc = {{"format", "keychain"}, {"version", 1}, {"items", list}};
    EXPECT_EQ(engine::ReadWholeFile(File()), doc.dump());
    Keychain reopened(File());
    for (const auto& [service, account, data] : c.items) EXPECT_EQ(reopened.Find(service, account), data);
  }
}

TEST_F(KeychainTest, ADamagedStoreIsSetAsideAndTheKeychainStartsEmpty) {
  // Each text fails a different check in Load: no JSON at all, another version, half a byte of
  // hexadecimal ("7"), a format that is a number or an array, a version given as text, and a
  // document that is an array or a string.
  for (const char* damaged : {"not json", R"({"format":"keychain","version":2,"items":[]})",
                              R"({"format":"keychain","version":1,"items":[{"service":"7","account":"61","data":""}]})",
                              R"({"format":7,"version":1,"items":[]})", R"({"format":["keychain"],"version":1,"items":[]})",
                              R"({"format":"keychain","version":"1","items":[]})", R"([])", R"("keychain")"}) {
    SCOPED_TRACE(damaged);
    std::filesystem::remove_all(File().parent_path());
    ASSERT_TRUE(engine::WriteFileAtomically(File(), damaged));
    Keychain k(File());
    EXPECT_EQ(k.size(), 0u);
    EXPECT_EQ(engine::ReadWholeFile(File().string() + ".corrupt"), std::string(damaged));
    // The damaged file has been moved away, so the next change writes a new store in its place.
    EXPECT_EQ(k.Add("svc", "acc", "x"), KeychainStatus::Success);
    EXPECT_EQ(Keychain(File()).Find("svc", "acc"), "x");
    // The next round deletes the folder, and a write still pending could otherwise land after
    // that.
    engine::FlushFileWrites();
  }
}

TEST_F(KeychainTest, TheSharedStoreFollowsTheDeviceFolder) {
  DeviceStorage::SetFolder(folder_.path() / "a");
  // Shared() is called anew after each switch, because the switch makes the next call destroy the
  // old object and a kept reference would dangle.
  ASSERT_EQ(Keychain::Shared().Set("svc", "acc", "in a"), KeychainStatus::Success);
  DeviceStorage::SetFolder(folder_.path() / "b");
  EXPECT_FALSE(Keychain::Shared().Find("svc", "acc"));
  DeviceStorage::SetFolder(folder_.path() / "a");
  // This is a third object, built after the folder changed back, so the value comes from the file
  // in "a".
  EXPECT_EQ(Keychain::Shared().Find("svc", "acc"), "in a");
  // The folder is static and outlives the test, so it must not go on pointing into the temporary
  // folder.
  DeviceStorage::SetFolder({});
  EXPECT_TRUE(Keychain::Shared().file().empty());
}

TEST_F(KeychainTest, BackgroundChangesHoldAtOnceAndLandInOrder) {
  std::vector<std::string> reports;
  // The callbacks hold a reference to `reports`, so they must all have run before the test
  // returns; Finish below sees to that.
  auto report = [&reports](const char* what) {
    return [&reports, what](bool written) { reports.push_back(std::string(what) + (written ? " written" : " failed")); };
  };
  Keychain k(File());
  EXPECT_EQ(k.SetInBackground("svc", "a", "one", report("a")), KeychainStatus::Success);
  EXPECT_EQ(k.SetInBackground("svc", "b", "two", report("b")), KeychainStatus::Success);
  EXPECT_EQ(k.SetInBackground("svc", "a", "three", report("a again")), KeychainStatus::Success);
  EXPECT_EQ(k.DeleteInBackground("svc", "b", report("b gone")), KeychainStatus::Success);
  // Answered at once, nothing queued for them.
  EXPECT_EQ(k.DeleteInBackground("svc", "nobody", report("x")), KeychainStatus::ItemNotFound);
  // Refused calls drop their callback without running it, so no "x" may appear among the reports.
  EXPECT_EQ(k.SetInBackground("", "a", "x", report("x")), KeychainStatus::BadParameter);
  EXPECT_EQ(k.Find("svc", "a"), "three");
  EXPECT_FALSE(k.Find("svc", "b"));
  // A store opened while the writes are on their way reads what was given last.
  EXPECT_EQ(Keychain(File()).Find("svc", "a"), "three");
  engine::BackgroundJobs::Finish();
  // Four accepted changes give four reports in the order of the calls, though each later write
  // carries the whole store.
  EXPECT_EQ(reports, (std::vector<std::string>{"a written", "b written", "a again written", "b gone written"}));
  const Keychain disk(File());
  EXPECT_EQ(disk.Find("svc", "a"), "three");
  EXPECT_EQ(disk.size(), 1u);
  struct stat st {};
  ASSERT_EQ(::stat(File().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(KeychainTest, ABackgroundChangeTheDiskRefusesIsReportedAndGoesWithTheNextWrite) {
  // The store's folder is a file at first: nothing can be written under it.
  std::filesystem::create_directories(folder_.path());
  const std::filesystem::path blocked = folder_.path() / "blocked";
  std::ofstream(blocked) << "a file";
  engine::LogCapture log;
  Keychain k(blocked / "keychain");
  // Left empty until the callback runs, which tells a report of failure from no report.
  std::optional<bool> written;
  EXPECT_EQ(k.SetInBackground("svc", "acc", "secret", [&written](bool w) { written = w; }), KeychainStatus::Success);
  engine::BackgroundJobs::Finish();
  ASSERT_TRUE(written);
  EXPECT_FALSE(*written);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "the keychain store could not be written"));
  // Unlike Commit, the background path changes the items before it writes and does not take them
  // back.
  EXPECT_EQ(k.Find("svc", "acc"), "secret") << "kept for the run";
  // Once the disk takes a write, the store holds the refused change too.
  std::filesystem::remove(blocked);
  // This writes the whole map, so "acc" reaches the disk together with "other".
  EXPECT_EQ(k.Set("svc", "other", "x"), KeychainStatus::Success);
  const Keychain disk(blocked / "keychain");
  EXPECT_EQ(disk.Find("svc", "acc"), "secret");
  EXPECT_EQ(disk.Find("svc", "other"), "x");
}

}  // namespace
}  // namespace device
