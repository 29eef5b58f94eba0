/*
 * Gathers a card's bars, class icon and name into one part list that the base class merges into
 * the card mesh, and shows buffs, states and anger through holders borrowed from EffectManager. A
 * bar's step just raises a flag; LateUpdate answers it with one merge, then places the shadow and
 * the effects again if the card has moved. inited has to run before effects are chosen, because it
 * sets the scale that decides the size of the charge. A holder whose effect has ended counts as
 * not showing, and goes back to the manager before its slot takes another.
 */
#include <cmath>

#include "battle/rules/buff.h"
#include "battle_view/battle3d_root.h"
#include "battle_view/battle_card.h"
#include "battle_view/battle_card_prefab.h"
#include "battle_view/battle_result_player.h"
#include "battle_view/card_registry.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/effects/effect_scalers.h"
#include "battle_view/f_control.h"
#include "battle_view/fight_data.h"
#include "config/proto_manager.h"
#include "config/tables/audio_effect.h"
#include "config/tables/skill.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/renderer.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/render/image_3d.h"
#include "widgets/render/render_texture_atlas.h"
#include "widgets/render/sprite_3d.h"

namespace {
constexpr float angle_to_rad = 0.017453292f;
// The point light of fixShadow, in the same space as the card's local position. Its z is a divisor
// there, so a card's z must not reach -20.
const engine::Vector3 kLight{-6, 8, -20};

// Null without the table as well as for an id the table answers with null, so callers need just
// one check.
const BuffConfigData* BuffRow(int buffId) {
  BuffConfig* table = ProtoManager::Instance().getProto<BuffConfig>();
  return table ? table->getBuff(buffId) : nullptr;
}

// A kept holder whose effect ended by itself shows nothing: as good as gone.
bool HolderShows(const engine::GameObject* holder) {
  // Without an effect manager nobody can say that the effect ended, so an existing holder counts
  // as showing.
  if (holder == nullptr) return false;
  const EffectManager* effects = EffectManager::Instance();
  return effects == nullptr || !effects->SceneEffectEnded(holder);
}
bool HolderShows(const engine::Ref<engine::Transform>& holder) { return holder && HolderShows(holder->gameObject()); }
}  // namespace

BattleCardModel::~BattleCardModel() = default;

void BattleCardModel::VisitRefs(engine::RefVisitor& v) {
  BattleCardBase::VisitRefs(v);
  v.Visit(cardMesh);
  v.Visit(cardRenderer);
  v.Visit(shadow);
  v.Visit(Bar1);
  v.Visit(Bar2);
  v.Visit(Hero_Type_Circle);
  v.Visit(Hero_Type);
  v.Visit(_heroName);
  v.Visit(Moral_xuli);
  v.Visit(Moral_full);
  for (auto& [id, t] : BuffEffectsDict) v.Visit(t);
  for (auto& [id, t] : StatusEffectsDict) v.Visit(t);
  v.Visit(mCardDead);
}

// The bars' callbacks only set a flag, since merging inside them would merge once per bar. The
// anger glow is then brought in line with the value the bar already holds.
void BattleCardModel::Start() {
  if (Bar1) Bar1->mCallBack = [this](ProgressBar*) { mBarsMoved = true; };
  if (Bar2) {
    Bar2->mCallBack = [this](ProgressBar*) { mBarsMoved = true; };
    IsMoralFull(Bar2->BloodCurrent() >= Bar2->BloodMax());
  }
}

void BattleCardModel::LateUpdate() {
  if (mBarsMoved) {
    mBarsMoved = false;
    Refresh();
  }
  const engine::Vector3 local = transform()->localPosition();
  // The limit is a squared distance: 1e-10 means a move of 0.00001. lastPos stays as it was on a
  // skipped frame, so slow drift adds up: with steps of 0.000004 the third one, 0.000012 away,
  // passes.
  if ((local - lastPos).sqrMagnitude() < 1e-10f) return;
  lastPos = local;
  fixShadow();
  fixAddons();
}

// Null when the prefab has no shadow or the shadow has no child.
engine::Renderer* BattleCardModel::_shadowRenderer() const {
  if (!shadow || shadow->childCount() == 0) return nullptr;
  return shadow->GetChild(0)->gameObject()->GetComponent<engine::Renderer>();
}

engine::MeshFilter* BattleCardModel::_shadowMesh() const {
  if (!shadow || shadow->childCount() == 0) return nullptr;
  return shadow->GetChild(0)->gameObject()->GetComponent<engine::MeshFilter>();
}

void BattleCardModel::inited() {
  // A hero holds at most this many buffs: showing them allocates nothing.
  mBuffs.reserve(CBuffControl::BUFF_MAX_SIZE);
  if (_heroName) _heroName->set_isValid(false);
  if (Bar1) Bar1->set_isValid(false);
  if (Bar2) Bar2->set_isValid(false);
  if (Hero_Type_Circle) Hero_Type_Circle->set_isValid(false);
  if (Hero_Type) Hero_Type->set_isValid(false);
  // Every part hangs under the renderer, so it scales with it.
  engine::Transform* scaled = cardRenderer ? cardRenderer->transform() : nullptr;
  engine::Transform* self = transform();
  if (scaled != nullptr && scaled->parent() == self) {
    // Moves one child per pass and searches again, because SetParent changes the list being
    // walked. With a renderer, a shadow and three parts, three passes leave two children; a second
    // inited for the next hero then finds nothing to move.
    while (self->childCount() >= 3) {
      engine::Transform* move = nullptr;
      for (int i = 0; i < self->childCount() && move == nullptr; ++i) {
        engine::Transform* c = self->GetChild(i);
        if (c != scaled && c != shadow.get()) move = c;
      }
      if (move == nullptr) break;
      move->SetParent(scaled, false);
    }
  }
  // A zero scale means none was set yet, so the normal one is taken once and kept.
  if (mRendererScale == engine::Vector3::zero()) mRendererScale = engine::Vector3::one() * NormolCardScale;
  // A boss ends at 1.35 * 0.85 = 1.1475 and any other card at 1.0 * 0.85 = 0.85. ChargeEffectId
  // relies on these two lying on either side of 1.
  if (scaled != nullptr)
    scaled->set_localScale((mIsBoss ? engine::Vector3::one() * BigCardScale : mRendererScale) * FieldCardScale);
}

// Runs its body once, so the bars, sprites and name must be assigned before the first merge; a
// part set later is not picked up.
void BattleCardModel::setMeshDatas() {
  if (mDataMeshBuilt) return;
  mDataMeshBuilt = true;
  mDataMesh.reserve(8);
  for (ProgressBar* bar : {Bar1.get(), Bar2.get()})
    if (bar != nullptr)
      for (MeshData& d : bar->BarMesh()) mDataMesh.push_back(std::move(d));
  for (Sprite3D* sprite : {Hero_Type_Circle.get(), Hero_Type.get()})
    if (sprite != nullptr) mDataMesh.push_back(MeshData{sprite->SpriteMesh(), sprite->SpriteTexture(), nullptr});
  // The name is kept out of the list here: ShowName puts it in and takes it out, so a hidden name
  // costs nothing in the merge.
  if (_heroName) mNameMeshData = MeshData{_heroName->ImageMesh(), nullptr, nullptr};
}

// Returns a copy, while MergeParts hands out the list itself. The const_cast is there because the
// first call may have to build the list.
std::vector<MeshData> BattleCardModel::WidgetMesh() const {
  const_cast<BattleCardModel*>(this)->setMeshDatas();
  return mDataMesh;
}

// The live list, so a merge copies no parts and sees at once what ShowName added or removed.
std::vector<MeshData>& BattleCardModel::MergeParts() {
  setMeshDatas();
  return mDataMesh;
}

void BattleCardModel::setHeroType(const std::string& orientationIcon) {
  if (!Hero_Type) return;
  // The icon enters the atlas before the sprite is switched to its name.
  battle_card_prefab::AddClassIcon(Hero_Type->atlas(), orientationIcon);
  Hero_Type->set_spriteName(orientationIcon);
}

void BattleCardModel::setHeroName(const std::string& name, int color, bool isBoss) {
  BattleCardBase::setHeroName(name, color, isBoss);
  if (!_heroName) return;
  // Numbers the request, as the label may arrive later. If a second name is asked for before the
  // first is drawn, the first comes back with run 1 against mNameRun 2 and is dropped.
  const uint64_t run = ++mNameRun;
  RenderTextureAtlas::Instance()->getLabelTexture(
      name, color, engine::Bind(this, [run](BattleCardModel* card, engine::Material* mat, engine::Rect uv) {
        if (card->mNameRun != run || !card->_heroName) return;
        card->_heroName->set_material(mat);
        card->_heroName->set_uv(uv);
        // Comes after the material and uv are set, because it merges the mesh and the merge has to
        // take the new values.
        card->setHeroNameActive(result_player::BattleIsShowName() != 0);
      }));
}

// Keeps three things in step: the flag, the name object's active state and the name's entry in the
// part list. Without a name part only the flag changes.
void BattleCardModel::ShowName(bool active) {
  mNameActive = active;
  if (!_heroName) return;
  _heroName->gameObject()->SetActive(active);
  setMeshDatas();
  engine::MeshFilter* nameFilter = mNameMeshData.meshFilter.get();
  // The entry is recognised by its mesh filter, so showing a name that is already listed adds no
  // second copy but still merges again, which brings in a changed label.
  auto it = std::find_if(mDataMesh.begin(), mDataMesh.end(),
                         [nameFilter](const MeshData& d) { return d.meshFilter.get() == nameFilter; });
  const bool merged = it != mDataMesh.end();
  // A name kept hidden was never in the merged mesh: once merged with the hero it shows now,
  // that mesh stays as it is.
  if (!active && !merged && MergedSinceLoad()) return;
  if (active && !merged && nameFilter != nullptr) mDataMesh.push_back(mNameMeshData);
  if (!active && merged) mDataMesh.erase(it);
  UpdateMesh();
}

void BattleCardModel::setHeroNameActive(bool active) { ShowName(active); }

void BattleCardModel::setHeroNameActive() {
  // Without a name part there is no object to ask, so the remembered flag is flipped instead.
  ShowName(_heroName ? !_heroName->gameObject()->activeSelf() : !mNameActive);
}

void BattleCardModel::set_position(engine::Vector3 p) {
  const bool placed = Battle3DRoot::Instance() != nullptr;
  PlaceAt(p);
  // The shadow is placed at once, but lastPos is left alone, so the next LateUpdate still notices
  // the move and brings the effects along.
  if (placed) fixShadow();
}

void BattleCardModel::setBloodValue(float blood, float time) {
  mBlood = blood;
  if (Bar1) Bar1->setValue(blood, time);
}

void BattleCardModel::setMoralValue(float moral, float time) {
  mMoral = moral;
  if (Bar2) Bar2->setValue(moral, time);
}

// With a bar, the bar's own numbers are the ones read; the plain fields answer only for a card
// without it. The same holds for the three getters below.
float BattleCardModel::FloodMax() const { return Bar1 ? Bar1->BloodMax() : mFloodMax; }
void BattleCardModel::set_FloodMax(float v) {
  mFloodMax = v;
  if (Bar1) Bar1->set_BloodMax(v);
}
float BattleCardModel::FloodCurrent() const { return Bar1 ? Bar1->BloodCurrent() : mBlood; }
void BattleCardModel::set_FloodCurrent(float v) {
  mBlood = v;
  if (Bar1) Bar1->set_BloodCurrent(v);
}
float BattleCardModel::MoralMax() const { return Bar2 ? Bar2->BloodMax() : mMoralMax; }
void BattleCardModel::set_MoralMax(float v) {
  mMoralMax = v;
  if (Bar2) Bar2->set_BloodMax(v);
}
float BattleCardModel::MoralCurrent() const { return Bar2 ? Bar2->BloodCurrent() : mMoral; }
void BattleCardModel::set_MoralCurrent(float v) {
  mMoral = v;
  if (Bar2) Bar2->set_BloodCurrent(v);
}

// Null when there is no manager or it gives no holder; each caller checks before using the result.
engine::Transform* BattleCardModel::ShowEffect(int id, engine::Transform* parent) {
  EffectManager* effects = EffectManager::GetOrCreate();
  engine::GameObject* go = effects ? effects->KeepSceneEffect(id, parent, engine::Vector3::zero()) : nullptr;
  return go ? go->transform() : nullptr;
}

// Uses Instance, not GetOrCreate, so giving an effect back does not bring a manager into being;
// without one the holder is destroyed.
void BattleCardModel::GiveBackEffect(engine::GameObject* holder) {
  if (holder == nullptr) return;
  if (EffectManager* effects = EffectManager::Instance())
    effects->GiveBackSceneEffect(holder);
  else
    engine::Object::Destroy(holder);
}

void BattleCardModel::GiveBackEffect(engine::Ref<engine::Transform>& effect) {
  if (effect) GiveBackEffect(effect->gameObject());
  // Cleared so that the same holder cannot be given back a second time through this reference.
  effect = nullptr;
}

bool BattleCardModel::moralEffect() const { return HolderShows(Moral_xuli); }

// Makes the glow's holder even when isFull is false and leaves it inactive, so a later switch is
// just SetActive. If no effect can be made, it returns before the flag or the base class is
// touched.
void BattleCardModel::IsMoralFull(bool isFull) {
  if (Moral_full && !HolderShows(Moral_full.get())) {
    GiveBackEffect(Moral_full.get());
    Moral_full = nullptr;
  }
  if (!Moral_full) {
    engine::Transform* t = ShowEffect(mIsBoss ? EffectRes::Morale_Baoqi_b : EffectRes::Morale_Baoqi_s, scaledTransform());
    if (t == nullptr) {
      engine::Debug::LogError("Can not find the Effect of Moral_full:");
      return;
    }
    Moral_full = t->gameObject();
    t->set_localScale(engine::Vector3::one());
  }
  // What is lit can differ from what is true: in the scripted battle a full card that is not first
  // in the queue stays dark, yet the base class is still told isFull.
  bool shown = isFull;
  const FightData& data = FightData::Instance();
  if (data.fightType == FightData::BattleType::FirstBattle && data.decId == FControl::specialDecid &&
      !FControl::firstBattleSkillQuene.empty()) {
    // The scripted first battle lights only the card its guide points at.
    const FCard* first = FCardRegistry::getSelfCardByPoint(FControl::firstBattleSkillQuene.front());
    shown = isFull && FBattleControl::IsMoralReleaseGuide && first != nullptr && first->hero_index == index;
  }
  // Records the glow, not the anger itself.
  mMoralFull = shown;
  Moral_full->SetActive(shown);
  BattleCardBase::IsMoralFull(isFull);
}

// Goes by the scale that inited set: 1.1475 takes the big charge, 0.85 the small one. Asked before
// inited, it would judge by the prefab's scale.
int BattleCardModel::ChargeEffectId() const {
  return scaledTransform()->localScale().y > 1 ? EffectRes::Morale_Xuli_b : EffectRes::Morale_Xuli_s;
}

// Call it after inited. Ids and parents must match those the play methods use later, or the
// holders made here will not be the ones asked for.
void BattleCardModel::MakeEffectsAhead(const std::vector<int>& buffEffectIds) {
  EffectManager* effects = EffectManager::GetOrCreate();
  if (effects == nullptr) return;
  engine::Transform* scaled = scaledTransform();
  effects->MakeSceneEffectAhead(ChargeEffectId(), scaled, true);
  effects->MakeSceneEffectAhead(mIsBoss ? EffectRes::Morale_Baoqi_b : EffectRes::Morale_Baoqi_s, scaled, true);
  // Passed false, unlike the rest: the release is started with PlaySceneEffect and no holder of it
  // is kept by the card, while the others are shown through ShowEffect.
  effects->MakeSceneEffectAhead(EffectRes::Morale_Release_s, scaled, false);
  for (int id : buffEffectIds)
    if (id >= 0) effects->MakeSceneEffectAhead(id, transform(), true);
  effects->MakeSceneEffectAhead(EffectRes::Status_Block, transform(), true);
}

void BattleCardModel::playMoralEffect() {
  // A charge still showing is left running, so repeated calls do not play the release again.
  if (HolderShows(Moral_xuli)) return;
  GiveBackEffect(Moral_xuli);
  engine::Transform* scaled = scaledTransform();
  if (EffectManager* effects = EffectManager::GetOrCreate())
    effects->PlaySceneEffect(EffectRes::Morale_Release_s, scaled, engine::Vector3::zero(), engine::Vector3::zero());
  engine::Transform* t = ShowEffect(ChargeEffectId(), scaled);
  if (t == nullptr) return;
  Moral_xuli = t;
  t->set_localScale(engine::Vector3::one());
  // Particles left from an earlier use of a kept holder are cleared before each system starts.
  ForEachParticleSystem(t->gameObject(), [](engine::ParticleSystem* ps) {
    ps->Clear(false);
    ps->Play(false);
  });
}

void BattleCardModel::stopMoralEffect() { GiveBackEffect(Moral_xuli); }

void BattleCardModel::playBuffEffect(int buffId) {
  // mBuffs lists buff ids without repeats, while the effects are keyed by EffectId. A buff without
  // a row or with a negative effect is therefore listed but shows nothing.
  if (std::find(mBuffs.begin(), mBuffs.end(), buffId) == mBuffs.end()) mBuffs.push_back(buffId);
  const BuffConfigData* row = BuffRow(buffId);
  if (row == nullptr || row->EffectId < 0) return;
  // The effect shown before for the id gives its holder back first, so the new one takes it.
  engine::Ref<engine::Transform>& slot = BuffEffectsDict[row->EffectId];
  GiveBackEffect(slot);
  engine::Transform* t = ShowEffect(row->EffectId, transform());
  if (t == nullptr) return;
  // A holder kept from an earlier buff has its scaler already: it fits the effect now in it, and
  // one kept from the boss this card showed before does nothing for another hero.
  auto* scaler = t->gameObject()->GetComponent<ParticleEffectScaler>();
  const config::effect_fix_config* fix = nullptr;
  // Only a boss looks up a fix; for other heroes it stays null and a leftover scaler is switched
  // off below.
  if (mIsBoss) {
    auto* fixes = ProtoManager::Instance().getProto<EffectFixConfig>();
    fix = fixes ? fixes->getEffectFixConfig(row->EffectId) : nullptr;
  }
  if (fix != nullptr) {
    if (scaler == nullptr) scaler = t->gameObject()->AddComponent<ParticleEffectScaler>();
    scaler->set_enabled(true);
    scaler->SetAbsoluteScale(fix->scale());
    scaler->Refit();
    const engine::Vector3 p = t->localPosition();
    // The fix replaces x and y; the depth stays as it was.
    t->set_localPosition({fix->offsetx(), fix->offsety(), p.z});
  } else if (scaler != nullptr) {
    scaler->set_enabled(false);
  }
  // slot refers into the dict's vector, so nothing between taking it and this line may insert into
  // or erase from BuffEffectsDict.
  slot = t;
}

void BattleCardModel::stopBuffEffect(int buffId) {
  std::erase(mBuffs, buffId);
  const BuffConfigData* row = BuffRow(buffId);
  if (row == nullptr) return;
  auto it = BuffEffectsDict.find(row->EffectId);
  if (it == BuffEffectsDict.end()) return;
  // The holder goes back first: erasing the slot only drops the reference and would not return it
  // to the manager.
  GiveBackEffect(it->second);
  BuffEffectsDict.erase(it);
}

// States are left alone; they live in StatusEffectsDict.
void BattleCardModel::stopAllBuff() {
  mBuffs.clear();
  for (auto& [id, effect] : BuffEffectsDict) GiveBackEffect(effect);
  BuffEffectsDict.clear();
}

// Does not go through IsMoralFull, which could make a holder just to hide it and would also inform
// the base class.
void BattleCardModel::hideMoralFull() {
  mMoralFull = false;
  if (Moral_full) Moral_full->SetActive(false);
}

void BattleCardModel::playStatusEffect(int effectId) {
  engine::Ref<engine::Transform>& slot = StatusEffectsDict[effectId];
  GiveBackEffect(slot);
  engine::Transform* t = ShowEffect(effectId, transform());
  if (t == nullptr) return;
  slot = t;
}

// Bars, icon and name need no handling, being part of the mesh the renderer draws. Hiding also
// ends the charge and puts out the glow, and showing the card again does not bring those two back.
void BattleCardModel::set_visible(bool v) {
  BattleCardBase::set_visible(v);
  if (cardRenderer) cardRenderer->set_enabled(v);
  if (shadow) shadow->gameObject()->SetActive(v);
  for (auto* dict : {&BuffEffectsDict, &StatusEffectsDict})
    for (auto& [id, effect] : *dict)
      if (HolderShows(effect)) effect->gameObject()->SetActive(v);
  if (!v) {
    stopMoralEffect();
    // A card that never showed its full anger has nothing to hide: no effect is made for it.
    if (HolderShows(Moral_full.get())) IsMoralFull(false);
  }
}

BattleCardDead* BattleCardModel::hostedDeadCard() const {
  return mCardDead ? mCardDead->GetComponent<BattleCardDead>() : nullptr;
}

// A null card still marks the hero dead and hides it.
void BattleCardModel::setCardDead(BattleCardDead* death) {
  if (death != nullptr) {
    engine::Transform* t = death->transform();
    t->SetParent(transform(), false);
    t->set_localPosition(engine::Vector3::zero());
    t->set_localRotation(engine::Quaternion::identity());
    // The falling card hangs under the card itself, not under the scaled renderer, so it has to
    // copy that scale to match in size.
    t->set_localScale(scaledTransform()->localScale());
    mCardDead = death->gameObject();
  }
  mDead = true;
  set_visible(false);
}

// A falling card that hangs under another parent by now is left where it is.
void BattleCardModel::removeCardDead() {
  // The falling card goes back to the resource manager's pool rather than with this card.
  if (mCardDead && mCardDead->transform()->parent() == transform()) mCardDead->transform()->SetParent(nullptr, true);
  mCardDead = nullptr;
  mDead = false;
  set_visible(true);
}

// k carries the card along the light's ray to the plane z = 0; m then moves that point to the
// shadow's depth as seen from baseCameraDistance in front of the plane. For a card at (2, 0, -4)
// without tilt, zs = 1 and D = 10: k = 1.25, m = 0.7, x = 0.7 * (-6 + 10) - 2 = 0.8, y = 0.7 * (8
// - 10) = -1.4, scale 0.875.
void BattleCardModel::fixShadow() {
  if (!shadow) return;
  ++mShadowFixes;
  const engine::Vector3 c = transform()->localPosition();
  const engine::Vector3 angles = transform()->localEulerAngles();
  // The shadow's own z is read and written back unchanged, so repeated calls give the same result.
  const float zs = shadow->localPosition().z;
  const float D = baseCameraDistance;
  const float k = kLight.z / (kLight.z - c.z);
  const float m = (c.z + D + zs) / D;
  const float x = m * (kLight.x + k * ((c.x - kLight.x) - zs * std::sin(angles.y * angle_to_rad))) - c.x;
  const float y = m * (kLight.y + k * ((c.y - kLight.y) + zs * std::sin(angles.x * angle_to_rad))) - c.y;
  shadow->set_localPosition({x, y, zs});
  shadow->set_localScale(engine::Vector3::one() * (m * k));
}

void BattleCardModel::fixAddons() {
  if (BuffEffectsDict.empty() && StatusEffectsDict.empty()) return;
  const engine::Vector3 p = position();
  for (auto* dict : {&BuffEffectsDict, &StatusEffectsDict})
    for (auto& [id, effect] : *dict)
      if (HolderShows(effect)) fixAddonTransform(effect.get(), p);
}

// Effects with a BaseEffect are placed through the root's conversion, any other by plain position.
// It moves the BaseEffect's own transform, not the holder.
void BattleCardModel::fixAddonTransform(engine::Transform* effect, engine::Vector3 pos) {
  BaseEffect* base = effect->gameObject()->GetComponentInChildren<BaseEffect>();
  Battle3DRoot* root = Battle3DRoot::Instance();
  if (base == nullptr || root == nullptr) {
    // An effect under the card moves with it already: the standard position as its local one would throw it off.
    if (effect->parent() != transform()) effect->set_localPosition(pos);
    return;
  }
  // The start offset's z goes in before the conversion and its x and y are added after it. Each
  // call starts from startPosition, so offsets do not pile up from frame to frame.
  const engine::Vector3 s = base->startPosition();
  const engine::Vector3 q = root->getPositionInCanvas1(pos.x, pos.y, pos.z + s.z);
  engine::Transform* parent = transform()->parent();
  const engine::Vector3 local{s.x + q.x, s.y + q.y, q.z};
  base->transform()->set_position(parent ? parent->TransformPoint(local) : local);
}
