/*
 * Fills the server list in batches and rebuilds it whenever the data or the filter changes.
 * initialize stores the data and calls setContent, which clears the old rows, picks the servers to
 * show and starts a batch run; callback then turns each batch of objects into rows. A tap on a row
 * goes through its stored delegate to onServerSelected, which reports the server and closes the
 * popup. The build number ties late batches to the run that asked for them, because the filter can
 * start a new run while an older one is still delivering.
 */
#include "login/screens/choose_server_popup.h"

#include <utility>

#include "config/tables/game_consts.h"
#include "core/language_util.h"
#include "engine/instantiate.h"
#include "engine/transform.h"
#include "login/screens/screen_parts.h"
#include "net/net_manager.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/async_instantiate.h"
#include "widgets/controls/frame_tpl.h"

namespace {

// With 25 servers the first call makes 10 rows and 15 remain, which at two a frame takes eight
// more frames.
constexpr int kFirstRows = 10;
constexpr int kRowsPerFrame = 2;
// The current server stands once in its area, whatever the rebuilds.
constexpr int kCurrentEntries = 1;

// The list row and the current-server copy share this name, so a lookup has to start from the
// right parent.
std::string RowName(const ServerListItem& server) { return "server_" + server.id; }

}  // namespace

ServerListItemPrefab::ServerListItemPrefab() { RegisterMethods(); }

ServerListItemPrefab::ServerListItemPrefab(const ServerListItemPrefab& other)
    : engine::Behaviour(other),
      itemSize(other.itemSize),
      textContent(other.textContent),
      role(other.role),
      _serverTag(other._serverTag),
      mServerItem(other.mServerItem),
      mOnClick(other.mOnClick),
      mDrag(other.mDrag) {
  RegisterMethods();
}

void ServerListItemPrefab::RegisterMethods() {
  RegisterMethod("OnClick", &ServerListItemPrefab::OnClick);
  RegisterMethod("OnDrag", &ServerListItemPrefab::OnDrag);
  RegisterMethod("OnPress", &ServerListItemPrefab::OnPress);
}

void ServerListItemPrefab::VisitRefs(engine::RefVisitor& v) {
  v.Visit(textContent);
  v.Visit(role);
  v.Visit(_serverTag);
}

void ServerListItemPrefab::initialize(const ServerListItem& server, ServerListItemDelegate onClick, bool drag) {
  mServerItem = server;
  mOnClick = std::move(onClick);
  if (textContent) textContent->set_text(server.label);
  login_screens::Show(role, server.role);
  if (_serverTag) {
    const bool tagged = server.tag != ServerTag::None;
    // Set in both directions, so the result does not depend on whether the prefab was saved with
    // its tag visible.
    _serverTag->gameObject()->SetActive(tagged);
    if (tagged) _serverTag->set_spriteName(std::string("txt_server_") + ServerTagName(server.tag));
  }
  mDrag = drag;
}

void ServerListItemPrefab::OnClick() {
  // The local copy keeps the callable alive for the whole call, even if the handler leads to this
  // row being destroyed.
  ServerListItemDelegate click = mOnClick;
  if (click) click(this);
}

void ServerListItemPrefab::OnDrag(engine::Vector2 delta) {
  if (!mDrag) return;
  // A list row sits under the content node, so two levels up is the content's parent, which gets
  // the movement that began on a row. Current-server copies have mDrag off and never come this
  // far.
  engine::Transform* up = transform()->parent() ? transform()->parent()->parent() : nullptr;
  if (up) up->gameObject()->SendMessage("OnDrag", delta);
}

void ServerListItemPrefab::OnPress(bool pressed) {
  if (!mDrag) return;
  engine::Transform* up = transform()->parent() ? transform()->parent()->parent() : nullptr;
  if (up) up->gameObject()->SendMessage("OnPress", pressed);
}

void ChooseServerPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(itemPrefab);
  v.Visit(mCurrentServer);
  v.Visit(_filterButton);
  v.Visit(_filterState);
  v.Visit(_content);
  v.Visit(_frameRoot);
  v.VisitAll(mItems);
}

void ChooseServerPopup::Start() {
  mTextureId = 1;
  if (_filterState) _filterState->set_alpha(0);
  uikit::OnClick(_filterButton, this, &ChooseServerPopup::OnFilterButtonSelect);
  if (_frameRoot) {
    if (ScrollFrame* frame = ScrollFrame::Create(_frameRoot.get())) {
      frame->ResizeHeight(kFrameHeight);
      frame->SetTitleText(LanguageUtil::Get("ServerPopup_Title"));
      frame->OnButtonCloseClick([this](engine::GameObject*) { OnBack(); });
    }
  }
  PanelBase::Start();
}

// Without a bundle, or with one that has no list, the earlier list stays in use. If there was
// none, setContent leaves the popup empty.
void ChooseServerPopup::initialize(const BundlePtr& bundle) {
  if (bundle) {
    mOnSelected = bundle->getValue<ServerSelectedDelegate>("onSelected");
    // The list is copied, so later changes to the shared one do not show here.
    if (auto list = bundle->getValue<std::shared_ptr<ServerList>>("serverlist")) mServerList = *list;
    mServerId = bundle->getValue<int32_t>("server_id");
  }
  setContent();
}

std::vector<ServerListItemPrefab*> ChooseServerPopup::currentEntries() const {
  std::vector<ServerListItemPrefab*> out;
  if (!mCurrentServer) return out;
  for (int i = 0; i < mCurrentServer->childCount(); ++i)
    if (auto* row = mCurrentServer->GetChild(i)->GetComponent<ServerListItemPrefab>()) out.push_back(row);
  return out;
}

void ChooseServerPopup::setContent() {
  // Raised before the early returns below, so batches of the old run are turned away even when the
  // new list comes out empty.
  ++mBuild;
  for (const auto& row : mItems)
    if (row) engine::Object::Destroy(row->gameObject());
  mItems.clear();
  // The current-server area is rebuilt with the list, so it never fills up with copies.
  for (ServerListItemPrefab* entry : currentEntries()) {
    // Detached first, so currentEntries stops finding the old entry at once, whenever the object
    // itself goes away.
    entry->transform()->SetParent(nullptr, false);
    engine::Object::Destroy(entry->gameObject());
  }
  // Left at 1, this count would fail the limit test in callback and the area would stay empty
  // after a rebuild.
  mCurrentServerCount = 0;
  mShown.clear();
  if (!mServerList || mServerList->servers.empty() || !itemPrefab || !_content) return;
  for (const ServerListItem& s : mServerList->servers)
    if (!mFilterEnable || s.role) mShown.push_back(s);
  // The current-server entry is made while its list row is filled, so a filter that hides that
  // server also leaves the area on top empty.
  if (mShown.empty()) return;
  const int build = mBuild;
  // The first batch comes back to be filled here; the later ones arrive through the callback.
  const auto first = AsyncInstantiate::CreateGameObject(
      static_cast<int>(mShown.size()), kFirstRows, kRowsPerFrame, itemPrefab->gameObject(), _content.get(),
      [this, build](const std::vector<engine::GameObject*>& gos, int startIndex, const BundlePtr& bundle) {
        if (build != mBuild) {
          // These objects exist already and no row list holds them, so they have to be destroyed
          // here or they would stay under the content node.
          for (engine::GameObject* go : gos) engine::Object::Destroy(go);
          return false;
        }
        return callback(gos, startIndex, bundle);
      });
  callback(first, 0, nullptr);
}

bool ChooseServerPopup::callback(const std::vector<engine::GameObject*>& gos, int startIndex, const BundlePtr&) {
  const engine::Vector2 size = itemPrefab->itemSize;
  // Positions follow the index in the whole list, not in the batch: a batch of two starting at 10
  // takes both columns of the sixth line.
  const auto positions = PositionCalc::calcMutiLinePosByIndex(2, startIndex, static_cast<int>(gos.size()), size);
  for (size_t i = 0; i < gos.size(); ++i) {
    const size_t r = static_cast<size_t>(startIndex) + i;
    if (r >= mShown.size()) break;
    const ServerListItem& server = mShown[r];
    engine::GameObject* go = gos[i];
    go->SetActive(true);
    go->set_name(RowName(server));
    auto* row = go->GetComponent<ServerListItemPrefab>();
    row->initialize(server, [this](ServerListItemPrefab* item) { onServerSelected(item); }, true);
    if (i < positions.size()) go->transform()->set_localPosition(positions[i]);
    mItems.emplace_back(row);
    // The id is text and is compared with the formatted number, so 7 matches "7" but not "07".
    if (server.id == std::to_string(mServerId) && mCurrentServerCount < kCurrentEntries && mCurrentServer) {
      engine::GameObject* current = engine::Instantiate(itemPrefab->gameObject(), mCurrentServer.get());
      current->set_name(RowName(server));
      current->SetActive(true);
      current->transform()->set_localScale(engine::Vector3::one());
      const auto slots = PositionCalc::calcMutiLinePos(2, 2, size);
      current->transform()->set_localPosition(slots[static_cast<size_t>(mCurrentServerCount)]);
      ++mCurrentServerCount;
      // The copy lies outside the list's content and forwards no drags; its tap takes the same
      // path as a list row's.
      current->GetComponent<ServerListItemPrefab>()->initialize(
          server, [this](ServerListItemPrefab* item) { onServerSelected(item); }, false);
    }
  }
  return true;
}

void ChooseServerPopup::onServerSelected(ServerListItemPrefab* item) {
  if (!item) return;
  // Copied out of the row, which the steps below may destroy.
  const ServerListItem server = item->serveritem();
  ServerSelectedDelegate selected = mOnSelected;
  if (selected) selected(server);
  NetManager::Instance().Clear();
  PanelManager::Instance().ClosePopup(gameObject());
}

void ChooseServerPopup::OnFilterButtonSelect() {
  if (mIsTweening) return;
  mFilterEnable = !mFilterEnable;
  mIsTweening = true;
  if (_filterState) {
    const float to = mFilterEnable ? 1.0f : 0.0f;
    uikit::TweenAlpha* fade = uikit::TweenAlpha::Begin(_filterState->gameObject(), 1.0f, to);
    // The fade starts from the opposite end whatever the present alpha is: switching on runs from
    // 0 to 1.
    fade->from = 1.0f - to;
    fade->method = uikit::UITweener::Method::EaseIn;
    uikit::EventDelegate::Add(fade->onFinished, [this] { ResetTweenState(); }, true);
  } else {
    // With no sprite there is no fade to clear the flag, and the filter would ignore every tap
    // after the first.
    ResetTweenState();
  }
  setContent();
}

void ChooseServerPopup::ResetTweenState() { mIsTweening = false; }

void ChooseServerPopup::OnBack() { PanelManager::Instance().ClosePopup(gameObject()); }

bool ChooseServerPopup::onBackKey() {
  OnBack();
  return true;
}
