#pragma once
// How the tutorial finds its targets without knowing the screens: buttons
// carry a guide key, tabbed screens report the tab they show, and any feature
// may raise a trigger.
#include <limits>
#include <map>
#include <string>

#include "bundle/bundle.h"
#include "core/trigger_sender.h"
#include "core/mono_base.h"
#include "engine/math.h"
#include "engine/object.h"
#include "guide/tutorial/guide_trigger.h"

class ButtonBase : public MonoBase {
 public:
  ButtonBase() = default;
  ButtonBase(const ButtonBase& o) : MonoBase(o), m_btnKey(o.m_btnKey) {}

  // Null for a null object ("gameobject is null" logged).
  static ButtonBase* Creat(engine::GameObject* go, const std::string& key);
  // An empty key is ignored; otherwise the old key's entry goes first.
  void SetButtonKey(const std::string& key);
  const std::string& ButtonKey() const { return m_btnKey; }

  // Null when the key is not registered or its button is gone.
  static engine::GameObject* GetBtn(const std::string& key);
  // Zero when the key is not registered (or its button is gone).
  static engine::Vector3 GetBtnWorldPosition(const std::string& key);
  // While a guide runs: tells the guide about every live key containing `part`.
  static void RefreshKey(const std::string& part);
  static void RefreshAppointKey(const std::string& key);
  static void SetEnableStage(int stage) { mStage = stage; }

  // The lamp stage the campaign screens set; the guide view appends it to one step key.
  static inline int mStage = 101;

  // Set in a prefab; registers on start.
  std::string m_btnKey;

  // The registry is process-wide; tests start from an empty one.
  static void ResetRegistryForTests() { evtDict().clear(); }

 protected:
  void Start() override;
  void OnDestroy() override {}

 private:
  void InitKey();
  static std::map<std::string, engine::Ref<ButtonBase>>& evtDict();
};

class TabBase : public MonoBase {
 public:
  TabBase() = default;
  TabBase(const TabBase& o) : MonoBase(o), mpath(o.mpath), mtabKey(o.mtabKey) {}

  static TabBase* Creat(engine::GameObject* go, const std::string& path, int tabkey);
  void SetTabKey(const std::string& path, int tabkey);
  // -1 when the path never registered.
  static int GetTabKey(const std::string& path);

  std::string mpath;
  int mtabKey = -1;

  static void ResetRegistryForTests() { mDict().clear(); }

 protected:
  void Start() override;

 private:
  void InitKey();
  static std::map<std::string, int>& mDict();
};

