#pragma once
// The ranking activity: the rewards of the power ranking and of the arena
// ranking during an event, one tab each. The leading tiers show the player
// holding that place; the others show their range of places. The header
// shows the player's own power and place. Nothing is claimed here.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "active_yy/module_active_yy.pb.h"
#include "activity/hall/award_template_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"

class UISprites;
class UITextureSpecify;

// A leading tier with the player who holds it.
class AwardTemplateRankActiveItem : public engine::Behaviour {
 public:
  using OnChargeClick = std::function<void(AwardTemplateRankActiveItem*)>;

  AwardTemplateRankActiveItem() = default;
  AwardTemplateRankActiveItem(const AwardTemplateRankActiveItem& o)
      : engine::Behaviour(o), _itemRoot(o._itemRoot), _title1(o._title1), _item(o._item), headIconRoot(o.headIconRoot),
        playerName(o.playerName), playerPower(o.playerPower), playerLevel(o.playerLevel), awardTex(o.awardTex),
        yueKaIcon(o.yueKaIcon), vipSpr(o.vipSpr) {}

  engine::Ref<engine::Transform> _itemRoot;
  engine::Ref<uikit::UILabel> _title1;
  engine::Ref<engine::GameObject> _item;
  engine::Ref<engine::GameObject> headIconRoot;
  engine::Ref<uikit::UILabel> playerName;
  engine::Ref<uikit::UILabel> playerPower;
  engine::Ref<uikit::UILabel> playerLevel;
  engine::Ref<uikit::UILabel> awardTex;
  engine::Ref<engine::GameObject> yueKaIcon;
  engine::Ref<UISprites> vipSpr;

  // `roleInfo` null: a tier nobody holds yet shows only its place and rewards.
  void SetData(int type, const module_active_yy::PBYYActiveRankAward& info,
               const module_active_yy::PBYYActiveRankRole* roleInfo, engine::GameObject* dragObj);
  static std::vector<std::string> getSpriteName(int level);
  void OnClick();
  void OnDrag(engine::Vector2 delta);
  void OnPress(bool pressed);

  int RoleId() const { return roleId; }
  bool IsNpc() const { return m_IsNpc; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<engine::GameObject> _DragObject;
  std::optional<std::vector<engine::Ref<engine::GameObject>>> mItems;
  int roleId = 0;
  bool m_IsNpc = false;
  bool mHasRole = false;
};

// A further tier: its range of places and rewards.
class AwardTemplateRankActiveOtherItem : public engine::Behaviour {
 public:
  using OnChargeClick = std::function<void(AwardTemplateRankActiveOtherItem*)>;

  AwardTemplateRankActiveOtherItem() = default;
  AwardTemplateRankActiveOtherItem(const AwardTemplateRankActiveOtherItem& o)
      : engine::Behaviour(o), _itemRoot(o._itemRoot), _title1(o._title1), _item(o._item) {}

  engine::Ref<engine::Transform> _itemRoot;
  engine::Ref<uikit::UILabel> _title1;
  engine::Ref<engine::GameObject> _item;

  void SetData(int type, const module_active_yy::PBYYActiveRankAward& info);
  void Refresh(int /*status*/) {}
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  std::vector<engine::Ref<engine::GameObject>> mItems;
};

class AwardTemplateRankActivePage : public engine::Behaviour {
 public:
  static constexpr float kRowPitch = 150;

  AwardTemplateRankActivePage() = default;
  AwardTemplateRankActivePage(const AwardTemplateRankActivePage& o)
      : engine::Behaviour(o), _itemRoot(o._itemRoot), _item(o._item), _itemOther(o._itemOther), _redDot(o._redDot),
        playerRankNum(o.playerRankNum) {}

  engine::Ref<engine::Transform> _itemRoot;
  engine::Ref<engine::GameObject> _item;
  engine::Ref<engine::GameObject> _itemOther;
  engine::Ref<engine::GameObject> _redDot;
  int playerRankNum = 3;

  // A list out of sight (`rows` false) drops the rows of the answer before and
  // makes the new ones when it is next shown (FillPending).
  void SetData(const module_active_yy::PBYYActiveRank* active, bool rows = true);
  void FillPending(const module_active_yy::PBYYActiveRank* active);
  AwardTemplateRankActiveItem* CreateItem(const module_active_yy::PBYYActiveRankAward& info,
                                          const module_active_yy::PBYYActiveRankRole* roleInfo, int i);
  AwardTemplateRankActiveOtherItem* CreateOtherItem(const module_active_yy::PBYYActiveRankAward& info, int i);

  // The rows in place order.
  const std::vector<engine::Ref<engine::GameObject>>& rows() const { return mRows; }
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  engine::GameObject* copy(engine::GameObject* tpl, int i);

  std::vector<engine::Ref<engine::GameObject>> mRows;
  bool mPending = false;
};

// The page, spelled as the hall knows it.
class AwardTemplateRankAvtive : public AwardTemplateBase {
 public:
  enum class TabIndex { None = 0, FightTab = 1, ArenaTab = 2 };

  AwardTemplateRankAvtive() = default;
  AwardTemplateRankAvtive(const AwardTemplateRankAvtive& o)
      : AwardTemplateBase(o), _talk(o._talk), _activeTime(o._activeTime), _endTimeLabel(o._endTimeLabel),
        _role(o._role), _tabFight(o._tabFight), _tabArena(o._tabArena), _pageFight(o._pageFight),
        _pageArena(o._pageArena), _panel(o._panel), _contentPanel(o._contentPanel), _contentPanel2(o._contentPanel2),
        _zhanliTex(o._zhanliTex), _rankTex(o._rankTex), _ExplainBtn(o._ExplainBtn),
        _explainBtnLabel(o._explainBtnLabel) {}

  engine::Ref<uikit::UILabel> _talk;
  engine::Ref<uikit::UILabel> _activeTime;
  engine::Ref<uikit::UILabel> _endTimeLabel;
  engine::Ref<UITextureSpecify> _role;
  engine::Ref<engine::GameObject> _tabFight;
  engine::Ref<engine::GameObject> _tabArena;
  engine::Ref<AwardTemplateRankActivePage> _pageFight;
  engine::Ref<AwardTemplateRankActivePage> _pageArena;
  engine::Ref<uikit::UIPanel> _panel;
  engine::Ref<uikit::UIPanel> _contentPanel;
  engine::Ref<uikit::UIPanel> _contentPanel2;
  engine::Ref<uikit::UILabel> _zhanliTex;
  engine::Ref<uikit::UILabel> _rankTex;
  engine::Ref<engine::GameObject> _ExplainBtn;
  engine::Ref<uikit::UILabel> _explainBtnLabel;

  void setData(const AwardClass& info) override;
  void setPanelDepth(int mainDepth) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void setTab(TabIndex index, bool refresh);
  void OnExplain();

  TabIndex tab() const { return mIndex; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  TabIndex mIndex = TabIndex::None;
  module_active_yy::PBYYActiveRank mFightRankData;
  module_active_yy::PBYYActiveRank mArenaRankData;
};
