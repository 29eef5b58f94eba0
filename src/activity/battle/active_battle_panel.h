#pragma once
// The activity battle hall: one tall banner per activity battle the server
// announced (and the lucky cat's, when it is held), in the table's order. An
// open banner opens the activity battle popup on its activity (the lucky cat
// its exchange screen); a closed one tells at which level it opens. The
// column is built once; bus events only recount each banner.
#include <string>
#include <vector>

#include "config/tables/active_battle.h"
#include "core/msg_manager.h"
#include "engine/coroutine.h"
#include "engine/math.h"
#include "player/activity/active_data.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

class ActiveBattleItem : public engine::Behaviour, public IMsgHandler {
 public:
  ActiveBattleItem() = default;
  ActiveBattleItem(const ActiveBattleItem& o)
      : engine::Behaviour(o), IMsgHandler(o), _background(o._background), _count(o._count), _tipLabel(o._tipLabel),
        _LockLabel(o._LockLabel), _DragObject(o._DragObject), _openDeily(o._openDeily), _nameLabel(o._nameLabel) {}
  ~ActiveBattleItem() override;

  engine::Ref<uikit::UITexture> _background;
  engine::Ref<uikit::UILabel> _count;
  engine::Ref<uikit::UILabel> _tipLabel;
  engine::Ref<uikit::UILabel> _LockLabel;
  engine::Ref<engine::GameObject> _DragObject;
  engine::Ref<uikit::UILabel> _openDeily;
  // The activity's name over a picture that does not carry it (optional).
  engine::Ref<uikit::UILabel> _nameLabel;

  void SetData(int ActiveId);
  void calcCount();
  bool IsOpen() const { return mIsOpen; }
  void set_IsOpen(bool open);
  int activeId() const { return mActiveId; }
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void OnClick();
  void OnDrag(engine::Vector2 delta);
  void OnPress(bool pressed);
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static void onBackgroundLoaded(engine::Texture2D* tex, engine::Ref<ActiveBattleItem> item);

  int mActiveId = 0;
  const ActiveBattleData* mConfig = nullptr;
  int mOpenLevel = 0;
  bool mUnlockRead = false;
  bool mIsOpen = false;
  bool mDestroy = false;
  engine::Ref<engine::Texture2D> mTex;
};

class ActiveBattlePanel : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/ActiveBattlePanel";

  ActiveBattlePanel() = default;
  ActiveBattlePanel(const ActiveBattlePanel& o)
      : PanelBase(o), _item(o._item), _itemRoot(o._itemRoot), _btnClose(o._btnClose),
        activeRefreshTip(o.activeRefreshTip), _topTitle(o._topTitle), mBannersAhead(o.mBannersAhead),
        mBannerCopies(o.mBannerCopies) {}

  engine::Ref<ActiveBattleItem> _item;
  engine::Ref<engine::Transform> _itemRoot;
  engine::Ref<engine::GameObject> _btnClose;
  engine::Ref<uikit::UILabel> activeRefreshTip;
  engine::Ref<uikit::UILabel> _topTitle;

  bool onBackKey() override;
  std::string panelClassName() const override { return "ActiveBattlePanel"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CreateItems();
  engine::GameObject* TakeBannerCopy(size_t index);
  engine::Coroutine PrepareAhead();

  engine::Vector3 mItemSize;
  // The banners' copies made as the hall is made, under a hidden holder, until the start fills them.
  engine::Ref<engine::GameObject> mBannersAhead;
  std::vector<engine::Ref<engine::GameObject>> mBannerCopies;
};
