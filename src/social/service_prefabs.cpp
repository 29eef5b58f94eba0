// The customer-service screens: the contact popup and the question popup with its two pages.
#include "engine/box_collider.h"
#include "engine/resources.h"
#include "social/service/eservice_popup.h"
#include "social/social_prefabs.h"
#include "prefab_kit/prefab_kit.h"
#include "widgets/controls/ui_radio_button.h"

namespace SocialPrefabs {

namespace {

using engine::GameObject;
using namespace prefab_kit;

// Builds the popup's fixed frame plus hidden patterns for its blocks, and hands each part to the
// component through its fields. The tests find a block's parts by the names "Title", "Label" and
// "BackGround", so renaming a child here breaks such lookups.
GameObject* BuildEServicePopup() {
  GameObject* root = Child("EServicePopup", nullptr);
  auto* popup = root->AddComponent<EServicePopup>();
  Mask("Mask", root, 0);
  popup->mBg1 = Sprite("Background", root, {}, 600, 860, "frame_common", 1)->gameObject();
  popup->mBg2 = Sprite("Paper", root, {0, -20, 0}, 560, 780, "frame_paper", 2)->gameObject();
  popup->mBtnClose = Button("Close", root, {270, 400, 0}, 60, 60, "btn_close", 6);
  GameObject* title = Child("UITitle", root, {0, 370, 0});
  Label("Label", title, {}, OneLine(300, 6, 28));
  Sprite("left", title, {-120, 0, 0}, 40, 20, "title_flower_left", 5);
  Sprite("right", title, {120, 0, 0}, 40, 20, "title_flower_right", 5);
  popup->mUITitle = title;
  GameObject* item = Child("ContentItem1", root);
  // The ground hangs from the block's place (a change of pivot keeps a widget's rectangle
  // where it was, so the place is set after it).
  uikit::UISprite* ground = Sprite("BackGround", item, {}, 520, 120, "cell_bg", 3);
  ground->set_pivot(uikit::Pivot::Top);
  // Moving the pivot of a 120-high ground from its centre to its top leaves the place at y 60.
  // Back at zero, the ground reaches from 0 down to -120.
  ground->transform()->set_localPosition({});
  Label("Title", item, {0, -30, 0}, OneLine(480, 6, 24));
  // The text sits in the middle of a box taller than its two lines: a block's button goes
  // 15 below the box's middle less half its height, under the text, inside the block.
  Label("Label", item, {0, -70, 0}, {.width = 480, .height = 70, .fontSize = 18, .overflow = Overflow::ShrinkContent});
  item->SetActive(false);
  popup->mContentItem1 = item;
  GameObject* closing = Child("ContentItem2", root);
  // Only the width is fixed. With the pivot at the top, a longer text grows downward.
  Label("Label", closing, {0, -10, 0}, {.width = 480, .fontSize = 18})->set_pivot(uikit::Pivot::Top);
  closing->SetActive(false);
  popup->mContentItem2 = closing;
  popup->mBtnCallGM = Button("CallGM", root, {}, 200, 52, "btn_common", 7, "", OneLine(180, 8, 20));
  // Hidden at the root until the popup puts it into a block.
  popup->mBtnCallGM->SetActive(false);
  return root;
}

// The depths rise from button (7) to highlight (8) to caption (9), so the caption stays readable
// when the highlight covers the button.
GameObject* TypeButton(const char* name, GameObject* parent, engine::Vector3 pos) {
  GameObject* go = Button(name, parent, pos, 150, 52, "btn_common", 7);
  Sprite("Selected", go, {}, 150, 52, "btn_common_on", 8);
  Label("Label", go, {}, OneLine(140, 9, 20));
  return go;
}

GameObject* QuestionEntry(GameObject* parent) {
  GameObject* entry = Child("EQuestionItem", parent);
  // The flag chooses the width: captions get 120, texts 360. A caption at -200 covers -260 to -140
  // and a text at 60 covers -120 to 240, which leaves 20 between them and keeps both inside the
  // 540-wide list. All six are created at y 0, so only their horizontal places are settled here.
  for (const auto& [label, text, x] :
       {std::tuple{"QuestionTypeLabel", false, -200.0f}, {"QuestionTypeText", true, 60.0f},
        {"QuestionContentLabel", false, -200.0f}, {"QuestionContentText", true, 60.0f},
        {"QuestionAnswerLabel", false, -200.0f}, {"QuestionAnswerText", true, 60.0f}}) {
    auto* l = Label(label, entry, {x, 0, 0}, {.width = text ? 360 : 120, .fontSize = 18, .depth = 8});
    l->set_pivot(uikit::Pivot::Top);
  }
  return entry;
}

GameObject* BuildEServiceQuestonPopup() {
  GameObject* root = Child("EServiceQuestonPopup", nullptr);
  auto* popup = root->AddComponent<EServiceQuestonPopup>();
  Mask("Mask", root, 0);
  Child("Center", root);
  GameObject* tabs = Child("Tabs", root, {0, 310, 0});
  for (int i = 0; i < 2; ++i) {
    // Tabs 180 wide at -100 and 100 cover -190 to -10 and 10 to 190, so they stand 20 apart.
    GameObject* tab = Button(i == 0 ? "TabGM" : "TabMyQuestion", tabs, {i == 0 ? -100.0f : 100.0f, 0, 0}, 180, 52,
                             "tab_off", 5);
    UIRadioButton* radio = ChosenTab(tab, 180, 52, 6);
    // The ids are the numbers of TabIndex: the first tab gets "1" for TabGM, the second "2" for
    // TabMyQuestion. A change of order here must keep the two in step.
    radio->id = std::to_string(i + 1);
    radio->group = "eservice";
    auto* label = Label("Label", tab, {}, OneLine(170, 7, 20));
    (i == 0 ? popup->mTabGMLabel : popup->mTabQuestionLabel) = label;
    popup->mTabs.emplace_back(tab);
  }
  // The page that sends a question.
  GameObject* gm = Child("GMPage", root);
  // The controls the page works with go to the page, while the captions around them go to the
  // popup.
  auto* page = gm->AddComponent<E_GMPage>();
  popup->mQuestionTypeLabel = Label("TypeLabel", gm, {-200, 260, 0}, OneLine(140, 6, 20));
  // Three buttons 150 wide, 160 apart, leave gaps of 10 and span -235 to 235.
  page->mQuestionTypeBtn1 = TypeButton("Type1", gm, {-160, 210, 0});
  page->mQuestionTypeBtn2 = TypeButton("Type2", gm, {0, 210, 0});
  page->mQuestionTypeBtn3 = TypeButton("Type3", gm, {160, 210, 0});
  // The send button's word, which the button's own caption already prints: not beside it too.
  popup->mQuestionCommitLabel = Label("CommitLabel", gm, {200, 260, 0}, OneLine(140, 6, 20));
  popup->mQuestionCommitLabel->gameObject()->SetActive(false);
  popup->mQuestionTitleLabel = Label("TitleLabel", gm, {-200, 140, 0}, OneLine(140, 6, 20));
  // The input covers -130 to 250 and starts exactly where the 140-wide caption at -200 ends.
  page->mQuestionTitleInput = Input("TitleInput", gm, {60, 140, 0}, 380, 5, OneLine(360, 6, 20));
  popup->mQuestionTitleInputLabel = Label("TitleHint", gm, {60, 100, 0}, OneLine(380, 6, 16));
  popup->mQuestionContentLabel = Label("ContentLabel", gm, {-200, 50, 0}, OneLine(140, 6, 20));
  page->mQuestionContentInput = Input("ContentInput", gm, {60, 50, 0}, 380, 5, OneLine(360, 6, 20));
  popup->mQuestionContentInputLabel = Label("ContentHint", gm, {60, 10, 0}, OneLine(380, 6, 16));
  page->mCommitBtn = Button("Commit", gm, {0, -60, 0}, 200, 60, "btn_common", 6);
  // As a child of the button, the caption moves and hides with it.
  popup->mButtonCommitLabel = Label("Label", page->mCommitBtn.get(), {}, OneLine(180, 7, 22));
  GameObject* notice = Child("Notice", gm, {0, -160, 0});
  // Each caption and its text within the frame, side by side.
  popup->mTiShiLabelLabel = Label("TiShiLabel", notice, {-165, 0, 0}, OneLine(150, 6, 18));
  // The caption ends at -90 and this text starts at -85, reaching 235. The two rows below use the
  // same places, each 40 lower.
  Label("TiShiText", notice, {75, 0, 0}, OneLine(320, 6, 18));
  popup->mWechatLabelLabel = Label("WechatLabel", notice, {-165, -40, 0}, OneLine(150, 6, 18));
  Label("WechatText", notice, {75, -40, 0}, OneLine(320, 6, 18));
  popup->mTelLabelLabel = Label("TelLabel", notice, {-165, -80, 0}, OneLine(150, 6, 18));
  Label("TelText", notice, {75, -80, 0}, OneLine(320, 6, 18));
  popup->mGMPage = page;
  // The page that lists the questions.
  GameObject* mine = Child("MyQuestionPage", root);
  auto* list = mine->AddComponent<E_MyQuestionPage>();
  list->count = Label("Count", mine, {180, 270, 0}, OneLine(220, 6, 20));
  Label("NoticeLabel", mine, {-100, 270, 0}, OneLine(320, 6, 18));
  Label("NoticeLabel2", mine, {0, -330, 0}, OneLine(480, 6, 16));
  // The area covers y 240 down to -280, which keeps it clear of the notice at -330.
  GameObject* area = ScrollArea("List", mine, {0, -20, 0}, 540, 520, 3);
  // The area reaches 260 above its own centre, so the first entry starts 10 below its upper edge.
  list->mDragRoot = Child("DragRoot", area, {0, 250, 0})->transform();
  // The pattern hangs from the page, not from the drag root, so it isn't among the entries laid
  // out there.
  list->mEQuestionItem = QuestionEntry(mine);
  // The popup opens on the sending page, and a tab change reveals this one.
  mine->SetActive(false);
  popup->mQuestionPage = list;
  return root;
}

}  // namespace

// Has to run before either popup is shown by its path. The builders are passed as functions under
// the same kPath constants that are used to open the screens.
void RegisterService() {
  engine::Resources::RegisterPrefab(EServicePopup::kPath, BuildEServicePopup);
  engine::Resources::RegisterPrefab(EServiceQuestonPopup::kPath, BuildEServiceQuestonPopup);
}

}  // namespace SocialPrefabs
