#include "engine/animation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/debug.h"
#include "engine/scratch_list.h"
#include "engine/time.h"

namespace engine {
namespace {

constexpr double kEps = Animation::kTimeTolerance;
constexpr const char* kQueuedSuffix = " - Queued Clone";

// `state` is the clip `name` or its queued clone, told without building the clone's name.
bool NamesClip(std::string_view state, std::string_view name) {
  constexpr std::string_view suffix(kQueuedSuffix);
  if (state == name) return true;
  return state.size() == name.size() + suffix.size() && state.starts_with(name) && state.ends_with(suffix);
}

// Enabled Animations on active objects, in creation order.
// Never destroyed: animations still alive at exit leave it in their destructors.
std::vector<Animation*>& Registry() {
  static auto* list = new std::vector<Animation*>;
  return *list;
}

// The animation phase's copy of the list, kept between frames; a nested call gets its own.
thread_local ScratchPool<std::vector<Ref<Animation>>> g_phase_list;
// Animations alive, shown or not: any of them may be enabled in a later frame.
size_t g_alive = 0;

// An animation is made in a frame that makes objects anyway: the lists every one of them may
// join take their room now, so enabling one later (a hidden copy shown again) grows none.
void MakeRoomForAll() {
  std::vector<Animation*>& list = Registry();
  if (list.capacity() < g_alive) list.reserve(std::max(g_alive, list.capacity() * 2));
  // Not while the phase walks it: the phase takes its room before that frame ends.
  if (!g_phase_list.lent && g_phase_list.list.capacity() < list.capacity()) g_phase_list.list.reserve(list.capacity());
}

WrapMode Effective(WrapMode mode) { return mode == WrapMode::Default ? WrapMode::Once : mode; }

// The engine passes an event's parameter by the receiving method's parameter
// type: the event itself, an int, a float, a text, or the object (for a
// pointer to its class or one of its bases). No other type is converted.
void CallReceiver(Behaviour& b, const AnimationEvent& e) {
  const MessageArgument kinds[] = {e, e.intParameter, e.floatParameter, e.stringParameter};
  const MessageArgument object = e.objectReferenceParameter.raw();
  const std::type_info* parameter = b.MethodParameterType(e.functionName);
  const MessageArgument* arg = &object;
  for (const auto& kind : kinds)
    if (parameter && (kind.type() == *parameter || *parameter == typeid(void))) {
      arg = &kind;
      break;
    }
  if (!b.MethodAccepts(e.functionName, *arg)) {
    Debug::LogError("AnimationEvent '" + e.functionName + "' cannot pass a parameter of the type its receiver takes");
    return;
  }
  try {
    b.CallMethod(e.functionName, *arg);
  } catch (const std::exception& ex) {
    Debug::LogException(ex);
  }
}

void Deliver(GameObject* go, const AnimationEvent& e, const std::string& clip_name) {
  std::vector<Ref<Behaviour>> receivers = go->MethodReceivers(e.functionName);
  if (receivers.empty()) {
    if (e.messageOptions == SendMessageOptions::RequireReceiver)
      Debug::LogError("AnimationEvent '" + e.functionName + "' on animation '" + clip_name +
                      "' has no receiver! Are you missing a component?");
    return;
  }
  for (auto& r : receivers)
    if (r) CallReceiver(*r, e);
}

struct Occurrence {
  double at;
  size_t index;
};

// The times at which an event at `t` is passed, for a clip of length `len`
// played in `mode`, that may fall in [lo, hi].
void Occurrences(double t, size_t index, double len, WrapMode mode, double lo, double hi, std::vector<Occurrence>& out) {
  if (mode == WrapMode::Once || mode == WrapMode::ClampForever || len <= 0) {
    out.push_back({t, index});
    return;
  }
  double period = mode == WrapMode::PingPong ? 2 * len : len;
  double k0 = std::floor((lo - t) / period) - 1;
  double k1 = std::ceil((hi - t) / period) + 1;
  for (double k = k0; k <= k1; ++k) {
    out.push_back({k * period + t, index});
    if (mode == WrapMode::PingPong && t != 0 && t != len) out.push_back({k * period + 2 * len - t, index});
  }
}

}  // namespace

AnimationState::AnimationState(std::string name, AnimationClip* clip, WrapMode mode)
    : name_(std::move(name)), clip_(clip), wrap_mode_(mode) {}

void AnimationState::set_enabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  waiting_ = false;
  Restart();
}

void AnimationState::set_time(float seconds) {
  time_ = seconds;
  Restart();
}

float AnimationState::length() const { return clip_ ? clip_->length() : 0.0f; }

float AnimationState::normalizedTime() const {
  float len = length();
  return len > 0 ? static_cast<float>(time_ / len) : 0.0f;
}

void AnimationState::set_normalizedTime(float t) { set_time(t * length()); }

void AnimationState::Restart() {
  from_inclusive_ = true;
  ++generation_;
}

Animation::Animation() {
  ++g_alive;
  MakeRoomForAll();
}

Animation::Animation(const Animation& other)
    : Behaviour(other),
      clip_(other.clip_),
      play_automatically_(other.play_automatically_),
      wrap_mode_(other.wrap_mode_) {
  for (const auto& s : other.states_)
    if (!s->queued_clone_) states_.push_back(std::make_shared<AnimationState>(*s));
  ++g_alive;
  MakeRoomForAll();
}

Animation::~Animation() {
  auto& list = Registry();
  std::erase(list, this);
  --g_alive;
}

size_t Animation::playingRoom() { return std::min(Registry().capacity(), g_phase_list.list.capacity()); }

void Animation::OnEnable() {
  auto& list = Registry();
  if (!registered_) {
    auto at = std::lower_bound(list.begin(), list.end(), this,
                               [](const Animation* a, const Animation* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    list.insert(at, this);
    registered_ = true;
  }
  if (play_automatically_ && clip_ && !isPlaying()) Play();
}

void Animation::OnDisable() {
  std::erase(Registry(), this);
  registered_ = false;
}

void Animation::UpdateAll() {
  double dt = Time::deltaTime();
  // Handlers may create, enable or destroy animations; those wait for the next frame.
  // The list is kept between frames so that a frame allocates nothing; a nested call gets its own.
  Scratch use(g_phase_list);
  std::vector<Ref<Animation>>& list = use.list();
  list.assign(Registry().begin(), Registry().end());
  for (auto& ref : list) {
    Animation* a = ref.get();
    if (a && a->registered_ && a->isActiveAndEnabled()) a->Advance(dt);
  }
  // Room for the animations the handlers made meanwhile, in the frame that made them.
  if (&list == &g_phase_list.list && list.capacity() < Registry().capacity()) list.reserve(Registry().capacity());
}

void Animation::set_wrapMode(WrapMode mode) {
  wrap_mode_ = mode;
  for (auto& s : states_) s->wrap_mode_ = mode;
}

void Animation::AddClip(AnimationClip* clip, std::string name) {
  if (!clip) {
    Debug::LogError("Animation.AddClip: the clip is null");
    return;
  }
  for (auto& s : states_) {
    if (!s->queued_clone_ && s->name_ == name) {
      s->clip_ = clip;
      return;
    }
  }
  WrapMode mode = clip->wrapMode() != WrapMode::Default ? clip->wrapMode() : wrap_mode_;
  states_.push_back(std::make_shared<AnimationState>(std::move(name), clip, mode));
  // A sample records a state a clip at most (queued copies aside): its room is taken with the clips.
  last_sample_.reserve(states_.capacity());
}

void Animation::RemoveClip(std::string_view name) {
  std::string clone = std::string(name) + kQueuedSuffix;
  std::erase_if(states_, [&](const std::shared_ptr<AnimationState>& s) {
    if (s->name_ != name && s->name_ != clone) return false;
    s->enabled_ = false;
    s->Restart();
    return true;
  });
}

void Animation::RemoveClip(const AnimationClip* clip) {
  std::erase_if(states_, [&](const std::shared_ptr<AnimationState>& s) {
    if (s->clip() != clip) return false;
    s->enabled_ = false;
    s->Restart();
    return true;
  });
}

AnimationClip* Animation::GetClip(std::string_view name) const {
  auto s = Find(name);
  return s ? s->clip() : nullptr;
}

int Animation::GetClipCount() const {
  int n = 0;
  for (const auto& s : states_) n += s->queued_clone_ ? 0 : 1;
  return n;
}

std::shared_ptr<AnimationState> Animation::Find(std::string_view name) const {
  for (const auto& s : states_)
    if (!s->queued_clone_ && s->name_ == name) return s;
  return nullptr;
}

AnimationState* Animation::GetState(std::string_view name) const { return Find(name).get(); }

std::vector<AnimationState*> Animation::states() const {
  std::vector<AnimationState*> out;
  for (const auto& s : states_) out.push_back(s.get());
  return out;
}

bool Animation::isPlaying() const {
  for (const auto& s : states_)
    if (s->enabled_ && !s->waiting_) return true;
  return false;
}

bool Animation::IsPlaying(std::string_view name) const {
  // Asked every frame by what waits for a clip: no name is built.
  for (const auto& s : states_)
    if (s->enabled_ && !s->waiting_ && NamesClip(s->name_, name)) return true;
  return false;
}

void Animation::StopOthers(const AnimationState* keep) {
  for (auto& s : states_) {
    if (s.get() == keep) continue;
    if (s->enabled_ || s->time_ != 0) {
      s->enabled_ = false;
      s->waiting_ = false;
      s->time_ = 0;
      s->Restart();
    }
  }
  DropFinishedClones();
}

void Animation::StartState(AnimationState& s) {
  s.waiting_ = false;
  if (s.enabled_) return;  // already playing: not rewound
  s.enabled_ = true;
  s.Restart();
}

bool Animation::Play(PlayMode mode) {
  if (!clip_) return false;
  bool found = false;
  for (const auto& s : states_) found |= !s->queued_clone_ && s->clip() == clip_.get();
  if (!found) AddClip(clip_.get(), clip_->name());
  for (const auto& s : states_)
    if (!s->queued_clone_ && s->clip() == clip_.get()) return Play(s->name_, mode);
  return false;
}

bool Animation::Play(std::string_view name, PlayMode /*mode: one layer, so both stop the rest*/) {
  auto s = Find(name);
  if (!s) {
    Debug::LogWarning("The animation state " + std::string(name) + " could not be played because it couldn't be found!");
    return false;
  }
  StopOthers(s.get());
  StartState(*s);
  return true;
}

bool Animation::CrossFade(std::string_view name, float /*fadeLength*/, PlayMode mode) { return Play(name, mode); }

AnimationState* Animation::PlayQueued(std::string_view name, QueueMode queue, PlayMode /*mode*/) {
  auto source = Find(name);
  if (!source) {
    Debug::LogWarning("The animation state " + std::string(name) + " could not be queued because it couldn't be found!");
    return nullptr;
  }
  auto clone = std::make_shared<AnimationState>(source->name_ + kQueuedSuffix, source->clip(), source->wrap_mode_);
  clone->speed_ = source->speed_;
  clone->weight_ = source->weight_;
  clone->layer_ = source->layer_;
  clone->queued_clone_ = true;
  if (clone->speed_ < 0) clone->time_ = clone->length();
  if (queue == QueueMode::PlayNow) {
    StopOthers(nullptr);
    states_.push_back(clone);
    StartState(*clone);
    return clone.get();
  }
  bool others_playing = isPlaying();
  states_.push_back(clone);
  if (others_playing) {
    clone->waiting_ = true;
    clone->enabled_ = true;
  } else {
    StartState(*clone);
  }
  return clone.get();
}

AnimationState* Animation::CrossFadeQueued(std::string_view name, float /*fadeLength*/, QueueMode queue, PlayMode mode) {
  return PlayQueued(name, queue, mode);
}

void Animation::Stop() {
  StopOthers(nullptr);
  std::erase_if(states_, [](const std::shared_ptr<AnimationState>& s) { return s->queued_clone_; });
}

void Animation::Stop(std::string_view name) {
  std::string clone = std::string(name) + kQueuedSuffix;
  for (auto& s : states_) {
    if (s->name_ != name && s->name_ != clone) continue;
    s->enabled_ = false;
    s->waiting_ = false;
    s->time_ = 0;
    s->Restart();
  }
  DropFinishedClones();
}

void Animation::Rewind() {
  for (auto& s : states_) s->set_time(0);
}

void Animation::Rewind(std::string_view name) {
  if (auto s = Find(name)) s->set_time(0);
}

void Animation::Sample() {
  ++sample_count_;
  last_sample_.clear();
  for (const auto& s : states_)
    if (s->enabled_ && !s->waiting_) last_sample_.push_back({s->name_, s->time()});
}

void Animation::DropFinishedClones() {
  std::erase_if(states_, [](const std::shared_ptr<AnimationState>& s) { return s->queued_clone_ && !s->enabled_; });
}

void Animation::Advance(double dt) {
  Ref<Animation> self(this);
  // States started or stopped by an event handler during this step wait for the next one.
  // Kept between frames (emptied after use, so no state outlives its step in it).
  static thread_local ScratchPool<std::vector<std::pair<std::shared_ptr<AnimationState>, uint64_t>>> kept;
  Scratch use(kept);
  auto& snapshot = use.list();
  for (const auto& s : states_) snapshot.emplace_back(s, s->generation_);
  double leftover = -1;
  for (auto& [s, generation] : snapshot) {
    if (!self || !isActiveAndEnabled()) return;
    if (s->generation_ != generation || !s->enabled_ || s->waiting_) continue;
    leftover = std::max(leftover, AdvanceState(s, dt));
  }
  if (!self) return;
  DropFinishedClones();
  StartQueued(leftover < 0 ? 0 : leftover);
}

void Animation::StartQueued(double leftover) {
  Ref<Animation> self(this);
  while (self && !isPlaying()) {
    auto next = std::find_if(states_.begin(), states_.end(), [](const auto& s) { return s->waiting_; });
    if (next == states_.end()) return;
    std::shared_ptr<AnimationState> s = *next;
    s->waiting_ = false;
    s->enabled_ = false;
    StartState(*s);
    if (leftover <= 0) return;
    // The queued clip starts where the last one ended, so that back-to-back clips keep exact time.
    double left = AdvanceState(s, leftover);
    if (!self) return;
    DropFinishedClones();
    if (left < 0) return;
    leftover = left;
  }
}

double Animation::AdvanceState(const std::shared_ptr<AnimationState>& s, double dt) {
  bool inclusive = s->from_inclusive_;
  double speed = s->speed_;
  if (dt <= 0 || speed == 0) return -1;  // no movement: events at the start time still wait
  s->from_inclusive_ = false;
  WrapMode mode = Effective(s->wrap_mode_);
  double len = s->length();
  double from = s->time_;
  double to = from + dt * speed;
  double stop_at = speed > 0 ? len : 0;
  bool ends = mode == WrapMode::Once && (speed > 0 ? to >= len - kEps : to <= kEps);
  bool clamps = mode == WrapMode::ClampForever && (speed > 0 ? to >= len : to <= 0);
  double reached = ends || clamps ? stop_at : to;
  s->time_ = reached;
  uint64_t generation = s->generation_;
  if (!FireEvents(s, from, reached, inclusive, mode)) return -1;
  if (!ends || s->generation_ != generation) return -1;
  s->enabled_ = false;
  s->time_ = 0;
  s->Restart();
  return std::abs(to - stop_at) / std::abs(speed);
}

bool Animation::FireEvents(const std::shared_ptr<AnimationState>& s, double from, double to, bool inclusive,
                           WrapMode mode) {
  AnimationClip* clip = s->clip();
  if (!clip || clip->events().empty()) return true;
  const std::vector<AnimationEvent> events = clip->events();  // handlers may add events
  const std::string clip_name = clip->name();
  const double len = s->length();
  if (len <= 0 && (mode == WrapMode::Loop || mode == WrapMode::PingPong)) return true;
  const bool forward = to >= from;
  const double lo = std::min(from, to), hi = std::max(from, to);
  std::vector<Occurrence> all;
  for (size_t i = 0; i < events.size(); ++i) Occurrences(events[i].time, i, len, mode, lo, hi, all);
  std::vector<Occurrence> due;
  for (const auto& o : all) {
    bool in = forward ? (inclusive ? o.at >= lo - kEps : o.at > lo + kEps) && o.at <= hi + kEps
                      : (inclusive ? o.at <= hi + kEps : o.at < hi - kEps) && o.at >= lo - kEps;
    if (in) due.push_back(o);
  }
  std::stable_sort(due.begin(), due.end(), [forward](const Occurrence& a, const Occurrence& b) {
    if (a.at != b.at) return forward ? a.at < b.at : a.at > b.at;
    return a.index < b.index;
  });
  Ref<Animation> self(this);
  const uint64_t generation = s->generation_;
  for (const auto& o : due) {
    Deliver(gameObject(), events[o.index], clip_name);
    if (!self || !isActiveAndEnabled() || s->generation_ != generation || !s->enabled_) return false;
  }
  return true;
}

}  // namespace engine
