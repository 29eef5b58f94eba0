/*
 * Checks that the records and text read from a UI tree match what the engine would draw and where
 * a tap would land. The tests build a small fixture screen, and often a separate stage tree with
 * its own camera, change something, and compare the result with golden text or with sums done
 * here. The narrowed walks are judged against the full walk filtered by an independent test, so a
 * difference points at the narrowing. Kept walks are judged against a fresh walk made after the
 * same change, once UIPanel::UpdateAll has run. Comparing a printed line per record, with level or
 * pointers added where the line lacks them, lets a failure show which object differs.
 */
#include "uikit/ui_describe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <span>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/instantiate.h"
#include "engine/mesh_filter.h"
#include "engine/renderer.h"
#include "uikit/fixture_screen_test_support.h"
#include "uikit/golden_test_support.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "uikit/uikit_test_support.h"

namespace uikit {
namespace {

// The scene base supplies root, panelObject, camera and Screen(), which the tests use by name; the
// fixture screen itself is built inside a test, so a test can also run without it.
class DescribeUITest : public UIScene {};

// The path is relative to root and leaves out root's own name: "Panel/Ok" here is the object whose
// record has the path "UI Root/Panel/Ok". The object must exist, as the result of Find is used at
// once.
engine::GameObject* At(engine::GameObject* root, const char* path) { return root->transform()->Find(path)->gameObject(); }

// One screen holds the main cases of a line: plain, tinted, half transparent, covered, partly
// clipped and wholly clipped.
TEST_F(DescribeUITest, ASmallScreenReadsAsItsGoldenText) {
  fixture::BuildScreen(root, panelObject);
  // Cancel's centre is 370+100, 140+40 = (470, 180), inside Shade's 360..580 by 130..230, so Shade
  // takes its tap; Ok ends at x 270 and stays free. The list shows y 430..630: Row2 spans 410..490
  // and its centre 450 is inside, so it still takes taps, while Row3 ends at 390 and is clipped
  // out with nothing under its centre. Backdrop has no collider and so no tap part.
  EXPECT_EQ(DescribeUI(root), R"(UI Root UIRoot
UI Root/Camera UICamera
UI Root/Panel UIPanel depth=0 alpha=1 clip=none
UI Root/Panel/Backdrop UISprite depth=0 rect=0,0,640,960 alpha=1 color=283C5AFF atlas=Common sprite=bg
UI Root/Panel/Title UILabel depth=1 rect=120,860,400,40 alpha=1 color=FFFFFFFF text="[ffcc00]宫廷[-] Palace" printed=176x32 size=32
UI Root/Panel/Ok UISprite depth=2 rect=70,140,200,80 alpha=1 color=33CC33FF atlas=Common sprite=btn_ok collider=70,140,200,80 tap=yes
UI Root/Panel/Cancel UISprite depth=2 rect=370,140,200,80 alpha=1 color=E63333FF atlas=Common sprite=btn_cancel collider=370,140,200,80 tap=no(UI Root/Panel/Shade)
UI Root/Panel/Shade UISprite depth=5 rect=360,130,220,100 alpha=0.5 color=00000080 atlas=Common sprite=shade collider=360,130,220,100 tap=yes
UI Root/List UIPanel depth=1 alpha=1 clip=120,430,400,200 soft=4,4
UI Root/List/Row1 UISprite depth=0 rect=130,540,380,80 alpha=1 color=E6CC4DFF atlas=Common sprite=row collider=130,540,380,80 tap=yes
UI Root/List/Row2 UISprite depth=0 rect=130,410,380,80 alpha=1 color=E6CC4DFF atlas=Common sprite=row collider=130,410,380,80 tap=yes
UI Root/List/Row3 UISprite depth=0 rect=130,310,380,80 clipped-out alpha=1 color=E6CC4DFF atlas=Common sprite=row collider=130,310,380,80 tap=none
)");
}

TEST_F(DescribeUITest, TheSpritesAloneAreCollectedAsTheWholeLookGivesThem) {
  fixture::BuildScreen(root, panelObject);
  // A name the atlas does not hold makes spriteFound false, so the comparison covers both values
  // of the flag.
  At(root, "Panel/Ok")->GetComponent<UISprite>()->set_spriteName("nowhere");
  // An inactive row must drop out of both walks; it also brings the expected count down from seven
  // sprites to six.
  At(root, "List/Row2")->SetActive(false);
  using Seen = std::tuple<engine::GameObject*, std::string, std::string, bool>;
  // Both lists keep walk order, so comparing them checks the order as well as the contents. The
  // tuple holds what the sprite walk fills apart from the widget pointer.
  std::vector<Seen> whole, sprites;
  for (const UIElement& e : CollectUI(root))
    if (e.widget && !dynamic_cast<const UILabel*>(e.widget) && !dynamic_cast<const UITexture*>(e.widget))
      whole.emplace_back(e.object, e.atlas, e.sprite, e.spriteFound);
  // No filter is applied here: leaving out labels and textures is the job of CollectSprites
  // itself.
  for (const UIElement& e : CollectSprites(root)) sprites.emplace_back(e.object, e.atlas, e.sprite, e.spriteFound);
  EXPECT_EQ(sprites, whole);
  // The fixed count keeps the test from passing on two empty lists. The order is Backdrop, Ok,
  // Cancel, Shade, Row1, Row3, which is why index 1 below is the renamed Ok.
  ASSERT_EQ(sprites.size(), 6u);  // the backdrop, three buttons and two rows
  EXPECT_EQ(std::get<2>(sprites[1]), "nowhere");
  EXPECT_FALSE(std::get<3>(sprites[1]));
  EXPECT_TRUE(std::get<3>(sprites[0]));
}

// A look for tappable scene objects reads, of the whole walk, the records under each object
// with a box collider and no widget: nested ones once, an inactive one not at all.
TEST_F(DescribeUITest, TheRecordsBelowCollidersAreThoseOfTheWholeWalk) {
  fixture::BuildScreen(root, panelObject);
  engine::GameObject* stage = fixture::BuildStage();
  engine::GameObject* lantern = At(stage, "Lantern");
  // Lantern has no widget, so its whole subtree qualifies, including Tag and Name, which have no
  // collider of their own here.
  lantern->AddComponent<engine::BoxCollider>();
  engine::GameObject* post = engine::GameObject::Create("Post", stage->transform());
  post->AddComponent<engine::BoxCollider>();
  // Inner qualifies by itself and also lies under Post. A walk that started a subtree at both
  // would list it twice.
  engine::GameObject::Create("Inner", post->transform())->AddComponent<engine::BoxCollider>();
  engine::GameObject* hidden = engine::GameObject::Create("Hidden", stage->transform());
  hidden->AddComponent<engine::BoxCollider>();
  hidden->SetActive(false);
  // Ok has a collider but also a widget, so it does not start a subtree; the plain Deep below it
  // does. It also gives the UI tree something to find, as its other colliders sit on widgets.
  engine::GameObject::Create("Deep", At(root, "Panel/Ok")->transform())->AddComponent<engine::BoxCollider>();
  // The search starts at the object itself and climbs the parents, so it accepts a qualifying
  // object and all that lies beneath it. It states the rule from the bottom up, unlike a walk
  // going down from the root.
  auto underCollider = [](const engine::GameObject* go) {
    for (; go; go = go->parentObject())
      if (go->GetComponent<engine::BoxCollider>() && !go->GetComponent<UIWidget>()) return true;
    return false;
  };
  for (engine::GameObject* top : {root, stage}) {
    SCOPED_TRACE(top->name());
    // The level is kept beside the line because the line does not print it. It must count from the
    // walk's root even where the walk skipped the objects above: Deep is at level 3, not 0.
    std::vector<std::pair<int, std::string>> whole, below;
    for (const UIElement& e : CollectUI(top, TapTests::Skip))
      if (underCollider(e.object)) whole.emplace_back(e.level, DescribeLine(e));
    for (const UIElement& e : CollectUI(top, TapTests::Skip, Below::Colliders))
      below.emplace_back(e.level, DescribeLine(e));
    EXPECT_EQ(below, whole);
    // Two empty lists would compare equal, so each tree must yield something.
    EXPECT_FALSE(below.empty());
  }
  std::vector<std::string> paths;
  for (const UIElement& e : CollectUI(stage, TapTests::Skip, Below::Colliders)) paths.push_back(e.path);
  // The full list in tree order pins the result: Inner appears once, Hidden is absent, and the
  // stage's wall and camera, which have no collider above them, are left out.
  EXPECT_EQ(paths, (std::vector<std::string>{"Stage/Lantern", "Stage/Lantern/Tag", "Stage/Lantern/Tag/Name",
                                             "Stage/Post", "Stage/Post/Inner"}));
}

// A look at what is drawn reads, of the whole walk, the records whose `drawn` holds: a
// widget hidden, disabled, faded out or outside any panel gives none, nor a bare object,
// nor a renderer switched off; a stage's drawn meshes do.
TEST_F(DescribeUITest, TheDrawnRecordsAreThoseOfTheWholeWalkThatDraw) {
  // The changes below take away drawing in different ways. An inactive object has no record in
  // either walk, while a disabled, transparent or panel-less widget keeps its full record with
  // drawn false.
  fixture::BuildScreen(root, panelObject);
  engine::GameObject* stage = fixture::BuildStage();
  At(root, "Panel/Ok")->SetActive(false);
  At(root, "Panel/Cancel")->GetComponent<UISprite>()->set_enabled(false);
  At(root, "Panel/Shade")->GetComponent<UISprite>()->set_alpha(0);
  // The stage has no panel above this object, so its sprite, though enabled and opaque, has
  // nothing to draw in.
  engine::GameObject* loose = engine::GameObject::Create("Loose", stage->transform());
  loose->AddComponent<UISprite>();
  for (engine::GameObject* top : {root, stage}) {
    SCOPED_TRACE(top->name());
    std::vector<std::pair<int, std::string>> whole, drawn;
    // Counts the records the narrowed walk has to drop. Were it zero, the two walks would be the
    // same and the comparison would prove nothing.
    size_t bare = 0;
    for (const UIElement& e : CollectUI(top, TapTests::Skip)) {
      if (e.drawn) whole.emplace_back(e.level, DescribeLine(e));
      else ++bare;
    }
    for (const UIElement& e : CollectUI(top, TapTests::Skip, Below::Drawn)) drawn.emplace_back(e.level, DescribeLine(e));
    EXPECT_EQ(drawn, whole);
    EXPECT_FALSE(drawn.empty());
    EXPECT_GT(bare, 0u);
  }
}

// A look at where taps land reads, of the whole walk, the records of the objects with a box
// collider, a widget's or not, switched off or not: a bare tap area deep under a button, a
// stage's models, never a hidden one's.
TEST_F(DescribeUITest, TheTapRecordsAreThoseOfTheWholeWalkWithACollider) {
  fixture::BuildScreen(root, panelObject);
  engine::GameObject* stage = fixture::BuildStage();
  // A collider on an object without a widget, below a button that has one: a walk that stopped at
  // the button, or looked at widgets alone, would miss it.
  engine::GameObject::Create("Deep", At(root, "Panel/Ok")->transform())->AddComponent<engine::BoxCollider>();
  // The collider is switched off but still present. Such a record must stay, since the line
  // reports it as "off".
  At(root, "Panel/Cancel")->GetComponent<engine::BoxCollider>()->enabled = false;
  At(stage, "Lantern")->AddComponent<engine::BoxCollider>();
  engine::GameObject* hidden = engine::GameObject::Create("Hidden", stage->transform());
  hidden->AddComponent<engine::BoxCollider>();
  hidden->SetActive(false);
  for (engine::GameObject* top : {root, stage}) {
    SCOPED_TRACE(top->name());
    std::vector<std::pair<int, std::string>> whole, taps;
    // The filter asks the object for the component instead of reading hasCollider from the record,
    // so the expected list does not lean on the walk's own field.
    for (const UIElement& e : CollectUI(top, TapTests::Skip))
      if (e.object->GetComponent<engine::BoxCollider>()) whole.emplace_back(e.level, DescribeLine(e));
    for (const UIElement& e : CollectUI(top, TapTests::Skip, Below::Taps)) taps.emplace_back(e.level, DescribeLine(e));
    EXPECT_EQ(taps, whole);
    EXPECT_FALSE(taps.empty());
  }
}

// A walk written over an earlier one's records (more of them, or fewer) gives what a walk
// of its own gives: nothing of the earlier records stays in them.
TEST_F(DescribeUITest, AWalkOverEarlierRecordsGivesTheRecordsOfAWalkOfItsOwn) {
  fixture::BuildScreen(root, panelObject);
  engine::GameObject* stage = fixture::BuildStage();
  // Turns a range of records into text, with the level added. The range is needed because the
  // reused vector can be longer than the last walk, with old records beyond the used part.
  auto lines = [](const std::vector<UIElement>& records, size_t from, size_t to) {
    std::vector<std::string> out;
    for (size_t i = from; i < to; ++i) out.push_back(DescribeLine(records[i]) + " level=" + std::to_string(records[i].level));
    return out;
  };
  const std::vector<UIElement> ownRoot = CollectUI(root, TapTests::Skip), ownStage = CollectUI(stage, TapTests::Skip);
  // One vector serves all four pairs, so a walk meets records left by earlier pairs as well as by
  // the walk just before it.
  std::vector<UIElement> records;
  for (engine::GameObject* first : {root, stage}) {
    for (engine::GameObject* second : {root, stage}) {
      SCOPED_TRACE(first->name() + " then " + second->name());
      // Starting at zero overwrites from the front; the vector is not cleared, so its old records
      // and their texts are still there to leak through.
      size_t used = 0;
      CollectUIOver(first, TapTests::Skip, Below::All, records, used);
      // A start other than zero shows that the walk writes from the given place. The records of
      // the first walk from index 1 on are then overwritten by another tree's, or by the same
      // tree's shifted by one.
      used = 1;  // the second walk starts after the first record
      CollectUIOver(second, TapTests::Skip, Below::All, records, used);
      const std::vector<UIElement>& own = second == root ? ownRoot : ownStage;
      // The end is the start plus the number written: the fixture screen has 12 active objects, so
      // used must be 13. This also keeps the range compared next within the vector.
      ASSERT_EQ(used, own.size() + 1);
      EXPECT_EQ(lines(records, 1, used), lines(own, 0, own.size()));
    }
  }
}

// One change to the fixture screen and the line it leaves for one object
// (empty: the object is not listed).
struct Changed {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // characters a test name allows.
  const char* name;
  std::function<void(engine::GameObject* root)> change;
  // The record's full path, beginning with the root's name, unlike the shorter paths given to At
  // in the changes.
  const char* path;
  const char* line;
};

// A new scene is set up for each row, so a change made by one row is not seen by the next.
class DescribeChangeTest : public UIScene, public ::testing::WithParamInterface<Changed> {};

TEST_P(DescribeChangeTest, TheLineFollowsWhatTheScreenShows) {
  fixture::BuildScreen(root, panelObject);
  const Changed& row = GetParam();
  row.change(root);
  // Stays empty when no record has the path, which is how a row with an empty line asserts that
  // the object is not listed.
  std::string found;
  // The default walk runs the tap tests; without them the tap part of the expected lines could not
  // be checked.
  for (const UIElement& e : CollectUI(root))
    if (e.path == row.path) found = DescribeLine(e);
  EXPECT_EQ(found, row.line);
}


// A row may change one object and look at another: hiding Shade is checked on Cancel, whose tap it
// took, and destroying Panel is checked on its child Shade.
INSTANTIATE_TEST_SUITE_P(
    Changes, DescribeChangeTest,
    ::testing::Values(
        Changed{"ShadeGoneCancelTakesTheTap", [](auto* r) { At(r, "Panel/Shade")->SetActive(false); },
                "UI Root/Panel/Cancel",
                "UI Root/Panel/Cancel UISprite depth=2 rect=370,140,200,80 alpha=1 color=E63333FF atlas=Common "
                "sprite=btn_cancel collider=370,140,200,80 tap=yes"},
        Changed{"InactiveIsNotListed", [](auto* r) { At(r, "Panel/Shade")->SetActive(false); },
                "UI Root/Panel/Shade", ""},
        // Destroyed this frame: gone before the screen is drawn; with a delay it stays till then.
        Changed{"DestroyedIsNotListed", [](auto* r) { engine::Object::Destroy(At(r, "Panel")); },
                "UI Root/Panel/Shade", ""},
        Changed{"DestroyedLaterStillShows", [](auto* r) { engine::Object::Destroy(At(r, "Panel/Shade"), 5); },
                "UI Root/Panel/Shade",
                "UI Root/Panel/Shade UISprite depth=5 rect=360,130,220,100 alpha=0.5 color=00000080 atlas=Common "
                "sprite=shade collider=360,130,220,100 tap=yes"},
        Changed{"ColliderOffLetsTheTapThrough",
                [](auto* r) { At(r, "Panel/Shade")->template GetComponent<engine::BoxCollider>()->enabled = false; },
                "UI Root/Panel/Shade",
                "UI Root/Panel/Shade UISprite depth=5 rect=360,130,220,100 alpha=0.5 color=00000080 atlas=Common "
                "sprite=shade collider=360,130,220,100 off tap=no(UI Root/Panel/Cancel)"},
        Changed{"FadedPanelAndMissingSprite",
                [](auto* r) {
                  // The panel's alpha is part of Ok's final alpha, so the line reads alpha=0 and
                  // hidden, yet the collider still takes the tap: fading does not switch colliders
                  // off. The template keyword is needed because r is declared auto, which makes
                  // the type of the call depend on it.
                  At(r, "Panel")->template GetComponent<UIPanel>()->set_alpha(0);
                  At(r, "Panel/Ok")->template GetComponent<UISprite>()->set_spriteName("gone");
                },
                "UI Root/Panel/Ok",
                "UI Root/Panel/Ok UISprite depth=2 rect=70,140,200,80 hidden alpha=0 color=33CC33FF atlas=Common "
                "sprite=gone (missing) collider=70,140,200,80 tap=yes"},
        Changed{"ScrolledListBringsTheLastRowIn",
                [](auto* r) {
                  auto* list = At(r, "List")->template GetComponent<UIPanel>();
                  // The clip region moves down by 150, from y 430..630 to 280..480, while the rows
                  // stay where they are. Row3 at 310..390 is now wholly inside, so its rect is
                  // unchanged but it is no longer clipped out and its centre, y 350, takes a tap.
                  list->set_clipOffset({0, -150});
                },
                "UI Root/List/Row3",
                "UI Root/List/Row3 UISprite depth=0 rect=130,310,380,80 alpha=1 color=E6CC4DFF atlas=Common "
                "sprite=row collider=130,310,380,80 tap=yes"},
        Changed{"WrappedLabelText",
                [](auto* r) {
                  auto* l = At(r, "Panel/Title")->template GetComponent<UILabel>();
                  // With this overflow the width is fixed and the height follows the text, so the
                  // 40 set next does not last.
                  l->set_overflowMethod(UILabel::Overflow::ResizeHeight);
                  l->SetDimensions(100, 40);
                  // At a width of 100 the text breaks into three lines of 32, which makes the
                  // height 96. The label grows about its centre, y 880, so its bottom goes from
                  // 860 to 880-48 = 832. The widest line is the two 32 pixel characters, hence
                  // printed=64x96. The quotes and line breaks also exercise the escaping.
                  l->set_text("Say \"hi\" 宫廷");
                },
                "UI Root/Panel/Title",
                "UI Root/Panel/Title UILabel depth=1 rect=270,832,100,96 alpha=1 color=FFFFFFFF "
                "text=\"Say\\n\\\"hi\\\"\\n宫廷\" printed=64x96 size=32"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DescribeUITest, LookingLeavesTheCamerasLastHitAsItWas) {
  fixture::BuildScreen(root, panelObject);
  // The point is measured from the middle of the 640 by 960 screen: (320-150, 480-300) = (170,
  // 180), the centre of Ok.
  ASSERT_NE(UICamera::Raycast(Screen(-150, -300)), nullptr);
  engine::Collider* ok = UICamera::lastHit.collider.get();
  // Describing runs a hit test for the colliders on the screen, other buttons and rows among them,
  // through the same static lastHit; it has to be put back afterwards.
  DescribeUI(root);
  EXPECT_EQ(UICamera::lastHit.collider.get(), ok);
}

TEST_F(DescribeUITest, LookingLeavesTheCurrentEventCameraAsItWas) {
  fixture::BuildScreen(root, panelObject);
  // The last touch went to no camera: looking at buttons must not make one current.
  UICamera::current = nullptr;
  UICamera::currentCamera = nullptr;
  DescribeUI(root);
  EXPECT_EQ(UICamera::current, nullptr);
  EXPECT_EQ(UICamera::currentCamera.get(), nullptr);
  // A real raycast does make the camera current. This shows that the nulls above were kept by the
  // describing, not that hit tests leave these fields alone.
  ASSERT_NE(UICamera::Raycast(Screen(-150, -300)), nullptr);
  EXPECT_EQ(UICamera::current, camera);
}

// A scene's camera draws its own meshes and labels, in perspective; the UI
// beside it stays with the UI camera.
TEST_F(DescribeUITest, AStageReadsThroughItsOwnCamera) {
  fixture::BuildScreen(root, panelObject);
  engine::GameObject* stage = fixture::BuildStage();
  const std::string described = DescribeUI(stage);
  EXPECT_EQ(described, golden::Text("platform/uikit/testdata/stage.txt", described));
  // The UI's lines are as they were without the stage.
  EXPECT_NE(DescribeUI(root).find("UI Root/Panel/Ok UISprite depth=2 rect=70,140,200,80 alpha=1"), std::string::npos);
}

// A record's box is where the engine's own sums put the corners (through the camera that draws
// it), to the bit, under a turned and tilted parent, in perspective or not, of a widget or a mesh.
TEST_F(DescribeUITest, ABoxIsWhereTheCamerasSumsPutItsCorners) {
  fixture::BuildScreen(root, panelObject);
  engine::GameObject* stage = fixture::BuildStage();
  // Turns and uneven scales make the box depend on all the corners. With an upright widget two
  // opposite corners would give the same box, and a shortcut would go unnoticed.
  At(root, "Panel")->transform()->set_localEulerAngles({0, 0, 30});
  At(root, "Panel")->transform()->set_localScale({1.25f, 0.75f, 1});
  At(stage, "Lantern")->transform()->set_localEulerAngles({20, 35, 10});
  At(stage, "Lantern/Tag")->transform()->set_localEulerAngles({0, 0, -15});
  // Brings the panels up to date after the turns, before the dimensions and the records are read.
  UIPanel::UpdateAll();
  // A widget gives the four corners of its drawing rectangle, with x, y the lower left and z, w
  // the upper right; a mesh gives all its vertices, since a turned mesh may have its extremes at
  // any of them. Both are in the object's own space.
  auto corners = [](const engine::GameObject* go) {
    std::vector<Vector3> out;
    if (const auto* w = go->GetComponent<UIWidget>()) {
      const Vector4 d = w->drawingDimensions();
      out = {Vector3(d.x, d.y, 0), Vector3(d.x, d.w, 0), Vector3(d.z, d.w, 0), Vector3(d.z, d.y, 0)};
    } else if (const engine::Mesh* mesh = engine::DrawnMesh(*go)) {
      out = mesh->vertices();
    }
    return out;
  };
  const struct {
    engine::GameObject* root;
    const char* path;
  } kCases[] = {{root, "Panel/Ok"}, {root, "Panel/Title"}, {stage, "Lantern"}, {stage, "Lantern/Tag/Name"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    const engine::GameObject* go = At(c.root, c.path);
    const engine::Camera* seeing = CameraSeeing(go);
    ASSERT_NE(seeing, nullptr);
    const engine::Rect pixels = seeing->pixelRect();
    // Starting from infinities lets the first corner set all four bounds.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vector3& p : corners(go)) {
      // Takes the corner from the object's space to the world, to the camera's space, and through
      // the projection to the range -1..1.
      const Vector3 ndc = seeing->projectionMatrix().MultiplyPoint(
          seeing->worldToCameraMatrix().MultiplyPoint3x4(go->transform()->TransformPoint(p)));
      // Maps -1..1 onto the camera's pixels: with a 640 wide view starting at 0, an x of 0 lands
      // on 320. The order of the operations matters, as regrouping them can change the last bit
      // and the comparison below is exact.
      const float x = pixels.x + (ndc.x + 1) * 0.5f * pixels.width, y = pixels.y + (ndc.y + 1) * 0.5f * pixels.height;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    // Fails if the object gave no corners, as the bounds would still be the infinities, and also
    // if the box has no width.
    ASSERT_LT(x0, x1);
    const std::vector<UIElement> records = CollectUI(c.root, TapTests::Skip, Below::All);
    const auto it = std::find_if(records.begin(), records.end(), [go](const UIElement& e) { return e.object == go; });
    ASSERT_NE(it, records.end());
    // Exact equality is meant, not a tolerance. The size is compared as a difference of bounds
    // because that is how the record's rect has to be formed.
    EXPECT_EQ(it->screenRect.x, x0);
    EXPECT_EQ(it->screenRect.y, y0);
    EXPECT_EQ(it->screenRect.width, x1 - x0);
    EXPECT_EQ(it->screenRect.height, y1 - y0);
  }
}

// Which camera draws an object: the layer first, then the camera of its own scene, then the one drawn last.
TEST_F(DescribeUITest, EachObjectGoesThroughTheCameraThatSeesItsLayer) {
  fixture::BuildScreen(root, panelObject);
  engine::GameObject* stage = fixture::BuildStage();
  engine::Camera* ui = camera->cachedCamera();
  auto* stageCamera = stage->transform()->Find("StageCamera")->gameObject()->GetComponent<engine::Camera>();
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(stageCamera, nullptr);
  engine::GameObject* lantern = stage->transform()->Find("Lantern")->gameObject();
  engine::GameObject* ok = root->transform()->Find("Panel/Ok")->gameObject();
  // The two trees share no ancestor, so the stage's camera is the nearer one for Lantern, and the
  // UI camera for Ok.
  EXPECT_EQ(CameraSeeing(lantern), stageCamera) << "its own scene's camera";
  EXPECT_EQ(CameraSeeing(ok), ui);

  // The UI camera stops drawing the lantern's layer: the stage camera still does; and the other way round.
  constexpr int kSceneLayer = 8;
  lantern->set_layer(kSceneLayer);
  // All layers but this one: the complement clears bit 8 and leaves the others set.
  stageCamera->cullingMask = ~(1 << kSceneLayer);
  EXPECT_EQ(CameraSeeing(lantern), ui) << "only the UI camera sees the layer";
  // Leaves the UI camera layer 0 alone. Ok is still on it, but Lantern on layer 8 is now outside
  // both masks.
  ui->cullingMask = 1 << 0;
  EXPECT_EQ(CameraSeeing(lantern), nullptr) << "no camera sees the layer";
  stageCamera->cullingMask = 1 << kSceneLayer;
  EXPECT_EQ(CameraSeeing(lantern), stageCamera);
  EXPECT_EQ(CameraSeeing(ok), ui) << "the stage camera no longer sees layer 0";

  // A camera drawing into a texture draws nothing on the screen.
  stageCamera->targetTexture = engine::RenderTexture::Create(64, 64, 0);
  EXPECT_EQ(CameraSeeing(lantern), nullptr);
  stageCamera->targetTexture = nullptr;

  // Two cameras of the same scene: the nearer in the tree, then the one drawn later.
  stageCamera->cullingMask = -1;
  ui->cullingMask = -1;
  lantern->set_layer(0);
  // As a child of Lantern, this camera shares Lantern itself with it, a deeper ancestor than
  // Stage, which is all that StageCamera shares. It wins there although its low depth draws it
  // earlier.
  auto* closer = engine::GameObject::Create("Closer", lantern->transform())->AddComponent<engine::Camera>();
  closer->depth = -5;
  EXPECT_EQ(CameraSeeing(lantern), closer);
  // For Wall both cameras share just Stage, so nearness is a tie and the one drawn last, with the
  // higher depth, is taken.
  EXPECT_EQ(CameraSeeing(stage->transform()->Find("Wall")->gameObject()), stageCamera) << "drawn after Closer";
  // The walk must record the same camera that CameraSeeing gives when asked directly.
  for (UIElement& e : CollectUI(stage)) {
    if (e.path == "Stage/Lantern") {
      EXPECT_EQ(e.camera, closer);
    }
  }
}

TEST_F(DescribeUITest, AtEqualDepthTheUICameraDrawsAfterTheScenes) {
  engine::GameObject* stage = fixture::BuildStage();
  auto* stageCamera = stage->transform()->Find("StageCamera")->gameObject()->GetComponent<engine::Camera>();
  ASSERT_NE(stageCamera, nullptr);
  // This equals the UI camera's depth, so the tie rule decides. At depth 1 below, the depth alone
  // decides and the order turns round.
  stageCamera->depth = 0;
  EXPECT_EQ(CamerasInDrawingOrder(), (std::vector<engine::Camera*>{stageCamera, camera->cachedCamera()}));
  stageCamera->depth = 1;
  EXPECT_EQ(CamerasInDrawingOrder(), (std::vector<engine::Camera*>{camera->cachedCamera(), stageCamera}));
}

}  // namespace
}  // namespace uikit

namespace uikit {
namespace {

// One change to the fixture screen and stage between two updates of a kept walk; `before`
// runs ahead of the first one.
struct KeptCase {
  const char* name;
  // May be null, for a change that needs no preparation. It runs before the first walk, so what it
  // does belongs to the starting state and must not count as a change.
  std::function<void(engine::GameObject* root, engine::GameObject* stage)> before;
  std::function<void(engine::GameObject* root, engine::GameObject* stage)> change;
};

// Runs with both kinds of walk a kept walk supports. With Below::Drawn a change can also make a
// record appear or vanish, where Below::All just changes its contents.
class KeptWalkTest : public UIScene, public ::testing::WithParamInterface<std::tuple<KeptCase, Below>> {
 protected:
  // All a record holds that a look may read, a line each.
  static std::vector<std::string> Lines(std::span<const UIElement> records) {
    std::vector<std::string> out;
    for (const UIElement& e : records) {
      char more[256];
      // Pointers are printed so that equal text also means the same object, widget, panels and
      // camera. The update number readAt is left out, as it is 0 in the fresh walk these lines are
      // compared with.
      std::snprintf(more, sizeof more, " level=%d object=%p widget=%p panel=%p in=%p camera=%p clipped=%d area=%g,%g,%g,%g",
                    e.level, static_cast<const void*>(e.object), static_cast<const void*>(e.widget),
                    static_cast<const void*>(e.panel), static_cast<const void*>(e.drawnIn),
                    static_cast<const void*>(e.camera), e.clipped, e.visibleArea.x, e.visibleArea.y,
                    e.visibleArea.width, e.visibleArea.height);
      out.push_back(DescribeLine(e) + more);
    }
    return out;
  }
};

TEST_P(KeptWalkTest, ReadsAgainWhatChangedAndGivesTheRecordsOfAWholeWalk) {
  const auto& [row, below] = GetParam();
  fixture::BuildScreen(root, panelObject);
  engine::GameObject* stage = fixture::BuildStage();
  if (row.before) row.before(root, stage);
  // Settles the panels before the first walk, so that their own refresh is not taken for a change
  // by the second update, which must find nothing.
  UIPanel::UpdateAll();
  // The order fixes the index used with Of: 0 for the UI, 1 for the stage. The same roots must be
  // passed again, or the walk would read all of them anew.
  const std::vector<engine::GameObject*> roots{root, stage};
  KeptWalk kept(below);
  // A whole walk is not asked for, but there are no earlier records, so all are read.
  EXPECT_TRUE(kept.Update(roots, false)) << "the first walk reads all";
  EXPECT_FALSE(kept.Update(roots, false)) << "nothing changed";
  // What each object's record said before the change.
  std::map<const engine::GameObject*, std::string> said;
  // The boxes are copied because the update writes over the records, and where an object stood
  // could not be asked afterwards.
  std::map<const engine::GameObject*, engine::Rect> stood;
  for (size_t k = 0; k < roots.size(); ++k) {
    const std::vector<std::string> lines = Lines(kept.Of(k));
    for (size_t i = 0; i < lines.size(); ++i) said[kept.Of(k)[i].object] = lines[i];
    for (const UIElement& e : kept.Of(k)) stood[e.object] = e.screenRect;
  }
  // Marks the state copied above; the boxes that went away are later asked for from this number
  // on.
  const uint64_t before = kept.updates();
  row.change(root, stage);
  UIPanel::UpdateAll();
  EXPECT_TRUE(kept.Update(roots, false)) << "the change is read";
  ASSERT_EQ(kept.roots(), roots.size());
  size_t total = 0;
  for (size_t k = 0; k < roots.size(); ++k) {
    SCOPED_TRACE(roots[k]->name());
    // A fresh walk of the changed tree gives the expected records, so the table needs no expected
    // text for its rows.
    const std::vector<UIElement> whole = CollectUI(roots[k], TapTests::Skip, below);
    EXPECT_EQ(Lines(kept.Of(k)), Lines(whole));
    total += whole.size();
    // A record that says another thing, or is new, carries the update's number: a look that
    // keeps what it read of an older one reads what stands now.
    const std::vector<std::string> lines = Lines(kept.Of(k));
    for (size_t i = 0; i < lines.size(); ++i) {
      const UIElement& e = kept.Of(k)[i];
      // Inside this loop the name means the object's earlier line and hides the update number of
      // the same name outside.
      const auto before = said.find(e.object);
      // A record that reads as before may carry either number, since a subtree is read again as a
      // whole and can include objects that did not change. So the exact number is required of new
      // or differing records, and any number from 1 of the others.
      if (before == said.end() || before->second != lines[i]) EXPECT_EQ(e.readAt, kept.updates()) << lines[i];
      else EXPECT_GE(e.readAt, 1u) << lines[i];
    }
  }
  // The sum over the roots catches stale records left outside the ranges that Of gives.
  EXPECT_EQ(kept.records().size(), total);
  // What the texts hold, kept as records came, went and moved, is what a count of them all gives.
  EXPECT_EQ(kept.TextBytesKept(), kept.RecountedTextBytes());
  // Where each record that went or says another thing stood before is told.
  std::vector<engine::Rect> gone;
  // Must be known here, as the one update since then read just what changed.
  ASSERT_TRUE(kept.GoneSince(before, gone));
  std::map<const engine::GameObject*, std::string> now;
  // A span over a single record lets the same function make the line, so it can be compared with
  // the one kept from before.
  for (const UIElement& e : kept.records()) now[e.object] = Lines(std::span<const UIElement>(&e, 1))[0];
  for (const auto& [object, line] : said) {
    const auto it = now.find(object);
    // An object that is still listed with the same line owes no box; one that is missing or
    // differs does.
    if (it != now.end() && it->second == line) continue;
    const engine::Rect& r = stood[object];
    // Looks for at least one equal box. More boxes than needed are allowed, because records read
    // again without a difference are told too.
    EXPECT_TRUE(std::any_of(gone.begin(), gone.end(), [&r](const engine::Rect& g) {
      return g.x == r.x && g.y == r.y && g.width == r.width && g.height == r.height;
    })) << "where it stood: " << line;
  }
  EXPECT_FALSE(kept.Update(roots, false)) << "nothing changed since";
  // A walk of all of it tells nothing of what went before it.
  EXPECT_TRUE(kept.Update(roots, true));
  gone.clear();
  EXPECT_FALSE(kept.GoneSince(before, gone));
  // Asking from the latest update is still answerable after a full walk: nothing has gone since,
  // so the answer is true with no boxes.
  EXPECT_TRUE(kept.GoneSince(kept.updates(), gone));
  EXPECT_TRUE(gone.empty());
}

// A kept walk takes a widget's box from the record it wrote before in its place while the box
// was made from the same; each thing a box is made from, changed, makes it again: the boxes are
// those of a fresh walk to the bit, after a walk of all of it and after one of what changed.
struct BoxCase {
  const char* name;
  std::function<void(engine::GameObject* root, engine::GameObject* stage)> change;
};

// The bool is the whole flag of the second update: true reads all again, false just what was
// marked. Both ways may reuse a box, so both can go wrong.
class KeptBoxTest : public UIScene, public ::testing::WithParamInterface<std::tuple<BoxCase, bool>> {};

TEST_P(KeptBoxTest, ABoxIsMadeAgainWhenWhatItIsMadeFromChanged) {
  const auto& [row, whole] = GetParam();
  fixture::BuildScreen(root, panelObject);
  engine::GameObject* stage = fixture::BuildStage();
  UIPanel::UpdateAll();
  const std::vector<engine::GameObject*> roots{root, stage};
  // With Below::All the records line up by index with those of a fresh full walk.
  KeptWalk kept(Below::All);
  // This walk makes the boxes and stores what they were made from, so the next one has something
  // to reuse.
  kept.Update(roots, false);
  row.change(root, stage);
  UIPanel::UpdateAll();
  // If the walk took an old box although its transform, camera or dimensions had changed, the box
  // would differ from the fresh one below.
  kept.Update(roots, whole);
  for (size_t k = 0; k < roots.size(); ++k) {
    const std::vector<UIElement> fresh = CollectUI(roots[k], TapTests::Skip, Below::All);
    const std::span<const UIElement> now = kept.Of(k);
    // Stops here on a difference, since the loop uses one index for both lists.
    ASSERT_EQ(now.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
      EXPECT_EQ(now[i].screenRect.x, fresh[i].screenRect.x) << fresh[i].path;
      EXPECT_EQ(now[i].screenRect.y, fresh[i].screenRect.y) << fresh[i].path;
      EXPECT_EQ(now[i].screenRect.width, fresh[i].screenRect.width) << fresh[i].path;
      EXPECT_EQ(now[i].screenRect.height, fresh[i].screenRect.height) << fresh[i].path;
    }
  }
}

// Changes a mark follows: a walk of what changed reads them.
const BoxCase kMarkedBoxCases[] = {
    {"Nothing", [](engine::GameObject*, engine::GameObject*) {}},
    {"AParentMoved", [](engine::GameObject* r, engine::GameObject*) { At(r, "Panel")->transform()->set_localPosition({4, 9, 0}); }},
    {"AWidgetResized",
     [](engine::GameObject* r, engine::GameObject*) { At(r, "Panel/Ok")->GetComponent<UIWidget>()->SetDimensions(150, 64); }},
    {"APivotMoved",
     [](engine::GameObject* r, engine::GameObject*) { At(r, "Panel/Title")->GetComponent<UIWidget>()->set_pivot(Pivot::BottomLeft); }},
};
// Changes the walk's caller watches, asking for a walk of all of it.
const BoxCase kWatchedBoxCases[] = {
    {"TheUICameraMoved",
     [](engine::GameObject* r, engine::GameObject*) { At(r, "Camera")->transform()->set_localPosition({15, -20, 0}); }},
    {"TheStagesCameraTurned",
     [](engine::GameObject*, engine::GameObject* s) { At(s, "StageCamera")->transform()->set_localEulerAngles({0, 8, 0}); }},
    {"TheScreenResized", [](engine::GameObject*, engine::GameObject*) { engine::Screen::SetResolution(720, 1280); }},
};

// Each row of the marked table runs twice, so the suffix keeps the names apart, as in
// AParentMovedAllReadAgain.
std::string BoxCaseName(const ::testing::TestParamInfo<std::tuple<BoxCase, bool>>& info) {
  return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "AllReadAgain" : "WhatChangedReadAgain");
}

// Both values of the flag: a mark tells the walk about these changes, so it must cope without
// being asked for a full read.
INSTANTIATE_TEST_SUITE_P(Marked, KeptBoxTest, ::testing::Combine(::testing::ValuesIn(kMarkedBoxCases), ::testing::Bool()),
                         BoxCaseName);
// True alone, because no mark follows a camera or the screen size, and an update without the flag
// is not expected to notice them.
INSTANTIATE_TEST_SUITE_P(Watched, KeptBoxTest, ::testing::Combine(::testing::ValuesIn(kWatchedBoxCases), ::testing::Values(true)),
                         BoxCaseName);

// Takes the name of a direct child of List. A row that has been moved to another parent is no
// longer found this way.
engine::GameObject* Row(engine::GameObject* root, const char* name) { return At(root, (std::string("List/") + name).c_str()); }

// The rows cover changes to contents, to the order and number of objects, and to something higher
// up that alters what lies below, such as a faded panel or a turned parent. Some leave a root with
// no records, as TheScreenHidden does.
const KeptCase kKeptCases[] = {
    {"AWidgetMoved", nullptr, [](engine::GameObject* r, engine::GameObject*) { At(r, "Panel/Ok")->transform()->set_localPosition({10, 20, 0}); }},
    {"APanelFaded", nullptr, [](engine::GameObject* r, engine::GameObject*) { At(r, "Panel")->GetComponent<UIPanel>()->set_alpha(0.25f); }},
    {"AListScrolled", nullptr, [](engine::GameObject* r, engine::GameObject*) { At(r, "List")->GetComponent<UIPanel>()->set_clipOffset({0, -150}); }},
    {"ARowHidden", nullptr, [](engine::GameObject* r, engine::GameObject*) { Row(r, "Row2")->SetActive(false); }},
    {"ARowShownAgain", [](engine::GameObject* r, engine::GameObject*) { Row(r, "Row2")->SetActive(false); },
     [](engine::GameObject* r, engine::GameObject*) { Row(r, "Row2")->SetActive(true); }},
    {"ARowAddedBetween", nullptr,
     [](engine::GameObject* r, engine::GameObject*) {
       auto* row = engine::Instantiate(Row(r, "Row1"), At(r, "List")->transform());
       // Puts the copy between Row1 and Row2, so its record has to be inserted in the middle and
       // the later ones moved, not added at the end.
       row->transform()->SetSiblingIndex(1);
     }},
    {"ARowDestroyed", nullptr, [](engine::GameObject* r, engine::GameObject*) { engine::Object::Destroy(Row(r, "Row1")); }},
    {"ARowDestroyedNow", nullptr, [](engine::GameObject* r, engine::GameObject*) { engine::Object::DestroyImmediate(Row(r, "Row2")); }},
    {"RowsReordered", nullptr, [](engine::GameObject* r, engine::GameObject*) { Row(r, "Row3")->transform()->SetSiblingIndex(0); }},
    {"AButtonMovedToTheList", nullptr,
     [](engine::GameObject* r, engine::GameObject*) { At(r, "Panel/Ok")->transform()->SetParent(At(r, "List")->transform(), false); }},
    {"AButtonRenamed", nullptr, [](engine::GameObject* r, engine::GameObject*) { At(r, "Panel/Ok")->set_name("Okay"); }},
    {"ALabelRewritten", nullptr,
     [](engine::GameObject* r, engine::GameObject*) { At(r, "Panel/Title")->GetComponent<UILabel>()->set_text("Another title"); }},
    {"ASpriteRenamed", nullptr,
     [](engine::GameObject* r, engine::GameObject*) { At(r, "Panel/Cancel")->GetComponent<UISprite>()->set_spriteName("gone"); }},
    {"ASpriteSwitchedOff", nullptr,
     [](engine::GameObject* r, engine::GameObject*) { At(r, "Panel/Shade")->GetComponent<UISprite>()->set_enabled(false); }},
    {"APanelAddedAboveRows", nullptr,
     [](engine::GameObject* r, engine::GameObject*) {
       auto* group = engine::GameObject::Create("Group", At(r, "List")->transform());
       // Row1 is moved before the panel exists, so adding the panel is what changes the panel it
       // draws in and its alpha, though the row itself is not touched again.
       Row(r, "Row1")->transform()->SetParent(group->transform(), false);
       group->AddComponent<UIPanel>()->set_alpha(0.5f);
     }},
    {"TheStageTagMovedAndItsLampOff", nullptr,
     [](engine::GameObject*, engine::GameObject* s) {
       At(s, "Lantern")->transform()->set_localPosition({2, 1, 0});
       // A second change beside the first, in the same root: Lantern takes Tag and Name along with
       // it, while Wall stays listed in the full walk but drops out of the drawn one.
       At(s, "Wall")->GetComponent<engine::Renderer>()->set_enabled(false);
     }},
    {"ALayerChanged", nullptr, [](engine::GameObject*, engine::GameObject* s) { At(s, "Lantern/Tag")->set_layer(5); }},
    {"TheScreenHidden", nullptr, [](engine::GameObject* r, engine::GameObject*) { r->SetActive(false); }},
    {"TheScreenShownAgain", [](engine::GameObject* r, engine::GameObject*) { r->SetActive(false); }, [](engine::GameObject* r, engine::GameObject*) { r->SetActive(true); }},
    {"AParentTurned", nullptr,
     [](engine::GameObject* r, engine::GameObject*) { At(r, "Panel")->transform()->set_localEulerAngles({0, 0, 25}); }},
    {"APanelMovedWithItsWidgetsStill", nullptr,
     [](engine::GameObject* r, engine::GameObject*) { At(r, "List")->transform()->set_localPosition({-30, 45, 0}); }},
    {"TheStageTilted", nullptr,
     [](engine::GameObject*, engine::GameObject* s) { At(s, "Lantern")->transform()->set_localEulerAngles({15, 40, 0}); }},
    {"ADepthChangedUpTheTree", nullptr,
     [](engine::GameObject* r, engine::GameObject*) { At(r, "List")->GetComponent<UIPanel>()->set_depth(7); }},
    {"TheRootMoved", nullptr, [](engine::GameObject* r, engine::GameObject*) { r->transform()->set_localScale({0.5f, 0.5f, 1}); }},
    {"TwoChangesApart", nullptr,
     [](engine::GameObject* r, engine::GameObject* s) {
       // Three marks in separate subtrees, two in one root and one in the other. The update has to
       // replace each place on its own and keep the untouched records between them.
       Row(r, "Row3")->GetComponent<UISprite>()->set_color(Color(1, 0, 0, 1));
       At(r, "Panel/Backdrop")->GetComponent<UISprite>()->SetDimensions(100, 100);
       At(s, "Lantern/Tag/Name")->GetComponent<UILabel>()->set_text("Moon");
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, KeptWalkTest,
                         ::testing::Combine(::testing::ValuesIn(kKeptCases),
                                            ::testing::Values(Below::Drawn, Below::All)),
                         [](const auto& info) {
                           // Names the walk after the change, giving AWidgetMovedDrawn and
                           // AWidgetMovedAll for one row.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Below::Drawn ? "Drawn" : "All");
                         });

}  // namespace
}  // namespace uikit
