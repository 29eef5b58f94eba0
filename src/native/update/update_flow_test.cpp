// The update flow against a loopback update peer: each scenario gives the
// alerts in order, what the documents folder holds afterwards, the records
// and whether the game was started.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "device/main_queue.h"
#include "device/outside_sdks.h"
#include "device/phone_system.h"
#include "device/system_alerts.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/player.h"
#include "native/launch/app_controller.h"
#include "native/launch/loading_screen.h"
#include "native/update/background_work.h"
#include "native/update/file_util.h"
#include "native/update/resource_download.h"
#include "native/update/update_helper.h"
#include "native/update/version_records.h"
#include "tools/httpserver/http_server.h"

namespace native {
namespace {

std::vector<std::string> SortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

namespace fs = std::filesystem;

// Every alert text is its key, so that sequences read as keys.
std::string StringTable() {
  std::string plist = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n";
  for (const char* key : {"NetWorkNotice", "cm_net_instability", "cm_yes", "cm_no", "res_tittle", "res_notice",
                          "update_error_tittle", "update_error_content", "NewIpa_tittle", "NewIpa_Content",
                          "update_res_tittle", "update_res_content", "cm_net_tips", "copyNotice1", "copyNotice2",
                          "labelUpdate", "labelUpdate1", "labelUpdate2"})
    plist += std::string("<key>") + key + "</key><string>" + key + "</string>\n";
  return plist + "</dict></plist>\n";
}

struct Scenario {
  const char* name;
  std::string updateXml;                        // "{base}" is the peer's address; empty: none served
  std::map<std::string, std::string> remote;    // files of the peer under /res/, by path
  std::map<std::string, std::string> packed;    // the bundle's files (its Data/...), by path
  std::map<std::string, std::string> documents;  // the documents folder before the start
  std::vector<std::string> taps;                // the buttons the player taps, in order
  std::vector<std::string> alerts;              // the titles shown, in order
  bool entered;                                 // the game was started
  std::vector<int> exits;
  std::optional<std::string> clientVersion;     // Data/clientVersion.txt afterwards
  std::optional<std::string> fileList;          // Data/fileList.txt afterwards
  std::map<std::string, std::string> stored;    // documents files expected afterwards
  std::vector<std::string> fetched;             // files fetched from /res/ (besides the list), any order
  device::Network network = device::Network::Wifi;
  std::string serverList = "<servers/>";         // what the peer serves as the server list
};

std::string Entry(const std::string& path, const std::string& bytes) {
  return path + "=" + Md5Hex(bytes) + "#" + std::to_string(bytes.size());
}

std::string Patch(const std::string& resVersion, const std::string& extra = "", const std::string& build = "1.0.0") {
  return "<update><global updateinfourl=\"{base}/notice.xml\" version=\"1.0.0\" updateserver=\"{base}/res/\" "
         "res_version=\"" + resVersion + "\" while_update=\"false\"/>"
         "<group value=\"ios\"><entry platform_code=\"headless\" version=\"" + build + "\" " + extra + "/></group></update>";
}

class UpdateFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("native_update_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "data" / "native");
    fs::create_directories(root_ / "documents");
    fs::create_directories(root_ / "peer");
    NativeRoots roots;
    roots.data = root_ / "data";
    roots.documents = root_ / "documents";
    roots.temp = root_ / "tmp";
    roots.appVersion = "1.0.0";
    SetRoots(roots);
    Write(root_ / "data" / "native" / "string_CN.plist", StringTable());
    ResetAll();
    UpdateHelper::getInstance().settings.loadTimeoutSeconds = 5;
    UpdateHelper::getInstance().settings.queue.connectTimeoutSeconds = 0.4;
    UpdateHelper::getInstance().settings.queue.stallSeconds = 1;
  }
  void TearDown() override {
    device::MainQueue::RunUntil([] { return false; }, 20);
    ResetAll();
    engine::FlushFileWrites();  // the error log's writes land before their folder goes
    fs::remove_all(root_);
  }
  static void ResetAll() {
    UpdateHelper::getInstance().Reset();
    UnityAppController::Shared().Reset();
    LoadingViewController::getInstance().Reset();
    device::SystemAlerts::Reset();
    device::PhoneSystem::Reset();
    device::MainQueue::Reset();
    device::OutsideSdks::Reset();
  }
  // One row of a table played on its own: the folders and the update's state made anew, and a
  // peer serving the folder's "peer" files; null, with the failure added, when it cannot start.
  std::unique_ptr<httpserver::HttpServer> AfreshWithPeer() {
    TearDown();
    SetUp();
    httpserver::HttpServer::Options options;
    options.folder = root_ / "peer";
    auto peer = std::make_unique<httpserver::HttpServer>(options);
    if (!peer->Start()) {
      ADD_FAILURE() << "the peer did not start";
      return nullptr;
    }
    return peer;
  }
  // The titles of the alerts shown so far, in their order.
  static std::vector<std::string> AlertTitles() {
    std::vector<std::string> titles;
    for (const device::SystemAlert& alert : device::SystemAlerts::history()) titles.push_back(alert.title);
    return titles;
  }
  static void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
    return text;
  }
  std::optional<std::string> Documents(const std::string& relative) const {
    return engine::ReadWholeFile(root_ / "documents" / relative);
  }
  // What the disk itself holds, not what a write still on its way will put there.
  std::optional<std::string> OnDisk(const std::string& relative) const {
    std::ifstream in(root_ / "documents" / relative, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  // Starts the peer, the launch and the player's taps; false when a tap found no alert.
  // `atStart` runs as the game starts.
  void Play(const Scenario& s, httpserver::HttpServer& peer, bool* started, std::function<void()> atStart = {}) {
    for (const auto& [path, bytes] : s.remote) Write(root_ / "peer" / "res" / path, bytes);
    for (const auto& [path, bytes] : s.packed) Write(root_ / "data" / path.substr(5), bytes);
    for (const auto& [path, bytes] : s.documents) Write(root_ / "documents" / path, bytes);
    std::string config = "PlatformCode=headless:ios\nServerListURL=" + peer.Url("/serverlist.xml") +
                         "\nUpdate=" + peer.Url("/update.xml") + "\n";
    Write(root_ / "data" / "Raw" / "gameconfig" / "gameConfig.txt", config);
    if (!s.updateXml.empty()) peer.On("GET", "/update.xml", httpserver::Text(Replace(s.updateXml, "{base}", peer.Url(""))));
    peer.On("GET", "/serverlist.xml", httpserver::Text(s.serverList));
    device::PhoneSystem::SetNetwork(s.network);
    UnityAppController::Shared().SetStartGame([started, atStart] {
      if (atStart) atStart();
      *started = true;
    });
    UnityAppController::Shared().Launch();
    for (const std::string& tap : s.taps) {
      ASSERT_TRUE(device::MainQueue::RunUntil([] { return device::SystemAlerts::openCount() > 0; }, 5000))
          << "no alert for the tap " << tap;
      ASSERT_TRUE(device::SystemAlerts::Tap(tap)) << tap;
    }
    device::MainQueue::RunUntil(
        [&] {
          auto d = UpdateHelper::getInstance().download();
          return *started || !device::PhoneSystem::exits().empty() ||
                 (device::SystemAlerts::openCount() > 0 && (!d || !d->queue() || d->queue()->idle()));
        },
        8000);
    // A failure's notice may come while files that arrived before it are still being stored.
    Settle();
  }
  // Until the flow's work off the main thread and what it hands back are done.
  static void Settle() {
    for (int round = 0; round < 3; ++round) {
      BackgroundWork::JoinAll();
      device::MainQueue::Run(device::MainQueue::now());
    }
    BackgroundWork::JoinAll();
  }

  fs::path root_;
};

TEST_F(UpdateFlowTest, ScenariosAgainstTheUpdatePeer) {
  const std::string a = "first file\n", b = "second file, a little longer\n", c(3000, 'c');
  const std::string listAB = Entry("Data/Raw/a.txt", a) + "\n" + Entry("Data/Raw/b.txt", b) + "\n";
  const Scenario scenarios[] = {
      {"no update.xml", "", {}, {}, {}, {}, {}, true, {}, std::nullopt, std::nullopt, {}, {}},
      {"a new build", Patch("1.0.0", "use_client_addr=\"1\" client_addr=\"http://store/app\"", "1.1.0"),
       {}, {}, {}, {"cm_yes"}, {"NewIpa_tittle"}, false, {}, std::nullopt, std::nullopt, {}, {}},
      {"a build declined", Patch("1.0.0", "use_client_addr=\"1\"", "1.0.10"), {}, {}, {}, {"cm_no"},
       {"NewIpa_tittle"}, false, {0}, std::nullopt, std::nullopt, {}, {}},
      {"the same build: no offer, the patch check runs",
       Patch("1.0.0", "use_client_addr=\"1\""), {{"1.0.0/Data/fileList.txt", ""}}, {}, {}, {}, {},
       true, {}, std::nullopt, std::nullopt, {}, {}},
      {"a patch", Patch("1.0.1"), {{"1.0.1/Data/fileList.txt", listAB}, {"1.0.1/Data/Raw/a.txt", a}, {"1.0.1/Data/Raw/b.txt", b}},
       {}, {}, {"cm_yes"}, {"update_res_tittle"}, true, {}, "ClientVersion=1.0.1", listAB,
       {{"Data/Raw/a.txt", a}, {"Data/Raw/b.txt", b}, {"Data/MiniPackage.txt", "1.0.0"}}, {"Data/Raw/a.txt", "Data/Raw/b.txt"}},
      {"a patch declined", Patch("1.0.1"), {{"1.0.1/Data/fileList.txt", listAB}}, {}, {}, {"cm_no"},
       {"update_res_tittle"}, false, {0}, std::nullopt, std::nullopt, {}, {}},
      {"a patch on mobile data", Patch("1.0.1"), {{"1.0.1/Data/fileList.txt", listAB}, {"1.0.1/Data/Raw/a.txt", a}, {"1.0.1/Data/Raw/b.txt", b}},
       {}, {}, {"cm_yes", "cm_yes"}, {"update_res_tittle", "NetWorkNotice"}, true, {}, "ClientVersion=1.0.1", listAB,
       {}, {"Data/Raw/a.txt", "Data/Raw/b.txt"}, device::Network::Cellular},
      {"while_update with equal versions",
       "<u><g updateserver=\"{base}/res/\" res_version=\"1.0.0\" while_update=\"true\"/>"
       "<p value=\"ios\"><e platform_code=\"headless\" ismini=\"0\"/></p></u>",
       {{"1.0.0/Data/fileList.txt", Entry("Data/Raw/a.txt", a)}, {"1.0.0/Data/Raw/a.txt", a}},
       {{"Data/fileList.txt", Entry("Data/Raw/a.txt", "old")}, {"Data/Raw/a.txt", "old"}}, {}, {"cm_yes"},
       {"update_res_tittle"}, true, {}, "ClientVersion=1.0.0", Entry("Data/Raw/a.txt", a) + "\n", {{"Data/Raw/a.txt", a}},
       {"Data/Raw/a.txt"}},
      {"the packed resources copied",
       "<u><g updateserver=\"{base}/res/\" res_version=\"1.0.0\"/><p value=\"ios\"><e platform_code=\"default\"/></p></u>", {},
       {{"Data/fileList.txt", Entry("Data/Raw/a.txt", a)}, {"Data/Raw/a.txt", a}}, {}, {"cm_yes"}, {"res_tittle"}, true, {},
       std::nullopt, Entry("Data/Raw/a.txt", a), {{"Data/Raw/a.txt", a}}, {}},
      {"ismini 0: no copy question",
       "<u><g updateserver=\"{base}/res/\" res_version=\"1.0.0\"/><p value=\"ios\"><e platform_code=\"headless\" ismini=\"0\"/></p></u>",
       {}, {{"Data/fileList.txt", Entry("Data/Raw/a.txt", a)}, {"Data/Raw/a.txt", a}}, {}, {}, {}, true, {},
       std::nullopt, std::nullopt, {}, {}},
      {"the remote list cannot be read", Patch("1.0.1"), {}, {}, {}, {"cm_yes"}, {"update_error_tittle"}, false, {0},
       std::nullopt, std::nullopt, {}, {}},
      {"a 404 in the middle of the batch", Patch("1.0.1"),
       {{"1.0.1/Data/fileList.txt", listAB + Entry("Data/Raw/c.txt", c) + "\n"}, {"1.0.1/Data/Raw/a.txt", a}, {"1.0.1/Data/Raw/c.txt", c}},
       {}, {}, {"cm_yes"}, {"update_res_tittle", "NetWorkNotice"}, false, {}, std::nullopt, std::nullopt,
       {{"Data/Raw/a.txt", a}, {"Data/Raw/c.txt", c}}, {"Data/Raw/a.txt", "Data/Raw/b.txt", "Data/Raw/c.txt"}},
      {"an interrupted batch resumes", Patch("1.0.1"),
       {{"1.0.1/Data/fileList.txt", listAB}, {"1.0.1/Data/Raw/a.txt", a}, {"1.0.1/Data/Raw/b.txt", b}}, {},
       {{"Data/fileList.txt", Entry("Data/Raw/a.txt", a) + "\n"}, {"Data/Raw/a.txt", a}, {"Data/gameDefine.txt", "Version=1.0.0"}},
       {"cm_yes"}, {"update_res_tittle"}, true, {}, "ClientVersion=1.0.1",
       Entry("Data/Raw/a.txt", a) + "\n" + Entry("Data/Raw/b.txt", b) + "\n", {{"Data/Raw/b.txt", b}}, {"Data/Raw/b.txt"}},
      {"a blank in a path", Patch("1.0.1"),
       {{"1.0.1/Data/fileList.txt", Entry("Data/Raw/my[32]notes.txt", a)}, {"1.0.1/Data/Raw/my[32]notes.txt", a}}, {}, {},
       {"cm_yes"}, {"update_res_tittle"}, true, {}, "ClientVersion=1.0.1", Entry("Data/Raw/my[32]notes.txt", a) + "\n",
       {{"Data/Raw/my notes.txt", a}}, {"Data/Raw/my[32]notes.txt"}},
      {"paths that leave the documents folder are refused; the rest comes, the version is not recorded", Patch("1.0.1"),
       {{"1.0.1/Data/fileList.txt", Entry("../evil.txt", a) + "\n" + Entry("/abs.txt", a) + "\n" +
                                        Entry("Data/../../x.txt", a) + "\n" + Entry("Data/Raw/a.txt", a)},
        {"1.0.1/Data/Raw/a.txt", a}},
       {}, {}, {"cm_yes"}, {"update_res_tittle"}, true, {}, std::nullopt, Entry("Data/Raw/a.txt", a) + "\n",
       {{"Data/Raw/a.txt", a}}, {"Data/Raw/a.txt"}},
      // The documents folder also holds the phone's records: a list that names them
      // must not overwrite them, nor list them for a later deletion.
      {"the phone's records and the flow's own files are refused", Patch("1.0.1"),
       {{"1.0.1/Data/fileList.txt", Entry("device/keychain", a) + "\n" +
                                        Entry("Library/Preferences/defaults.json", a) + "\n" +
                                        Entry("Library/crash.record", a) + "\n" + Entry("quillmoorsdk.db", a) + "\n" +
                                        Entry("Data/clientVersion.txt", a) + "\n" + Entry("Data/fileList.txt", a) + "\n" +
                                        Entry("Data/Raw/sub/quillmoorsdk.db", a) + "\n" + Entry("Data/Raw/a.txt", a)},
        {"1.0.1/device/keychain", a}, {"1.0.1/Library/Preferences/defaults.json", a}, {"1.0.1/Library/crash.record", a},
        {"1.0.1/quillmoorsdk.db", a}, {"1.0.1/Data/clientVersion.txt", a}, {"1.0.1/Data/Raw/sub/quillmoorsdk.db", a},
        {"1.0.1/Data/Raw/a.txt", a}},
       {},
       {{"device/keychain", "the keychain"}, {"Library/Preferences/defaults.json", "{}"},
        {"Library/crash.record", "crash"}, {"quillmoorsdk.db", "db"}},
       {"cm_yes"}, {"update_res_tittle"}, true, {}, std::nullopt, Entry("Data/Raw/a.txt", a) + "\n",
       {{"Data/Raw/a.txt", a}, {"device/keychain", "the keychain"}, {"Library/Preferences/defaults.json", "{}"},
        {"Library/crash.record", "crash"}, {"quillmoorsdk.db", "db"}},
       {"Data/Raw/a.txt"}},
      // A local list naming the records (an older client's) never deletes them either.
      {"a local list naming the phone's records deletes none of them", Patch("1.0.1"),
       {{"1.0.1/Data/fileList.txt", Entry("Data/Raw/a.txt", a)}, {"1.0.1/Data/Raw/a.txt", a}}, {},
       {{"Data/fileList.txt", Entry("device/keychain", "k") + "\n" + Entry("quillmoorsdk.db", "db")},
        {"device/keychain", "k"}, {"quillmoorsdk.db", "db"}},
       {"cm_yes"}, {"update_res_tittle"}, true, {}, "ClientVersion=1.0.1", Entry("Data/Raw/a.txt", a) + "\n",
       {{"Data/Raw/a.txt", a}, {"device/keychain", "k"}, {"quillmoorsdk.db", "db"}}, {"Data/Raw/a.txt"}},
      // A file that cannot be stored (a folder stands in its way) keeps the old version,
      // so that the next start fetches it again.
      {"a file that cannot be stored keeps the version", Patch("1.0.1"),
       {{"1.0.1/Data/fileList.txt", listAB}, {"1.0.1/Data/Raw/a.txt", a}, {"1.0.1/Data/Raw/b.txt", b}}, {},
       {{"Data/Raw/b.txt/in_the_way", "x"}}, {"cm_yes"}, {"update_res_tittle", "NetWorkNotice"}, false, {},
       std::nullopt, Entry("Data/Raw/a.txt", a) + "\n", {{"Data/Raw/a.txt", a}}, {"Data/Raw/a.txt", "Data/Raw/b.txt"}},
      {"a file whose digest is not the listed one", Patch("1.0.1"),
       {{"1.0.1/Data/fileList.txt", "Data/Raw/a.txt=" + Md5Hex("other") + "#" + std::to_string(a.size())},
        {"1.0.1/Data/Raw/a.txt", a}},
       {}, {}, {"cm_yes"}, {"update_res_tittle", "NetWorkNotice"}, false, {}, std::nullopt, "", {}, {"Data/Raw/a.txt"}},
      {"a file shorter than listed", Patch("1.0.1"),
       {{"1.0.1/Data/fileList.txt", "Data/Raw/a.txt=" + Md5Hex(a) + "#" + std::to_string(a.size() + 1)},
        {"1.0.1/Data/Raw/a.txt", a}},
       {}, {}, {"cm_yes"}, {"update_res_tittle", "NetWorkNotice"}, false, {}, std::nullopt, "", {}, {"Data/Raw/a.txt"}},
      {"no network at the start: the notice only informs", Patch("1.0.1"), {}, {}, {}, {"cm_yes"}, {"NetWorkNotice"},
       true, {}, std::nullopt, std::nullopt, {}, {}, device::Network::None},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    const auto peer = AfreshWithPeer();
    ASSERT_TRUE(peer);
    bool started = false;
    Play(s, *peer, &started);
    EXPECT_EQ(AlertTitles(), s.alerts);
    EXPECT_EQ(started, s.entered);
    EXPECT_EQ(device::PhoneSystem::exits(), s.exits);
    EXPECT_EQ(Documents("Data/clientVersion.txt"), s.clientVersion);
    if (s.fileList) {
      // The kept list grows as downloads finish, so its lines come in any order.
      EXPECT_EQ(SortedLines(Documents("Data/fileList.txt").value_or("(none)")), SortedLines(*s.fileList));
    }
    for (const auto& [path, bytes] : s.stored) EXPECT_EQ(Documents(path).value_or("(none)"), bytes) << path;
    EXPECT_FALSE(fs::exists(root_ / "evil.txt"));
    EXPECT_FALSE(fs::exists(root_ / "documents" / "x.txt"));
    EXPECT_FALSE(fs::exists("/abs.txt"));
    std::vector<std::string> fetched;
    for (const httpserver::Request& r : peer->requests())
      if (r.path.rfind("/res/", 0) == 0 && r.path.find("fileList.txt") == std::string::npos)
        fetched.push_back(r.path.substr(r.path.find("/Data/") + 1));
    std::sort(fetched.begin(), fetched.end());
    std::vector<std::string> expected = s.fetched;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(fetched, expected);
    if (std::string(s.name) == "a new build") {
      EXPECT_EQ(device::PhoneSystem::openedURLs(), std::vector<std::string>{"http://store/app"});
    }
    peer->Stop();
  }
}

// A bundle with its resource list is a full package: at its resource version it reads
// no remote list and logs no reader failure, on a first start as on a later one. A
// version's list is compared with the bundle's, so a file the start-up placed in the
// documents (kept.txt, rewritten there) stays as long as the version lists it as well.
TEST_F(UpdateFlowTest, AFullPackageKeepsWhatTheOfferedVersionStillLists) {
  const std::string a = "packed a\n", kept = "packed kept\n", placed = "rewritten at start-up\n", b = "new in 1.0.1\n";
  const std::string bundle = Entry("Data/Raw/a.txt", a) + "\n" + Entry("Data/Raw/kept.txt", kept) + "\n";
  const std::map<std::string, std::string> packed = {
      {"Data/fileList.txt", bundle}, {"Data/Raw/a.txt", a}, {"Data/Raw/kept.txt", kept}};
  const std::map<std::string, std::string> documents = {{"Data/Raw/kept.txt", placed}};
  const std::string withB = bundle + Entry("Data/Raw/b.txt", b) + "\n";
  struct Row {
    Scenario scenario;
    bool listRead;  // the remote list was asked for
  } rows[] = {
      {{"at its resource version", Patch("1.0.0", "ismini=\"0\""), {}, packed, documents, {}, {}, true, {},
        std::nullopt, std::nullopt, {{"Data/Raw/kept.txt", placed}}, {}},
       false},
      {{"a version listing the bundle's files and one more", Patch("1.0.1", "ismini=\"0\""),
        {{"1.0.1/Data/fileList.txt", withB}, {"1.0.1/Data/Raw/b.txt", b}}, packed, documents, {"cm_yes"},
        {"update_res_tittle"}, true, {}, "ClientVersion=1.0.1", withB,
        {{"Data/Raw/kept.txt", placed}, {"Data/Raw/b.txt", b}}, {"Data/Raw/b.txt"}},
       true},
      // What the version no longer lists goes, even a file the start-up placed.
      {{"a version that drops a bundle file", Patch("1.0.1", "ismini=\"0\""),
        {{"1.0.1/Data/fileList.txt", Entry("Data/Raw/a.txt", a)}}, packed, documents, {"cm_yes"}, {"update_res_tittle"},
        true, {}, "ClientVersion=1.0.1", std::nullopt, {}, {}},
       true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.scenario.name);
    for (bool later : {false, true}) {
      SCOPED_TRACE(later ? "a later start" : "the first start");
      const auto peer = AfreshWithPeer();
      ASSERT_TRUE(peer);
      // A later start finds the record of the build it ran under.
      if (later) Write(root_ / "documents" / "Data" / "gameDefine.txt", "Version=1.0.0");
      engine::LogCapture log;
      bool started = false;
      Play(r.scenario, *peer, &started);
      EXPECT_EQ(AlertTitles(), r.scenario.alerts);
      EXPECT_EQ(started, r.scenario.entered);
      EXPECT_EQ(Documents("Data/clientVersion.txt"), r.scenario.clientVersion);
      if (r.scenario.fileList) {
        EXPECT_EQ(SortedLines(Documents("Data/fileList.txt").value_or("(none)")), SortedLines(*r.scenario.fileList));
      }
      for (const auto& [path, bytes] : r.scenario.stored) EXPECT_EQ(Documents(path).value_or("(none)"), bytes) << path;
      if (r.scenario.stored.empty()) {
        EXPECT_FALSE(Documents("Data/Raw/kept.txt"));
      }
      EXPECT_FALSE(Documents("Data/MiniPackage.txt")) << "a full package records no download of its resources";
      const std::vector<httpserver::Request> requests = peer->requests();
      EXPECT_EQ(std::any_of(requests.begin(), requests.end(),
                            [](const httpserver::Request& q) { return q.path.ends_with("/Data/fileList.txt"); }),
                r.listRead);
      for (const engine::LogEntry& e : log.entries())
        EXPECT_EQ(e.message.find("Read TextFile"), std::string::npos) << e.message;
    }
  }
}

// A file that times out is asked for again, up to three more times.
TEST_F(UpdateFlowTest, AFileThatTimesOutIsTriedThreeMoreTimes) {
  for (int slow : {3, 4}) {
    SCOPED_TRACE(slow);
    TearDown();
    SetUp();
    const std::string a = "the patched file";
    httpserver::HttpServer::Options options;
    options.folder = root_ / "peer";
    httpserver::HttpServer peer(options);
    ASSERT_TRUE(peer.Start());
    std::vector<httpserver::Answer> answers(slow, httpserver::Delayed(httpserver::Text(a), 1500));
    answers.push_back(httpserver::Text(a));
    peer.On("GET", "/res/1.0.1/Data/Raw/a.txt", answers);
    bool started = false;
    Play({"", Patch("1.0.1"), {{"1.0.1/Data/fileList.txt", Entry("Data/Raw/a.txt", a)}}, {}, {}, {"cm_yes"}, {}, false, {},
          std::nullopt, std::nullopt, {}, {}},
         peer, &started);
    EXPECT_EQ(started, slow == 3);
    auto download = UpdateHelper::getInstance().download();
    ASSERT_TRUE(download && download->queue());
    EXPECT_EQ(download->queue()->retries(), 3u);
    peer.Stop();
  }
}

// A slow file that keeps moving is never cut: it takes far longer than the
// limits, which count only a connection and a transfer that stops.
TEST_F(UpdateFlowTest, ASlowFileThatKeepsMovingIsNotCut) {
  const std::string a(2000, 's');
  httpserver::HttpServer::Options options;
  options.folder = root_ / "peer";
  httpserver::HttpServer peer(options);
  ASSERT_TRUE(peer.Start());
  // Ten pieces, one every 0.5 s: about 5 s for a transfer allowed 2 s without a byte (a
  // gap four times the pieces' own, so a loaded machine does not cut it either).
  UpdateHelper::getInstance().settings.queue.stallSeconds = 2;
  peer.On("GET", "/res/1.0.1/Data/Raw/a.txt", httpserver::Trickled(httpserver::Text(a), 500));
  const auto begun = std::chrono::steady_clock::now();
  bool started = false;
  Play({"", Patch("1.0.1"), {{"1.0.1/Data/fileList.txt", Entry("Data/Raw/a.txt", a)}}, {}, {}, {"cm_yes"}, {}, false, {},
        std::nullopt, std::nullopt, {}, {}},
       peer, &started);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  EXPECT_TRUE(started);
  EXPECT_GT(took, 4.0);
  auto download = UpdateHelper::getInstance().download();
  ASSERT_TRUE(download && download->queue());
  EXPECT_EQ(download->queue()->retries(), 0u);
  EXPECT_EQ(Documents("Data/Raw/a.txt"), a);
  EXPECT_EQ(Documents("Data/clientVersion.txt"), "ClientVersion=1.0.1");
  EXPECT_TRUE(device::SystemAlerts::history().size() == 1) << "only the question, no failure notice";
  peer.Stop();
}

// At most five transfers at once; the batch ends with its last file, not its last queued one.
TEST_F(UpdateFlowTest, FiveTransfersRunAtOnceAndTheBatchEndsWithItsLastFile) {
  httpserver::HttpServer::Options options;
  options.folder = root_ / "peer";
  httpserver::HttpServer peer(options);
  ASSERT_TRUE(peer.Start());
  std::string list;
  std::map<std::string, std::string> remote;
  for (int i = 0; i < 12; ++i) {
    const std::string path = "Data/Raw/f" + std::to_string(i) + ".txt", bytes = "file " + std::to_string(i);
    list += Entry(path, bytes) + "\n";
    remote["1.0.1/" + path] = bytes;
  }
  remote["1.0.1/Data/fileList.txt"] = list;
  // The first file is the slowest: it ends the batch.
  peer.On("GET", "/res/1.0.1/Data/Raw/f0.txt", httpserver::Delayed(httpserver::Text("file 0"), 300));
  bool started = false;
  Play({"", Patch("1.0.1"), remote, {}, {}, {"cm_yes"}, {}, false, {}, std::nullopt, std::nullopt, {}, {}}, peer, &started);
  EXPECT_TRUE(started);
  auto download = UpdateHelper::getInstance().download();
  ASSERT_TRUE(download && download->queue());
  EXPECT_EQ(download->queue()->maxInFlight(), 5u);
  EXPECT_EQ(download->filesStored(), 12u);
  EXPECT_EQ(LoadingViewController::getInstance().progress(), 1.0);
  EXPECT_FALSE(LoadingViewController::getInstance().shown());
  peer.Stop();
}

// A quit while the packed resources are being copied: the copy waits for the
// main loop to show its progress, and the main loop is the one quitting.
TEST_F(UpdateFlowTest, AQuitDuringThePackedCopyDoesNotWaitForTheMainLoop) {
  std::string list;
  for (int i = 0; i < 5; ++i) {
    const std::string path = "Data/Raw/packed" + std::to_string(i) + ".txt", bytes = "packed " + std::to_string(i);
    Write(root_ / "data" / path.substr(5), bytes);
    list += Entry(path, bytes) + "\n";
  }
  Write(root_ / "data" / "fileList.txt", list);
  UpdateHelper::getInstance().MiniCopy();  // nobody turns the main loop from here on
  auto quit = std::make_shared<std::promise<void>>();
  std::future<void> quitted = quit->get_future();
  std::thread([quit] {
    UpdateHelper::getInstance().Reset();
    quit->set_value();
  }).detach();
  if (quitted.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the quit waits for a copy that waits for the main loop";
    std::_Exit(1);  // the deadlock cannot be undone
  }
  EXPECT_TRUE(fs::exists(root_ / "documents" / "Data" / "Raw" / "packed0.txt"));
  EXPECT_FALSE(fs::exists(root_ / "documents" / "Data" / "Raw" / "packed4.txt")) << "the copy stopped at its next file";
}

// The checks wait for the network off the main thread: the launch returns
// while the peer still holds the description, and the loop turns meanwhile.
TEST_F(UpdateFlowTest, TheLaunchDoesNotWaitForTheDescription) {
  httpserver::HttpServer::Options options;
  options.folder = root_ / "peer";
  httpserver::HttpServer peer(options);
  ASSERT_TRUE(peer.Start());
  Write(root_ / "data" / "Raw" / "gameconfig" / "gameConfig.txt",
        "PlatformCode=headless:ios\nServerListURL=" + peer.Url("/serverlist.xml") + "\nUpdate=" + peer.Url("/update.xml") + "\n");
  peer.On("GET", "/update.xml", httpserver::Delayed(httpserver::Text(Replace(Patch("1.0.0"), "{base}", peer.Url(""))), 1500));
  peer.On("GET", "/serverlist.xml", httpserver::Text("<servers/>"));
  peer.On("GET", "/res/1.0.0/Data/fileList.txt", httpserver::Text(""));
  bool started = false;
  UnityAppController::Shared().SetStartGame([&] { started = true; });
  UnityAppController::Shared().Launch();
  EXPECT_FALSE(started);
  EXPECT_FALSE(Documents("Data/Raw/gameconfig/update.xml")) << "the launch waited for the description";
  int turns = 0;
  ASSERT_TRUE(device::MainQueue::RunUntil(
      [&] {
        ++turns;
        return started;
      },
      8000));
  EXPECT_GT(turns, 1) << "the loop turned while the description was on its way";
  EXPECT_TRUE(Documents("Data/Raw/gameconfig/update.xml"));
  EXPECT_TRUE(Documents("Data/Raw/gameconfig/serverlist.xml"));
  peer.Stop();
}

// The game starts on what the disk holds: by then every file of the batch,
// the list naming them and the version are written, not only on their way.
TEST_F(UpdateFlowTest, TheGameStartsOnceThePatchIsOnTheDisk) {
  const std::string a = "first file\n", b(5000, 'b');
  const std::string listAB = Entry("Data/Raw/a.txt", a) + "\n" + Entry("Data/Raw/b.txt", b) + "\n";
  httpserver::HttpServer::Options options;
  options.folder = root_ / "peer";
  httpserver::HttpServer peer(options);
  ASSERT_TRUE(peer.Start());
  std::map<std::string, std::optional<std::string>> atStart;
  bool started = false;
  Play({"", Patch("1.0.1"), {{"1.0.1/Data/fileList.txt", listAB}, {"1.0.1/Data/Raw/a.txt", a}, {"1.0.1/Data/Raw/b.txt", b}},
        {}, {}, {"cm_yes"}, {}, false, {}, std::nullopt, std::nullopt, {}, {}},
       peer, &started, [&] {
         for (const char* path : {"Data/Raw/a.txt", "Data/Raw/b.txt", "Data/fileList.txt", "Data/clientVersion.txt"})
           atStart[path] = OnDisk(path);
       });
  ASSERT_EQ(atStart.size(), 4u) << "the game did not start";
  EXPECT_EQ(atStart["Data/Raw/a.txt"], a);
  EXPECT_EQ(atStart["Data/Raw/b.txt"], b);
  EXPECT_EQ(SortedLines(atStart["Data/fileList.txt"].value_or("")), SortedLines(listAB));
  EXPECT_EQ(atStart["Data/clientVersion.txt"], "ClientVersion=1.0.1");
  peer.Stop();
}

// A file served far longer than it may be is cut off as soon as it passes its
// bound, the sum of what came, not each piece of it: its listed size, or the
// bound of a file whose line lists none. The batch fails as any refused file does.
TEST_F(UpdateFlowTest, AFileLongerThanItMayBeIsCutOffAtItsBound) {
  const std::string served(4 << 20, 'x');
  struct Row {
    const char* name;
    std::string line;
    const char* logged;
  } rows[] = {
      {"ten bytes listed", Entry("Data/Raw/a.txt", "ten bytes!"),
       "Data/Raw/a.txt: more than its listed size (10 bytes); the transfer was stopped"},
      {"a mebibyte listed, longer than any one piece of the body", Entry("Data/Raw/a.txt", std::string(1 << 20, 'x')),
       "Data/Raw/a.txt: more than its listed size (1048576 bytes); the transfer was stopped"},
      {"no size listed", "Data/Raw/a.txt=" + Md5Hex(served),
       "Data/Raw/a.txt: more than the most a file of no listed size takes (1048576 bytes); the transfer was stopped"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto peer = AfreshWithPeer();
    ASSERT_TRUE(peer);
    UpdateHelper::getInstance().settings.bounds.unlistedFile = 1 << 20;
    engine::LogCapture log;
    bool started = false;
    Play({"", Patch("1.0.1"), {{"1.0.1/Data/fileList.txt", r.line}, {"1.0.1/Data/Raw/a.txt", served}}, {}, {},
          {"cm_yes"}, {}, false, {}, std::nullopt, std::nullopt, {}, {}},
         *peer, &started);
    EXPECT_FALSE(started);
    EXPECT_EQ(AlertTitles(), (std::vector<std::string>{"update_res_tittle", "NetWorkNotice"}));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, r.logged));
    EXPECT_FALSE(Documents("Data/Raw/a.txt"));
    peer->Stop();
  }
}

// The documents that list no size of their own, the description, the server list and
// the resource list, are each bounded by what their kind takes: a longer one stops
// its transfer and is a logged failure, as one that did not come.
TEST_F(UpdateFlowTest, ADocumentLongerThanItsKindTakesIsALoggedFailure) {
  const std::string padding(8 << 10, ' ');
  const std::string list = Entry("Data/Raw/a.txt", "a") + "\n";
  struct Row {
    const char* name;
    std::string updateXml, serverList, fileList;
    std::vector<std::string> alerts;
    bool entered;
    const char* logged;
  } rows[] = {
      // Without a description the flow has no version to offer: the game starts.
      {"the description", Patch("1.0.1") + padding, "<servers/>", list, {}, true, "/update.xml: more than the most"},
      {"the server list", Patch("1.0.1"), "<servers/>" + padding, list, {"update_res_tittle"}, false,
       "/serverlist.xml: more than the most"},
      {"the resource list", Patch("1.0.1"), "<servers/>", list + padding, {"update_error_tittle"}, false,
       "/Data/fileList.txt: more than the most"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto peer = AfreshWithPeer();
    ASSERT_TRUE(peer);
    UpdateHelper::Settings& settings = UpdateHelper::getInstance().settings;
    settings.bounds.description = settings.bounds.serverList = settings.bounds.fileList = 4 << 10;
    engine::LogCapture log;
    bool started = false;
    Play({"", r.updateXml, {{"1.0.1/Data/fileList.txt", r.fileList}, {"1.0.1/Data/Raw/a.txt", "a"}}, {}, {}, {}, {},
          false, {}, std::nullopt, std::nullopt, {}, {}, device::Network::Wifi, r.serverList},
         *peer, &started);
    EXPECT_EQ(AlertTitles(), r.alerts);
    EXPECT_EQ(started, r.entered);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, r.logged));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "(4096 bytes); the transfer was stopped"));
    peer->Stop();
  }
}

// A request's bound: a body of exactly the bound is whole, one byte more stops
// the transfer as a failure, and an answer that is not a success keeps its status.
TEST(DownloadQueueTest, ABodyPastItsBoundEndsTheTransfer) {
  device::MainQueue::Reset();
  device::PhoneSystem::Reset();
  device::PhoneSystem::SetNetwork(device::Network::Wifi);
  httpserver::HttpServer peer(httpserver::HttpServer::Options{});
  ASSERT_TRUE(peer.Start());
  peer.On("GET", "/file", httpserver::Text("0123456789"));
  peer.On("GET", "/missing", httpserver::Text("a long page that says the file is not here", 404));
  struct Row {
    const char* path;
    std::optional<std::uint64_t> bound;
    std::string expected;  // ok:status:body, or the error
  } rows[] = {
      {"/file", std::nullopt, "ok:200:0123456789"},
      {"/file", 10, "ok:200:0123456789"},
      {"/file", 9, "failed:file: more than its listed size (9 bytes); the transfer was stopped"},
      {"/file", 0, "failed:file: more than its listed size (0 bytes); the transfer was stopped"},
      {"/missing", 5, "ok:404:"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.path) + " " + std::to_string(row.bound.value_or(99)));
    std::string got;
    auto queue = DownloadQueue::Create({}, [&got](const DownloadQueue::Request&, HttpReply reply) {
      got = reply.transportOk ? "ok:" + std::to_string(reply.status) + ":" + reply.body : "failed:" + reply.error;
    });
    queue->Add({peer.Url(row.path), std::string(row.path).substr(1), 0, "", row.bound});
    queue->Start();
    ASSERT_TRUE(device::MainQueue::RunUntil([&] { return queue->idle(); }, 5000));
    EXPECT_EQ(got, row.expected);
  }
  peer.Stop();
}

// The queue's transfers end on their own thread; their results come on the main run loop, at
// its next turn, in the order they ended. After a cancel none comes, not even one already ended.
TEST(DownloadQueueTest, ResultsComeOnTheMainLoopInTheOrderTheyEndedAndNoneAfterACancel) {
  device::MainQueue::Reset();
  device::PhoneSystem::Reset();
  device::PhoneSystem::SetNetwork(device::Network::Wifi);
  httpserver::HttpServer peer(httpserver::HttpServer::Options{});
  ASSERT_TRUE(peer.Start());
  peer.On("GET", "/fast", httpserver::Text("fast"));
  peer.On("GET", "/missing", httpserver::Delayed(httpserver::Status(404), 250));
  peer.On("GET", "/middle", httpserver::Delayed(httpserver::Text("middle"), 500));
  peer.On("GET", "/slow", httpserver::Delayed(httpserver::Text("slow"), 750));
  std::vector<std::string> got;
  auto record = [&got](const DownloadQueue::Request& request, HttpReply reply) {
    got.push_back(request.name + ":" + std::to_string(reply.status) + ":" + reply.body);
  };
  auto waitForPosts = [](size_t n) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (device::MainQueue::pending() < n && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return device::MainQueue::pending() >= n;
  };
  auto queue = DownloadQueue::Create({}, record);
  for (const char* name : {"slow", "missing", "middle", "fast"})
    queue->Add({peer.Url(std::string("/") + name), name, 0, "", {}});
  queue->Start();
  ASSERT_TRUE(waitForPosts(4)) << "the transfers ended with no turn of the loop";
  EXPECT_TRUE(got.empty()) << "nothing is told off the main run loop";
  device::MainQueue::Run(device::MainQueue::now());
  EXPECT_EQ(got, (std::vector<std::string>{"fast:200:fast", "missing:404:", "middle:200:middle", "slow:200:slow"}));
  EXPECT_TRUE(queue->idle());
  EXPECT_EQ(queue->finished(), 4u);

  got.clear();
  auto cancelled = DownloadQueue::Create({}, record);
  cancelled->Add({peer.Url("/fast"), "fast", 0, "", {}});
  cancelled->Add({peer.Url("/slow"), "slow", 0, "", {}});
  cancelled->Start();
  ASSERT_TRUE(waitForPosts(1));
  cancelled->Cancel();
  EXPECT_TRUE(cancelled->idle());
  std::this_thread::sleep_for(std::chrono::milliseconds(900));
  device::MainQueue::Run(device::MainQueue::now());
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(cancelled->finished(), 0u);
  peer.Stop();
}

// Pieces given in order run one at a time in that order, and JoinAll waits for them.
TEST(BackgroundWorkTest, OrderedWorkRunsOneAtATimeInItsOrder) {
  std::vector<int> order;
  std::atomic<int> inside{0};
  std::atomic<int> overlaps{0};
  for (int i = 0; i < 200; ++i) {
    BackgroundWork::RunInOrder([&, i] {
      if (inside.fetch_add(1) != 0) ++overlaps;
      order.push_back(i);
      if (i % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      --inside;
    });
    if (i % 60 == 0) BackgroundWork::Run([] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
  }
  BackgroundWork::RunInOrder([] { throw std::runtime_error("a failed piece"); });
  BackgroundWork::RunInOrder([&] { order.push_back(200); });
  BackgroundWork::JoinAll();
  std::vector<int> expected(201);
  for (int i = 0; i <= 200; ++i) expected[static_cast<size_t>(i)] = i;
  EXPECT_EQ(order, expected) << "a failed piece stops none after it";
  EXPECT_EQ(overlaps.load(), 0);
  EXPECT_EQ(BackgroundWork::threadCount(), 0u);
}

// Finished background work leaves no thread behind: a few workers take it in turn.
TEST(BackgroundWorkTest, FinishedWorkKeepsNoThread) {
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::atomic<int> done{0};
  for (int i = 0; i < 300; ++i)
    BackgroundWork::Run([&] {
      {
        std::lock_guard<std::mutex> lock(mutex);
        threads.insert(std::this_thread::get_id());
      }
      ++done;
    });
  EXPECT_LE(BackgroundWork::threadCount(), BackgroundWork::kMaxThreads);
  BackgroundWork::JoinAll();
  EXPECT_EQ(done.load(), 300);
  EXPECT_LE(threads.size(), BackgroundWork::kMaxThreads);
  EXPECT_EQ(BackgroundWork::threadCount(), 0u);
  // Work given by work, and work that throws, are done and logged; JoinAll waits for all of it.
  std::atomic<bool> inner{false};
  BackgroundWork::Run([&] { BackgroundWork::Run([&] { inner = true; }); });
  BackgroundWork::Run([] { throw std::runtime_error("no answer"); });
  BackgroundWork::JoinAll();
  EXPECT_TRUE(inner);
}

// Launching starts the trackers; activations before the game runs start one flow; the badge is cleared each time.
TEST_F(UpdateFlowTest, LaunchStartsTheTrackersAndTheFirstActivationTheFlowOnce) {
  Write(root_ / "data" / "native" / "Tracking_config.txt",
        "AdTrackingAppid=td-1\r\nChannelId=\nAdMobAppId=am-1\nAdMobLable=lab\nAdMobValue=1.5\nno equals\n"
        "InmobiAppId=im-1\nChartBoostAppId=cb-1\nChartBoostSignature=sig");
  int starts = 0;
  UnityAppController& app = UnityAppController::Shared();
  app.SetStartGame([&] { ++starts; });
  app.didFinishLaunching();
  const std::vector<device::SdkCall> expected = {
      {"TalkingDataAppCpa", "init:withChannelId:", {"td-1\r", ""}},
      {"ACTConversionReporter", "reportWithConversionID:label:value:isRepeatable:", {"am-1", "lab", "1.5", "YES"}},
      {"InMobi", "setLogLevel:", {"1"}},
      {"InMobi", "initialize:", {"im-1"}},
      {"Chartboost", "startWithAppId:appSignature:delegate:", {"cb-1", "sig", "ChartboostHelper"}}};
  EXPECT_EQ(device::OutsideSdks::calls(), expected);
  app.applicationDidBecomeActive();
  app.applicationDidBecomeActive();
  // No update description: the game is entered once the checks answer, once.
  EXPECT_TRUE(device::MainQueue::RunUntil([&] { return starts > 0; }, 5000));
  device::MainQueue::RunUntil([] { return false; }, 50);
  EXPECT_EQ(starts, 1);
  EXPECT_THROW(app.execUnity(), std::logic_error);
}

// Once the game runs, an activation after the app resigned lets a paused game go on; before, or without a resignation, it does not.
TEST_F(UpdateFlowTest, AnActivationAfterAnInterruptionLetsTheRunningGameGoOn) {
  engine::Player player;
  UnityAppController& app = UnityAppController::Shared();
  player.SetPaused(true);
  app.applicationWillResignActive();
  app.applicationDidBecomeActive();  // the first: the flow, which enters the game once its checks answer
  ASSERT_TRUE(device::MainQueue::RunUntil([&] { return app.engineReady(); }, 5000));
  player.StepFrame(0.02f);
  EXPECT_TRUE(player.paused());
  app.applicationDidBecomeActive();
  player.StepFrame(0.02f);
  EXPECT_TRUE(player.paused()) << "no resignation before it";
  app.applicationWillResignActive();
  app.applicationDidBecomeActive();
  player.StepFrame(0.02f);
  EXPECT_FALSE(player.paused());
}

TEST(VersionRecordsTest, VersionsCompareAsNumbersWithMissingPartsZero) {
  struct Row {
    const char* a;
    std::optional<std::string> b;
    bool larger;
  } rows[] = {{"1.0.10", "1.0.9", true}, {"1.0", "1.0", false}, {"1.0.3.1", "1.0.3", true}, {"1.2.1", "1.2", true},
              {"1.3", "1.2.9", true}, {"1.2", "1.2.0.1", false}, {"1.2.0", "1.2", false}, {"1", "", true},
              {"0", "", false}, {"2.0", std::nullopt, false}, {"1.0.a", "1.0.0", false}, {"10", "9.99", true}};
  for (const Row& r : rows) EXPECT_EQ(Larger(r.a, r.b), r.larger) << r.a << " vs " << r.b.value_or("(none)");
}

TEST(VersionRecordsTest, KeyValuesByEachBlanksRule) {
  const std::string text = " PlatformCode = headless : ios \r\nUpdate=http://h/u?a=1&b=2\nnone\nk=\n\tt=a=b\nk=later";
  struct Row {
    const char* name;
    KeyValueBlanks blanks;
    KeyValues out;
  } rows[] = {
      {"configuration", KeyValueBlanks::AllWhitespace,
       {{"PlatformCode", "headless:ios"}, {"Update", "http://h/u?a=1&b=2"}, {"k", "later"}, {"t", "a=b"}}},
      {"records", KeyValueBlanks::BlanksOnly,
       {{"PlatformCode", "headless:ios\r"}, {"Update", "http://h/u?a=1&b=2"}, {"k", "later"}, {"\tt", "a=b"}}},
      {"the SDKs' files", KeyValueBlanks::Kept,
       {{" PlatformCode ", " headless : ios \r"}, {"Update", "http://h/u?a=1&b=2"}, {"k", "later"}, {"\tt", "a=b"}}},
  };
  for (const Row& r : rows) EXPECT_EQ(ParseKeyValues(text, r.blanks), r.out) << r.name;
  EXPECT_TRUE(ParseKeyValues("", KeyValueBlanks::Kept).empty());
}

TEST(VersionRecordsTest, SizeAndBooleanTextsAndSafePaths) {
  for (auto [bytes, text] : {std::pair{1023.0, "1023.0B"}, {1024.0, "1.0K"}, {1048575.0, "1024.0K"}, {1048576.0, "1.0M"}})
    EXPECT_EQ(SizeText(bytes), text);
  EXPECT_TRUE(BoolText(" +0true"));
  EXPECT_TRUE(BoolText("true") && BoolText("Yes") && BoolText("007") && !BoolText("false") && !BoolText("0"));
  for (const char* bad : {"", "/abs", "../x", "a/../b", "a//b", "a/./b", "a\\b", "a/"})
    EXPECT_FALSE(FileUtil::IsSafeRelativePath(bad)) << bad;
  EXPECT_TRUE(FileUtil::IsSafeRelativePath("Data/Raw/a[32]b.txt"));
}

// An absolute path joined to a folder replaces the folder, so it never passes.
TEST(VersionRecordsTest, AbsolutePathsAreNeverSafe) {
  for (const char* bad : {"/", "/etc/passwd", "//server/share/x", "/Data/Raw/a.txt", "/tmp/../tmp/x"}) {
    EXPECT_FALSE(FileUtil::IsSafeRelativePath(bad)) << bad;
    EXPECT_TRUE(std::filesystem::path(bad).is_absolute()) << bad;
  }
}

// Only the resources the flow owns may be written from a list: under Data/Raw,
// and never one of the phone's records, whatever folder names it.
TEST(VersionRecordsTest, ListPathsOutsideTheResourcesOrNamingARecordAreRefused) {
  struct Row {
    const char* path;
    bool accepted;
  } rows[] = {{"Data/Raw/a.txt", true},
              {"Data/Raw/gameconfig/user_protocol.txt", true},
              {"Data/Raw/notes/patch[32]notes.txt", true},
              {"Data/Raw", false},
              {"Data/RawX/a.txt", false},
              {"Data/fileList.txt", false},
              {"Data/clientVersion.txt", false},
              {"device/keychain", false},
              {"Library/Preferences/defaults.json", false},
              {"Library/crash.record", false},
              {"quillmoorsdk.db", false},
              {"Data/Raw/device/keychain", false},
              {"Data/Raw/x/defaults.json", false},
              {"Data/Raw/crash.record", false},
              {"Data/Raw/quillmoorsdk.db", false},
              {"Data/Raw/quillmoorsdk.db-journal", false},
              {"Data/Raw/../../device/keychain", false},
              {"/Data/Raw/a.txt", false}};
  for (const Row& r : rows) EXPECT_EQ(IsResourceListPath(r.path), r.accepted) << r.path;
}

}  // namespace
}  // namespace native
