/*
 * Builds reward lists by hand, opens the award popup on them in a test scene and checks the cards,
 * the choice and the closing. The fixture writes config rows, texts and pictures first; OpenSelect
 * then shows the popup and runs frames until its cards can be looked up. A confirmed choice comes
 * back through the bundle's callback into the fixture's vector, so a test can tell a card being
 * picked from an award being confirmed.
 */
#include "inventory/award_select_popup.h"

#include <gtest/gtest.h>

#include "engine/atomic_file.h"
#include "engine/media_fixtures_test_support.h"
#include "inventory/inventory_test_support.h"
#include "prefab_kit/layout_test_support.h"

namespace {

// One offered award. In these tests type 4 goes with a hero id and type 5 with a soul id.
struct Candidate {
  int dropIndex;
  int type;
  int id;
  int num;
};

// Each candidate gets a drop list of its own holding one prop, so a list of three candidates
// yields three cards. The id is written to both props_id and props_info_id.
std::shared_ptr<module_drop::PBMultiDropList> Candidates(std::initializer_list<Candidate> list) {
  auto drops = std::make_shared<module_drop::PBMultiDropList>();
  for (const Candidate& c : list) {
    auto* one = drops->add_drop_list();
    one->set_drop_index(c.dropIndex);
    auto* p = one->mutable_drop_list()->add_props_list();
    p->set_props_type(c.type);
    p->set_props_id(c.id);
    p->set_props_info_id(c.id);
    p->set_props_num(c.num);
  }
  return drops;
}

class AwardSelectTest : public invtest::Scene {
 protected:
  AwardSelectTest() {
    AddRows(ConfigFile::hero_config, "row { HeroId: 101 HeroName: \"Li\" ResId: 501 Color: 4 }\n"
                                     "row { HeroId: 102 HeroName: \"Wu\" ResId: 502 Color: 3 }\n"
                                     "row { HeroId: 103 HeroName: \"Qin\" ResId: 503 Color: 2 }\n");
    AddRows(ConfigFile::hero_res_config, "row { ResId: 501 ImgName: \"h501.png\" }\n"
                                         "row { ResId: 502 ImgName: \"h502.png\" }\n"
                                         "row { ResId: 503 ImgName: \"h503.png\" }\n");
    // Soul 40102 belongs to hero 102, which is why its card is later expected to carry the name
    // "Wu".
    AddRows(ConfigFile::soul_config, "row { soulId: 40102 heroId: 102 combineCount: 10 }\n");
    OpenWith({"HeroResConfig", "SoulConfig"});
    Texts("AwardSelectPopup_Tip=Pick one\nAwardSelectPopup_Title=Award\nPalace_AssignHaremShowString=Choose first\n"
          "Common_Multiply=*{0}\n");
    WriteRaw(AwardSelectPopup::kBackground, engine::media_fixtures::Jpeg(170, 420));
    for (const char* name : {"h501.png", "h502.png", "h503.png"}) WriteRaw(std::string("textures/heros/") + name, engine::media_fixtures::Png(200, 400));
  }
  // A separate void method because ASSERT_TRUE needs a void return. A failed write leaves only
  // this method, and the fixture's constructor goes on.
  void WriteRaw(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(engine::WriteFileAtomically(folders.data() / "Raw" / name, bytes));
  }
  // The callback captures the fixture and appends to its vector, so both the value and the number
  // of calls can be checked. With withCallback false the bundle has no "callback" key at all. The
  // frames run before the lookup to give the popup time to build its cards.
  AwardSelectPopup* OpenSelect(std::shared_ptr<module_drop::PBMultiDropList> list, bool withCallback = true) {
    auto b = std::make_shared<Bundle>();
    if (withCallback) b->setValue("callback", AwardSelectPopup::FCallBackInt([this](int i) { chosen.push_back(i); }));
    b->setValue("HeroList", std::move(list));
    pm().ShowPopup(AwardSelectPopup::kPath, b);
    Frames(4);
    return Open<AwardSelectPopup>(AwardSelectPopup::kPath);
  }
  // Gives null for an index past the end or an empty slot, so tests assert on the result before
  // they use it.
  static HaremPopup* Card(AwardSelectPopup* p, size_t i) {
    return i < p->cards().size() && p->cards()[i] ? p->cards()[i]->GetComponent<HaremPopup>() : nullptr;
  }
  std::vector<int> chosen;
};

TEST_F(AwardSelectTest, CandidatesSitSideBySideByTheirCount) {
  struct Row {
    const char* name;
    std::shared_ptr<module_drop::PBMultiDropList> list;
    std::vector<float> xs;
  };
  // One to three cards are spread evenly around x = 180: two stand at 60 and 300, three at 0, 180
  // and 360. Four cards get no spread and all stay at 0. An empty list still opens the popup, with
  // no cards in it.
  const std::vector<Row> rows = {
      {"one", Candidates({{0, 4, 101, 1}}), {180}},
      {"two", Candidates({{0, 4, 101, 1}, {1, 4, 102, 1}}), {60, 300}},
      {"three", Candidates({{0, 4, 101, 1}, {1, 4, 102, 1}, {2, 4, 103, 1}}), {0, 180, 360}},
      {"four", Candidates({{0, 4, 101, 1}, {1, 4, 102, 1}, {2, 4, 103, 1}, {3, 4, 101, 1}}), {0, 0, 0, 0}},
      {"none", Candidates({}), {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    AwardSelectPopup* p = OpenSelect(r.list);
    ASSERT_NE(p, nullptr);
    std::vector<float> xs;
    for (const auto& card : p->cards()) {
      ASSERT_TRUE(card);
      EXPECT_TRUE(card->activeSelf());
      xs.push_back(card->transform()->localPosition().x);
    }
    EXPECT_EQ(xs, r.xs);
    // Closed and given frames to go, so that the next row opens the popup anew with its own list.
    pm().ClosePopup(AwardSelectPopup::kPath);
    Frames(3);
  }
}

// Three cards side by side, the tip under them and the button lie on the frame's ground, and each picture
// stands on its card.
TEST_F(AwardSelectTest, TheCardsTheTipAndTheButtonLieInsideTheFrame) {
  AwardSelectPopup* p = OpenSelect(Candidates({{0, 4, 101, 1}, {1, 4, 102, 1}, {2, 4, 103, 1}}));
  ASSERT_NE(p, nullptr);
  Frames(3);
  const engine::Transform* frame = p->transform()->Find("Center/ScrollFrame(Clone)");
  ASSERT_NE(frame, nullptr);
  // OffFrame gives an empty string when nothing sticks out. Comparing with "" rather than testing
  // a bool puts the returned text into the failure message.
  EXPECT_EQ(prefab_kit::layout::OffFrame(frame, p->_labelTip->transform()), "");
  EXPECT_EQ(prefab_kit::layout::OffFrame(frame, p->_btnOK->transform()), "");
  for (size_t i = 0; i < 3; ++i) {
    HaremPopup* card = Card(p, i);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(prefab_kit::layout::OffFrame(frame, card->_background->transform()), "") << i;
    EXPECT_EQ(prefab_kit::layout::Overhang(card->_background->transform(), card->_haremPict->transform()), "") << i;
  }
}

TEST_F(AwardSelectTest, HeroAndSoulCardsAreFilled) {
  // Drop indices 7 and 8 differ from the card positions 0 and 1, so the mSelectIndex checks below
  // fail if a card stores its position instead.
  AwardSelectPopup* p = OpenSelect(Candidates({{7, 4, 101, 1}, {8, 5, 40102, 30}}));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_labelTip->text(), "Pick one");
  HaremPopup* hero = Card(p, 0);
  HaremPopup* souls = Card(p, 1);
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(souls, nullptr);
  EXPECT_EQ(hero->_haremName->text(), "Li");
  EXPECT_EQ(hero->mSelectIndex, 7);
  EXPECT_FALSE(hero->mGoSoulPart->activeSelf());
  EXPECT_NE(hero->_background->mainTexture(), nullptr);
  EXPECT_NE(hero->_haremPict->mainTexture(), nullptr);
  EXPECT_EQ(souls->_haremName->text(), "Wu");
  // The candidate carried 40102; the hero id 102 can only come from the soul row.
  EXPECT_EQ(souls->heroId(), 102);
  EXPECT_EQ(souls->mSelectIndex, 8);
  EXPECT_TRUE(souls->mGoSoulPart->activeSelf());
  // The amount 30 put into the Common_Multiply text "*{0}".
  EXPECT_EQ(souls->mLabelCount->text(), "*30");
  EXPECT_EQ(souls->_haremName->transform()->localPosition().y, HaremPopup::soulHeight);
}

TEST_F(AwardSelectTest, OnlyTheLastChoiceIsConfirmed) {
  // The indices start at 4 so that the confirmed value cannot be mistaken for a position in the
  // list.
  AwardSelectPopup* p = OpenSelect(Candidates({{4, 4, 101, 1}, {5, 4, 102, 1}, {6, 4, 103, 1}}));
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->cards().size(), 3u);
  // Confirming before a choice only toasts.
  p->_btnOK->SendMessage("OnClick");
  Frames(2);
  EXPECT_EQ(LastToast(), "Choose first");
  EXPECT_TRUE(IsOpen(AwardSelectPopup::kPath));
  HaremPopup* second = Card(p, 1);
  HaremPopup* first = Card(p, 0);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first, nullptr);
  second->_btnHaremSelect->SendMessage("OnClick");
  EXPECT_TRUE(second->_SelectedShow->activeSelf());
  // The second card was picked just before, so this click must both mark the first card and clear
  // the other mark.
  first->_btnHaremSelect->SendMessage("OnClick");
  EXPECT_TRUE(first->_SelectedShow->activeSelf());
  EXPECT_FALSE(second->_SelectedShow->activeSelf());
  EXPECT_EQ(p->selectIndex(), 4);
  // Picking a card must not report anything; the callback waits for the OK button.
  EXPECT_TRUE(chosen.empty());
  p->_btnOK->SendMessage("OnClick");
  Frames(3);
  // Comparing the whole vector also proves that the callback ran exactly once.
  EXPECT_EQ(chosen, std::vector<int>{4});
  EXPECT_FALSE(IsOpen(AwardSelectPopup::kPath));
}

TEST_F(AwardSelectTest, ClosingOrConfirmingWithoutACallbackCallsNothing) {
  AwardSelectPopup* p = OpenSelect(Candidates({{1, 4, 101, 1}}), false);
  ASSERT_NE(p, nullptr);
  HaremPopup* only = Card(p, 0);
  ASSERT_NE(only, nullptr);
  // The card is clicked, yet the confirm that follows still toasts "Choose first": without a
  // callback in the bundle the click does not count as a choice.
  only->OnInnnerChooseClick(nullptr);
  p->onConfirmOk(nullptr);
  Frames(2);
  EXPECT_EQ(LastToast(), "Choose first");
  // The failed confirm leaves the popup open, so it is closed here by the back key, which must not
  // report a choice either.
  EXPECT_TRUE(p->onBackKey());
  Frames(3);
  EXPECT_FALSE(IsOpen(AwardSelectPopup::kPath));
  EXPECT_TRUE(chosen.empty());
}

TEST_F(AwardSelectTest, AMissingSoulRowIsLoggedAndLeavesTheCardUnfilled) {
  AwardSelectPopup* p = OpenSelect(Candidates({{1, 5, 49999, 3}}));
  ASSERT_NE(p, nullptr);
  // The text is matched with its odd spacing, so a change to the logged message has to be made
  // here too.
  EXPECT_EQ(errorsLogged(" can not find soulId  , soulId :  49999"), 1);
  HaremPopup* card = Card(p, 0);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->_haremName->text(), "");
  // The candidate's drop index is 1, so 0 shows that filling stopped before the index was stored.
  EXPECT_EQ(card->mSelectIndex, 0);
}

TEST_F(AwardSelectTest, ABackgroundThatArrivesAfterThePopupIsGoneIsNotShown) {
  // The bundle is made here because OpenSelect runs four frames, and this test has to close the
  // popup after one.
  auto b = std::make_shared<Bundle>();
  b->setValue("HeroList", Candidates({{0, 4, 101, 1}}));
  pm().ShowPopup(AwardSelectPopup::kPath, b);
  Frame();
  AwardSelectPopup* p = Open<AwardSelectPopup>(AwardSelectPopup::kPath);
  ASSERT_NE(p, nullptr);
  pm().ClosePopup(AwardSelectPopup::kPath);
  // Leaves time for a late picture to arrive and, if it were still handled, to build cards.
  Frames(4);
  EXPECT_FALSE(IsOpen(AwardSelectPopup::kPath));
  // Searches from the UI root, since the popup pointer must not be used once the popup is closed.
  EXPECT_TRUE(uiRoot->GetComponentsInChildren<HaremPopup>(true).empty()) << "no cards for a popup that is gone";
}

}  // namespace
