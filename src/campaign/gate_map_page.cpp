#include "campaign/gate_map_page.h"

#include "campaign/gate_map_popup.h"
#include "campaign/star_award_item.h"
#include "config/tables/module_unlock.h"
#include "config/tables/stage_battle.h"
#include "config_rows/battle_bezier_config.pb.h"
#include "config_rows/stage_box_config.pb.h"
#include "config_rows/module_unlock_config.pb.h"
#include "config_rows/vectors.pb.h"
#include "core/msg_id.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/transform.h"
#include "guide/tutorial/guide_keys.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "tween/tweener/tweener_transform.h"
#include "uikit/tweens.h"

namespace {

constexpr int kPageOpen = 1;
constexpr int kPageNew = 4;
constexpr int kPageBeaten = 8;

template <class T>
void ReturnOrDestroy(T* item) {
  if (item == nullptr) return;
  if (GateMapPool* pool = GateMapPool::Instance()) {
    pool->AddPoolItem(item);
  } else {
    engine::Object::Destroy(item->gameObject());
  }
}

void Place(engine::GameObject* go, engine::Transform* parent, engine::Vector3 pos) {
  go->transform()->SetParent(parent, false);
  go->transform()->set_localScale(engine::Vector3::one());
  go->transform()->set_localRotation(engine::Quaternion::identity());
  go->transform()->set_localPosition(pos);
}

void SetLocalY(engine::Transform* t, float y) {
  engine::Vector3 p = t->localPosition();
  p.y = y;
  t->set_localPosition(p);
}

template <class T>
engine::GameObject* TakeFirst(std::vector<engine::Ref<T>>& list) {
  while (!list.empty()) {
    engine::Ref<T> item = list.front();
    list.erase(list.begin());
    if (item) return item->gameObject();
  }
  return nullptr;
}

}  // namespace

// ---- GateMapPool

GateMapPool::~GateMapPool() = default;

void GateMapPool::AddPoolItem(GateItem* item) {
  if (!item) return;
  item->gameObject()->SetActive(false);
  item->transform()->SetParent(transform(), false);
  gateItemsPool.emplace_back(item);
}

void GateMapPool::AddPoolItem(GateBoxItem* item) {
  if (!item) return;
  item->gameObject()->SetActive(false);
  item->transform()->SetParent(transform(), false);
  gateBoxItemsPool.emplace_back(item);
}

void GateMapPool::AddPoolItem(StageStarAwardItem* item) {
  if (!item) return;
  item->gameObject()->SetActive(false);
  item->transform()->SetParent(transform(), false);
  starAwardItemsPool.emplace_back(item);
}

engine::GameObject* GateMapPool::GetGateItem() { return TakeFirst(gateItemsPool); }
engine::GameObject* GateMapPool::GetBoxItem() { return TakeFirst(gateBoxItemsPool); }
engine::GameObject* GateMapPool::GetStarItem() { return TakeFirst(starAwardItemsPool); }

void GateMapPool::OnDestroy() {
  auto drop = [](auto& list) {
    for (auto& item : list)
      if (item) engine::Object::Destroy(item->gameObject());
    list.clear();
  };
  drop(gateItemsPool);
  drop(gateBoxItemsPool);
  drop(starAwardItemsPool);
  if (s_instance.get() == this) s_instance = nullptr;
}

// ---- GateMapPage

GateMapPage::~GateMapPage() { MsgManager::Instance().RemoveMsgHandler(this); }

void GateMapPage::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mGateItem);
  v.Visit(mGateBoxItem);
  v.VisitAll(LineStylePrefabs);
  v.Visit(_arrow);
}

void GateMapPage::Start() { MsgManager::Instance().AddMsgHandler(MsgID::UPDATE_GATE_INFO, this); }

void GateMapPage::OnDestroy() { MsgManager::Instance().RemoveMsgHandler(this); }

void GateMapPage::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID != MsgID::UPDATE_GATE_INFO || !bundle) return;
  auto battle = bundle->getValue<std::shared_ptr<module_battle::PBBattleInfo>>("battle");
  if (!battle) return;
  auto it = mGateItems.find(battle->id());
  if (it != mGateItems.end() && it->second) it->second->RefreshData(*battle);
}

engine::Vector3 GateMapPage::GetVec3(const config::vec3* v) {
  return v ? engine::Vector3(v->x(), v->y(), v->z()) : engine::Vector3::zero();
}

std::string GateMapPage::LineName(const config::battle_bezier_config& bz) {
  return "BigmapLine" + std::to_string(bz.fromgate()) + "To" + std::to_string(bz.curgate());
}

void GateMapPage::SetData(const module_battle::PBStageBattleInfo* info) {
  if (info == nullptr) return;
  data = *info;
  mStageId = data.stage_info().id();
  CreateGateBox(data.stage_info().stage_box_info());
  CreateNewGate(data.battle_info());
}

void GateMapPage::CreateGateBox(const google::protobuf::RepeatedPtrField<module_battle::PBStageBox>& boxData) {
  StageBoxConfig* boxes = ConfigTable<StageBoxConfig>();
  for (const module_battle::PBStageBox& box : boxData) {
    engine::GameObject* go = GateMapPool::Instance() ? GateMapPool::Instance()->GetBoxItem() : nullptr;
    if (go == nullptr) {
      if (!mGateBoxItem) return;
      go = engine::Instantiate(mGateBoxItem.get());
    }
    go->set_name("GateBoxItem" + std::to_string(box.stage_box_id()));
    const config::DBStageBoxConfig* row = boxes ? boxes->GetStageBoxConfig(box.stage_box_id()) : nullptr;
    Place(go, transform(), row && row->has_pos() ? GetVec3(&row->pos()) : engine::Vector3::zero());
    ButtonBase::Creat(go, "gatemap_gatebox_" + std::to_string(box.stage_box_id()));
    go->SetActive(true);
    GateBoxItem* item = go->GetOrAddComponent<GateBoxItem>();
    item->SetData(box);
    auto old = mGateBoxItems.find(box.stage_box_id());
    if (old != mGateBoxItems.end() && old->second && old->second.get() != item)
      engine::Object::DestroyImmediate(old->second->gameObject());
    mGateBoxItems[box.stage_box_id()] = item;
  }
}

void GateMapPage::CreateNewGate(const google::protobuf::RepeatedPtrField<module_battle::PBBattleInfo>& battleInfos) {
  mGateItems.clear();
  BattleConfig* battles = ConfigTable<BattleConfig>();
  BattleBezierConfig* paths = ConfigTable<BattleBezierConfig>();
  for (const module_battle::PBBattleInfo& battle : battleInfos) {
    if (battle.status() & kPageOpen) lastGateId = battle.id();
    const BattleConfigData* row = battles ? battles->getBattleConfigData(battle.id()) : nullptr;
    if (row == nullptr) continue;
    engine::GameObject* go = GateMapPool::Instance() ? GateMapPool::Instance()->GetGateItem() : nullptr;
    if (go == nullptr) {
      if (!mGateItem) return;
      go = engine::Instantiate(mGateItem.get());
    }
    go->set_name("AreaItem" + std::to_string(battle.id()));
    Place(go, transform(), row->pos);
    GateItem* item = go->GetOrAddComponent<GateItem>();
    item->SetData(battle, row->BossId);
    auto old = mGateItems.find(battle.id());
    if (old != mGateItems.end() && old->second && old->second.get() != item)
      engine::Object::DestroyImmediate(old->second->gameObject());
    mGateItems[battle.id()] = item;
    go->SetActive(true);
    const config::battle_bezier_config* bz = paths ? paths->getBattleBezier(battle.id()) : nullptr;
    if (bz && (battle.status() & kPageOpen)) ShowEffect(item, bz, false);
  }
  getCalcHeight(false, false);
}

void GateMapPage::RefreshGateBox(const google::protobuf::RepeatedPtrField<module_battle::PBStageBox>& boxData) {
  for (const module_battle::PBStageBox& box : boxData) {
    auto it = mGateBoxItems.find(box.stage_box_id());
    if (it != mGateBoxItems.end() && it->second) it->second->SetData(box);
  }
}

void GateMapPage::RefreshGate(const google::protobuf::RepeatedPtrField<module_battle::PBBattleInfo>& info) {
  BattleBezierConfig* paths = ConfigTable<BattleBezierConfig>();
  for (const module_battle::PBBattleInfo& battle : info) {
    auto it = mGateItems.find(battle.id());
    if (it == mGateItems.end() || !it->second) continue;
    if (battle.status() & kPageOpen) lastGateId = battle.id();
    if ((battle.status() & kPageOpen) && (battle.status() & kPageNew)) {
      const config::battle_bezier_config* bz = paths ? paths->getBattleBezier(battle.id()) : nullptr;
      if (bz == nullptr) continue;
      it->second->RefreshData(battle);
      if (mLines.find(LineName(*bz)) == mLines.end()) ShowEffect(it->second.get(), bz, true);
      continue;
    }
    it->second->RefreshData(battle);
  }
}

void GateMapPage::ShowEffect(GateItem* gateItem, const config::battle_bezier_config* bz, bool isAni) {
  if (bz == nullptr) return;
  const std::string name = LineName(*bz);
  engine::GameObject* go = engine::GameObject::Create(name, transform());
  go->transform()->set_localScale(engine::Vector3::one());
  go->transform()->set_localPosition(engine::Vector3(0, 0, 10));
  BigMapLine* line = go->AddComponent<BigMapLine>();
  auto old = mLines.find(name);
  if (old != mLines.end() && old->second) engine::Object::DestroyImmediate(old->second->gameObject());
  mLines[name] = line;
  if (!LineStylePrefabs.empty()) line->LineItemPrefab = LineStylePrefabs[0];
  line->SetLine(static_cast<float>(bz->distance()), 1.0f, GetVec3(bz->has_start() ? &bz->start() : nullptr),
                GetVec3(bz->has_starthandle() ? &bz->starthandle() : nullptr),
                GetVec3(bz->has_endhandle() ? &bz->endhandle() : nullptr), GetVec3(bz->has_end() ? &bz->end() : nullptr));
  if (!isAni) {
    line->Show(0, 0);
    return;
  }
  line->Show(0.3f, 0.15f);
  line->mGateItem = gateItem;
  line->onLineDrawn = [](BigMapLine*) {};
  getCalcHeight(true, false);
  if (gateItem) gateItem->PlayUnlockAni();
  SetArrow(_arrow.get());
}

void GateMapPage::SetArrow(uikit::UISprite* arrow) {
  if (arrow == nullptr) return;
  if (!_arrow) _arrow = arrow;
  std::optional<module_battle::PBStageBattleInfo> info = PlayerData::Instance().playerFbData.getStageBattleInfo(mStageId);
  if (!info) return;
  ModuleUnlockConfig* unlocks = ConfigTable<ModuleUnlockConfig>();
  const config::DBModuleUnlock* gate = unlocks ? unlocks->GetModuleUnlock("GATE_ARROW_UNLOCK") : nullptr;
  for (const module_battle::PBBattleInfo& battle : info->battle_info()) {
    const int s = battle.status();
    if (!(s & kPageOpen) || !(s & kPageNew) || (s & kPageBeaten)) continue;
    auto it = mGateItems.find(battle.id());
    if (it == mGateItems.end() || !it->second) continue;
    GateItem* item = it->second.get();
    const float scale = item->getScale();
    engine::Transform* t = _arrow->transform();
    t->SetParent(item->transform(), false);
    t->set_localPosition(engine::Vector3(0, 120, 0) * scale);
    t->set_localRotation(engine::Quaternion::identity());
    t->set_localScale(engine::Vector3::one());
    _arrow->gameObject()->SetActive(PlayerData::Instance().level >= (gate ? gate->openlevel() : 0));
    uikit::TweenPosition* bob = uikit::TweenPosition::Begin(_arrow->gameObject(), 0.5f, engine::Vector3(0, 100, 0) * scale);
    bob->method = uikit::UITweener::Method::EaseIn;
    bob->style = uikit::UITweener::Style::PingPong;
    bob->from = engine::Vector3(0, 120, 0) * scale;
    PlayerData::Instance().focusBattleID = battle.id();
    ButtonBase::RefreshAppointKey("gatemap_focus");
  }
}

void GateMapPage::getCalcHeight(bool isAni, bool resetPos) {
  const int H = GateMapPopup::ScreenHight;
  const int low = GateMapPopup::BottomDis - H / 2;
  const int high = H / 2 - GateMapPopup::TopDis;
  const int off = gateIconOffsetY;
  if (resetPos) SetLocalY(transform(), 0);
  minHeight = maxHeight = offsetY = 0;
  auto gate = mGateItems.find(lastGateId);
  if (gate == mGateItems.end() || !gate->second) return;  // no open gate on the page: nothing to keep in view
  engine::Transform* parent = transform()->parent();
  const int h = static_cast<int>(gate->second->transform()->localPosition().y) - off +
                static_cast<int>(transform()->localPosition().y) +
                (parent ? static_cast<int>(parent->localPosition().y) : 0);
  if (low < h && h + 2 * off < high) return;
  for (const auto& [id, item] : mGateItems) {
    if (!item) continue;
    const int y = static_cast<int>(item->transform()->localPosition().y);
    maxHeight = std::max(maxHeight, y);
    minHeight = std::min(minHeight, y);
  }
  maxHeight += off;
  minHeight -= off;
  bool correction = false;
  if (high > maxHeight && low != minHeight) {
    offsetY = low - minHeight;
    if (low > h) {
      offsetY = low - h;
      correction = true;
    }
  } else if (high >= maxHeight) {
    offsetY = 0;
  } else {
    offsetY = high - maxHeight;
    if (low > h) {
      offsetY = low - h;
      correction = true;
    } else if (h + 2 * off > high) {
      offsetY = high - h - 2 * off;
      correction = true;
    }
  }
  if (isAni && correction) {
    TweenerPositionY::By(gameObject(), 0.2f, static_cast<float>(offsetY));
  } else {
    SetLocalY(transform(), static_cast<float>(offsetY));
  }
}

void GateMapPage::ClearLine() {
  for (auto& [name, line] : mLines)
    if (line) engine::Object::DestroyImmediate(line->gameObject());
  mLines.clear();
}

void GateMapPage::Clear() {
  for (auto& [id, item] : mGateBoxItems) ReturnOrDestroy(item.get());
  mGateBoxItems.clear();
  for (auto& [id, item] : mGateItems) ReturnOrDestroy(item.get());
  mGateItems.clear();
  for (auto& [name, line] : mLines)
    if (line) engine::Object::Destroy(line->gameObject());
  mLines.clear();
  engine::Object::Destroy(gameObject());
}
