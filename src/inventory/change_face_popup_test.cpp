/*
 * Drives the avatar popup against a fake photo service and reads the messages it sends. The fake
 * keeps each request unanswered until a test calls Answer, so the state before and after a reply
 * can be checked separately. SentIds is called once to drop the traffic of opening, and again to
 * see what an action sent.
 */
#include "inventory/change_face_popup.h"

#include <gtest/gtest.h>

#include "change_info/module_change_info.pb.h"
#include "inventory/inventory_services.h"
#include "inventory/inventory_test_support.h"
#include "prefab_kit/layout_test_support.h"
#include "ui/overlay/alert.h"
#include "uikit/draw_order.h"

namespace {

// Notes each request and keeps its callback. There is room for one callback only, so a second
// request replaces the first one's.
class FakePhotos final : public PlayerEdition {
 public:
  void selectHeroPhoto(const std::string& id, std::function<void(const std::string&)> done,
                       const std::string&) override {
    calls.push_back("select:" + id);
    pending = std::move(done);
  }
  void deleteHeroPhoto(const std::string& id, std::function<void(const std::string&)> done) override {
    calls.push_back("delete:" + id);
    pending = std::move(done);
  }
  void Answer(const std::string& result) {
    // The callback is moved out before it runs, so that a new request started from inside it can
    // store its own callback without losing it.
    auto f = std::move(pending);
    if (f) f(result);
  }
  std::vector<std::string> calls;
  std::function<void(const std::string&)> pending;
};

class ChangeFaceTest : public invtest::Scene {
 protected:
  ChangeFaceTest() {
    AddRows(ConfigFile::hero_config, "row { HeroId: 101 HeroName: \"Li\" ResId: 501 Color: 4 }\n"
                                     "row { HeroId: 301 HeroName: \"Fan\" ResId: 502 Color: 3 }\n"
                                     "row { HeroId: 302 HeroName: \"Jin\" ResId: 502 Color: 3 }\n");
    // Two selectable faces whose ids also exist as heroes above; with the own hero 101 they make
    // three avatars.
    AddRows(ConfigFile::hero_face_config, "row { faceId: 301 }\nrow { faceId: 302 }\n");
    OpenWith({"HeroResConfig", "HeroFaceConfig"});
    Texts("ChangeFacePopup_DeleteTip1=Delete the photo?\nChangeFacePopup_DeleteTip2=Delete it?\n");
    photos = std::make_shared<FakePhotos>();
    InventoryServices::SetEdition(photos);
    AddHeroes({playertest::Hero(1, 101)});
    // Role 1207 and server 12 make up the photo id "12_1207" expected in the upload test.
    player().roleId = 1207;
    player().isPhotoDataOpen = true;
    PlayerServices::platform().setServerId("12");
  }
  ChangeFacePopup* OpenPhotos() {
    pm().ShowPopup(ChangeFacePopup::kPath, nullptr);
    Frames(3);
    return Open<ChangeFacePopup>(ChangeFacePopup::kPath);
  }
  std::shared_ptr<FakePhotos> photos;
};

TEST_F(ChangeFaceTest, TheOwnHeroAndTheFacesWithTheMarkerOnTheWornOne) {
  // Set before opening, because the popup places its marker when it starts.
  player().cur_face_id = 302;
  ChangeFacePopup* p = OpenPhotos();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->cards().size(), 3u);
  EXPECT_EQ(p->cards().at(101)->faceId(), -1);
  EXPECT_EQ(p->cards().at(301)->faceId(), 301);
  EXPECT_TRUE(p->mIconCommon->activeSelf());
  EXPECT_EQ(p->mIconCommon->transform()->localPosition(), p->cards().at(302)->transform()->localPosition());
  EXPECT_FALSE(p->mIconSelf->activeSelf());
  EXPECT_TRUE(p->mBtnPost->activeSelf());
  EXPECT_FALSE(p->mBtnDelete->activeSelf());
  // The own hero's card wears the hero's id; a face card its face id.
  SentIds();
  p->cards().at(101)->OnClick();
  p->cards().at(301)->OnClick();
  const auto sent = SentIds();
  // Two clicks, two requests: one from the hero's own card and one from a face card. Other message
  // types do not disturb the count.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), module_change_info::ID_C2S_FACE_REPLACE_REQ), 2);
}

// The avatars, the own photo and the buttons all lie on the frame, clear of its title and rollers.
TEST_F(ChangeFaceTest, TheAvatarsPhotoAndButtonsLieInsideTheFrame) {
  ChangeFacePopup* p = OpenPhotos();
  ASSERT_NE(p, nullptr);
  engine::Transform* frame = p->mTransScrollRoot->Find("ScrollFrame(Clone)");
  ASSERT_NE(frame, nullptr);
  for (const auto& [id, card] : p->cards()) EXPECT_EQ(prefab_kit::layout::OffFrame(frame, card->transform()), "") << id;
  EXPECT_EQ(prefab_kit::layout::OffFrame(frame, p->mTransCardRoot->parent()), "");
  for (const auto& button : {p->mBtnPost, p->mBtnChange, p->mBtnDelete}) {
    // Upload is never shown together with change and delete, so each button is switched on for the
    // measurement and then put back.
    const bool shown = button->activeSelf();
    button->SetActive(true);
    EXPECT_EQ(prefab_kit::layout::OffFrame(frame, button->transform()), "") << button->name();
    button->SetActive(shown);
  }
  // A second row of avatars, 120 below the first, still lies above the own photo.
  engine::Transform* second = p->cards().at(301)->transform();
  // Three avatars fill only part of the first row of four. Moving one down by the row height of
  // 120 stands in for a fifth.
  const engine::Vector3 at = second->localPosition();
  second->set_localPosition({at.x, at.y - 120, at.z});
  EXPECT_EQ(prefab_kit::layout::OffFrame(frame, second), "");
  EXPECT_FALSE(prefab_kit::layout::Overlap(second, p->mTransCardRoot->parent()));
}

TEST_F(ChangeFaceTest, UploadingAPhotoSendsTheVersionOnlyOnSuccess) {
  ChangeFacePopup* p = OpenPhotos();
  ASSERT_NE(p, nullptr);
  p->onClickPost(nullptr);
  ASSERT_EQ(photos->calls, std::vector<std::string>{"select:12_1207"});
  // Clears what was sent so far, so the empty check after the failed answer speaks for that answer
  // alone.
  SentIds();
  photos->Answer("");
  EXPECT_TRUE(SentIds().empty());
  int warned = 0;
  for (const auto& e : log.entries()) warned += e.message.find(" post photo fail ") != std::string::npos;
  EXPECT_EQ(warned, 1);
  // The first callback was used up by the empty answer, so a new request is needed before "ok" can
  // be delivered.
  p->onClickPost(nullptr);
  photos->Answer("ok");
  EXPECT_EQ(SentIds().size(), 1u);
}

// The server's new version comes before the photo's download: the card fills the photo place at
// once and covers the add sign, which the download's reply then hides.
TEST_F(ChangeFaceTest, ThePhotosCardIsDrawnOverTheAddSign) {
  ChangeFacePopup* p = OpenPhotos();
  ASSERT_NE(p, nullptr);
  // Changed after opening, so the popup starts without a photo. LOCALPHOTO_CHANGE refreshes the
  // card but not the buttons, which keeps the add sign visible under the card, the very overlap
  // this test needs.
  player().Face_Version = 1;
  MsgManager::Instance().SendMsg(MsgID::LOCALPHOTO_CHANGE);
  engine::Transform* card = p->mTransCardRoot->Find("HeroCardS(Clone)");
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(p->mIconAdd->activeInHierarchy());
  Frames(1);
  // Every widget of the card is compared, since a single one left behind the add sign would let it
  // show through.
  for (const uikit::UIWidget* w : card->GetComponentsInChildren<uikit::UIWidget>())
    EXPECT_TRUE(uikit::DrawnOver(w, p->mIconAdd->GetComponent<uikit::UIWidget>())) << w->name();
}

TEST_F(ChangeFaceTest, WithAnOwnPhotoAFaceAsksToDeleteItFirst) {
  // The version is set before opening this time, so the popup starts with the photo worn and the
  // face marker hidden.
  player().Face_Version = 1;
  ChangeFacePopup* p = OpenPhotos();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->mIconSelf->activeSelf());
  EXPECT_FALSE(p->mIconCommon->activeSelf());
  EXPECT_TRUE(p->mBtnDelete->activeSelf());
  SentIds();
  p->cards().at(301)->OnClick();
  Frames(2);
  EXPECT_TRUE(photos->calls.empty());  // waits for the player's answer
  EXPECT_TRUE(pm().AlertExist());
  // Neither a delete nor a face change may go out while the question is still open.
  EXPECT_TRUE(SentIds().empty());
}

TEST_F(ChangeFaceTest, AFailedDeleteIsLoggedAndSendsNothing) {
  player().Face_Version = 1;
  ChangeFacePopup* p = OpenPhotos();
  ASSERT_NE(p, nullptr);
  SentIds();
  // The follow-up is empty but not null; the answer "fail" must end in the log without reporting a
  // new version.
  ChangeFacePopup::DeletePhoto([] {});
  photos->Answer("fail");
  EXPECT_EQ(errorsLogged(" Photo Delete faild !"), 1);
  EXPECT_TRUE(SentIds().empty());
  bool after = false;
  ChangeFacePopup::DeletePhoto([&after] { after = true; });
  photos->Answer("success");
  EXPECT_TRUE(after);
  // The follow-up only sets a flag, so the single message comes from the version change itself.
  EXPECT_EQ(SentIds().size(), 1u);
}

}  // namespace
