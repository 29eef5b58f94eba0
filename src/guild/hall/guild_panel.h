#pragma once
// The guild screen of a member: it keeps the client's copy of the guild (the
// enter reply's detail), applies every later guild reply to it, re-publishes
// the member list, and hosts the overview and member pages. Leaving the guild
// or being removed returns to the main menu and offers the guild search.
#include <memory>
#include <vector>

#include "core/msg_manager.h"
#include "engine/object.h"
#include "guild/module_guild.pb.h"
#include "hud/money_bar.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

class GuildBriefInfo;
class GuildOverviewPage;
class GuildMemberPage;

class GuildPanel : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/guild/GuildPanel";
  static constexpr const char* kSeekPath = "panels/guild/GuildSeekPopup";
  static constexpr const char* kMainMenu = "panels/MainMenuPanel";
  static constexpr float kToastSeconds = 0.8f;

  GuildPanel() = default;
  GuildPanel(const GuildPanel& o);
  ~GuildPanel() override;

  engine::Ref<engine::GameObject> m_btnShop, m_btnMember, m_btnDynamic, m_btnRank, m_btnBack, m_btnBuild, m_btnYanwu,
      m_btnZhangyi, m_btnModifyNotice;
  engine::Ref<engine::Transform> m_moneybarRoot;
  engine::Ref<GuildBriefInfo> m_briefInfo;
  engine::Ref<uikit::UILabel> m_notice;
  // The two hosted pages and the tabs that switch between them.
  engine::Ref<engine::GameObject> m_tabOverview, m_tabMembers;
  engine::Ref<GuildOverviewPage> m_overviewPage;
  engine::Ref<GuildMemberPage> m_memberPage;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "GuildPanel"; }

  void RefreshData();
  void RefreshMembers();
  void AddGuildMember(const module_guild::PBMsgHandleGuildApplicationRes& res);
  void KickGuildMember(const module_guild::PBMsgGuildMemberManageRes& res);
  void ModifyMemberListByAppoint(const module_guild::PBMsgAppointGuildPositionRes& res);
  void GuildMemberContributonRefresh(const module_guild::PBMsgGuildBuildRes& buildRes);
  void GuildSetSelfContribution(int contribution);
  void ShowPage(bool members);

  static int SortByPosition(const module_guild::PBGuildMember& a, const module_guild::PBGuildMember& b);
  static int SortByContribution(const module_guild::PBGuildMember& a, const module_guild::PBGuildMember& b);
  static int SortByLevel(const module_guild::PBGuildMember& a, const module_guild::PBGuildMember& b);
  static int SortByName(const module_guild::PBGuildMember& a, const module_guild::PBGuildMember& b);
  // Position, then contribution, level and name.
  static void SortMembers(google::protobuf::RepeatedPtrField<module_guild::PBGuildMember>& members);
  static bool IsGuildManager(const module_guild::PBGuildMember* member);
  // PlayerData.guildBase.position.
  static int RolePosition();
  // The main menu, which then offers the guild search.
  static void LeaveToMainMenu();

  module_guild::PBGuildDetailInfo* detailInfo() const { return mDetailInfo; }
  // The member list shared by reference with the popups (it keeps the reply alive).
  std::shared_ptr<module_guild::PBGuildMemberList> sharedMemberList() const;
  std::shared_ptr<module_guild::PBGuildBriefInfo> sharedBrief() const;
  int playerPos() const { return mPlayerPos; }
  const std::vector<engine::Ref<engine::GameObject>>& icons() const { return mIcons; }

  void OnClickShop();
  void OnClickMember();
  void OnClickDynamic();
  void OnClickRank();
  void OnClickBuild();
  void OnClickYanwu();
  void OnClickZhangyi();
  void OnClickModifyNotice();

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void updateIconsPos();
  void Kicked();
  void ShowPages();

  engine::Ref<NewMoneyBar> mMoneyBar;
  std::shared_ptr<module_guild::PBMsgEnterGuildRes> mRes;
  module_guild::PBGuildDetailInfo* mDetailInfo = nullptr;
  int mPlayerPos = 0;
  std::vector<engine::Ref<engine::GameObject>> mIcons;
};
