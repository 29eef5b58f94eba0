// The prefab of another role's team popup: the header, the strip, the hero's
// picture and values, the tab buttons and the four read-only pages.
#include <string>

#include "core/language_util.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "hero/hero_detail_popup.h"
#include "hero/hero_prefab_parts.h"
#include "hero/hero_widgets.h"
#include "team/user_team_popup.h"
#include "prefab_kit/paper.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "widgets/render/ui_sprites.h"

namespace UserTeamPrefabs {

using engine::GameObject;
using engine::Vector3;
using namespace prefab_kit;
using HeroPrefabs::Caption;
using HeroPrefabs::Value;

namespace {

// Positions in the body count from its centre, so half the width is the right edge: the close
// button's x is 600 * 0.5 - 34 = 266, and at 56 wide it ends 6 short of 300.
constexpr int kWidth = 600;
constexpr int kHeight = 900;
// The pages' area under the tab buttons.
constexpr int kPageWidth = 560;
// Also fixes where list rows begin: 330 * 0.5 - 55 = 110 above the scroll's centre. A row 96 high
// there reaches up to 158, which leaves 7 below the clip's upper edge at 165.
constexpr int kPageHeight = 330;

// A light ground for the pages, whose texts are dark.
void Parchment(GameObject* parent, int w, int h) {
  // Backdrop hands nothing back that is used here, so its texture is looked up by the child name
  // "Backdrop". If the child or its texture isn't found, the ground simply keeps the look Backdrop
  // gave it.
  HeroPrefabs::Backdrop(parent, w, h);
  if (engine::Transform* ground = parent->transform()->Find("Backdrop"))
    if (auto* tex = ground->gameObject()->GetComponent<uikit::UITexture>()) {
      tex->set_color(engine::Color(0.93f, 0.88f, 0.76f, 1));
      tex->set_depth(2);
    }
}

// The depth is a starting value. For panels that a page holds in mTpPanel or mTpDragPanel,
// UserBase::setDepth writes a new one later.
uikit::UIPanel* Panel(GameObject* go, int depth) {
  auto* panel = go->AddComponent<uikit::UIPanel>();
  panel->set_depth(depth);
  return panel;
}

// A clipped scroll of w x h centred at `centre` of `go`; presses and drags on
// `go` move it.
uikit::UIPanel* Scroll(GameObject* go, int depth, Vector3 centre, int w, int h, bool vertical) {
  // The panel that clips and the scroll view that moves share one object, and UIDragScrollView
  // joins them there. List rows rely on this: ForwardTouches sends their OnPress and OnDrag
  // messages to this same object.
  uikit::UIPanel* panel = Panel(go, depth);
  panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // The region is a centre and a size in the object's own space. For the strip, centre x 190 and
  // width 480 give a window from -50 to 430.
  panel->set_baseClipRegion({centre.x, centre.y, static_cast<float>(w), static_cast<float>(h)});
  auto* scroll = go->AddComponent<uikit::UIScrollView>();
  scroll->movement = vertical ? uikit::UIScrollView::Movement::Vertical : uikit::UIScrollView::Movement::Horizontal;
  go->AddComponent<uikit::UIDragScrollView>()->scrollView = scroll;
  return panel;
}

// Style for descriptions of unknown length: the width is fixed, the height starts at 0 and grows
// with the text.
constexpr LabelStyle Dark(int width, int size) {
  return {.width = width, .height = 0, .fontSize = size, .depth = 6, .overflow = Overflow::ResizeHeight, .ring = Ring::Light};
}

// Black text with a light ring, for the parchment ground. Most callers leave the text empty and
// keep the returned label for the page to fill.
uikit::UILabel* DarkLine(const char* name, GameObject* parent, Vector3 pos, int width, std::string_view text = {}) {
  uikit::UILabel* label = Ringed(Label(name, parent, pos, OneLine(width, 6, 20), text), Ring::Light);
  label->set_color(UserJoinBar::mColorBlack());
  return label;
}

// A fixed slot display of 84 x 84.
UserEquipsShow* SlotDisplay(const std::string& name, GameObject* parent, Vector3 pos, EquipType type, bool stars) {
  // Builds the empty state of a slot: frame and add icon visible, level plate hidden.
  // UserEquipsShow::onInitEquip switches between this and the filled state, and reads mType to
  // choose what it writes.
  GameObject* go = Child(name, parent, pos);
  auto* show = go->AddComponent<UserEquipsShow>();
  show->mType = type;
  Sprite("Frame", go, {}, 84, 84, "item_slot", 3);
  // The item card is created at run time with base depth kCardDepth, so the level plate, the stars
  // and the level text take higher depths to stay readable on top of it.
  constexpr int over = UserEquipsShow::kCardDepth + 5;
  show->spriteBg = Sprite("LevelBg", go, {0, -34, 0}, 60, 20, "count_bg", over);
  show->spriteBg->gameObject()->SetActive(false);
  show->labelLevel = Label("Level", go, {0, -34, 0}, OneLine(56, over + 1, 16));
  // Slots built without stars leave mSpriteStar null, which UserEquipsShow checks before it
  // touches the stars.
  if (stars) {
    show->mSpriteStar = Child("Stars", go, {0, 34, 0})->AddComponent<UISprites>();
    show->mSpriteStar->set_depth(over);
  }
  show->mGoNone = Sprite("None", go, {}, 40, 40, "icon_add", 4)->gameObject();
  return show;
}

// A row of a list: the card on the left, the name and two attribute lines, or the empty tip.
UserEquipDragItem* ListRow(GameObject* parent, GameObject* drag) {
  // Builds the template that CopyRows clones; no data is put into the template itself. A field set
  // here, such as a label or mGoDrag, is what the copies start with.
  GameObject* go = Tappable(Child("RowTemplate", parent), 360, 96);
  auto* row = go->AddComponent<UserEquipDragItem>();
  Sprite("Bg", go, {}, 360, 96, "frame_row", 3);
  row->mTranItem = Child("Card", go, {-135, 0, 0})->transform();
  row->mLabelName = DarkLine("Name", go, {40, 28, 0}, 240);
  row->mLabelProty1 = DarkLine("Prop1", go, {-10, 0, 0}, 140);
  row->mLabelValue1 = DarkLine("Value1", go, {110, 0, 0}, 100);
  row->mLabelProty2 = DarkLine("Prop2", go, {-10, -28, 0}, 140);
  row->mLabelValue2 = DarkLine("Value2", go, {110, -28, 0}, 100);
  // Lies across the same space as the name and attribute lines. The two never show together,
  // because onRefresh blanks one group when it writes the other.
  row->mLabelTip = DarkLine("Tip", go, {40, 0, 0}, 260);
  row->mGoDrag = drag;
  // Hidden so the template doesn't appear as an extra row. CopyRows switches it on while it clones
  // and off again afterwards.
  go->SetActive(false);
  return row;
}

// The list part of a page: a clipped vertical scroll on the right whose rows start under "Rows".
GameObject* ListScroll(GameObject* page, engine::Ref<engine::Transform>& rows) {
  // Returns the scroll object, whose panel the page needs for setDepth, and writes the rows'
  // parent straight into the page's field through `rows`.
  GameObject* scroll = Child("Scroll", page, {90, 0, 0});
  Scroll(scroll, 8, {}, 380, kPageHeight, true);
  rows = Child("Rows", scroll, {0, kPageHeight * 0.5f - 55, 0})->transform();
  return scroll;
}

// Depth 7 here and 8 for the pages' scrolls keep the gap that UserBase::setDepth uses: a main
// depth of 6 would give the same 7 and 8.
void PagePanel(UserBase* page) { page->mTpPanel = Panel(page->gameObject(), 7); }

// The popup is passed in because the bond bars need it: they read the team's series from it to
// decide which member cards count as valid.
UserInfos* InfosPage(GameObject* area, UserTeamPopup* popup) {
  GameObject* go = Child("UserInfos", area);
  auto* page = go->AddComponent<UserInfos>();
  PagePanel(page);
  // The content rests at its start position; its top left is the page's.
  GameObject* scroll = Child("Scroll", go, {0, -245, 0});
  // The clip centre of +245 cancels the scroll object's own -245, so the window lies centred on
  // the page and spans 165 above and below its middle.
  page->mTpDragPanel = Scroll(scroll, 8, {0, 245, 0}, kPageWidth, kPageHeight, true);
  // mStartPos comes from the page component, so the content's resting place and the value the page
  // holds can't drift apart.
  GameObject* content = Child("Content", scroll, page->mStartPos);
  page->mTransDragRoot = content->transform();
  Caption("HpCaption", content, {40, -20, 0}, "EM_LIFE_MAX", 100)->set_color(UserJoinBar::mColorBlack());
  page->mLabelBlood = DarkLine("Hp", content, {140, -20, 0}, 90);
  page->mLabelAtcType = DarkLine("AtcType", content, {270, -20, 0}, 100);
  page->mLabelAtc = DarkLine("Atc", content, {370, -20, 0}, 90);
  Caption("wDefCaption", content, {40, -54, 0}, "EM_WULI_DEF", 100)->set_color(UserJoinBar::mColorBlack());
  page->mLabelwDef = DarkLine("wDef", content, {140, -54, 0}, 90);
  Caption("fDefCaption", content, {270, -54, 0}, "EM_FASHU_DEF", 100)->set_color(UserJoinBar::mColorBlack());
  page->mLabelfDef = DarkLine("fDef", content, {370, -54, 0}, 90);
  // The two skills repeat one layout 80 apart: icon at -20 and -100, title at 0 and -80,
  // description at -30 and -110. The text column is 420 wide around x 250, so it runs from 40 to
  // 460, clear of the 56 wide icons.
  GameObject* skills = Child("Skills", content, {0, -100, 0});
  page->mTexCommon = Texture("Icon1", skills, {0, -20, 0}, 56, 56, 7);
  page->mLabelCommonTitle = DarkLine("Title1", skills, {250, 0, 0}, 420);
  page->mLabelCommonDes = Label("Des1", skills, {250, -30, 0}, Dark(420, 18));
  page->mLabelCommonDes->set_color(UserJoinBar::mColorBlack());
  page->mTexSpecil = Texture("Icon2", skills, {0, -100, 0}, 56, 56, 7);
  page->mLabelSpeTitle = DarkLine("Title2", skills, {250, -80, 0}, 420);
  page->mLabelSpeDes = Label("Des2", skills, {250, -110, 0}, Dark(420, 18));
  page->mLabelSpeDes->set_color(UserJoinBar::mColorBlack());
  // The talents grow downwards from their block, as the own team's do; the bonds follow them.
  // (the talents' frame reaches 75 above its anchor, as its bonds' place counts: clear of the skills)
  TpTeamTalent* talents = HeroPrefabs::TalentBlock(content, {0, -300, 0}, 200, 480);
  page->mTransTalent = talents->transform();
  page->mTeamTalent = talents;
  GameObject* joins = Child("Joins", content, {0, -370, 0});
  auto* list = joins->AddComponent<UserJoins>();
  list->mWidgetBg = Sprite("Bg", joins, {200, 0, 0}, 480, 72, "frame_joins", 3);
  // With the pivot at the top, the height that UserJoins::SetContent sets later extends the sprite
  // downwards, behind the added bars.
  list->mWidgetBg->set_pivot(uikit::Pivot::Top);
  // Set again after the pivot change, so the upper edge sits at y 0 of the joins whatever that
  // change did to the position.
  list->mWidgetBg->transform()->set_localPosition({200, 0, 0});
  // Template for one bond. UserJoins::SetContent clones it under the joins object; its parts sit
  // around y -100, which leaves room above the first bar.
  GameObject* bar = Child("BarTemplate", joins);
  auto* b = bar->AddComponent<UserJoinBar>();
  b->UserTeamData = popup;
  // The height of this sprite is what onSetJoinInfo returns, here 100.
  b->mFrameWidget = Sprite("Frame", bar, {200, -100, 0}, 460, 100, "frame_join_bar", 4);
  b->mSpriteLeft = Sprite("Left", bar, {-20, -100, 0}, 12, 90, "join_bar_left", 5);
  b->mLabelTitle = Label("Title", bar, {200, -66, 0}, OneLine(420, 6, 20));
  b->mLabelDes = Label("Des", bar, {240, -100, 0}, OneLine(340, 6, 16));
  // An empty row that onSetJoinInfo clones for the member cards. It stays inactive; the clone is
  // the one switched on.
  b->mTransRoot = Child("Cards", bar, {330, -130, 0})->transform();
  b->mTransRoot->gameObject()->SetActive(false);
  // Placed beside "Cards" and not inside it, so a clone of that row starts without any card.
  GameObject* card = Child("JoinCard", bar);
  auto* joinCard = card->AddComponent<HeroJoinCard>();
  joinCard->_heroName = Label("Name", card, {0, -44, 0}, OneLine(100, 9, 16));
  card->SetActive(false);
  b->mGoHeroJoinCard = joinCard;
  bar->SetActive(false);
  list->mUserJoinBar = b;
  page->mUserJoins = list;
  // The four pages are built inactive and share one area, so none covers another until one is
  // switched on.
  go->SetActive(false);
  return page;
}

UserEquips* EquipsPage(GameObject* area) {
  GameObject* go = Child("UserEquips", area);
  auto* page = go->AddComponent<UserEquips>();
  PagePanel(page);
  GameObject* slots = Child("Slots", go, {-200, 0, 0});
  // Fills a grid two wide: i = 0 gives (-47, 110) and i = 3 gives (47, 10). The order matters,
  // since UserEquips::InitInfos puts slot number i + 1 into element i.
  for (int i = 0; i < UserEquips::kEquips; ++i)
    page->mEquips.emplace_back(SlotDisplay("Equip" + std::to_string(i + 1), slots,
                                           {static_cast<float>(i % 2) * 94 - 47, 110 - static_cast<float>(i / 2) * 100, 0},
                                           EquipType::Equip, true));
  // Tokens stand in one line under the equips, the first at x -47 and the second at 47. Stars are
  // off for them.
  for (int j = 0; j < UserEquips::kTokens; ++j)
    page->mTokens.emplace_back(SlotDisplay("Token" + std::to_string(j + 1), slots,
                                           {static_cast<float>(j) * 94 - 47, -105, 0}, EquipType::Token, false));
  GameObject* scroll = ListScroll(go, page->mTransRoot);
  // ListScroll has already put a panel on this object; the page keeps it so that setDepth can move
  // the list together with the page.
  page->mTpDragPanel = scroll->GetComponent<uikit::UIPanel>();
  page->mEquipProto = ListRow(scroll, scroll);
  go->SetActive(false);
  return page;
}

UserJewels* JewelsPage(GameObject* area) {
  GameObject* go = Child("UserJewels", area);
  auto* page = go->AddComponent<UserJewels>();
  PagePanel(page);
  GameObject* slots = Child("Slots", go, {-200, 0, 0});
  // Gives (-47, 60), (47, 60), (-47, -40) and (47, -40). UserJewels::InitInfos loops over the size
  // of this list, so the number built here also decides how many jewels are handed out.
  for (int i = 0; i < 4; ++i)
    page->mJewels.emplace_back(SlotDisplay("Jewel" + std::to_string(i + 1), slots,
                                           {static_cast<float>(i % 2) * 94 - 47, 60 - static_cast<float>(i / 2) * 100, 0},
                                           EquipType::Jewel, false));
  GameObject* scroll = ListScroll(go, page->mTransRoot);
  page->mTpDragPanel = scroll->GetComponent<uikit::UIPanel>();
  page->mEquipProto = ListRow(scroll, scroll);
  page->mEquipProto->mType = EquipType::Jewel;
  go->SetActive(false);
  return page;
}

UserXinjis* XinjisPage(GameObject* area) {
  GameObject* go = Child("UserXinjis", area);
  auto* page = go->AddComponent<UserXinjis>();
  PagePanel(page);
  GameObject* slots = Child("Slots", go, {-220, 0, 0});
  std::vector<engine::Ref<GameObject>> slotObjects;
  // mMaxCount sets the slots here and the rows in UserXinjis::InitInfos, so slot and row numbers
  // match. Slots go down in steps of 80: 120, 40, -40 and so on.
  for (int i = 0; i < page->mMaxCount; ++i) {
    GameObject* slot = Child("Slot" + std::to_string(i + 1), slots, {0, 120 - static_cast<float>(i) * 80, 0});
    Sprite("Frame", slot, {}, 70, 70, "item_slot", 3);
    // The names "tex" and "XjLock" are keys: UserXinjiShow::onInitXinjiInfo finds the slot's icon
    // and lock by them. Renaming either leaves that part of the slot without updates.
    Texture("tex", slot, {}, 60, 60, 4);
    Sprite("XjLock", slot, {}, 30, 36, "icon_lock", 6)->gameObject()->SetActive(false);
    slotObjects.emplace_back(slot);
  }
  GameObject* scroll = Child("Scroll", go, {80, 0, 0});
  page->mTpDragPanel = Scroll(scroll, 8, {}, 420, kPageHeight, true);
  // The x of 100 is cancelled by the -100 that UserXinjis::InitInfos passes as the first row's x,
  // so the 400 wide rows are centred in the 420 wide clip.
  page->mTransRoot = Child("Rows", scroll, {100, kPageHeight * 0.5f - 55, 0})->transform();
  GameObject* row = Tappable(Child("RowTemplate", scroll), 400, 96);
  auto* show = row->AddComponent<UserXinjiShow>();
  Sprite("Bg", row, {}, 400, 96, "frame_row", 3);
  show->mTexXinji = Texture("Icon", row, {-155, 0, 0}, 70, 70, 5);
  show->mGoLock = Sprite("Lock", row, {-155, 0, 0}, 30, 36, "icon_lock", 7)->gameObject();
  show->mGoLock->SetActive(false);
  show->mLabelXjName = Label("Name", row, {40, 24, 0}, OneLine(300, 6, 20));
  show->mLabelXjDes = Label("Des", row, {40, -12, 0}, Dark(300, 16));
  show->mGoDrag = scroll;
  // The template holds the whole slot list; a filled row picks its own slot from it by index, so
  // the list must be in slot order.
  show->mGoXinjis = slotObjects;
  row->SetActive(false);
  page->mGoXjItem = show;
  go->SetActive(false);
  return page;
}

// Template for the hero strip. The depths put the select frame (9) over the empty picture (3) and
// the level text (10) over both.
UserHeroItem* StripSlot(GameObject* parent, GameObject* drag) {
  GameObject* go = Tappable(Child("SlotTemplate", parent), 88, 88);
  auto* item = go->AddComponent<UserHeroItem>();
  item->mGoEmptyPos = Sprite("Empty", go, {}, 84, 84, "slot_empty", 3)->gameObject();
  item->mGoSelectIcon = Sprite("Select", go, {}, 92, 92, "frame_select", 9)->gameObject();
  item->mGoSelectIcon->SetActive(false);
  item->mLabelLevel = Label("Level", go, {24, -32, 0}, OneLine(40, 10, 16));
  item->mGoDragObject = drag;
  go->SetActive(false);
  return item;
}

// Builds the whole tree and wires the parts into the popup's fields. The popup component is added
// first because the info page takes a pointer to it.
GameObject* BuildUserTeamPopup() {
  GameObject* root = Child("UserTeamPopup", nullptr);
  auto* popup = root->AddComponent<UserTeamPopup>();
  Mask("Mask", root, 0);
  GameObject* body = Child("Body", Child("Center", root));
  HeroPrefabs::Backdrop(body, kWidth, kHeight);
  Label("Title", body, {0, 420, 0}, OneLine(300, 6, 26), LanguageUtil::Get("UserTeamPopup_Title"));
  popup->mBtnBack = Button("BtnBack", body, {kWidth * 0.5f - 34, 420, 0}, 56, 56, "btn_close", 6);
  // The role: name, VIP digits and month card; id and total power below.
  GameObject* header = Child("Header", body, {0, 370, 0});
  popup->mLabelRoleName = Label("RoleName", header, {-160, 0, 0}, OneLine(240, 6, 24));
  GameObject* vip = Child("Vip", header, {50, 0, 0});
  Sprite("VipMark", vip, {-30, 0, 0}, 44, 24, "txt_vip", 6);
  popup->mSpritesVipLevel = Child("Digits", vip, {20, 0, 0})->AddComponent<UISprites>();
  popup->mSpritesVipLevel->set_depth(6);
  popup->mGoMonthCard = Sprite("MonthCard", header, {200, 0, 0}, 80, 30, "icon_month_card", 6)->gameObject();
  Caption("RoleIdCaption", header, {-230, -34, 0}, "UserTeamPopup_RoleId", 60);
  popup->mLabelRoleId = Value("RoleId", header, {-140, -34, 0}, 120);
  Caption("TotalPowerCaption", header, {60, -34, 0}, "UserTeamPopup_TotalPower", 140);
  popup->mLabelTotlePower = Value("TotalPower", header, {180, -34, 0}, 120);
  // The strip: the role's slot, then the five others in a row that scrolls.
  GameObject* strip = Child("Heros", body, {0, 260, 0});
  auto* top = strip->AddComponent<UserTeamHerosTop>();
  top->mTransRoleRoot = Child("Role", strip, {-245, 0, 0})->transform();
  GameObject* row = Child("Row", strip, {-150, 0, 0});
  // Seen from the strip, the window runs from -200 to 280. The role's slot, 88 wide at x -245,
  // ends at -201, so it stays outside the clip and doesn't scroll with the others.
  Scroll(row, 4, {190, 0, 0}, 480, 100, false);
  top->mTransRoot = Child("Items", row)->transform();
  top->mUserHeroItem = StripSlot(strip, row);
  popup->mUserHeros = top;
  // The chosen hero: picture over its background, swiped to choose another.
  GameObject* cards = Tappable(Child("CardsRoot", body, {0, 90, 0}), 560, 220);
  // The tappable object is also the parent of both pictures, so the touch area and the pictures
  // move as one.
  popup->mBtnCard = cards;
  popup->mTexBg = HeroPrefabs::CrossFaded("Background", cards, {}, 560, 220, 2);
  popup->mTexRoleCard = HeroPrefabs::CrossFaded("HeroPicture", cards, {-150, 0, 0}, 170, 220, 3);
  popup->mHeroType = HeroPrefabs::Orientation(body, {-260, 180, 0});
  // The name in its quality's colour reads on a dark plate, not on the light picture.
  prefab_kit::NamePlate(body, {110, 160, 0}, 300, 34, 5);
  popup->mLabelName = Label("Name", body, {110, 160, 0}, OneLine(290, 6, 24));
  GameObject* values = Child("Values", body, {60, 110, 0});
  Caption("PowerCaption", values, {0, 0, 0}, "EM_POWER", 100);
  popup->mLabelPower = Value("Power", values, {110, 0, 0}, 110);
  Caption("ZzCaption", values, {0, -36, 0}, "HeroDetail_Aptitude", 100);
  popup->mLabelZiZhi = Value("Aptitude", values, {110, -36, 0}, 110);
  GameObject* tabs = Child("Tabs", body, {0, -50, 0});
  // Tabs are 140 apart, centred on x 0, in the same order as the pages in mBaseParts below. Keep
  // the two orders in step.
  popup->mTabInfos = HeroPrefabs::Tab("TabInfos", tabs, -210, "HeroTeamPopup_Tab_Infos")->gameObject();
  popup->mTabEquips = HeroPrefabs::Tab("TabEquips", tabs, -70, "HeroTeamPopup_Tab_Equip")->gameObject();
  popup->mTabJewels = HeroPrefabs::Tab("TabJewels", tabs, 70, "HeroTeamPopup_Tab_Jewel")->gameObject();
  popup->mTabXinjis = HeroPrefabs::Tab("TabXinjis", tabs, 210, "HeroTeamPopup_Tab_Xinji")->gameObject();
  GameObject* area = Child("Pages", body, {0, -255, 0});
  // 20 larger than the pages in both directions, which leaves a rim of 10 around them. At y -255
  // the ground ends at -430, above the body's lower edge at -450.
  Parchment(area, kPageWidth + 20, kPageHeight + 20);
  popup->mBaseParts = {InfosPage(area, popup), EquipsPage(area), JewelsPage(area), XinjisPage(area)};
  return root;
}

}  // namespace

// Hands over the builder itself, not a built popup. It must run before the popup is first loaded
// by kPath.
void Register() { engine::Resources::RegisterPrefab(UserTeamPopup::kPath, BuildUserTeamPopup); }

}  // namespace UserTeamPrefabs
