// The friend screens: the friends popup and its rows, the role card, the
// friend-fight result, the recommendations and the add-by-id popup.
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "props/module_props.pb.h"
#include "social/friends/friend_detail_popup.h"
#include "social/friends/friends_popup.h"
#include "social/friends/recommend_friend_popup.h"
#include "social/social_prefabs.h"
#include "social/social_touch.h"
#include "prefab_kit/paper.h"
#include "prefab_kit/prefab_kit.h"
#include "widgets/controls/ui_radio_button.h"
#include "widgets/cards/hero_card.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "widgets/render/ui_sprites.h"

namespace SocialPrefabs {

namespace {

using engine::GameObject;
using namespace prefab_kit;

constexpr int kRowWidth = 560;
constexpr int kRowHeight = 160;

// The month-card and VIP marks after a role's name.
GameObject* MonthCardMark(GameObject* at) {
  GameObject* mark = Sprite("MonthCard", at, {40, 48, 0}, 40, 24, "icon_month_card", 7)->gameObject();
  mark->SetActive(false);
  return mark;
}

GameObject* VipMark(GameObject* at) {
  GameObject* vip = Child("VipRoot", at, {80, 48, 0});
  vip->AddComponent<UISprites>()->set_depth(7);
  vip->SetActive(false);
  return vip;
}

// The marks a list's rows make when they first show them, kept hidden beside the row templates.
GameObject* RoleMarks(GameObject* parent) {
  GameObject* marks = Child("RoleMarks", parent);
  MonthCardMark(marks);
  VipMark(marks);
  marks->SetActive(false);
  return marks;
}

// The role's look, shared by every friend row and the card: face, name, level, power, guild, online, marks.
// A list's rows take their marks from `marks` (RoleMarks); without it the marks are built in.
void RoleParts(FriendsItemBase* item, GameObject* at, GameObject* marks = nullptr) {
  item->_iconRoot = Child("Icon", at, {-210, 10, 0})->transform();
  item->_level = Label("Level", at, {-210, -58, 0}, OneLine(80, 8, 18));
  // The name's quality colour reads on its own plate, not on the row's brown.
  NamePlate(at, {-80, 48, 0}, 200, 30, 5);
  item->_name = Label("Name", at, {-80, 48, 0}, OneLine(200, 6, 24));
  item->_power = Label("Power", at, {-60, 10, 0}, OneLine(240, 6, 18));
  item->_guild = Label("Guild", at, {-60, -22, 0}, OneLine(240, 6, 18));
  item->_online = Label("Online", at, {-60, -54, 0}, OneLine(240, 6, 18));
  if (marks) {
    item->_monthCardProto = marks->transform()->Find("MonthCard")->gameObject();
    item->_vipProto = marks->transform()->Find("VipRoot")->gameObject();
    return;
  }
  item->MonthCard = MonthCardMark(at);
  item->VipRoot = VipMark(at);
  item->m_SpritesVipLevel = item->VipRoot->GetComponent<UISprites>();
}

// A list row's face card, made with the row's template so each copy of a row makes its card
// with it. Without the card prefab the row makes one when it is first filled.
void RowCard(FriendsItemBase* item) {
  const auto* proto = engine::Resources::Load<GameObject>(HeroCard::PrefabPath(HeroCard::CardSize::Small));
  GameObject* go = proto ? engine::Instantiate(proto, item->_iconRoot.get()) : nullptr;
  auto* card = go ? go->GetComponent<HeroCard>() : nullptr;
  if (!card) return;
  go->transform()->set_localPosition(engine::Vector3::zero());
  go->transform()->set_localScale(engine::Vector3::one());
  UIWidgetDepthFixer::setBaseDepth(go, FriendsItemBase::kCardDepth);
  item->mHeroCard = card;
}

GameObject* RowBody(const char* name, GameObject* parent) {
  GameObject* row = Tappable(Child(name, parent), kRowWidth, kRowHeight);
  Sprite("Background", row, {}, kRowWidth, kRowHeight, "cell_bg", 3);
  return row;
}

GameObject* FriendCaptioned(const char* name, GameObject* parent, engine::Vector3 pos, const char* caption, int w = 130) {
  return Button(name, parent, pos, w, 52, "btn_common", 7, caption, OneLine(w - 16, 8, 20));
}

// A tab of the friends' lists, lit while chosen (`chosen`: the list it opens is one of the
// screen's; the blocked list's tab only tells that it is not open).
GameObject* Tab(const char* name, GameObject* parent, engine::Vector3 pos, const char* caption, bool chosen = true) {
  GameObject* tab = Button(name, parent, pos, 140, 52, "btn_common", 6, caption, OneLine(124, 8, 20));
  if (chosen) ChosenTab(tab, 140, 52, 7)->group = "FriendTabs";
  Sprite("Dot", tab, {62, 20, 0}, 20, 20, "icon_red_dot", 9)->transform()->set_localScale(engine::Vector3::zero());
  return tab;
}

// A row template of one kind, kept hidden: a friend row holds only the energy buttons, an
// application row only agree and refuse, so neither copies the other's.
FriendsItem* FriendRow(const char* name, GameObject* parent, int kind, GameObject* friendPage,
                       GameObject* applicationPage, GameObject* energyButtons, GameObject* marks) {
  GameObject* row = RowBody(name, parent);
  auto* item = row->AddComponent<FriendsItem>();
  RoleParts(item, row, marks);
  RowCard(item);
  item->_detilBtn = FriendCaptioned("Detail", row, {195, 36, 0}, "Details");
  if (kind == FriendsItem::kFriendRow) {
    item->friendBtnRoot = Child("FriendButtons", row, {195, -30, 0});
    item->_getProto = energyButtons->transform()->Find("Get")->gameObject();
    item->_giveProto = energyButtons->transform()->Find("Give")->gameObject();
    item->_palaceProto = energyButtons->transform()->Find("Palace")->gameObject();
  } else {
    GameObject* applicationButtons = Child("ApplicationButtons", row, {195, -30, 0});
    item->applicationBtnRoot = applicationButtons;
    item->_agreeBtn = FriendCaptioned("Agree", applicationButtons, {-70, 0, 0}, "Agree", 120);
    item->_refuseBtn = FriendCaptioned("Refuse", applicationButtons, {70, 0, 0}, "Refuse", 120);
  }
  item->_friendroot = friendPage;
  item->_applicationroot = applicationPage;
  // The buttons' taps, copied with the row rather than added to each copy later.
  for (GameObject* go : {item->_detilBtn.get(), item->_agreeBtn.get(), item->_refuseBtn.get()})
    if (go) go->AddComponent<social_touch::Tap>();
  row->SetActive(false);
  return item;
}

GameObject* BuildFriendsPopup() {
  GameObject* root = Child("FriendsPopup", nullptr);
  auto* popup = root->AddComponent<FriendsPopup>();
  // Over the screen under it: a tap beside it reaches nothing there.
  Mask("Mask", root, 0);
  Paper(root, {}, 620, 900);
  Sprite("Frame", root, {}, 620, 900, "frame_common", 1);
  Label("Title", root, {0, 410, 0}, OneLine(300, 6, 28), "Friends");
  popup->_closeBtn = Button("Close", root, {280, 415, 0}, 60, 60, "btn_close", 6);
  // The energy that gifts bring and the silver, as the top bar shows them.
  const std::pair<const char*, int> cells[] = {{"Energy", module_props::NUMERICAL_ENERGY},
                                               {"Silver", module_props::NUMERICAL_SILVER}};
  float x = -210;
  for (const auto& [name, type] : cells) {
    GameObject* go = Child(name, root, {x, 412, 0});
    auto* cell = go->AddComponent<MoneyCell>();
    cell->m_icon = Sprite("Icon", go, {-50, 0, 0}, 32, 32, "", 7);
    cell->m_label = Label("Amount", go, {10, 0, 0}, {.width = 80, .fontSize = 18, .depth = 7});
    cell->mValueType = type;
    popup->m_moneyCells.emplace_back(cell);
    x += 380;
  }
  GameObject* tabs = Child("Tabs", root, {0, 350, 0});
  popup->_tabFriends = Tab("TabFriends", tabs, {-200, 0, 0}, "Friends");
  popup->_tabApplication = Tab("TabApplication", tabs, {-50, 0, 0}, "Requests");
  popup->_tabBlack = Tab("TabBlack", tabs, {100, 0, 0}, "Blocked", false);
  popup->_FriendsNum = Label("FriendsNum", root, {-150, 300, 0}, OneLine(260, 6, 20));
  popup->_GetEneryNum = Label("EnergyNum", root, {140, 300, 0}, OneLine(260, 6, 20));
  GameObject* friendPage = ScrollArea("FriendPage", root, {0, -10, 0}, kRowWidth + 20, 560, 2);
  popup->_FriendTrasroot = Child("Rows", friendPage, {149, 280 - kRowHeight / 2 - 10, 0})->transform();
  GameObject* applicationPage = ScrollArea("ApplicationPage", root, {0, -10, 0}, kRowWidth + 20, 560, 2);
  popup->_ApplicationTrasroot = Child("Rows", applicationPage, {149, 280 - kRowHeight / 2 - 10, 0})->transform();
  GameObject* bottom = Child("FriendBottom", root, {0, -360, 0});
  popup->_FriendBottom = bottom;
  popup->_recommendBtn = FriendCaptioned("Recommend", bottom, {-190, 0, 0}, "Suggested", 160);
  popup->_addBtn = FriendCaptioned("Add", bottom, {0, 0, 0}, "Add by ID", 160);
  popup->_allGetBtn = FriendCaptioned("AllGet", bottom, {190, 0, 0}, "Collect all", 160);
  popup->_ApplicationBottom = Child("ApplicationBottom", root, {0, -360, 0});
  GameObject* notice = Child("Notice", root, {0, 40, 0});
  popup->notice = notice;
  popup->noticeLabel = Label("NoticeLabel", notice, {}, {.width = 460, .fontSize = 22});
  notice->SetActive(false);
  // A decorative picture no screen gives: hidden, not a blank.
  popup->BgGirl = Texture("BgGirl", root, {0, 0, 0}, 1, 1, 0)->gameObject();
  popup->BgGirl->SetActive(false);
  // The energy buttons a friend row shows one of, kept hidden with the row templates.
  GameObject* energyButtons = Child("EnergyButtons", root);
  for (const auto& [button, caption] : {std::pair{"Get", "Collect"}, {"Give", "Give"}, {"Palace", "Visit"}})
    FriendCaptioned(button, energyButtons, {}, caption)->AddComponent<social_touch::Tap>();
  energyButtons->SetActive(false);
  GameObject* marks = RoleMarks(root);
  popup->_itemProto =
      FriendRow("FriendsItem", root, FriendsItem::kFriendRow, friendPage, applicationPage, energyButtons, marks);
  popup->_applicationProto = FriendRow("ApplicationItem", root, FriendsItem::kApplicationRow, friendPage,
                                       applicationPage, energyButtons, marks);
  return root;
}

GameObject* BuildFriendDetailPopup() {
  GameObject* root = Child("FriendDetailPopup", nullptr);
  auto* popup = root->AddComponent<FriendDetailPopup>();
  Mask("Mask", root, 0);
  Paper(root, {}, 580, 520);
  Sprite("Frame", root, {}, 580, 520, "frame_common", 1);
  popup->nameAddID = Label("NameAndId", root, {0, 215, 0}, OneLine(480, 6, 24));
  popup->_close = Button("Close", root, {260, 230, 0}, 60, 60, "btn_close", 6);
  GameObject* card = Child("Role", root, {20, 80, 0});
  auto* role = card->AddComponent<FriendsItemBase>();
  RoleParts(role, card);
  popup->_friendsItemBase = role;
  GameObject* buttons = Child("Buttons", root, {0, -90, 0});
  popup->_serveyBtn = FriendCaptioned("View", buttons, {-195, 0, 0}, "Heroes");
  popup->_chatBtn = FriendCaptioned("Chat", buttons, {-65, 0, 0}, "Chat");
  popup->_deleteBtn = FriendCaptioned("Delete", buttons, {65, 0, 0}, "Delete");
  popup->_blackBtn = FriendCaptioned("Fight", buttons, {195, 0, 0}, "Duel");
  popup->_add = FriendCaptioned("AddFriend", root, {0, -190, 0}, "Add friend", 180);
  return root;
}

PlunderResultRoleInfo* RoleBlock(const char* name, GameObject* parent, engine::Vector3 pos) {
  GameObject* go = Child(name, parent, pos);
  auto* block = go->AddComponent<PlunderResultRoleInfo>();
  block->_roleIconRoot = Child("Face", go, {0, 40, 0})->transform();
  block->_roleNameLabel = Label("Name", go, {0, -50, 0}, OneLine(220, 6, 24));
  block->_roleLevel = Label("Level", go, {0, -85, 0}, OneLine(220, 6, 20));
  block->_power = Label("Power", go, {0, -115, 0}, OneLine(220, 6, 20));
  return block;
}

GameObject* BuildFriendFightResultPopup() {
  GameObject* root = Child("FriendFrightResultPopup", nullptr);
  auto* popup = root->AddComponent<FriendFrightResultPopup>();
  popup->_mask = Mask("Mask", root, 0);
  GameObject* center = Child("Center", root);
  Paper(center, {}, 600, 480);
  Sprite("Frame", center, {}, 600, 480, "frame_common", 1);
  GameObject* title = Child("WinTitle", center, {0, 260, 0});
  Sprite("Glow", title, {}, 260, 260, "effect_glow", 2);
  popup->WinTitle = title;
  GameObject* word = Child("WinLabel", center, {0, 260, 0});
  Sprite("Sprite", word, {}, 240, 90, "txt_shengli", 4);
  popup->RoleInfo1 = RoleBlock("RoleInfo1", center, {-150, 40, 0});
  popup->RoleInfo2 = RoleBlock("RoleInfo2", center, {150, 40, 0});
  Label("VS", center, {0, 60, 0}, OneLine(80, 6, 36), "VS");
  Label("Continue", center, {0, -190, 0}, OneLine(300, 6, 20), "Tap to continue");
  return root;
}

GameObject* BuildRecommendFriendPopup() {
  GameObject* root = Child("RecommendFriendPopup", nullptr);
  auto* popup = root->AddComponent<RecommendFriendPopup>();
  Paper(Child("Center", root), {}, RecommendFriendPopup::kFrameWidth, RecommendFriendPopup::kFrameHeight);
  // The list lies inside the frame, between its title bar and the refresh button.
  GameObject* list = ScrollArea("List", root, {0, 10, 0}, kRowWidth + 20, 640, 2);
  popup->_itemroot = Child("Rows", list, {149, 320 - kRowHeight / 2 - 10, 0})->transform();
  popup->_refresh = FriendCaptioned("Refresh", root, {0, -360, 0}, "Refresh", 180);
  GameObject* row = RowBody("FriendRecommeItem", root);
  auto* item = row->AddComponent<FriendRecommeItem>();
  RoleParts(item, row, RoleMarks(root));
  RowCard(item);
  item->_detail = FriendCaptioned("Detail", row, {195, 36, 0}, "Details");
  GameObject* buttons = Child("Buttons", row, {195, -30, 0});
  item->_addFriend = FriendCaptioned("Add", buttons, {}, "Add");
  item->_detail->AddComponent<social_touch::Tap>();
  item->_addFriend->AddComponent<social_touch::Tap>();
  row->SetActive(false);
  popup->_itemProto = item;
  return root;
}

GameObject* BuildAddFriendPopup() {
  GameObject* root = Child("AddFriend", nullptr);
  auto* popup = root->AddComponent<AddFriendPopup>();
  popup->_mask = Mask("Mask", root, 0);
  Paper(root, {}, 480, 360);
  Sprite("Frame", root, {}, 480, 360, "frame_common", 1);
  popup->_close = Button("Close", root, {215, 155, 0}, 60, 60, "btn_close", 6);
  popup->content = Label("Content", root, {0, 100, 0}, {.width = 400, .fontSize = 22});
  // The typed id is shown in dark ink.
  LabelStyle typed = OneLine(300, 6);
  typed.ring = Ring::Light;
  popup->_friendId = Input("IdInput", root, {0, 10, 0}, 320, 4, typed);
  popup->_friendId->characterLimit = 10;
  popup->_cancel = FriendCaptioned("Cancel", root, {-100, -110, 0}, "Cancel", 160);
  popup->_addBtn = FriendCaptioned("AddButton", root, {100, -110, 0}, "Add", 160);
  // Hidden until a picture arrives for it.
  popup->_tex = Texture("Picture", root, {0, 0, 0}, 1, 1, 0);
  popup->_tex->gameObject()->SetActive(false);
  return root;
}

}  // namespace

void RegisterFriends() {
  engine::Resources::RegisterPrefab(FriendsPopup::kPath, BuildFriendsPopup);
  engine::Resources::RegisterPrefab(FriendDetailPopup::kPath, BuildFriendDetailPopup);
  engine::Resources::RegisterPrefab(FriendFrightResultPopup::kPath, BuildFriendFightResultPopup);
  engine::Resources::RegisterPrefab(RecommendFriendPopup::kPath, BuildRecommendFriendPopup);
  engine::Resources::RegisterPrefab(AddFriendPopup::kPath, BuildAddFriendPopup);
}

}  // namespace SocialPrefabs
