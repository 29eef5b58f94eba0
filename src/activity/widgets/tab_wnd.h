#pragma once
// Two data-driven tab widgets on a common base: ActiveTabWnd, a drag-scrolled
// strip of icon tabs built from a list of UIIconChangeData, with arrows, that
// keeps the selected tab in its window; and TabWnd, a fixed row of text tabs
// (placed in the prefab) relabelled, shown and hidden from a list of
// UITabItem. Both report every change of selection, the first included.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "tween/tweener/tweener_transform.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_widget.h"
#include "widgets/controls/ui_sprite_mirror.h"

// The data-driven widgets: each takes the list type it expects and ignores anything else.
class BaseWnd : public engine::Behaviour {
 public:
  BaseWnd() = default;
  BaseWnd(const BaseWnd&) = default;
  virtual void initData(const std::any& /*data*/) {}
  virtual void refreshData(const std::any& /*data*/) {}
};

using FCallBackInt = std::function<void(int)>;

struct UIIconChangeData {
  enum class Status { Finished = 0, Dot = 1, NotFinished = 2 };
  int index = 0;
  std::string name;
  Status status = Status::Finished;
  bool enable = true;
};

class ActiveTabItem : public engine::Behaviour {
 public:
  using OnClickCallback = std::function<void(const UIIconChangeData&)>;
  static constexpr const char* kClickSound = "audio/sound/dj_anniu";

  ActiveTabItem() = default;
  ActiveTabItem(const ActiveTabItem& o)
      : engine::Behaviour(o), _labelName(o._labelName), _redDot(o._redDot), _finish(o._finish), _lock(o._lock),
        _select(o._select), _dragRoot(o._dragRoot), _icon(o._icon) {}

  engine::Ref<uikit::UILabel> _labelName;
  engine::Ref<engine::GameObject> _redDot, _finish, _lock, _select, _dragRoot;
  engine::Ref<uikit::UISprite> _icon;
  OnClickCallback callback;

  void setData(const UIIconChangeData* data);
  void set_status(UIIconChangeData::Status status);
  int Index() const { return mHasData ? _uiData.index : 0; }
  const UIIconChangeData& data() const { return _uiData; }
  void Select(bool enabel);
  void OnClick();
  void OnDrag(engine::Vector2 delta);
  void OnPress(bool pressed);
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  UIIconChangeData _uiData;
  bool mHasData = false;
};

class ActiveTabWnd : public BaseWnd {
 public:
  ActiveTabWnd() = default;
  ActiveTabWnd(const ActiveTabWnd& o)
      : BaseWnd(o), _prefabActiveItem(o._prefabActiveItem), _dragRoot(o._dragRoot), _leftBtn(o._leftBtn),
        _rightBtn(o._rightBtn), _panel(o._panel) {}

  engine::Ref<engine::GameObject> _prefabActiveItem;
  engine::Ref<engine::Transform> _dragRoot;
  engine::Ref<engine::GameObject> _leftBtn, _rightBtn;
  engine::Ref<uikit::UIPanel> _panel;

  void initData(const std::any& data) override;
  void refreshData(const std::any& data) override;
  void changeTab(int index);
  void selectItem(int next);
  int Index() const { return curIndex; }
  void set_changeCallback(FCallBackInt callback) { _callBack = std::move(callback); }
  const std::vector<engine::Ref<ActiveTabItem>>& items() const { return _itemArray; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void setUp();
  void onChangeActive(const UIIconChangeData& data);
  void movePosition(int index);

  std::vector<engine::Ref<ActiveTabItem>> _itemArray;
  float mIconStartPositionX = 0;
  float mPanelWidth = 0;
  engine::Vector3 mIconSize;
  int curIndex = -1;
  FCallBackInt _callBack;
  bool _start = false;
  engine::Ref<TweenerPositionX> _twPoxX;
};

struct UITabItem {
  int index = 0;
  std::string title;
  int useData = 0;
  bool dot = false;
};

class TabItemCtrl : public engine::Behaviour {
 public:
  static inline int ACTIVE_DEPTH = 6;

  TabItemCtrl() = default;
  TabItemCtrl(const TabItemCtrl& o)
      : engine::Behaviour(o), _index(o._index), _imgBackGround(o._imgBackGround), _imgBGMirror(o._imgBGMirror),
        _labelText(o._labelText), _dot(o._dot) {}

  int _index = 0;
  engine::Ref<uikit::UISprite> _imgBackGround;
  engine::Ref<UISpriteMirror> _imgBGMirror;
  engine::Ref<uikit::UILabel> _labelText;
  engine::Ref<engine::GameObject> _dot;

  int Index() const { return _index; }
  void set_Index(int index) { _index = index; }
  void setbackImageName(const std::string& imgName);
  void setBackImage(const std::string& active, const std::string& common);
  void set_text(const std::string& text);
  bool select() const { return _select; }
  void set_select(bool select);
  void set_showDot(bool show);
  void initDepth();
  void changeDepth();
  // The sprite name the tab shows now (the mirror's when it has one).
  std::string backImageName() const;
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  uikit::UIWidget* background() const;

  std::string _activeBackGround;
  std::string _commonBackGround;
  int _depth = 1;
  bool _select = false;
  bool _init = false;
};

class TabWnd : public BaseWnd {
 public:
  TabWnd() = default;
  TabWnd(const TabWnd& o) : BaseWnd(o), _ctrlTabItemArray(o._ctrlTabItemArray), _imgSelect(o._imgSelect) {}

  std::vector<engine::Ref<TabItemCtrl>> _ctrlTabItemArray;
  engine::Ref<uikit::UISprite> _imgSelect;

  void Awake() override;
  void initData(const std::any& data) override;
  void refreshData(const std::any& data) override { initData(data); }
  void ChangeTab(int index);
  int Index() const { return _index; }
  int Count() const { return static_cast<int>(_ctrlTabItemArray.size()); }
  void showDot(int index, bool show);
  void set_CallBack(FCallBackInt callback) { _callback = std::move(callback); }
  void onClickTab(engine::GameObject* go);
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  virtual void OnTabChange(TabItemCtrl* target);

 private:
  FCallBackInt _callback;
  int _index = 0;
  int _lastIndex = -1;
};

