/*
 * Splits the work among a row bound to one guild, three pages, and the popup that receives the
 * replies and chooses the page. A row borrows its guild from the reply held by its page, and both
 * the join and the search page fill rows through SetGuildBriefInfo. The copy constructors take
 * over the wired widgets only, so a copied object starts without a reply, result rows or a bound
 * guild. A new widget field must be added to the constructor's list as well, or copies will lack
 * it.
 */
#pragma once
// Finding a guild: the join list (apply or withdraw), the search by id and the
// creation of a guild. Becoming a member sends the enter-guild request, whose
// reply replaces this popup with the guild screen.
#include <vector>

#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "guild/module_guild.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_input.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

// Forward declarations are enough here because these types are used only through Ref.
class GuildFaceTex;
class SetDragStatus;
class ScrollFrame;

// One offered guild.
class GuildBriefItem : public engine::Behaviour {
 public:
  GuildBriefItem() = default;
  GuildBriefItem(const GuildBriefItem& o)
      : engine::Behaviour(o),
        m_labelName(o.m_labelName),
        m_labelNum(o.m_labelNum),
        m_level(o.m_level),
        m_PowerLimit(o.m_PowerLimit),
        m_guildInfo(o.m_guildInfo),
        m_btnJoinGuild(o.m_btnJoinGuild),
        m_btnCancelJoin(o.m_btnCancelJoin),
        m_guildFace(o.m_guildFace) {}

  engine::Ref<uikit::UILabel> m_labelName, m_labelNum, m_level, m_PowerLimit, m_guildInfo;
  engine::Ref<engine::GameObject> m_btnJoinGuild, m_btnCancelJoin;
  engine::Ref<GuildFaceTex> m_guildFace;

  // False when the row cannot show the guild (no members, no leader's hero row).
  bool SetGuildBriefInfo(module_guild::PBGuildBriefInfo* info);
  // Call this after the guild's applied flag has changed; it reads the flag again and leaves the
  // other texts alone.
  void RefreshStatus();
  void OnClickJoinGuild();
  void OnClickCancelJoin();
  module_guild::PBGuildBriefInfo* guildBriefInfo() const;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  // Borrowed from the reply that the page keeps in mRes, and not freed by the row.
  module_guild::PBGuildBriefInfo* mBriefInfo = nullptr;
};

class PageJoinGuild : public engine::Behaviour {
 public:
  // Vertical distance from one row to the next; negative because the list grows downwards.
  static constexpr float kRowStep = -135.0f;

  PageJoinGuild() = default;
  PageJoinGuild(const PageJoinGuild& o)
      : engine::Behaviour(o),
        m_guildBirefItemProto(o.m_guildBirefItemProto),
        m_listRoot(o.m_listRoot),
        m_setDragStatus(o.m_setDragStatus),
        m_tip(o.m_tip) {}

  engine::Ref<GuildBriefItem> m_guildBirefItemProto;
  engine::Ref<engine::Transform> m_listRoot;
  engine::Ref<SetDragStatus> m_setDragStatus;
  engine::Ref<uikit::UILabel> m_tip;

  void SetJoinGuildList(const std::shared_ptr<module_guild::PBMsgGetJoinGuildListRes>& res);
  void SetJoinGuildRes(const module_guild::PBMsgJoinGuildRes& res);
  // Needs one row for each guild in mRes, and otherwise logs and changes nothing.
  void ApplyData();
  const std::vector<engine::Ref<GuildBriefItem>>& rows() const { return mBriefItemArray; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void CreateRows(int count);
  void PlaceRows();

  // In display order. It can be shorter than the guild list in mRes, since guilds that cannot be
  // shown lose their row.
  std::vector<engine::Ref<GuildBriefItem>> mBriefItemArray;
  // Owns the guilds the rows point into. Applied flags are written into it and its guild list is
  // sorted in place, so it drifts from what was received.
  std::shared_ptr<module_guild::PBMsgGetJoinGuildListRes> mRes;
  bool mStarted = false;
  // True once a list with at least one guild has arrived; it stops OnEnable from asking again.
  bool mInited = false;
};

class PageSearchGuild : public engine::Behaviour {
 public:
  static constexpr int GUILD_NAME_LENGTH = 6;
  static constexpr int kIdWidth = 12;

  PageSearchGuild() = default;
  PageSearchGuild(const PageSearchGuild& o)
      : engine::Behaviour(o),
        m_guildID(o.m_guildID),
        m_btnSearch(o.m_btnSearch),
        m_guildItemRoot(o.m_guildItemRoot),
        m_guildBirefItemProto(o.m_guildBirefItemProto),
        m_npcTex(o.m_npcTex),
        m_tip(o.m_tip) {}

  engine::Ref<uikit::UIInput> m_guildID;
  engine::Ref<engine::GameObject> m_btnSearch;
  engine::Ref<engine::Transform> m_guildItemRoot;
  engine::Ref<GuildBriefItem> m_guildBirefItemProto;
  engine::Ref<uikit::UITexture> m_npcTex;
  engine::Ref<uikit::UILabel> m_tip;

  void OnClickSearch();
  void SetGuildBriefInfo(const std::shared_ptr<module_guild::PBMsgSearchGuildRes>& res);
  void SetJoinGuildRes(const module_guild::PBMsgJoinGuildRes& res);
  // Null until a guild has been found, and again after a result that could not be shown.
  GuildBriefItem* result() const { return mGuildBriefItem.get(); }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnInputChange();

  engine::Ref<GuildBriefItem> mGuildBriefItem;
  // Keeps the found guild alive for mGuildBriefItem, which only points to it.
  std::shared_ptr<module_guild::PBMsgSearchGuildRes> mRes;
  bool mDestroyed = false;
};

class PageCreateGuild : public engine::Behaviour {
 public:
  static constexpr int GUILD_NAME_LENGTH = 6;
  static constexpr int kNameWidth = 18;
  // Gold needed to create a guild; the page shows it and OnClickCreate checks against it.
  static constexpr int kCost = 1000;

  PageCreateGuild() = default;
  PageCreateGuild(const PageCreateGuild& o)
      : engine::Behaviour(o),
        mGuildName(o.mGuildName),
        mBtnCreate(o.mBtnCreate),
        m_npcTex(o.m_npcTex),
        m_cost(o.m_cost),
        m_note(o.m_note),
        m_tip(o.m_tip) {}

  engine::Ref<uikit::UIInput> mGuildName;
  engine::Ref<engine::GameObject> mBtnCreate;
  engine::Ref<uikit::UITexture> m_npcTex;
  engine::Ref<uikit::UILabel> m_cost, m_note, m_tip;

  // Writes the labels from the player's gold at the time of the call; the cost label does not
  // follow later changes by itself.
  void Init();
  void OnClickCreate();
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnInputChange();
  bool mDestroyed = false;
};

class GuildSeekPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/guild/GuildSeekPopup";
  // The frame holds the tabs and the tallest page.
  static constexpr int kFrameHeight = 820;
  enum class TabIndex { Apply = 0, Create = 1, Search = 2 };

  GuildSeekPopup() = default;
  GuildSeekPopup(const GuildSeekPopup& o);
  // Takes the popup off the message manager's list.
  ~GuildSeekPopup() override;

  engine::Ref<engine::GameObject> m_tabApply, m_tabCreate, m_tabSearch;
  engine::Ref<engine::GameObject> m_pageJoin, m_pageCreate, m_pageSearch;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "GuildSeekPopup"; }
  // Lights the matching tab on every call but switches the pages only when the index changes.
  void SetTabIndex(TabIndex index);
  TabIndex tabIndex() const { return mTabIndex; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  // Because it starts as Create, a first SetTabIndex(Apply) counts as a change and switches the
  // pages.
  TabIndex mTabIndex = TabIndex::Create;
  // Looked up from the page objects in Start; null before that or when the component is missing.
  engine::Ref<PageJoinGuild> mPageJoinGuild;
  engine::Ref<PageSearchGuild> mPageSearchGuild;
  engine::Ref<ScrollFrame> mFrame;
};
