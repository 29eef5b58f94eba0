// The customer-service screens against a support desk on 127.0.0.1: the
// contact blocks, sending a question (its checks, its answer, no double
// filing) and the list of questions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/config_test_support.h"
#include "core/media/http_transport.h"
#include "engine/game_object.h"
#include "login/bridge/platform_interface.h"
#include "player/model/player_data.h"
#include "prefab_kit/layout_test_support.h"
#include "social/service/eservice_config_loader.h"
#include "social/service/eservice_popup.h"
#include "social/social_test_support.h"
#include "tools/httpserver/http_server.h"
#include "widgets/controls/ui_radio_button.h"

namespace {

// Each test gets its own local HTTP server and its own configuration files, whose desk addresses
// point to that server. The screens thus run their real requests, and a test can both choose the
// answers and inspect what arrived. Tests set the answers with `desk->On` before the action that
// sends the request.
class ServicePagesTest : public socialtest::Scene {
 protected:
  ServicePagesTest() {
    InstallHttpTransport();
    httpserver::HttpServer::Options options;
    options.lifetimeSeconds = 60;
    desk = std::make_unique<httpserver::HttpServer>(options);
    EXPECT_TRUE(desk->Start());
    EServiceConfigLoader::Reset();
    // The texts are short and distinct, so a toast or label shows which key it came from. The
    // maximum of 3 differs from the page's default of 10, which proves that the configured value
    // is used.
    Write("gameconfig/serviceConfig.txt",
          "EService_Title_Notice = title?\nEService_Title_Notice1 = title short\nEService_Content_Notice = text?\n"
          "EService_Content_Notice1 = text short\nEService_Commit_Back1 = sent\nEService_Commit_Back2 = not sent\n"
          "EService_Max_Count = 3\nECurQuestion = {0} of {1}\nEServer_GMPage_Question_Type2 = Pay\n"
          "EService_GMAnser_Text = waiting\nEService_Popup_Label1 = One\nEService_Popup_Label4 = VIP\n"
          // the send button's caption and the label the shipped file gives the same word
          "EService_Commit = Send\nEServer_GMPage_Question = Send\n");
    // The server's own address goes into this file, so the server has to be running before the
    // file is written.
    Write("gameconfig/gameConfig.txt", "GameID=7\nEServiceInsertQuestionURL=" + desk->Url("/insert") +
                                           "\nEServiceQueryQuestionURL=" + desk->Url("/list") + "\n");
    // Both loads report through callbacks, so frames are run until each has reported at least
    // once. Opening a screen earlier could find its texts or addresses absent.
    int loaded = 0;
    EServiceConfigLoader::Load([&loaded] { ++loaded; });
    int inited = 0;
    PlatFormInterface::Instance()->Init([&inited] { ++inited; });
    EXPECT_TRUE(Until([&] { return loaded > 0 && inited > 0; }));
    // The player's id and role name, which the sending test expects to find in the request.
    PlatFormInterface::Instance()->getUser().uid = "u1";
    PlayerData::Instance().roleName = "AB";
  }
  ~ServicePagesTest() override {
    desk->Stop();
    EServiceConfigLoader::Reset();
  }
  void Write(const std::string& name, const std::string& text) {
    const std::filesystem::path file = folders.data() / "Raw" / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // Runs frames until the condition holds. It is tested before the first frame, so a condition
  // already met costs nothing, and once more after the last, so one met by the final frame still
  // counts. The sleep gives the server real time to answer: 300 frames wait at least 600 ms.
  bool Until(const std::function<bool()>& done, int frames = 300) {
    for (int i = 0; i < frames && !done(); ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  EServiceQuestonPopup* OpenQuestions() { return Show<EServiceQuestonPopup>(EServiceQuestonPopup::kPath); }
  // Counts by path, so a request to the other address doesn't disturb the number.
  size_t Gets(const std::string& path) {
    size_t n = 0;
    for (const auto& r : desk->requests()) n += r.path == path;
    return n;
  }
  std::unique_ptr<httpserver::HttpServer> desk;
};

TEST_F(ServicePagesTest, AQuestionIsCheckedBeforeItIsSent) {
  EServiceQuestonPopup* popup = OpenQuestions();
  ASSERT_NE(popup, nullptr);
  // The open page's tab, the question page's, is drawn lit.
  ASSERT_EQ(popup->mTabs.size(), 2u);
  EXPECT_TRUE(prefab_kit::layout::LitTab(popup->mTabs[0].get()));
  EXPECT_FALSE(prefab_kit::layout::LitTab(popup->mTabs[1].get()));
  // The send button's caption is the page's one "Send": no second one stands beside the button.
  ASSERT_NE(popup->mButtonCommitLabel, nullptr);
  // The fixture gives the button's caption and the separate commit label the same word. If that
  // label were visible too, the count below would be 2.
  const std::string send = popup->mButtonCommitLabel->text();
  ASSERT_FALSE(send.empty());
  int sends = 0;
  for (const uikit::UILabel* label : popup->gameObject()->GetComponentsInChildren<uikit::UILabel>())
    sends += label->gameObject()->activeInHierarchy() && label->enabled() && label->text() == send;
  EXPECT_EQ(sends, 1) << "\"" << send << "\" printed " << sends << " times";
  E_GMPage* page = popup->mGMPage.get();
  ASSERT_NE(page, nullptr);
  // Each row breaks one rule and keeps the other input valid, so the toast names the check that
  // stopped it. The minimum length is 6: "12345" is refused as a title, while "123456" passes and
  // lets the text be checked.
  struct Row {
    const char* title;
    const char* text;
    const char* toast;
  } rows[] = {{"", "long enough", "title?"},
              {"12345", "long enough", "title short"},
              {"123456", "", "text?"},
              {"123456", "12345", "text short"}};
  for (const Row& r : rows) {
    page->mQuestionTitleInput->set_value(r.title);
    page->mQuestionContentInput->set_value(r.text);
    page->onCommtit();
    Frames(2);
    EXPECT_EQ(LastToast(), r.toast) << r.title << "/" << r.text;
  }
  // None of the four refused attempts may have reached the desk.
  EXPECT_TRUE(desk->requests().empty());
}

TEST_F(ServicePagesTest, AnAcceptedQuestionIsSentOnceAndClearsTheInputs) {
  // The extra null member shows that the reply may carry more than its result.
  desk->On("GET", "/insert", httpserver::Text(R"({"result": 1, "note": null})"));
  EServiceQuestonPopup* popup = OpenQuestions();
  ASSERT_NE(popup, nullptr);
  E_GMPage* page = popup->mGMPage.get();
  // Type 2 is chosen because the fixture names it "Pay", and both the number and that name are
  // looked for in the request.
  page->SetType(page->mQuestionTypeBtn2.get());
  EXPECT_EQ(page->quetionType(), 2);
  page->mQuestionTitleInput->set_value("123456");
  page->mQuestionContentInput->set_value("a line\nand more");
  page->onCommtit();
  page->onCommtit();  // a second tap while the first is on its way
  // No frame has run yet, so the page must have marked itself busy within onCommtit. That mark is
  // what turns the second tap away.
  EXPECT_TRUE(page->submitting());
  ASSERT_TRUE(Until([&] { return !page->submitting(); }));
  Frames(2);
  // Two taps gave one request. The assertion also makes sure there is an element to read on the
  // next line.
  ASSERT_EQ(Gets("/insert"), 1u);
  const httpserver::Request r = desk->requests()[0];
  EXPECT_EQ(r.Param("questionTypeId"), "2");
  // Param gives the decoded value, so the plain words are compared although the address carries
  // them as "%xx".
  EXPECT_EQ(r.Param("questionType"), "Pay");
  EXPECT_EQ(r.Param("gameRole"), "AB");
  EXPECT_EQ(r.Param("questionText"), "a line\nand more");
  EXPECT_EQ(r.Param("playerId"), "u1");
  EXPECT_EQ(r.Param("gameId"), "7");
  EXPECT_EQ(r.Param("MD5String"), question_desk::Md5Lower("u1"));
  EXPECT_EQ(LastToast(), "sent");
  // Clearing happens on acceptance; the next test shows that the inputs stay after a refusal.
  EXPECT_EQ(page->mQuestionTitleInput->value(), "");
  EXPECT_EQ(page->mQuestionContentInput->value(), "");
}

TEST_F(ServicePagesTest, ARefusedOrFailedQuestionKeepsTheInputs) {
  // One answer for each attempt: first a well-formed refusal, then a server error whose body is
  // not JSON. Both must end in the same toast.
  desk->On("GET", "/insert", std::vector<httpserver::Answer>{httpserver::Text(R"({"result": 0})"),
                                                             httpserver::Text("oops", 500)});
  EServiceQuestonPopup* popup = OpenQuestions();
  ASSERT_NE(popup, nullptr);
  E_GMPage* page = popup->mGMPage.get();
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The inputs are filled anew each round, so the second attempt doesn't depend on what the
    // first left behind.
    page->mQuestionTitleInput->set_value("123456");
    page->mQuestionContentInput->set_value("123456");
    page->onCommtit();
    // The page must become free after a failure as well, or the player could not try again.
    ASSERT_TRUE(Until([&] { return !page->submitting(); }));
    Frames(2);
    EXPECT_EQ(LastToast(), "not sent") << attempt;
    EXPECT_EQ(page->mQuestionTitleInput->value(), "123456");
  }
  // One request for each attempt: a failed one isn't repeated by itself.
  EXPECT_EQ(Gets("/insert"), 2u);
}

TEST_F(ServicePagesTest, TheListShowsTheFirstQuestionsTopToBottom) {
  std::string body = "<Quillmoor><questions>";
  // Five questions are offered against a maximum of 3, and only the first has an answer.
  for (int i = 1; i <= 5; ++i)
    body += "<question><questionTypeId>2</questionTypeId><questionTitle>t" + std::to_string(i) +
            "</questionTitle><questionText>q</questionText><answerText>" + (i == 1 ? "yes" : "") +
            "</answerText></question>";
  body += "</questions></Quillmoor>";
  desk->On("GET", "/list", httpserver::Text(body));
  EServiceQuestonPopup* popup = OpenQuestions();
  ASSERT_NE(popup, nullptr);
  // The popup opens on the sending page; the list page stays inactive until its tab is chosen.
  EXPECT_TRUE(popup->mGMPage->gameObject()->activeSelf());
  EXPECT_FALSE(popup->mQuestionPage->gameObject()->activeSelf());
  popup->OnChangeTabPage(popup->mTabs[1].get());
  E_MyQuestionPage* page = popup->mQuestionPage.get();
  EXPECT_FALSE(popup->mGMPage->gameObject()->activeSelf());
  // The list comes over HTTP, so the entries appear some frames after the tab change.
  ASSERT_TRUE(Until([&] { return !page->entries().empty(); }));
  EXPECT_EQ(page->Max_Count(), 3);
  // The desk sent five questions, yet neither number is 5: the count speaks of the entries shown
  // and the configured maximum.
  EXPECT_EQ(page->count->text(), "3 of 3");
  ASSERT_EQ(page->entries().size(), 3u);
  auto text = [](engine::GameObject* entry, const char* name) {
    return entry->transform()->Find(name)->gameObject()->GetComponent<uikit::UILabel>()->text();
  };
  EXPECT_EQ(text(page->entries()[0].get(), "QuestionTypeText"), "t1");
  EXPECT_EQ(text(page->entries()[0].get(), "QuestionAnswerText"), "yes");
  EXPECT_EQ(text(page->entries()[2].get(), "QuestionTypeText"), "t3");
  // An empty answer is replaced by the configured waiting text instead of leaving a blank.
  EXPECT_EQ(text(page->entries()[2].get(), "QuestionAnswerText"), "waiting");
  EXPECT_EQ(text(page->entries()[1].get(), "QuestionTypeLabel"), "Pay");
  // The y axis points up, so the entry further down has the smaller y.
  EXPECT_LT(page->entries()[1]->transform()->localPosition().y, page->entries()[0]->transform()->localPosition().y);
  EXPECT_EQ(Gets("/list"), 1u);
}

// The support desk's button stands under its block's text, clear of the next block's title and text.
TEST_F(ServicePagesTest, TheQuestionButtonLiesUnderItsBlocksText) {
  // The shipped text table has none of the desk's texts (the platform hands them over), so stand-ins of
  // the platform's length.
  Texts("EService_Popup_Label1=One\nEService_Popup_Label2=Two\nEService_Popup_Label3=Three\n"
        "EServicePopup_Text2=Send your question to the support desk; its answer appears under My questions.\n"
        "EServiceBbs_Text=Meet the other players of the palace in the game's forum.\n"
        "EService_Popup_ButtonLabel=Ask a question\n");
  auto* popup = Show<EServicePopup>(EServicePopup::kPath);
  ASSERT_NE(popup, nullptr);
  // Guards the indexes 1 and 2 used below.
  ASSERT_GE(popup->blocks().size(), 3u);
  engine::Transform* second = popup->blocks()[1]->transform();
  engine::Transform* third = popup->blocks()[2]->transform();
  // The prefab hangs this button from the popup's root. Finding it under the second block shows
  // that the popup has moved it there.
  engine::Transform* button = second->Find("CallGM");
  ASSERT_NE(button, nullptr);
  // The printed lines of a label, centred in its box as it draws them.
  auto printed = [](engine::Transform* t) {
    auto* label = t->gameObject()->GetComponent<uikit::UILabel>();
    const engine::Bounds box = prefab_kit::layout::Area(t);
    // The ratio of the label's drawn size to its width in widget units. If a label 480 wide covers
    // 240, k is 0.5, and printed text of 300 by 40 covers 150 by 20 about the same centre.
    const float k = box.size.x / static_cast<float>(label->width());
    return engine::Bounds(box.center, {label->printedSize().x * k, label->printedSize().y * k, 0});
  };
  const engine::Bounds area = prefab_kit::layout::Area(button);
  EXPECT_FALSE(prefab_kit::layout::Overlap(area, printed(second->Find("Label"))));
  EXPECT_FALSE(prefab_kit::layout::Overlap(area, printed(third->Find("Title"))));
  EXPECT_FALSE(prefab_kit::layout::Overlap(area, printed(third->Find("Label"))));
  // An empty string means that nothing sticks out, so the button lies wholly inside the ground of
  // its block.
  EXPECT_EQ(prefab_kit::layout::Overhang(prefab_kit::layout::Area(second->Find("BackGround")), area), "");
  // Each block's text lies under its title and inside its ground.
  for (const auto& block : popup->blocks()) {
    engine::Transform* label = block->transform()->Find("Label");
    engine::Transform* title = block->transform()->Find("Title");
    engine::Transform* ground = block->transform()->Find("BackGround");
    // The closing block has only a label, so there is no title or ground to compare it with.
    if (!label || !title || !ground) continue;
    EXPECT_FALSE(prefab_kit::layout::Overlap(printed(label), printed(title))) << block->name();
    EXPECT_EQ(prefab_kit::layout::Overhang(prefab_kit::layout::Area(ground), printed(label)), "") << block->name();
  }
}

TEST_F(ServicePagesTest, TheVipGroupShowsFromItsLevel) {
  // The group opens at level 5, so the two rounds below test the level just under the limit and
  // the limit itself.
  AddRows(ConfigFile::module_unlock_config, "row { ModuleKey: \"QQGROUP_OPEN\" OpenLevel: 5 }\n");
  OpenTables();
  for (int vip : {4, 5}) {
    PlayerData::Instance().vipLevel = vip;
    auto* popup = Show<EServicePopup>(EServicePopup::kPath);
    ASSERT_NE(popup, nullptr);
    // Three or four blocks, then the closing one.
    EXPECT_EQ(popup->blocks().size(), vip < 5 ? 4u : 5u) << vip;
    auto title = [&](size_t i) {
      return popup->blocks()[i]->transform()->Find("Title")->gameObject()->GetComponent<uikit::UILabel>()->text();
    };
    EXPECT_EQ(title(0), "One");
    // The VIP block comes fourth, at index 3, just before the closing block. At level 4 that index
    // holds the closing block, which has no title to read.
    if (vip >= 5) {
      EXPECT_EQ(title(3), "VIP");
    }
    // The popup is closed and a few frames pass before the next round opens one for the new level.
    popup->OnCloseHandle();
    Frames(3);
  }
}

}  // namespace

namespace {

TEST_F(ServicePagesTest, ATabWithoutAPageNumberShowsNeitherPage) {
  EServiceQuestonPopup* popup = OpenQuestions();
  ASSERT_NE(popup, nullptr);
  auto* radio = popup->mTabs[1]->GetComponent<UIRadioButton>();
  ASSERT_NE(radio, nullptr);
  // The prefab gives the tabs the ids "1" and "2", from which the page is chosen. A word is no
  // page number, so both pages are hidden.
  radio->id = "mine";
  popup->OnChangeTabPage(popup->mTabs[1].get());
  EXPECT_FALSE(popup->mGMPage->gameObject()->activeSelf());
  EXPECT_FALSE(popup->mQuestionPage->gameObject()->activeSelf());
  // The tab is still lit: its state follows the tapped object, not the page found for it.
  EXPECT_TRUE(radio->isChecked());
  // A null tab must do no harm, and the tap after it must work as usual.
  popup->OnChangeTabPage(nullptr);
  popup->OnChangeTabPage(popup->mTabs[0].get());
  EXPECT_TRUE(popup->mGMPage->gameObject()->activeSelf());
  // Choosing the first tab releases the second, as the two share a group.
  EXPECT_FALSE(radio->isChecked());
}

}  // namespace
