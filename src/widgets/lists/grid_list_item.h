#pragma once
// Typed cells and the bundles that create them. A cell draws itself in
// `initialize(data)` once it has both started and been given data, and again
// on every later setData.
#include <type_traits>

#include "engine/instantiate.h"
#include "widgets/lists/grid_list_base.h"

template <class T>
class GridListItem : public GridListItemBase {
 public:
  GridListItem() = default;
  GridListItem(const GridListItem&) = default;

  T _data{};
  bool _started = false;
  bool _inited = false;
  engine::Vector2 mSize;

  void setData(T data, engine::Vector2 size) {
    _data = std::move(data);
    if (_started) initialize(_data);
    _inited = true;
    mSize = size;
  }
  engine::Vector2 size() const override { return mSize; }
  virtual void initialize(const T& /*data*/) {}

 protected:
  void Start() override {
    _started = true;
    if (_inited) initialize(_data);
  }
};

// The cell size a data element asks for: its ItemSize (elements may be held
// by value or by pointer).
template <class T>
engine::Vector2 ItemSizeOf(const T& data) {
  if constexpr (requires { data->ItemSize; }) {
    return data ? engine::Vector2(data->ItemSize) : engine::Vector2();
  } else {
    return data.ItemSize;
  }
}

template <class T>
class ItemBundle : public ItemBundleBase {
 public:
  ItemBundle(GridListItem<T>* prefab, T data, engine::Vector2 size)
      : prefab(prefab), data(std::move(data)), mSize(size) {}

  engine::Ref<GridListItem<T>> prefab;
  T data;
  engine::Vector2 mSize;

  GridListItemBase* create() override {
    if (!prefab) return nullptr;
    engine::GameObject* go = engine::Instantiate(prefab->gameObject());
    go->SetActive(true);
    auto* cell = go->GetComponent<GridListItem<T>>();
    if (!cell) {
      engine::Object::Destroy(go);
      return nullptr;
    }
    cell->setData(data, mSize);
    return cell;
  }
};
