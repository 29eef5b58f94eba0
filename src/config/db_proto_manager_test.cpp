/*
 * Drives the config reader one step at a time against small packs in temporary application
 * folders, and checks what each step makes visible. Test wrappers leave a trace in one shared list
 * as they are constructed, so a test can tell which were created and in what order. A test writes
 * its files first, then touches the reader, whose constructor opens the pack, then chooses the
 * wrappers and steps until a step returns true. What is checked is the outcome: the state, the
 * ready flag, the rows, the fight templates, the failure message and the log.
 */
#include "config/db_proto_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "config/config_test_support.h"
#include "config_rows/error_config.pb.h"
#include "engine/application.h"
#include "engine/background_jobs.h"
#include "engine/behaviour.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player.h"

namespace {

using config_pack::PackBuilder;

config::error_config ErrorOf(int code, std::string content) { return ErrorRow(code, std::move(content)); }

// Keys run downward from 0 while contents count up: Rows(3) holds 0 "e0", -1 "e1" and -2 "e2". The
// last key is therefore 1 - count, which the tests look up to show that the index was taken in to
// its end.
PackBuilder Rows(int count) {
  PackBuilder builder;
  for (int i = 0; i < count; ++i) builder.Add(ConfigFile::error_config, ErrorOf(-i, "e" + std::to_string(i)));
  return builder;
}

// Wrappers for the creation step.
std::vector<std::string>& Created() {
  // The wrapper constructors take no arguments, so they report through this list. It lives as long
  // as the process and has to be emptied between tests.
  static std::vector<std::string> created;
  return created;
}
struct FirstWrapper : BaseProtoData {
  FirstWrapper() { Created().push_back("first"); }
};
// The exception text ends up at the tail of the reader's failure message, so the tests that
// compare that message depend on these exact words.
struct ThrowingWrapper : BaseProtoData {
  ThrowingWrapper() { throw std::runtime_error("table missing"); }
};
// The entry depends on what the registry holds while this constructor runs, so the one string
// "last after first" shows both that this wrapper was built and that FirstWrapper was already
// registered.
struct LastWrapper : BaseProtoData {
  // Sees the wrappers created before it.
  LastWrapper() { Created().push_back(ProtoManager::Instance().getProto<FirstWrapper>() ? "last after first" : "last"); }
};

std::vector<ConfigWrapperRegistration> TestWrappers(bool withThrowing) {
  // Listed against their places on purpose: 3 stands before 1, so the expected "first", "last
  // after first" comes out only if the places decide the order and not the list.
  std::vector<ConfigWrapperRegistration> wrappers = {
      {3, "LastWrapper", &RegisterConfigWrapper<LastWrapper>::Create},
      {1, "FirstWrapper", &RegisterConfigWrapper<FirstWrapper>::Create},
  };
  // Place 2 puts the failure between the other two, so a test can see whether LastWrapper is still
  // created after it.
  if (withThrowing) wrappers.push_back({2, "ThrowingWrapper", &RegisterConfigWrapper<ThrowingWrapper>::Create});
  return wrappers;
}

class DBProtoManagerTest : public ::testing::Test {
 protected:
  // The list outlives each test, unlike the reader and the registry, which the construction of
  // folders_ has already reset by the time this runs.
  void SetUp() override { Created().clear(); }
  ConfigTestFolders folders_;
};

TEST_F(DBProtoManagerTest, IndexOf2500LinesComesWholeWithTheSecondStepAndTheWrappersAThirdRaisesTheFlag) {
  folders_.WritePack(Rows(2500));
  folders_.WriteShipped("fight_config.wqz", "{\"key\":\"skill\"}\n\n{\"key\":\"buff\"}\n");
  // The first use of Instance() constructs the reader, which opens the pack there and then. The
  // pack must be written before this line, or the first step ends in Failed.
  DBProtoManager& reader = DBProtoManager::Instance();
  // The order check is off because these test names have no place in the real creation order; with
  // it on they would be refused, as a later test shows.
  reader.SetWrapperRegistrations(TestWrappers(false), false);

  std::vector<int> linesAfterStep;
  bool done = false;
  // The flag is looked at before each step, so the loop proves that it stays down until the last
  // one. The step that returns true is counted as well, which gives three entries.
  while (!done) {
    EXPECT_FALSE(MainState::g_isProtoInited);
    // The fight templates come with the index's end, a step before the wrappers.
    EXPECT_EQ(ProtoManager::Instance().getFightConfigs() != nullptr, reader.store().linesRead() == 2500);
    done = reader.ReadIndexStep();
    linesAfterStep.push_back(reader.store().linesRead());
  }
  // The existence test (the worker reads from there), the index taken in, the wrappers.
  EXPECT_EQ(linesAfterStep, (std::vector<int>{0, 2500, 2500}));
  EXPECT_TRUE(MainState::g_isProtoInited);
  EXPECT_EQ(reader.state(), DBProtoManager::State::Ready);
  EXPECT_EQ(Created(), (std::vector<std::string>{"first", "last after first"}));
  const std::vector<std::string>* fights = ProtoManager::Instance().getFightConfigs();
  ASSERT_TRUE(fights);
  // The blank line in the middle is kept as an empty template, while the newline that ends the
  // file adds no fourth one.
  EXPECT_EQ(*fights, (std::vector<std::string>{"{\"key\":\"skill\"}", "", "{\"key\":\"buff\"}"}));
  auto last = reader.GetConfigItem<config::error_config>(ConfigFile::error_config, -2499);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->content(), "e2499");
  EXPECT_TRUE(reader.ReadIndexStep()) << "a finished reading stays finished";
}

// More wrappers than two steps create, one of them thrown by its constructor or none.
std::vector<ConfigWrapperRegistration> ManyWrappers(size_t count, int throwingAt) {
  std::vector<ConfigWrapperRegistration> wrappers;
  // Places start at 1, so a throwingAt of 0 matches none and gives a list without a failing
  // wrapper.
  for (size_t i = 1; i <= count; ++i) {
    if (static_cast<int>(i) == throwingAt) {
      wrappers.push_back({throwingAt, "ThrowingWrapper", &RegisterConfigWrapper<ThrowingWrapper>::Create});
      continue;
    }
    // Create is a plain function pointer, so the lambda can capture nothing, not even i. The name
    // is taken from the length of the list instead: after a wrapper that throws at place 33, place
    // 34 records "w33".
    wrappers.push_back({static_cast<int>(i), "Wrapper", +[] { Created().push_back("w" + std::to_string(Created().size() + 1)); }});
  }
  return wrappers;
}

TEST_F(DBProtoManagerTest, WrappersAreCreatedAShareAStepAndTheFlagRisesWithTheLast) {
  folders_.WritePack(Rows(10));
  // With a share of 30 this is 65 wrappers: two full shares and a rest of 5, so the last step has
  // less than a share to do.
  const size_t share = DBProtoManager::kWrappersPerStep, count = 2 * share + 5;
  DBProtoManager& reader = DBProtoManager::Instance();
  reader.SetWrapperRegistrations(ManyWrappers(count, 0), false);
  std::vector<size_t> createdAfterStep;
  bool done = false;
  while (!done) {
    EXPECT_FALSE(MainState::g_isProtoInited);
    done = reader.ReadIndexStep();
    createdAfterStep.push_back(Created().size());
    // The second step already ends in Creating, but with nothing created. The condition therefore
    // picks the third and fourth steps, after 30 and 60 wrappers, where the reading is between
    // shares.
    if (!done && createdAfterStep.back() > 0) {
      EXPECT_EQ(reader.state(), DBProtoManager::State::Creating);
    }
  }
  // The existence test, the lines, then three shares.
  EXPECT_EQ(createdAfterStep, (std::vector<size_t>{0, 0, share, 2 * share, count}));
  ASSERT_EQ(Created().size(), count);
  EXPECT_EQ(Created().back(), "w" + std::to_string(count)) << "in their order";
  EXPECT_TRUE(MainState::g_isProtoInited);
  EXPECT_EQ(reader.state(), DBProtoManager::State::Ready);
  EXPECT_TRUE(reader.ReadIndexStep());
  EXPECT_EQ(Created().size(), count) << "a finished reading creates nothing more";
}

TEST_F(DBProtoManagerTest, AWrapperThatThrowsInALaterShareFailsTheReadingOnceTheRestAreCreated) {
  folders_.WritePack(Rows(10));
  const size_t share = DBProtoManager::kWrappersPerStep, count = 2 * share + 5;
  DBProtoManager& reader = DBProtoManager::Instance();
  // Place 33 lies in the second share (31 to 60), so a whole share is still to come when the
  // constructor throws.
  reader.SetWrapperRegistrations(ManyWrappers(count, static_cast<int>(share) + 3), false);
  engine::QuietLog quiet;
  int steps = 1;
  while (!reader.ReadIndexStep()) {
    // CreateStep looks at the collected failures once the creator reports that it has finished, so
    // a failure in the second share does not show in the state until the third is done.
    EXPECT_NE(reader.state(), DBProtoManager::State::Failed) << "not before the last share";
    ++steps;
  }
  // The count starts at 1 because the call that ends the loop is not counted inside it: existence
  // test, index, then shares of 30, 30 and 5.
  EXPECT_EQ(steps, 5);
  EXPECT_EQ(Created().size(), count - 1);
  EXPECT_EQ(reader.state(), DBProtoManager::State::Failed);
  EXPECT_FALSE(MainState::g_isProtoInited);
  EXPECT_EQ(reader.failureMessage(),
            "config table wrappers could not be created: config wrapper ThrowingWrapper could not be created: table missing");
}

TEST_F(DBProtoManagerTest, RowsAppearWithTheSecondStepHoweverFarTheWorkerHasGone) {
  folders_.WritePack(Rows(1500));
  DBProtoManager& reader = DBProtoManager::Instance();
  // An empty list is still a choice: it makes the reader create no wrappers, where leaving out
  // this call would bring in every static registration.
  reader.SetWrapperRegistrations({}, false);
  reader.ReadIndexStep();
  // The worker has read the whole index by now: the readers still see none of it.
  engine::BackgroundJobs::Finish();
  EXPECT_EQ(reader.state(), DBProtoManager::State::Reading);
  // The worker parses into a store of its own. The reader's store gets the rows when the second
  // step adopts that one, so a finished worker alone changes nothing here.
  EXPECT_EQ(reader.store().linesRead(), 0);
  EXPECT_FALSE(reader.GetConfigItem<config::error_config>(ConfigFile::error_config, 0));
  EXPECT_FALSE(ProtoManager::Instance().getFightConfigs());
  reader.ReadIndexStep();
  EXPECT_TRUE(reader.GetConfigItem<config::error_config>(ConfigFile::error_config, -999));
  EXPECT_TRUE(reader.GetConfigItem<config::error_config>(ConfigFile::error_config, -1499));
}

TEST_F(DBProtoManagerTest, TheSecondStepWaitsForAReadingStillOnTheWorker) {
  folders_.WritePack(Rows(3000));
  folders_.WriteShipped("fight_config.wqz", "{\"key\":\"skill\"}\n");
  DBProtoManager& reader = DBProtoManager::Instance();
  reader.SetWrapperRegistrations({}, false);
  // No wait between the steps: the second takes the whole reading whatever the worker's pace.
  EXPECT_FALSE(reader.ReadIndexStep());
  // This step blocks on the worker's future if the reading is still going. It returns false even
  // with no wrappers to create, because the creation stage is entered here and finished by the
  // next call.
  EXPECT_FALSE(reader.ReadIndexStep());
  EXPECT_EQ(reader.store().linesRead(), 3000);
  EXPECT_TRUE(reader.GetConfigItem<config::error_config>(ConfigFile::error_config, -2999));
  ASSERT_TRUE(ProtoManager::Instance().getFightConfigs());
  EXPECT_EQ(ProtoManager::Instance().getFightConfigs()->size(), 1u);
  EXPECT_TRUE(reader.ReadIndexStep());
  EXPECT_TRUE(MainState::g_isProtoInited);
}

TEST_F(DBProtoManagerTest, ARepeatedKeyReadOnTheWorkerIsStillLoggedAndTheFirstRowKept) {
  PackBuilder builder;
  builder.Add(ConfigFile::error_config, ErrorOf(5, "first five"));
  // This row is longer than the one it repeats, so the row after it is found only if this row's
  // own length is counted, although the row itself is dropped.
  builder.Add(ConfigFile::error_config, ErrorOf(5, "second five, a longer row"));
  builder.Add(ConfigFile::error_config, ErrorOf(6, "six"));
  folders_.WritePack(builder);
  engine::LogCapture log;
  ConfigTestFolders::ReadAllSteps();
  DBProtoManager& reader = DBProtoManager::Instance();
  // A repeated key is logged as an error but does not fail the reading.
  EXPECT_EQ(reader.state(), DBProtoManager::State::Ready);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "error_config, has contain the key : 5"));
  auto five = reader.GetConfigItem<config::error_config>(ConfigFile::error_config, 5);
  ASSERT_TRUE(five);
  EXPECT_EQ(five->content(), "first five");
  auto six = reader.GetConfigItem<config::error_config>(ConfigFile::error_config, 6);
  ASSERT_TRUE(six);
  EXPECT_EQ(six->content(), "six") << "the later offsets skip the repeated row's bytes";
}

TEST_F(DBProtoManagerTest, ClearWhileTheWorkerReadsLeavesNothingReadable) {
  folders_.WritePack(Rows(2000));
  folders_.WriteShipped("fight_config.wqz", "{\"key\":\"skill\"}\n");
  DBProtoManager& reader = DBProtoManager::Instance();
  reader.SetWrapperRegistrations({}, false);
  reader.ReadIndexStep();
  // Clear gives up the reader's share of the pending reading. The job holds its own shared pointer
  // to it, so the worker can go on writing there until it is done.
  reader.Clear();
  engine::BackgroundJobs::Finish();
  EXPECT_EQ(reader.state(), DBProtoManager::State::Cleared);
  // In the Cleared state a step returns true at once, so a coroutine still stepping the reader
  // would end instead of looping on.
  EXPECT_TRUE(reader.ReadIndexStep());
  EXPECT_TRUE(reader.ReadIndexStep());
  EXPECT_FALSE(ProtoManager::Instance().getFightConfigs()) << "the worker's reading is dropped, not taken in";
  EXPECT_EQ(reader.store().linesRead(), 0);
  EXPECT_FALSE(reader.GetConfigItem<config::error_config>(ConfigFile::error_config, 0));
  EXPECT_FALSE(MainState::g_isProtoInited);
}

TEST_F(DBProtoManagerTest, FailuresEndTheReadingWithAMessageInsteadOfWaiting) {
  struct Case {
    const char* name;
    void (*prepare)(const ConfigTestFolders&);
    bool throwingWrapper;
    std::string message;
  };
  const Case cases[] = {
      {"missing index",
       [](const ConfigTestFolders& f) { f.WriteShipped("config_big_file.wqz", ""); }, false, "could not open file "},
      {"missing pack",
       [](const ConfigTestFolders& f) { f.WriteShipped("db_index.txt", "22;1;0\n"); }, false, "could not open file "},
      {"malformed line",
       [](const ConfigTestFolders& f) {
         // An empty pack file is enough to get past the first step, which fails when the pack is
         // not open. Without it the index would not be read at all.
         f.WriteShipped("config_big_file.wqz", "");
         // The second line has two fields where three are needed. The good lines around it show
         // that the message counts lines from 1 and quotes the one at fault.
         f.WriteShipped("db_index.txt", "22;1;0\n22;2\n22;3;0\n");
       },
       false, "malformed config index line 2: 22;2"},
      {"negative length",
       [](const ConfigTestFolders& f) {
         f.WriteShipped("config_big_file.wqz", "");
         f.WriteShipped("db_index.txt", "22;1;-4\n");
       },
       false, "malformed config index line 1: 22;1;-4"},
      {"wrapper that throws", [](const ConfigTestFolders& f) { f.WritePack(Rows(3)); }, true,
       "config table wrappers could not be created: config wrapper ThrowingWrapper could not be created: table missing"},
  };
  for (const Case& c : cases) {
    // A failed reader stays failed and keeps its pack, so each case starts with a new one. The
    // folder is emptied too: the pack written for "missing index" would otherwise still be there
    // for "missing pack".
    ConfigTestFolders::ResetConfigState();
    Created().clear();
    std::filesystem::remove_all(folders_.shipped());
    c.prepare(folders_);
    engine::LogCapture log;
    ConfigTestFolders::ReadAllSteps(TestWrappers(c.throwingWrapper));
    DBProtoManager& reader = DBProtoManager::Instance();
    EXPECT_EQ(reader.state(), DBProtoManager::State::Failed) << c.name;
    // Compared as a part of the message, because the "could not open file" cases go on with a path
    // in the test's temporary folder.
    EXPECT_NE(reader.failureMessage().find(c.message), std::string::npos) << c.name << ": " << reader.failureMessage();
    EXPECT_FALSE(MainState::g_isProtoInited) << c.name;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "config tables are not ready: " + reader.failureMessage())) << c.name;
    // A malformed index, parsed on the worker, is still logged with its path.
    if (c.message.starts_with("malformed")) {
      // The bracket begins the index path, which the step adds when it logs the store's error; the
      // failure message itself carries no path.
      EXPECT_TRUE(log.Contains(engine::LogType::Error, c.message + " (")) << c.name;
    }
    if (c.throwingWrapper) {
      EXPECT_EQ(Created(), (std::vector<std::string>{"first", "last after first"})) << "the others are still created";
    }
  }
}

TEST_F(DBProtoManagerTest, DownloadedCopyWinsOverTheShippedOne) {
  PackBuilder shipped;
  shipped.Add(ConfigFile::error_config, ErrorOf(1, "shipped"));
  folders_.WritePack(shipped);
  PackBuilder downloaded;
  downloaded.Add(ConfigFile::error_config, ErrorOf(1, "downloaded"));
  // Written directly, since the fixture's WritePack goes to the shipped folder. Both copies use
  // key 1, so the content tells which one was read.
  ASSERT_TRUE(downloaded.WriteTo(folders_.downloaded()));
  ConfigTestFolders::ReadAllSteps();
  auto row = DBProtoManager::Instance().GetConfigItem<config::error_config>(ConfigFile::error_config, 1);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->content(), "downloaded");
}

TEST_F(DBProtoManagerTest, MissingFightFileIsLoggedAndStartUpGoesOn) {
  folders_.WritePack(Rows(2));
  engine::LogCapture log;
  ConfigTestFolders::ReadAllSteps();
  EXPECT_TRUE(MainState::g_isProtoInited);
  // Without the file's text the reader logs and returns before it sets any templates, so the
  // registry has no list at all rather than an empty one.
  EXPECT_FALSE(ProtoManager::Instance().getFightConfigs());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "could not open file "));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "fight_config.wqz"));
}

TEST_F(DBProtoManagerTest, GetAllItemKeepsTheTableForLaterReads) {
  folders_.WritePack(Rows(3));
  ConfigTestFolders::ReadAllSteps();
  DBProtoManager& reader = DBProtoManager::Instance();
  auto rows = reader.GetAllItem<config::error_config>(ConfigFile::error_config);
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->size(), 3u);
  // The capture starts after the first whole read, so the warnings counted below are those of the
  // second read and the single lookup.
  engine::LogCapture log;
  auto again = reader.GetAllItem<config::error_config>(ConfigFile::error_config);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->size(), 3u);
  EXPECT_TRUE(reader.GetConfigItem<config::error_config>(ConfigFile::error_config, 0));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST_F(DBProtoManagerTest, ClearClosesThePack) {
  folders_.WritePack(Rows(3));
  ConfigTestFolders::ReadAllSteps();
  DBProtoManager& reader = DBProtoManager::Instance();
  reader.Clear();
  EXPECT_EQ(reader.state(), DBProtoManager::State::Cleared);
  // A lookup after Clear gives a null pointer, so callers that test the result need no special
  // case for a closed reader.
  EXPECT_FALSE(reader.GetConfigItem<config::error_config>(ConfigFile::error_config, 0));
}

TEST_F(DBProtoManagerTest, WrappersOutOfTheirPlaceInTheCreationOrderAreRefused) {
  folders_.WritePack(Rows(1));
  std::vector<ConfigWrapperRegistration> wrappers = {
      {1, "FirstWrapper", &RegisterConfigWrapper<FirstWrapper>::Create},
  };
  ConfigTestFolders::ReadAllSteps(wrappers, true);
  DBProtoManager& reader = DBProtoManager::Instance();
  EXPECT_EQ(reader.state(), DBProtoManager::State::Failed);
  EXPECT_NE(reader.failureMessage().find("config wrapper FirstWrapper registered at position 1, which belongs to GameConfig"),
            std::string::npos);
  // The place is checked before the wrapper is constructed, so a refused registration leaves no
  // trace in the list.
  EXPECT_TRUE(Created().empty());

  // The failed reader would return true from every step without trying the new list, so it has to
  // be replaced first.
  ConfigTestFolders::ResetConfigState();
  // Both entries carry the name that belongs at place 1, so they pass the place check and the
  // repetition is what gets refused. The first is still created, which leaves just "first" in the
  // list.
  std::vector<ConfigWrapperRegistration> twice = {
      {1, "GameConfig", &RegisterConfigWrapper<FirstWrapper>::Create},
      {1, "GameConfig", &RegisterConfigWrapper<LastWrapper>::Create},
  };
  ConfigTestFolders::ReadAllSteps(twice, true);
  EXPECT_NE(DBProtoManager::Instance().failureMessage().find("config wrapper GameConfig registered twice at position 1"),
            std::string::npos);
  EXPECT_EQ(Created(), std::vector<std::string>{"first"});
}

// The start-up runs the reading as a coroutine of one of its behaviours.
class ConfigHost : public engine::Behaviour {};

TEST_F(DBProtoManagerTest, AsACoroutineTheReadingTakesOneFramePerStep) {
  folders_.WritePack(Rows(2500));
  engine::PlayerSettings settings;
  // The player gets the paths already in force, so it works in the same folders the pack was
  // written to.
  settings.data_path = engine::Application::dataPath();
  settings.documents_path = engine::Application::persistentDataPath();
  settings.cache_path = engine::Application::temporaryCachePath();
  engine::Player player(settings);
  DBProtoManager& reader = DBProtoManager::Instance();
  reader.SetWrapperRegistrations(TestWrappers(false), false);
  auto* host = engine::GameObject::Create("Main")->AddComponent<ConfigHost>();
  // The coroutine runs up to its first wait inside this call, so the first step is done before any
  // frame is played.
  host->StartCoroutine(reader.StartReadKeyFile());  // frame 1: the existence test
  EXPECT_EQ(reader.state(), DBProtoManager::State::Reading);
  EXPECT_EQ(reader.store().linesRead(), 0);
  std::vector<int> lines;
  // Each frame resumes the coroutine for one step. The third step returns true, which ends its
  // loop, so two frames are enough after the start.
  for (int frame = 2; frame <= 3; ++frame) {
    EXPECT_FALSE(MainState::g_isProtoInited) << frame;
    player.StepFrame(1 / 30.0f);
    lines.push_back(reader.store().linesRead());
  }
  // Frame 2 takes in the index the worker read, frame 3 creates the wrappers.
  EXPECT_EQ(lines, (std::vector<int>{2500, 2500}));
  EXPECT_TRUE(MainState::g_isProtoInited);
  EXPECT_EQ(Created(), (std::vector<std::string>{"first", "last after first"}));
}

}  // namespace
