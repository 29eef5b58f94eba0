/*
 * Connects the battle's sound, guide and view service interfaces to the audio manager, the
 * tutorial manager and scene components. Install registers one long-lived object per interface,
 * and Reset replaces those registrations with null. The objects look up their manager on each
 * call, so a sound request without an audio manager does nothing and a guide request without a
 * guide manager returns false.
 */
#include "battle_view/battle_hooks.h"

#include <memory>

#include "battle_view/battle3d_root.h"
#include "battle_view/card_registry.h"
#include "battle_view/f_scene_effects.h"
#include "battle_view/fight_data.h"
#include "bundle/bundle.h"
#include "guide/tutorial/guide_manager.h"
#include "tween/audio/audio_manager.h"

namespace battle_hooks {

void Sound::PlayOneShot(const std::string& path) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound(path);
}
void Sound::PlayMusic(int audioId) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(audioId);
}
void Sound::PlayTalk(int audioId) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayTalkSound(audioId);
}
void Sound::StopMusic() {
  // Stopping is a play request with the name "stop", sent to the string overload rather than the
  // integer one PlayMusic uses.
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(std::string("stop"));
}
void Sound::StopTalk() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayTalkSound(std::string("stop"));
}

void Sound::Ready(std::span<const std::string_view> oneShots, int atOnce) {
  if (AudioManager* audio = AudioManager::Instance()) audio->ReadyOneShots(oneShots, atOnce);
}

bool Guide::IsGuiding() {
  GuideManager* guide = GuideManager::Instance();
  return guide != nullptr && guide->IsGuiding();
}

bool Guide::OfferMoralReleaseGuide(int heroIndex) {
  GuideManager* guide = GuideManager::Instance();
  FCard* card = FCardRegistry::getCardHeroByIndex(heroIndex);
  // A missing card does not end the offer: hero id 0 goes into the check below.
  const int heroId = card ? card->hero_id : 0;
  const int battleId = FightData::Instance().battleId;
  // Asking first means no bundle is built unless the guide manager is waiting for this position,
  // battle and hero.
  if (guide == nullptr || !guide->WaitsForMoralGuide(kFightMoralPos, battleId, heroId)) return false;
  auto b = std::make_shared<Bundle>();
  b->setValue("trigger", kFightMoralPos);
  b->setValue("battleId", battleId);
  // Where the tutorial points: the card's standard position, zero without a battle scene.
  engine::Vector3 pos = engine::Vector3::zero();
  BattleCardBase* view = FCardRegistry::getModel(heroIndex);
  // A hero without a model also leaves the position at zero, and the guide is still tried.
  if (Battle3DRoot* root = Battle3DRoot::Instance(); root && view)
    pos = root->getStandardPositionInCanvas1(view->transform()->localPosition());
  b->setValue("pos", pos);
  b->setValue("herroid", heroId);
  return guide->TryInstantGuide(b);
}

// Unlike the moral release offer, this makes no waiting check; the caller picks the guide and the
// bundle carries only the position.
bool Guide::StartScriptedGuide(int guideId, engine::Vector3 pos) {
  GuideManager* guide = GuideManager::Instance();
  if (guide == nullptr) return false;
  auto b = std::make_shared<Bundle>();
  b->setValue("pos", pos);
  return guide->TryInstantGuide(guideId, b);
}

void View::PlayAudio(int audioId) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(audioId);
}
void View::PlayTalkSound(const std::string& name) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayTalkSound(name);
}
void View::AttachTailEffect(engine::GameObject* effect, int effectId) {
  // The first id wins: attaching 5 and then 7 to the same object leaves 5.
  if (effect == nullptr || effect->GetComponent<FTailEffect>() != nullptr) return;
  effect->AddComponent<FTailEffect>()->effectId = effectId;
}

namespace {
// Built on first use and kept until program exit, so the pointer Install registers outlives the
// call.
Sound& TheSound() {
  static Sound sound;
  return sound;
}
Guide& TheGuide() {
  static Guide guide;
  return guide;
}
View& TheView() {
  static View view;
  return view;
}
}  // namespace

void Install() {
  BattleServices::Set(static_cast<IBattleSound*>(&TheSound()));
  BattleServices::Set(static_cast<IBattleGuide*>(&TheGuide()));
  BattleViewServices::Set(&TheView());
}

void Reset() {
  // A bare nullptr carries no interface type, so the cast selects which service is cleared.
  BattleServices::Set(static_cast<IBattleSound*>(nullptr));
  BattleServices::Set(static_cast<IBattleGuide*>(nullptr));
  BattleViewServices::Set(nullptr);
}

}  // namespace battle_hooks
