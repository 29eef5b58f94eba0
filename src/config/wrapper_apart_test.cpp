// Wrappers built apart: on the worker, ahead of their step, and registered by
// the step itself on the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "config/config_log.h"
#include "config/config_test_support.h"
#include "config/wrapper_support.h"
#include "config_rows/error_config.pb.h"
#include "engine/background_jobs.h"

// Named: the tests of one folder are compiled together.
namespace wrapper_apart_test {

using config_pack::PackBuilder;

// Drives the shared DBProtoManager step by step and checks which thread builds each test wrapper,
// and when its result and log appear. The fixture writes a small error table, then ReadIndex takes
// the reader as far as Creating, where the worker has its share and no wrapper is registered yet.
// Each test makes the remaining steps or clears the reader. The wrappers note their construction
// in one shared record, read back for order, count and thread. BackgroundJobs::Finish is the
// barrier that makes the worker's part settled before it is checked.
config::error_config Error(int code, std::string content) { return ErrorRow(code, std::move(content)); }

// Constructions, from whichever thread builds.
struct Built {
  // Guards both vectors, which grow together: the thread at index i built the wrapper named at
  // index i.
  std::mutex mutex;
  std::vector<std::string> names;
  std::vector<std::thread::id> threads;
  void Add(std::string name) {
    std::lock_guard lock(mutex);
    names.push_back(std::move(name));
    threads.push_back(std::this_thread::get_id());
  }
  size_t size() {
    std::lock_guard lock(mutex);
    return names.size();
  }
  void Clear() {
    std::lock_guard lock(mutex);
    names.clear();
    threads.clear();
  }
};
// One record for the whole process, so SetUp has to empty it or a test would count the wrappers of
// the one before.
Built& Constructions() {
  static Built built;
  return built;
}

// Reads the error table whole, as the table-only wrappers do.
struct ErrorRows : BaseProtoData {
  ErrorRows() {
    for (const auto& row : wrapper_support::ReadWholeTable<config::error_config>(ConfigFile::error_config))
      contents.push_back(row.content());
    config_log::Warning("error rows read: " + std::to_string(contents.size()));
    // Added last, so a recorded name means the constructor ran to its end.
    Constructions().Add("rows");
  }
  std::vector<std::string> contents;
};
struct Plain : BaseProtoData {
  Plain() { Constructions().Add("plain"); }
};
// Each N is a type of its own, so several can be registered side by side: Numbered<3> records
// "n3".
template <int N>
struct Numbered : BaseProtoData {
  Numbered() { Constructions().Add("n" + std::to_string(N)); }
};
struct Throwing : BaseProtoData {
  Throwing() {
    // Logged before the throw, to show that held messages survive a failed construction: Work
    // takes the log after its catch blocks.
    config_log::Error("throwing wrapper begins");
    throw std::runtime_error("table missing");
  }
};

// Gives all three functions. StartApart passes over a registration without both build and publish,
// and Create serves when the step gets there before the worker.
template <class W>
ConfigWrapperRegistration Apart(int position, const char* name) {
  return {position, name, &RegisterConfigWrapper<W>::Create, &RegisterConfigWrapper<W>::Build,
          &RegisterConfigWrapper<W>::Publish};
}
// Build and publish stay null, so the wrapper gets no entry in the worker's share and its step
// constructs it.
template <class W>
ConfigWrapperRegistration OnMain(int position, const char* name) {
  return {position, name, &RegisterConfigWrapper<W>::Create};
}

// Holds the engine's worker until opened: the jobs given after it wait.
class WorkerGate {
 public:
  WorkerGate() {
    // The job shares ownership of the state, so the gate may be destroyed while the job is still
    // waking up.
    engine::BackgroundJobs::Run([state = state_]() -> engine::BackgroundJobs::Result {
      std::unique_lock lock(state->mutex);
      state->changed.wait(lock, [&state] { return state->open; });
      return {};
    });
  }
  // A test that returns early on a failed ASSERT still frees the worker; otherwise Finish in
  // TearDown would wait for ever.
  ~WorkerGate() { Open(); }
  void Open() {
    std::lock_guard lock(state_->mutex);
    state_->open = true;
    state_->changed.notify_all();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

class WrapperApartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Constructions().Clear();
    PackBuilder builder;
    // Three rows go in and the middle one fails to decode, so a whole read gives two: "one" and
    // "three".
    builder.Add(ConfigFile::error_config, Error(1, "one"));
    builder.AddRaw(22, "2", std::string("\x08\x02\x22\xff", 4));  // a row that does not decode
    builder.Add(ConfigFile::error_config, Error(3, "three"));
    folders_.WritePack(builder);
  }
  void TearDown() override { engine::BackgroundJobs::Finish(); }

  // The existence test, then the index taken in (which gives the worker its share).
  // `gate`, when given, holds the worker once it has read the index.
  DBProtoManager& ReadIndex(std::vector<ConfigWrapperRegistration> wrappers, std::unique_ptr<WorkerGate>* gate = nullptr,
                            bool checkOrder = false) {
    DBProtoManager& reader = DBProtoManager::Instance();
    // With checkOrder false the names and positions need not match the creation order: ErrorRows
    // may stand at 1, where the list has GameConfig.
    reader.SetWrapperRegistrations(std::move(wrappers), checkOrder);
    EXPECT_FALSE(reader.ReadIndexStep());
    if (gate) {
      // The index job must be over before the gate goes in, and the gate must be in before the
      // next step hands over the share, which then queues behind it.
      engine::BackgroundJobs::Finish();
      *gate = std::make_unique<WorkerGate>();
    }
    EXPECT_FALSE(reader.ReadIndexStep());
    EXPECT_EQ(reader.state(), DBProtoManager::State::Creating);
    return reader;
  }

  ConfigTestFolders folders_;
};

TEST_F(WrapperApartTest, BuiltOnTheWorkerAndRegisteredOnlyAtTheirStepWithTheirLogThen) {
  DBProtoManager& reader =
      ReadIndex({Apart<ErrorRows>(1, "ErrorRows"), OnMain<Plain>(2, "Plain"), Apart<Numbered<3>>(3, "Numbered")});
  engine::LogCapture log;
  engine::BackgroundJobs::Finish();  // the worker has built its share
  // Two of the three: Plain has no build function and waits for its step.
  EXPECT_EQ(Constructions().size(), 2u);
  EXPECT_EQ(ProtoManager::Instance().protoCount(), 0u) << "nothing is registered before its step";
  EXPECT_FALSE(log.Contains("error rows read")) << "the log waits for the step too";
  EXPECT_FALSE(log.Contains("config row does not decode"));

  EXPECT_TRUE(reader.ReadIndexStep());
  EXPECT_EQ(reader.state(), DBProtoManager::State::Ready);
  EXPECT_TRUE(MainState::g_isProtoInited);
  auto* rows = ProtoManager::Instance().getProto<ErrorRows>();
  ASSERT_TRUE(rows);
  // The row that does not decode is logged and left out, as on the main thread.
  EXPECT_EQ(rows->contents, (std::vector<std::string>{"one", "three"}));
  ASSERT_TRUE(ProtoManager::Instance().getProto<Plain>());
  ASSERT_TRUE(ProtoManager::Instance().getProto<Numbered<3>>());
  std::vector<std::string> messages;
  for (const auto& e : log.entries()) messages.push_back(e.message);
  // The decode error comes first because it is logged during the table read, before the
  // constructor reports its count.
  EXPECT_EQ(messages, (std::vector<std::string>{"config row does not decode: error_config key 2", "error rows read: 2"}));
  EXPECT_EQ(log.entries()[0].type, engine::LogType::Error);
  EXPECT_EQ(log.entries()[1].type, engine::LogType::Warning);
  // One read shows that the step published the worker's wrapper and did not construct it again.
  EXPECT_EQ(reader.store().wholeReads(22), 1);
  // Built apart, off the main thread; the plain one here.
  std::lock_guard lock(Constructions().mutex);
  // The order of building, not of position: the worker finished positions 1 and 3 before the step
  // reached 2.
  ASSERT_EQ(Constructions().names, (std::vector<std::string>{"rows", "n3", "plain"}));
  EXPECT_NE(Constructions().threads[0], std::this_thread::get_id());
  EXPECT_NE(Constructions().threads[1], std::this_thread::get_id());
  EXPECT_EQ(Constructions().threads[2], std::this_thread::get_id());
}

TEST_F(WrapperApartTest, AStepBuildsWhatTheWorkerHasNotBegunAndTheWorkerThenBuildsNothing) {
  std::unique_ptr<WorkerGate> gate;  // the worker is busy with something else throughout the steps
  DBProtoManager& reader = ReadIndex({Apart<ErrorRows>(1, "ErrorRows"), Apart<Numbered<2>>(2, "Numbered")}, &gate);
  engine::LogCapture log;
  // Both entries are still Waiting behind the gate, so the step marks them Taken and calls create
  // on this thread.
  EXPECT_TRUE(reader.ReadIndexStep());
  EXPECT_EQ(reader.state(), DBProtoManager::State::Ready);
  auto* rows = ProtoManager::Instance().getProto<ErrorRows>();
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->contents, (std::vector<std::string>{"one", "three"}));
  EXPECT_TRUE(ProtoManager::Instance().getProto<Numbered<2>>());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "config row does not decode: error_config key 2"));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "error rows read: 2"));
  gate->Open();
  // The share runs only now. The step that took the last registration also stopped it, so Work
  // returns before building.
  engine::BackgroundJobs::Finish();
  std::lock_guard lock(Constructions().mutex);
  EXPECT_EQ(Constructions().names, (std::vector<std::string>{"rows", "n2"})) << "each built once";
  for (std::thread::id id : Constructions().threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(WrapperApartTest, WhatAConstructorThrowsOnTheWorkerFailsTheReadingAtItsTurnAfterWhatItLogged) {
  const size_t share = DBProtoManager::kWrappersPerStep;
  std::vector<ConfigWrapperRegistration> wrappers;
  // Plain wrappers fill the first step exactly, which makes Throwing the first registration of the
  // second. With a share of 4, say, it would stand at position 5 and Numbered at 6.
  for (size_t i = 1; i <= share; ++i) wrappers.push_back(OnMain<Plain>(static_cast<int>(i), "Plain"));
  wrappers.push_back(Apart<Throwing>(static_cast<int>(share) + 1, "Throwing"));
  wrappers.push_back(Apart<Numbered<1>>(static_cast<int>(share) + 2, "Numbered"));
  DBProtoManager& reader = ReadIndex(std::move(wrappers));
  // The worker has already caught the exception and gone on to Numbered; the failure stays in the
  // entry until its turn.
  engine::BackgroundJobs::Finish();
  engine::LogCapture log;
  engine::QuietLog quiet;
  EXPECT_FALSE(reader.ReadIndexStep());
  EXPECT_EQ(reader.state(), DBProtoManager::State::Creating) << "not in the share before its own";
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
  // This step writes the held log, then the failure, then publishes Numbered. The reader ends as
  // Failed only after all registrations are taken.
  EXPECT_TRUE(reader.ReadIndexStep());
  EXPECT_EQ(reader.state(), DBProtoManager::State::Failed);
  EXPECT_FALSE(MainState::g_isProtoInited);
  EXPECT_EQ(reader.failureMessage(),
            "config table wrappers could not be created: config wrapper Throwing could not be created: table missing");
  ASSERT_GE(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[0].message, "throwing wrapper begins");
  EXPECT_EQ(log.entries()[1].message, "config wrapper Throwing could not be created: table missing");
  EXPECT_FALSE(ProtoManager::Instance().getProto<Throwing>());
  EXPECT_TRUE(ProtoManager::Instance().getProto<Numbered<1>>()) << "the rest are still created";
}

TEST_F(WrapperApartTest, RefusedRegistrationsAreNotBuiltOnTheWorker) {
  engine::QuietLog quiet;
  // Position 1 belongs to another class in the creation order.
  DBProtoManager& reader = ReadIndex({Apart<Numbered<1>>(1, "Numbered")}, nullptr, true);
  engine::BackgroundJobs::Finish();  // the worker has done all it was given
  EXPECT_EQ(Constructions().size(), 0u);
  while (!reader.ReadIndexStep()) {
  }
  EXPECT_EQ(reader.state(), DBProtoManager::State::Failed);
  EXPECT_NE(reader.failureMessage().find("config wrapper Numbered registered at position 1, which belongs to GameConfig"),
            std::string::npos);
  EXPECT_EQ(Constructions().size(), 0u);
}

// Holds its constructor until let go, so that the reader is cleared while the worker is in it.
std::atomic<bool> g_slowBegun{false};
// Atomic because the worker polls it while another thread sets it.
std::atomic<bool> g_slowLetGo{false};
struct Slow : BaseProtoData {
  Slow() {
    g_slowBegun = true;
    while (!g_slowLetGo) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Still reading the store when the clearing begins.
    wrapper_support::ReadWholeTable<config::error_config>(ConfigFile::error_config);
    Constructions().Add("slow");
  }
};

TEST_F(WrapperApartTest, ClearingWaitsForTheWorkersWrapperAndNothingIsBuiltAfter) {
  // Both flags are reset before the share is handed over: the worker may enter Slow at once, and a
  // later reset could wipe out its signal and leave the loop below waiting.
  g_slowBegun = false;
  g_slowLetGo = false;
  DBProtoManager& reader = ReadIndex(
      {Apart<Slow>(1, "Slow"), Apart<Numbered<2>>(2, "Numbered"), Apart<Numbered<3>>(3, "Numbered"), Apart<Numbered<4>>(4, "Numbered")});
  while (!g_slowBegun) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Let go a moment after the clearing has begun waiting for it.
  std::thread letGo([] {
    // The delay makes it likely, not certain, that Clear is already waiting. It needs its own
    // thread because Clear blocks this one until the constructor returns.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    g_slowLetGo = true;
  });
  engine::QuietLog quiet;
  reader.Clear();
  letGo.join();
  const size_t afterClear = Constructions().size();
  // At least one, not exactly one: if Slow is let go before the clearing marks the share stopped,
  // the worker may go on to later entries.
  EXPECT_GE(afterClear, 1u) << "the wrapper under construction was waited for";
  engine::BackgroundJobs::Finish();
  EXPECT_EQ(Constructions().size(), afterClear) << "the worker stopped with the clearing";
  EXPECT_EQ(reader.state(), DBProtoManager::State::Cleared);
  // Slow was built but no step took it, so it is dropped without being registered.
  EXPECT_EQ(ProtoManager::Instance().protoCount(), 0u);
}

}  // namespace wrapper_apart_test
