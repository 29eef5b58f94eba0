#include "battle_view/card_drop_item.h"

#include "battle_view/battle3d_root.h"
#include "battle_view/battle_services.h"
#include "config/tables/game_consts.h"
#include "engine/animation_clip.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "tween/audio/audio_manager.h"
#include "tween/tweener/f_timer.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_panel.h"
#include "widgets/cards/card_creater.h"
#include "widgets/controls/ui_gesture.h"

namespace {

using prefab_kit::Child;

constexpr int kSilverItem = 2;

engine::GameObject* Spawn(const char* path, engine::Transform* parent) {
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(path);
  if (prefab == nullptr) {
    engine::Debug::LogError(std::string("no prefab ") + path);
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(prefab, parent);
  go->transform()->set_localRotation(engine::Quaternion::identity());
  go->transform()->set_localScale(engine::Vector3::one());
  return go;
}

engine::Transform* DropRoot() {
  Battle3DRoot* root = Battle3DRoot::Instance();
  return root ? root->dropRoot() : nullptr;
}

}  // namespace

void CardDropItem::RegisterPrefab() {
  engine::Resources::RegisterPrefab(kPrefab, [] {
    engine::GameObject* root = engine::GameObject::Create(kPrefab);
    // The reward's icon is a kit card: it draws through a panel of its own in the card layer.
    root->AddComponent<uikit::UIPanel>()->set_depth(20);
    auto* item = root->AddComponent<CardDropItem>();
    item->mIconRoot = Child("IconRoot", root)->transform();
    auto* ani = root->AddComponent<engine::Animation>();
    ani->set_clip(engine::AnimationClip::Create(kClip, kClipLength));
    item->mAni = ani;
    root->SetActive(false);
    return root;
  });
}

void CardDropItem::PlayDrop(engine::Vector3 pos, const std::vector<module_props::PBPropsInfo>& infos) {
  engine::Transform* root = DropRoot();
  if (root == nullptr || infos.empty()) return;
  const int n = static_cast<int>(infos.size());
  const std::vector<engine::Vector3> rows = PositionCalc::calcMutiLinePos(n, n, {60, 100});
  const float s = root->localScale().x;
  for (int i = 0; i < n; ++i) {
    const engine::Vector3 row = rows[static_cast<size_t>(i)];
    PlayDrop({row.x + pos.x / s, row.y + pos.y / s - 40, 0}, infos[static_cast<size_t>(i)]);
  }
}

CardDropItem* CardDropItem::PlayDrop(engine::Vector3 pos, const module_props::PBPropsInfo& info) {
  engine::Transform* root = DropRoot();
  if (root == nullptr) return nullptr;
  engine::GameObject* go = Spawn(kPrefab, root);
  if (go == nullptr) return nullptr;
  auto* item = go->GetComponent<CardDropItem>();
  item->SetData(info);
  go->transform()->set_localPosition(pos);
  go->SetActive(true);
  // The HUD counts silver apart from the other rewards; a numerical drop is silver only as item 2.
  int items = 0;
  int silvers = 0;
  if (info.props_type() == 1) silvers = info.props_info_id() == kSilverItem ? info.props_num() : 0;
  else items = info.props_num();
  BattleServices::hud().AddAwards(items, silvers);
  return item;
}

void CardDropItem::SetData(const module_props::PBPropsInfo& info) {
  if (CardBase* card = CardCreater::CreateCard(info.props_id(), info.props_info_id(), info.props_type())) {
    engine::Transform* t = card->transform();
    t->SetParent(mIconRoot ? mIconRoot.get() : transform(), false);
    t->set_localScale(engine::Vector3::one());
    t->set_localRotation(engine::Quaternion::identity());
    t->set_localPosition(engine::Vector3::zero());
  }
  const float length = mAni && mAni->clip() ? mAni->clip()->length() : kClipLength;
  FTimer::addTimer(length, engine::Bind(this, &CardDropItem::DropEnd));
  if (mAni) mAni->Play();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound(kSound, kSoundDelay);
}

void CardDropItem::DropEnd() { engine::Object::Destroy(gameObject()); }

void BattleBoxDrop::RegisterPrefab() {
  engine::Resources::RegisterPrefab(kPrefab, [] {
    engine::GameObject* root = engine::GameObject::Create(kPrefab);
    auto* box = root->AddComponent<BattleBoxDrop>();
    auto* ani = root->AddComponent<engine::Animation>();
    ani->AddClip(engine::AnimationClip::Create(box->dropAnimName, kDropLength), box->dropAnimName);
    ani->AddClip(engine::AnimationClip::Create(box->openAnimName, kOpenLength), box->openAnimName);
    box->boxAnimation = ani;
    engine::GameObject* effect = Child("EffectOpenBox", root);
    effect->AddComponent<engine::ParticleSystem>()->loop = false;
    box->effectOpenBox = effect;
    return root;
  });
}

BattleBoxDrop* BattleBoxDrop::create(engine::Transform* parent) {
  engine::GameObject* go = Spawn(kPrefab, parent);
  if (go == nullptr) return nullptr;
  go->transform()->set_localPosition(engine::Vector3::zero());
  auto* box = go->GetComponent<BattleBoxDrop>();
  if (box->effectOpenBox) box->effectOpenBox->SetActive(false);
  return box;
}

BattleBoxDrop* BattleBoxDrop::Play(engine::Transform* parent, FCallBack onFinish) {
  BattleBoxDrop* box = create(parent);
  if (box) box->play(std::move(onFinish));
  return box;
}

void BattleBoxDrop::play(FCallBack onFinish) {
  mOnFinish = std::move(onFinish);
  if (boxAnimation) {
    boxAnimation->PlayQueued(dropAnimName, engine::QueueMode::PlayNow, engine::PlayMode::StopAll);
    boxAnimation->PlayQueued(openAnimName);
  }
  if (effectOpenBox) {
    effectOpenBox->SetActive(true);
    if (auto* particles = effectOpenBox->GetComponent<engine::ParticleSystem>()) particles->Play(true);
  }
}

void BattleBoxDrop::playDrop() {
  if (boxAnimation) boxAnimation->Play(dropAnimName);
}

void BattleBoxDrop::playOpen() {
  if (boxAnimation) boxAnimation->Play(openAnimName);
  if (effectOpenBox) effectOpenBox->SetActive(true);
}

void BattleBoxDrop::Start() {
  UIGesture::Get(gameObject())->onPress = [](engine::GameObject*, bool pressed) {
    engine::Debug::Log(std::string("OnPressBox ") + (pressed ? "True" : "False"));
  };
}

void BattleBoxDrop::Update() {
  if (!mOnFinish || (boxAnimation && boxAnimation->isPlaying())) return;
  FCallBack done = std::move(mOnFinish);
  mOnFinish = nullptr;
  done();
  engine::Object::Destroy(gameObject(), kDestroyDelay);
}
