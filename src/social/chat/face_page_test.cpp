// The face pages: sets and pages, swipes, emoji into the input, faces sent;
// and the frame animation every face carries.
#include "social/chat/face_page_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/instantiate.h"
#include "engine/registered_prefabs.h"
#include "engine/resources.h"
#include "social/chat/chat_common.h"
#include "social/chat/chat_popups.h"
#include "social/chat/chat_test_support.h"

namespace {

class FacePageTest : public chattest::Scene {
 protected:
  // Null when the chat did not open, so each test asserts the result before using it.
  FacePageManager* Faces() {
    popup = OpenChat();
    if (!popup) return nullptr;
    popup->ToggleFace();
    Frames(3);
    return popup->mFacePage.get();
  }
  // Looks a tab up by its object name, whereas the picker itself goes by the id of the tab's radio
  // button.
  engine::GameObject* Tab(FacePageManager* faces, const std::string& id) {
    for (const auto& tab : faces->mTabs)
      if (tab && tab->name() == "Tab_" + id) return tab.get();
    return nullptr;
  }
  // Lists the children in the order they were built; a null page gives an empty list.
  static std::vector<std::string> Cells(engine::GameObject* page) {
    std::vector<std::string> names;
    for (int i = 0; page && i < page->transform()->childCount(); ++i)
      names.push_back(page->transform()->GetChild(i)->gameObject()->name());
    return names;
  }
  ChatPopup* popup = nullptr;
};

TEST_F(FacePageTest, SetsArePagedAndSwipedAPageAtATime) {
  FacePageManager* faces = Faces();
  ASSERT_NE(faces, nullptr);
  EXPECT_EQ(faces->curPageId(), "hh") << "the first tab at wake";
  faces->OnChangeFace(Tab(faces, "wq"));
  // 21 faces at 8 a page.
  EXPECT_EQ(faces->pageCount(), 3);
  EXPECT_EQ(faces->points().size(), 3u);
  EXPECT_EQ(Cells(faces->Page(1)).size(), 8u);
  faces->onFacePress(true);  // the neighbours are built
  ASSERT_NE(faces->Page(2), nullptr);
  EXPECT_FLOAT_EQ(faces->Page(2)->transform()->localPosition().x, 640);
  // Moved 80 to the left: back to page 1.
  faces->mDragRoot->set_localPosition({-80, 0, 0});
  // 80 is within the threshold of 100, so the target is page 1 itself and the root slides back to
  // 0.
  faces->onFacePress(false);
  // The page number changes only when the slide has finished, so the frames have to run before it
  // is checked.
  Frames(4);
  EXPECT_EQ(faces->curPageNum(), 1);
  EXPECT_FLOAT_EQ(faces->mDragRoot->localPosition().x, 0);
  // A swipe to the right on page 1 stays there.
  faces->onFacePress(true);
  // 150 is past the threshold, but there is no page before the first.
  faces->mDragRoot->set_localPosition({150, 0, 0});
  faces->onFacePress(false);
  Frames(4);
  EXPECT_EQ(faces->curPageNum(), 1);
  // Two swipes to the left reach page 3, which holds faces 17 to 21.
  for (int page = 2; page <= 3; ++page) {
    faces->onFacePress(true);
    // Each drag continues from where the root came to rest. The first goes from 0 to -150 and
    // settles at -640; the second reaches -790, which puts page 2, lying at 640, at -150 again.
    faces->mDragRoot->set_localPosition({faces->mDragRoot->localPosition().x - 150, 0, 0});
    faces->onFacePress(false);
    Frames(4);
    EXPECT_EQ(faces->curPageNum(), page);
  }
  EXPECT_EQ(Cells(faces->Page(3)), (std::vector<std::string>{"face_17", "face_18", "face_19", "face_20", "face_21"}));
  EXPECT_EQ(faces->Page(1), nullptr) << "only the current page survives a swipe";
  faces->onFacePress(true);
  // Page 3 lies at 1280 and the root goes to -1430, so the offset is -150 once more, but no page
  // follows.
  faces->mDragRoot->set_localPosition({faces->mDragRoot->localPosition().x - 150, 0, 0});
  faces->onFacePress(false);
  Frames(4);
  EXPECT_EQ(faces->curPageNum(), 3) << "the last page stays the last";
}

TEST_F(FacePageTest, AnEmojiGoesIntoTheInputAndAFaceIsSent) {
  FacePageManager* faces = Faces();
  ASSERT_NE(faces, nullptr);
  faces->OnChangeFace(Tab(faces, "emoji"));
  EXPECT_EQ(faces->pageCount(), 2);
  popup->mChatInput->set_value("ab");
  engine::Transform* emoji = faces->Page(1)->transform()->Find("emoji_12");
  ASSERT_NE(emoji, nullptr);
  // Called only to empty the record, so that the check below sees just what the click sends.
  SentLines();
  faces->FaceClick(emoji->gameObject());
  // The code is appended to the text already typed.
  EXPECT_EQ(popup->mChatInput->value(), "ab#12s#");
  EXPECT_TRUE(SentLines().empty());
  EXPECT_TRUE(faces->gameObject()->activeSelf()) << "the picker stays open";

  faces->OnChangeFace(Tab(faces, "hh"));
  engine::Transform* face = faces->Page(1)->transform()->Find("face_5");
  ASSERT_NE(face, nullptr);
  faces->FaceClick(face->gameObject());
  auto lines = SentLines();
  ASSERT_EQ(lines.size(), 1u);
  // Built from the name "face_hh_5" of the animated object inside the cell.
  EXPECT_EQ(lines[0].content(), "#hh_5#");
  // A face travels as an ordinary word message; its code alone marks it as a face.
  EXPECT_EQ(lines[0].content_type(), 1);
  EXPECT_FALSE(popup->isFaceOpen);
  Frames(4);
  EXPECT_FALSE(faces->gameObject()->activeSelf()) << "hidden once its fade ends";

  // Tab 3 is the private channel, where a face needs someone to go to. Without a target the click
  // ends in a toast.
  popup->SetTabIndex(3);
  popup->ToggleFace();
  Frames(3);
  faces->OnChangeFace(Tab(faces, "hh"));
  faces->FaceClick(faces->Page(1)->transform()->Find("face_5")->gameObject());
  EXPECT_TRUE(SentLines().empty()) << "no private target";
  EXPECT_EQ(LastToast(), "Pick someone to talk to");
}

TEST_F(FacePageTest, AFaceLoopsItsFramesEveryFifteenHundredths) {
  engine::GameObject* face = engine::Instantiate(engine::Resources::Load<engine::GameObject>("face_Ani/face_hf_15"));
  ASSERT_NE(face, nullptr);
  auto* ani = face->GetComponentInChildren<FaceAniMationCtrl>(true);
  ASSERT_NE(ani, nullptr);
  EXPECT_EQ(ani->aniName(), "face_hf_15");
  std::vector<int> frames;
  for (int i = 0; i < 10; ++i) {
    // Each step lasts exactly one frame time, which is enough to advance. The first only shows
    // frame 1, and with four frames in this prefab the fifth step wraps round to 1.
    Frame(0.15f);
    frames.push_back(ani->curFrame());
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2}));
  // This face hides its special part on frame 8 only, which a loop of four frames does not reach.
  EXPECT_TRUE(ani->transform()->Find("special")->gameObject()->activeSelf());
  // The tenth step ended on frame 2, so that child alone should be visible.
  EXPECT_TRUE(ani->transform()->Find("2")->gameObject()->activeSelf());
  EXPECT_FALSE(ani->transform()->Find("1")->gameObject()->activeSelf());
}

TEST(FaceSwitchTest, NumberedCodesBecomeMarkup) {
  EXPECT_TRUE(FaceSwitch::CheckFace("#7#"));
  EXPECT_FALSE(FaceSwitch::CheckFace("#22#"));
  // Two codes that touch become two separate tags, and the text before them is kept.
  EXPECT_EQ(FaceSwitch::ToFace("hi #2##3#"),
            "hi <img src='faces/face2_' fps=3 id='anim'><img src='faces/face3_' fps=3 id='anim'>");
  EXPECT_EQ(FaceSwitch::ToBlank("a b"), "a&nbsp;b");
  EXPECT_EQ(FaceSwitch::ToSize("x", 20), "<font size=20>x</font>");
  EXPECT_EQ(FaceSwitch::ToColor("x", "red"), "<font color=red>x</font>");
}

}  // namespace

namespace {

// Every emoticon code has its face prefab, and every face prefab is a code's.
TEST_F(FacePageTest, TheFacePrefabsAreTheSymbolTablesPaths) {
  std::vector<std::string> registered;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  for (const std::string& path : engine::RegisteredPrefabPaths())
    if (path.rfind("face_Ani/", 0) == 0) registered.push_back(path);
  std::vector<std::string> symbols;
  for (const auto& [code, path] : ChatCommon::mSymbols()) symbols.push_back(path);
  // Only the symbol paths are sorted here. The comparison is by position, so the registered paths
  // have to arrive in sorted order already.
  std::sort(symbols.begin(), symbols.end());
  EXPECT_EQ(registered, symbols);
  // 21 wq faces and 20 each of hf and hh.
  EXPECT_EQ(symbols.size(), 61u);
  auto* face = engine::Resources::Load<engine::GameObject>("face_Ani/face_wq_21");
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->name(), "face_wq_21");
  // The frames lie under "Ani", one level below the prefab root, which is why the animation
  // component takes its name from its parent.
  EXPECT_NE(face->transform()->Find("Ani/4"), nullptr);
}

}  // namespace
