#pragma once
// The tricks on offer for a curse: one row per trick of the server's list with
// its item cost and the amount held, then the random trick. An affordable
// trick leads to the curse confirmation; one that is not asks for the item's
// price, or for the random trick opens the recharge page.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bundle/bundle.h"
#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "palace/module_palace.pb.h"
#include "shop/module_shop.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

class PalaceNaughtyItem;
using OnNaughtyClick = std::function<void(PalaceNaughtyItem*)>;

class PalaceNaughtyItem : public engine::Behaviour {
 public:
  // The item the random trick's row shows.
  static constexpr int32_t kRandomTrickItem = 20854;

  PalaceNaughtyItem();
  PalaceNaughtyItem(const PalaceNaughtyItem& o);

  engine::Ref<engine::GameObject> _iconRoot;
  engine::Ref<uikit::UILabel> _title, _description, _num, _btnLabel;
  engine::Ref<engine::GameObject> _btnOk;
  int32_t NaughtyId = 0;
  bool CanSelect = false;

  void SetData(const module_palace::PBCurseMethod& method, OnNaughtyClick click, bool active);
  void RefreshNum();
  void OnBuy();
  const module_drop::PBConsume& NaughtyConsume() const { return mConsume; }
  void OnDrag(engine::Vector2 delta);
  void OnPress(bool pressed);
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  OnNaughtyClick mOnNaughtyClick;
  module_drop::PBConsume mConsume;
};

class PalaceNaughtyPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/palace/PalaceNaughtyPopup";
  static constexpr int32_t kPortraitHero = 341401;
  // The frame holds the title bar and the three rows below it (the prefab places its centre).
  static constexpr int kFrameHeight = 460;
  static constexpr float kFrameCentreY = -30.0f;
  std::string panelClassName() const override { return "PalaceNaughtyPopup"; }

  engine::Ref<engine::GameObject> _naughtyItem, _frameRoot, _itemRoot;
  engine::Ref<uikit::UITexture> _roleTex;
  int32_t mPalaceId = 0;
  int32_t mType = 0;

  void Start() override;
  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  void OnDestroy() override;
  void VisitRefs(engine::RefVisitor& v) override;

  void CreateItems(std::vector<module_palace::PBCurseMethod> methods);
  void OnItemClick(PalaceNaughtyItem* item);
  const std::vector<engine::Ref<PalaceNaughtyItem>>& items() const { return mItems; }

 private:
  std::vector<engine::Ref<PalaceNaughtyItem>> mItems;
  std::shared_ptr<module_drop::PBConsume> mRandomConsume;
  bool mDestroy = false;
};
