/*
 * Builds the battle map and keeps it current: BattleMap clones one MapItem per battle and draws a
 * BigMapLine along the path leading into it. createMap sets up nodes and finished lines in one go,
 * while refreshMap updates existing nodes and animates the path into a newly opened one. That
 * animation is a chain: ShowEffect draws the line, onNewLineDrawn starts the node's fade, and the
 * end of the fade calls setStaus(true). The two effect objects are loaded once per map and moved
 * between nodes, not copied.
 */
#include "palace/where_go_map.h"

#include "campaign/gate_items.h"
#include "config/proto_manager.h"
#include "config/proto_table.h"
#include "config/tables/item.h"
#include "config/tables/stage_battle.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "guide/tutorial/guide_keys.h"
#include "tween/audio/audio_manager.h"
#include "tween/tweener/f_timer.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/atlas/icon_atlas.h"
#include "ui/overlay/toasts.h"

namespace {

using engine::GameObject;

// Seconds for both the light's fade and the timer that calls onNewItemOpen, so the two end
// together.
constexpr float kUnlockFade = 0.4f;

using config_tables::Table;

void Reset(engine::Transform* t, engine::Transform* parent) {
  t->SetParent(parent, false);
  t->set_localPosition({0, 0, 0});
  t->set_localScale(engine::Vector3::one());
  t->set_localRotation(engine::Quaternion::identity());
}

engine::Vector3 GetVec3(bool has, const config::vec3& v) { return has ? engine::Vector3(v.x(), v.y(), v.z()) : engine::Vector3(); }

// Press and drag on a node reach the map's scroll object three levels up.
engine::GameObject* DragTarget(engine::Transform* node) {
  // Returns null when there are fewer than three parents; the callers check for that before they
  // send.
  engine::Transform* t = node;
  for (int i = 0; i < 3 && t; ++i) t = t->parent();
  return t ? t->gameObject() : nullptr;
}

}  // namespace

// ---- MapItem

void MapItem::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&_SmallNewIcon, &_SmallBgSprite, &_SoulFlag}) v.Visit(*r);
  for (auto* r : {&_SmallPassIcon, &_SmallGateGo, &_DropFragGo, &doingEffect}) v.Visit(*r);
  v.Visit(_SmallLockedGo);
  v.Visit(_labelName);
  v.Visit(_texFragItem);
  v.Visit(_spriteLight);
  v.Visit(_StarTrans);
  v.Visit(_twMove);
}

void MapItem::Awake() {
  if (!_SmallGateGo) return;
  auto* listener = uikit::UIEventListener::Get(_SmallGateGo.get());
  listener->onClick = engine::Bind(this, [](MapItem* self, GameObject*) { self->OnEnterBattle(); });
  listener->onPress = engine::Bind(this, [](MapItem* self, GameObject*, bool pressed) {
    if (GameObject* target = DragTarget(self->transform())) target->SendMessage("OnPress", pressed);
  });
  listener->onDrag = engine::Bind(this, [](MapItem* self, GameObject*, engine::Vector2 delta) {
    if (GameObject* target = DragTarget(self->transform())) target->SendMessage("OnDrag", delta);
  });
}

void MapItem::OnDestroy() {
  if (!mItemPath.empty() && IconAtlas::isInstance()) IconAtlas::Instance().releaseItem(mItemPath);
}

// A locked node only shows a toast. A passed node still reaches ClickCall, so the receiver decides
// what that click means.
void MapItem::OnEnterBattle() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound("dj_qunaer");
  if (mIsLock) {
    ToastKey("BattleLockTip");
    return;
  }
  if (ClickCall) ClickCall.get()(_mapItemData);
}

// The first positive boss id sticks: refreshMap passes -1 and the node stays a boss node. The id
// is stored before setStaus and SetStars because both read it. With anim true the light and the
// open effect are left alone, for PlayUnlockAni to finish.
void MapItem::SetData(const UIMapItemData& battle, int32_t bossId, bool anim) {
  _mapItemData = battle;
  if (mBossId <= 0) mBossId = bossId;
  if (_SmallGateGo) ButtonBase::Creat(_SmallGateGo.get(), "map_item_" + std::to_string(battle.battleId));
  if (_labelName && !battle.name.empty()) _labelName->set_text(battle.name);
  setStaus(!anim);
  SetStars(battle.star);
}

// Locked means neither passed nor new. When a locked node opens, refreshMap calls this with show
// false: the lock goes and the new mark appears, but the light stays on. When the fade ends, show
// true turns the light off and moves the open effect here.
void MapItem::setStaus(bool show) {
  const UIMapItemData& d = _mapItemData;
  mIsLock = !d.isPass && !d.isNew;
  if (_DropFragGo) {
    _DropFragGo->SetActive(mBossId > 0);
    if (mBossId > 0) {
      // The earlier bounce is removed first, so repeated calls don't pile up tweens on the same
      // object.
      if (_twMove) engine::Object::Destroy(_twMove.get());
      _twMove = nullptr;
      if (d.isNew) {
        TweenerPositionY* bounce = TweenerPositionY::By(_DropFragGo.get(), 2.0f, 10.0f);
        bounce->loop = TweenerBase::LoopStyle::PingPong;
        bounce->set_ease(TweenerBase::Ease::BounceIn);
        _twMove = bounce;
      }
      if (_texFragItem) _texFragItem->gameObject()->SetActive(d.drop != nullptr);
      if (_SoulFlag) _SoulFlag->gameObject()->SetActive(d.drop == nullptr);
      if (d.drop) loadItemIcon(_texFragItem.get(), d.drop->props_info_id());
    }
  }
  if (_SmallLockedGo) _SmallLockedGo->gameObject()->SetActive(mIsLock);
  if (_SmallBgSprite) {
    _SmallBgSprite->saturation = mIsLock ? 0.0f : 1.0f;
    _SmallBgSprite->MarkAsChanged();
  }
  if (_SmallNewIcon) _SmallNewIcon->gameObject()->SetActive(d.isNew);
  if (_SmallPassIcon) _SmallPassIcon->SetActive(d.isPass);
  if (!show) return;
  if (_spriteLight) _spriteLight->gameObject()->SetActive(mIsLock);
  // doingEffect is one object shared by the map's nodes, so taking it here removes it from the
  // node that had it.
  if (d.isNew && doingEffect) {
    doingEffect->SetActive(true);
    Reset(doingEffect->transform(), transform());
  }
}

// Stars are found by an index from 0: a count of 2 lights Star/bigStar0 and Star/bigStar1 on a
// boss node, smallStar0 and smallStar1 on another. Indexes without a matching child are skipped.
void MapItem::SetStars(int count) {
  if (!_StarTrans) return;
  for (auto* star : _StarTrans->gameObject()->GetComponentsInChildren<uikit::UISprite>(true)) star->gameObject()->SetActive(false);
  for (int i = 0; i < count; ++i) {
    const std::string path = std::string(mBossId > 0 ? "Star/bigStar" : "Star/smallStar") + std::to_string(i);
    if (engine::Transform* star = _StarTrans->Find(path)) star->gameObject()->SetActive(true);
  }
}

// delay is the length of the fade, not a wait before it. With no light to fade, the final state is
// set at once.
void MapItem::PlayUnlockAni(GameObject* effect, float delay) {
  if (effect) {
    Reset(effect->transform(), transform());
    effect->SetActive(true);
  }
  if (!_spriteLight) {
    setStaus(true);
    return;
  }
  uikit::TweenAlpha* fade = uikit::TweenAlpha::Begin(_spriteLight->gameObject(), delay, 0.0f);
  fade->onFinished.clear();
  uikit::EventDelegate::Add(fade->onFinished, engine::Bind(this, [](MapItem* self) { self->setStaus(true); }));
}

// Releases the held icon before asking for another. mItemPath is set only once the atlas has given
// the icon, so a missing row or failed request leaves it empty and OnDestroy has nothing to
// release.
void MapItem::loadItemIcon(uikit::UITexture* tex, int32_t itemId) {
  IconAtlas& atlas = IconAtlas::Instance();
  if (!mItemPath.empty()) atlas.releaseItem(mItemPath);
  mItemPath.clear();
  ItemConfig* items = Table<ItemConfig>();
  const ItemConfigData* row = items ? items->getItemConfigData(itemId) : nullptr;
  if (!row) return;
  engine::Material* mat = nullptr;
  engine::Rect uv;
  if (!atlas.getItemSaturation(row->ItemRes, mat, uv)) return;
  if (tex) {
    tex->set_material(mat);
    tex->set_uvRect(uv);
  }
  mItemPath = row->ItemRes;
}

// ---- BattleMap

void BattleMap::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_MapItemPerfab);
  v.VisitAll(_LineStylePrefabs);
  v.Visit(_openLockEffect);
  v.Visit(_doingEffect);
  for (auto& [id, node] : _MapItemDic) v.Visit(node);
  for (auto& [name, line] : mLines) v.Visit(line);
}

// Called from both OnEnable and createMap, because createMap may run while the map object is still
// inactive. A filled slot is left as it is, so the effect isn't loaded again.
void BattleMap::loadEffects() {
  engine::Transform* parent = transform()->parent() ? transform()->parent()->parent() : nullptr;
  auto load = [parent](engine::Ref<GameObject>& slot, const char* path) {
    if (slot) return;
    GameObject* prefab = engine::Resources::Load<GameObject>(path);
    if (!prefab) return;
    GameObject* go = engine::Instantiate(prefab, parent);
    Reset(go->transform(), parent);
    go->SetActive(false);
    slot = go;
  };
  load(_openLockEffect, kUnlockEffect);
  load(_doingEffect, kOpenEffect);
}

void BattleMap::OnEnable() {
  loadEffects();
  if (_openLockEffect) _openLockEffect->SetActive(false);
  if (_doingEffect && _mapData && _mapData->isPassAllLevel()) _doingEffect->SetActive(false);
}

void BattleMap::createMap(const UIMapData& data) {
  loadEffects();
  _mapData = std::make_shared<UIMapData>(data);
  _MapItemDic.clear();
  BattleConfig* battles = Table<BattleConfig>();
  BattleBezierConfig* paths = Table<BattleBezierConfig>();
  // item is a copy because its name is filled in from the battle table. A battle without a row
  // there gets no node.
  for (UIMapItemData item : data.mapDataArray) {
    const BattleConfigData* row = battles ? battles->getBattleConfigData(item.battleId) : nullptr;
    if (!row || !_MapItemPerfab) continue;
    item.name = row->battleName;
    GameObject* go = engine::Instantiate(_MapItemPerfab->gameObject(), transform());
    go->set_name("AreaItem" + std::to_string(item.battleId));
    go->transform()->set_localScale(engine::Vector3::one());
    go->transform()->set_localRotation(engine::Quaternion::identity());
    go->transform()->set_localPosition(row->pos);
    auto* node = go->GetComponent<MapItem>();
    node->doingEffect = _doingEffect.get();
    node->ClickCall = ClickCall.get();
    if (OnCreate) OnCreate.get()(node, item);
    node->SetData(item, row->BossId, false);
    // The dictionary was emptied above, so a node found here means the data lists this battle
    // twice; the later entry wins.
    auto held = _MapItemDic.find(item.battleId);
    if (held != _MapItemDic.end() && held->second) engine::Object::DestroyImmediate(held->second->gameObject());
    _MapItemDic[item.battleId] = node;
    go->SetActive(true);
    const config::battle_bezier_config* bz = paths ? paths->getBattleBezier(item.battleId) : nullptr;
    if (bz && (item.isPass || item.isNew)) ShowEffect(node, bz, false);
  }
  if (_MapItemPerfab) _MapItemPerfab->gameObject()->SetActive(false);
}

// The line's name is its key: fromgate 3 and curgate 4 give BigmapLine3To4. refreshMap builds the
// same name to see whether the path exists, so the two must change together.
void BattleMap::ShowEffect(MapItem* gateItem, const config::battle_bezier_config* bz, bool isAni) {
  if (!bz || !gateItem) return;
  const std::string name = "BigmapLine" + std::to_string(bz->fromgate()) + "To" + std::to_string(bz->curgate());
  GameObject* go = GameObject::Create(name, transform());
  go->transform()->set_localScale(engine::Vector3::one());
  go->transform()->set_localPosition({0, 0, 10});
  auto* line = go->AddComponent<BigMapLine>();
  auto held = mLines.find(name);
  if (held != mLines.end() && held->second) engine::Object::DestroyImmediate(held->second->gameObject());
  mLines[name] = line;
  if (!_LineStylePrefabs.empty()) line->LineItemPrefab = _LineStylePrefabs.front();
  line->SetLine(static_cast<float>(bz->distance()), 1.0f, GetVec3(bz->has_start(), bz->start()),
                GetVec3(bz->has_starthandle(), bz->starthandle()), GetVec3(bz->has_endhandle(), bz->endhandle()),
                GetVec3(bz->has_end(), bz->end()));
  if (!isAni) {
    line->Show(0);
    return;
  }
  line->Show(0.3f, 0.25f);
  // The callback keeps the id and looks the node up when the line is done, so it doesn't rely on a
  // node pointer staying valid.
  const int32_t id = gateItem->GetId();
  line->onLineDrawn = engine::Bind(this, [id](BattleMap* self, BigMapLine*) { self->onNewLineDrawn(id); });
}

void BattleMap::refreshMap(const UIMapData& data) {
  if (_doingEffect) _doingEffect->SetActive(false);
  _mapData = std::make_shared<UIMapData>(data);
  BattleBezierConfig* paths = Table<BattleBezierConfig>();
  for (const UIMapItemData& item : data.mapDataArray) {
    MapItem* node = getMapItem(item.battleId);
    if (!node) continue;
    // createMap took the name from the battle table, so the node's own is carried over; otherwise
    // data() could lose it.
    UIMapItemData named = item;
    named.name = node->data().name;
    node->SetData(named, -1, true);
    const config::battle_bezier_config* bz = item.isNew && paths ? paths->getBattleBezier(item.battleId) : nullptr;
    if (!bz) continue;
    const std::string name = "BigmapLine" + std::to_string(bz->fromgate()) + "To" + std::to_string(bz->curgate());
    // Only a path not yet drawn is animated, so a second refresh with the same open battle doesn't
    // replay the unlock.
    if (!getLine(name)) ShowEffect(node, bz, true);
  }
}

void BattleMap::onNewLineDrawn(int32_t battleId) {
  MapItem* node = battleId != 0 ? getMapItem(battleId) : nullptr;
  if (!node) return;
  node->PlayUnlockAni(_openLockEffect.get(), kUnlockFade);
  if (onNewItemOpen) {
    // The callback is copied into the timer, which therefore doesn't need the map to exist when it
    // fires.
    OnNewItemOpen open = onNewItemOpen.get();
    FTimer::addTimer(kUnlockFade, [open] { open(); });
  }
}

MapItem* BattleMap::getMapItem(int32_t battleId) const {
  auto it = _MapItemDic.find(battleId);
  return it == _MapItemDic.end() ? nullptr : it->second.get();
}

BigMapLine* BattleMap::getLine(const std::string& name) const {
  auto it = mLines.find(name);
  return it == mLines.end() ? nullptr : it->second.get();
}

void BattleMap::ClearLine() {
  for (auto& [name, line] : mLines)
    if (line) engine::Object::DestroyImmediate(line->gameObject());
  mLines.clear();
}
