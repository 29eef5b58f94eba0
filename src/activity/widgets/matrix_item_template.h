/*
 * Declares the entry type that carries a task from the owner to a row and back, and the widgets
 * that show it. The owner sets the callback and the row height first, then passes a vector of
 * entries inside a std::any; the list gives one entry to each row, and a click returns that row's
 * copy through the callback. Copy constructors take the widget references alone, so an
 * instantiated copy starts without rows, icons or callbacks of its own.
 */
#pragma once
// A vertical, drag-scrolled list of task rows (title, note, reward icons, a
// take or go button) filled from UIMatrixListItemData, and the guide
// character's speech bubble. The first fill makes one row a frame; refills
// reuse the rows and icons made so far and hide the surplus.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "activity/widgets/tab_wnd.h"
#include "core/callbacks.h"
#include "props/module_props.pb.h"
#include "ui/data_textures/data_textures.h"
#include "ui/items/item_ctrl_base.h"
#include "uikit/ui_label.h"
#include "widgets/controls/ui_dragable_object.h"

// One task as the list shows it. The widgets read neither `index` nor `useData`; both travel along
// unchanged so that the owner can recognise the entry in its callback.
struct UIMatrixListItemData {
  enum class Status { CanTake = 0, Goto = 1, BeTaked = 2, NotTake = 3 };
  int index = 0;
  int useData = 0;  // the owner's (the seven-day popup's task id)
  Status status = Status::CanTake;
  std::string titleName;
  std::string buttonName;  // empty: the buttons keep their captions
  std::string itemNotify;
  std::vector<module_props::PBPropsInfo> itemList;
};

using FMatrixItemCallBack = std::function<void(const UIMatrixListItemData&)>;

// One row of the list. It can also be refilled on its own through initData, and its icons live as
// long as the row does.
class MatrixItemListItem : public BaseWnd {
 public:
  static constexpr float kIconPitch = 110;

  MatrixItemListItem() = default;
  // Leaves out `_data`, `_itemComList` and `_callback`: sharing the icon list would make a copied
  // row write into the icons of its source.
  MatrixItemListItem(const MatrixItemListItem& o)
      : BaseWnd(o), _dragRoot(o._dragRoot), _buttonTake(o._buttonTake), _buttonGoto(o._buttonGoto),
        _spriteFinished(o._spriteFinished), _prefabItem(o._prefabItem), _labelTitle(o._labelTitle),
        _labelNotify(o._labelNotify), _labelTake(o._labelTake), _labelGo(o._labelGo) {}

  engine::Ref<engine::GameObject> _dragRoot, _buttonTake, _buttonGoto, _spriteFinished, _prefabItem;
  engine::Ref<uikit::UILabel> _labelTitle, _labelNotify, _labelTake, _labelGo;

  void initData(const std::any& data) override;
  // A row fills in one go either way, so a refresh is the same as a first fill.
  void refreshData(const std::any& data) override { initData(data); }
  // Also writes the status into the stored entry, so the callback reports the one shown.
  void set_status(UIMatrixListItemData::Status status);
  void set_callBack(FMatrixItemCallBack callback) { _callback = std::move(callback); }
  void OnGetClick(engine::GameObject* obj);
  const UIMatrixListItemData& data() const { return _data; }
  const std::vector<engine::Ref<ItemCtrlBase>>& items() const { return _itemComList; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  ItemCtrlBase* createItem(int i);

  UIMatrixListItemData _data;
  // Position equals reward index; an element may be null when its copy had no icon component.
  std::vector<engine::Ref<ItemCtrlBase>> _itemComList;
  FMatrixItemCallBack _callback;
};

// Owns the rows and the fill that writes them. The std::any given to either fill method must hold
// exactly a std::vector<UIMatrixListItemData>; anything else is ignored.
class MatrixItemTemplate : public BaseWnd {
 public:
  static constexpr int kDragFrom = 3;  // more rows than this can be dragged

  MatrixItemTemplate() = default;
  MatrixItemTemplate(const MatrixItemTemplate& o) : BaseWnd(o), _prefabItem(o._prefabItem), _drag(o._drag) {}

  engine::Ref<engine::GameObject> _prefabItem;
  engine::Ref<UIDragableObject> _drag;

  // One row a frame; refreshData fills in one go.
  void initData(const std::any& data) override;
  void refreshData(const std::any& data) override;
  void resetDragRoot();
  void destoryItem();
  int ItemHight() const { return _itemHight; }
  // Read when a row is made; rows that exist already keep their places.
  void set_ItemHight(int h) { _itemHight = h; }
  // Reaches rows made after this call, as existing ones keep the callback they were given.
  void set_callBack(FMatrixItemCallBack callback) { _callback = std::move(callback); }
  const std::vector<engine::Ref<MatrixItemListItem>>& rows() const { return _comItemArray; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  // The name under which the fill coroutine is started and stopped.
  static constexpr const char* kFill = "fill";
  void startFill(const std::vector<UIMatrixListItemData>& list, bool perFrame);
  engine::Coroutine fill(std::vector<UIMatrixListItemData> list, bool perFrame);
  MatrixItemListItem* createItem(int i);

  // Rows by list position, hidden surplus rows included; its size never shrinks except through
  // destoryItem.
  std::vector<engine::Ref<MatrixItemListItem>> _comItemArray;
  int _itemHight = 178;
  FMatrixItemCallBack _callback;
};

// Each setter does nothing when its widget is unset, so a bubble may go without a picture, a text
// or a button.
class ExplainTalk : public engine::Behaviour {
 public:
  ExplainTalk() = default;
  ExplainTalk(const ExplainTalk& o)
      : engine::Behaviour(o), _texNpc(o._texNpc), _texBack(o._texBack), _labelTalk(o._labelTalk),
        _labelTime(o._labelTime), _buttonExplain(o._buttonExplain) {}

  engine::Ref<UITextureSpecify> _texNpc, _texBack;
  engine::Ref<uikit::UILabel> _labelTalk, _labelTime;
  engine::Ref<engine::GameObject> _buttonExplain;

  void set_npcImageName(const std::string& name);
  void set_backImageName(const std::string& name);
  void set_speakText(const std::string& text);
  void set_timeText(const std::string& text);
  void set_ExplainCallBack(FCallBack callback) { _explainCallback = std::move(callback); }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  FCallBack _explainCallback;
};
