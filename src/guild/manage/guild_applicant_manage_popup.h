#pragma once
// The applications to the guild on a list of their own: one row per applicant
// with accept and refuse, and the count of members against the guild's room.
// The member management's application page opens it with the list it holds.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "guild/module_guild.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

class GuildFaceTex;

using OnClickApplicantItem = std::function<void(int roldId, int handleType)>;

class GuildApplicantItem : public engine::Behaviour {
 public:
  GuildApplicantItem() = default;
  GuildApplicantItem(const GuildApplicantItem& o)
      : engine::Behaviour(o),
        m_faceTex(o.m_faceTex),
        m_labelLevel(o.m_labelLevel),
        m_labelName(o.m_labelName),
        m_btnAccept(o.m_btnAccept),
        m_btnRefuse(o.m_btnRefuse) {}

  engine::Ref<GuildFaceTex> m_faceTex;
  engine::Ref<uikit::UILabel> m_labelLevel, m_labelName;
  engine::Ref<engine::GameObject> m_btnAccept, m_btnRefuse;
  OnClickApplicantItem callback;

  void SetApplication(const module_guild::PBGuildApplication& app);
  // The applicant's role id, -1 before a row is filled.
  int RoleId() const { return mGuildApply ? mGuildApply->role_id() : -1; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  std::optional<module_guild::PBGuildApplication> mGuildApply;
};

class GuildApplicantManagePopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/guild/GuildApplicantManagePopup";
  // What the member screen's applicants tab hands it: the applications, the guild's member
  // count and its level (which bound how many may join).
  static BundlePtr ApplicantsBundle(std::shared_ptr<module_guild::PBMsgGetGuildApplicationRes> applications,
                                    int memberNum, int guildLevel);
  static constexpr float kRowStep = -100.0f;

  GuildApplicantManagePopup() = default;
  GuildApplicantManagePopup(const GuildApplicantManagePopup& o)
      : PanelBase(o), IMsgHandler(o),
        m_btnClose(o.m_btnClose),
        m_applicantItemProto(o.m_applicantItemProto),
        m_itemRoot(o.m_itemRoot),
        m_labelMemberNum(o.m_labelMemberNum) {}
  ~GuildApplicantManagePopup() override;

  engine::Ref<engine::GameObject> m_btnClose;
  engine::Ref<GuildApplicantItem> m_applicantItemProto;
  engine::Ref<engine::Transform> m_itemRoot;
  engine::Ref<uikit::UILabel> m_labelMemberNum;

  // "res" (the applications), "memberNum" and "guildLevel".
  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "GuildApplicantManagePopup"; }
  void OnClickApplicant(int roleId, int handleType);
  // A handled application leaves the list; an accepted one counts a member more.
  void RearrangePosition(const module_guild::PBMsgHandleGuildApplicationRes& res);
  const std::vector<engine::Ref<GuildApplicantItem>>& rows() const { return mApplicantItems; }
  int acceptCount() const { return mAcceptCount; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void RefreshCount();
  void Close();
  std::vector<engine::Ref<GuildApplicantItem>> mApplicantItems;
  int mAcceptCount = 0;
  int mMemberNumMax = 1;
  int mMemberNum = 1;
};
