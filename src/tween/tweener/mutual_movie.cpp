/*
 * Drives a list of timed steps: Init prepares the targets, Update fires each step once its delay
 * has passed, and Play rewinds everything and shows the object. Each step remembers in _play that
 * it has fired, so the list need not be sorted by time. Kinds without a case in ProcessInfo only
 * reach the OnInit and OnPlay hooks.
 */
#include "tween/tweener/mutual_movie.h"

#include "engine/debug.h"
#include "engine/time.h"
#include "tween/tweener/audio_player.h"

const char* ProcessTypeName(ProcessType type) {
  static const char* const kNames[] = {"EAnimation", "EActivePlay", "ERotationY360", "ECameraAnim",
                                       "EActiveStop", "EShowUI",    "EShankeCamera", "ESound",
                                       "EShowName",  "EShowEffect", "ENull"};
  int code = static_cast<int>(type);
  // Codes outside 0..10 would index past the table, so they read as "ENull".
  return code >= 0 && code <= 10 ? kNames[code] : "ENull";
}

namespace {
// A step whose kind needs a target (or a clip) it lacks is a broken prefab:
// said once at set-up, and the step fires without acting.
bool Ready(const ProcessInfo& p, bool needs_clip) {
  return p._objTarget && (!needs_clip || p._animClip);
}
bool NeedsTarget(ProcessType t) {
  return t == ProcessType::EAnimation || t == ProcessType::ECameraAnim || t == ProcessType::EActivePlay ||
         t == ProcessType::EActiveStop;
}
bool NeedsClip(ProcessType t) { return t == ProcessType::EAnimation || t == ProcessType::ECameraAnim; }
}  // namespace

void ProcessInfo::Init() {
  if (NeedsTarget(_type) && !Ready(*this, NeedsClip(_type))) {
    engine::Debug::LogError(std::string("MutualMovie step ") + ProcessTypeName(_type) +
                            " has no target or clip; it will do nothing");
    return;
  }
  switch (_type) {
    case ProcessType::EAnimation:
    case ProcessType::ECameraAnim:
      _anim = _objTarget->GetOrAddComponent<engine::Animation>();
      // Steps may share an actor and a clip, so the clip is added only when its name is not there
      // yet.
      if (!_anim->GetClip(_animClip->name())) _anim->AddClip(_animClip.get(), _animClip->name());
      break;
    case ProcessType::EActivePlay:
      // Hidden at set-up so that firing the step makes it appear.
      _objTarget->SetActive(false);
      break;
    default:
      break;
  }
}

void ProcessInfo::Play() {
  if (_play) return;
  // Set before the check below, so a broken step counts as fired instead of being tried every
  // frame.
  _play = true;
  if (NeedsTarget(_type) && !Ready(*this, NeedsClip(_type))) return;
  switch (_type) {
    case ProcessType::EAnimation:
    case ProcessType::ECameraAnim:
      _objTarget->SetActive(true);
      if (_anim) _anim->Play(_animClip->name());
      break;
    case ProcessType::EActivePlay:
      _objTarget->SetActive(true);
      break;
    case ProcessType::EActiveStop:
      _objTarget->SetActive(false);
      break;
    case ProcessType::ESound:
      if (!_strParam.empty()) {
        if (IAudioPlayer* audio = IAudioPlayer::Instance()) audio->PlayOneShortSound(_strParam);
      }
      break;
    default:
      break;
  }
}

void ProcessInfo::Reset() {
  _play = false;
  // Only objects that a step is to show are put back; targets of other kinds keep their state on a
  // rewind.
  if (_type == ProcessType::EActivePlay && _objTarget) _objTarget->SetActive(false);
}

void MutualMovie::OnPlay(ProcessInfo& process) {
  engine::Debug::Log(std::string("OnPlay ") + ProcessTypeName(process._type));
}

void MutualMovie::Init() {
  for (ProcessInfo& step : _animations) {
    if (_OnLoadFun) _OnLoadFun.get()(step._objTarget.get());
    // The hook comes before step.Init, so a derived movie can still fill in a target or clip
    // before it is checked.
    OnInit(step);
    step.Init();
  }
}

void MutualMovie::Play() {
  Reset();
  gameObject()->SetActive(true);
}

void MutualMovie::Reset() {
  for (ProcessInfo& step : _animations) step.Reset();
  _passTime = 0;
  _playAnimNum = 0;
}

void MutualMovie::Update() {
  // Walked by index, which stays usable if an OnPlay override adds steps and the vector moves.
  for (size_t i = 0; i < _animations.size(); ++i) {
    ProcessInfo& step = _animations[i];
    if (_passTime >= step._delay && !step.isPlay()) {
      step.Play();
      OnPlay(_animations[i]);
      ++_playAnimNum;
    }
  }
  // Added after the checks, so steps with delay 0 fire in the first Update rather than a frame's
  // length into the scene.
  _passTime += engine::Time::deltaTime();
}

void MutualMovie::VisitRefs(engine::RefVisitor& v) {
  for (ProcessInfo& step : _animations) {
    v.Visit(step._objTarget);
    v.Visit(step._anim);
  }
}
