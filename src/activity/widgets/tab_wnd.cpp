#include "activity/widgets/tab_wnd.h"

#include <algorithm>

#include "activity/widgets/show_if.h"
#include "activity/widgets/touch_listen.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "tween/audio/audio_manager.h"
#include "uikit/ui_event_listener.h"

using activity_ui::SetActive;
using engine::GameObject;

namespace {

constexpr float kStripSeconds = 1.0f;

void ClickSound() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound(std::string(ActiveTabItem::kClickSound));
}

}  // namespace

// ---- An icon tab

void ActiveTabItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_labelName);
  v.Visit(_redDot);
  v.Visit(_finish);
  v.Visit(_lock);
  v.Visit(_select);
  v.Visit(_dragRoot);
  v.Visit(_icon);
}

void ActiveTabItem::Start() {
  activity_ui::ListenTouches(this);
}

void ActiveTabItem::setData(const UIIconChangeData* data) {
  if (!data) return;
  _uiData = *data;
  mHasData = true;
  set_status(data->status);
  SetActive(_lock.get(), false);
  if (_icon) {
    _icon->saturation = data->enable ? 1.0f : 0.0f;
    _icon->MarkAsChanged();
  }
  if (_labelName) _labelName->set_text(data->name);
}

void ActiveTabItem::set_status(UIIconChangeData::Status status) {
  SetActive(_finish.get(), status == UIIconChangeData::Status::Finished);
  SetActive(_redDot.get(), status == UIIconChangeData::Status::Dot);
}

void ActiveTabItem::Select(bool enabel) { SetActive(_select.get(), enabel); }

void ActiveTabItem::OnClick() {
  ClickSound();
  if (callback && mHasData) callback(_uiData);
}

void ActiveTabItem::OnDrag(engine::Vector2 delta) {
  if (_dragRoot) _dragRoot->SendMessage("OnDrag", delta);
}

void ActiveTabItem::OnPress(bool pressed) {
  if (_dragRoot) _dragRoot->SendMessage("OnPress", pressed);
}

// ---- The icon strip

void ActiveTabWnd::VisitRefs(engine::RefVisitor& v) {
  BaseWnd::VisitRefs(v);
  v.Visit(_prefabActiveItem);
  v.Visit(_dragRoot);
  v.Visit(_leftBtn);
  v.Visit(_rightBtn);
  v.Visit(_panel);
  for (auto& item : _itemArray) v.Visit(item);
  v.Visit(_twPoxX);
}

void ActiveTabWnd::Start() { setUp(); }

void ActiveTabWnd::setUp() {
  if (_start) return;
  _start = true;
  if (_leftBtn)
    uikit::UIEventListener::Get(_leftBtn.get())->onClick =
        engine::Bind(this, [](ActiveTabWnd* self) { self->selectItem(-1); });
  if (_rightBtn)
    uikit::UIEventListener::Get(_rightBtn.get())->onClick =
        engine::Bind(this, [](ActiveTabWnd* self) { self->selectItem(1); });
  if (_prefabActiveItem)
    if (auto* box = _prefabActiveItem->GetComponent<engine::BoxCollider>()) mIconSize = box->size;
  if (_panel) mPanelWidth = _panel->width();
}

void ActiveTabWnd::initData(const std::any& data) {
  const auto* list = std::any_cast<std::vector<UIIconChangeData>>(&data);
  if (!list) return;
  setUp();
  if (!_prefabActiveItem || !_dragRoot) return;
  mIconStartPositionX = _prefabActiveItem->transform()->localPosition().x;
  for (size_t i = 0; i < list->size(); ++i) {
    GameObject* go = engine::Instantiate(_prefabActiveItem.get(), _dragRoot.get());
    go->set_name("Tab" + std::to_string(i));
    go->transform()->set_localScale(engine::Vector3::one());
    go->transform()->set_localPosition({mIconStartPositionX + mIconSize.x * static_cast<float>(i), 0, 0});
    go->transform()->set_localRotation(engine::Quaternion::identity());
    auto* item = go->GetComponent<ActiveTabItem>();
    if (!item) continue;
    item->callback = engine::Bind(this, &ActiveTabWnd::onChangeActive);
    _itemArray.emplace_back(item);
  }
  _prefabActiveItem->SetActive(false);
  for (size_t i = 0; i < _itemArray.size() && i < list->size(); ++i)
    if (_itemArray[i]) _itemArray[i]->setData(&(*list)[i]);
  changeTab(0);
}

void ActiveTabWnd::refreshData(const std::any& data) {
  const auto* list = std::any_cast<std::vector<UIIconChangeData>>(&data);
  if (!list) return;
  // A longer list than the tabs made has no tab for the rest.
  for (size_t i = 0; i < _itemArray.size() && i < list->size(); ++i)
    if (_itemArray[i]) _itemArray[i]->setData(&(*list)[i]);
}

void ActiveTabWnd::onChangeActive(const UIIconChangeData& data) { changeTab(data.index); }

void ActiveTabWnd::changeTab(int index) {
  const int count = static_cast<int>(_itemArray.size());
  if (index < 0 || index >= count || index == curIndex) return;
  ActiveTabItem* target = _itemArray[index].get();
  if (!target || !target->data().enable) return;
  if (curIndex >= 0 && _itemArray[curIndex]) _itemArray[curIndex]->Select(false);
  target->Select(true);
  curIndex = index;
  if (_callBack) _callBack(index);
  movePosition(index);
}

void ActiveTabWnd::movePosition(int index) {
  if (!_dragRoot) return;
  const float W = mIconSize.x;
  const float S = mIconStartPositionX;
  const float x = _dragRoot->localPosition().x + S + W * static_cast<float>(index);
  auto retween = [this](float to) {
    if (_twPoxX) engine::Object::DestroyImmediate(_twPoxX.get());
    _twPoxX = TweenerPositionX::To(_dragRoot->gameObject(), kStripSeconds, to);
  };
  if (x < S) retween(-W * static_cast<float>(index));
  // Never past the start: where the window holds the rest of the strip, the tabs stay where they begin.
  if (x > mPanelWidth * 0.5f && W > 0)
    retween(std::min(0.0f, -W * (static_cast<float>(index) + 1 - mPanelWidth / W)));
}

void ActiveTabWnd::selectItem(int next) {
  const int count = static_cast<int>(_itemArray.size());
  if (curIndex < count)
    changeTab(curIndex < 0 ? 0 : curIndex + next);
  else
    changeTab(count - 1);
}

// ---- A text tab

void TabItemCtrl::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_imgBackGround);
  v.Visit(_imgBGMirror);
  v.Visit(_labelText);
  v.Visit(_dot);
}

void TabItemCtrl::setbackImageName(const std::string& imgName) {
  if (_imgBackGround) _imgBackGround->set_spriteName(imgName);
  if (_imgBGMirror) _imgBGMirror->set_spriteName(imgName);
}

std::string TabItemCtrl::backImageName() const {
  if (_imgBGMirror) return _imgBGMirror->spriteName();
  return _imgBackGround ? _imgBackGround->spriteName() : std::string();
}

void TabItemCtrl::setBackImage(const std::string& active, const std::string& /*common*/) {
  _activeBackGround = active;
  _commonBackGround = backImageName();
}

void TabItemCtrl::set_text(const std::string& text) {
  if (_labelText) _labelText->set_text(text);
}

void TabItemCtrl::set_select(bool select) {
  _select = select;
  setbackImageName(select ? _activeBackGround : _commonBackGround);
}

void TabItemCtrl::set_showDot(bool show) { SetActive(_dot.get(), show); }

uikit::UIWidget* TabItemCtrl::background() const {
  if (_imgBackGround) return _imgBackGround.get();
  return _imgBGMirror.get();
}

void TabItemCtrl::initDepth() {
  if (_init) return;
  _init = true;
  if (uikit::UIWidget* w = background()) _depth = w->depth();
}

void TabItemCtrl::changeDepth() {
  initDepth();
  if (uikit::UIWidget* w = background()) w->set_depth(_select ? ACTIVE_DEPTH : _depth);
}

// ---- The text tab row

void TabWnd::VisitRefs(engine::RefVisitor& v) {
  BaseWnd::VisitRefs(v);
  for (auto& tab : _ctrlTabItemArray) v.Visit(tab);
  v.Visit(_imgSelect);
}

void TabWnd::Awake() {
  SetActive(_imgSelect ? _imgSelect->gameObject() : nullptr, false);
  const std::string selected = _imgSelect ? _imgSelect->spriteName() : std::string();
  for (auto& tab : _ctrlTabItemArray) {
    if (!tab) continue;
    tab->setBackImage(selected, std::string());
    uikit::UIEventListener::Get(tab->gameObject())->onClick = engine::Bind(this, &TabWnd::onClickTab);
  }
  ChangeTab(0);
}

void TabWnd::initData(const std::any& data) {
  const auto* list = std::any_cast<std::vector<UITabItem>>(&data);
  if (!list) return;
  for (size_t i = 0; i < _ctrlTabItemArray.size(); ++i) {
    TabItemCtrl* tab = _ctrlTabItemArray[i].get();
    if (!tab) continue;
    if (i >= list->size()) {
      SetActive(tab->gameObject(), false);
      continue;
    }
    const UITabItem& entry = (*list)[i];
    SetActive(tab->gameObject(), true);
    tab->set_Index(entry.index);
    tab->set_text(entry.title);
    tab->set_showDot(entry.dot);
  }
}

void TabWnd::ChangeTab(int index) {
  if (index < 0 || index == _lastIndex || index >= Count()) return;
  TabItemCtrl* target = _ctrlTabItemArray[index].get();
  if (!target) return;
  target->set_select(true);
  if (_lastIndex != -1 && _ctrlTabItemArray[_lastIndex]) _ctrlTabItemArray[_lastIndex]->set_select(false);
  OnTabChange(target);
  _lastIndex = index;
}

void TabWnd::OnTabChange(TabItemCtrl* target) {
  _index = target->Index();
  if (_callback) _callback(_index);
}

void TabWnd::showDot(int index, bool show) {
  if (index >= 0 && index < Count() && _ctrlTabItemArray[index]) _ctrlTabItemArray[index]->set_showDot(show);
}

void TabWnd::onClickTab(engine::GameObject* go) {
  auto* tab = go ? go->GetComponent<TabItemCtrl>() : nullptr;
  if (!tab) return;
  ClickSound();
  ChangeTab(tab->Index());
}
