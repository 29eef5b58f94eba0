#pragma once
// The recharge screen: the month card and the diamond packs (recommended
// first, each group by amount), the VIP strip, the logo by the recharge total
// and the day's recharge rewards. A tap hands the purchase to the platform
// bridge; the server's charge-status push rebuilds the screen.
#include <cstdint>
#include <string>
#include <vector>

#include "charge/module_charge.pb.h"
#include "core/msg_manager.h"
#include "engine/object.h"
#include "ui/data_textures/data_textures.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_widget.h"
#include "widgets/render/ui_sprites.h"

class CardBase;
class GridPrefab;
using onChargeClick = std::function<void(GridPrefab*)>;

class GridPrefab : public engine::Behaviour {
 public:
  GridPrefab() = default;
  GridPrefab(const GridPrefab& o);

  void InitInfo(const module_charge::PBChargeItem& item, onChargeClick click);
  void InitInfo(const module_charge::PBMonthCard& info, onChargeClick click);
  void OnClickItem();
  // The pack's picture: the card of item `id`, with its press-and-hold tip.
  void createIcon(int32_t id);
  CardBase* card() const;
  int32_t cardId() const { return mCardId; }
  // The picture item of a pack's card.
  static int32_t CardIdOf(const module_charge::PBChargeItem& item);
  // The card leaves the row (still under its root) for another row to take.
  engine::Ref<CardBase> TakeCard(int32_t& id);
  void GiveCard(int32_t id, CardBase* card);

  const std::string& ChargeId() const { return mChargeId; }
  const std::string& Name() const { return mName; }
  const std::string& Des() const { return mDes; }
  // The price in hundredths of a yuan, as the server gives it.
  int32_t ConsumeCents() const { return mConsumeCents; }
  int32_t Diamond() const { return mDiamond; }

  engine::Ref<uikit::UILabel> mTitle;
  engine::Ref<uikit::UILabel> mDes1;
  engine::Ref<uikit::UILabel> mPrice;
  engine::Ref<uikit::UISprite> _multi;
  engine::Ref<engine::Transform> _cardRoot;
  // Presses and drags on a row scroll the list.
  engine::Ref<engine::GameObject> _dragRoot;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void Bind(onChargeClick click);
  engine::Ref<CardBase> mCard;
  int32_t mCardId = 0;
  onChargeClick onCharge;
  std::string mChargeId;
  std::string mName;
  std::string mDes;
  int32_t mConsumeCents = -1;
  int32_t mDiamond = -1;
};

// A price in hundredths of a yuan as the screen shows it: whole yuan, or with its hundredths.
std::string YuanText(int32_t cents);

class GridListPart : public engine::Behaviour {
 public:
  static constexpr float distance = 150.0f;
  GridListPart() = default;
  GridListPart(const GridListPart& o);

  void InitGridList(module_charge::PBChargeInfo* info, const module_charge::PBMonthCard* month);
  static bool setSortByFirst(const module_charge::PBChargeItem& a, const module_charge::PBChargeItem& b);
  // The purchase of a row: its product goes to the platform bridge.
  static void onCharge(GridPrefab* grid);
  const std::vector<engine::Ref<engine::GameObject>>& rows() const { return mBuffObjs; }

  engine::Ref<engine::GameObject> mGridPrefabs;
  engine::Ref<engine::GameObject> mRoot;
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mGridPrefabs);
    v.Visit(mRoot);
    v.VisitAll(mBuffObjs);
  }

 private:
  engine::GameObject* CreateItem(const module_charge::PBMonthCard* month, const module_charge::PBChargeItem* item);
  bool RefillInPlace(const module_charge::PBChargeInfo* info, const module_charge::PBMonthCard* month);
  float fHeight = 0;
  bool mHasMonth = false;
  std::vector<engine::Ref<engine::GameObject>> mBuffObjs;
};

class VipChargePart : public engine::Behaviour {
 public:
  VipChargePart() = default;
  VipChargePart(const VipChargePart&) = default;
  void ResetVipInfo(int32_t level, int32_t cExp, int32_t nExp);

  engine::Ref<engine::GameObject> buttonDetail;
  engine::Ref<engine::GameObject> VipTip;
  engine::Ref<uikit::UILabel> Exp;
  engine::Ref<UISprites> currentV;
  engine::Ref<uikit::UILabel> _consumeLabel;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
};

// Fits the list to screens between 960 and 1136 units tall.
class ChargeAdaptFix : public engine::Behaviour {
 public:
  ChargeAdaptFix() = default;
  ChargeAdaptFix(const ChargeAdaptFix& o);
  void InitInfo();
  void fixPanelClippingSize();
  // Fits to a fixed screen size (the UI root's, when found).
  void fixPanelClippingSize(float fixedWidth, float fixedHeight);

  engine::Ref<uikit::UIPanel> _panel;
  std::vector<engine::Ref<engine::Transform>> topParts;
  std::vector<engine::Ref<engine::Transform>> bottomPart;
  engine::Ref<uikit::UIWidget> uMirror;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  float height = 0;
  std::vector<float> tops;
  std::vector<float> bottoms;
  bool havefix = false;
};

class ChargePopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/ChargePopup";
  ChargePopup() = default;
  ChargePopup(const ChargePopup& o);
  ~ChargePopup() override;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "ChargePopup"; }
  bool onBackKey() override;
  std::string panelClassName() const override { return "ChargePopup"; }
  void InitInfo();
  const std::vector<engine::Ref<engine::GameObject>>& dailyAwards() const { return mDailyAward; }
  const std::string& logoPath() const { return mLogoPath; }

  engine::Ref<VipChargePart> vVipPart;
  engine::Ref<GridListPart> gridList;
  engine::Ref<engine::GameObject> buttonBack;
  engine::Ref<engine::GameObject> _btnAward;
  engine::Ref<engine::GameObject> _dailyAwardProto;
  engine::Ref<engine::Transform> _dailyAwardRoot;
  engine::Ref<UITextureSpecify> _logo;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void clearDailyAward();
  void createDailyAward();

  module_charge::PBChargeEnterRes mRes;
  bool mHasData = false;
  std::vector<engine::Ref<engine::GameObject>> mDailyAward;
  std::string mLogoPath;
};
