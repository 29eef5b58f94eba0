/*
 * Drives the panel manager through a simulated UI and checks what ends up on screen, frame by
 * frame. Prefabs are registered under short paths with the behaviour a test needs, operations are
 * called directly or with a delay, and frames are then run so that starts, tweens, captures and
 * queued actions can happen. Many checks count entries in panelDatas(), where index 0 belongs to
 * the scene even before one exists, so one open popup gives a size of 2. Later fixtures cover the
 * blurred backdrop and the exact frame order of two overlapping scene changes.
 */
#include "ui/panel_manager.h"

#include <gtest/gtest.h>

#include "core/media/screen_shot.h"
#include "core/msg_manager.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "ui/ui_test_support.h"

namespace {

using uitest::PopupOptions;
using uitest::RecordingPanel;
using uitest::RegisterPanel;

class PanelManagerTest : public uitest::UIFramework {
 protected:
  // The hook appends every HUD change to hud, so tests can check how many changes were made as
  // well as their order.
  PanelManagerTest() {
    RegisterPanel("panels/Scene");
    RegisterPanel("panels/A");
    RegisterPanel("panels/B");
    RegisterPanel("panels/C");
    UIHooks::Get().setHudState = [this](bool shown) { hud.push_back(shown); };
  }
  // The index is the one in panelDatas(): 1 is the lowest popup.
  float Depth(size_t i) { return static_cast<float>(Popup(i)->GetComponent<uikit::UIPanel>()->depth()); }
  float Z(size_t i) { return Popup(i)->transform()->localPosition().z; }
  std::vector<bool> hud;
};

TEST_F(PanelManagerTest, RootsAreGivenOnce) {
  EXPECT_TRUE(pm().inited());
  try {
    pm().InitSceneRoot(config->contentCanvas.get(), config->popupCanvas.get(), config->alertCanvas.get());
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "already inited");
  }
  // Dropping the instance makes pm() hand out a manager without roots, so the null popup root is
  // what the next call is refused for.
  PanelManager::clearInstance();
  try {
    pm().InitSceneRoot(config->contentCanvas.get(), nullptr, config->alertCanvas.get());
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "parameter error");
  }
}

// Depth is 20 + 10 * index and z is -10 * index. A at index 1 gets 30 and -10, B gets 40 and -20,
// C gets 50. When A closes, B drops to index 1 and takes over 30 and -10.
TEST_F(PanelManagerTest, PopupsStackInDepthBandsAndRenumberWhenAMiddleOneCloses) {
  pm().ShowPopup("panels/A", nullptr);
  pm().ShowPopup("panels/B", nullptr);
  pm().ShowPopup("panels/C", nullptr);
  ASSERT_EQ(pm().panelDatas().size(), 4u);
  EXPECT_EQ(Depth(1), 30);
  EXPECT_EQ(Z(1), -10);
  EXPECT_EQ(Depth(2), 40);
  EXPECT_EQ(Z(2), -20);
  EXPECT_EQ(Depth(3), 50);
  EXPECT_EQ(pm().curPopupPath(), "panels/C");
  pm().ClosePopup("panels/A");
  ASSERT_EQ(pm().panelDatas().size(), 3u);
  EXPECT_EQ(pm().panelDatas()[1]->path(), "panels/B");
  EXPECT_EQ(Depth(1), 30);
  EXPECT_EQ(Z(1), -10);
  EXPECT_EQ(Depth(2), 40);
  EXPECT_EQ(Z(2), -20);
  EXPECT_EQ(pm().curPopupPath(), "panels/C");
  pm().ClosePopup("panels/C");
  EXPECT_EQ(pm().curPopupPath(), "panels/B");
}

// The size is 3, not 4, because the old entry of A leaves the stack when A is asked for again. B
// therefore sinks to index 1, and the single Initialize message shows that the panel on top was
// set up with the new bundle alone.
TEST_F(PanelManagerTest, ReopeningAnOpenPathMovesItToTheTopWithFreshArguments) {
  pm().ShowPopup("panels/A", nullptr);
  pm().ShowPopup("panels/B", nullptr);
  auto fresh = std::make_shared<Bundle>();
  fresh->setValue("n", 2);
  pm().ShowPopup("panels/A", fresh);
  Frame();
  ASSERT_EQ(pm().panelDatas().size(), 3u);
  EXPECT_EQ(pm().panelDatas()[1]->path(), "panels/B");
  EXPECT_EQ(pm().panelDatas()[2]->path(), "panels/A");
  EXPECT_EQ(Popup(2)->initializedBundle, fresh);
  EXPECT_EQ(Popup(2)->initializeMessages, 1);
}

// With a bound of 2 the kept list runs Scene, A; then A, B; then B, C. Closing C does not touch
// it. Reopening A gives C, A and lets B go although B is still open, and opening Scene2 gives A,
// Scene2.
TEST_F(PanelManagerTest, OnlyTheTemplatesOfTheScreensOpenedLastStayLoaded) {
  using engine::Resources;
  using Paths = std::deque<std::string>;
  // Taken as a baseline, since prefabs may be loaded before the test begins; only the difference
  // is checked at the end.
  const size_t loadedBefore = Resources::LoadedPrefabCount();
  pm().set_keptTemplates(2);
  pm().ChangePanel("panels/Scene", nullptr);
  pm().ShowPopup("panels/A", nullptr);
  EXPECT_EQ(pm().keptTemplates(), (Paths{"panels/Scene", "panels/A"}));
  pm().ShowPopup("panels/B", nullptr);
  EXPECT_FALSE(Resources::IsPrefabLoaded("panels/Scene")) << "the scene shows on without its template";
  pm().ShowPopup("panels/C", nullptr);
  EXPECT_FALSE(Resources::IsPrefabLoaded("panels/A"));
  EXPECT_TRUE(Resources::IsPrefabLoaded("panels/B"));
  EXPECT_TRUE(Resources::IsPrefabLoaded("panels/C"));
  pm().ClosePopup("panels/C");
  EXPECT_TRUE(Resources::IsPrefabLoaded("panels/C")) << "a screen closed a moment ago reopens from its template";
  // Reopened, a screen let go is built again from its prefab and becomes the latest.
  pm().ShowPopup("panels/A", nullptr);
  // Lets the new copy of A start, so that its Initialize message can be counted.
  Frame();
  ASSERT_EQ(pm().panelDatas().size(), 3u);
  EXPECT_EQ(Popup(2)->initializeMessages, 1);
  EXPECT_TRUE(Popup(1)->gameObject()->activeInHierarchy()) << "B stays open and whole";
  EXPECT_EQ(pm().keptTemplates(), (Paths{"panels/C", "panels/A"}));
  EXPECT_FALSE(Resources::IsPrefabLoaded("panels/B"));
  pm().ShowPopup("panels/A", nullptr);  // reopening the latest lets nothing go
  EXPECT_EQ(pm().keptTemplates(), (Paths{"panels/C", "panels/A"}));
  // A scene change counts as an open; a smaller bound lets go of the oldest at once.
  RegisterPanel("panels/Scene2");
  pm().ChangePanel("panels/Scene2", nullptr);
  // The change waits behind the mask, so frames are run until the path switches, for at most 100
  // steps.
  player.RunUntil([this] { return pm().GetCurrentScenePath() == "panels/Scene2"; }, 0.1f, 100);
  EXPECT_EQ(pm().keptTemplates(), (Paths{"panels/A", "panels/Scene2"}));
  pm().set_keptTemplates(1);
  EXPECT_FALSE(Resources::IsPrefabLoaded("panels/A"));
  EXPECT_TRUE(Resources::IsPrefabLoaded("panels/Scene2"));
  // Of all the prefabs opened here, only Scene2 is still loaded once the bound is 1.
  EXPECT_EQ(Resources::LoadedPrefabCount(), loadedBefore + 1);
}

// Drawn drops out of the kept list like any older path, yet its prefab stays loaded, because the
// atlas beside its root is shared with the open copy. The list alone therefore does not tell which
// prefabs are loaded.
TEST_F(PanelManagerTest, ATemplateWhoseCopiesShareItsObjectsIsKeptBeyondTheBound) {
  using engine::Resources;
  // Its factory made the atlas its copies draw with beside its root, as one made on first need is.
  static engine::Ref<engine::GameObject> atlas;
  Resources::RegisterPrefab("panels/Drawn", [] {
    atlas = engine::GameObject::Create("Atlas");
    auto* root = engine::GameObject::Create("Drawn");
    root->AddComponent<RecordingPanel>();
    return root;
  });
  // With a bound of 1, opening A already pushes Drawn off the list, and opening B pushes off A,
  // which has nothing beside its tree and is unloaded.
  pm().set_keptTemplates(1);
  pm().ShowPopup("panels/Drawn", nullptr);
  engine::GameObject* shown = pm().curPopup();
  pm().ShowPopup("panels/A", nullptr);
  pm().ShowPopup("panels/B", nullptr);
  EXPECT_FALSE(Resources::IsPrefabLoaded("panels/A"));
  EXPECT_TRUE(Resources::IsPrefabLoaded("panels/Drawn"));
  EXPECT_TRUE(atlas) << "the open copy still draws with it";
  EXPECT_TRUE(shown->alive());
  EXPECT_EQ(pm().keptTemplates(), std::deque<std::string>{"panels/B"});
  atlas = nullptr;
}

// An unknown path and an empty one are both ignored without an exception; the 2 entries left are
// the scene's place and A.
TEST_F(PanelManagerTest, ClosingAPathThatIsNotOpenChangesNothing) {
  pm().ShowPopup("panels/A", nullptr);
  pm().ClosePopup("panels/Z");
  pm().ClosePopup("");
  EXPECT_EQ(pm().panelDatas().size(), 2u);
}

// The direct call throws to its caller, unlike the delayed form, whose failure is caught and
// logged by Update. The name Bare(Clone) shows that the missing component is noticed on the copy,
// after instantiation, and still no entry may remain in the stack.
TEST_F(PanelManagerTest, PrefabFaultsAreRaisedAndLeaveNoEntry) {
  engine::Resources::RegisterPrefab("panels/Bare", [] { return engine::GameObject::Create("Bare"); });
  struct Case {
    const char* path;
    const char* error;
  };
  for (const Case& c : {Case{"panels/Missing", "cannot find popup"}, Case{"panels/Bare", "no PanelBase found in Bare(Clone)"}}) {
    SCOPED_TRACE(c.path);
    try {
      pm().ShowPopup(c.path, nullptr);
      FAIL();
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
    EXPECT_EQ(pm().panelDatas().size(), 1u);
  }
}

// What lies below a full-screen popup is hidden by a zero scale, not by deactivation, so the scale
// is what is checked. The HUD hook must fire once on opening and once on closing; opening and
// closing A on top in between must not add a call.
TEST_F(PanelManagerTest, FullScreenPopupHidesHudAndEverythingBelowUntilClosed) {
  RegisterPanel("panels/Full", PopupOptions{.style = PopupStyle::FullScreen});
  pm().ChangePanel("panels/Scene", nullptr);
  engine::GameObject* scene = pm().curScene();
  pm().ShowPopup("panels/Full", nullptr);
  EXPECT_EQ(hud, std::vector<bool>{false});
  EXPECT_EQ(scene->transform()->localScale(), engine::Vector3(0, 0, 0));
  pm().ShowPopup("panels/A", nullptr);
  EXPECT_EQ(hud.size(), 1u);
  pm().ClosePopup("panels/A");
  EXPECT_EQ(hud.size(), 1u) << "the reveal stops at the full-screen popup";
  EXPECT_EQ(scene->transform()->localScale(), engine::Vector3(0, 0, 0));
  pm().ClosePopup("panels/Full");
  EXPECT_EQ(hud, (std::vector<bool>{false, true}));
  EXPECT_EQ(scene->transform()->localScale(), engine::Vector3(1, 1, 1));
}

// Each blurred popup hides a group of entries below it and brings back just that group. P1 hides
// the scene; P3 hides P1 and A but not the scene again, so the scene's count stays 1. Closing P3
// shows P1 and A, closing A shows nothing more, and closing P1 shows the scene.
TEST_F(PanelManagerTest, BlurredPopupsHideWhatIsBelowAndShowItAgainWhenClosedOnTop) {
  // With captures allowed the picture arrives in a later frame, so a blurred popup stays inactive
  // until Frame() has run.
  ScreenShot::SetShotable(true);
  RegisterPanel("panels/P1", PopupOptions{.blur = true});
  RegisterPanel("panels/P3", PopupOptions{.blur = true});
  pm().ChangePanel("panels/Scene", nullptr);
  engine::GameObject* s = pm().curScene();
  pm().ShowPopup("panels/P1", nullptr);
  EXPECT_FALSE(pm().curPopup()->activeSelf()) << "inactive until the capture arrives";
  Frame();
  engine::GameObject* p1 = pm().panelDatas()[1]->gameObject();
  EXPECT_TRUE(p1->activeSelf());
  EXPECT_FALSE(s->activeSelf());
  EXPECT_EQ(Popup(1)->initializeMessages, 1);
  pm().ShowPopup("panels/A", nullptr);
  engine::GameObject* p2 = pm().curPopup();
  pm().ShowPopup("panels/P3", nullptr);
  Frame();
  EXPECT_FALSE(p1->activeSelf());
  EXPECT_FALSE(p2->activeSelf());
  EXPECT_FALSE(s->activeSelf());
  EXPECT_EQ(pm().hideCount(s), 1) << "entries already hidden for P1 are not hidden again";
  pm().ClosePopup("panels/P3");
  EXPECT_TRUE(p1->activeSelf());
  EXPECT_TRUE(p2->activeSelf());
  EXPECT_FALSE(s->activeSelf());
  pm().ClosePopup("panels/A");
  EXPECT_FALSE(s->activeSelf());
  pm().ClosePopup("panels/P1");
  EXPECT_TRUE(s->activeSelf());
  // Every group has been taken off again; one left behind would keep its entries hidden.
  EXPECT_EQ(pm().shotHiddenDepth(), 0u);
}

// Visibility is a count of causes, not a flag. A is hidden by HideAllPopups (1) and by P3 (2);
// ShowAllHidenPopups brings it to 1, so it stays hidden, and closing P3 brings it to 0 and shows
// it.
TEST_F(PanelManagerTest, CountedVisibilityNeedsEveryCauseToShowAgain) {
  ScreenShot::SetShotable(true);
  RegisterPanel("panels/P3", PopupOptions{.blur = true});
  pm().ChangePanel("panels/Scene", nullptr);
  pm().ShowPopup("panels/A", nullptr);
  engine::GameObject* a = pm().curPopup();
  pm().HideAllPopups();
  EXPECT_FALSE(a->activeSelf());
  pm().ShowPopup("panels/P3", nullptr);
  Frame();
  EXPECT_EQ(pm().hideCount(a), 2) << "hidden by HideAllPopups and by the blurred popup";
  pm().ShowAllHidenPopups();
  EXPECT_FALSE(a->activeSelf());
  pm().ClosePopup("panels/P3");
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(pm().hideCount(a), 0);
}

// Hiding B leaves it in the stack at index 2; it only becomes inactive. The back key goes to the
// topmost active popup, so the second press reaches A while B's count stays at 1.
TEST_F(PanelManagerTest, PopupVisibleHidesTheFirstMatchAndTheBackKeySkipsIt) {
  pm().ChangePanel("panels/Scene", nullptr);
  pm().ShowPopup("panels/A", nullptr);
  pm().ShowPopup("panels/B", nullptr);
  Frame();
  EXPECT_TRUE(BackKeyManager::Instance().onBackKey());
  EXPECT_EQ(Popup(2)->backKeys, 1);
  pm().PopupVisible("panels/B", false);
  EXPECT_FALSE(Popup(2)->gameObject()->activeSelf());
  BackKeyManager::Instance().onBackKey();
  EXPECT_EQ(Popup(1)->backKeys, 1);
  EXPECT_EQ(Popup(2)->backKeys, 1);
  pm().PopupVisible("panels/B", true);
  EXPECT_TRUE(Popup(2)->gameObject()->activeSelf());
}

// The scene allows multi-touch and A does not, and the scene wins because it is the lowest active
// entry. An alert overrides both for as long as it is shown.
TEST_F(PanelManagerTest, TheLowestActiveEntryDecidesMultiTouchAndAnAlertTurnsItOff) {
  RegisterPanel("panels/Touch", PopupOptions{.multiTouch = true});
  pm().ChangePanel("panels/Touch", nullptr);
  pm().ShowPopup("panels/A", nullptr);
  EXPECT_TRUE(uikit::UICamera::allowMultiTouch);
  pm().ShowAlert(std::make_shared<AlertData>("t", "c", false));
  EXPECT_FALSE(uikit::UICamera::allowMultiTouch);
  // A null object still closes the alert that is showing.
  pm().CloseAlert(nullptr);
  EXPECT_TRUE(uikit::UICamera::allowMultiTouch);
  pm().PanelVisible(false);
  pm().PopupVisible("panels/A", true);  // re-evaluates: A is now the lowest active entry
  EXPECT_FALSE(uikit::UICamera::allowMultiTouch);
  pm().HideAllPopups();  // nothing active: the scene decides
  EXPECT_TRUE(uikit::UICamera::allowMultiTouch);
}

// A value set on a popup below the top is stored without a report; only a change to the top entry
// reaches the callback. The name returned is that of the panel's class, not its path.
TEST_F(PanelManagerTest, ChangePanelStateStoresTheValueAndReportsTheTop) {
  std::vector<std::string> reported;
  pm().SetChangePanelCallback([&reported](PanelData* d) { reported.push_back(d->path()); });
  pm().ShowPopup("panels/A", nullptr);
  pm().ShowPopup("panels/B", nullptr);
  // Opening the two popups may itself have reported, so the list is emptied before the state
  // changes are checked.
  reported.clear();
  pm().ChangePanelState("panels/A", "step", "1");
  EXPECT_TRUE(reported.empty());
  pm().ChangePanelState("panels/B", "step", "2");
  EXPECT_EQ(reported, std::vector<std::string>{"panels/B"});
  EXPECT_EQ(pm().panelDatas()[1]->GetExternParam<std::string>("step"), "1");
  EXPECT_EQ(pm().GetCurrentPopupName(), "RecordingPanel");
}

// ---- the queue ----

TEST_F(PanelManagerTest, APopupQueuedFromABusHandlerOpensInTheNextFrame) {
  // The handler runs while the bus delivers, before the manager's Update in the same frame. The
  // entry then carries the current clock and is passed over, so even a delay of 0 opens the popup
  // one frame later.
  FuncMsgHandler handler([this](int, const BundlePtr&) { pm().ShowPopup("panels/A", nullptr, 0.0f); });
  MsgManager::Instance().AddMsgHandler(500, &handler);
  MsgManager::Instance().SendMsg(500, nullptr, 0.0f);
  Frame();  // the bus delivers and the handler queues the popup
  int frames = 0;
  while (pm().panelDatas().size() == 1 && frames < 10) {
    ++frames;
    Frame();
  }
  EXPECT_EQ(frames, 1) << "in the next frame, never in the one it was queued in";
  ASSERT_EQ(pm().panelDatas().size(), 2u);
  // The bus was given the address of a local, so the handler must be removed before it goes out of
  // scope.
  MsgManager::Instance().RemoveMsgHandler(&handler);
}

// B was queued second but has the shorter delay, so it opens first: each entry counts down on its
// own and does not wait for those ahead of it.
TEST_F(PanelManagerTest, QueuedActionsRunWhenTheirOwnDelayIsUsedUp) {
  pm().ShowPopup("panels/A", nullptr, 0.5f);
  pm().ShowPopup("panels/B", nullptr, 0.2f);
  std::vector<std::string> order;
  for (int i = 0; i < 10; ++i) {
    Frame(0.1f);
    // The size is the scene's place plus the open popups, so it exceeds order.size() + 1 exactly
    // when a popup has opened that is not yet recorded.
    if (pm().panelDatas().size() > order.size() + 1) order.push_back(pm().curPopupPath());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"panels/B", "panels/A"}));
}

TEST_F(PanelManagerTest, QueueClockRules) {
  // Queued between updates: counted from the next update on.
  pm().ShowPopup("panels/A", nullptr, 0.0f);
  EXPECT_EQ(pm().queuedActions().size(), 1u);
  pm().Update(0.1f);
  EXPECT_EQ(pm().queuedActions().size(), 1u) << "not counted in an update with its creation clock";
  pm().Update(0.1f);
  EXPECT_TRUE(pm().queuedActions().empty());
  // Two due in one update run in the order they were queued.
  pm().ShowPopup("panels/B", nullptr, 0.3f);
  // C would be due earlier, but the first update skips both and the step of 0.5 uses up 0.3 and
  // 0.1 together. Queue order then decides, so B opens below C, with A from before at index 1.
  pm().ShowPopup("panels/C", nullptr, 0.1f);
  pm().Update(0.1f);
  pm().Update(0.5f);
  ASSERT_EQ(pm().panelDatas().size(), 4u);
  EXPECT_EQ(pm().panelDatas()[2]->path(), "panels/B");
  EXPECT_EQ(pm().panelDatas()[3]->path(), "panels/C");
}

// The values 0.5 and 0.25 are exact in binary, so the countdown reaches 0 without rounding and the
// test covers the boundary itself: a remainder of exactly 0 counts as due.
TEST_F(PanelManagerTest, AQueuedDelayUsedUpExactlyRuns) {
  pm().ShowPopup("panels/A", nullptr, 0.5f);
  pm().Update(0.25f);  // the update with its creation clock does not count it
  pm().Update(0.25f);
  EXPECT_EQ(pm().queuedActions().size(), 1u);
  pm().Update(0.25f);  // counted down to exactly 0
  EXPECT_TRUE(pm().queuedActions().empty());
  EXPECT_EQ(pm().curPopupPath(), "panels/A");
}

// The missing popup is queued first on purpose. The second update logs its error and still opens A
// behind it; the third shows that the failed entry is not run again.
TEST_F(PanelManagerTest, AFailingQueuedActionIsReportedOnceAndDoesNotHoldUpTheQueue) {
  engine::LogCapture logs;
  pm().ShowPopup("panels/Missing", nullptr, 0.0f);
  pm().ShowPopup("panels/A", nullptr, 0.0f);
  pm().Update(0.1f);
  pm().Update(0.1f);
  pm().Update(0.1f);
  EXPECT_TRUE(pm().queuedActions().empty());
  EXPECT_EQ(pm().panelDatas().size(), 2u);
  // Three steps of 0.1: the clock advances in the update with the failure too.
  EXPECT_FLOAT_EQ(pm().curTime(), 0.3f);
  int errors = 0;
  for (const auto& e : logs.entries())
    if (e.message.find("cannot find popup") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
}

// Covers the delayed overloads by their effects. Entries run in the order queued, so A is hidden
// before B, given as an object, is closed, leaving 2 entries.
TEST_F(PanelManagerTest, EveryQueuedFormRunsItsOperation) {
  RegisterPanel("panels/Scene2");
  pm().ChangePanel("panels/Scene", nullptr);
  pm().ShowPopup("panels/A", nullptr);
  pm().ShowPopup("panels/B", nullptr);
  engine::GameObject* b = pm().curPopup();
  pm().PopupVisible("panels/A", false, 0.0f);
  pm().ClosePopup(b, 0.0f);
  pm().ShowAlert(std::make_shared<AlertData>("t", "c", false), 0.0f);
  pm().ShowToast(std::make_shared<ToastData>("hi", 1.0f), 0.0f);
  Frame();
  // A delay of 0 needs this second frame, because an entry is not counted in an update that still
  // has its creation clock.
  Frame();
  EXPECT_FALSE(pm().panelDatas()[1]->gameObject()->activeSelf());
  EXPECT_EQ(pm().panelDatas().size(), 2u);
  EXPECT_TRUE(pm().AlertExist());
  EXPECT_EQ(ToastManager::Instance().toastCount(), 1);
  pm().CloseAlert(nullptr, 0.0f);
  pm().CloseAllPopups(0.0f);
  pm().PanelVisible(false, 0.0f);
  Frame();
  Frame();
  EXPECT_FALSE(pm().AlertExist());
  // CloseAllPopups also removes A, which was hidden at the time; only the scene's place is left.
  EXPECT_EQ(pm().panelDatas().size(), 1u);
  EXPECT_FALSE(pm().curScene()->activeSelf());
}

// ---- scene change ----

TEST_F(PanelManagerTest, ChangePanelBeforeTheRootsIsAnError) {
  PanelManager::clearInstance();
  try {
    // The root check comes before anything is queued or placed, so the call fails without side
    // effects on the scene.
    pm().ChangePanel("panels/Scene", nullptr);
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "not inited");
  }
}

// With no scene to cover, ChangePanel places the new one within the call, so it can be read back
// before any frame runs; the Initialize message is counted after the first frame.
TEST_F(PanelManagerTest, TheFirstSceneIsPlacedAtOnceWithoutMask) {
  // Before it there is no scene to name.
  EXPECT_EQ(pm().curScene(), nullptr);
  EXPECT_EQ(pm().GetCurrentSceneName(), "");
  auto bundle = std::make_shared<Bundle>();
  pm().ChangePanel("panels/Scene", bundle);
  ASSERT_NE(pm().curScene(), nullptr);
  EXPECT_EQ(pm().GetCurrentScenePath(), "panels/Scene");
  EXPECT_EQ(pm().GetCurrentSceneName(), "RecordingPanel");
  EXPECT_FALSE(masks->closed());
  EXPECT_FALSE(masks->loading());
  Frame();
  auto* scene = pm().curScene()->GetComponent<RecordingPanel>();
  EXPECT_EQ(scene->initializedBundle, bundle);
  EXPECT_EQ(scene->initializeMessages, 1);
  // The scene's start calls changeSceneDoing, which finds nothing waiting and queues the open
  // step. Its delay is the longer fade plus 0.2, here 0.6 + 0.2, and still whole because no update
  // has counted it yet.
  ASSERT_EQ(pm().queuedActions().size(), 1u) << "the mask-opening steps still ran";
  EXPECT_EQ(pm().queuedActions()[0]._actionType, ActionType::OpenScreenDone);
  EXPECT_FLOAT_EQ(pm().queuedActions()[0]._delay, 0.8f);
}

// SB is asked for 0.1 s into the wait of at least 0.3 s for SA, so both are pending together. SA
// must still be placed before SB rather than be skipped.
TEST_F(PanelManagerTest, TwoChangesInARowArePlacedInOrderBehindTheMask) {
  RegisterPanel("panels/SA");
  RegisterPanel("panels/SB");
  pm().ChangePanel("panels/Scene", nullptr);
  Frames(12);  // the first scene has started and the open step has passed
  // A Ref tests false once its object is destroyed, which the check near the end relies on.
  engine::Ref<engine::GameObject> first(pm().curScene());
  pm().ShowPopup("panels/A", nullptr);
  pm().ChangePanel("panels/SA", nullptr);
  EXPECT_TRUE(masks->closed());
  EXPECT_TRUE(masks->loading());
  Frame(0.1f);
  pm().ChangePanel("panels/SB", nullptr);
  EXPECT_EQ(pm().pendingSceneChanges(), 2u);
  std::vector<std::string> placed;
  for (int i = 0; i < 20; ++i) {
    Frame(0.1f);
    // Records a path only when it differs from the last one, so the list shows the order of scenes
    // and not the number of frames.
    if (placed.empty() || placed.back() != pm().GetCurrentScenePath()) placed.push_back(pm().GetCurrentScenePath());
  }
  EXPECT_EQ(placed, (std::vector<std::string>{"panels/Scene", "panels/SA", "panels/SB"}));
  EXPECT_FALSE(first) << "the old scene was destroyed";
  EXPECT_EQ(pm().panelDatas().size(), 1u) << "popups go with the old scene";
  EXPECT_FALSE(masks->closed());
  EXPECT_FALSE(masks->loading());
  // Both changes closed the mask under the same key; an empty list means that nothing holds it
  // closed any more.
  EXPECT_TRUE(masks->closeKeys().empty());
}

// A popup asked for once a scene change is on its way (queued, as a reply's handler changes the
// screen and then opens a popup over it) opens on the new screen: the change would close it at
// once. One opened before the change goes with the old screen.
TEST_F(PanelManagerTest, APopupAskedForOnTheWayOfASceneChangeOpensOnTheNewScene) {
  RegisterPanel("panels/SA");
  pm().ChangePanel("panels/Scene", nullptr);
  Frames(12);
  pm().ShowPopup("panels/A", nullptr);
  // The float literal selects the delayed overload, as an exact match beats the conversion to
  // bool; a plain 0 would be ambiguous between the two. At this point the change is only an entry
  // in the action queue, and that already makes B wait.
  pm().ChangePanel("panels/SA", nullptr, 0.0f);
  pm().ShowPopup("panels/B", nullptr);
  EXPECT_EQ(pm().panelDatas().size(), 2u) << "the popup waits for the new screen";
  for (int i = 0; i < 20; ++i) Frame(0.1f);
  EXPECT_EQ(pm().GetCurrentScenePath(), "panels/SA");
  // The scene's place and B: A was opened before the change and went with the old scene.
  ASSERT_EQ(pm().panelDatas().size(), 2u);
  EXPECT_EQ(pm().panelDatas().back()->path(), "panels/B");
  // With no change on its way a popup opens at once.
  pm().ShowPopup("panels/A", nullptr);
  EXPECT_EQ(pm().panelDatas().back()->path(), "panels/A");
}

// A change that fails has already torn down the old scene, so the screen is left empty while the
// current path names the failed prefab. The mask must open all the same, or the UI would stay
// covered.
TEST_F(PanelManagerTest, AMissingOrBareScenePrefabLeavesNoSceneAndOpensTheMask) {
  engine::Resources::RegisterPrefab("panels/BareScene", [] { return engine::GameObject::Create("BareScene"); });
  struct Case {
    const char* path;
    const char* error;
  };
  for (const Case& c : {Case{"panels/Nowhere", "cannot find scene prefab panels/Nowhere"},
                        Case{"panels/BareScene", "no PanelBase found in BareScene(Clone)"}}) {
    SCOPED_TRACE(c.path);
    engine::LogCapture logs;
    // On the second pass the failed change has left no scene, so this one is placed directly,
    // without a mask.
    pm().ChangePanel("panels/Scene", nullptr);
    Frames(12);
    pm().ChangePanel(c.path, nullptr);
    // Enough frames for the queued close step, which is where the failure happens and is logged.
    Frames(6);
    EXPECT_EQ(pm().curScene(), nullptr);
    EXPECT_EQ(pm().GetCurrentScenePath(), c.path);
    EXPECT_FALSE(masks->closed());
    EXPECT_FALSE(masks->loading());
    EXPECT_TRUE(logs.Contains(engine::LogType::Error, c.error));
    EXPECT_EQ(config->contentCanvas->childCount(), 0) << "the bare copy is not kept";
  }
}

// ---- transitions ----

TEST_F(PanelManagerTest, ExitTransitionsDestroyAfterTheTweenOrAtOnce) {
  RegisterPanel("panels/Top", PopupOptions{.exit = eExitType::ToTop});
  RegisterPanel("panels/Fade", PopupOptions{.exit = eExitType::FadeOut});
  pm().ShowPopup("panels/Top", nullptr);
  engine::Ref<engine::GameObject> top(pm().curPopup());
  Frame();
  pm().ClosePopup("panels/Top");
  // The collider goes off when closing begins, so a popup on its way out takes no further input.
  EXPECT_FALSE(top->GetComponentInChildren<engine::BoxCollider>(true)->enabled) << "no more touches";
  Frames(3);
  EXPECT_TRUE(top) << "still sliding out";
  Frames(6);
  EXPECT_FALSE(top);
  EXPECT_FLOAT_EQ(0, 0);
  pm().ShowPopup("panels/Top", nullptr);
  // Held by Ref, because curPopup() no longer leads to the popup once it is closed.
  engine::Ref<engine::GameObject> hidden(pm().curPopup());
  pm().PopupVisible("panels/Top", false);
  pm().ClosePopup("panels/Top");
  Frame();
  EXPECT_FALSE(hidden) << "an inactive popup is destroyed at once";
  pm().ShowPopup("panels/Fade", nullptr);
  engine::Ref<engine::GameObject> fade(pm().curPopup());
  Frame();
  pm().ClosePopup("panels/Fade");
  Frames(4);
  EXPECT_TRUE(fade);
  EXPECT_LT(fade->GetComponent<uikit::UIPanel>()->alpha(), 1.0f);
  Frames(4);
  EXPECT_FALSE(fade);
}

// Only x or y is shifted at the start; z is already the -10 of the first popup band. The offset is
// checked before any frame runs, the resting place after 8 frames.
TEST_F(PanelManagerTest, EnterTransitionsStartFromTheirOffset) {
  struct Case {
    const char* name;
    eEnterType type;
    engine::Vector3 start;
  };
  const Case cases[] = {
      {"FromTop", eEnterType::FromTop, {0, 1136, -10}},
      {"FromBottom", eEnterType::FromBottom, {0, -1136, -10}},
      {"FromLeft", eEnterType::FromLeft, {-640, 0, -10}},
      {"FromRight", eEnterType::FromRight, {640, 0, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string("panels/") + c.name;
    RegisterPanel(path, PopupOptions{.enter = c.type});
    pm().ShowPopup(path, nullptr);
    EXPECT_EQ(pm().curPopup()->transform()->localPosition(), c.start);
    Frames(8);
    EXPECT_EQ(pm().curPopup()->transform()->localPosition(), engine::Vector3(0, 0, -10));
    // Closed on every pass so that the next popup again lands at index 1, with z at -10.
    pm().ClosePopup(path);
    Frame();
  }
}

}  // namespace

namespace {

class BackdropTest : public uitest::UIFramework {};

// Captures are switched off here, so the backdrop is ready within ShowPopup and the popup is
// active without a frame in between.
TEST_F(BackdropTest, TheCaptureIsShownBlurredAndFadesToGrey) {
  ScreenShot::SetShotable(false);  // the plain dark texture, at once
  RegisterPanel("panels/Blur", PopupOptions{.blur = true});
  pm().ShowPopup("panels/Blur", nullptr);
  auto* panel = pm().curPopup()->GetComponent<RecordingPanel>();
  uikit::UITexture* image = panel->_blurImage.get();
  ASSERT_NE(image->material(), nullptr);
  EXPECT_EQ(image->material()->shader()->name(), "Unlit/Transparent Colored Blur Saturation");
  auto* tex = image->material()->mainTexture();
  ASSERT_NE(tex, nullptr);
  // The blur offset is 3 texels as a fraction of the texture's width: a width of 300 would give
  // 0.01.
  EXPECT_FLOAT_EQ(image->material()->GetFloat("_OffsetX"), 3.0f / static_cast<float>(tex->width()));
  EXPECT_EQ(image->width(), 640);
  EXPECT_EQ(image->height(), 960);
  EXPECT_TRUE(pm().curPopup()->activeSelf());
  // The texture is also kept in the popup's data under the key "texture".
  EXPECT_NE(pm().panelDatas()[1]->GetExternParam<engine::Ref<engine::Texture2D>>("texture"), nullptr);
  // The picture starts in colour and loses its saturation over time, reaching 0 within these
  // frames.
  Frames(11);
  EXPECT_FLOAT_EQ(image->saturation, 0);
}

TEST_F(BackdropTest, ABackgroundIdWithoutPathIsLogged) {
  class WithBackground : public RecordingPanel {
   public:
    uikit::UITexture* backgroundTexture() const override { return bg.get(); }
    engine::Ref<uikit::UITexture> bg;
  };
  engine::LogCapture logs;
  // The hook has no path for any id, so the lookup for 7 must end in a log entry that names the
  // id.
  UIHooks::Get().backgroundTexPath = [](int) { return std::string(); };
  auto* go = engine::GameObject::Create("bg panel");
  auto* p = go->AddComponent<WithBackground>();
  p->bg = engine::GameObject::Create("bg", go->transform())->AddComponent<uikit::UITexture>();
  // Set before the first frame, since the background is looked up during that frame and not when
  // the component is added.
  p->mTextureId = 7;
  Frame();
  bool logged = false;
  for (const auto& e : logs.entries())
    logged = logged || e.message == "Can not find the background texture by id : 7";
  EXPECT_TRUE(logged);
}

}  // namespace

namespace {

class SceneTimelineTest : public uitest::UIFramework {
 protected:
  SceneTimelineTest() {
    RegisterPanel("panels/S");
    RegisterPanel("panels/A");
    RegisterPanel("panels/B");
  }
};

// Five steps of 0.0625 make 0.3125, the first sum past 0.3. The close step for A is skipped in
// frame 1, counted in frames 2 to 6 and runs in frame 6. The one for B is queued after frame 1,
// skipped in frame 2, counted in frames 3 to 7 and runs in frame 7, when B has already been taken
// by A's start.
TEST_F(SceneTimelineTest, AThenBPlacedAtTheCloseScreenAndStartedSteps) {
  pm().ChangePanel("panels/S", nullptr);
  Frames(12);
  // Frames of 1/16 s add up exactly; each close step waits 0.3 s, counted from the
  // update after the one in which it was queued.
  pm().ChangePanel("panels/A", nullptr);
  std::vector<std::string> path;
  std::vector<bool> closed;
  for (int frame = 1; frame <= 8; ++frame) {
    Frame(0.0625f);
    // Asked for one frame after A, so its close step falls due one frame after A's as well.
    if (frame == 1) pm().ChangePanel("panels/B", nullptr);
    // Drops the seven characters of "panels/", leaving the letter of the scene.
    path.push_back(pm().GetCurrentScenePath().substr(7));
    closed.push_back(masks->closed());
  }
  // A at the first close step (frame 6); B at A's start (frame 7), which comes
  // before the second close step of that frame; that step then opens the mask.
  EXPECT_EQ(path, (std::vector<std::string>{"S", "S", "S", "S", "S", "A", "B", "B"}));
  EXPECT_EQ(closed, (std::vector<bool>{true, true, true, true, true, true, false, false}));
  // Although the mask was closed twice, the single open step has released its key.
  EXPECT_TRUE(masks->closeKeys().empty());
}

}  // namespace
