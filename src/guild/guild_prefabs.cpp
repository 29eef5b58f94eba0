// The guild screens put together: the guild screen with its two pages, the
// search popup with its three pages, the boss popup and its damage rank.
#include "guild/guild_prefabs.h"

#include <string>
#include <utility>

#include "core/language_util.h"
#include "engine/resources.h"
#include "guild/manage/guild_applicant_manage_popup.h"
#include "guild/boss/guild_boss_extras.h"
#include "guild/boss/guild_boss_popup.h"
#include "guild/activities/guild_info_popups.h"
#include "guild/manage/guild_manage_popups.h"
#include "guild/hall/guild_member_page.h"
#include "guild/hall/guild_overview_page.h"
#include "guild/hall/guild_panel.h"
#include "guild/manage/guild_notice_popup.h"
#include "guild/seek/guild_seek_popup.h"
#include "guild/hall/guild_shop_page.h"
#include "guild/government/government_popups.h"
#include "guild/guild_widgets.h"
#include "pvp/arena/arena_shop_popup.h"
#include "prefab_kit/paper.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/ui_radio_button.h"

namespace GuildPrefabs {

namespace {

using engine::GameObject;
using namespace prefab_kit;

// The caption's width follows the button's: w - 16 leaves 8 units free on each side, so the
// default 140 gives a 124 wide line. The plate lies at depth 7 and the caption at 8, so a mark
// laid on such a button has to go higher still, as the red dots do at 9.
GameObject* Captioned(const char* name, GameObject* parent, engine::Vector3 pos, const char* caption, int w = 140) {
  return Button(name, parent, pos, w, 56, "btn_common", 7, caption, OneLine(w - 16, 8, 20));
}

// A captioned button that can be greyed out.
GameObject* Switchable(const char* name, GameObject* parent, engine::Vector3 pos, const char* caption, int w = 140) {
  // The switch sits on the same object as the plate and the caption, so the object returned is
  // both the thing to tap and the place to look up ButtonCommon. Some builders below add the
  // component to a Captioned button by hand instead; the parts come out the same.
  GameObject* go = Captioned(name, parent, pos, caption, w);
  go->AddComponent<ButtonCommon>();
  return go;
}

// The plate lies at depth 6 and the caption at 8; the 7 given to ChosenTab falls between them, so
// the chosen look covers the plain plate and leaves the caption readable. The group string is what
// ties tabs together: tabs that exclude each other must get the same one, and each screen here
// uses its own.
GameObject* Tab(const char* name, GameObject* parent, engine::Vector3 pos, const char* caption, const char* group) {
  GameObject* tab = Button(name, parent, pos, 150, 56, "btn_common", 6, caption, OneLine(134, 8, 20));
  ChosenTab(tab, 150, 56, 7)->group = group;
  return tab;
}

// The fill is built as large as the back, one depth above it and at the same place, so a fill of
// that size hides the back. Just the fill is handed to the component; the back stays as built. A
// figure over the bar is not made here: callers lay a label on the same position at depth 7.
ExperienceBar* Bar(const char* name, GameObject* parent, engine::Vector3 pos, int w, const char* sprite) {
  GameObject* go = Child(name, parent, pos);
  Sprite("Back", go, {}, w, 18, "bar_back", 3);
  auto* bar = go->AddComponent<ExperienceBar>();
  bar->bar = Sprite("Fill", go, {}, w, 18, sprite, 4);
  bar->mode = ExperienceBar::Mode::Dimensions;
  return bar;
}

// The texture and the component that fills it share one object, joined through mTex. Callers keep
// the component rather than the texture, and the texture is built without a picture, so a face
// stays blank until its owner gives it one.
GuildFaceTex* Face(const char* name, GameObject* parent, engine::Vector3 pos, int size, int depth) {
  uikit::UITexture* tex = Texture(name, parent, pos, size, size, depth);
  auto* face = tex->gameObject()->AddComponent<GuildFaceTex>();
  face->mTex = tex;
  return face;
}

// A clipped area of w x h whose content (returned) can be dragged.
GameObject* DragList(const char* name, GameObject* parent, engine::Vector3 pos, int w, int h, float top) {
  // Two objects are needed: the area stands still and clips, the content under it moves. Rows must
  // be hung on the returned content; hung on the area they would be clipped but not dragged. The
  // height top is where the content starts, measured from the area's centre. In the log popup h is
  // 660 and top 280: the upper edge lies at 330, a row at the content's origin 50 below it, and as
  // that row is 90 tall, 5 units stay free above it.
  GameObject* area = Child(name, parent, pos);
  auto* panel = area->AddComponent<uikit::UIPanel>();
  panel->set_depth(3);
  panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // The first two numbers are the window's centre and the last two its full size, so it spreads
  // evenly around pos: half of h above and half below.
  panel->set_baseClipRegion({0, 0, static_cast<float>(w), static_cast<float>(h)});
  GameObject* content = Child("Content", area, {0, top, 0});
  // The drag moves the content and not the area, so the clipping window keeps its place while the
  // rows pass through it.
  auto* drag = content->AddComponent<UIDragableObject>();
  drag->target = content->transform();
  auto* status = content->AddComponent<SetDragStatus>();
  // This component needs the content, the panel and the drag, so it is filled in after all three
  // exist. It is not returned: a caller that wants it asks the content for it with GetComponent,
  // as the member page and the join page do.
  status->_contentTransform = content->transform();
  status->_uiPanel = panel;
  status->_dragableObject = drag;
  return content;
}

// The badge and the level digits share one centre, the digits at depth 6 over the badge at 4. The
// name and the id begin at x = -150 (-20 less half of 260), clear of the badge, which ends at
// -175. The caller keeps the component and fills the texts through it; nothing here is given a
// value.
GuildBriefInfo* Brief(GameObject* parent, engine::Vector3 pos) {
  GameObject* go = Child("BriefInfo", parent, pos);
  auto* brief = go->AddComponent<GuildBriefInfo>();
  Sprite("Badge", go, {-220, 0, 0}, 90, 90, "icon_guild_badge", 4);
  GameObject* level = Child("Level", go, {-220, 0, 0});
  auto* digits = level->AddComponent<UISprites>();
  digits->set_depth(6);
  brief->m_guildLevel = digits;
  brief->m_guildName = Label("Name", go, {-20, 40, 0}, OneLine(260, 6, 26));
  brief->m_guildId = Label("Id", go, {-20, 8, 0}, OneLine(260, 6, 18));
  brief->m_guildMember = Label("Members", go, {180, 40, 0}, OneLine(160, 6, 18));
  brief->m_guildPower = Label("Power", go, {180, 8, 0}, OneLine(160, 6, 18));
  brief->m_bar = Bar("ExpBar", go, {30, -30, 0}, 360, "bar_exp");
  brief->m_labelBar = Label("ExpLabel", go, {30, -30, 0}, OneLine(200, 7, 16));
  return brief;
}

// The two pages are built at the same place, (0, -40, 0), and the overview is the one left active.
// Changing tabs therefore means switching both pages, or they would lie on top of each other.
// Positions are counted from the centre of the 640 x 960 background, so y runs from 480 at the top
// to -480 at the bottom.
GameObject* BuildGuildPanel() {
  GameObject* root = Child("GuildPanel", nullptr);
  auto* panel = root->AddComponent<GuildPanel>();
  // This screen brings its own background in place of a mask, and it is the one root here whose
  // style is set by its builder; the others keep the default of their class.
  panel->mStyle = PopupStyle::FullScreen;
  Sprite("Background", root, {}, 640, 960, "bg_guild", 0);
  // An empty anchor: nothing is drawn here, and the panel receives just the place under which to
  // put its top bar.
  panel->m_moneybarRoot = Child("Top", root, {0, 440, 0})->transform();
  panel->m_btnBack = Button("Back", root, {-280, 440, 0}, 70, 70, "btn_back", 8);
  panel->m_briefInfo = Brief(root, {0, 330, 0});
  Sprite("NoticeFrame", root, {0, 230, 0}, 560, 60, "frame_notice", 3);
  panel->m_notice = Label("Notice", root, {0, 230, 0}, OneLine(520, 6, 20));
  panel->m_btnModifyNotice = Button("ModifyNotice", root, {260, 230, 0}, 50, 50, "btn_edit", 7);
  // The tabs are placed relative to this object. At 150 wide and 90 to either side of the middle
  // they reach from -165 to -15 and from 15 to 165, which leaves a gap of 30.
  GameObject* tabs = Child("Tabs", root, {0, 160, 0});
  panel->m_tabOverview = Tab("TabOverview", tabs, {-90, 0, 0}, "Overview", "GuildTabs");
  panel->m_tabMembers = Tab("TabMembers", tabs, {90, 0, 0}, "Members", "GuildTabs");

  // The overview page: five manager heads and the study, building, notice and log buttons.
  GameObject* overview = Child("OverviewPage", root, {0, -40, 0});
  auto* page = overview->AddComponent<GuildOverviewPage>();
  // The heads go under this root. The pattern below stands at the same place but beside the root,
  // so it is not among the root's children when these are counted or cleared.
  page->m_itemRoot = Child("Heads", overview, {0, 90, 0})->transform();
  GameObject* headGo = Tappable(Child("ManagerHead", overview, {0, 90, 0}), 100, 140);
  auto* head = headGo->AddComponent<GuildManagerHead>();
  Sprite("Frame", headGo, {0, 10, 0}, 96, 96, "frame_head", 4);
  head->m_faceTex = Face("Face", headGo, {0, 10, 0}, 86, 5);
  head->m_labelPosition = Label("Position", headGo, {0, 72, 0}, OneLine(100, 6, 16));
  head->m_labelName = Label("Name", headGo, {0, -56, 0}, OneLine(110, 6, 18));
  // One head is built as the pattern for all of them. It is switched off last, once its parts are
  // in place, so that the pattern itself does not show on the page.
  headGo->SetActive(false);
  page->m_guildMemberItem = head;
  // The guild's brief information is built once, on the panel itself. This page gets none of its
  // own, so code in the page has to reckon with an empty field.
  page->m_guildBriefInfo = nullptr;
  page->m_labelNotice = Label("Notice", overview, {0, -40, 0}, {.width = 520, .fontSize = 20});
  // Four buttons 130 wide stand 140 apart, which leaves 10 between neighbours and takes the row
  // from -275 to 275. The captions do not follow the object names: Modify reads "Notice" and
  // Record reads "Log".
  page->m_btnStudy = Captioned("Study", overview, {-210, -130, 0}, "Study", 130);
  page->m_btnBuild = Captioned("Build", overview, {-70, -130, 0}, "Build", 130);
  page->m_btnModify = Captioned("Modify", overview, {70, -130, 0}, "Notice", 130);
  page->m_btnRecord = Captioned("Record", overview, {210, -130, 0}, "Log", 130);
  panel->m_overviewPage = page;

  // The member page: the rows and the manage, applications, settings and quit buttons.
  GameObject* members = Child("MemberPage", root, {0, -40, 0});
  auto* memberPage = members->AddComponent<GuildMemberPage>();
  // Between the tabs and the buttons: the rows scroll under neither.
  GameObject* content =
      DragList("List", members, {}, 580, GuildMemberPage::kListHeight, GuildMemberPage::kListHeight / 2.0f - 40);
  // The list starts at half its height less 40, so a row at the content's origin has its centre 40
  // below the window's upper edge. The row is 76 tall, half of that is 38, and 2 units stay free.
  // If the row's height changes, the 40 has to change with it.
  memberPage->m_itemRoot = content->transform();
  memberPage->m_setDrag = content->GetComponent<SetDragStatus>();
  // The pattern hangs on the page and not in the list's content, so emptying the list leaves it
  // alone and dragging does not move it.
  GameObject* row = Child("GuildMemberItem", members, {});
  auto* item = row->AddComponent<GuildMemberItem>();
  Sprite("Background", row, {}, 560, 76, "cell_bg", 4);
  item->m_faceTex = Face("Face", row, {-240, 0, 0}, 64, 5);
  item->m_name = Label("Name", row, {-110, 14, 0}, OneLine(180, 6, 22));
  item->m_level = Label("Level", row, {-110, -18, 0}, OneLine(180, 6, 16));
  item->m_ID = Label("Id", row, {70, 14, 0}, OneLine(140, 6, 16));
  item->m_power = Label("Power", row, {150, -18, 0}, OneLine(220, 6, 16));
  item->m_guildName = Label("GuildName", row, {70, -18, 0}, OneLine(1, 6, 16));
  row->SetActive(false);
  memberPage->m_guildMemberItem = item;
  // The four buttons share this parent, so the page can show, hide or move them together through
  // m_btnsGo without touching the list.
  GameObject* buttons = Child("Buttons", members, {0, -200, 0});
  memberPage->m_btnsGo = buttons;
  memberPage->m_btnManage = Captioned("Manage", buttons, {-210, 0, 0}, "Manage", 130);
  memberPage->m_btnApply = Captioned("Apply", buttons, {-70, 0, 0}, "Requests", 130);
  memberPage->m_btnSetting = Captioned("Setting", buttons, {70, 0, 0}, "Settings", 130);
  memberPage->m_btnQuit = Captioned("Quit", buttons, {210, 0, 0}, "Leave", 130);
  // Off from the start, since it lies where the overview page is; the panel has to switch it on
  // when its tab is chosen.
  members->SetActive(false);
  panel->m_memberPage = memberPage;

  // The bottom icons, laid out at run time.
  GameObject* bottom = Child("Bottom", root, {0, -400, 0});
  // These four are all built on the same spot and lie on one another until the panel spreads them.
  // The panel can leave some out and close the gaps, as no place is fixed here.
  panel->m_btnShop = Captioned("Shop", bottom, {}, "Shop", 140);
  panel->m_btnMember = Captioned("Member", bottom, {}, "Members", 140);
  panel->m_btnDynamic = Captioned("Dynamic", bottom, {}, "Log", 140);
  panel->m_btnRank = Captioned("Rank", bottom, {}, "Ranking", 140);
  GameObject* halls = Child("Halls", root, {0, -320, 0});
  panel->m_btnYanwu = Captioned("Yanwu", halls, {-200, 0, 0}, "Guild boss", 160);
  // The dot is hidden by a scale of zero and not by switching it off, so it must be shown by
  // setting its scale; activating it would change nothing. No field keeps it: it is reached as the
  // child "Dot" of the button. It is 20 wide and centred at 70, so its right edge meets that of
  // the 160 wide button at 80.
  Sprite("Dot", panel->m_btnYanwu.get(), {70, 22, 0}, 20, 20, "icon_red_dot", 9)
      ->transform()
      ->set_localScale(engine::Vector3::zero());
  panel->m_btnBuild = Captioned("Build", halls, {0, 0, 0}, "Building", 160);
  panel->m_btnZhangyi = Captioned("Zhangyi", halls, {200, 0, 0}, "Council", 160);
  return root;
}

// Both the join page and the search page call this, and each gets a pattern of its own under
// itself. Changing the row here changes it in both places.
GuildBriefItem* BriefRow(GameObject* parent) {
  GameObject* row = Child("GuildBriefItem", parent, {});
  auto* item = row->AddComponent<GuildBriefItem>();
  Sprite("Background", row, {}, 540, 126, "cell_bg", 4);
  item->m_guildFace = Face("Face", row, {-210, 10, 0}, 80, 5);
  item->m_labelName = Label("Name", row, {-60, 38, 0}, OneLine(200, 6, 24));
  // The level and the power needed share a line that ends before the buttons.
  item->m_level = Label("Level", row, {-85, 6, 0}, OneLine(150, 6, 18));
  item->m_labelNum = Label("Members", row, {100, 38, 0}, OneLine(120, 6, 18));
  item->m_guildInfo = Label("Brief", row, {-20, -30, 0}, OneLine(300, 6, 16));
  // With both labels 150 wide, the level reaches from -160 to -10 and this one from -10 to 140.
  // The button, 110 wide and centred at 200, begins at 145. Widening either label breaks that fit.
  item->m_PowerLimit = Label("PowerLimit", row, {65, 6, 0}, OneLine(150, 6, 16));
  item->m_btnJoinGuild = Captioned("Join", row, {200, -10, 0}, "Apply", 110);
  // Just the joining button gets the switch that greys it out; the withdrawing one is either shown
  // or hidden.
  item->m_btnJoinGuild->AddComponent<ButtonCommon>();
  // The two buttons share one place and size, and the row starts with joining shown. Whoever fills
  // the row must switch one off when switching the other on, or both lie there together.
  item->m_btnCancelJoin = Captioned("Cancel", row, {200, -10, 0}, "Withdraw", 110);
  item->m_btnCancelJoin->SetActive(false);
  row->SetActive(false);
  return item;
}

// The three pages are built at the same place, with joining left active and the other two off, so
// a fresh popup shows the join page. No tab is marked as chosen here; the popup has to bring the
// tabs and the pages into step.
GameObject* BuildGuildSeekPopup() {
  GameObject* root = Child("GuildSeekPopup", nullptr);
  auto* popup = root->AddComponent<GuildSeekPopup>();
  Mask("Mask", root, 0);
  Paper(Child("Center", root), {0, 10, 0}, 620, 860);
  GameObject* tabs = Child("Tabs", root, {0, 330, 0});
  popup->m_tabApply = Tab("TabApply", tabs, {-170, 0, 0}, "Join", "SeekTabs");
  popup->m_tabCreate = Tab("TabCreate", tabs, {0, 0, 0}, "Create", "SeekTabs");
  popup->m_tabSearch = Tab("TabSearch", tabs, {170, 0, 0}, "Search", "SeekTabs");

  GameObject* join = Child("PageJoin", root, {0, -20, 0});
  auto* joinPage = join->AddComponent<PageJoinGuild>();
  // The window is 540 high, so its upper edge is 270 above its centre. The content starts at 200,
  // which puts the first row's centre 70 below the edge; a row is 126 tall, half of that is 63,
  // and 7 units stay free.
  GameObject* content = DragList("List", join, {0, 20, 0}, 560, 540, 200);
  joinPage->m_listRoot = content->transform();
  joinPage->m_setDragStatus = content->GetComponent<SetDragStatus>();
  joinPage->m_guildBirefItemProto = BriefRow(join);
  joinPage->m_tip = Label("Tip", join, {0, -290, 0}, OneLine(520, 6, 18));
  popup->m_pageJoin = join;

  GameObject* create = Child("PageCreate", root, {0, -20, 0});
  auto* createPage = create->AddComponent<PageCreateGuild>();
  // Both this page and the search page are built with an empty picture; the texture has a size and
  // a place, and its image is set later by the page.
  createPage->m_npcTex = Texture("Picture", create, {-150, 60, 0}, 220, 300, 3);
  createPage->m_note = Label("Note", create, {110, 150, 0}, {.width = 300, .fontSize = 18});
  createPage->mGuildName = Input("NameInput", create, {110, 40, 0}, 300, 5, OneLine(280, 6));
  createPage->m_cost = Label("Cost", create, {110, -30, 0}, OneLine(300, 6, 20));
  createPage->mBtnCreate = Switchable("Create", create, {110, -110, 0}, "Create", 180);
  createPage->m_tip = Label("Tip", create, {0, -230, 0}, OneLine(520, 6, 18));
  create->SetActive(false);
  popup->m_pageCreate = create;

  GameObject* search = Child("PageSearch", root, {0, -20, 0});
  auto* searchPage = search->AddComponent<PageSearchGuild>();
  searchPage->m_npcTex = Texture("Picture", search, {-150, 140, 0}, 160, 200, 3);
  searchPage->m_guildID = Input("IdInput", search, {60, 180, 0}, 260, 5, OneLine(240, 6));
  searchPage->m_btnSearch = Switchable("Search", search, {60, 100, 0}, "Search", 160);
  // The result goes under a plain anchor and not into a drag list, so nothing here clips or
  // scrolls it. A row placed on the anchor reaches from 3 down to -123, between the picture, which
  // ends at 40, and the tip at -230. A second row below it would run into the tip.
  searchPage->m_guildItemRoot = Child("Result", search, {0, -60, 0})->transform();
  searchPage->m_guildBirefItemProto = BriefRow(search);
  searchPage->m_tip = Label("Tip", search, {0, -230, 0}, OneLine(520, 6, 18));
  search->SetActive(false);
  popup->m_pageSearch = search;
  return root;
}

// Everything is built as for a popup whose state is not yet known: parts that exclude each other
// are all active and no figure has a value. The popup must settle which of them show before the
// player sees it.
GameObject* BuildGuildBossPopup() {
  GameObject* root = Child("GuildBossPopup", nullptr);
  auto* popup = root->AddComponent<GuildBossPopup>();
  Mask("Mask", root, 0);
  Paper(root, {}, 600, 860);
  Sprite("Frame", root, {}, 600, 860, "frame_common", 1);
  popup->m_btnColse = Button("Close", root, {270, 400, 0}, 60, 60, "btn_close", 8);
  popup->m_name = Label("Name", root, {0, 380, 0}, OneLine(300, 6, 28));
  popup->m_Hero = Texture("Boss", root, {0, 150, 0}, 320, 380, 2);
  // Laid over the middle of the boss picture, at depth 9 against the picture's 2. It has its text
  // from the start and is built visible, so the popup has to hide it while the boss still lives.
  popup->killedTxt = Label("Killed", root, {0, 150, 0}, OneLine(300, 9, 36), "Defeated");
  // The picture above is 380 tall around y = 150 and so ends at -40; the bar, 18 tall around -70,
  // starts at -61 and stays clear of it.
  popup->m_bloodBar = Bar("HpBar", root, {0, -70, 0}, 460, "bar_hp");
  popup->m_bloodLb = Label("HpLabel", root, {0, -70, 0}, OneLine(120, 7, 16));
  popup->_refreshTime = Label("RefreshTime", root, {0, -110, 0}, OneLine(400, 6, 18));
  popup->remainNumTxt = Label("RemainNum", root, {0, -145, 0}, OneLine(300, 6, 20));
  popup->m_btnFight = Captioned("Fight", root, {0, -210, 0}, "Fight", 200);
  popup->m_btnBuy = Captioned("Buy", root, {190, -210, 0}, "Buy", 120);
  GameObject* row = Child("Buttons", root, {0, -310, 0});
  popup->m_btnAward = Captioned("Award", row, {-200, 0, 0}, "Boxes", 120);
  // Hidden by a zero scale, as on the guild screen's boss button: it has to be shown by scale and
  // is found by its name under the button.
  Sprite("Dot", popup->m_btnAward.get(), {52, 20, 0}, 20, 20, "icon_red_dot", 9)
      ->transform()
      ->set_localScale(engine::Vector3::zero());
  popup->m_btnDemageRank = Captioned("DamageRank", row, {-70, 0, 0}, "Damage", 120);
  // This button and the next one stand on the same spot, and both are built active. The popup must
  // keep one and hide the other.
  popup->m_btnBossSet = Captioned("BossSet", row, {60, 0, 0}, "Next boss", 120);
  popup->m_btnBossPreview = Captioned("BossPreview", row, {60, 0, 0}, "Bosses", 120);
  popup->m_btnHelp = Captioned("Help", row, {190, 0, 0}, "Help", 120);
  // This one hangs on the root and not on the row of buttons, because it belongs to the line of
  // the fight button at y = -210. There the three buttons reach from -250 to -130, from -100 to
  // 100 and from 130 to 250, with gaps of 30.
  popup->m_btnAwardPreview = Captioned("AwardPreview", root, {-190, -210, 0}, "Awards", 120);
  return root;
}

GameObject* BuildGuildBossRankPopup() {
  GameObject* root = Child("GuildBossRankPopup", nullptr);
  auto* popup = root->AddComponent<GuildBossRankPopup>();
  Mask("Mask", root, 0);
  popup->mTransFrame = Child("Center", root)->transform();
  Paper(popup->mTransFrame->gameObject(), {}, 600, GuildBossRankPopup::kFrameHeight);
  // The list's window and its rows hang under this object, while the paper and the page buttons do
  // not. Moving it carries a whole page of rows along and leaves the rest of the popup standing.
  GameObject* slide = Child("Slide", root);
  popup->mGoAnimationRoot = slide;
  // Ten rows 88 apart are more than the paper holds above the page buttons: the page's rows
  // are dragged through a clipped area that ends above them.
  GameObject* rows = DragList("Rows", slide, {0, -10, 0}, 500, 680, 300);
  // The window is 680 high around y = -10, so it reaches from 330 to -350; the page buttons begin
  // at -362. The content starts at 300 within it, which puts the first row, 80 tall, exactly
  // against the upper edge. Ten rows take 9 x 88 + 80 = 872, so 192 units are left to drag.
  popup->mTransRoot = rows->transform();
  GameObject* row = Child("GuildBossRankItem", root, {});
  auto* item = row->AddComponent<GuildBossRankItem>();
  // A row as wide as the scroll's ground (500).
  item->mWidgetBg = Sprite("Background", row, {}, 480, 80, "cell_bg", 4);
  item->mLabelRank = Label("Rank", row, {-205, 0, 0}, OneLine(60, 6, 24));
  item->mLabelName = Label("Name", row, {-70, 12, 0}, OneLine(200, 6, 22));
  item->mLabelDamage = Label("Damage", row, {140, 0, 0}, OneLine(150, 6, 22));
  // The item keeps the sprite's object and not the sprite, since all it needs is to show or hide
  // the mark. It is built visible, so a row without the card must switch it off.
  item->mGoMonthCard = Sprite("MonthCard", row, {40, -20, 0}, 40, 24, "icon_month_card", 7)->gameObject();
  // The level label sits under an object of its own, so the whole part can be hidden through
  // mVipPart while the text is still set through mLabelVip.
  GameObject* vip = Child("Vip", row, {-70, -20, 0});
  item->mVipPart = vip;
  item->mLabelVip = Label("Level", vip, {}, OneLine(100, 7, 16));
  row->SetActive(false);
  popup->mGoBossItem = item;
  popup->mBtnPreview = Captioned("Preview", root, {-160, -390, 0}, "Previous", 150);
  popup->mBtnNext = Captioned("Next", root, {160, -390, 0}, "Next", 150);
  return root;
}

// Leaving without saving has two buttons, the close cross and the one that reads "Cancel", each
// with its own field, so both must be wired. The title is not kept anywhere: a label made with its
// text and no field stays as it is written here.
GameObject* BuildGuildModifyNoticePopup() {
  GameObject* root = Child("GuildModifyNoticePopup", nullptr);
  auto* popup = root->AddComponent<GuildModifyNoticePopup>();
  Mask("Mask", root, 0);
  Paper(root, {}, 560, 420);
  Sprite("Frame", root, {}, 560, 420, "frame_common", 1);
  popup->_tex = Texture("Portrait", root, {-190, 40, 0}, 1, 1, 2);
  Label("Title", root, {0, 170, 0}, OneLine(300, 6, 26), "Guild notice");
  popup->m_btnClose = Button("Close", root, {250, 180, 0}, 60, 60, "btn_close", 8);
  popup->m_guildNotice = Input("NoticeInput", root, {60, 60, 0}, 380, 5, OneLine(360, 6, 20));
  popup->m_labelCharacter = Label("Count", root, {190, 10, 0}, OneLine(120, 6, 18));
  popup->m_btnQuite = Captioned("Cancel", root, {-100, -140, 0}, "Cancel", 160);
  popup->m_btnOk = Captioned("Ok", root, {100, -140, 0}, "Save", 160);
  return root;
}

// Built twice in the same popup, for the current rank and for the next, so the two blocks line up
// figure by figure. The table below holds the addresses of the component's fields, which lets one
// loop create each label and store it in the right field.
GovernmentClassAttr* ClassBlock(const char* name, GameObject* parent, engine::Vector3 pos) {
  GameObject* go = Child(name, parent, pos);
  auto* attr = go->AddComponent<GovernmentClassAttr>();
  attr->_attrName = Label("Name", go, {0, 60, 0}, OneLine(220, 6, 24));
  // Each bonus with its caption on its left, so the figures say what they add.
  const std::pair<engine::Ref<uikit::UILabel>*, const char*> rows[] = {
      {&attr->_attrHp, "Hp"}, {&attr->_attrAtt, "Att"}, {&attr->_attrDef, "Def"}};
  // The rows fall at y = 20, -12 and -44. The short word of each row serves three ends: with
  // "Caption" added it names the caption's object, after "Government_" it is the language key, and
  // alone it names the figure's object. Changing a word therefore needs a matching language entry.
  // The captions are looked up while the block is built, so they show the language in force at
  // that time.
  for (int i = 0; i < 3; ++i) {
    const float y = 20.0f - 32.0f * static_cast<float>(i);
    Label(std::string(rows[i].second) + "Caption", go, {-50, y, 0}, OneLine(110, 6, 20),
          LanguageUtil::Get(std::string("Government_") + rows[i].second));
    *rows[i].first = Label(rows[i].second, go, {60, y, 0}, OneLine(100, 6, 20));
  }
  return attr;
}

GameObject* BuildGovernmentPopup() {
  GameObject* root = Child("GovernmentPopup", nullptr);
  auto* popup = root->AddComponent<GovernmentPopup>();
  // The mask is kept in a field here, which the other popups in this file do not do, so this popup
  // can reach it later.
  popup->_mask = Mask("Mask", root, 0);
  Paper(root, {}, 560, 460);
  Sprite("Frame", root, {}, 560, 460, "frame_common", 1);
  Label("Title", root, {0, 190, 0}, OneLine(300, 6, 26), "Court rank");
  popup->_btnClose = Button("Close", root, {250, 200, 0}, 60, 60, "btn_close", 8);
  popup->_curAttr = ClassBlock("Current", root, {-140, 40, 0});
  popup->_NextAttr = ClassBlock("Next", root, {140, 40, 0});
  // This text stands in the middle of the next rank's block, between its rows. It starts hidden;
  // when there is no next rank the popup has to hide that block and show this, as the two together
  // would be unreadable.
  popup->_lastClass = Label("LastClass", root, {140, 40, 0}, OneLine(220, 6, 22), "The highest rank")->gameObject();
  popup->_lastClass->SetActive(false);
  popup->_expBar = Bar("GlamourBar", root, {0, -120, 0}, 420, "bar_exp");
  popup->_expLabel = Label("Glamour", root, {0, -120, 0}, OneLine(200, 7, 16));
  return root;
}

GameObject* BuildGovernmentUpPopup() {
  GameObject* root = Child("GovernmentUpPopup", nullptr);
  auto* popup = root->AddComponent<GovernmentUpPopup>();
  Mask("Mask", root, 0);
  // The tappable ground is 560 x 320, larger than the edict, so it also takes in the rollers at
  // both ends, which reach to 250 on either side.
  GameObject* content = Tappable(Child("Content", root), 560, 320);
  auto* clip = content->AddComponent<uikit::UIPanel>();
  clip->set_depth(2);
  clip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // The window starts with no width and the edict's full height of 300. Whoever unrolls the edict
  // widens it step by step, up to 460 for the whole picture. The names hang under the same panel
  // and so come into view with the paper, while the rollers hang on the root and are not clipped.
  clip->set_baseClipRegion({0, 0, 0, 300});
  popup->_contentGo = content;
  popup->_bg = Texture("Edict", content, {}, 460, 300, 1);
  popup->_roleName = Label("RoleName", content, {0, 60, 0}, OneLine(300, 4, 26));
  popup->_className = Label("ClassName", content, {0, -10, 0}, OneLine(300, 4, 32));
  // Each roller, once unrolled, holds the edict's end (460 wide): half on the paper.
  popup->_left = Texture("Left", root, {-230, 0, 0}, 40, 320, 5);
  popup->_right = Texture("Right", root, {230, 0, 0}, 40, 320, 5);
  return root;
}

// Two pages share one frame: the members, left active, and the applications, switched off at the
// end. The count, the settings button and the dissolve button hang on the root, so they do not
// come and go with a page and have to be switched one by one; all three start hidden.
GameObject* BuildGuildMemberManagePopup() {
  GameObject* root = Child("GuildMemberManagePopup", nullptr);
  auto* popup = root->AddComponent<GuildMemberManagePopup>();
  Mask("Mask", root, 0);
  Paper(root, {}, 600, 860);
  Sprite("Frame", root, {}, 600, 860, "frame_common", 1);
  popup->m_btnClose = Button("Close", root, {270, 400, 0}, 60, 60, "btn_close", 8);
  GameObject* tabs = Child("Tabs", root, {0, 370, 0});
  popup->m_btnMember = Tab("TabMember", tabs, {-90, 0, 0}, "Members", "ManageTabs");
  popup->m_btnMemberCheck = Tab("TabMemberCheck", tabs, {90, 0, 0}, "Requests", "ManageTabs");
  popup->m_labelMemberNum = Label("MemberNum", root, {-150, -380, 0}, OneLine(240, 6, 20));
  popup->m_labelMemberNum->gameObject()->SetActive(false);
  popup->m_btnSet = Captioned("Settings", root, {170, -380, 0}, "Settings", 150);
  popup->m_btnSet->SetActive(false);
  popup->m_btnDissove = Captioned("Dissolve", root, {0, -420, 0}, "Dissolve", 1);
  popup->m_btnDissove->SetActive(false);
  // The member page and its row.
  GameObject* members = Child("MemberPage", root);
  popup->m_member = members;
  // The upper edge lies 340 above the window's centre and the content starts at 260, so the first
  // row's centre is 80 below the edge. A row is 146 tall, half of that is 73, and 7 units stay
  // free. The application list uses the same numbers for rows of the same height.
  GameObject* content = DragList("List", members, {0, -20, 0}, 560, 680, 260);
  popup->m_member_itemRoot = content->transform();
  GameObject* row = Child("GuildMemberManageItem", members, {});
  auto* item = row->AddComponent<GuildMemberManageItem>();
  // The order of these two calls is the meaning of the index: 0 is the plain ground, 1 the one
  // with the "self" sprite. Both lie at the same place and depth and are built active, so the item
  // must leave just one showing.
  item->m_backImage.emplace_back(Sprite("Background0", row, {}, 560, 146, "cell_bg", 4)->gameObject());
  item->m_backImage.emplace_back(Sprite("Background1", row, {}, 560, 146, "cell_bg_self", 4)->gameObject());
  item->m_faceTex = Face("Face", row, {-220, 0, 0}, 90, 5);
  item->m_SpritePosition = Sprite("Position", row, {-220, 50, 0}, 80, 24, "frame_mengzhu", 6);
  item->m_labelTitle = Label("Title", row, {-40, 40, 0}, OneLine(260, 6, 22));
  item->m_labelLevel = Label("Level", row, {-80, 6, 0}, OneLine(160, 6, 18));
  item->m_labelPower = Label("Power", row, {60, 6, 0}, OneLine(160, 6, 18));
  item->m_labelGongxian = Label("Contribution", row, {-80, -30, 0}, OneLine(160, 6, 18));
  item->m_labelTime = Label("LastOnline", row, {60, -30, 0}, OneLine(160, 6, 18));
  // Managing and leaving share one place, and both are built active; the item has to choose one of
  // them for each row.
  item->m_btnManager = Captioned("Manage", row, {200, -20, 0}, "Manage", 110);
  item->m_btnQuit = Captioned("Quit", row, {200, -20, 0}, "Leave", 110);
  row->SetActive(false);
  popup->m_member_itemProto = item;
  // The manage menu.
  GameObject* menu = Tappable(Child("ManagePage", members, {}), 2000, 2000);
  auto* page = menu->AddComponent<ManagePage>();
  // The outer frame goes in first and the inner one second, so code that resizes them can rely on
  // the index. The inner one is 16 smaller both ways, a border of 8 all round; resizing one means
  // resizing the other by the same amount.
  page->m_sprites.emplace_back(Sprite("Back0", menu, {}, 200, 276, "frame_menu", 9));
  page->m_sprites.emplace_back(Sprite("Back1", menu, {}, 184, 260, "frame_menu_inner", 10));
  // Appointing and dismissing share the top place, so one of the two must be hidden before the
  // menu opens. The buttons below follow in steps of 67, which leaves 11 between plates 56 tall.
  page->m_btnAppoint = Captioned("Appoint", menu, {0, 67, 0}, "Make elder", 170);
  page->m_btnDissoveAppoint = Captioned("Dismiss", menu, {0, 67, 0}, "Dismiss", 170);
  page->m_btnSwap = Captioned("Swap", menu, {0, 0, 0}, "Hand over", 170);
  page->m_btnKick = Captioned("Kick", menu, {0, -67, 0}, "Remove", 170);
  page->m_btnSetTitle = Captioned("SetTitle", menu, {0, -134, 0}, "Title", 170);
  menu->SetActive(false);
  popup->m_popup = page;
  // The application page and its row.
  GameObject* check = Child("MemberCheckPage", root);
  popup->m_memberCheck = check;
  GameObject* checkContent = DragList("List", check, {0, -20, 0}, 560, 680, 260);
  popup->m_membercheck_itemRoot = checkContent->transform();
  GameObject* apply = Child("GuildMemberApplyItem", check, {});
  auto* applyItem = apply->AddComponent<GuildMemberApplyItem>();
  Sprite("Background", apply, {}, 560, 146, "cell_bg", 4);
  applyItem->m_faceTex = Face("Face", apply, {-220, 0, 0}, 90, 5);
  applyItem->m_labelName = Label("Name", apply, {-60, 30, 0}, OneLine(200, 6, 22));
  applyItem->m_labelLevel = Label("Level", apply, {-60, -6, 0}, OneLine(200, 6, 18));
  applyItem->m_labelPower = Label("Power", apply, {-60, -40, 0}, OneLine(200, 6, 18));
  // The two answers stand 60 apart at a height of 56, so 4 units part them. Just the accepting one
  // gets the switch that greys it out.
  applyItem->m_agree = Captioned("Agree", apply, {190, 24, 0}, "Accept", 110);
  applyItem->m_agree->AddComponent<ButtonCommon>();
  applyItem->m_quite = Captioned("Refuse", apply, {190, -36, 0}, "Refuse", 110);
  apply->SetActive(false);
  popup->m_membercheck_itemProto = applyItem;
  // This button belongs to the application page and is hidden with it, though it stands in the
  // footer line of the root. It reaches from -20 to 80, between the member count, which ends at
  // -30, and the settings button, which begins at 95.
  popup->m_btnApplicantList = Captioned("ApplicantList", check, {30, -380, 0}, "All", 100);
  check->SetActive(false);
  return root;
}

GameObject* BuildGuildApplicantManagePopup() {
  GameObject* root = Child("GuildApplicantManagePopup", nullptr);
  auto* popup = root->AddComponent<GuildApplicantManagePopup>();
  Mask("Mask", root, 0);
  Paper(root, {}, 560, 760);
  Sprite("Frame", root, {}, 560, 760, "frame_common", 1);
  Label("Title", root, {0, 340, 0}, OneLine(300, 6, 26), "Applicants");
  popup->m_btnClose = Button("Close", root, {250, 350, 0}, 60, 60, "btn_close", 8);
  popup->m_labelMemberNum = Label("MemberNum", root, {0, -340, 0}, OneLine(240, 6, 20));
  // The first row's centre falls 50 below the window's upper edge (290 - 240); with rows 90 tall,
  // 5 units stay free above it.
  GameObject* content = DragList("List", root, {0, 0, 0}, 520, 580, 240);
  popup->m_itemRoot = content->transform();
  GameObject* row = Child("GuildApplicantItem", root, {});
  auto* item = row->AddComponent<GuildApplicantItem>();
  Sprite("Background", row, {}, 500, 90, "cell_bg", 4);
  item->m_faceTex = Face("Face", row, {-200, 0, 0}, 76, 5);
  item->m_labelName = Label("Name", row, {-60, 16, 0}, OneLine(180, 6, 22));
  item->m_labelLevel = Label("Level", row, {-60, -18, 0}, OneLine(180, 6, 18));
  // Accepting reaches from 60 to 160 and refusing from 160 to 250, where the row ends. The two
  // touch and fill the space, so neither can grow without moving the other or the name, which ends
  // at 30.
  item->m_btnAccept = Captioned("Accept", row, {110, 0, 0}, "Accept", 100);
  item->m_btnRefuse = Captioned("Refuse", row, {205, 0, 0}, "Refuse", 90);
  row->SetActive(false);
  popup->m_applicantItemProto = item;
  return root;
}

GameObject* BuildGuildApplyLimitPopup() {
  GameObject* root = Child("GuildApplyLimitPopup", nullptr);
  auto* popup = root->AddComponent<GuildApplyLimitPopup>();
  Mask("Mask", root, 0);
  Paper(root, {}, 540, 420);
  Sprite("Frame", root, {}, 540, 420, "frame_common", 1);
  popup->m_btnClose = Button("Close", root, {240, 180, 0}, 60, 60, "btn_close", 8);
  // The three arrays are read side by side, so position i must mean the same mode in each. The
  // addresses of the fields are stored, not their values, so that the loop can fill them.
  const char* names[] = {"TabAuto", "TabCheck", "TabDeny"};
  engine::Ref<GameObject>* tabs[] = {&popup->m_tabAuto, &popup->m_tabCheck, &popup->m_tabDeny};
  engine::Ref<uikit::UILabel>* labels[] = {&popup->m_lableAuto, &popup->m_lableCheck, &popup->m_lableDeny};
  // The tabs fall at x = -160, 0 and 160. Each is built with an empty caption, and its label is
  // then fetched by the name "Label", so that the popup can write the text later. This leans on
  // Button making a child of that name even for an empty caption: the result of Find is used at
  // once, without a check.
  for (int i = 0; i < 3; ++i) {
    *tabs[i] = Tab(names[i], root, {-160.0f + 160.0f * static_cast<float>(i), 100, 0}, "", "ApplyModes");
    *labels[i] = (*tabs[i])->transform()->Find("Label")->GetComponent<uikit::UILabel>();
  }
  // An input field despite its name. With the unit shown beside it, a typed 25 reads as 250000, so
  // the popup has to convert between the number shown and the full power when it loads and saves.
  popup->m_labelPower = Input("PowerInput", root, {0, 0, 0}, 200, 5, OneLine(180, 6));
  Label("Unit", root, {150, 0, 0}, OneLine(80, 6, 20), "x 10000");
  popup->m_btnConfirm = Switchable("Confirm", root, {0, -130, 0}, "Save", 180);
  return root;
}

GameObject* BuildGuildAppointPopup() {
  GameObject* root = Child("GuildAppointPopup", nullptr);
  auto* popup = root->AddComponent<GuildAppointPopup>();
  Mask("Mask", root, 0);
  // The scroll made here when the popup starts (GuildAppointPopup::kFrameHeight tall) is its ground.
  Child("Center", root);
  popup->m_tip = Label("Tip", root, {0, 360, 0}, {.width = 460, .fontSize = 18});
  popup->m_guildTitle = Label("Selected", root, {0, 320, 0}, OneLine(400, 6, 22));
  // The 22 titles run 76 apart, two a row: more rows than the screen holds, so they slide
  // in a window between the chosen title and the buttons.
  GameObject* list = DragList("Titles", root, {0, -40, 0}, 480, 680, 300);
  // The title's plate is the button, its name on it.
  GameObject* button = Tappable(Sprite("GuildAppointItem", list, {-121, 0, 0}, 230, 66, "btn_title", 4)->gameObject(), 230, 66);
  // The pattern stands at x = -121 and is 230 wide, so it reaches from -236 to -6; a second column
  // at 121 mirrors it and leaves 12 between, inside the window's 480. Two a row, the 22 titles
  // make 11 rows, or 10 x 76 + 66 = 826 units against a window of 680.
  auto* item = button->AddComponent<GuildAppointItem>();
  item->m_labelName = Label("Name", button, {}, OneLine(200, 6, 22));
  item->m_selectIcon = Sprite("Selected", button, {90, 0, 0}, 30, 30, "icon_check", 6)->gameObject();
  button->SetActive(false);
  // This pattern lies in the list's own content, unlike the other rows built for a drag list here.
  // The popup gets no separate root for the titles, so the pattern's parent is its way to the
  // content; moving the pattern out of the list would cut that link.
  popup->m_itemProto = item;
  popup->m_btnCancel = Captioned("Cancel", root, {-110, -420, 0}, "Cancel", 180);
  popup->m_btnConfirm = Captioned("Confirm", root, {110, -420, 0}, "Give title", 180);
  return root;
}

// The two ways of donating differ just in name, place and caption, so one builder makes both. The
// kind is fixed text, while the cost and the gain are left for the popup to fill.
GuildBuildItem* BuildEntry(const char* name, GameObject* parent, engine::Vector3 pos, const char* caption) {
  GameObject* go = Child(name, parent, pos);
  auto* item = go->AddComponent<GuildBuildItem>();
  Sprite("Background", go, {}, 240, 260, "cell_bg", 3);
  Label("Kind", go, {0, 100, 0}, OneLine(200, 5, 24), caption);
  item->m_labelCost = Label("Cost", go, {0, 30, 0}, OneLine(200, 5, 22));
  item->m_labelGain = Label("Gain", go, {0, -20, 0}, OneLine(200, 5, 18));
  item->m_btnBuild = Captioned("Build", go, {0, -90, 0}, "Donate", 150);
  item->m_btnBuild->AddComponent<ButtonCommon>();
  return item;
}

GameObject* BuildGuildBuildPopup() {
  GameObject* root = Child("GuildBuildPopup", nullptr);
  auto* popup = root->AddComponent<GuildBuildPopup>();
  Mask("Mask", root, 0);
  Paper(Child("Center", root), {0, 0, 0}, 520, 420);
  // Each entry is 240 wide, so the two reach from -250 to -10 and from 10 to 250, inside paper 520
  // wide. A third entry would not fit beside them.
  popup->m_silverItem = BuildEntry("Silver", root, {-130, 20, 0}, "Silver");
  popup->m_goldItem = BuildEntry("Gold", root, {130, 20, 0}, "Gold");
  popup->m_labelBuildNum = Label("BuildNum", root, {0, -170, 0}, OneLine(300, 6, 20));
  return root;
}

GameObject* BuildGuildStudyPopup() {
  GameObject* root = Child("GuildStudyPopup", nullptr);
  auto* popup = root->AddComponent<GuildStudyPopup>();
  Mask("Mask", root, 0);
  Paper(root, {}, 520, 420);
  Sprite("Frame", root, {}, 520, 420, "frame_common", 1);
  popup->m_btnClose = Button("Close", root, {230, 180, 0}, 60, 60, "btn_close", 8);
  // Each number beside the words that say what it counts.
  Label("RemainCaption", root, {-80, 120, 0}, OneLine(220, 6, 22), "Studies left");
  // The captions end at x = 30 and the figures begin at 40, on every line of this popup, so the
  // two columns stay apart as long as their widths are kept.
  popup->m_remainTimes = Label("RemainTimes", root, {110, 120, 0}, OneLine(140, 6, 22));
  Label("ExpCaption", root, {-80, 70, 0}, OneLine(220, 6, 22), "Experience");
  popup->m_expAward = Label("ExpAward", root, {110, 70, 0}, OneLine(140, 6, 22));
  popup->m_btnStudy = Captioned("Study", root, {0, 10, 0}, "Study", 180);
  popup->m_btnStudy->AddComponent<ButtonCommon>();
  Label("SilverCaption", root, {-80, -70, 0}, OneLine(220, 6, 22), "Silver to collect");
  // The amount shown here is silver, as the caption beside it says, although the field's name
  // speaks of gold.
  popup->m_goldReceive = Label("SilverOwed", root, {110, -70, 0}, OneLine(140, 6, 22));
  popup->m_btnGain = Captioned("Gain", root, {0, -130, 0}, "Collect", 180);
  return root;
}

GameObject* BuildGuildLogPopup() {
  GameObject* root = Child("GuildLogPopup", nullptr);
  auto* popup = root->AddComponent<GuildLogPopup>();
  Mask("Mask", root, 0);
  // The scroll made here when the popup starts (GuildLogPopup::kFrameHeight tall) is its ground;
  // the lines slide in a window between its rollers.
  Child("Center", root);
  GameObject* content = DragList("List", root, {0, -10, 0}, 480, 660, 280);
  popup->m_itemRoot = content->transform();
  GameObject* row = Child("GuildLogItem", root, {});
  auto* item = row->AddComponent<GuildLogItem>();
  Sprite("Background", row, {}, 470, 90, "cell_bg", 4);
  // The text gets a width and no OneLine style, unlike the time under it, so that an entry may be
  // longer than one line.
  item->m_label = Label("Text", row, {0, 10, 0}, {.width = 420, .fontSize = 18});
  item->m_labelTime = Label("Time", row, {0, -28, 0}, OneLine(420, 6, 16));
  row->SetActive(false);
  popup->m_logProto = item;
  return root;
}

GameObject* BuildGuildBossPreviewPopup() {
  GameObject* root = Child("GuildBossPreviewPopup", nullptr);
  auto* popup = root->AddComponent<GuildBossPreviewPopup>();
  Mask("Mask", root, 0);
  // The scroll frame made under "Center" is GuildBossPreviewPopup::kFrameHeight high: the
  // list lies between its title's plate (from 355 up) and its bottom roller (from -360 down).
  Paper(Child("Center", root), {0, 0, 0}, 500, GuildBossPreviewPopup::kFrameHeight);
  // The window reaches from 335 down to -345, which leaves 20 under the title's plate and 15 above
  // the bottom roller. The first row's centre is 85 below the upper edge and the row is 150 tall,
  // so 10 units stay free.
  GameObject* content = DragList("List", root, {0, -5, 0}, 480, 680, 255);
  popup->_itemRoot = content->transform();
  GameObject* row = Child("GuildBossItem", root, {});
  auto* item = row->AddComponent<GuildBossItem>();
  Sprite("Background", row, {}, 470, 150, "cell_bg", 4);
  item->_name = Label("Name", row, {-55, 30, 0}, OneLine(290, 6, 24));
  item->_desc = Label("Describe", row, {-55, -20, 0}, OneLine(290, 6, 18));
  // The frame, the button and the tick share the right end of the row at depths 5, 7 and 8, so the
  // tick stays visible over the button. The frame and the tick are kept as objects to be switched,
  // and both are built visible.
  item->chooseFrame = Sprite("ChooseFrame", row, {170, 0, 0}, 100, 100, "frame_choose", 5)->gameObject();
  item->chooseBtn = Captioned("Choose", row, {170, 0, 0}, "Choose", 100);
  item->chooseSprite = Sprite("Chosen", row, {205, 40, 0}, 36, 36, "icon_check", 8)->gameObject();
  row->SetActive(false);
  popup->_item = item;
  return root;
}

GameObject* BuildGuildBossAwardPopup() {
  GameObject* root = Child("GuildBossAwardPopup", nullptr);
  auto* popup = root->AddComponent<GuildBossAwardPopup>();
  Mask("Mask", root, 0);
  Paper(root, {}, 560, 800);
  Sprite("Frame", root, {}, 560, 800, "frame_common", 1);
  popup->_btnClose = Button("Close", root, {250, 370, 0}, 60, 60, "btn_close", 8);
  popup->remainBox = Label("RemainBox", root, {0, 330, 0}, OneLine(300, 6, 22));
  popup->_btnPreview = Captioned("Preview", root, {0, -350, 0}, "Awards", 160);
  GameObject* content = DragList("List", root, {0, 0, 0}, 520, 580, 220);
  popup->_itemRoot = content->transform();
  GameObject* box = Tappable(Child("GuildBossAwardItem", root, {}), 160, 170);
  auto* item = box->AddComponent<GuildBossAwardItem>();
  item->Box = Sprite("Box", box, {0, 10, 0}, 110, 110, "icon_baoxiang1", 4);
  // One object goes into two fields: the icon is put under it through _iconRoot, and CardIconProto
  // switches it. Hiding the second therefore hides whatever icon hangs there. It is centred on the
  // box picture, so an opened box can show its content in the same place.
  item->CardIconProto = Child("Card", box, {0, 10, 0});
  item->_iconRoot = item->CardIconProto->transform();
  item->_itemNum = Label("Amount", box, {30, -30, 0}, OneLine(80, 8, 16));
  item->PlayerName = Label("Opener", box, {0, -66, 0}, OneLine(150, 6, 16));
  GameObject* digits = Child("Num", box, {0, 10, 0});
  auto* num = digits->AddComponent<UISprites>();
  // The digits lie over the box at depth 4 and under the amount at 8. They share the box's centre
  // with the icon, so the item has to decide which of the two shows.
  num->set_depth(7);
  item->Num = num;
  box->SetActive(false);
  popup->_item = item;
  return root;
}

GameObject* BuildGuildBossAwardPreviewPopup() {
  GameObject* root = Child("GuildBossAwardPreviewPopup", nullptr);
  auto* popup = root->AddComponent<GuildBossAwardPreviewPopup>();
  Mask("Mask", root, 0);
  // The scroll made under "Center" when the popup starts is its ground: the awards lie in it,
  // three a row under its title.
  Child("Center", root);
  // A plain object and not a drag list: nothing clips or scrolls here, so awards beyond the rows
  // that fit would run out over the foot of the scroll.
  popup->_itemRoot = Child("Grid", root, {0, 40, 0})->transform();
  GameObject* cell = Tappable(Child("GuildBossAwardPreviewItem", root, {}), 150, 150);
  auto* item = cell->AddComponent<GuildBossAwardPreviewItem>();
  item->_iconRoot = Child("Icon", cell)->transform();
  item->_itemName = Label("Name", cell, {0, -62, 0}, OneLine(140, 6, 16));
  item->_itemNum = Label("Amount", cell, {40, -30, 0}, OneLine(80, 8, 16));
  cell->SetActive(false);
  popup->_item = item;
  return root;
}

GameObject* BuildGuildShopPage() {
  // Unlike the popups, this page is built without a mask, paper or close button. It needs a ground
  // and a way out from the screen that shows it.
  GameObject* root = Child("GuildShopPage", nullptr);
  auto* page = root->AddComponent<GuildShopPage>();
  Label("Caption", root, {-150, 380, 0}, OneLine(200, 6, 20), "Contribution");
  page->m_labelContribution = Label("Contribution", root, {20, 380, 0}, OneLine(120, 6, 20));
  GameObject* refresh = Child("Refresh", root, {0, -400, 0});
  // The time and the button share this parent, so the whole renewing line can be hidden at once.
  page->m_goRefresh = refresh;
  page->m_labelRefresh = Label("RefreshTime", refresh, {-100, 0, 0}, OneLine(260, 6, 18));
  page->m_btnRefresh = Captioned("BtnRefresh", refresh, {160, 0, 0}, "Renew", 140);
  // The window ends at -350, 22 above the renewing button. The content starts 70 below the upper
  // edge, and cells with a tappable height of 120 leave 10 free above the first.
  GameObject* content = DragList("List", root, {0, 0, 0}, 560, 700, 280);
  page->m_itemRoot = content->transform();
  GameObject* cellGo = Tappable(Child("GuildShopItem", root), 520, 120);
  // The cell's class comes from the arena shop, so a change to it touches both shops; here just
  // the look and the places are this page's own.
  auto* cell = cellGo->AddComponent<ArenaShopGoodsCell>();
  Sprite("Bg", cellGo, {}, 510, 110, "frame_goods", 4);
  cell->_name = Label("Name", cellGo, {-60, 20, 0}, OneLine(300, 6, 20));
  cell->_price = Label("Price", cellGo, {-60, -15, 0}, OneLine(300, 6, 18));
  cell->_left = Label("Left", cellGo, {180, 0, 0}, OneLine(120, 6, 16));
  // It covers the spot of the label for what is left, one depth above it. It is built visible, so
  // a cell that still has goods must hide it.
  cell->_soldOut = Sprite("SoldOut", cellGo, {180, 0, 0}, 80, 40, "txt_sold_out", 7)->gameObject();
  cellGo->SetActive(false);
  page->m_itemProto = cell;
  return root;
}

}  // namespace

// Ties each path to its builder; the builders are passed and not called, so nothing is built here.
// This must run before the first of these paths is asked for, and a new builder needs its own line
// here to be found. The paths come from the classes themselves, so the code that opens a popup and
// this table cannot drift apart.
void Register() {
  engine::Resources::RegisterPrefab(GuildPanel::kPath, BuildGuildPanel);
  engine::Resources::RegisterPrefab(GuildSeekPopup::kPath, BuildGuildSeekPopup);
  engine::Resources::RegisterPrefab(GuildBossPopup::kPath, BuildGuildBossPopup);
  engine::Resources::RegisterPrefab(GuildBossRankPopup::kPath, BuildGuildBossRankPopup);
  engine::Resources::RegisterPrefab(GuildModifyNoticePopup::kPath, BuildGuildModifyNoticePopup);
  engine::Resources::RegisterPrefab(GuildMemberManagePopup::kPath, BuildGuildMemberManagePopup);
  engine::Resources::RegisterPrefab(GuildApplyLimitPopup::kPath, BuildGuildApplyLimitPopup);
  engine::Resources::RegisterPrefab(GuildApplicantManagePopup::kPath, BuildGuildApplicantManagePopup);
  engine::Resources::RegisterPrefab(GuildAppointPopup::kPath, BuildGuildAppointPopup);
  engine::Resources::RegisterPrefab(GuildBuildPopup::kPath, BuildGuildBuildPopup);
  engine::Resources::RegisterPrefab(GuildStudyPopup::kPath, BuildGuildStudyPopup);
  engine::Resources::RegisterPrefab(GuildLogPopup::kPath, BuildGuildLogPopup);
  engine::Resources::RegisterPrefab(GuildBossPreviewPopup::kPath, BuildGuildBossPreviewPopup);
  engine::Resources::RegisterPrefab(GuildShopPage::kPath, BuildGuildShopPage);
  engine::Resources::RegisterPrefab(GuildBossAwardPopup::kPath, BuildGuildBossAwardPopup);
  engine::Resources::RegisterPrefab(GuildBossAwardPreviewPopup::kPath, BuildGuildBossAwardPreviewPopup);
  engine::Resources::RegisterPrefab(GovernmentPopup::kPath, BuildGovernmentPopup);
  engine::Resources::RegisterPrefab(GovernmentUpPopup::kPath, BuildGovernmentUpPopup);
}

}  // namespace GuildPrefabs
