/*
 * Shows an enemy's portrait and name, then hands control on through a callback. EnemyImageLoad
 * resolves the config rows, fills the name plate and requests the picture; OnTexture receives it
 * and, unless _initShow is off, runs EnemyShow. That starts the fade, slide and sound, and after
 * kStoryWait asks for the story, whose end runs the callback. The object owns one loaded texture
 * at a time and gives it back in EnemyShowOff or OnDestroy.
 */
#include "battle_view/move_enemy_show.h"
#include "battle_view/fight_sounds.h"

#include <memory>

#include "battle_view/battle_services.h"
#include "battle_view/fight_data.h"
#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "config/tables/npc.h"
#include "core/media/texture_loader.h"
#include "engine/animation_clip.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "tween/tweener/f_timer.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/tweens.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"

namespace {

constexpr int kFightNpcBefore = 5;

using prefab_kit::Child;

}  // namespace

void MoveEnemyShow::RegisterPrefab() {
  engine::Resources::RegisterPrefab(kPrefab, [] {
    engine::GameObject* root = engine::GameObject::Create(kPrefab);
    auto* show = root->AddComponent<MoveEnemyShow>();
    // Its widgets draw in a panel of their own, through the camera that carries it.
    root->AddComponent<uikit::UIPanel>();
    // In front of the camera that carries it, above the middle of its picture; widget pixels scaled to scene units.
    engine::GameObject* group = Child("EnemyShow", root, {0, 1.2f, 6.0f});
    group->transform()->set_localScale({0.012f, 0.012f, 0.012f});
    show->enemyShowGo = group;
    show->enemyImage = Child("Image", group)->AddComponent<uikit::UITexture>();
    show->enemyImage->SetDimensions(220, 300);
    engine::GameObject* plate = Child("Name", group, {0, -180, 0});
    Child("Label", plate)->AddComponent<uikit::UILabel>();
    Child("Sprite", plate)->AddComponent<uikit::UISprite>();
    show->enemyNameGo = plate;
    auto* ani = group->AddComponent<engine::Animation>();
    ani->AddClip(engine::AnimationClip::Create(show->clipNameEnemy, kSlideLength), show->clipNameEnemy);
    show->enemyAni = ani;
    // Stays inactive until EnemyImageLoad switches it on.
    group->SetActive(false);
    return root;
  });
}

// Returns null, after logging, when the prefab is not registered or cannot be loaded, so callers
// must check the result.
MoveEnemyShow* MoveEnemyShow::Create(engine::Transform* parent) {
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(kPrefab);
  if (prefab == nullptr) {
    engine::Debug::LogError(std::string("no prefab ") + kPrefab);
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(prefab, parent);
  go->transform()->set_localPosition(engine::Vector3::zero());
  go->transform()->set_localRotation(engine::Quaternion::identity());
  go->transform()->set_localScale(engine::Vector3::one());
  return go->GetComponent<MoveEnemyShow>();
}

// For an NPC, id names an NPCConfig row, and the picture and name come from the hero row of its
// bigBoss; otherwise id is a HeroConfig row directly. Both paths end in a resId that HeroResConfig
// turns into an image name. A non-empty showName replaces the configured name.
void MoveEnemyShow::EnemyImageLoad(int id, FCallBack cb, bool isNpc, const std::string& showName) {
  decId = id;
  callback = std::move(cb);
  if (enemyShowGo) enemyShowGo->SetActive(true);
  // A zero-length tween keeps the picture transparent while it loads.
  SetEnemyShowAlpha(0, 0);
  std::string name;
  int resId = -1;
  bool found = false;
  if (isNpc) {
    auto* npcs = ProtoManager::Instance().getProto<NPCConfig>();
    auto* heroes = ProtoManager::Instance().getProto<NPCHeroConfig>();
    const NPCConfigData* npc = npcs ? npcs->getNPCConfigData(id) : nullptr;
    const NPCHeroConfigData* boss = npc && heroes ? heroes->getNPCHeroConfigData(npc->bigBoss) : nullptr;
    if (boss) {
      found = true;
      name = boss->npcName();
      resId = boss->resId;
    }
  } else {
    auto* heroes = ProtoManager::Instance().getProto<HeroConfig>();
    if (const HeroConfigData* row = heroes ? heroes->getHeroConfigData(id) : nullptr) {
      found = true;
      name = row->heroName;
      resId = row->resId;
    }
  }
  auto* resTable = ProtoManager::Instance().getProto<HeroResConfig>();
  // The -1 default marks a missing resource id; a missing table or row also gives null here.
  const HeroResConfigData* res = found && resId != -1 && resTable ? resTable->getHeroResConfigData(resId) : nullptr;
  if (res == nullptr) {
    // Nothing to show: the fight goes on.
    FCallBack f = callback;
    // This queues the object's destruction, so the callback was copied out first and runs from the
    // copy.
    EnemyShowOff();
    if (f) f();
    return;
  }
  const std::string text = showName.empty() ? name : showName;
  if (enemyNameGo) {
    if (engine::Transform* label = enemyNameGo->transform()->Find("Label"))
      if (auto* l = label->gameObject()->GetComponent<uikit::UILabel>()) l->set_text(text);
    // The plate's background goes away with an empty name, so no bare strip is left.
    if (engine::Transform* sprite = enemyNameGo->transform()->Find("Sprite")) sprite->gameObject()->SetActive(!text.empty());
  }
  // The load may finish after this object is destroyed; the Ref lets the handler notice that,
  // where a raw pointer would dangle.
  engine::Ref<MoveEnemyShow> self(this);
  TextureLoader::Load<engine::Ref<MoveEnemyShow>>(
      res->imageName,
      [](engine::Texture2D* tex, engine::Ref<MoveEnemyShow> owner) {
        // A portrait gone meanwhile leaves nobody to own the picture.
        if (!owner) {
          if (tex) TextureLoader::Unload(tex);
          return;
        }
        owner->OnTexture(tex);
      },
      self);
}

// Releases the previous picture before taking over the new one, so repeated loads do not pile up
// textures.
void MoveEnemyShow::OnTexture(engine::Texture2D* tex) {
  if (mTexture) TextureLoader::Unload(mTexture.get());
  mTexture = tex;
  if (enemyImage) enemyImage->set_mainTexture(tex);
  // Runs before _initShow is read, so the callback can still decide whether the portrait shows now
  // or waits for a later EnemyShow call.
  if (imgLoadCallback) imgLoadCallback();
  if (_initShow)
    EnemyShow();
  else
    SetEnemyShowAlpha(0, 0);
}

std::string MoveEnemyShow::shownName() const {
  if (!enemyNameGo) return {};
  engine::Transform* label = enemyNameGo->transform()->Find("Label");
  auto* l = label ? label->gameObject()->GetComponent<uikit::UILabel>() : nullptr;
  return l ? l->text() : std::string();
}

void MoveEnemyShow::EnemyShow() {
  if (enemyShowGo && decId > 0) {
    SetEnemyShowAlpha(100, 0.3f);
    if (enemyAni) {
      // Rewinds the clip so a repeated show slides in from the start.
      if (engine::AnimationState* state = enemyAni->GetState(clipNameEnemy)) state->set_time(0);
      enemyAni->Play(clipNameEnemy);
    }
    FTimer::addTimer(0.1f, [] { BattleServices::sound().PlayOneShot(fight_sounds::kEnemiesCome); });
  } else {
    engine::Debug::LogError("battle decId is : " + std::to_string(decId));
  }
  // With no valid id there is no story to wait for, and the callback runs at once.
  if (decId < 1) {
    if (callback) callback();
    return;
  }
  engine::Ref<MoveEnemyShow> self(this);
  // Held by value, so the fight still goes on if the portrait is destroyed during the wait.
  FCallBack done = callback;
  FTimer::addTimer(kStoryWait, [self, done] {
    // The story manager calls back inside the call when nothing plays; later when a story ran.
    auto inCall = std::make_shared<bool>(true);
    // The story is chosen by the fight's decId, not the portrait's. The shared flag outlives this
    // lambda: a callback inside the call sees true and leaves the music alone, a later one sees
    // false and restarts the fight's music.
    bool started = BattleServices::story().TryToTrigger(kFightNpcBefore, FightData::Instance().decId, [inCall, done] {
      if (!*inCall) BattleServices::sound().PlayMusic(FightData::Instance().mAudioId);
      if (done) done();
    });
    *inCall = false;
    // The portrait is removed only when a story started; otherwise it stays for its owner to
    // remove.
    if (started)
      if (MoveEnemyShow* s = self.get()) s->EnemyShowOff();
  });
}

void MoveEnemyShow::EnemyShowOff() {
  if (mTexture) TextureLoader::Unload(mTexture.get());
  // Cleared so that OnDestroy, which follows the Destroy below, does not unload the same texture
  // twice.
  mTexture = nullptr;
  if (enemyImage) enemyImage->set_mainTexture(nullptr);
  SetEnemyShowAlpha(0, 0);
  engine::Object::Destroy(gameObject());
}

// Fades the picture only; the name plate is switched separately through showName.
void MoveEnemyShow::SetEnemyShowAlpha(float alp, float duration) {
  if (!enemyImage) return;
  uikit::TweenAlpha::Begin(enemyImage->gameObject(), duration, alp);
}

void MoveEnemyShow::showName(bool show) {
  if (enemyNameGo) enemyNameGo->SetActive(show);
}

void MoveEnemyShow::changeColorAndBrighten(engine::Color color, float brighten) {
  if (!enemyImage) return;
  enemyImage->set_color(color);
  enemyImage->brighten = brighten;
  enemyImage->MarkAsChanged();
}

// Covers a portrait destroyed without EnemyShowOff, for example along with its parent.
void MoveEnemyShow::OnDestroy() {
  if (mTexture) TextureLoader::Unload(mTexture.get());
  mTexture = nullptr;
}
