#pragma once
// A hero's equipment: the hero of one team position with the four parts it
// wears and its gem sockets, one-click strengthening of the whole position,
// its resonance, gem composing and the melting furnace. It stands in for the
// team screen's equipment tab and redraws on the same events.
#include <array>
#include <string>

#include "core/msg_manager.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

class EquiPLevelShow;
class JewelShow;

class EquipTeamPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/EquipTeamPopup";

  EquipTeamPopup() = default;
  EquipTeamPopup(const EquipTeamPopup& o);
  ~EquipTeamPopup() override;

  engine::Ref<uikit::UILabel> mLabelHero;
  std::array<engine::Ref<EquiPLevelShow>, 4> mEquips;
  std::array<engine::Ref<JewelShow>, 4> mJewels;
  engine::Ref<engine::GameObject> mBtnPrev, mBtnNext, mBtnOneKey, mBtnResonate, mBtnCompose, mBtnSmithy, mBtnClose;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "EquipTeamPopup"; }
  bool onBackKey() override;
  std::string panelClassName() const override { return "EquipTeamPopup"; }

  void Refresh();
  void Step(int step);
  void OnOneKey();
  void OnResonate();
  int teamPos() const { return mTeamPos; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Close();
  int mTeamPos = 0;
};
