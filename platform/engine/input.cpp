#include "engine/input.h"

namespace engine {

void Input::BeginFrame() {
  up_ = std::move(releasing_);
  releasing_.clear();
  down_ = std::move(queued_);
  queued_.clear();
  BeginPointerFrame();
}

void Input::EndFrame() {
  releasing_ = std::move(down_);
  down_.clear();
  up_.clear();
}

void Input::Reset() {
  queued_.clear();
  down_.clear();
  up_.clear();
  releasing_.clear();
  ResetPointer();
}

}  // namespace engine
