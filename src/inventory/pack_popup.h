#pragma once
// The bag: tabbed pages chosen by the tab table, two cards a row, made in
// batches (12 at once, then 5 a frame) the first time a page shows and then
// patched by position as the pack and the teams' equipment change.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config_rows/pack_tab_config.pb.h"
#include "core/msg_manager.h"
#include "engine/object.h"
#include "player/model/item_change_data.h"
#include "player/model/records.h"
#include "hud/money_bar.h"
#include "inventory/pack_item_base.h"
#include "ui/panel_base.h"
#include "uikit/ui_texture.h"
#include "widgets/controls/async_instantiate.h"

using FCallBackInt = std::function<void(int)>;

class PackPage : public engine::Behaviour {
 public:
  PackPage() = default;
  PackPage(const PackPage&) = default;

  engine::Ref<engine::GameObject> _tab;
  engine::Ref<engine::Transform> _contentRoot;

  void setData(const config::pack_tab_config& config, FCallBackInt callback);
  void check(int index);
  const config::pack_tab_config& Config() const { return mConfig; }
  engine::Transform* getCardRoot() const { return _contentRoot.get(); }
  std::vector<int32_t> getContentType() const {
    return {mConfig.packcontentitemtype().begin(), mConfig.packcontentitemtype().end()};
  }
  // The page's cards in display order; none until the page is first shown.
  std::optional<std::vector<engine::Ref<PackItem>>> PropsData;

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_tab);
    v.Visit(_contentRoot);
  }

 private:
  config::pack_tab_config mConfig;
  FCallBackInt mOnClick;
};

class PackPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/PackPopup";

  PackPopup() = default;
  PackPopup(const PackPopup& o);
  ~PackPopup() override;

  std::vector<engine::Ref<PackPage>> _pages;
  engine::Ref<engine::GameObject> _btnClose;
  engine::Ref<engine::GameObject> _btnSell;
  engine::Ref<engine::GameObject> _btnShop;
  // Opens the team's equipment (the first hero's).
  engine::Ref<engine::GameObject> _btnHeroEquip;
  engine::Ref<MoneyCell> _jinbi;
  engine::Ref<MoneyCell> _gold;
  engine::Ref<engine::GameObject> _packItem;
  engine::Ref<uikit::UILabel> _itemNum;
  engine::Ref<uikit::UITexture> _image;
  engine::Ref<uikit::UILabel> _tip;

  void initialize(const BundlePtr& bundle) override;
  void SetE_PACK_TYPE(int index);
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "PackPopup"; }
  bool onBackKey() override;
  void onSell(engine::GameObject* go);
  void onShop(engine::GameObject* go);
  void onHeroEquip(engine::GameObject* go);
  void setItemNum(int num);
  void refreshData(const std::vector<ItemChangeData>& changes);
  void refreshEquip();
  void setItemsPos();

  int index() const { return mIndex; }
  PackPage* page(int tabIndex) const;
  std::string panelClassName() const override { return "PackPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void createPageData();
  std::vector<engine::Ref<PackItem>> createItems(const GridRecords& props, PackPage* page);
  // Fills a later batch of the page's cards; false once none is left to make.
  bool fillBatch(PackPage* page, const AsyncInstantiate::GameObjects& gos);
  void fillCopy(engine::GameObject* go, const module_props::PBPropsGrid2& prop, engine::Transform* parent);
  void InsertOne(int pos, int tab);
  // The first `count` cells of the page shown first, from the copies made ahead while they last.
  std::vector<engine::GameObject*> firstCells(int count, engine::Transform* parent);
  void dropCellsAhead();
  void setItemsPos(std::vector<engine::Ref<PackItem>>& cards);
  GridRecords unwornProps(PackPage* page) const;

  std::map<int, engine::Ref<PackPage>> mPages;
  // The cells copied as the popup is made, under a hidden holder, until the first page takes them.
  engine::Ref<engine::GameObject> mCellsAhead;
  std::vector<engine::Ref<engine::GameObject>> mCellCopies;
  PackHintTexts mHints;
  // What the fill and tip texts were last formatted from.
  struct TipShown {
    enum Kind { Unset, Empty, Page, NoPage } kind = Unset;
    int index = 0;
    int num = 0;
    bool operator==(const TipShown&) const = default;
  };
  std::pair<int, int> mShownFill{-1, -1};  // total, limit
  TipShown mShownTip;
  int mIndex = 0;
  engine::Vector3 mItemSize;
  bool mReady = false;
};
