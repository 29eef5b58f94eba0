#pragma once
// A short scripted scene of timed steps set up on a prefab: at given times
// after the start it plays animation clips, shows or hides objects and plays
// sounds. Scenes of other features derive from it and handle their own step
// kinds through OnInit and OnPlay.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/behaviour.h"
#include "engine/not_copied.h"

enum class ProcessType : int32_t {
  EAnimation = 0,
  EActivePlay = 1,
  ERotationY360 = 2,
  ECameraAnim = 3,
  EActiveStop = 4,
  EShowUI = 5,
  EShankeCamera = 6,
  ESound = 7,
  EShowName = 8,
  EShowEffect = 9,
  ENull = 10,
};

const char* ProcessTypeName(ProcessType type);

class ProcessInfo {
 public:
  ProcessType _type = ProcessType::ENull;
  float _delay = 0;
  float _duration = 1;
  engine::Ref<engine::GameObject> _objTarget;
  engine::Ref<engine::AnimationClip> _animClip;
  std::string _strParam;
  bool _play = false;
  engine::Ref<engine::Animation> _anim;

  void Init();
  void Play();
  bool isPlay() const { return _play; }
  void Reset();
};

class MutualMovie : public engine::Behaviour {
 public:
  using OnLoad = std::function<void(engine::GameObject* obj)>;
  using OnFinished = std::function<void(MutualMovie* movie)>;

  std::vector<ProcessInfo> _animations;
  float _totalTime = 0;
  engine::NotCopied<OnLoad> _OnLoadFun;
  float _passTime = 0;
  int32_t _playAnimNum = 0;

  virtual void OnInit(ProcessInfo& process) { (void)process; }
  // Logs the step's kind.
  virtual void OnPlay(ProcessInfo& process);
  void Start() override {}
  virtual void Stop() {}

  void Init();
  // Restarts the scene from time 0 and shows it.
  void Play();
  void Reset();
  void Update() override;

  void VisitRefs(engine::RefVisitor& v) override;
};
