#pragma once
// The backdrop picture of an exam screen: loaded when the screen starts and
// given back when it goes, so no screen holds a picture it no longer shows.
#include <string>

#include "engine/behaviour.h"

class ExamBackdrop : public engine::Behaviour {
 public:
  ExamBackdrop() = default;
  ExamBackdrop(const ExamBackdrop&) = default;

  std::string path;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool mDestroyed = false;
};
