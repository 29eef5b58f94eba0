#pragma once
// The guild member page: one row per member, the drag on only when the rows
// overflow, the manage, applications and settings buttons for the leader and
// the elders, and the quit button with its confirmation.
#include <optional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "guild/module_guild.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

class GuildFaceTex;
class SetDragStatus;

class GuildMemberItem : public engine::Behaviour {
 public:
  GuildMemberItem() = default;
  GuildMemberItem(const GuildMemberItem&) = default;

  engine::Ref<uikit::UILabel> m_name, m_level, m_guildName, m_ID, m_power;
  engine::Ref<GuildFaceTex> m_faceTex;

  void SetGuildMember(const module_guild::PBGuildMember* member);
  void VisitRefs(engine::RefVisitor& v) override;
};

class GuildMemberPage : public engine::Behaviour {
 public:
  static constexpr float kRowStep = -80.0f;
  // The height of the list's clipped area, centred on the page: four rows show at once.
  static constexpr int kListHeight = 330;

  GuildMemberPage() = default;
  GuildMemberPage(const GuildMemberPage& o)
      : engine::Behaviour(o),
        m_guildMemberItem(o.m_guildMemberItem),
        m_itemRoot(o.m_itemRoot),
        m_btnsGo(o.m_btnsGo),
        m_btnManage(o.m_btnManage),
        m_btnApply(o.m_btnApply),
        m_btnSetting(o.m_btnSetting),
        m_btnQuit(o.m_btnQuit),
        m_setDrag(o.m_setDrag) {}

  engine::Ref<GuildMemberItem> m_guildMemberItem;
  engine::Ref<engine::Transform> m_itemRoot;
  engine::Ref<engine::GameObject> m_btnsGo, m_btnManage, m_btnApply, m_btnSetting, m_btnQuit;
  engine::Ref<SetDragStatus> m_setDrag;

  void SetGuildDetailsInfo(const module_guild::PBGuildDetailInfo* detail);
  void SetGuildMemberList(const module_guild::PBGuildMemberList* list);
  void AdjustGuildMemberItems(int count);
  void RefreshButtons();
  void OnClickManage();
  void OnClickApply();
  void OnClickSetting();
  void OnClickQuit();
  void ConfirmQuitGuild();

  const std::vector<engine::Ref<GuildMemberItem>>& items() const { return mItemList; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  const module_guild::PBGuildDetailInfo* mDetailInfo = nullptr;
  std::optional<module_guild::PBGuildMember> mMember;
  std::vector<engine::Ref<GuildMemberItem>> mItemList;
};

// One member shown in a popup.
class GuildMemberInfoPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/guild/GuildMemberInfoPopup";

  GuildMemberInfoPopup() = default;
  GuildMemberInfoPopup(const GuildMemberInfoPopup&) = default;

  engine::Ref<GuildMemberItem> m_guildMemberItem;
  engine::Ref<engine::GameObject> m_btnQuit, m_btnZhenrong, m_btnTalk, m_btnDelete, m_btnLahei;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "GuildMemberInfoPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  std::optional<module_guild::PBGuildMember> mMember;
};
