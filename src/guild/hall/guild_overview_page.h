/*
 * Pairs a page with the head widgets it clones: the page gives each head an index and a callback,
 * then fills it with a member, and a tap comes back through that callback. Heads keep their own
 * copy of the member, while the page keeps only a pointer to the detail, so the caller of
 * SetGuildDetailInfo must keep that detail alive as long as the page uses it.
 */
#pragma once
// The guild overview page: the summary, the notice and five heads for the
// leader and up to four elders; the leader taps another's head to title her. The page
// draws the detail its host hands it.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "guild/module_guild.pb.h"
#include "uikit/ui_label.h"

class GuildBriefInfo;
class GuildFaceTex;
class GuildManagerHead;

using ClickManagerHeadDelegate = std::function<void(GuildManagerHead* head)>;

class GuildManagerHead : public engine::Behaviour {
 public:
  GuildManagerHead() = default;
  // Copying takes just the widget references; the callback, index and member start at their
  // defaults, so a copy needs InitBaseInfo before it reacts to taps.
  GuildManagerHead(const GuildManagerHead& o)
      : engine::Behaviour(o), m_labelPosition(o.m_labelPosition), m_labelName(o.m_labelName), m_faceTex(o.m_faceTex) {}

  engine::Ref<uikit::UILabel> m_labelPosition, m_labelName;
  engine::Ref<GuildFaceTex> m_faceTex;

  void InitBaseInfo(int index, ClickManagerHeadDelegate callback);
  void SetGuildMember(const module_guild::PBGuildMember* member);
  int Index() const;
  // -1 stands for an empty head.
  int RoleId() const { return mMember ? mMember->role_display().role_id() : -1; }
  // Points into this head's own copy, or is null when empty; the next SetGuildMember call can
  // change or end what it points to.
  const module_guild::PBGuildMember* GuildMember() const { return mMember ? &*mMember : nullptr; }
  bool IsLeader() const;
  void OnClickItem();
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  ClickManagerHeadDelegate mCallback;
  int mIndex = INT32_MIN;
  std::optional<module_guild::PBGuildMember> mMember;
};

class GuildOverviewPage : public engine::Behaviour {
 public:
  static constexpr int MAX_MANAGER_COUNT = 5;

  GuildOverviewPage() = default;
  GuildOverviewPage(const GuildOverviewPage& o)
      : engine::Behaviour(o),
        m_guildMemberItem(o.m_guildMemberItem),
        m_guildBriefInfo(o.m_guildBriefInfo),
        m_itemRoot(o.m_itemRoot),
        m_labelNotice(o.m_labelNotice),
        m_btnModify(o.m_btnModify),
        m_btnStudy(o.m_btnStudy),
        m_btnBuild(o.m_btnBuild),
        m_btnRecord(o.m_btnRecord) {}

  engine::Ref<GuildManagerHead> m_guildMemberItem;
  engine::Ref<GuildBriefInfo> m_guildBriefInfo;
  engine::Ref<engine::Transform> m_itemRoot;
  engine::Ref<uikit::UILabel> m_labelNotice;
  engine::Ref<engine::GameObject> m_btnModify, m_btnStudy, m_btnBuild, m_btnRecord;

  void SetGuildDetailInfo(const module_guild::PBGuildDetailInfo* detail);
  void SetGuildManagers(const module_guild::PBGuildMemberList* list);
  void RefreshNotice();
  void RefreshGuildBriefInfo();
  void ClickManagerHead(GuildManagerHead* head);
  void OnClickStudy();
  void OnClickBuild();
  void OnClickModify();
  void OnClickRecord();

  // Null for an index outside 0 to 4 and for a head not created yet.
  GuildManagerHead* head(int i) const { return i >= 0 && i < MAX_MANAGER_COUNT ? mHeads[i].get() : nullptr; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  const module_guild::PBGuildDetailInfo* mDetailInfo = nullptr;
  // The player's own entry, copied from the member list by role id; empty until found.
  std::optional<module_guild::PBGuildMember> mMember;
  std::array<engine::Ref<GuildManagerHead>, MAX_MANAGER_COUNT> mHeads;
  bool mHeadsMade = false;
};
