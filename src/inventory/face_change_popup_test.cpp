/*
 * Drives the face popup through a test scene: the player's face lists are filled, the popup is
 * opened by its path, and frames are stepped until the icons have arrived. The tests then read the
 * sorted lists, icon positions, toasts and sent message ids. Opening and icon making both take
 * frames, so a check placed too early would see a popup that is only partly built. The last test
 * repeats the opening with several section mixes and compares the areas of labels, lines and
 * icons.
 */
#include "inventory/face_change_popup.h"

#include <gtest/gtest.h>

#include "change_info/module_change_info.pb.h"
#include "inventory/inventory_test_support.h"
#include "prefab_kit/layout_test_support.h"
#include "prefab_kit/tap_test_support.h"

namespace {

// The tests use type 1 for common faces, 2 for unlocked, 3 for VIP and 4 for composed; a vip of 0
// means no level is asked for.
module_change_info::PBFace Face(uint32_t type, uint32_t id, uint32_t vip = 0) {
  module_change_info::PBFace f;
  f.set_face_type(type);
  f.set_face_id(id);
  f.set_unlock_vip_lvl(vip);
  return f;
}

// Sets the player to VIP 7 with VIP open, the level that the lock expectations below are worked
// out from.
class FaceChangeTest : public invtest::Scene {
 protected:
  FaceChangeTest() {
    AddRows(ConfigFile::hero_config, "row { HeroId: 101 HeroName: \"Li\" ResId: 501 Color: 4 }\n");
    OpenWith({"HeroResConfig", "VIPRoleConfig"});
    Texts("FaceVipLock=Opens at VIP {0}\nFaceVipLock_IOS_Verify=Locked\n");
    player().vipLevel = 7;
    player().isVipOpen = true;
  }
  // The result can be null when the popup did not open, so callers assert on it before use.
  FaceChangePopup* OpenFaces() {
    pm().ShowPopup(FaceChangePopup::kPath, nullptr);
    Frames(3);
    return Open<FaceChangePopup>(FaceChangePopup::kPath);
  }
  static std::vector<uint32_t> Ids(const FaceChangePopup::Faces& faces) {
    std::vector<uint32_t> out;
    for (const auto& f : faces) out.push_back(f.face_id());
    return out;
  }
};

TEST_F(FaceChangeTest, VipFacesUpToTheCapUnlockedFirstThenLocked) {
  // Against VIP 7, levels 3 and 5 are unlocked and 9 and 12 locked, while 13 is beyond the cap.
  // That gives levels 5, 3, 9, 12, which are ids 204, 201, 202, 205.
  player().mVipFaces = {Face(3, 201, 3), Face(3, 202, 9), Face(3, 203, 13), Face(3, 204, 5), Face(3, 205, 12)};
  player().mCommonFaces = {Face(1, 101)};
  FaceChangePopup* p = OpenFaces();
  ASSERT_NE(p, nullptr);
  // VIP 7: the cap is 12; 13 is left out; unlocked highest first, locked lowest first.
  EXPECT_EQ(Ids(p->vipFaces()), (std::vector<uint32_t>{204, 201, 202, 205}));
  EXPECT_FALSE(p->vipFaces()[0].is_lock());
  EXPECT_TRUE(p->vipFaces()[2].is_lock());
  EXPECT_TRUE(p->mPartingLine2->gameObject()->activeSelf());
  // No composed faces were granted, so that section's line must be hidden.
  EXPECT_FALSE(p->mPartingLine2_5->gameObject()->activeSelf());
  Frames(6);
  EXPECT_EQ(p->sectionsDone(), 4);
  // One common face plus the four VIP faces that passed the cap. Icon 0 is the common one, so icon
  // 1 is the first VIP face and starts a new row at the left edge.
  ASSERT_EQ(p->icons().size(), 5u);
  // Four a row from x = -172, 115 apart.
  EXPECT_FLOAT_EQ(p->icons()[1]->transform()->localPosition().x, -172);
  EXPECT_FLOAT_EQ(p->icons()[2]->transform()->localPosition().x, -172 + 115);
  // Locked VIP faces carry the lock with their level.
  const auto* lv = p->icons()[3]->transform()->Find("VipMask(Clone)/VIP/VIP_LV");
  ASSERT_NE(lv, nullptr);
}

TEST_F(FaceChangeTest, TappingALockedVipFaceToastsAndAnotherFaceIsWorn) {
  player().mVipFaces = {Face(3, 202, 9)};
  player().mCommonFaces = {Face(1, 101)};
  FaceChangePopup* p = OpenFaces();
  ASSERT_NE(p, nullptr);
  Frames(6);
  ASSERT_EQ(p->icons().size(), 2u);
  // Icon 1 is the VIP 9 face, locked for a VIP 7 player, so the tap must give a toast and leave
  // the popup open.
  p->OnClickIcon(p->icons()[1].get());
  Frames(2);
  EXPECT_EQ(LastToast(), "Opens at VIP 9");
  EXPECT_TRUE(IsOpen(FaceChangePopup::kPath));
  // The result is dropped on purpose, so that the next read is about the second tap alone.
  SentIds();
  p->OnClickIcon(p->icons()[0].get());
  const auto sent = SentIds();
  EXPECT_NE(std::find(sent.begin(), sent.end(), module_change_info::ID_C2S_FACE_REPLACE_REQ), sent.end());
  Frames(4);
  EXPECT_FALSE(IsOpen(FaceChangePopup::kPath));
}

TEST_F(FaceChangeTest, ManyFacesArriveOverFramesAndEmptySectionsPassOn) {
  for (uint32_t i = 0; i < 70; ++i) player().mUnlockFaces.push_back(Face(2, 1000 + i));
  pm().ShowPopup(FaceChangePopup::kPath, nullptr);
  std::vector<size_t> seen;
  FaceChangePopup* p = nullptr;
  for (int i = 0; i < 12; ++i) {
    Frame();
    p = Open<FaceChangePopup>(FaceChangePopup::kPath);
    // A size is noted only when it differs from the last one, so frames without new icons add
    // nothing to the sequence.
    if (p && (seen.empty() || seen.back() != p->icons().size())) seen.push_back(p->icons().size());
  }
  ASSERT_NE(p, nullptr);
  // None before the popup starts, then thirty a frame.
  EXPECT_EQ(seen, (std::vector<size_t>{0, 30, 60, 70}));
  // Three of the four sections are empty here and must still be counted as done.
  EXPECT_EQ(p->sectionsDone(), 4);
  EXPECT_EQ(Ids(p->unlockFaces()).front(), 1069u);  // the higher id first
}

TEST_F(FaceChangeTest, DigitSprites) {
  // The number is split into decimal digits, one sprite for each, and the flag puts the level
  // pattern in front.
  EXPECT_EQ(FaceChangePopup::getSpritesName(12, true),
            (std::vector<std::string>{"pattern_lv_gold", "txt_1_gold", "txt_2_gold"}));
  EXPECT_EQ(FaceChangePopup::getSpritesName(5, false), std::vector<std::string>{"txt_5_gold"});
}

// Whatever sections the player holds, the shipped headings and notices each keep a place of their own, clear
// of one another and of the faces; a tap beside the list lands on the popup's mask.
TEST_F(FaceChangeTest, HeadingsAndFacesKeepApartInEverySectionMix) {
  ShippedTexts();
  struct Mix {
    const char* name;
    int common, vip, composed, unlocked;
  };
  for (const Mix& m : {Mix{"nothing granted", 0, 0, 0, 0}, Mix{"common only", 3, 0, 0, 0},
                       Mix{"all four", 5, 3, 2, 2}, Mix{"no common", 0, 2, 0, 1}}) {
    SCOPED_TRACE(m.name);
    auto faces = [](uint32_t type, int n, uint32_t first) {
      std::vector<module_change_info::PBFace> out;
      // VIP levels run 3, 7, 11, so a mix with three VIP faces holds both unlocked and locked ones
      // for a VIP 7 player, none beyond the cap of 12.
      for (int i = 0; i < n; ++i) out.push_back(Face(type, first + static_cast<uint32_t>(i), type == 3 ? 3 + 4 * i : 0));
      return out;
    };
    player().mCommonFaces = faces(1, m.common, 101);
    player().mVipFaces = faces(3, m.vip, 201);
    player().mComposedFaces = faces(4, m.composed, 301);
    player().mUnlockFaces = faces(2, m.unlocked, 401);
    FaceChangePopup* p = OpenFaces();
    ASSERT_NE(p, nullptr);
    Frames(8);
    EXPECT_EQ(prefab_kit::taps::NotHeldBy(p->transform()), "");
    // A section's heading and notice read under its line, as the first section's heading does.
    for (const engine::Transform* line :
         {p->mPartingLine1.get(), p->mPartingLine2.get(), p->mPartingLine2_5.get(), p->mPartingLine3.get()}) {
      // The line of an empty section may be hidden, and then has no place to check.
      if (!line->gameObject()->activeInHierarchy()) continue;
      // The line is 4 high about its place.
      const float lineY = line->root()->InverseTransformPoint(line->TransformPoint(engine::Vector3::zero())).y - 2;
      for (const uikit::UILabel* l : line->gameObject()->GetComponentsInChildren<uikit::UILabel>(false))
        EXPECT_LT(prefab_kit::layout::Area(l->transform()).max().y, lineY) << l->text() << " above its line";
    }
    std::vector<const uikit::UILabel*> labels;
    for (const uikit::UILabel* l : p->mDragRoot->gameObject()->GetComponentsInChildren<uikit::UILabel>(false))
      if (!l->text().empty()) labels.push_back(l);
    // Without this, a popup showing no text would pass the overlap loops without one comparison.
    EXPECT_FALSE(labels.empty());
    using prefab_kit::layout::Overlap;
    for (size_t i = 0; i < labels.size(); ++i) {
      for (size_t j = i + 1; j < labels.size(); ++j)
        EXPECT_FALSE(Overlap(labels[i]->transform(), labels[j]->transform()))
            << labels[i]->text() << " over " << labels[j]->text();
      for (const auto& icon : p->icons()) {
        // Text that belongs to an icon, such as the level on a VIP lock, lies over that icon by
        // design and is left out.
        if (icon && !labels[i]->transform()->IsChildOf(icon->transform())) {
          EXPECT_FALSE(Overlap(labels[i]->transform(), icon->transform())) << labels[i]->text() << " over a face";
        }
      }
    }
    // Closes the popup so that the next mix opens a new one with its own lists.
    p->onBackKey();
    Frames(3);
  }
}

}  // namespace
