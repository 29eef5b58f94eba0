#include "engine/player.h"

#include <filesystem>
#include <stdexcept>
#include <thread>

#include "engine/application.h"
#include "engine/audio_source.h"
#include "engine/background_jobs.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/native_messages.h"
#include "engine/physics.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "engine/render_settings.h"
#include "engine/render_texture.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/screen.h"
#include "engine/screen_capture.h"
#include "engine/system_info.h"
#include "engine/time.h"
#include "engine/touch_screen_keyboard.h"
#include "engine/world.h"
#include "engine/www.h"

#if __has_include("engine/animation.h")
#include "engine/animation.h"
#define ENGINE_HAS_ANIMATION 1
#endif

namespace engine {
namespace {

// Animation events fire between the invokes and LateUpdate.
void RunAnimationPhase() {
#ifdef ENGINE_HAS_ANIMATION
  Animation::UpdateAll();
#endif
}

void ResetEngineState() {
  // Work still running belongs to the run that gave it: it ends here.
  BackgroundJobs::Finish();
  World::Instance().Reset();
  Time::Reset();
  Input::Reset();
  Screen::Reset();
  TouchScreenKeyboard::Reset();
  SystemInfo::Reset();
  NativeMessages::Clear();
  SceneManager::Reset();
  Resources::Reset();
  PlayerPrefs::Reset();
  Application::ClearQuitRequest();
  Application::ClearOpenedURLs();
  WWW::ClearFaults();
  AudioSource::ClearPointPlays();
  ScreenCapture::ClearReads();
  Physics::Reset();
  RenderSettings::Reset();
  LightmapSettings::Reset();
  RenderTexture::set_active(nullptr);
  Graphics::ClearScreenDraws();
}

}  // namespace

Player::Player(PlayerSettings settings) : settings_(std::move(settings)) {
  if (current_) throw std::logic_error("only one player can run at a time");
  current_ = this;
  ResetEngineState();
  Application::SetPaths(settings_.data_path, settings_.documents_path, settings_.cache_path);
  Application::set_targetFrameRate(settings_.target_frame_rate);
  Application::SetPlaying(true);
  if (settings_.random_seed) {
    Random::InitState(*settings_.random_seed);
  } else {
    Random::InitState(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  }
}

Player::~Player() {
  ResetEngineState();
  Application::SetPlaying(false);
  current_ = nullptr;
}

void Player::StepFrame(float dt) {
  if (quit_) return;
  World& world = World::Instance();
  Time::BeginFrame(dt);
  Input::BeginFrame();
  world.set_phase(FramePhase::SceneLoad);
  SceneManager::ProcessPending();
  world.set_phase(FramePhase::NativeMessages);
  if (settings_.wait_for_background_jobs) BackgroundJobs::Finish();
  else BackgroundJobs::DeliverFinished();
  NativeMessages::DeliverPending();
  world.set_phase(FramePhase::Application);
  DeliverRequests();
  if (quit_) return;
  world.set_phase(FramePhase::FixedUpdate);
  world.RunFixedUpdate();
  world.set_phase(FramePhase::Start);
  world.RunStarts();
  world.set_phase(FramePhase::Update);
  world.RunUpdate();
  world.set_phase(FramePhase::Coroutines);
  world.coroutines().ResumeWaiting();
  world.set_phase(FramePhase::Invokes);
  world.invokes().RunDue();
  world.set_phase(FramePhase::Animation);
  RunAnimationPhase();
  world.set_phase(FramePhase::LateUpdate);
  world.RunLateUpdate();
  world.set_phase(FramePhase::EndOfFrame);
  world.coroutines().ResumeEndOfFrame();
  world.set_phase(FramePhase::Destroy);
  world.RunDestroys();
  world.set_phase(FramePhase::Idle);
  Input::EndFrame();
  if (Application::quitRequested() || quit_requested_) Quit();
}

void Player::DeliverRequests() {
  World& world = World::Instance();
  // Taken whole first: a behaviour may ask for more while one is delivered.
  std::vector<AppRequest> requests = std::move(app_requests_);
  app_requests_.clear();
  for (AppRequest r : requests) {
    if (quit_) break;
    if (r == AppRequest::Pause || r == AppRequest::Resume) {
      SetPaused(r == AppRequest::Pause);
    } else {
      world.BroadcastFocus(r == AppRequest::Focus);
    }
  }
  if (quit_requested_) Quit();
}

void Player::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) StepFrame(dt);
}

int Player::RunUntil(const std::function<bool()>& done, float dt, int max_frames) {
  for (int i = 1; i <= max_frames; ++i) {
    StepFrame(dt);
    if (done()) return i;
  }
  return -1;
}

void Player::RequestPause(bool paused) { app_requests_.push_back(paused ? AppRequest::Pause : AppRequest::Resume); }

void Player::SetPaused(bool paused) {
  if (quit_ || paused == paused_) return;
  paused_ = paused;
  World::Instance().BroadcastPause(paused);
  // The phone may end a paused app: the store goes to disk, off the frame.
  if (paused) PlayerPrefs::SaveInBackground();
}

void Player::RequestFocus(bool focused) { app_requests_.push_back(focused ? AppRequest::Focus : AppRequest::Blur); }

void Player::DeliverRequestsNow() {
  World& world = World::Instance();
  if (quit_ || world.phase() != FramePhase::Idle) return;
  world.set_phase(FramePhase::Application);
  DeliverRequests();
  // A quit among them has ended the frame loop already.
  world.set_phase(FramePhase::Idle);
}

void Player::Quit() {
  if (quit_) return;
  World& world = World::Instance();
  if (world.phase() != FramePhase::Idle && world.phase() != FramePhase::Application) {
    // Called from inside the frame (an Update): tearing down now would pull the
    // scene from under the loop, so the frame finishes first.
    quit_requested_ = true;
    return;
  }
  quit_ = true;
  world.set_phase(FramePhase::Idle);
  world.BroadcastQuit();
  // The memory goes with the player (or the next one's reset), after the last frame.
  world.Reset(World::Memory::Keep);
  // Background writes first, so that the last save is the one that lands.
  BackgroundJobs::Finish();
  PlayerPrefs::Save();
  Application::SetPlaying(false);
}

FrameClock::FrameClock(int frames_per_second)
    : FrameClock(frames_per_second,
                 TimeSource{[] { return Clock::now(); }, [](Clock::time_point t) { std::this_thread::sleep_until(t); }}) {}

FrameClock::FrameClock(int frames_per_second, TimeSource source)
    : source_(std::move(source)),
      period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (frames_per_second > 0 ? frames_per_second : 30)))),
      next_(source_.now()),
      last_(next_) {}

float FrameClock::WaitNextFrame() {
  next_ += period_;
  Clock::time_point now = source_.now();
  if (next_ > now) {
    source_.sleepUntil(next_);
  } else if (now - next_ > period_ * 5) {
    next_ = now;  // far behind (a stall): do not rush to catch up
  }
  now = source_.now();
  float dt = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  return dt;
}

}  // namespace engine
