#pragma once
// What the pets, the effects and the section effects reach beyond the battle
// presentation: a few config lookups, sounds by id and name, a short toast,
// the drop animation of a dead hero and the trail of a flying effect. The
// default reads the config tables and the player, and shows nothing itself
// but the toast (no drop or trail; such calls are logged); the screens and the
// sound subsystem register their own at start-up, tests a recording one.
#include <optional>
#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "engine/math.h"

namespace module_drop {
class PBDropList;
}

class IBattleViewHost {
 public:
  virtual ~IBattleViewHost() = default;
  // The prefab path of a UI effect ("" for none).
  virtual std::string UIEffectUrl(int effectId);
  // The opening level of a module key; none when the key has no row.
  virtual std::optional<int> OpenLevel(std::string_view key);
  virtual int RoleLevel();
  // The hero's death sound (audio id, none when not set) and voice line, from its hero row or
  // else its NPC hero row.
  virtual std::optional<int> DieSound(int trueHeroId);
  virtual std::string HeroTalk(int trueHeroId);

  virtual void PlayAudio(int audioId);
  virtual void PlayTalkSound(const std::string& name);
  virtual void ShowShortToast(const std::string& text);
  // The drop animation from a card's local position in the first battle canvas.
  virtual void PlayDrop(engine::Vector3 position, const module_drop::PBDropList& drops);
  // A trail following the effect object.
  virtual void AttachTailEffect(engine::GameObject* effect, int effectId);
};

class BattleViewServices {
 public:
  static IBattleViewHost& host();
  static void Set(IBattleViewHost* h) { host_ = h; }

 private:
  static inline IBattleViewHost* host_ = nullptr;
};
