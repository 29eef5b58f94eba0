#pragma once
// The server chooser: every server of the list in two columns, the current
// server once more on top, and a filter that keeps the servers where the
// player has a role. A tap on a row hands its server to the login screen.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/not_copied.h"
#include "login/serverlist/server_list.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

class ServerListItemPrefab;
using ServerListItemDelegate = std::function<void(ServerListItemPrefab* item)>;

class ServerListItemPrefab : public engine::Behaviour {
 public:
  ServerListItemPrefab();
  ServerListItemPrefab(const ServerListItemPrefab& other);

  engine::Vector2 itemSize;
  engine::Ref<uikit::UILabel> textContent;
  engine::Ref<engine::GameObject> role;
  engine::Ref<uikit::UISprite> _serverTag;

  void initialize(const ServerListItem& server, ServerListItemDelegate onClick, bool drag);
  const ServerListItem& serveritem() const { return mServerItem; }
  void OnClick();
  void OnDrag(engine::Vector2 delta);
  void OnPress(bool pressed);

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  void RegisterMethods();

  ServerListItem mServerItem;
  engine::NotCopied<ServerListItemDelegate> mOnClick;
  bool mDrag = false;
};

class ChooseServerPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/ChooseServerPopup";
  // Tall enough for the current server and the filter under the title, and six lines of rows.
  static constexpr int kFrameHeight = 760;

  ChooseServerPopup() = default;
  ChooseServerPopup(const ChooseServerPopup&) = default;

  engine::Ref<ServerListItemPrefab> itemPrefab;
  engine::Ref<engine::Transform> mCurrentServer;
  engine::Ref<engine::GameObject> _filterButton;
  engine::Ref<uikit::UISprite> _filterState;
  engine::Ref<engine::Transform> _content;
  engine::Ref<engine::Transform> _frameRoot;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "ChooseServerPopup"; }

  void setContent();
  bool callback(const std::vector<engine::GameObject*>& gos, int startIndex, const BundlePtr& bundle);
  void onServerSelected(ServerListItemPrefab* item);
  void OnFilterButtonSelect();
  void ResetTweenState();
  void OnBack();

  bool filterEnabled() const { return mFilterEnable; }
  // The servers the list shows: all, or with the filter on those with a role.
  const std::vector<ServerListItem>& shown() const { return mShown; }
  const std::vector<engine::Ref<ServerListItemPrefab>>& items() const { return mItems; }
  // The entries of the current-server area.
  std::vector<ServerListItemPrefab*> currentEntries() const;

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::NotCopied<ServerSelectedDelegate> mOnSelected;
  bool mFilterEnable = false;
  std::optional<ServerList> mServerList;
  int mServerId = 0;
  std::vector<engine::Ref<ServerListItemPrefab>> mItems;
  std::vector<ServerListItem> mShown;
  int mCurrentServerCount = 0;
  bool mIsTweening = false;
  // Each rebuild starts a new batch run; rows of an older run are dropped.
  int mBuild = 0;
};
