// The world chat while it pours: 500 pushes arrive in one frame, then 5 a
// second for 10 minutes of frame time, with the chat popup on the world tab
// and the mini chat showing. Each frame's CPU should stay flat (goal: under
// 1 ms in a release build: one cell is laid out a frame) and what is kept
// stays bounded: 20 cells, 5 mini-chat lines, 30 lines in each history and
// cache. The counters report what was kept at the end.
#include <benchmark/benchmark.h>

#include <string>

#include "chat/module_chat.pb.h"
#include "core/msg_manager.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/player.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "player/model/player_data.h"
#include "social/chat/channel_panel.h"
#include "social/chat/chat_mini.h"
#include "social/chat/chat_popup.h"
#include "social/social_prefabs.h"
#include "widgets/cards/card_prefabs.h"

namespace {

constexpr float kDt = 1.0f / 30.0f;
constexpr int kBurst = 500;
constexpr int kFramesPerPush = 6;                // 5 a second at 30 frames a second
constexpr int kSteadyFrames = 10 * 60 * 30;      // 10 minutes

void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Debug::SetEchoToStderr(false);
  SocialPrefabs::Register();
  CardPrefabs::Register();
}

void Push(int n) {
  module_chat::PBMsgChatSpeakRes res;
  module_chat::PBChatContent2* line = res.mutable_chat_content();
  line->set_speaker_id(20000 + n % 50);
  line->set_speaker_name("Consort " + std::to_string(n % 50));
  line->mutable_role_display()->set_main_hero_id(10001);
  line->mutable_role_display()->set_face_id(10001);
  line->mutable_content()->set_channel_type(1);
  line->mutable_content()->set_content_type(1);
  line->mutable_content()->set_content(n % 7 == 0 ? "#hh_5#" : "The plum trees are in bloom, line " + std::to_string(n));
  PlayerData::Instance().SetChatData(&res);
}

// One frame of the stream: a push every sixth frame after the burst.
void BM_WorldChatBurstFrame(benchmark::State& state) {
  Prepare();
  engine::Screen::SetResolution(640, 960);
  engine::Player player;
  MsgManager::clearInstance();
  PlayerData::clearInstance();
  PlayerData::Instance().roleName = "Lady Wen";
  engine::GameObject* screens = engine::GameObject::Create("Screens");
  ChatMiniManager::Create(screens->transform(), {0, -480, 0});
  player.StepFrame(kDt);
  if (ChatMiniManager* mini = ChatMiniManager::Instance()) mini->ShowChatMini("bench");
  auto* popup = engine::Instantiate(engine::Resources::Load<engine::GameObject>(ChatPopup::kPath))->GetComponent<ChatPopup>();
  player.StepFrame(kDt);
  popup->initialize(nullptr);  // the world tab, as a popup opened without a bundle
  for (int i = 0; i < kBurst; ++i) Push(i);
  int frame = 0;
  int pushed = kBurst;
  for (auto _ : state) {
    if (frame % kFramesPerPush == 0) Push(pushed++);
    player.StepFrame(kDt);
    if (++frame >= kSteadyFrames) {
      state.PauseTiming();
      frame = 0;
      state.ResumeTiming();
    }
  }
  ChannelPanel* world = popup->mPublicChannel.get();
  ChatMiniManager* mini = ChatMiniManager::Instance();
  const PlayerData& p = PlayerData::Instance();
  state.counters["cells"] = static_cast<double>(world ? world->cells().size() : 0);
  state.counters["waiting"] = static_cast<double>(world ? world->waiting() : 0);
  state.counters["miniLines"] = static_cast<double>(mini && mini->mChatWindow ? mini->mChatWindow->lines().size() : 0);
  state.counters["miniWaiting"] = static_cast<double>(mini && mini->mChatWindow ? mini->mChatWindow->waiting() : 0);
  state.counters["history"] = static_cast<double>(p.mPublicChannelData.size());
  state.counters["caches"] = static_cast<double>(p.mPublicChannelCacheData.size() + p.mGuildChannelCacheData.size() +
                                                 p.mPrivateChannelCacheData.size());
  if (world && world->cells().size() > ChannelPanel::maxChatItemNum) state.SkipWithError("more than 20 cells kept");
  if (p.mPublicChannelData.size() > PlayerData::kChatHistoryMax) state.SkipWithError("the history grew past 30");
}
BENCHMARK(BM_WorldChatBurstFrame)->Unit(benchmark::kMicrosecond)->Iterations(kSteadyFrames);

}  // namespace

BENCHMARK_MAIN();
