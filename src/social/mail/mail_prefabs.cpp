// The mailbox and the mail content popup, laid out as the art does.
#include "engine/resources.h"
#include "social/mail/mail_content_popup.h"
#include "social/mail/mail_popup.h"
#include "social/social_prefabs.h"
#include "social/social_touch.h"
#include "ui/items/item_prefabs.h"
#include "prefab_kit/paper.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"

namespace SocialPrefabs {

namespace {

using engine::GameObject;
using namespace prefab_kit;

// The list area is 20 wider, which leaves 10 on either side of a row.
constexpr int kMailRowWidth = 540;
// Together with MailPopup::kRowGap this makes the step from row to row: 100 + 10 = 110.
constexpr int kMailRowHeight = 100;

GameObject* BuildMailPopup() {
  GameObject* root = Child("MailPopup", nullptr);
  auto* popup = root->AddComponent<MailPopup>();
  // Over the screen under it: a tap beside it reaches nothing there.
  Mask("Mask", root, 0);
  Paper(root, {}, 600, 820);
  Sprite("Frame", root, {}, 600, 820, "frame_common", 1);
  Label("Title", root, {0, 370, 0}, OneLine(300, 6, 28), "Mailbox");
  popup->mCloseBtn = Button("Close", root, {270, 380, 0}, 60, 60, "btn_close", 6);
  // At 680 high its upper edge lies at 340. The drag root below stands at 340 - 50 - 10 = 280, so
  // a row at y 0 under it has its top at 330, 10 below the edge. A change of height here has to be
  // carried over to that 340.
  GameObject* list = ScrollArea("List", root, {0, -20, 0}, kMailRowWidth + 20, 680, 2);
  popup->mMailListPanel = list;
  // Rows stand at x 640 in the list content, which the drag root moves back to the middle.
  popup->mMailListDragRoot = Child("DragRoot", list, {-640, 340 - kMailRowHeight / 2 - 10, 0})->transform();
  GameObject* content = Child("Content", list);
  GameObject* row = Tappable(Child("MailItem", content), kMailRowWidth, kMailRowHeight);
  auto* item = row->AddComponent<MailListItem>();
  // Its tap, copied with the row rather than added to each copy later.
  row->AddComponent<social_touch::Tap>();
  Sprite("Background", row, {}, kMailRowWidth, kMailRowHeight, "cell_bg", 3);
  // The scroll area itself, not the child named DragRoot, which only the popup refers to as
  // mMailListDragRoot.
  item->mDragRoot = list;
  item->mMailIcon = Sprite("MailIcon", row, {-220, 0, 0}, 64, 56, MailListItem::kUnreadSprite, 4);
  item->mTittleLabel = Label("Title", row, {-20, 22, 0}, OneLine(330, 5, 22));
  item->mNameLabel = Label("Sender", row, {-60, -24, 0}, OneLine(250, 5, 18));
  item->mTimeLabel = Label("Time", row, {170, -24, 0}, OneLine(150, 5, 18));
  item->mEnclosureIcon = Sprite("Enclosure", row, {225, 22, 0}, 40, 40, "icon_fujian", 5);
  popup->mMailItem = item;
  GameObject* notice = Child("Notice", root, {0, 40, 0});
  popup->notice = notice;
  popup->noticeLabel = Label("NoticeLabel", notice, {}, {.width = 460, .fontSize = 22});
  // Starts hidden; the popup activates it when there are no mails.
  notice->SetActive(false);
  popup->mget = Child("Get", root);
  return root;
}

GameObject* BuildMailContentPopup() {
  GameObject* root = Child("MailContentPopup", nullptr);
  auto* popup = root->AddComponent<MailContentPopup>();
  // Over the mailbox under it: a tap beside the letter reaches nothing there.
  Mask("Mask", root, 0);
  Paper(root, {}, 600, 820);
  Sprite("Frame", root, {}, 600, 820, "frame_common", 1);
  popup->BG_Girl = Texture("BG_Girl", root, {0, 120, 0}, 560, 420, 2);
  popup->mTittleLabel = Label("Title", root, {0, 360, 0}, OneLine(480, 6, 26));
  GameObject* text = Child("ContentLabelPanel", root, {0, 180, 0});
  popup->ContentLabelPanel = text;
  popup->mContentLabel = Label("Content", text, {}, {.width = 500, .fontSize = 22});
  // Kept apart from the strip so that it can be switched off on its own when a mail has no
  // attachments.
  popup->background = Sprite("StripBackground", root, {0, -200, 0}, 460, 120, "strip_bg", 3)->gameObject();
  GameObject* strip = Child("DropItemPanel", root, {0, -200, 0});
  // The strip has a panel of its own, so ItemRoot can slide while the window stands still: what
  // lies beyond x -210 to 210 is cut off.
  auto* clip = strip->AddComponent<uikit::UIPanel>();
  clip->set_depth(4);
  clip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  clip->set_baseClipRegion({0, 0, 420, 120});
  popup->DropItemPanel = strip;
  popup->ItemRoot = Child("ItemRoot", strip)->transform();
  // The model for the attachment slots, kept inactive and hung on the root, so it does not slide
  // with ItemRoot. If the slot prefab cannot be created, _proto stays unset.
  if (GameObject* proto = ItemPrefabs::Create(ItemPrefabs::kItemSlot, root->transform())) {
    proto->set_name("ItemProto");
    proto->SetActive(false);
    popup->_proto = proto;
  }
  // The arrows reach inwards to x 235 on either side, just clear of the strip background, which
  // ends at 230.
  popup->mLeft = Button("Left", root, {-255, -200, 0}, 40, 80, "btn_arrow_left", 6);
  popup->mRight = Button("Right", root, {255, -200, 0}, 40, 80, "btn_arrow_right", 6);
  popup->mGetBtn = Button("Get", root, {110, -330, 0}, 180, 60, "btn_common", 6, "Take all", OneLine(160, 7));
  popup->mBack = Button("Back", root, {-110, -330, 0}, 180, 60, "btn_common", 6, "Back", OneLine(160, 7));
  return root;
}

}  // namespace

// The body is panel and scroll view in one. The same w by h goes to the clip region and to
// Tappable, so the area that shows rows and the area that takes touches stay equal. It stands
// outside the unnamed namespace, so other prefab code can use it too.
GameObject* ScrollArea(const char* name, GameObject* parent, engine::Vector3 pos, int w, int h, int depth) {
  GameObject* body = Child(name, parent, pos);
  auto* panel = body->AddComponent<uikit::UIPanel>();
  panel->set_depth(depth);
  panel->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  panel->set_baseClipRegion({0, 0, static_cast<float>(w), static_cast<float>(h)});
  body->AddComponent<uikit::UIScrollView>();
  return Tappable(body, static_cast<float>(w), static_cast<float>(h));
}

// Hands over the two build functions without building anything, so it has to run before either
// popup is opened by its path.
void RegisterMail() {
  engine::Resources::RegisterPrefab(MailPopup::kPath, BuildMailPopup);
  engine::Resources::RegisterPrefab(MailContentPopup::kPath, BuildMailContentPopup);
}

}  // namespace SocialPrefabs
