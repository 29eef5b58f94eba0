/*
 * Builds list rows and their reward icons on demand and writes entries into them. A list fill runs
 * as a coroutine that hands each entry to a row's initData, which in turn fills the row's icons;
 * both levels keep what they made in vectors indexed by position and hide what the current data
 * doesn't need. A click on a row goes back to the owner with the entry the row last took. The
 * speech bubble stands apart and just passes texts, pictures and a click through.
 */
#include "activity/widgets/matrix_item_template.h"

#include "activity/widgets/show_if.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/button_common.h"

using activity_ui::SetActive;
using engine::GameObject;

// ---- One row

void MatrixItemListItem::VisitRefs(engine::RefVisitor& v) {
  BaseWnd::VisitRefs(v);
  v.Visit(_dragRoot);
  v.Visit(_buttonTake);
  v.Visit(_buttonGoto);
  v.Visit(_spriteFinished);
  v.Visit(_prefabItem);
  v.Visit(_labelTitle);
  v.Visit(_labelNotify);
  v.Visit(_labelTake);
  v.Visit(_labelGo);
  for (auto& item : _itemComList) v.Visit(item);
}

// Both buttons share one handler; the owner tells a take from a go by the status in the entry it
// receives.
void MatrixItemListItem::Start() {
  uikit::OnClick(_buttonTake.get(), this, &MatrixItemListItem::OnGetClick);
  uikit::OnClick(_buttonGoto.get(), this, &MatrixItemListItem::OnGetClick);
  SetActive(_prefabItem.get(), false);
  // A drag on the row scrolls the list, as one on its icons does.
  if (!_dragRoot || _dragRoot.get() == gameObject()) return;
  // This point is reached only when the drag root is another object. Forwarding to the row itself
  // would send the message back to the listener that is handling it.
  auto* listener = uikit::UIEventListener::Get(gameObject());
  listener->onDrag = engine::Bind(this, [](MatrixItemListItem* self, GameObject*, engine::Vector2 delta) {
    if (self->_dragRoot) self->_dragRoot->SendMessage("OnDrag", delta);
  });
  listener->onPress = engine::Bind(this, [](MatrixItemListItem* self, GameObject*, bool pressed) {
    if (self->_dragRoot) self->_dragRoot->SendMessage("OnPress", pressed);
  });
}

// The pointer form of any_cast yields null for another type, so data that isn't exactly one entry
// leaves the row untouched.
void MatrixItemListItem::initData(const std::any& data) {
  const auto* entry = std::any_cast<UIMatrixListItemData>(&data);
  if (!entry) return;
  // The row keeps its own copy, which OnGetClick hands out later, when the caller's data may be
  // gone.
  _data = *entry;
  set_status(entry->status);
  if (_labelTitle) _labelTitle->set_text(entry->titleName);
  if (_labelNotify) _labelNotify->set_text(entry->itemNotify);
  if (!entry->buttonName.empty()) {
    if (_labelTake) _labelTake->set_text(entry->buttonName);
    if (_labelGo) _labelGo->set_text(entry->buttonName);
  }
  const int count = static_cast<int>(entry->itemList.size());
  for (int i = 0; i < count; ++i) {
    ItemCtrlBase* icon = createItem(i);
    if (!icon) continue;
    const module_props::PBPropsInfo& prop = entry->itemList[static_cast<size_t>(i)];
    icon->set_type(prop.props_type());
    icon->set_itemId(prop.props_info_id());
    icon->set_itemNum(prop.props_num());
    icon->set_dragRoot(_dragRoot.get());
    // New icons are copies of a hidden template and reused ones may have been hidden by a shorter
    // refill, so both need showing.
    icon->gameObject()->SetActive(true);
  }
  // With three icons made and one reward in the entry, icons 1 and 2 are hidden here and stay
  // ready for a longer refill.
  for (size_t i = static_cast<size_t>(count); i < _itemComList.size(); ++i)
    if (_itemComList[i]) SetActive(_itemComList[i]->gameObject(), false);
}

// Returns icon `i`, making it when `i` is one past the last. initData asks in rising order from 0,
// which keeps list position and `i` equal.
ItemCtrlBase* MatrixItemListItem::createItem(int i) {
  if (static_cast<size_t>(i) < _itemComList.size()) return _itemComList[static_cast<size_t>(i)].get();
  if (!_prefabItem) return nullptr;
  engine::Transform* parent = _prefabItem->transform()->parent();
  GameObject* go = engine::Instantiate(_prefabItem.get(), parent);
  const engine::Vector3 at = _prefabItem->transform()->localPosition();
  go->set_name("Item" + std::to_string(i));
  go->transform()->set_localPosition({at.x + kIconPitch * static_cast<float>(i), at.y, at.z});
  go->transform()->set_localScale(_prefabItem->transform()->localScale());
  auto* icon = go->GetComponent<ItemCtrlBase>();
  if (icon) icon->set_isShowBundle(true);
  // A copy without the icon component still takes its place as null, so later icons keep their
  // positions; callers skip the null.
  _itemComList.emplace_back(icon);
  return icon;
}

void MatrixItemListItem::set_status(UIMatrixListItemData::Status status) {
  using S = UIMatrixListItemData::Status;
  _data.status = status;
  switch (status) {
    // One of the three widgets is shown and the other two hidden: CanTake shows the take button,
    // Goto the go button and BeTaked the finished mark.
    case S::CanTake:
    case S::Goto:
    case S::BeTaked:
      SetActive(_buttonTake.get(), status == S::CanTake);
      SetActive(_buttonGoto.get(), status == S::Goto);
      SetActive(_spriteFinished.get(), status == S::BeTaked);
      break;
    case S::NotTake:
      SetActive(_buttonTake.get(), false);
      SetActive(_buttonGoto.get(), true);
      SetActive(_spriteFinished.get(), false);
      if (_buttonGoto)
        if (auto* button = _buttonGoto->GetComponent<ButtonCommon>()) button->set_isEnabled(false);
      break;
  }
}

void MatrixItemListItem::OnGetClick(engine::GameObject* /*obj*/) {
  if (_callback) _callback(_data);
}

// ---- The list

void MatrixItemTemplate::VisitRefs(engine::RefVisitor& v) {
  BaseWnd::VisitRefs(v);
  v.Visit(_prefabItem);
  v.Visit(_drag);
  for (auto& row : _comItemArray) v.Visit(row);
}

void MatrixItemTemplate::Start() { SetActive(_prefabItem.get(), false); }

void MatrixItemTemplate::initData(const std::any& data) {
  if (const auto* list = std::any_cast<std::vector<UIMatrixListItemData>>(&data)) startFill(*list, true);
}

void MatrixItemTemplate::refreshData(const std::any& data) {
  if (const auto* list = std::any_cast<std::vector<UIMatrixListItemData>>(&data)) startFill(*list, false);
}

void MatrixItemTemplate::startFill(const std::vector<UIMatrixListItemData>& list, bool perFrame) {
  // A fill still spreading over frames would write its older rows over the new ones.
  StopCoroutine(kFill);
  // Starting under the same name that StopCoroutine uses is what lets the next fill find and end
  // this one.
  StartCoroutine(kFill, fill(list, perFrame));
}

// The list is taken by value because the coroutine outlives the call that started it. A reference
// parameter could dangle after the first suspension.
engine::Coroutine MatrixItemTemplate::fill(std::vector<UIMatrixListItemData> list, bool perFrame) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (MatrixItemListItem* row = createItem(static_cast<int>(i))) {
      row->gameObject()->SetActive(true);
      row->initData(std::any(list[i]));
    }
    // The wait comes after each row, the last one too. Five entries thus put row 0 up at once,
    // rows 1 to 4 on the next four frames, and the steps below run one frame later.
    if (perFrame) co_await engine::NextFrame();
  }
  for (size_t i = list.size(); i < _comItemArray.size(); ++i)
    if (_comItemArray[i]) SetActive(_comItemArray[i]->gameObject(), false);
  // This counts rows made, hidden ones included: after a fill of five, a refill of two leaves
  // dragging on.
  if (_drag) _drag->set_enabled(_comItemArray.size() > static_cast<size_t>(kDragFrom));
}

MatrixItemListItem* MatrixItemTemplate::createItem(int i) {
  if (static_cast<size_t>(i) < _comItemArray.size()) return _comItemArray[static_cast<size_t>(i)].get();
  if (!_prefabItem) return nullptr;
  GameObject* go = engine::Instantiate(_prefabItem.get(), _prefabItem->transform()->parent());
  const engine::Vector3 at = _prefabItem->transform()->localPosition();
  go->set_name("Row" + std::to_string(i));
  // Rows go downwards from the template: at y 100 and a height of 178, row 2 lies at 100 - 356 =
  // -256.
  go->transform()->set_localPosition({at.x, at.y - static_cast<float>(i * _itemHight), at.z});
  go->transform()->set_localScale(engine::Vector3::one());
  go->transform()->set_localRotation(engine::Quaternion::identity());
  auto* row = go->GetComponent<MatrixItemListItem>();
  // A row receives the callback once, when it is made, so the owner has to set it before the first
  // fill.
  if (row) row->set_callBack(_callback);
  _comItemArray.emplace_back(row);
  return row;
}

void MatrixItemTemplate::resetDragRoot() {
  if (!_drag) return;
  // The spring goes first, since a running one could move the content away from the position set
  // below.
  _drag->CancelSpring();
  if (_drag->target) _drag->target->set_localPosition(engine::Vector3::zero());
}

void MatrixItemTemplate::destoryItem() {
  for (auto& row : _comItemArray)
    if (row) engine::Object::Destroy(row->gameObject());
  // With the vector empty, createItem finds nothing to reuse and the next fill makes its rows from
  // position 0 again.
  _comItemArray.clear();
}

// ---- The speech bubble

void ExplainTalk::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_texNpc);
  v.Visit(_texBack);
  v.Visit(_labelTalk);
  v.Visit(_labelTime);
  v.Visit(_buttonExplain);
}

void ExplainTalk::Start() {
  // The callback is read at the moment of the click, so it may be set or replaced after Start.
  uikit::OnClick(_buttonExplain.get(), this, [](ExplainTalk* self) {
    if (self->_explainCallback) self->_explainCallback();
  });
}

void ExplainTalk::set_npcImageName(const std::string& name) {
  if (_texNpc) _texNpc->loadImage(name);
}

void ExplainTalk::set_backImageName(const std::string& name) {
  if (_texBack) _texBack->loadImage(name);
}

void ExplainTalk::set_speakText(const std::string& text) {
  if (_labelTalk) _labelTalk->set_text(text);
}

void ExplainTalk::set_timeText(const std::string& text) {
  if (_labelTime) _labelTime->set_text(text);
}
