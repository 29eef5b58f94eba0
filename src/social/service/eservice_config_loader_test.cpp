/*
 * Runs the loader of the service texts against files written into a test folder. A typical test
 * writes the file, calls Load, steps frames of 0.1 s and then looks at four things: how often the
 * callback came, what was logged, what the static dictionary holds and whether the loader's game
 * object is still there. Slow and failing reads are made by faults set on the file's address. The
 * dictionary and the faults are static, so the fixture clears them around each test.
 */
#include "social/service/eservice_config_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/background_jobs.h"
#include "engine/game_object.h"
#include "engine/www.h"
#include "login/bridge/bridge_test_support.h"

namespace {

// The log capture is a member, so counting starts from zero for each test and adds up over all
// loads within one.
class EServiceConfigLoaderTest : public bridgetest::BridgeTest {
 protected:
  // The dictionary outlives a fixture; without this, texts read by an earlier test would answer
  // where a test expects the bare key.
  EServiceConfigLoaderTest() { EServiceConfigLoader::Reset(); }
  ~EServiceConfigLoaderTest() override {
    // Faults are set through static calls and belong to no fixture; clearing them here also covers
    // a test that an ASSERT ended early.
    engine::WWW::ClearFaults();
    EServiceConfigLoader::Reset();
  }
  void WriteConfig(const std::string& text) { WriteRaw(EServiceConfigLoader::kConfigFile, text); }
  std::filesystem::path ConfigPath() { return folders.data() / "Raw" / EServiceConfigLoader::kConfigFile; }
  // Loads and runs frames until the callback came; how often it came.
  int LoadAndWait() {
    // The callback holds a reference to this local, so it must not come after the return. 200
    // steps of 0.1 s are 20 s, more than the 8 s that four timed-out attempts take.
    int calls = 0;
    EServiceConfigLoader::Load([&calls] { ++calls; });
    RunUntil([&calls] { return calls > 0; }, 0.1f, 200);
    // The extra frames let a second callback show up in the count and give the loader's object
    // time to go before a test looks for it.
    Frames(3);
    return calls;
  }
  static bool LoaderAlive() { return engine::GameObject::Find(EServiceConfigLoader::kObjectName) != nullptr; }
  // Matches a part of the message, so "key not found" counts the warnings for any key. Only
  // messages of the given type count: a failed attempt is looked for as Log, giving up as Error.
  int Logged(const std::string& text, engine::LogType type = engine::LogType::Log) const {
    return bridgetest::CountLogged(log, type, text);
  }
  engine::LogCapture log;
};

using Entries = std::vector<std::pair<std::string, std::string>>;

// The entries come out of a map, sorted by key, so a row must list what it expects in key order
// and not in file order.
TEST_F(EServiceConfigLoaderTest, TheFileFormat) {
  struct Row {
    const char* text;
    Entries entries;
  };
  // A line splits at its first "=": the url row gives the key "url", while the later "=" and the
  // "//" stay in the value. Only a "//" that starts the line makes a comment. A written \n becomes
  // a line break, and of two equal keys the later one wins.
  const Row rows[] = {
      {"a = 1\nb=2\r\n  c  =  three words  \n", {{"a", "1"}, {"b", "2"}, {"c", "three words"}}},
      {"\xEF\xBB\xBFkey = value", {{"key", "value"}}},
      {"// comment = not read\nkey = v", {{"key", "v"}}},
      {"url = http://x/?a=1&b=2", {{"url", "http://x/?a=1&b=2"}}},
      {"lines = one\\ntwo", {{"lines", "one\ntwo"}}},
      {"k = first\nk = second", {{"k", "second"}}},
      {"no separator\n = no key\nno value = \nok = yes", {{"ok", "yes"}}},
      {"", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    auto read = EServiceConfigLoader::Parse(row.text);
    // Empty text is a valid file without entries; it gives an empty map, not the missing result
    // that stands for refused bytes.
    ASSERT_TRUE(read);
    EXPECT_EQ(Entries(read->begin(), read->end()), row.entries);
  }
  // Three kinds of bad bytes: FF and FE, which UTF-8 never uses, continuation bytes without a lead
  // byte, and a three-byte character cut after two. One of them refuses the whole file, so the
  // good "a = 1" in the second is lost too.
  for (const char* broken : {"key = \xFF\xFE value", "a = 1\n\x80\x80", "cut = \xE4\xB8"}) {
    EXPECT_FALSE(EServiceConfigLoader::Parse(broken)) << broken;
  }
  // The length has to be given: 5 + 1 + 5 = 11 bytes. Without it the string would end at the zero
  // byte and "a = 1" would parse.
  EXPECT_FALSE(EServiceConfigLoader::Parse(std::string("a = 1\0b = 2", 11)));
  // EF BF BD is itself valid UTF-8, so bad input can't be recognised by looking for this character
  // in decoded text.
  EXPECT_TRUE(EServiceConfigLoader::Parse("mark = \xEF\xBF\xBD")) << "a replacement character written out is text";
}

TEST_F(EServiceConfigLoaderTest, TheShippedFileGivesEveryTextTheScreensAskFor) {
  // Opened as binary so that the parser gets the line ends and any byte order mark just as they
  // are in the source tree.
  std::ifstream in(std::filesystem::path(SOCIAL_SERVICE_SOURCE_DIR) / "data/Raw" / EServiceConfigLoader::kConfigFile,
                   std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream shipped;
  shipped << in.rdbuf();
  WriteConfig(shipped.str());
  EXPECT_EQ(EServiceConfigLoader::get("EService_Popup_Title"), "EService_Popup_Title") << "before the file";
  EXPECT_EQ(LoadAndWait(), 1);
  EXPECT_EQ(Logged("load ServiceConfig from url file://"), 1);
  EXPECT_FALSE(LoaderAlive());
  ASSERT_TRUE(EServiceConfigLoader::serviceCfgDict());
  for (const char* key :
       {"EService_Popup_Title", "EService_Popup_Label1", "EServicePopup_WechatText", "EService_Popup_Label2",
        "EServicePopup_Text2", "EService_Popup_ButtonLabel", "EService_Popup_Label3", "EServiceBbs_Text",
        "EService_Popup_Label4", "EServicePopup_VIPQQGroup", "EServicePopup_Text4", "EService_Popup_ButtonLabel1",
        "EServer_GMPage_Lable3", "EServer_GMPage_Question", "EServer_GMPage_Lable2", "EService_Title_Notice",
        "EServer_GMPage_Lable1", "EService_Content_Notice", "EService_Commit", "EServicePopup_Lable3",
        "EServicePopup_Lable5", "EServicePopup_Lable1", "EService_Title", "EServer_GMPage_Question_Type",
        "EServer_GMPage_Question_Type1", "EServer_GMPage_Question_Type2", "EServer_GMPage_Question_Type3",
        "EServiceGMPage_TelText", "EServiceGMPage_TiShiText", "EServiceGMPage_WechatText", "EService_Title_Notice1",
        "EService_Content_Notice1", "EService_Commit_Back1", "EService_Commit_Back2", "EService_Max_Count",
        "ECurQuestion", "EQuestion_Page_Notice1", "EQuestion_Page_Notice2", "EService_MyQuestion",
        "EService_GMAnser", "EService_GMAnser_Text"}) {
    // Asks the dictionary and not get(), because get() answers a missing key with the key and
    // would hide the gap.
    EXPECT_TRUE(EServiceConfigLoader::serviceCfgDict()->count(key)) << key;
  }
  EXPECT_EQ(EServiceConfigLoader::Get("EService_Popup_Title"), "Customer service");
  EXPECT_EQ(EServiceConfigLoader::Get("ECurQuestion", {"3", "10"}), "Questions: 3/10");
  EXPECT_EQ(EServiceConfigLoader::Get("EService_Max_Count"), "10");
  // Must come before the lookup of the unknown key, which adds the one warning counted below.
  EXPECT_EQ(Logged("key not found", engine::LogType::Warning), 0);
  EXPECT_EQ(EServiceConfigLoader::get("EService_Nothing"), "EService_Nothing");
  EXPECT_EQ(Logged("key not found : EService_Nothing", engine::LogType::Warning), 1);
}

// Stops between the end of the read and the use of its result. In that gap the loader may be
// destroyed, and then neither the texts nor the callback may arrive.
TEST_F(EServiceConfigLoaderTest, TheReadTextsTakeEffectInTheFrameAfterTheParseIsGiven) {
  struct Row {
    const char* name;
    bool loaderGoneFirst;
  };
  for (const Row row : {Row{"the loader waits", false}, Row{"the loader is gone first", true}}) {
    SCOPED_TRACE(row.name);
    // The second row needs an empty dictionary, or "Help" from the first row would answer for it.
    EServiceConfigLoader::Reset();
    WriteConfig("EService_Title = Help\n");
    int calls = 0;
    EServiceConfigLoader::Load([&calls] { ++calls; });
    // The read has ended and its parse is with the worker: nothing has changed yet.
    ASSERT_TRUE(RunUntil([] { return engine::BackgroundJobs::pendingCount() > 0; }, 0.1f, 200));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(EServiceConfigLoader::serviceCfgDict());
    ASSERT_TRUE(LoaderAlive());
    // Destroyed at once rather than at the end of a frame, so the loader is gone before the next
    // frame can hand over the parsed texts.
    if (row.loaderGoneFirst)
      engine::Object::DestroyImmediate(engine::GameObject::Find(EServiceConfigLoader::kObjectName));
    Frames(2);
    EXPECT_EQ(calls, row.loaderGoneFirst ? 0 : 1);
    EXPECT_EQ(EServiceConfigLoader::get("EService_Title"), row.loaderGoneFirst ? "EService_Title" : "Help");
    EXPECT_FALSE(LoaderAlive());
  }
}

// The value has four parts, 0 to 3. The empty one between the two commas counts, so "Other" is
// part 3; an empty part and an index outside the parts both give "".
TEST_F(EServiceConfigLoaderTest, PartsOfACommaSeparatedValue) {
  WriteConfig("types = Account,Recharge,,Other\n");
  EXPECT_EQ(LoadAndWait(), 1);
  EXPECT_EQ(EServiceConfigLoader::Get("types", 0), "Account");
  EXPECT_EQ(EServiceConfigLoader::Get("types", 3), "Other");
  EXPECT_EQ(EServiceConfigLoader::Get("types", 2), "");
  EXPECT_EQ(EServiceConfigLoader::Get("types", 4), "");
  EXPECT_EQ(EServiceConfigLoader::Get("types", -1), "");
}

TEST_F(EServiceConfigLoaderTest, WithoutTheFileTheCallbackComesAtOnceAndKeysAnswerThemselves) {
  int calls = 0;
  EServiceConfigLoader::Load([&calls] { ++calls; });
  // No frame has run since Load, so the callback came from inside the call.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Logged("serviceConfig.txt not exist!!!"), 1);
  EXPECT_FALSE(LoaderAlive());
  EXPECT_FALSE(EServiceConfigLoader::serviceCfgDict());
  EXPECT_EQ(EServiceConfigLoader::get("EService_Title"), "EService_Title");
  EXPECT_EQ(Logged("key not found", engine::LogType::Warning), 0) << "no file: no warning per key";
}

// A refused file still ends in one callback, but it replaces nothing: the texts of the earlier
// good read stay in use.
TEST_F(EServiceConfigLoaderTest, ABrokenFileIsLoggedAndTheTextsStayAsTheyWere) {
  WriteConfig("EService_Title = Help\n");
  ASSERT_EQ(LoadAndWait(), 1);
  WriteConfig("EService_Title = \xFF\xFF\n");
  EXPECT_EQ(LoadAndWait(), 1);
  EXPECT_EQ(Logged("not UTF-8 text", engine::LogType::Error), 1);
  // One address line for each of the two loads: refused bytes cause no retry, unlike a failed or
  // slow read.
  EXPECT_EQ(Logged("load ServiceConfig from url"), 2) << "read once more: the same bytes would come back";
  EXPECT_EQ(EServiceConfigLoader::get("EService_Title"), "Help");
  // A broken file at the first load: the keys answer themselves.
  EServiceConfigLoader::Reset();
  EXPECT_EQ(LoadAndWait(), 1);
  EXPECT_EQ(EServiceConfigLoader::get("EService_Title"), "EService_Title");
}

TEST_F(EServiceConfigLoaderTest, AFailedReadIsTriedThreeTimesMoreThenGivenUp) {
  WriteConfig("EService_Title = Help\n");
  // Must equal the address the loader builds, since the fault is set on it and the log lines are
  // compared with it.
  const std::string url = "file://" + ConfigPath().string();
  engine::WWW::AddFault(url, engine::WWW::Fault::Fail("disk error"));
  EXPECT_EQ(LoadAndWait(), 1);
  // The fault stays set for all attempts: the first and three retries make four.
  EXPECT_EQ(Logged("load ServiceConfig from url " + url), 4);
  EXPECT_EQ(Logged("disk error"), 4);
  EXPECT_EQ(Logged("given up after 3 retries", engine::LogType::Error), 1);
  EXPECT_FALSE(EServiceConfigLoader::serviceCfgDict());
  EXPECT_FALSE(LoaderAlive());
}

TEST_F(EServiceConfigLoaderTest, AReadThatTakesTooLongTimesOutAndARetryCanSucceed) {
  WriteConfig("EService_Title = Help\n");
  const std::string url = "file://" + ConfigPath().string();
  engine::WWW::AddFault(url, engine::WWW::Fault::Hold());
  int calls = 0;
  EServiceConfigLoader::Load([&calls] { ++calls; });
  Frames(15);  // 1.5 s
  EXPECT_EQ(Logged("timeout"), 0);
  // 25 frames in all, 2.5 s, so the first attempt has passed its 2 s limit and the second is still
  // within its own.
  Frames(10);
  EXPECT_EQ(Logged("load serviceCfg " + url + " timeout"), 1);
  EXPECT_EQ(calls, 0) << "a retry follows";
  // The fault goes first so that a further attempt is not held again; then the reads of this
  // address are let go.
  engine::WWW::ClearFaults();
  engine::WWW::Release(url);
  ASSERT_TRUE(RunUntil([&calls] { return calls > 0; }, 0.1f, 100));
  Frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(EServiceConfigLoader::get("EService_Title"), "Help");
  EXPECT_FALSE(LoaderAlive());
}

TEST_F(EServiceConfigLoaderTest, AReadThatNeverEndsIsTriedFourTimesOfTwoSecondsThenReportedOnce) {
  WriteConfig("EService_Title = Help\n");
  const std::string url = "file://" + ConfigPath().string();
  engine::WWW::AddFault(url, engine::WWW::Fault::Hold());
  int calls = 0;
  EServiceConfigLoader::Load([&calls] { ++calls; });
  // Each attempt gives up after 2.0 s of frame time; four of them take 8 s.
  Frames(75);  // 7.5 s
  // At 7.5 s three attempts have ended, at about 2, 4 and 6 s, and the fourth is running. The ten
  // frames below lead to 8.5 s, past its end.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Logged("load serviceCfg " + url + " timeout"), 3);
  Frames(10);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Logged("load ServiceConfig from url " + url), 4);
  EXPECT_EQ(Logged("load serviceCfg " + url + " timeout"), 4);
  // Another 4 s, twice the limit of one attempt, in which a fifth attempt or a second callback
  // would show.
  Frames(40);
  EXPECT_EQ(calls, 1) << "the callback comes once";
  EXPECT_FALSE(LoaderAlive());
  EXPECT_EQ(EServiceConfigLoader::get("EService_Title"), "EService_Title");
}

}  // namespace
