#pragma once
// What a behaviour is to the looks that judge motion, told by its class once a class: the
// looks ask it of every behaviour on the screens, and nearly none of them tweens.
#include <cstdint>

namespace engine {
class Behaviour;
}  // namespace engine

namespace client {

enum TweenKind : uint8_t {
  kKitTween = 1,  // one of the kit's tweens (place, size, alpha...)
  kTweener = 2,   // one of the game's tweeners (a curve among them)
  kSpring = 4,    // a spring that pulls a widget or a scrolled panel to a place
};

// The kinds `b`'s class is of (0: none).
uint8_t TweenKindOf(const engine::Behaviour& b);

}  // namespace client
