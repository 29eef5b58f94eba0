// The chat screens: the chat popup with its channel lists, cells, contacts
// and face pages, the mini chat, the loudspeaker and red packet popups, and
// the animated faces that the emoticon codes name.
#include <string>

#include "engine/box_collider.h"
#include "engine/resources.h"
#include "social/chat/channel_panel.h"
#include "social/chat/chat_cell.h"
#include "social/chat/chat_common.h"
#include "social/chat/chat_mini.h"
#include "social/chat/chat_popup.h"
#include "social/chat/chat_popups.h"
#include "social/chat/face_page_manager.h"
#include "social/social_prefabs.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_drag_object.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_popup_list.h"
#include "widgets/controls/ui_radio_button.h"
#include "widgets/render/ui_sprites.h"

namespace SocialPrefabs {

namespace {

using engine::GameObject;
using namespace prefab_kit;

// These two sizes serve the cell's tap area, the clip region and the channel's collider alike, so
// those stay in step when a value changes. Across the width, x runs from -300 to 300, which puts
// the 100-wide card at -250 flush with the left edge.
constexpr int kChannelWidth = 600;
constexpr int kChannelHeight = 600;
// Each face needs this many sprites, numbered from 1; BuildFace turns the number into both object
// names and sprite names.
constexpr int kFaceFrames = 4;

// The caption's width follows the button's and leaves 12 units over: a width of 110 gives 98 for
// text, 160 gives 148. Its depth of 8 keeps it above the button's 7.
GameObject* Captioned(const char* name, GameObject* parent, engine::Vector3 pos, const char* caption, int w = 110) {
  return Button(name, parent, pos, w, 52, "btn_common", 7, caption, OneLine(w - 12, 8, 20));
}

// With a top-left pivot and free resizing, longer text extends to the right and downward while its
// upper left corner stays put.
uikit::UILabel* GrowingLabel(const char* name, GameObject* parent, engine::Vector3 pos, int size, int depth) {
  uikit::UILabel* label = Label(name, parent, pos, {.fontSize = size, .depth = depth, .overflow = Overflow::ResizeFreely});
  label->set_pivot(uikit::Pivot::TopLeft);
  return label;
}

// One message's parts; the content manager places them.
ChatCell* BuildCell(GameObject* parent) {
  // The whole row is tappable at full channel width, while the card and the name below get tap
  // areas of their own.
  GameObject* root = Tappable(Child("ChatCell", parent), kChannelWidth, 120);
  auto* cell = root->AddComponent<ChatCell>();
  GameObject* card = Tappable(Child("CardRoot", root, {-250, -50, 0}), 100, 100);
  cell->mCardRoot = card->transform();
  // The system icon takes the same spot as the card, so one stands in for the other. Like the
  // other optional parts it starts inactive, and a fresh cell shows only what a message switches
  // on.
  cell->mSystemIcon = Sprite("SystemIcon", root, {-250, -50, 0}, 90, 90, "icon_chat_system", 4);
  cell->mSystemIcon->gameObject()->SetActive(false);
  cell->mMengzhuIcon = Sprite("Mengzhu", root, {-250, -50, 0}, 110, 110, "frame_mengzhu", 6);
  cell->mMengzhuIcon->gameObject()->SetActive(false);
  uikit::UILabel* name = GrowingLabel("NameLabel", root, {0, -5, 0}, 20, 5);
  Tappable(name->gameObject(), 100, 20);
  // The 100 by 20 tap area is only a starting size; from here on the collider follows the name's
  // text.
  name->autoResizeBoxCollider = true;
  cell->mChatNameLabel = name;
  cell->mChatTimeLabel = GrowingLabel("TimeLabel", root, {190, -5, 0}, 16, 5);
  cell->mMonthCardIcon = Sprite("MonthCard", root, {0, -15, 0}, 40, 24, "icon_month_card", 5);
  cell->mMonthCardIcon->gameObject()->SetActive(false);
  GameObject* vip = Child("Vip", root, {0, -15, 0});
  auto* digits = vip->AddComponent<UISprites>();
  digits->set_depth(5);
  cell->mVipIcon = digits;
  vip->SetActive(false);
  cell->mChatFaceGo = Child("FaceGo", root, {-150, 0, 0})->transform();
  // Depths order the bubble: frame 3, arrow 4, text 5. The frame is sliced so that it can be sized
  // to a message without stretching its corners.
  cell->mChatContentBG = Sprite("ContentBG", root, {}, 100, 60, ChatCell::mLeftChatFrame, 3);
  cell->mChatContentBG->set_type(uikit::UISprite::Type::Sliced);
  cell->mChatContentBG->gameObject()->SetActive(false);
  cell->mChatContentBGArrow = Sprite("ContentBGArrow", root, {}, 16, 24, ChatCell::mLeftChatArrow, 4);
  cell->mChatContentBGArrow->gameObject()->SetActive(false);
  // The messages are written in dark ink (a red packet's in red).
  cell->mChatContentLabel = Ringed(GrowingLabel("ContentLabel", root, {}, 20, 5), Ring::Light);
  cell->mChatContentLabel->gameObject()->SetActive(false);
  // Sprite and tap area take the same two constants, so the whole icon answers a tap and nothing
  // beside it does.
  GameObject* voice = Tappable(Sprite("Voice", root, {}, ChatCell::mChatVoiceWidth, ChatCell::mChatVoiceHeight, "icon_voice", 5)
                                   ->gameObject(),
                               ChatCell::mChatVoiceWidth, ChatCell::mChatVoiceHeight);
  cell->mChatVoiceTrans = voice->transform();
  voice->SetActive(false);
  cell->mChatVoicePoint = Sprite("VoicePoint", root, {}, 12, 12, "icon_red_dot", 6);
  cell->mChatVoicePoint->gameObject()->SetActive(false);
  cell->mChatVoiceTimeLabel = GrowingLabel("VoiceTime", root, {}, 18, 5);
  cell->mChatVoiceTimeLabel->gameObject()->SetActive(false);
  return cell;
}

// The body sits at the channel's top edge and everything hangs down from there. The clip's centre
// is at -300 with a height of 600, so it shows local y from 0 to -600, which is 320 to -280 in the
// popup when the parent is at the origin.
ChannelPanel* BuildChannel(const char* name, GameObject* parent) {
  GameObject* body = Child(name, parent, {0, 320, 0});
  auto* clip = body->AddComponent<uikit::UIPanel>();
  clip->set_depth(2);
  clip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  clip->set_baseClipRegion({0, -kChannelHeight / 2.0f, static_cast<float>(kChannelWidth), static_cast<float>(kChannelHeight)});
  auto* box = body->AddComponent<engine::BoxCollider>();
  box->size = {static_cast<float>(kChannelWidth), static_cast<float>(kChannelHeight), 0};
  box->center = {0, -kChannelHeight / 2.0f, 0};
  // The box covers exactly the clipped area but starts disabled, so it takes no touches until
  // other code enables it.
  box->enabled = false;
  GameObject* content = Child("Content", body);
  // The template cell hangs from the body and not from Content, so it is never counted or moved
  // among the messages there. It is switched off below, once the panel holds it.
  ChatCell* tpl = BuildCell(body);
  auto* panel = body->AddComponent<ChannelPanel>();
  panel->mDragRoot = content->transform();
  panel->mChatCell = tpl;
  tpl->gameObject()->SetActive(false);
  return panel;
}

// The group name joins the three tabs into one choice and keeps them apart from the face tabs,
// which use a group of their own. The id is what tells the chosen tab, so it must stay distinct
// within the group.
GameObject* ChatTab(const char* name, GameObject* parent, engine::Vector3 pos, const char* caption, const char* id) {
  GameObject* tab = Button(name, parent, pos, 180, 56, "tab_off", 5, caption, OneLine(170, 7, 22));
  UIRadioButton* radio = ChosenTab(tab, 180, 56, 6);
  radio->id = id;
  radio->group = "chat_tabs";
  return tab;
}

// The popup must exist already, because the picker keeps a reference to it. The picker is hidden
// only at the end, after all its parts are wired.
FacePageManager* BuildFacePage(GameObject* root, ChatPopup* popup) {
  GameObject* picker = Child("FacePage", root, {0, -120, 0});
  auto* panel = picker->AddComponent<uikit::UIPanel>();
  panel->set_depth(4);
  auto* faces = picker->AddComponent<FacePageManager>();
  faces->mChatPopup = popup;
  // Outside the picker: the messages above it (a tap there closes it).
  GameObject* mask = Tappable(Child("FaceMask", picker, {0, 410, 0}), 640, 380);
  faces->mFaceMask = mask;
  Sprite("Background", picker, {0, 0, 0}, 640, 440, "frame_face_page", 1);
  GameObject* tabs = Child("Tabs", picker, {0, -190, 0});
  const std::pair<const char*, const char*> sets[] = {{"hh", "Laugh"}, {"hf", "Fun"}, {"wq", "Sad"}, {"emoji", "Emoji"}};
  // Four tabs of 140 at a step of 150 land on -225, -75, 75 and 225, centred with gaps of 10.
  // Another set would need a new start and step to stay inside the 640-wide background.
  float x = -225;
  for (const auto& [id, caption] : sets) {
    GameObject* tab = Button(std::string("Tab_") + id, tabs, {x, 0, 0}, 140, 48, "tab_off", 5, caption, OneLine(130, 7, 20));
    UIRadioButton* radio = ChosenTab(tab, 140, 48, 6);
    radio->id = id;
    radio->group = "chat_faces";
    faces->mTabs.emplace_back(tab);
    x += 150;
  }
  // This area catches the drag while the separate DragRoot moves, so the touch area stays in
  // place. It spans y from -130 to 210, clear of the page points at -150 and the tabs at -190.
  GameObject* area = Tappable(Child("Container", picker, {0, 40, 0}), 640, 340);
  auto* drag = area->AddComponent<uikit::UIDragObject>();
  // Pages move sideways only, and with no drag effect they stay where the finger leaves them
  // unless other code moves them.
  drag->dragMovement = {1, 0, 0};
  drag->dragEffect = uikit::UIDragObject::DragEffect::None;
  faces->mFaceContainer = area;
  GameObject* pages = Child("DragRoot", picker);
  drag->target = pages->transform();
  faces->mDragRoot = pages->transform();
  faces->mPonitRoot = Child("Points", picker, {0, -150, 0})->transform();
  // A point shows its off picture until the child point2, one depth higher, is activated over it.
  // The point itself is an inactive template.
  GameObject* point = Sprite("PointItem", picker, {}, 16, 16, "point_off", 5)->gameObject();
  Sprite("point2", point, {}, 16, 16, "point_on", 6)->gameObject()->SetActive(false);
  point->SetActive(false);
  faces->mPointItem = point;
  // The face and emoji templates are children of the picker, outside DragRoot, so they are not
  // part of any page.
  GameObject* faceCell = Tappable(Child("FaceItem", picker), 150, 180);
  Label("Label", faceCell, {0, -80, 0}, OneLine(150, 7, 16));
  faceCell->SetActive(false);
  faces->mFaceAniItem = faceCell;
  uikit::UISprite* emoji = Sprite("EmojiItem", picker, {}, 48, 48, "1", 6);
  Tappable(emoji->gameObject(), 48, 48);
  emoji->gameObject()->SetActive(false);
  faces->mEmojiItem = emoji;
  picker->SetActive(false);
  return faces;
}

// The popup component goes on first so that each part can be stored in it as it is made. Panel
// depths stack the layers: channels 2, floating packet 3, face picker 4.
GameObject* BuildChatPopup() {
  GameObject* root = Child("ChatPopup", nullptr);
  auto* popup = root->AddComponent<ChatPopup>();
  Mask("Mask", root, 0);
  popup->mChatFrameBg = Sprite("Frame", root, {}, 620, 940, "frame_common", 1)->gameObject();
  GameObject* top = Child("Top", root, {0, 425, 0});
  popup->mBtnKefu = Captioned("BtnKefu", top, {-250, 0, 0}, "Service");
  Sprite("Sprite", popup->mBtnKefu.get(), {40, 16, 0}, 20, 20, "icon_guanbi", 8);
  popup->mBtnAutoPlay = Captioned("BtnAutoPlay", top, {-130, 0, 0}, "Auto voice");
  popup->mBtnRedPacket = Captioned("BtnRedPacket", top, {-10, 0, 0}, "Red packet");
  popup->mBtnContacts = Captioned("BtnContacts", top, {110, 0, 0}, "Contacts");
  popup->mBtnBack = Button("BtnBack", top, {255, 0, 0}, 60, 60, "btn_close", 7);
  GameObject* tabs = Child("Tabs", root, {0, 360, 0});
  popup->mTabs.emplace_back(ChatTab("TabPublic", tabs, {-190, 0, 0}, "World", "1"));
  popup->mTabs.emplace_back(ChatTab("TabGuild", tabs, {0, 0, 0}, "Guild", "2"));
  GameObject* privateTab = ChatTab("TabPrivate", tabs, {190, 0, 0}, "Private", "3");
  popup->mTabs.emplace_back(privateTab);
  // As a child of the private tab, the dot moves and hides with it.
  popup->mPrivateDot = Sprite("Dot", privateTab, {80, 22, 0}, 20, 20, "icon_red_dot", 9)->gameObject();
  popup->mPrivateDot->SetActive(false);
  // The four channels lie on the same spot and all start inactive, so the popup has to activate
  // the one to show. There is no tab here for the system channel.
  GameObject* channels = Child("Channels", root);
  popup->mPublicChannel = BuildChannel("PublicChannel", channels);
  popup->mGuildChannel = BuildChannel("GuildChannel", channels);
  popup->mPrivateChannel = BuildChannel("PrivateChannel", channels);
  popup->mSystemChannel = BuildChannel("SystemChannel", channels);
  for (ChannelPanel* c : {popup->mPublicChannel.get(), popup->mGuildChannel.get(), popup->mPrivateChannel.get(),
                          popup->mSystemChannel.get()})
    c->gameObject()->SetActive(false);
  // The grabbable packet floats over the messages.
  GameObject* center = Child("Center", root);
  center->AddComponent<uikit::UIPanel>()->set_depth(3);
  GameObject* packet = Sprite("RedPacket", center, {}, 90, 110, "icon_red_packet", 12)->gameObject();
  packet->SetActive(false);
  GameObject* bottom = Child("Bottom", root, {0, -400, 0});
  popup->mBtnRecordKeyboardSwitch = Sprite("BtnSwitch", bottom, {-262, 0, 0}, 64, 64, "button_yuyin", 7);
  Tappable(popup->mBtnRecordKeyboardSwitch->gameObject(), 64, 64);
  // The input and the record button share a position and a width, so with both shown one covers
  // the other.
  popup->mChatInput = Input("ChatInput", bottom, {-50, 0, 0}, 340, 6, OneLine(320, 7, 22));
  popup->mBtnRecord = Button("BtnRecord", bottom, {-50, 0, 0}, 340, 56, "btn_record", 6, "Hold to talk", OneLine(300, 7, 22));
  popup->mBtnOpenFace = Button("BtnFace", bottom, {160, 0, 0}, 64, 64, "btn_face", 7);
  // At 100 wide this spans x from 200 to 300, which leaves 8 units after the face button's edge at
  // 192; the default of 110 would leave 3.
  popup->mBtnSend = Captioned("BtnSend", bottom, {250, 0, 0}, "Send", 100);
  Sprite("Sprite", popup->mBtnSend.get(), {36, 16, 0}, 20, 20, "icon_team_zhishi", 8);
  GameObject* linkMan = Button("BtnLinkMan", root, {-262, -340, 0}, 48, 48, "btn_round", 8);
  Sprite("Sprite", linkMan, {}, 32, 32, "icon_team_zhishi", 9);
  Tappable(Child("Collider", linkMan), 48, 48);
  linkMan->SetActive(false);
  popup->mBtnLinkMan = linkMan;
  GameObject* contacts = Child("LinkMan", root, {-150, -360, 0});
  Mask("mask", contacts, 10);
  uikit::UISprite* contactsBg = Sprite("bg", contacts, {0, 0, 0}, 260, 80, "frame_common", 11);
  // The bottom pivot holds the lower edge still, so a taller background for more contacts extends
  // upward.
  contactsBg->set_pivot(uikit::Pivot::Bottom);
  contacts->SetActive(false);
  popup->mLinkManTrans = contacts->transform();
  // This row is a template kept beside the contact list rather than in it, and inactive like the
  // list.
  GameObject* row = Tappable(Child("LinkManItem", root), 240, 60);
  auto* item = row->AddComponent<LinkManItem>();
  item->mIcon = Texture("Icon", Child("IconGo", row, {-90, 0, 0}), {}, 50, 50, 13);
  item->mLabel = Label("label", row, {30, 0, 0}, OneLine(160, 13, 22));
  row->SetActive(false);
  popup->mLinkManItem = item;
  popup->mFacePage = BuildFacePage(root, popup);
  return root;
}

GameObject* BuildChatMini() {
  GameObject* root = Child(ChatMiniManager::kPrefab, nullptr);
  auto* panel = root->AddComponent<uikit::UIPanel>();
  panel->set_depth(15);
  auto* mini = root->AddComponent<ChatMiniManager>();
  // Home above the town's row of entries: the window hanging below the button
  // clears that row and the HUD's bottom bar.
  GameObject* dragRoot = Tappable(Child("DragRoot", root, {70, -588, 0}), 80, 60);
  auto* drag = dragRoot->AddComponent<uikit::UIDragObject>();
  drag->target = dragRoot->transform();
  drag->dragEffect = uikit::UIDragObject::DragEffect::None;
  mini->mDragRoot = dragRoot;
  GameObject* button = Sprite("ChatBtn", dragRoot, {}, 80, 60, "btn_chat_mini", 8)->gameObject();
  Label("Label", button, {}, OneLine(70, 9, 20), "Chat");
  button->SetActive(false);
  mini->mChatBtn = button;
  // The window's upper edge is at -79 + 43 = -36, 6 below the button's lower edge at -30.
  GameObject* windowGo = Child("Window", dragRoot, {230, -79, 0});
  auto* window = windowGo->AddComponent<ChatWidow>();
  mini->mChatWindow = window;
  window->mBackGround = Sprite("Background", windowGo, {}, 400, 86, "frame_chat_mini", 6);
  GameObject* clipGo = Child("Lines", windowGo);
  auto* clip = clipGo->AddComponent<uikit::UIPanel>();
  clip->set_depth(16);
  clip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  window->mClipPanel = clip;
  GameObject* lines = Child("Root", clipGo);
  window->mRoot = lines->transform();
  GameObject* line = Child("Line", lines);
  auto* item = line->AddComponent<ChatWindowItem>();
  // The tag starts 7 units inside the 400-wide background, at -193. The text starts 60 further
  // right at -133 and, being 326 wide, ends at 193, 7 short of the right edge.
  item->mChannelItem = GrowingLabel("Channel", line, {-193, 0, 0}, ChatMiniManager::fontSize, 8);
  // The pivot is the label's top-left corner, placed right of the channel tag:
  // set_pivot would keep the old corners and move the label's left edge out of the window.
  uikit::UILabel* content =
      Label("Content", line, {-133, 0, 0}, {.width = 326, .fontSize = ChatMiniManager::fontSize, .depth = 8});
  content->set_rawPivot(uikit::Pivot::TopLeft);
  item->mContentItem = content;
  window->mChatWindowItem = item;
  return root;
}

GameObject* BuildLoudSpeakerPopup() {
  GameObject* root = Child("LoudSpeakerPopup", nullptr);
  auto* popup = root->AddComponent<LoudSpeakerPopup>();
  Mask("Mask", root, 0);
  Sprite("Frame", root, {}, 560, 420, "frame_common", 1);
  popup->mTipLabel = Label("Tip", root, {0, 140, 0}, {.width = 480, .fontSize = 22});
  popup->mInputLabel = Input("Input", root, {0, 40, 0}, 460, 6, OneLine(440, 7, 22));
  popup->mCostSprite = Sprite("CostIcon", root, {-150, -50, 0}, 40, 40, "icon_dalaba_s", 6);
  popup->mCostLabel = Label("CostLabel", root, {-40, -50, 0}, OneLine(160, 6, 20));
  popup->mCostText = Label("CostText", root, {110, -50, 0}, OneLine(160, 6, 20));
  popup->mBtnClose = Button("Close", root, {250, 180, 0}, 60, 60, "btn_close", 6);
  popup->mBtnSend = Captioned("Send", root, {0, -140, 0}, "Send", 160);
  return root;
}

GameObject* BuildRedPacketPopup() {
  GameObject* root = Child("RedPacketPopup", nullptr);
  auto* popup = root->AddComponent<RedPacketPopup>();
  Mask("Mask", root, 0);
  GameObject* center = Child("Center", root);
  Sprite("Frame", center, {}, 520, 560, "frame_red_packet", 1);
  Label("Title", center, {0, 230, 0}, OneLine(300, 6, 28), "Red packet");
  popup->mDropNameLabel = Label("DropName", center, {0, 150, 0}, OneLine(400, 6, 26));
  popup->mDropNumLabel = Label("DropNum", center, {0, 100, 0}, OneLine(400, 6, 22));
  // The list component sits on the same object as the tappable frame, so its collider is what
  // opens the list.
  GameObject* list = Tappable(Sprite("Channel", center, {0, 30, 0}, 240, 48, "input_frame", 5)->gameObject(), 240, 48);
  popup->mPopupList = list->AddComponent<uikit::UIPopupList>();
  popup->mRedPacketNoticeInput = Input("Blessing", center, {0, -50, 0}, 420, 6, OneLine(400, 7, 22));
  // RedPacketPopup has no fields for this button and the next, so code that wants them must find
  // them by name; renaming or moving them can break that.
  Button("ButtonClose", center, {230, 250, 0}, 60, 60, "btn_close", 6);
  Captioned("ButtonOk", center, {0, -180, 0}, "Send", 160);
  return root;
}

// An animated face: its frames "1".."4" (and "special" where a face has one) under the animation.
GameObject* BuildFace(const char* prefix, int number) {
  // For prefix hf and number 15 the code is hf_15, the root is face_hf_15 and the frames use
  // face_hf_15_1 to face_hf_15_4.
  const std::string code = std::string(prefix) + "_" + std::to_string(number);
  GameObject* root = Child("face_" + code, nullptr);
  GameObject* ani = Child("Ani", root);
  for (int f = 1; f <= kFaceFrames; ++f) {
    GameObject* frame = Sprite(std::to_string(f), ani, {}, 150, 150, "face_" + code + "_" + std::to_string(f), 5)->gameObject();
    // Only the first frame starts visible; otherwise all four would be drawn on top of each other
    // before the animation runs.
    frame->SetActive(f == 1);
  }
  if (code == "hf_15" || code == "hf_6") Sprite("special", ani, {40, 40, 0}, 60, 60, "face_" + code + "_special", 6);
  // The controller comes after the frames, so they are already in place as its children when it is
  // added.
  ani->AddComponent<FaceAniMationCtrl>();
  return root;
}

}  // namespace

// Builders are handed over, not built objects, so this has to run before anything asks for one of
// these paths.
void RegisterChat() {
  engine::Resources::RegisterPrefab(ChatPopup::kPath, BuildChatPopup);
  engine::Resources::RegisterPrefab(ChatMiniManager::kPrefab, BuildChatMini);
  engine::Resources::RegisterPrefab(LoudSpeakerPopup::kPath, BuildLoudSpeakerPopup);
  engine::Resources::RegisterPrefab(RedPacketPopup::kPath, BuildRedPacketPopup);
  // The faces' paths are the symbol table's (ChatCommon::mSymbols), made here
  // without building the table: chat builds it when a message needs it.
  for (const ChatCommon::FaceSet& set : ChatCommon::kFaceSets) {
    // The lambda copies prefix and n, so each path keeps its own pair; a reference would outlive
    // the loop variables. A count of 3 registers faces 1, 2 and 3, and a count of 0 none.
    const char* prefix = set.prefix;
    for (int n = 1; n <= set.count; ++n)
      engine::Resources::RegisterPrefab(ChatCommon::FacePath(prefix, n), [prefix, n] { return BuildFace(prefix, n); });
  }
}

}  // namespace SocialPrefabs
