/*
 * Declares the guild's management popups together with the rows, menu and title buttons inside
 * them. A popup is opened with a bundle of guild data, keeps that data behind shared pointers or
 * plain fields, and holds a prototype row or button next to the list of those it shows. Rows
 * report taps through std::function callbacks, while the classes that are also IMsgHandler take
 * bus messages in HandleMessage. The hand-written copy constructors carry widget references but no
 * data, so a copied row or popup has to be filled before use.
 */
#pragma once
// Where the leader and the elders handle members and applications: the member
// rows with their manage menu (appoint, dismiss, hand over, remove, title), the
// application rows, the join mode and power requirement, and the palace titles.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "guild/module_guild.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_input.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

class GuildFaceTex;
// Declared ahead of its definition because the ManageHandle alias below already names a pointer to
// it.
class GuildMemberManageItem;

using ManageHandle = std::function<void(GuildMemberManageItem* item)>;
using GuildMemberManageDelegate = std::function<void(int roldId, int handleType)>;

class GuildMemberManageItem : public engine::Behaviour, public IMsgHandler {
 public:
  GuildMemberManageItem() = default;
  // Copies the widget references and leaves GuildMemberManageCallBack and mGuildMember at their
  // defaults, so a copy must be given its own member and callback. The list is written by hand: a
  // new widget field that is not added here comes out empty in every copy.
  GuildMemberManageItem(const GuildMemberManageItem& o)
      : engine::Behaviour(o), IMsgHandler(o),
        m_faceTex(o.m_faceTex),
        m_labelLevel(o.m_labelLevel),
        m_labelTitle(o.m_labelTitle),
        m_labelGongxian(o.m_labelGongxian),
        m_labelTime(o.m_labelTime),
        m_labelPower(o.m_labelPower),
        m_SpritePosition(o.m_SpritePosition),
        m_backImage(o.m_backImage),
        m_btnManager(o.m_btnManager),
        m_btnQuit(o.m_btnQuit) {}
  ~GuildMemberManageItem() override;

  ManageHandle GuildMemberManageCallBack;
  engine::Ref<GuildFaceTex> m_faceTex;
  engine::Ref<uikit::UILabel> m_labelLevel, m_labelTitle, m_labelGongxian, m_labelTime, m_labelPower;
  engine::Ref<uikit::UISprite> m_SpritePosition;
  std::vector<engine::Ref<engine::GameObject>> m_backImage;
  engine::Ref<engine::GameObject> m_btnManager, m_btnQuit;

  void SetGuildMemberData(const module_guild::PBGuildMember* member);
  void RefreshGuildTitle();
  const module_guild::PBGuildMember& GuildMember();
  // The last-online text of a logout time (seconds since 1970; 0 is online now).
  static std::string GetLogOutTime(int64_t seconds);
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void OnClickQuit();
  // Empty in a new or copied row. The optional keeps "no member yet" apart from a member message
  // whose fields are all at their defaults, such as role id 0.
  std::optional<module_guild::PBGuildMember> mGuildMember;
};

class GuildMemberApplyItem : public engine::Behaviour {
 public:
  GuildMemberApplyItem() = default;
  // Leaves out the callback, mGuildApply and mroleid, so a copy of a filled row answers RoleID()
  // with -1 again until it gets an application of its own.
  GuildMemberApplyItem(const GuildMemberApplyItem& o)
      : engine::Behaviour(o),
        m_faceTex(o.m_faceTex),
        m_labelLevel(o.m_labelLevel),
        m_labelName(o.m_labelName),
        m_labelPower(o.m_labelPower),
        m_quite(o.m_quite),
        m_agree(o.m_agree) {}

  // Takes the same parameters as GuildMemberManagePopup::GuildMemberApplyHandle: the role id
  // first, the handle type second. Both are plain ints, so swapping them still compiles. In the
  // server's replies handle type 1 is an acceptance and 2 a refusal.
  GuildMemberManageDelegate GuildMemberApplyCallBack;
  engine::Ref<GuildFaceTex> m_faceTex;
  engine::Ref<uikit::UILabel> m_labelLevel, m_labelName, m_labelPower;
  engine::Ref<engine::GameObject> m_quite, m_agree;

  void SetGuildMemberApply(const module_guild::PBGuildApplication* app);
  int RoleID() const { return mroleid; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  int mroleid = -1;
  std::optional<module_guild::PBGuildApplication> mGuildApply;
};

// The in-popup menu of one member.
class ManagePage : public engine::Behaviour {
 public:
  // The numbers for one shape of the menu: a pair of heights and one position that belong
  // together.
  struct PageState {
    int height[2];
    int position;
  };

  ManagePage() = default;
  // Unlike the rows, this one copies memberwise, so a copy also takes over the member held in
  // m_guildMember and the state table.
  ManagePage(const ManagePage&) = default;

  engine::Ref<engine::GameObject> m_btnSwap, m_btnAppoint, m_btnDissoveAppoint, m_btnKick, m_btnSetTitle;
  std::vector<engine::Ref<uikit::UISprite>> m_sprites;

  void inite(const module_guild::PBGuildMember& member, engine::Vector3 position);
  void SetPageState(const module_guild::PBGuildMember& member, engine::Vector3 position);
  void Hide();
  // Null while no member is held. The pointer leads into m_guildMember itself: it dies when the
  // optional is emptied or the page is destroyed, and it shows the new member once another is
  // assigned over the old one. Copy the message if it has to last longer.
  const module_guild::PBGuildMember* GuildMember() const { return m_guildMember ? &*m_guildMember : nullptr; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  // The action comes in as a function of the role id, so one routine can serve different menu
  // entries that need nothing beyond that id.
  void Confirm(const char* key, std::function<void(int roleId)> send);
  std::optional<module_guild::PBGuildMember> m_guildMember;
  // Two shapes, used by index. The second is 74 higher in both heights (276 to 350, 260 to 334)
  // and its position is 80 further (67 to 147). Within each shape the first height exceeds the
  // second by 16, so change the pair together.
  PageState state[2] = {{{276, 260}, 67}, {{350, 334}, 147}};
};

class GuildMemberManagePopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/guild/GuildMemberManagePopup";
  // What the guild's member buttons hand it: the members and the guild's brief.
  static BundlePtr MembersBundle(std::shared_ptr<module_guild::PBGuildMemberList> members,
                                 std::shared_ptr<module_guild::PBGuildBriefInfo> brief);
  // None is 0 here but 3 in GuildApplyLimitPopup::TabIndex, so a number cast from one enum means
  // something else in the other.
  enum class TabIndex { None = 0, Member = 1, MemberCheck = 2 };
  static constexpr float kRowStep = -153.0f;

  GuildMemberManagePopup() = default;
  // The row lists, the shared guild data, the member limit and the tab stay at their initial
  // values. A copy therefore never lists rows that belong to the popup it was copied from, and it
  // starts on the Member tab.
  GuildMemberManagePopup(const GuildMemberManagePopup& o)
      : PanelBase(o), IMsgHandler(o),
        m_btnClose(o.m_btnClose),
        m_member_itemProto(o.m_member_itemProto),
        m_member_itemRoot(o.m_member_itemRoot),
        m_membercheck_itemProto(o.m_membercheck_itemProto),
        m_membercheck_itemRoot(o.m_membercheck_itemRoot),
        m_labelMemberNum(o.m_labelMemberNum),
        m_btnMember(o.m_btnMember),
        m_btnMemberCheck(o.m_btnMemberCheck),
        m_btnDissove(o.m_btnDissove),
        m_btnSet(o.m_btnSet),
        m_btnApplicantList(o.m_btnApplicantList),
        m_member(o.m_member),
        m_memberCheck(o.m_memberCheck),
        m_popup(o.m_popup) {}
  ~GuildMemberManagePopup() override;

  engine::Ref<engine::GameObject> m_btnClose;
  engine::Ref<GuildMemberManageItem> m_member_itemProto;
  engine::Ref<engine::Transform> m_member_itemRoot;
  engine::Ref<GuildMemberApplyItem> m_membercheck_itemProto;
  engine::Ref<engine::Transform> m_membercheck_itemRoot;
  engine::Ref<uikit::UILabel> m_labelMemberNum;
  engine::Ref<engine::GameObject> m_btnMember, m_btnMemberCheck, m_btnDissove, m_btnSet, m_btnApplicantList, m_member,
      m_memberCheck;
  engine::Ref<ManagePage> m_popup;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "GuildMemberManagePopup"; }
  void SetTabIndex(TabIndex index);
  void CreateMemberItemList();
  void CreateMemberCheckItemList(const module_guild::PBMsgGetGuildApplicationRes& res);
  void RearrangePosition(const module_guild::PBMsgHandleGuildApplicationRes& res);
  void GuildMemberManager(GuildMemberManageItem* row);
  void GuildMemberApplyHandle(int roleId, int handleType);
  // The applications on a list of their own (nothing before the server sent them).
  void OpenApplicantList();
  void RefreshCount();
  static int RolePosition();
  // This is the popup's own vector, not a snapshot: adding or removing rows can invalidate
  // iterators and element references a caller still holds.
  const std::vector<engine::Ref<GuildMemberManageItem>>& memberRows() const { return mMemberItemList; }
  const std::vector<engine::Ref<GuildMemberApplyItem>>& applicationRows() const { return mMemberCheckItemList; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  // Shared ownership keeps the list alive while the popup is open, even if whoever opened it lets
  // go. A change made through this pointer is seen by the other holders too.
  std::shared_ptr<module_guild::PBGuildMemberList> mMemberList;
  std::shared_ptr<module_guild::PBGuildBriefInfo> mBriefinfo;
  std::shared_ptr<module_guild::PBMsgGetGuildApplicationRes> mApplications;
  std::vector<engine::Ref<GuildMemberManageItem>> mMemberItemList;
  std::vector<engine::Ref<GuildMemberApplyItem>> mMemberCheckItemList;
  int mMemberNumMax = 0;
  TabIndex mTabIndex = TabIndex::Member;
};

class GuildApplyLimitPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/guild/GuildApplyLimitPopup";
  // What the guild's setting buttons hand it: the guild's brief.
  static BundlePtr BriefBundle(std::shared_ptr<module_guild::PBGuildBriefInfo> brief);
  static constexpr int GUILD_POWERLIMIT_LENGTH = 3;
  // The first three values are the apply types themselves: pressing Check and confirming sends
  // apply_type 1. None stands outside that range and is the state before a mode has been pressed.
  enum class TabIndex { Auto = 0, Check = 1, Deny = 2, None = 3 };

  GuildApplyLimitPopup() = default;
  // The brief, the apply type, the power limit and the pressed tab are left at their defaults, so
  // a copy shows nothing of the guild until initialize has run on it.
  GuildApplyLimitPopup(const GuildApplyLimitPopup& o)
      : PanelBase(o), IMsgHandler(o),
        m_btnClose(o.m_btnClose),
        m_btnConfirm(o.m_btnConfirm),
        m_tabAuto(o.m_tabAuto),
        m_tabCheck(o.m_tabCheck),
        m_tabDeny(o.m_tabDeny),
        m_lableAuto(o.m_lableAuto),
        m_lableCheck(o.m_lableCheck),
        m_lableDeny(o.m_lableDeny),
        m_labelPower(o.m_labelPower) {}
  ~GuildApplyLimitPopup() override;

  engine::Ref<engine::GameObject> m_btnClose, m_btnConfirm, m_tabAuto, m_tabCheck, m_tabDeny;
  engine::Ref<uikit::UILabel> m_lableAuto, m_lableCheck, m_lableDeny;
  // The text counts in tens of thousands: "5" typed here is sent as a power_limit of 50000.
  engine::Ref<uikit::UIInput> m_labelPower;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "GuildApplyLimitPopup"; }
  static std::string GetApplyTypeDesc(int type);
  // 1 a valid requirement, 0 the single digit 0, -1 anything else.
  static int CheckInputNum(const std::string& text);
  void PressMode(TabIndex index);
  void OnClickConfirm();
  int ApplyType() const { return mApplyType; }
  int PowerLimit() const { return mPowerLimit; }
  void set_PowerLimit(int value);
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  // The same object the guild screen holds, not a copy. The server's reply is written into it,
  // which is how the screen learns the new requirement.
  std::shared_ptr<module_guild::PBGuildBriefInfo> mBriefInfo;
  int mApplyType = 0;
  int mPowerLimit = 0;
  TabIndex mTabIndex = TabIndex::None;
};

class GuildAppointItem : public engine::Behaviour, public IMsgHandler {
 public:
  GuildAppointItem() = default;
  // The copy starts unselected, with title 0 and no clickCallback, so each button made from the
  // prototype needs SetDate and a callback of its own.
  GuildAppointItem(const GuildAppointItem& o)
      : engine::Behaviour(o), IMsgHandler(o), m_labelName(o.m_labelName), m_selectIcon(o.m_selectIcon) {}
  ~GuildAppointItem() override;

  // The title chosen in the popup, 0 for none; shared by every button and kept between openings.
  static int SelectedTitle();
  static void set_SelectedTitle(int title);

  // Carries no argument: a tap changes the shared SelectedTitle, and a listener reads the new
  // choice from there.
  std::function<void()> clickCallback;
  engine::Ref<uikit::UILabel> m_labelName;
  engine::Ref<engine::GameObject> m_selectIcon;

  void SetDate(int title);
  void OnClickItem();
  bool Selected() const { return mSelected; }
  void set_Selected(bool selected);
  int titleId() const { return mTitleId; }
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  // This button's own mark, while the choice itself lives in the shared SelectedTitle. The two
  // must agree: with 5 chosen, the button of title 5 is the one that is selected.
  bool mSelected = false;
  int mTitleId = 0;
};

class GuildAppointPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/guild/GuildAppointPopup";
  // What a member's title button hands it: the member's title, id and name.
  static BundlePtr TitleBundle(const module_guild::PBGuildMember& member);
  // The scroll round the titles, the chosen one and the buttons.
  static constexpr int kFrameHeight = 900;
  // Both ends are included, so the popup has 24 - 3 + 1 = 22 buttons and the first one carries
  // title 3.
  static constexpr int kFirstTitle = 3;
  static constexpr int kLastTitle = 24;

  GuildAppointPopup() = default;
  GuildAppointPopup(const GuildAppointPopup& o)
      : PanelBase(o),
        m_itemProto(o.m_itemProto),
        m_btnConfirm(o.m_btnConfirm),
        m_btnCancel(o.m_btnCancel),
        m_tip(o.m_tip),
        m_guildTitle(o.m_guildTitle) {}

  engine::Ref<GuildAppointItem> m_itemProto;
  engine::Ref<engine::GameObject> m_btnConfirm, m_btnCancel;
  engine::Ref<uikit::UILabel> m_tip, m_guildTitle;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "GuildAppointPopup"; }
  void RefreshSelectTitle();
  void OnClickConfirm();
  const std::vector<engine::Ref<GuildAppointItem>>& buttons() const { return mItems; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void Close();
  // The title the member had when the popup opened, which confirming compares with the chosen one.
  // With 5 here and 5 chosen nothing is sent; with 5 here and 0 chosen the request goes out and
  // takes the title away.
  int mguildTitle = 0;
  int mroleId = 0;
  std::string mroleName;
  std::vector<engine::Ref<GuildAppointItem>> mItems;
};
