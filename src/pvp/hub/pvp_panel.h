#pragma once
// The PvP hub: one entry per row of the PvP table (arena, plunder, kungfu
// trial, imperial examination) with its picture, tip and count line (tries
// left, tokens held, or why it is locked), kept current from the bus; a tap
// sends the request that enters the mode.
#include <string>

#include "config/tables/pvp.h"
#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

namespace config {
class pvp_config;
}

class PvpItem : public engine::Behaviour, public IMsgHandler {
 public:
  static constexpr int kPlunderToken = 21706;
  // The entry's picture: this folder and the table's name.
  static constexpr const char* kBackgroundFolder = "textures/pvp/";

  PvpItem() = default;
  PvpItem(const PvpItem& o)
      : engine::Behaviour(o), IMsgHandler(o), _background(o._background), _count(o._count), _tipLabel(o._tipLabel),
        _LockLabel(o._LockLabel) {}
  ~PvpItem() override;

  engine::Ref<uikit::UITexture> _background;
  engine::Ref<uikit::UILabel> _count, _tipLabel, _LockLabel;

  void SetData(int pvpType, const config::pvp_config* config);
  bool IsOpen() const { return mIsOpen; }
  void set_IsOpen(bool open);
  void calcCount();
  void OnClick();
  PvpType type() const { return mPvpType; }
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void setMsgHandle();
  int WatchedEvent() const;
  PvpType mPvpType = PvpType::None;
  std::string mCountFormat;
  int mMaxNum = 0;
  bool mIsOpen = false;
  bool mDestroy = false;
};

class PvpPanel : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/PvpPanel";

  PvpPanel() = default;
  PvpPanel(const PvpPanel& o) : PanelBase(o), _item(o._item), _itemRoot(o._itemRoot), _btnClose(o._btnClose) {}
  static void RegisterPrefab();

  engine::Ref<PvpItem> _item;
  engine::Ref<engine::Transform> _itemRoot;
  engine::Ref<engine::GameObject> _btnClose;

  bool onBackKey() override;
  std::string panelClassName() const override { return "PvpPanel"; }
  void VisitRefs(engine::RefVisitor& v) override;
  void CreateItems();

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  engine::Vector3 mItemSize;
};
