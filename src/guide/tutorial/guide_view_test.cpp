#include "guide/tutorial/guide_view.h"

#include "engine/behaviour.h"
#include "guide/guide_test_support.h"
#include "guide/tutorial/guide_action_type.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/controls/focus_sprite.h"

namespace {

using guidetest::GuideWorld;

// A real button's reactions to what the guide forwards.
class TapCounter : public engine::Behaviour {
 public:
  TapCounter() {
    RegisterMethod("OnClick", &TapCounter::OnClick);
    RegisterMethod("OnPress", &TapCounter::OnPress);
  }
  TapCounter(const TapCounter& o) : TapCounter() { (void)o; }
  void OnClick() { ++clicks; }
  void OnPress(bool pressed) { presses += pressed ? 1 : 0; }
  int clicks = 0;
  int presses = 0;
};

class GuideViewTest : public GuideWorld {
 protected:
  void Start(const char* steps, const char* actions) {
    AddRows(ConfigFile::guide_action_config, steps);
    AddRows(ConfigFile::guide_talk_node_config, R"(row { TalkId: 5 Words: " Hello " TalkRes: "girl" Music: "m1" })");
    AddRows(ConfigFile::guide_config, std::string("row { GuideId: 20 MinLevel: 1 MaxLevel: 50 TriggerType: 0 "
                                                  "FuncPanel: \"panels/MainMenuPanel\" TabId: -1 ") +
                                          actions + " }");
    OpenGuideTables();
    player().level = 10;
    StartManager();
    OnPanel("panels/MainMenuPanel");
    Trigger(eGuideTrigger::ENTER_GAME);
    ASSERT_TRUE(manager()->IsGuiding());
    view = manager()->guideView();
    ASSERT_TRUE(view);
  }
  static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
  float MaskAlpha() { return view->m_screenMask->GetComponent<uikit::UISprite>()->alpha(); }
  bool TalkShown() { return view->m_talkNodeView->gameObject()->activeSelf(); }
  // A talk step placed against its target (a lantern, a building: up to 200 high,
  // centred on the click point): the gap between the talk box's near edge and the
  // target's, positive when they do not overlap.
  float TalkBoxClearance(int position) {
    constexpr float kTargetHalf = 100;
    // The target stands before the step acts: the box is placed against it then.
    Button("btn_go", engine::Vector3{100, 50, 0});
    Start(("row { GuideId: 1 GuideActionType: 5 PositionType: " + std::to_string(position) +
           " TalkNodeId: 5 ButtonKey: \"btn_go\" } row { GuideId: 2 GuideActionType: 0 }")
              .c_str(),
          "Actions: 1 Actions: 2");
    Seconds(0.3f);
    EXPECT_TRUE(TalkShown());
    const float click = view->mClickEffect->transform()->localPosition().y;
    engine::Transform* node = view->m_talkNodeView->m_node.get();
    engine::Transform* boxAt = node ? node->Find("Box") : nullptr;
    const auto* box = boxAt ? boxAt->GetComponent<uikit::UISprite>() : nullptr;
    if (!box) {
      ADD_FAILURE() << "the talk node has no box";
      return -1;
    }
    const float centre =
        view->m_talkNodeView->transform()->localPosition().y + node->localPosition().y + boxAt->localPosition().y;
    const float half = static_cast<float>(box->height()) / 2;
    return position == eGuidePosType::TOP ? (centre - half) - (click + kTargetHalf)
                                          : (click - kTargetHalf) - (centre + half);
  }

  GuideView* view = nullptr;
};

TEST_F(GuideViewTest, ATalkStepFollowsItsDelayAndStayTime) {
  Start("row { GuideId: 1 GuideActionType: 0 TalkNodeId: 5 Delay: 500 StayTime: 1000 } row { GuideId: 2 GuideActionType: 0 }",
        "Actions: 1 Actions: 2");
  // Locked and invisible during the delay.
  EXPECT_TRUE(On(view->m_screenMask));
  EXPECT_FLOAT_EQ(MaskAlpha(), 0);
  EXPECT_FALSE(TalkShown());
  EXPECT_FALSE(view->canNextStep());
  Seconds(0.4f);
  EXPECT_FALSE(TalkShown());
  Seconds(0.2f);
  // Acting: the 80 % mask, the talk box with its words and voice, the stay lock.
  EXPECT_FLOAT_EQ(MaskAlpha(), 0.8f);
  ASSERT_TRUE(TalkShown());
  EXPECT_EQ(view->m_talkNodeView->m_talkWords->text(), "Hello");
  EXPECT_EQ(view->m_talkNodeView->mPicture, "textures/guide/girl");
  EXPECT_EQ(outside->sounds.back(), "guide_talk_m1");
  EXPECT_TRUE(On(view->m_stayLock));
  EXPECT_TRUE(On(view->m_buttonSkip));
  Seconds(0.8f);
  EXPECT_TRUE(On(view->m_stayLock));
  Seconds(0.3f);
  EXPECT_FALSE(On(view->m_stayLock));
  EXPECT_FALSE(view->delayState());
  // A press anywhere advances.
  view->onPress(nullptr, true);
  EXPECT_EQ(manager()->currentUnit()->actionIndex(), 1);
}

TEST_F(GuideViewTest, AClickStepWaitsForItsButtonThenForwardsTheTap) {
  Start("row { GuideId: 1 GuideActionType: 1 ButtonKey: \"btn_go\" } row { GuideId: 2 GuideActionType: 0 }",
        "Actions: 1 Actions: 2");
  Seconds(1.0f);
  EXPECT_TRUE(view->isSkip());
  EXPECT_FALSE(On(view->mClickHand));
  Seconds(1.0f);
  // The button appears at 2 s: the hand and the press box are placed at once.
  engine::GameObject* button = Button("btn_go", engine::Vector3{100, 50, 0});
  auto* counter = button->AddComponent<TapCounter>();
  EXPECT_FALSE(view->isSkip());
  EXPECT_TRUE(On(view->mClickHand));
  EXPECT_EQ(view->clickButton(), button);
  ASSERT_TRUE(view->pressBox());
  EXPECT_TRUE(view->pressBox()->enabled);
  EXPECT_FLOAT_EQ(view->pressBox()->size.x, 80);
  EXPECT_TRUE(On(view->m_focusSprite));
  // Long after the skip limit nothing is skipped now.
  Seconds(4.0f);
  ASSERT_TRUE(manager()->IsGuiding());
  // Press and release: the guide moves on, then the real button is clicked.
  view->OnBoxPress(nullptr, true);
  EXPECT_EQ(counter->presses, 1);
  EXPECT_EQ(manager()->currentUnit()->actionIndex(), 0);
  view->OnBoxPress(nullptr, false);
  EXPECT_EQ(manager()->currentUnit()->actionIndex(), 1);
  EXPECT_EQ(counter->clicks, 1);
}

TEST_F(GuideViewTest, AMissingClickTargetIsSkippedAfterThreeSeconds) {
  Start("row { GuideId: 1 GuideActionType: 1 ButtonKey: \"never\" } row { GuideId: 2 GuideActionType: 0 }",
        "Actions: 1 Actions: 2");
  Seconds(2.8f);
  EXPECT_TRUE(manager()->IsGuiding());
  Seconds(0.5f);
  EXPECT_FALSE(manager()->IsGuiding());
  EXPECT_EQ(Done(), std::vector<int>{20});
}

// The skip is a tap on the skip button: with the button hidden nobody taps it, and the step waits.
TEST_F(GuideViewTest, AMissingTargetWaitsWhileTheSkipButtonIsHidden) {
  Start("row { GuideId: 1 GuideActionType: 1 ButtonKey: \"later\" } row { GuideId: 2 GuideActionType: 0 }",
        "Actions: 1 Actions: 2");
  view->IsHideSkip = true;
  Seconds(5.0f);
  EXPECT_FALSE(On(view->m_buttonSkip));
  ASSERT_TRUE(manager()->IsGuiding());
  EXPECT_EQ(manager()->currentUnit()->actionIndex(), 0);
  // Its button comes after all: the step goes on with it.
  Button("later", engine::Vector3{100, 50, 0});
  EXPECT_FALSE(view->isSkip());
  EXPECT_TRUE(On(view->mClickHand));
}

TEST_F(GuideViewTest, TheFocusHoleDarkensAroundTheTargetAndShrinksFrom480To240) {
  Start("row { GuideId: 1 GuideActionType: 1 ButtonKey: \"btn_go\" } row { GuideId: 2 GuideActionType: 0 }",
        "Actions: 1 Actions: 2");
  Seconds(0.2f);
  Button("btn_go", engine::Vector3{100, 50, 0});
  ASSERT_TRUE(On(view->m_focusSprite));
  auto* hole = view->m_focusSprite->GetComponent<FocusSprite>();
  ASSERT_NE(hole, nullptr) << "a dark layer with a hole, not a plain sprite";
  ASSERT_NE(hole->atlas(), nullptr);
  const engine::Vector3 target = view->mClickEffect->transform()->localPosition();
  EXPECT_NEAR(hole->FocusRect().x, target.x, 1e-3f);
  EXPECT_NEAR(hole->FocusRect().y, target.y, 1e-3f);
  EXPECT_GT(hole->FocusRect().width, 400) << "it starts wide";
  Seconds(0.25f);
  EXPECT_GT(hole->FocusRect().width, 250);
  EXPECT_LT(hole->FocusRect().width, 450);
  Seconds(0.35f);
  EXPECT_FLOAT_EQ(hole->FocusRect().width, 240);
  EXPECT_FLOAT_EQ(hole->FocusRect().height, 240);
  // The layer covers the whole screen and is drawn dark around the hole.
  EXPECT_GE(hole->width(), 1280);
  EXPECT_GE(hole->height(), 2280);
  EXPECT_LT(hole->color().a, 1);
  EXPECT_GT(hole->color().a, 0.5f);
  // Placed again at the same target: no new shrink.
  view->RefreshFocus();
  Seconds(1.0f / 30);
  EXPECT_FLOAT_EQ(hole->FocusRect().width, 240);
}

TEST_F(GuideViewTest, ATalkBoxPlacedAboveItsTargetStaysClearOfIt) { EXPECT_GE(TalkBoxClearance(eGuidePosType::TOP), 0); }

TEST_F(GuideViewTest, ATalkBoxPlacedBelowItsTargetStaysClearOfIt) { EXPECT_GE(TalkBoxClearance(eGuidePosType::BOTTOM), 0); }

TEST_F(GuideViewTest, AMissingTargetAfterALongStepStillWaitsItsOwnThreeSeconds) {
  Start("row { GuideId: 1 GuideActionType: 1 ButtonKey: \"btn_go\" } "
        "row { GuideId: 2 GuideActionType: 1 ButtonKey: \"never\" } row { GuideId: 3 GuideActionType: 0 }",
        "Actions: 1 Actions: 2 Actions: 3");
  Button("btn_go", engine::Vector3{100, 50, 0});
  // The player takes a while over the first step.
  Seconds(5.0f);
  ASSERT_EQ(manager()->currentUnit()->actionIndex(), 0);
  view->OnBoxPress(nullptr, true);
  view->OnBoxPress(nullptr, false);
  ASSERT_EQ(manager()->currentUnit()->actionIndex(), 1);
  // The next step's target is missing: its skip waits from its own start.
  Seconds(2.0f);
  EXPECT_TRUE(manager()->IsGuiding());
  EXPECT_EQ(manager()->currentUnit()->actionIndex(), 1);
  Seconds(2.0f);
  EXPECT_FALSE(manager()->IsGuiding());
}

TEST_F(GuideViewTest, TheLampKeyTakesTheStageAndTheHandMirrorsAtTheRightEdge) {
  ButtonBase::SetEnableStage(105);
  Start("row { GuideId: 1 GuideActionType: 1 ButtonKey: \"HEDENG\" Size { x: 60 y: 70 } }", "Actions: 1");
  Button("hedeng_105", engine::Vector3{10, 20, 0});
  Seconds(0.2f);
  EXPECT_EQ(view->currentStep()->buttonkey, "hedeng_105");
  ASSERT_TRUE(view->clickButton());
  EXPECT_FLOAT_EQ(view->pressBox()->size.y, 70);
  // Without a UI config the screen is 640 wide; the 80-wide hand (pivot centre) turns at 640 - 40 + 20.
  EXPECT_FALSE(view->CalcRotation(619.5f));
  EXPECT_TRUE(view->CalcRotation(620));
}

TEST_F(GuideViewTest, OnlyTheLastOfTwoStepsGivenWithinADelayActs) {
  Start("row { GuideId: 1 GuideActionType: 0 Delay: 500 } row { GuideId: 2 GuideActionType: 0 TalkNodeId: 5 Delay: 500 }",
        "Actions: 1 Actions: 2");
  Seconds(0.3f);
  manager()->GuideNextAction();
  Seconds(0.3f);
  EXPECT_FALSE(view->canNextStep());
  Seconds(0.3f);
  EXPECT_TRUE(view->canNextStep());
  EXPECT_EQ(view->currentStep()->GuideId, 2);
}

TEST_F(GuideViewTest, WaitingHidesTheViewAndRestartsItsDelay) {
  Start("row { GuideId: 1 GuideActionType: 0 Delay: 500 }", "Actions: 1");
  Seconds(0.3f);
  manager()->SetWaitState(true);
  EXPECT_FALSE(view->gameObject()->activeSelf());
  Seconds(1.0f);
  manager()->SetWaitState(false);
  EXPECT_TRUE(view->gameObject()->activeSelf());
  Seconds(0.3f);
  EXPECT_FALSE(view->canNextStep());
  Seconds(0.3f);
  EXPECT_TRUE(view->canNextStep());
}

}  // namespace
