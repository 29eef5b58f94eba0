/*
 * SetData fills the entry and takes the object from the behaviour. The extra values live in a
 * bundle of their own, separate from the one handed to the panel's setBundle, and it is created on
 * the first write.
 */
#pragma once
// One open panel of the manager: the path it came from, its behaviour and
// object, and extra per-panel values.
#include <string>

#include "bundle/bundle.h"
#include "engine/debug.h"
#include "ui/panel_base.h"

class PanelData {
 public:
  void SetData(std::string path, PanelBase* panelBase) {
    mPath = std::move(path);
    mPanelBase = panelBase;
    mGo = panelBase ? panelBase->gameObject() : nullptr;
    // A null panel is accepted silently and leaves both references empty; a panel without an
    // object is logged.
    if (panelBase && !mGo) engine::Debug::LogError("Can not find the gameobject at panelBase. " + mPath);
  }
  template <class T>
  void SetExternParam(std::string_view key, T value) {
    if (!bundle) bundle = std::make_shared<Bundle>();
    bundle->setValue(key, std::move(value));
  }
  template <class T>
  T GetExternParam(std::string_view key) const {
    // Before the first write there is no bundle, and a read gives a default-constructed T.
    return bundle ? bundle->getValue<T>(key) : T{};
  }
  const std::string& path() const { return mPath; }
  PanelBase* panelBase() const { return mPanelBase.get(); }
  engine::GameObject* gameObject() const { return mGo.get(); }

  BundlePtr bundle;

 private:
  std::string mPath;
  engine::Ref<PanelBase> mPanelBase;
  engine::Ref<engine::GameObject> mGo;
};
using PanelDataPtr = std::shared_ptr<PanelData>;
