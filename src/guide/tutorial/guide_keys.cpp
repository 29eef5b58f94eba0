/*
 * Keeps two process-wide maps that the tutorial reads: guide key to button, and panel path to the
 * tab shown. Registering a button passes its key to the guide manager while a guide runs, and
 * registering a tab makes the manager check its queued guides again. Components register from
 * Creat, from their key setters and from Start, the last for values set in a prefab.
 */
#include "guide/tutorial/guide_keys.h"

#include <vector>

#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "guide/tutorial/guide_manager.h"

namespace {

bool Guiding() {
  GuideManager* manager = GuideManager::Instance();
  return manager && manager->IsGuiding();
}

}  // namespace

std::map<std::string, engine::Ref<ButtonBase>>& ButtonBase::evtDict() {
  static std::map<std::string, engine::Ref<ButtonBase>> dict;
  return dict;
}

ButtonBase* ButtonBase::Creat(engine::GameObject* go, const std::string& key) {
  if (!go) {
    engine::Debug::LogError("gameobject is null");
    return nullptr;
  }
  ButtonBase* button = go->GetOrAddComponent<ButtonBase>();
  button->SetButtonKey(key);
  return button;
}

void ButtonBase::SetButtonKey(const std::string& key) {
  if (key.empty()) return;
  auto& dict = evtDict();
  auto it = dict.find(m_btnKey);
  // Only this button's own entry goes: another button may hold the old key by now.
  if (it != dict.end() && it->second.get() == this) dict.erase(it);
  m_btnKey = key;
  InitKey();
}

void ButtonBase::Start() {
  if (!m_btnKey.empty()) InitKey();
}

void ButtonBase::InitKey() {
  auto& dict = evtDict();
  // emplace leaves an existing entry alone, so this erase is what lets the newest button take over
  // a key.
  dict.erase(m_btnKey);
  dict.emplace(m_btnKey, engine::Ref<ButtonBase>(this));
  if (Guiding()) GuideManager::iskeyReady(m_btnKey);
}

engine::GameObject* ButtonBase::GetBtn(const std::string& key) {
  auto& dict = evtDict();
  auto it = dict.find(key);
  if (it == dict.end()) return nullptr;
  // A destroyed button leaves its entry behind, as OnDestroy does not touch the map; the Ref then
  // yields null.
  ButtonBase* button = it->second.get();
  return button ? button->gameObject() : nullptr;
}

engine::Vector3 ButtonBase::GetBtnWorldPosition(const std::string& key) {
  engine::GameObject* go = GetBtn(key);
  return go ? go->transform()->position() : engine::Vector3{};
}

void ButtonBase::RefreshKey(const std::string& part) {
  auto& dict = evtDict();
  if (dict.empty() || !Guiding()) return;
  // The guide may register buttons while told; walk a copy of the keys.
  std::vector<std::string> keys;
  for (const auto& [key, button] : dict) {
    // A substring match: "slot" finds "team_slot_2", and an empty part finds every live key.
    if (key.find(part) != std::string::npos && button) keys.push_back(key);
  }
  for (const std::string& key : keys) GuideManager::iskeyReady(key);
}

void ButtonBase::RefreshAppointKey(const std::string& key) {
  // The map is not consulted, so the key is passed on even when no button holds it.
  if (!key.empty()) GuideManager::iskeyReady(key);
}

std::map<std::string, int>& TabBase::mDict() {
  static std::map<std::string, int> dict;
  return dict;
}

TabBase* TabBase::Creat(engine::GameObject* go, const std::string& path, int tabkey) {
  if (!go) {
    engine::Debug::LogError("gameobject is null");
    return nullptr;
  }
  TabBase* tab = go->GetOrAddComponent<TabBase>();
  tab->mpath = path;
  tab->mtabKey = tabkey;
  tab->InitKey();
  return tab;
}

void TabBase::SetTabKey(const std::string& path, int tabkey) {
  mpath = path;
  mtabKey = tabkey;
  InitKey();
}

int TabBase::GetTabKey(const std::string& path) {
  auto it = mDict().find(path);
  return it == mDict().end() ? -1 : it->second;
}

void TabBase::Start() {
  // -1 is the unset tab, so a component without a tab value registers nothing here.
  if (!mpath.empty() && mtabKey != -1) InitKey();
}

void TabBase::InitKey() {
  mDict()[mpath] = mtabKey;
  // A queued guide may be waiting for just this tab, so the queue is checked as soon as the tab is
  // recorded.
  if (GuideManager* manager = GuideManager::Instance()) manager->CheckPanelData();
}

