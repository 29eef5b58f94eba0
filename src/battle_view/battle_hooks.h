#pragma once
// The battle's services over the client's subsystems below the presentation: its sounds over
// the audio manager, its tutorial step over the guide manager, and the sounds by id, voice lines
// and trails the effects ask for. Start-up installs them; the fight's tests and benchmarks play
// with the same ones.
#include <string>

#include "battle_view/battle_services.h"
#include "battle_view/battle_view_services.h"

namespace battle_hooks {

class Sound final : public IBattleSound {
 public:
  void PlayOneShot(const std::string& path) override;
  void PlayMusic(int audioId) override;
  void PlayTalk(int audioId) override;
  void StopMusic() override;
  void StopTalk() override;
  void Ready(std::span<const std::string_view> oneShots, int atOnce) override;
};

class Guide final : public IBattleGuide {
 public:
  static constexpr int kFightMoralPos = 5;
  bool IsGuiding() override;
  // Asked at every section while a card's anger is full: nothing is built for a battle that no
  // step of the guide table waits for.
  bool OfferMoralReleaseGuide(int heroIndex) override;
  bool StartScriptedGuide(int guideId, engine::Vector3 pos) override;
};

class View final : public IBattleViewHost {
 public:
  void PlayAudio(int audioId) override;
  void PlayTalkSound(const std::string& name) override;
  // A trail on an effect already trailing would draw it twice.
  void AttachTailEffect(engine::GameObject* effect, int effectId) override;
};

// The three registered (the view host replaces any other); `Reset` gives back the defaults.
void Install();
void Reset();

}  // namespace battle_hooks
