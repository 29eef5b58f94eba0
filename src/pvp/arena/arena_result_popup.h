/*
 * Declares two panels and the two behaviours that the result panel is built from. ArenaResultPopup
 * refers to an ArenaResultAward through m_awardProto, and that award refers to an
 * ArenaResultMoneyAndHonour through m_item, so a drop is passed down from panel to award to count
 * label. Both panels receive their data as a bundle in initialize and override Start and onBackKey
 * from PanelBase. The classes spell out their copy constructors and VisitRefs by hand, so a new
 * reference field has to be added to both.
 */
#pragma once
// The end of an arena fight: both sides, the rank change, the victory title by
// stars and the awards (one group per arena drop, one card per item); and the
// arena's description with its rank rewards.
#include <memory>
#include <string>

#include "arena/module_arena.pb.h"
#include "core/mono_base.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "fight/module_fight.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "widgets/cards/result_role_info.h"

class CardBase;

class ArenaResultMoneyAndHonour : public engine::Behaviour {
 public:
  ArenaResultMoneyAndHonour() = default;
  // Declaring this constructor suppresses the implicit default one, which is why that is restored
  // explicitly above. A field left out of the list would be default-constructed in the copy
  // instead of taking the source's value.
  ArenaResultMoneyAndHonour(const ArenaResultMoneyAndHonour& o) : engine::Behaviour(o), Count(o.Count) {}
  engine::Ref<uikit::UILabel> Count;
  void SetPropsInfo(const module_props::PBPropsInfo& prop);
  // The count as shown: up to 9999 as it is, above that in ten thousands.
  static std::string CountText(int n);
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(Count); }
};

class ArenaResultAward : public engine::Behaviour {
 public:
  ArenaResultAward() = default;
  // The base is copied first, then the four references in the order they are declared; keep that
  // order when adding a field.
  ArenaResultAward(const ArenaResultAward& o)
      : engine::Behaviour(o), typeLable(o.typeLable), m_item(o.m_item), countLable(o.countLable),
        typeLable1(o.typeLable1) {}
  engine::Ref<uikit::UILabel> typeLable;
  engine::Ref<ArenaResultMoneyAndHonour> m_item;
  engine::Ref<uikit::UILabel> countLable, typeLable1;
  void SetArenaDrop(const module_arena::PBArenaDrop& drop);
  void SetDropTitle(int type, int value);
  void VisitRefs(engine::RefVisitor& v) override;
};

class ArenaResultPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/ArenaResultPopup";
  static constexpr float OFFSET_X_FROM = 468.0f;
  static constexpr float OFFSET_X_TO = 150.0f;

  ArenaResultPopup() = default;
  ArenaResultPopup(const ArenaResultPopup& o);
  static void RegisterPrefab();

  engine::Ref<engine::GameObject> m_titleWin, m_titleLose, m_awardRoot;
  engine::Ref<ArenaResultAward> m_awardProto;
  engine::Ref<engine::GameObject> _btnClose, _btnReplay;
  engine::Ref<uikit::UILabel> _before, _now;
  engine::Ref<engine::GameObject> buttonChouKa, buttonEnhance, buttonEquip, LoseCount, RankChange;
  engine::Ref<PlunderResultRoleInfo> RoleInfo1, RoleInfo2;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "ArenaResultPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

  void OnClickClose();
  void OnClickReplay();
  static int getId(bool isRole, int faceId);
  // Reads false until a result has been stored, so the answer means a defeat only after that.
  bool isWin() const { return mIsWin; }

 protected:
  void Start() override;

 private:
  void setRoleinfo(const module_arena::PBMsgArenaFightRes& res);
  void SetFightResult();
  void LosePopup();
  void ShowRewards(bool flag);
  void LeaveForGrowth(std::function<void()> jump);

  bool mIsWin = false;
  // Empty until a result is assigned, unlike the report below, which is held by value and exists
  // from construction.
  std::shared_ptr<module_arena::PBMsgArenaFightRes> mFightResult;
  module_fight::PBFightEndReport mFightEndReport;
  int _star = 0;
};

class ArenaRewardPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/ArenaRewardPopup";
  ArenaRewardPopup() = default;
  ArenaRewardPopup(const ArenaRewardPopup& o) : PanelBase(o), _arenaDesc(o._arenaDesc), _btnClose(o._btnClose) {}
  static void RegisterPrefab();

  engine::Ref<uikit::UILabel> _arenaDesc;
  engine::Ref<engine::GameObject> _btnClose;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "ArenaRewardPopup"; }
  static std::string GetTop5AwardsDesc();
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
};
