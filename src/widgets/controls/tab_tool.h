#pragma once
// A row of tab buttons made from a template tab, one per description, with
// one of them shown as selected. A description decides, when its tab is
// clicked, whether the click selects it. The typed faces (TabData<T>,
// CreateTab<T>, Select<T>) build a strip from the "TabTool" prefab and select
// a tab by its flag.
//
//   TabTool* tabs = TabTool::CreateTab<int>(parent, {"All", "Gems"}, {0, 14}, [](int kind) { ...; return true; });
//   tabs->Select<int>(14);
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/instantiate.h"
#include "engine/not_copied.h"
#include "uikit/ui_label.h"

template <class T>
class TabData;

class TabDataBase {
 public:
  TabDataBase() = default;
  TabDataBase(int index, std::string tabName) : Index(index), TabName(std::move(tabName)) {}
  virtual ~TabDataBase() = default;

  int Index = 0;
  std::string TabName;

  // Whether this click may select the tab; plain descriptions never do.
  virtual bool onClick() { return false; }
  // Whether this description carries `flag` (typed descriptions compare their Flag).
  template <class T>
  bool CheckFlag(const T& flag) const;
};
using TabDataPtr = std::shared_ptr<TabDataBase>;

template <class T>
using OnTabClickT = std::function<bool(const T& flag)>;

template <class T>
class TabData : public TabDataBase {
 public:
  TabData(int index, std::string tabName, T flag, OnTabClickT<T> onClick)
      : TabDataBase(index, std::move(tabName)), Flag(std::move(flag)), onTabClick(std::move(onClick)) {}
  T Flag;
  OnTabClickT<T> onTabClick;
  bool onClick() override { return onTabClick ? onTabClick(Flag) : false; }
};

template <class T>
bool TabDataBase::CheckFlag(const T& flag) const {
  auto* typed = dynamic_cast<const TabData<T>*>(this);
  return typed && typed->Flag == flag;
}

class TabItem : public engine::Behaviour {
 public:
  using OnTabClick = std::function<void(TabItem*)>;

  TabItem();
  TabItem(const TabItem&) = default;

  engine::Ref<uikit::UILabel> _nameOn;
  engine::Ref<uikit::UILabel> _nameOff;
  engine::Ref<engine::GameObject> _rootOn;
  engine::Ref<engine::GameObject> _rootOff;
  engine::NotCopied<OnTabClick> mOnTabClick;

  const TabDataPtr& Data() const { return mData; }
  void set_Data(TabDataPtr data);
  void setData(TabDataPtr data, OnTabClick click);
  void Select(bool select);
  void OnClick();

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_nameOn);
    v.Visit(_nameOff);
    v.Visit(_rootOn);
    v.Visit(_rootOff);
  }

 private:
  TabDataPtr mData;
};

class TabTool : public engine::Behaviour {
 public:
  static constexpr const char* kPrefabPath = "TabTool";

  TabTool() = default;
  TabTool(const TabTool&) = default;

  engine::Ref<engine::GameObject> _item;
  engine::Ref<engine::Transform> _itemRoot;
  std::vector<engine::Ref<TabItem>> mItems;
  engine::Vector3 mSize;

  const std::vector<TabDataPtr>& Datas() const { return mDatas; }
  void set_Datas(std::vector<TabDataPtr> datas);
  void onTabClick(TabItem* tab);

  // The strip prefab, loaded once.
  static engine::Ref<engine::GameObject>& TabItemProto();

  template <class T>
  static TabTool* CreateTab(engine::Transform* parent, const std::vector<std::string>& tabs,
                            const std::vector<T>& flags, OnTabClickT<T> callback);
  template <class T>
  void Select(const T& flag);

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_item);
    v.Visit(_itemRoot);
    v.VisitAll(mItems);
  }

 private:
  static TabTool* InstantiateStrip(engine::Transform* parent);
  std::vector<TabDataPtr> mDatas;
};

template <class T>
TabTool* TabTool::CreateTab(engine::Transform* parent, const std::vector<std::string>& tabs,
                            const std::vector<T>& flags, OnTabClickT<T> callback) {
  if (tabs.size() != flags.size()) return nullptr;
  std::vector<TabDataPtr> datas;
  for (size_t i = 0; i < tabs.size(); ++i)
    datas.push_back(std::make_shared<TabData<T>>(static_cast<int>(i), tabs[i], flags[i], callback));
  TabTool* tool = InstantiateStrip(parent);
  if (tool) tool->set_Datas(std::move(datas));
  return tool;
}

template <class T>
void TabTool::Select(const T& flag) {
  for (auto& item : mItems)
    if (item) item->Select(item->Data() && item->Data()->CheckFlag<T>(flag));
}
