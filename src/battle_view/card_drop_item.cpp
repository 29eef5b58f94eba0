/*
 * Drops a card's rewards into the battle scene as animated items, adds them to the HUD's counts,
 * and plays a reward box's drop and open clips. A reward is either spawned at the moment it falls
 * or built hidden by MakeAhead and picked up later by PlayDrop, which recognises it by the address
 * of its record. Both calls therefore need the same drop list object, unchanged in between. Items
 * and boxes end themselves from Update, when their time or their clips run out.
 */
#include "battle_view/card_drop_item.h"

#include <algorithm>

#include "battle_view/battle3d_root.h"
#include "battle_view/battle_services.h"
#include "battle_view/fight_sounds.h"
#include "config/tables/game_consts.h"
#include "drop/module_drop.pb.h"
#include "engine/animation_clip.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "tween/audio/audio_manager.h"
#include "tween/tweener/f_timer.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/instance_list.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_widget.h"
#include "widgets/cards/card_creater.h"
#include "widgets/controls/ui_gesture.h"

namespace {

using prefab_kit::Child;

constexpr int kSilverItem = 2;

// Returns null, after logging, when the prefab is missing. Rotation and scale are reset, but the
// position is left to the caller.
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

// A reward made ahead for one record of a card's drops, with its place in the card's row.
struct DropMadeAhead {
  // Serves only as a key: the address is compared, and the record is not read through it.
  const module_props::PBPropsInfo* info = nullptr;
  engine::Ref<CardDropItem> item;
  engine::Vector3 row;
};

// An entry leaves the list when its reward is played, or when MakeAhead finds its item destroyed.
std::vector<DropMadeAhead>& DropsMadeAhead() {
  static std::vector<DropMadeAhead> ahead;
  return ahead;
}

// The row's places of `n` rewards.
std::vector<engine::Vector3> DropRow(int n) { return PositionCalc::calcMutiLinePos(n, n, {60, 100}); }

// Divides pos by the root's x scale to bring it into the root's local units; the row offset and
// the 40 are in those units already. With scale 0.5, row (60, 0) and pos (100, 50), the place is x
// = 60 + 200 = 260 and y = 0 + 100 - 40 = 60. The scale must not be zero.
engine::Vector3 DropPlace(engine::Transform* root, engine::Vector3 row, engine::Vector3 pos) {
  const float s = root->localScale().x;
  return {row.x + pos.x / s, row.y + pos.y / s - 40, 0};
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

// Without a drop root nothing is shown, and nothing is counted in the HUD either.
void CardDropItem::PlayDrop(engine::Vector3 pos, const std::vector<module_props::PBPropsInfo>& infos) {
  engine::Transform* root = DropRoot();
  if (root == nullptr || infos.empty()) return;
  const int n = static_cast<int>(infos.size());
  const std::vector<engine::Vector3> rows = DropRow(n);
  for (int i = 0; i < n; ++i) PlayDrop(DropPlace(root, rows[static_cast<size_t>(i)], pos), infos[static_cast<size_t>(i)]);
}

void CardDropItem::PlayDrop(engine::Vector3 pos, const module_drop::PBDropList& drops) {
  engine::Transform* root = DropRoot();
  if (root == nullptr || drops.props_list_size() == 0) return;
  std::vector<DropMadeAhead>& ahead = DropsMadeAhead();
  // All or nothing: if one record of three has no live item, all three are spawned afresh. Past
  // this check the find_if below is sure to find an entry for each record.
  bool allAhead = true;
  for (const module_props::PBPropsInfo& info : drops.props_list())
    allAhead = allAhead && std::any_of(ahead.begin(), ahead.end(),
                                       [&info](const DropMadeAhead& a) { return a.info == &info && a.item; });
  if (!allAhead) {
    PlayDrop(pos, std::vector<module_props::PBPropsInfo>(drops.props_list().begin(), drops.props_list().end()));
    return;
  }
  for (const module_props::PBPropsInfo& info : drops.props_list()) {
    auto it = std::find_if(ahead.begin(), ahead.end(), [&info](const DropMadeAhead& a) { return a.info == &info; });
    CardDropItem* item = it->item.get();
    // Item and row are taken out first, because erasing the entry invalidates the iterator.
    const engine::Vector3 row = it->row;
    ahead.erase(it);
    item->transform()->set_localPosition(DropPlace(root, row, pos));
    item->gameObject()->SetActive(true);
    item->Fly();
    item->Counted(info);
  }
}

// May be called again for the same list: records that already have an item are skipped.
void CardDropItem::MakeAhead(const module_drop::PBDropList& drops) {
  engine::Transform* root = DropRoot();
  const int n = drops.props_list_size();
  if (root == nullptr || n == 0) return;
  std::vector<DropMadeAhead>& ahead = DropsMadeAhead();
  // Must come before the address check below, where an entry whose item is gone would keep its
  // record from getting a new one.
  std::erase_if(ahead, [](const DropMadeAhead& a) { return !a.item; });  // gone with an earlier fight's scene
  const std::vector<engine::Vector3> rows = DropRow(n);
  for (int i = 0; i < n; ++i) {
    const module_props::PBPropsInfo& info = drops.props_list(i);
    if (std::any_of(ahead.begin(), ahead.end(), [&info](const DropMadeAhead& a) { return a.info == &info; })) continue;
    engine::GameObject* go = Spawn(kPrefab, root);
    // The items made so far stay listed; PlayDrop then finds the list incomplete and takes the
    // spawning path.
    if (go == nullptr) return;
    auto* item = go->GetComponent<CardDropItem>();
    // Makes DropEnd hide this item instead of destroying it.
    item->mMadeAhead = true;
    item->MakeCard(info);
    ReadyFirstShow(go);
    go->SetActive(false);
    ahead.push_back({&info, engine::Ref<CardDropItem>(item), rows[static_cast<size_t>(i)]});
  }
}

// Has to follow MakeCard, since it prepares the widgets and panels found under the item at that
// moment. It leaves the object active, so the caller hides it again.
void CardDropItem::ReadyFirstShow(engine::GameObject* go) {
  // Its widgets keep their quads' and batches' room while hidden, and its panels have their
  // places in the kit's list of those shown.
  constexpr size_t kQuads = 9;  // a sliced sprite's
  std::vector<uikit::UIPanel*>& shown = uikit::InstanceList<uikit::UIPanel>::items();
  // Inactive panels are counted too: with 12 shown and 2 in the item, there is room for 15.
  shown.reserve(shown.size() + go->GetComponentsInChildren<uikit::UIPanel>(true).size() + 1);
  for (uikit::UIWidget* w : go->GetComponentsInChildren<uikit::UIWidget>(true)) {
    w->keepBuffersWhileHidden = true;
    w->ReserveBuffers(kQuads);
    static_cast<void>(w->transform()->worldToLocalMatrix());
    if (uikit::UIPanel* panel = uikit::UIPanel::Find(w->transform())) panel->ReserveRoom(w, 1, kQuads);
  }
  static_cast<void>(go->transform()->worldToLocalMatrix());
  // Shown once now: its clip player takes its clip, its widgets their panels.
  go->SetActive(true);
}

// Counts only entries whose item still exists, so the result can be smaller than the list.
size_t CardDropItem::madeAhead() {
  size_t n = 0;
  for (const DropMadeAhead& a : DropsMadeAhead()) n += a.item ? 1 : 0;
  return n;
}

// Uses pos as the local position unchanged; the row, scale and offset of DropPlace are applied by
// the list overload before it calls this one.
CardDropItem* CardDropItem::PlayDrop(engine::Vector3 pos, const module_props::PBPropsInfo& info) {
  engine::Transform* root = DropRoot();
  if (root == nullptr) return nullptr;
  engine::GameObject* go = Spawn(kPrefab, root);
  if (go == nullptr) return nullptr;
  auto* item = go->GetComponent<CardDropItem>();
  item->SetData(info);
  go->transform()->set_localPosition(pos);
  go->SetActive(true);
  item->Counted(info);
  return item;
}

void CardDropItem::Counted(const module_props::PBPropsInfo& info) {
  // The HUD counts silver apart from the other rewards; a numerical drop is silver only as item 2.
  int items = 0;
  int silvers = 0;
  // Type 1 with id 2 and number 50 adds 50 silver; type 1 with another id adds nothing to either
  // count; another type with number 3 adds 3 items.
  if (info.props_type() == 1) silvers = info.props_info_id() == kSilverItem ? info.props_num() : 0;
  else items = info.props_num();
  BattleServices::hud().AddAwards(items, silvers);
}

void CardDropItem::SetData(const module_props::PBPropsInfo& info) {
  MakeCard(info);
  Fly();
}

void CardDropItem::MakeCard(const module_props::PBPropsInfo& info) {
  // When no card is created the item stays without an icon, yet it still flies and is counted.
  if (CardBase* card = CardCreater::CreateCard(info.props_id(), info.props_info_id(), info.props_type())) {
    engine::Transform* t = card->transform();
    t->SetParent(mIconRoot ? mIconRoot.get() : transform(), false);
    t->set_localScale(engine::Vector3::one());
    t->set_localRotation(engine::Quaternion::identity());
    t->set_localPosition(engine::Vector3::zero());
  }
}

// Sets the countdown that Update runs down. A missing clip falls back to kClipLength, so the item
// still comes to its end.
void CardDropItem::Fly() {
  // Timed by the item itself, in game time as the clip: a fall starts it in a fight's frame.
  mFlyLeft = mAni && mAni->clip() ? mAni->clip()->length() : kClipLength;
  if (mAni) mAni->Play();
  // The sound at the volume of its moment; a call that keeps nothing of its own.
  FTimer::addTimer(kSoundDelay, [] { BattleServices::sound().PlayOneShot(fight_sounds::kDrop); });
}

void CardDropItem::Update() {
  // Zero or less means no flight is running, which also keeps DropEnd to one call per flight. With
  // 0.05 left and frames of 0.03, the second frame reaches -0.01 and ends it.
  if (mFlyLeft <= 0) return;
  mFlyLeft -= engine::Time::deltaTime();
  if (mFlyLeft <= 0) DropEnd();
}

// A hidden item has already lost its list entry in PlayDrop, so it is not played a second time.
void CardDropItem::DropEnd() {
  if (mMadeAhead)
    gameObject()->SetActive(false);
  else
    engine::Object::Destroy(gameObject());
}

void BattleBoxDrop::RegisterPrefab() {
  engine::Resources::RegisterPrefab(kPrefab, [] {
    engine::GameObject* root = engine::GameObject::Create(kPrefab);
    auto* box = root->AddComponent<BattleBoxDrop>();
    auto* ani = root->AddComponent<engine::Animation>();
    // The clips are registered under the box's own name fields, the same ones the play methods
    // pass, so the two must stay in step.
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

// If the prefab is missing this returns null and onFinish is never called, so a caller waiting for
// it must check the result.
BattleBoxDrop* BattleBoxDrop::Play(engine::Transform* parent, FCallBack onFinish) {
  BattleBoxDrop* box = create(parent);
  if (box) box->play(std::move(onFinish));
  return box;
}

void BattleBoxDrop::play(FCallBack onFinish) {
  mOnFinish = std::move(onFinish);
  if (boxAnimation) {
    // Starts the drop at once, stopping whatever was playing; the open clip queues behind it.
    // Update waits until the animation as a whole has stopped, so the finish call comes after
    // both.
    boxAnimation->PlayQueued(dropAnimName, engine::QueueMode::PlayNow, engine::PlayMode::StopAll);
    boxAnimation->PlayQueued(openAnimName);
  }
  if (effectOpenBox) {
    effectOpenBox->SetActive(true);
    if (auto* particles = effectOpenBox->GetComponent<engine::ParticleSystem>()) particles->Play(true);
  }
}

// Plays the clip alone: without a callback left by play(), the box neither reports an end nor
// destroys itself.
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
  // A box given an empty callback stays until its owner removes it. One without an animation
  // finishes at its first Update.
  if (!mOnFinish || (boxAnimation && boxAnimation->isPlaying())) return;
  FCallBack done = std::move(mOnFinish);
  // Emptied before the call, because Update keeps running during the destroy delay and would
  // otherwise finish the box again.
  mOnFinish = nullptr;
  done();
  engine::Object::Destroy(gameObject(), kDestroyDelay);
}
