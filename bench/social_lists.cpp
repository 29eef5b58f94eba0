// The mailbox and the friends list with 100, 300 and 1000 rows: the frame in
// which the list arrives, its rows are made and their panel first draws them,
// and the frame in which the filled popup closes. The cost must grow no faster
// than the rows do, and a 100-row frame stays under 4 ms of CPU in a release build.
// The first-frame benchmarks also count the heap blocks and engine objects a row makes;
// every benchmark marks its timed spans for callgrind's instruction count (instruction_spans.h).
// What a close leaves to free, which the client frees a budget a frame in the frames after,
// is freed untimed before the next popup, as the client's later frames would.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "instruction_spans.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/player.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "engine/test_support.h"
#include "friend/module_friend.pb.h"
#include "mail/module_mail.pb.h"
#include "player/model/player_data.h"
#include "social/friends/friends_item.h"
#include "social/friends/friends_popup.h"
#include "social/mail/mail_popup.h"
#include "social/social_prefabs.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_root.h"
#include "widgets/cards/card_prefabs.h"

namespace {

class ListFixture {
 public:
  ListFixture() {
    engine::Debug::SetEchoToStderr(false);
    SocialPrefabs::Register();
    CardPrefabs::Register();
    root_ = engine::GameObject::Create("UI Root");
    root_->AddComponent<uikit::UIRoot>();
    root_->AddComponent<uikit::UIPanel>();
  }

  // A fresh popup under the root, past its first frame.
  template <class T>
  T* Open(const char* path) {
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load<engine::GameObject>(path), root_->transform());
    player.StepFrame(0.033f);
    return go->GetComponent<T>();
  }
  void Close(engine::Component* popup) {
    engine::Object::Destroy(popup->gameObject());
    player.StepFrame(0.033f);
  }
  // What the close frame left to free, which the client frees a budget a frame over the
  // frames after it: kept, it would pile up from one timed popup to the next.
  void FreeTheRest() { engine::World::Instance().FreeAllDead(); }

  engine::Player player;

 private:
  engine::ScopedAppFolders folders_;
  engine::GameObject* root_ = nullptr;
};

std::unique_ptr<ListFixture>& FixtureSlot() {
  static std::unique_ptr<ListFixture> fixture;
  return fixture;
}

ListFixture& Fixture() {
  if (!FixtureSlot()) FixtureSlot() = std::make_unique<ListFixture>();
  return *FixtureSlot();
}

// The heap blocks and engine objects (game objects and components) the timed frames made,
// and the heap bytes they left in use.
class RowCosts {
 public:
  void Begin() {
    blocks_ -= bench::AllocationCount();
    objects_ -= engine::Object::CreatedCount();
    bytes_ -= static_cast<double>(mallinfo2().uordblks);
  }
  void End() {
    blocks_ += bench::AllocationCount();
    objects_ += engine::Object::CreatedCount();
    bytes_ += static_cast<double>(mallinfo2().uordblks);
    ++frames_;
  }
  void Report(benchmark::State& state, size_t rows) const {
    state.counters["rows"] = static_cast<double>(rows);
    if (rows == 0 || frames_ == 0) return;
    const double per = static_cast<double>(frames_) * static_cast<double>(rows);
    state.counters["blocks_a_row"] = static_cast<double>(blocks_) / per;
    state.counters["objects_a_row"] = static_cast<double>(objects_) / per;
    state.counters["bytes_a_row"] = bytes_ / per;
  }

 private:
  double bytes_ = 0;
  long blocks_ = 0;
  int64_t objects_ = 0;
  long frames_ = 0;
};

// Half read, half unread, with and without attachments, sent a minute apart.
void FillMailbox(int n) {
  PlayerData& player = PlayerData::Instance();
  player.mails.clear();
  std::vector<module_mail::PBMailInfo> mails;
  for (int i = 0; i < n; ++i) {
    module_mail::PBMailInfo m;
    m.set_mailid(static_cast<uint32_t>(i + 1));
    m.set_mailtype(4);
    m.set_mailstatus(i % 2 ? 2 : 1);
    m.set_sendtime(1'800'000'000'000 - 60'000LL * i);
    m.set_be_attached(i % 3 == 0);
    mails.push_back(m);
  }
  player.set_MailList(mails);
}

// Friends of every level and power, a third online, in each energy state.
module_friend::PBMsgS2CQueryListRes Friends(int n) {
  module_friend::PBMsgS2CQueryListRes res;
  for (int i = 0; i < n; ++i) {
    module_friend::PBFriend* fr = res.add_friend_list();
    fr->set_status(i % 4);
    fr->set_online_flag(i % 3 == 0 ? 1 : 0);
    module_define::PBRoleDisplay* who = fr->mutable_role_display();
    who->set_role_id(100000 + i);
    who->set_role_name("Friend " + std::to_string(i));
    who->set_role_lvl(1 + i % 80);
    who->set_power(1000 + 37 * i);
    who->set_face_id(101);
  }
  res.set_max_friend_num(n);
  return res;
}

// The popup opened and filled, past the frame that first draws its rows.
MailPopup* OpenMailbox(ListFixture& f) {
  MailPopup* box = f.Open<MailPopup>(MailPopup::kPath);
  box->CleanAndShow();
  f.player.StepFrame(0.033f);
  return box;
}

FriendsPopup* OpenFriends(ListFixture& f, const module_friend::PBMsgS2CQueryListRes& res) {
  FriendsPopup* popup = f.Open<FriendsPopup>(FriendsPopup::kPath);
  popup->SetContent(res);
  popup->Refresh();
  f.player.StepFrame(0.033f);
  return popup;
}

void BM_MailboxFirstFrame(benchmark::State& state) {
  ListFixture& f = Fixture();
  FillMailbox(static_cast<int>(state.range(0)));
  size_t rows = 0;
  RowCosts costs;
  bench::InstructionSpans counter;
  // One box first, untimed: what the first popup of a run loads once (fonts, prefabs) is no row's cost.
  f.Close(OpenMailbox(f));
  f.FreeTheRest();
  for (auto _ : state) {
    state.PauseTiming();
    MailPopup* box = f.Open<MailPopup>(MailPopup::kPath);
    state.ResumeTiming();
    costs.Begin();
    counter.Begin();
    box->CleanAndShow();
    f.player.StepFrame(0.033f);
    counter.End();
    costs.End();
    state.PauseTiming();
    rows = box->rows().size();
    f.Close(box);
    f.FreeTheRest();
    state.ResumeTiming();
  }
  PlayerData::Instance().mails.clear();
  costs.Report(state, rows);
  counter.Report(state);
}
BENCHMARK(BM_MailboxFirstFrame)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_FriendsListFirstFrame(benchmark::State& state) {
  ListFixture& f = Fixture();
  const module_friend::PBMsgS2CQueryListRes res = Friends(static_cast<int>(state.range(0)));
  size_t rows = 0;
  RowCosts costs;
  bench::InstructionSpans counter;
  f.Close(OpenFriends(f, res));
  f.FreeTheRest();
  for (auto _ : state) {
    state.PauseTiming();
    FriendsPopup* popup = f.Open<FriendsPopup>(FriendsPopup::kPath);
    state.ResumeTiming();
    costs.Begin();
    counter.Begin();
    popup->SetContent(res);
    popup->Refresh();
    f.player.StepFrame(0.033f);
    counter.End();
    costs.End();
    state.PauseTiming();
    rows = popup->friendItems().size();
    f.Close(popup);
    f.FreeTheRest();
    state.ResumeTiming();
  }
  costs.Report(state, rows);
  counter.Report(state);
}
BENCHMARK(BM_FriendsListFirstFrame)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

size_t RowCount(MailPopup* box) { return box->rows().size(); }
size_t RowCount(FriendsPopup* popup) { return popup->friendItems().size(); }

// The frame in which a filled popup closes: its rows' widgets leave their panels
// and every object below it is destroyed.
// Writes over more memory than the caches hold, so that what a popup's rows use is read
// from memory again, as when a player closes a list after other screens ran.
void EvictCaches() {
  static std::vector<char> room(64u << 20);  // twice the last-level cache of the machines measured
  for (size_t i = 0; i < room.size(); i += 64) room[i] = static_cast<char>(room[i] + 1);
  benchmark::DoNotOptimize(room.data());
}

// `cold`: the rows are out of the caches when the close begins.
template <class OpenFn>
void TimeClose(benchmark::State& state, ListFixture& f, OpenFn open, bool cold = false) {
  size_t rows = 0;
  bench::InstructionSpans counter;
  f.Close(open());
  f.FreeTheRest();
  for (auto _ : state) {
    state.PauseTiming();
    auto* popup = open();
    rows = RowCount(popup);
    if (cold) EvictCaches();
    state.ResumeTiming();
    counter.Begin();
    f.Close(popup);
    counter.End();
    state.PauseTiming();
    f.FreeTheRest();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(rows);
  counter.Report(state);
}

void BM_MailboxClose(benchmark::State& state) {
  ListFixture& f = Fixture();
  FillMailbox(static_cast<int>(state.range(0)));
  TimeClose(state, f, [&f] { return OpenMailbox(f); });
  PlayerData::Instance().mails.clear();
}
BENCHMARK(BM_MailboxClose)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_FriendsListClose(benchmark::State& state) {
  ListFixture& f = Fixture();
  const module_friend::PBMsgS2CQueryListRes res = Friends(static_cast<int>(state.range(0)));
  TimeClose(state, f, [&f, &res] { return OpenFriends(f, res); });
}
BENCHMARK(BM_FriendsListClose)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same closes with the rows out of the caches: at 100 rows the popup fits in them after
// its open, at 1000 it does not, so the warm closes above compare unlike costs.
void BM_MailboxCloseCold(benchmark::State& state) {
  ListFixture& f = Fixture();
  FillMailbox(static_cast<int>(state.range(0)));
  TimeClose(state, f, [&f] { return OpenMailbox(f); }, true);
  PlayerData::Instance().mails.clear();
}
BENCHMARK(BM_MailboxCloseCold)->Arg(100)->Arg(300)->Arg(1000)->Iterations(40)->Unit(benchmark::kMillisecond);

void BM_FriendsListCloseCold(benchmark::State& state) {
  ListFixture& f = Fixture();
  const module_friend::PBMsgS2CQueryListRes res = Friends(static_cast<int>(state.range(0)));
  TimeClose(state, f, [&f, &res] { return OpenFriends(f, res); }, true);
}
BENCHMARK(BM_FriendsListCloseCold)->Arg(100)->Arg(300)->Arg(1000)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The scene goes before exit: the engine's per-thread lists, which destroying it uses, do not outlive main.
  FixtureSlot().reset();
  return 0;
}
