/*
 * Shows alerts through the panel manager and checks queueing, placement, captions, answers and the
 * back key, for both the standard box and the dialog. The fixture's alert data writes each handler
 * call into a list, so a test can compare which handlers ran and in what order. Most checks wait a
 * frame first, because a box finds its widgets and is revealed during its first frame. After a
 * close, several frames pass before the old box is really gone.
 */
#include "ui/overlay/alert.h"

#include <gtest/gtest.h>

#include "core/language_util.h"
#include "core/mono_base.h"
#include "ui/ui_test_support.h"
#include "uikit/ui_event_listener.h"

namespace {

class AlertTest : public uitest::UIFramework {
 protected:
  // Each handler adds its name and its bound number to calls, so "cancel2" proves both that the
  // cancel handler ran and that it received its own argument.
  AlertDataPtr Data(const std::string& title, bool cancel, AlertMode mode = AlertMode::quene) {
    auto d = std::make_shared<AlertData>(title, "content of " + title, cancel);
    d->alertMode = mode;
    d->setOKHandler<int>([this](int v) { calls.push_back("ok" + std::to_string(v)); }, 1);
    d->setCancelHandler<int>([this](int v) { calls.push_back("cancel" + std::to_string(v)); }, 2);
    d->setCloseHandler<int>([this](int v) { calls.push_back("close" + std::to_string(v)); }, 3);
    return d;
  }
  // Null when no alert is up, and also when the one on screen is not an AlertCommon.
  AlertCommon* Shown() { return pm().curAlert() ? pm().curAlert()->GetComponent<AlertCommon>() : nullptr; }
  void Click(engine::GameObject* go) { uikit::UIEventListener::Get(go)->OnClick(); }
  std::vector<std::string> calls;
};

TEST_F(AlertTest, OneAlertAtATimeQueuedOrDropped) {
  pm().ShowAlert(Data("A", false));
  pm().ShowAlert(Data("B", false));
  pm().ShowAlert(Data("C", false, AlertMode::none));
  Frame();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->textTitle()->text(), "A");
  // A is on screen and B waits; C was shown with mode none while A was up, so it is not counted.
  EXPECT_EQ(pm().alertQueueLength(), 1u);
  engine::GameObject* other = engine::GameObject::Create("not the alert");
  // The object passed does not decide what is closed: even with an unrelated one, A ends and B
  // moves up from the queue.
  pm().CloseAlert(other);
  ASSERT_NE(Shown(), nullptr);
  Frame();
  EXPECT_EQ(Shown()->textTitle()->text(), "B");
  EXPECT_EQ(pm().alertQueueLength(), 0u);
}

TEST_F(AlertTest, TheAlertSitsOnTheAlertLayerAndShowsAfterItsFirstFrame) {
  pm().ShowAlert(Data("A", true));
  AlertCommon* a = Shown();
  EXPECT_EQ(a->transform()->parent(), config->alertCanvas.get());
  EXPECT_EQ(a->transform()->localPosition(), engine::Vector3(0, 0, -220));
  EXPECT_EQ(a->GetComponent<uikit::UIPanel>()->depth(), PanelManager::alert_depth);
  // Awake has already run inside ShowAlert and set the alpha to 0; delayShow raises it to 1 at the
  // end of the next frame.
  EXPECT_EQ(a->offsetPanel()->alpha(), 0);
  Frame();
  EXPECT_EQ(a->offsetPanel()->alpha(), 1);
  EXPECT_TRUE(a->buttonCancel()->gameObject()->activeSelf());
}

TEST_F(AlertTest, WithoutCancelTheOkButtonMovesAndTakesTheDefaultCaption) {
  LanguageUtil::Instance();
  auto d = std::make_shared<AlertData>("t", "c", false);
  // An empty caption is treated like an unset one, so the default text is expected below.
  d->labelOK = "";
  pm().ShowAlert(d);
  Frame();
  AlertCommon* a = Shown();
  EXPECT_FALSE(a->buttonCancel()->gameObject()->activeSelf());
  EXPECT_EQ(a->buttonOK()->localPosition().x, 60);
  EXPECT_EQ(a->buttonOK()->Find("Label")->gameObject()->GetComponent<uikit::UILabel>()->text(),
            LanguageUtil::Get("Common_OK"));
}

TEST_F(AlertTest, FocusGivesTheMirroredOkBackgroundItsHighlight) {
  for (bool focus : {false, true}) {
    SCOPED_TRACE(focus ? "focus" : "plain");
    auto d = std::make_shared<AlertData>("t", "c", true);
    d->focusOK = focus;
    pm().ShowAlert(d);
    Frame();
    AlertCommon* a = Shown();
    ASSERT_NE(a->mOkButtonBkImg.get(), nullptr);
    EXPECT_EQ(a->mOkButtonBkImg->gameObject(), a->buttonOK()->gameObject());
    // With focus the sprite name is replaced by the box's focus name; without it the prefab's name
    // must survive.
    EXPECT_EQ(a->mOkButtonBkImg->spriteName(), focus ? "btn_focus_half" : "btn_common_half");
    pm().CloseAlert(a->gameObject());
    // Lets the closed box fade out before the second round shows the next one.
    Frames(8);
  }
}

TEST_F(AlertTest, AnswersCallTheirHandlersThenClose) {
  struct Case {
    const char* input;
    std::vector<std::string> calls;
  };
  // OK and Cancel run just their own handler, and the mask acts like the close button. The back
  // key is the one input that runs two, cancel before close.
  const Case cases[] = {
      {"ButtonOK", {"ok1"}},
      {"ButtonCancel", {"cancel2"}},
      {"ButtonClose", {"close3"}},
      {"Mask", {"close3"}},
      {"back key", {"cancel2", "close3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    calls.clear();
    pm().ShowAlert(Data("A", true));
    Frame();
    // Watches the object itself: AlertExist is false straight after the answer, but the box is
    // destroyed only after its fade.
    engine::Ref<engine::GameObject> alert(pm().curAlert());
    if (std::string(c.input) == "back key") {
      EXPECT_TRUE(BackKeyManager::Instance().onBackKey());
    } else {
      Click(TransformUtil::GetTransformByNameInChildren(alert->transform(), c.input, true)->gameObject());
    }
    EXPECT_EQ(calls, c.calls);
    EXPECT_FALSE(pm().AlertExist());
    Frames(8);
    EXPECT_FALSE(alert) << "faded out and destroyed";
  }
}

// With handleBackKey false the alert neither closes nor calls a handler, yet the key still reports
// true, so nothing behind the alert reacts to it.
TEST_F(AlertTest, WithoutBackKeyHandlingTheKeyIsSwallowed) {
  auto d = Data("A", true);
  d->handleBackKey = false;
  pm().ShowAlert(d);
  Frame();
  EXPECT_TRUE(BackKeyManager::Instance().onBackKey());
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(pm().AlertExist());
}

TEST_F(AlertTest, AHandlerThatShowsAnotherAlertFindsThisOneStillShown) {
  auto d = std::make_shared<AlertData>("A", "c", true);
  auto second = std::make_shared<AlertData>("B", "c", false);
  auto dropped = std::make_shared<AlertData>("C", "c", false);
  dropped->alertMode = AlertMode::none;
  // The handler runs while A is still on screen, so B is queued and C, with mode none, is dropped.
  // A then closes, and B comes up with the queue empty.
  d->setCancelHandler<int>([this, second, dropped](int) {
    pm().ShowAlert(second);
    pm().ShowAlert(dropped);
  }, 0);
  pm().ShowAlert(d);
  Frame();
  Click(Shown()->buttonCancel()->gameObject());
  Frame();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->textTitle()->text(), "B");
  EXPECT_EQ(pm().alertQueueLength(), 0u);
}

TEST_F(AlertTest, AMissingQueuedAlertPrefabIsDroppedAndTheNextShown) {
  pm().ShowAlert(Data("A", false));
  auto broken = Data("broken", false);
  // The bad path does no harm while the alert waits, since A is on screen; it matters only when
  // the alert's turn comes. The queue must then go on to C instead of stopping.
  broken->alertPerfab = "panels/NoSuchAlert";
  pm().ShowAlert(broken);
  pm().ShowAlert(Data("C", false));
  Frame();
  pm().CloseAlert(nullptr);
  Frame();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->textTitle()->text(), "C");
}

TEST_F(AlertTest, TheDialogDecidesItsCancelButtonByHandlerAndCaption) {
  // The data asks for a Cancel button but has neither a cancel handler nor a caption, and the
  // dialog goes by those two. So the button is hidden and OK sits at x = 80.
  auto d = std::make_shared<AlertData>("t", "c", true);
  d->alertPerfab = FrameworkPrefabs::kAlertDialog;
  d->labelOK = "";
  d->tips = "a tip";
  pm().ShowAlert(d);
  Frame();
  auto* dialog = pm().curAlert()->GetComponent<AlertDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->_buttonCancel->gameObject()->activeSelf());
  EXPECT_EQ(dialog->_buttonOk->transform()->localPosition().x, 80);
  // The dialog writes the empty caption as given, where AlertCommon would use its default text.
  EXPECT_EQ(dialog->_buttonOk->gameObject()->GetComponentInChildren<uikit::UILabel>(true)->text(), "");
  EXPECT_EQ(dialog->_labelTips->text(), "a tip");
  EXPECT_EQ(dialog->panel()->alpha(), 1);
}

TEST_F(AlertTest, TheDialogExtraWindowIsFilledByTheCaller) {
  auto d = std::make_shared<AlertData>("t", "text beside the icon", false);
  d->alertPerfab = FrameworkPrefabs::kAlertDialog;
  // The dialog hides the window before calling this, so the function has to activate it as well as
  // fill it.
  d->setInitHandler([](ExternBaseWnd* wnd, AlertData* data) {
    wnd->_labelContent->set_text(data->content);
    wnd->gameObject()->SetActive(true);
  });
  pm().ShowAlert(d);
  Frame();
  auto* dialog = pm().curAlert()->GetComponent<AlertDialog>();
  EXPECT_FALSE(dialog->_labelContent->gameObject()->activeSelf());
  EXPECT_TRUE(dialog->_externWnd->gameObject()->activeSelf());
  EXPECT_EQ(dialog->_externWnd->_labelContent->text(), "text beside the icon");
}

}  // namespace
