#pragma once
// The emperor trip's page: the battle map with the resets left, the progress
// and the small jigsaw; a node opens the stage popup, whose fight button sends
// the battle; after a won battle the map is refreshed in place and, when the
// picture is complete, the boss's stage popup opens. Beside it the jigsaw
// popup with its boss button, a battle's introduction and the notice of the
// completed picture.
#include <cstdint>
#include <string>

#include "bundle/bundle.h"
#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "palace/where_go_map.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "widgets/jigsaw/irregular_frag.h"

namespace module_drop {
class PBDropList;
}
#include "team/bu_zhen_popup.h"
#include "ui/items/item_ctrl_base.h"

class WhereGoMapPopup : public PanelBase, public IMsgHandler {
 public:
  // The page of the activity kind 24, hosted by the activity battle popup.
  static constexpr const char* kPath = "panels/activeBattle/ActiveWhereGoMap";
  static constexpr const char* kGateInfo = "panels/GateInfoPopup";
  static constexpr float kStartY = 445;
  std::string panelClassName() const override { return "WhereGoMapPopup"; }
  ~WhereGoMapPopup() override;

  engine::Ref<engine::GameObject> _buttonReset, _buttonPintu, _dot, _dotPintu, _dragRoot, _buttonClose;
  engine::Ref<uikit::UILabel> _labelResetTimes, _labelProduceDesc, _labelProgress;
  engine::Ref<BattleMap> _Map;
  engine::Ref<IrregularFrag> _Frag;

  // The jigsaw of the pieces held and the gains of the last battle.
  static void refreshPintu(IrregularFrag* pintu, const IrregularFrag::Frags* frag, bool onlyNew) {
    IrregularFrag::refreshPintu(pintu, frag, onlyNew);
  }
  // The boss battle's stage popup with the jigsaw; its fight sends the boss.
  static void OpenPintuPopup();

  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  void setPanelDepth(int mainDepth);
  void refreshMapData();
  void refreshLeftTimes();
  void resetProgess();
  void refreshPintu();
  void setMapPosition(const UIMapData& data);
  void OnEnterBattle(const UIMapItemData& data);
  static void OnBattle(int battleId);
  void OnReset();
  BattleMap* currentMap() const { return _currentMap.get(); }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  BattleMap* CreateGatePage(const UIMapData& data, engine::Vector3 pos, bool isView);

  engine::Ref<BattleMap> _currentMap;
};

class PinTuPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/activeBattle/PinTuPopup";
  std::string panelClassName() const override { return "PinTuPopup"; }
  ~PinTuPopup() override;

  engine::Ref<engine::GameObject> _buttonClose, _buttonFight;
  engine::Ref<uikit::UILabel> _labelNotify, _labelLeftTimes;
  engine::Ref<IrregularFrag> _Frag;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  void refreshData();
  void OnFight();
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  std::shared_ptr<module_drop::PBDropList> _fragList;
};

class FightIntroPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/activeBattle/FightIntroPopup";
  std::string panelClassName() const override { return "FightIntroPopup"; }

  engine::Ref<engine::GameObject> buttonClose, buttonFight;
  engine::Ref<engine::Transform> buzhenRoot, mDropItemRoot, mNpcRoot;
  engine::Ref<uikit::UITexture> stageImage;
  engine::Ref<uikit::UILabel> mBattleContentLabel, mSubTitle;
  engine::Ref<ItemCtrlBase> mItemPerfab;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void OnBattle();
  int32_t battleId() const { return mBattleId; }
  BuZhenView* buZhenView() const { return mBuZhenView.get(); }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  struct Entry {
    int type = 0;
    int id = 0;
  };
  void Lay(engine::Transform* root, const std::vector<Entry>& entries);
  // The NPC heroes a battle's enemy ids stand for.
  static std::vector<int32_t> Enemies(const std::vector<int32_t>& npcIds);

  int32_t mBattleId = 0;
  engine::Ref<BuZhenView> mBuZhenView;
  engine::Ref<engine::Texture2D> mStageTex;
  bool mDestroyed = false;
};

class WheroGoFinishedPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/activeBattle/WheroGoFinishedPopup";
  std::string panelClassName() const override { return "WheroGoFinishedPopup"; }

  engine::Ref<engine::GameObject> _buttonClose, _buttonFight;
  engine::Ref<uikit::UILabel> _labelNotify;

  bool onBackKey() override;
  void OnFight();
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
};
