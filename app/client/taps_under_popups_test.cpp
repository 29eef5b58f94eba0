#include "taps_under_popups.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/scoped_prefabs_test_support.h"
#include "prefab_kit/prefab_kit.h"
#include "ui/ui_test_support.h"
#include "uikit/ui_widget.h"

namespace client {
namespace {

// A tappable widget of w x h at `pos`.
engine::GameObject* Tap(const char* name, engine::GameObject* parent, engine::Vector3 pos, int w, int h, int depth) {
  engine::GameObject* go = prefab_kit::Child(name, parent, pos);
  auto* widget = go->AddComponent<uikit::UIWidget>();
  widget->SetDimensions(w, h);
  widget->set_depth(depth);
  return prefab_kit::Tappable(go, static_cast<float>(w), static_cast<float>(h));
}

void RegisterPopup(const std::string& path, bool masked) {
  engine::Resources::RegisterPrefab(path, [path, masked] {
    engine::GameObject* root = engine::GameObject::Create(path.substr(path.rfind('/') + 1));
    root->AddComponent<uitest::RecordingPanel>();
    if (masked) prefab_kit::Mask("Mask", root, 0);
    // Its body in the middle of the screen, with a button on it.
    Tap("Body", root, {}, 400, 300, 1);
    Tap("Ok", root, {0, -100, 0}, 120, 50, 3);
    return root;
  });
}

class TapsUnderPopupTest : public uitest::UIFramework {
 protected:
  // The screens it registers go with it.
  engine::ScopedPrefabs prefabs_;
  TapsUnderPopupTest() {
    engine::Resources::RegisterPrefab("panels/Town", [] {
      engine::GameObject* root = engine::GameObject::Create("Town");
      root->AddComponent<uitest::RecordingPanel>();
      // Beside any popup's body, and under one.
      Tap("Building", root, {-220, 300, 0}, 120, 100, 2);
      Tap("Gate", root, {0, 0, 0}, 100, 100, 2);
      return root;
    });
    RegisterPopup("panels/Bare", false);
    RegisterPopup("panels/Masked", true);
    pm().ChangePanel("panels/Town", nullptr);
    Frames(3);
  }
  static std::vector<std::string> Lines(const std::vector<TapUnderPopup>& taps) {
    std::vector<std::string> found;
    for (const TapUnderPopup& t : taps) found.push_back(t.widget + " under " + t.popup);
    return found;
  }
  // What a look of its own finds, after checking that the looks reading a screen walk's tap
  // areas find the same: the walk of the whole UI root, and one of no roots (each root walked on its own).
  std::vector<std::string> Found() {
    const std::vector<std::string> own = Lines(TapsUnderPopup());
    for (const std::vector<engine::GameObject*>& roots : {std::vector<engine::GameObject*>{uiRoot},
                                                          std::vector<engine::GameObject*>{}}) {
      ScreenWalk walk;
      walk.Take(roots);
      EXPECT_EQ(Lines(TapsUnderPopup(walk)), own) << roots.size() << " roots";
      // Asked again of the same take, the walk's tap areas are not walked twice.
      const uikit::UIElement* first = walk.TapsOf(0).data();
      EXPECT_EQ(Lines(TapsUnderPopup(walk)), own) << roots.size() << " roots, again";
      EXPECT_EQ(walk.TapsOf(0).data(), first);
    }
    return own;
  }
};

TEST_F(TapsUnderPopupTest, APopupWithoutAMaskLetsTapsBesideItsBodyThrough) {
  const std::string root = uiRoot->name() + "/";
  const std::string town = root + "ContentCanvas/Town(Clone)/";
  const struct {
    const char* name;
    std::vector<const char*> popups;  // opened in this order
    std::vector<std::string> found;
  } rows[] = {
      {"no popup: the town takes its taps", {}, {}},
      {"a popup without a mask: its body covers the gate, not the building",
       {"panels/Bare"},
       {town + "Building under " + root + "PopupCanvas/Bare(Clone)"}},
      {"a masked popup takes every tap", {"panels/Masked"}, {}},
      {"a masked popup over a bare one", {"panels/Bare", "panels/Masked"}, {}},
      {"a bare popup over a masked one: the lower popup's mask takes the taps beside it",
       {"panels/Masked", "panels/Bare"},
       {root + "PopupCanvas/Masked(Clone)/Mask under " + root + "PopupCanvas/Bare(Clone)"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (const char* popup : row.popups) pm().ShowPopup(popup, nullptr);
    Frames(3);
    EXPECT_EQ(Found(), row.found);
    pm().CloseAllPopups();
    Frames(3);
  }
}

// One walk kept from look to look reads each change made since the last: a collider switched
// off and on, given a wider box or another centre (none of which marks its object), and an
// object moved; each look finds what a walk of its own finds.
TEST_F(TapsUnderPopupTest, AKeptWalkOfTheTapAreasReadsEachChangeSinceTheLastLook) {
  const std::string root = uiRoot->name() + "/";
  const std::string town = root + "ContentCanvas/Town(Clone)/";
  const std::string bare = root + "PopupCanvas/Bare(Clone)";
  pm().ShowPopup("panels/Bare", nullptr);
  Frames(3);
  engine::GameObject* building = engine::GameObject::Find(town + "Building");
  engine::GameObject* gate = engine::GameObject::Find(town + "Gate");
  ASSERT_TRUE(building && gate);
  auto* buildingBox = building->GetComponent<engine::BoxCollider>();
  auto* gateBox = gate->GetComponent<engine::BoxCollider>();
  ScreenWalk walk;
  const std::vector<engine::GameObject*> roots{uiRoot};
  const struct {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> found;
  } rows[] = {
      {"as it opened", [] {}, {town + "Building under " + bare}},
      // (moved a little too, so that its record is read with the collider off)
      {"the building's collider switched off",
       [&] {
         buildingBox->enabled = false;
         building->transform()->set_localPosition({-220, 310, 0});
       },
       {}},
      {"and on again", [&] { buildingBox->enabled = true; }, {town + "Building under " + bare}},
      // Its sides reach out beside the popup's body.
      {"the gate's box taller than the body",
       [&] { gateBox->size = {100, 900, 0}; },
       {town + "Building under " + bare, town + "Gate under " + bare}},
      {"the gate's box put far off its place",
       [&] { gateBox->center = {0, -2000, 0}; },
       {town + "Building under " + bare}},
      {"the building moved under the body", [&] { building->transform()->set_localPosition({0, 50, 0}); }, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    row.change();
    Frames(1);
    walk.Take(roots);
    EXPECT_EQ(Lines(TapsUnderPopup(walk)), row.found);
    EXPECT_EQ(Lines(TapsUnderPopup()), row.found) << "a walk of its own";
  }
}

TEST_F(TapsUnderPopupTest, AHiddenPopupCoversNothing) {
  pm().ShowPopup("panels/Masked", nullptr);
  pm().ShowPopup("panels/Bare", nullptr);
  Frames(3);
  pm().PopupVisible("panels/Bare", false);
  Frames(1);
  // The masked one is the top one shown now.
  EXPECT_EQ(Found(), std::vector<std::string>{});
  pm().PopupVisible("panels/Masked", false);
  Frames(1);
  EXPECT_EQ(Found(), std::vector<std::string>{});
}

}  // namespace
}  // namespace client
