/*
 * Opens the team screen in a simulated scene and checks it through its public handlers, the bus
 * and the widgets it fills. The scene's team has three heroes, at positions 0 to 2, and many
 * expected names, levels and powers come from that data. Time moves only by Frames, so the tests
 * of the staged opening step it one frame at a time, while the others let OpenTeam run past it.
 * Tests that open the screen in a loop close it and run two more frames before the next case.
 */
#include "team/hero_team_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/msg_id.h"
#include "engine/resources.h"
#include "prefab_kit/layout_test_support.h"
#include "team/team_test_support.h"
#include "team/tp_infos.h"
#include "uikit/draw_order.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_radio_button.h"

namespace {

// Adds to the shared scene what these tests need for the team screen: opening it, building its
// bundle, and reading the name line and the radio buttons. The later fixtures derive from it to
// reuse these helpers.
class HeroTeamTest : public teamtest::Scene {
 protected:
  // Returns the screen once its tab is up. The four frames cover the opening, the hidden
  // information tab, another tab's template and the filled tab, so a further stage in Update would
  // need a higher number here.
  HeroTeamPopup* OpenTeam(BundlePtr b = nullptr) {
    pm().ShowPopup(HeroTeamPopup::kPath, b);
    // Another tab than the information's comes two frames after that one is made.
    Frames(4);
    return Open<HeroTeamPopup>(HeroTeamPopup::kPath);
  }
  // Builds a bundle of integers, which is how the screen reads both "teamPos" and "type". Keys
  // left out fall back to position 0 and the information tab.
  static BundlePtr With(std::initializer_list<std::pair<const char*, int>> values) {
    auto b = std::make_shared<Bundle>();
    for (const auto& [k, v] : values) b->setValue(k, v);
    return b;
  }
  // Gives an empty text for an absent label, so the loops that wait for the opening can poll it
  // before the name is written.
  static std::string Name(HeroTeamPopup* p) { return p->mLabelName ? p->mLabelName->text() : ""; }
  // Also false when the button or its radio component is absent.
  static bool Checked(const engine::Ref<engine::GameObject>& b) {
    auto* r = b ? b->GetComponent<UIRadioButton>() : nullptr;
    return r && r->isChecked();
  }
};

TEST_F(HeroTeamTest, OpensOnTheLeaderInTheInformationTabWithoutABundle) {
  HeroTeamPopup* p = OpenTeam();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->curTeamPos(), 0);
  // The count is that of the heroes in the scene's team and not the header's initial 6, which
  // shows that opening has read the player data.
  EXPECT_EQ(p->teamCount(), 3);
  EXPECT_EQ(p->teamType(), HeroTeamType::Infos);
  EXPECT_TRUE(Checked(p->mBtnHeroInfos));
  EXPECT_EQ(Name(p), "Consort Wu(Lv.20)");
  EXPECT_EQ(p->mLabelPower->text(), "900");
  EXPECT_EQ(p->mLabelZiZhi->text(), "14");
  ASSERT_NE(p->mTpmanager, nullptr);
  auto* infos = dynamic_cast<TpInfos*>(p->mTpmanager->current());
  ASSERT_NE(infos, nullptr);
  EXPECT_EQ(infos->teamPos(), 0);
  // The leader cannot be changed for another hero.
  ASSERT_NE(infos->mBtnChange, nullptr);
  EXPECT_FALSE(infos->mBtnChange->activeSelf());
}

// The hero's name, in any quality's colour, reads on the plate under it, over the frame's ground.
TEST_F(HeroTeamTest, TheHerosNameReadsOnItsPlate) {
  HeroTeamPopup* p = OpenTeam();
  ASSERT_NE(p, nullptr);
  Frames(2);
  const engine::Transform* plateAt = p->transform()->Find("Center/Body/NamePlate");
  ASSERT_NE(plateAt, nullptr);
  const auto* plate = plateAt->GetComponent<uikit::UIWidget>();
  EXPECT_EQ(prefab_kit::layout::Overhang(plateAt, p->mLabelName->transform()), "");
  // Together with the next check this fixes the order from back to front: ground, plate, name.
  EXPECT_TRUE(uikit::DrawnOver(p->mLabelName.get(), plate));
  const auto* ground = p->transform()->Find("Center/ScrollFrame(Clone)/bg")->GetComponent<uikit::UIWidget>();
  EXPECT_TRUE(uikit::DrawnOver(plate, ground));
  EXPECT_GE(prefab_kit::layout::Contrast(p->mLabelName->color(), plate->color()), 3.0f);
  // Goes through the colours of qualities 0 to 6 and not just the shown hero's, so a change to the
  // colour table that makes one of them unreadable on the plate fails here with its number.
  for (int quality = 0; quality <= 6; ++quality)
    EXPECT_GE(prefab_kit::layout::Contrast(ConstDefine::GetColor(quality), plate->color()), 3.0f) << quality;
}

// The leading slot shares the popup's panel with the frame: its own frame is drawn over the frame's ground.
TEST_F(HeroTeamTest, TheLeadingSlotIsDrawnOverTheFramesGround) {
  HeroTeamPopup* p = OpenTeam();
  ASSERT_NE(p, nullptr);
  Frames(2);
  engine::Transform* slot = p->transform()->Find("Center/Body/TopHeros/RoleRoot/Slot0/Frame");
  engine::Transform* ground = p->transform()->Find("Center/ScrollFrame(Clone)/bg");
  // Both are asserted because the next line goes through the pointers; a renamed object in the
  // layout then fails the test instead of crashing it.
  ASSERT_NE(slot, nullptr);
  ASSERT_NE(ground, nullptr);
  EXPECT_TRUE(uikit::DrawnOver(slot->GetComponent<uikit::UIWidget>(), ground->GetComponent<uikit::UIWidget>()));
}

// Covers both wraps of Move and a plain step each way. From 2 forward, 2 + 1 is not below 3, so it
// lands on 0; from 0 backward it lands on 3 - 1 = 2.
TEST_F(HeroTeamTest, NextAndPreviousCycleThroughTheHeroesOfTheTeam) {
  struct Case {
    const char* name;
    int start;
    bool next;
    int expected;
    const char* nameLine;
  };
  const Case cases[] = {
      {"next from the leader", 0, true, 1, "Wu+1(Lv.18)"},
      {"next from the last", 2, true, 0, "Consort Wu(Lv.20)"},
      {"previous from the leader", 0, false, 2, "Qin+3(Lv.15)"},
      {"previous from the middle", 1, false, 0, "Consort Wu(Lv.20)"},
  };
  for (const Case& c : cases) {
    HeroTeamPopup* p = OpenTeam(With({{"teamPos", c.start}}));
    ASSERT_NE(p, nullptr) << c.name;
    ASSERT_EQ(p->curTeamPos(), c.start) << c.name;
    if (c.next) p->onNext(); else p->onPreview();
    EXPECT_EQ(p->curTeamPos(), c.expected) << c.name;
    EXPECT_EQ(Name(p), c.nameLine) << c.name;
    // The tab manager has to follow the move too, not only the name line.
    EXPECT_EQ(p->mTpmanager->teamPos(), c.expected) << c.name;
    pm().ClosePopup(p->gameObject());
    Frames(2);
  }
}

// Acts in the gap between the opening and the making of the tab. A move in that gap must reach the
// tab although onRefershHero skips it while it is pending, and a tab button must end the waiting.
TEST_F(HeroTeamTest, TheInformationTabShowsThePositionReachedBeforeItIsMade) {
  struct Case {
    const char* name;
    bool next;     // a move before the tab is made
    bool equip;    // the equipment tab asked for before it is made
    int teamPos;
    tpType shown;
  };
  const Case cases[] = {
      {"left alone", false, false, 0, tpType::tPheroInfos},
      {"moved on", true, false, 1, tpType::tPheroInfos},
      {"another tab at once", false, true, 0, tpType::tPequip},
  };
  for (const Case& c : cases) {
    // Opened without OpenTeam, whose four frames would already have passed the gap.
    pm().ShowPopup(HeroTeamPopup::kPath, nullptr);
    HeroTeamPopup* p = nullptr;
    // Steps until the name line is filled, the sign that the screen has been initialized, and
    // stops right there. Three frames are the limit, so a screen that never opens fails at the
    // assertion below instead of hanging.
    for (int i = 0; i < 3 && !(p && p->curTeamPos() == 0 && !Name(p).empty()); ++i) {
      Frames(1);
      p = Open<HeroTeamPopup>(HeroTeamPopup::kPath);
    }
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(p->mTpmanager->current(), nullptr) << c.name << ": the tab comes on the next frame";
    if (c.next) p->onNext();
    if (c.equip) p->onClickUpgrade();
    // Enough for the untouched cases: one frame makes the information tab hidden and the next
    // shows it filled.
    Frames(2);
    ASSERT_NE(p->mTpmanager->current(), nullptr) << c.name;
    EXPECT_EQ(p->mTpmanager->current()->mType, c.shown) << c.name;
    EXPECT_EQ(p->mTpmanager->teamPos(), c.teamPos) << c.name;
    // Expected in the equipment case as well, because ChooseTab prepares the information tab
    // before showing another one first.
    auto* infos = dynamic_cast<TpInfos*>(p->mTpmanager->tab(tpType::tPheroInfos));
    ASSERT_NE(infos, nullptr) << c.name;
    if (c.shown == tpType::tPheroInfos) {
      EXPECT_EQ(infos->teamPos(), c.teamPos) << c.name;
      EXPECT_FLOAT_EQ(infos->transform()->localScale().x, 1.0f) << c.name;
    }
    pm().ClosePopup(p->gameObject());
    Frames(2);
  }
}

// Up changes nothing, since only left and right are handled. The two slides to the right go from 1
// to 0 and then wrap to 2.
TEST_F(HeroTeamTest, SlidesMoveLeftToTheNextAndRightToThePreviousHero) {
  HeroTeamPopup* p = OpenTeam();
  ASSERT_NE(p, nullptr);
  p->onCardsRootSlide(nullptr, UIGesture::Directions::Left, {});
  EXPECT_EQ(p->curTeamPos(), 1);
  p->onCardsRootSlide(nullptr, UIGesture::Directions::Up, {});
  EXPECT_EQ(p->curTeamPos(), 1);
  p->onCardsRootSlide(nullptr, UIGesture::Directions::Right, {});
  p->onCardsRootSlide(nullptr, UIGesture::Directions::Right, {});
  EXPECT_EQ(p->curTeamPos(), 2);
}

// With a count of 1, Move returns before it touches the position, whichever way it is called.
TEST_F(HeroTeamTest, ATeamOfOneHeroDoesNotMove) {
  SetTeam({playertest::TeamEntry(0, 1, 0)});
  HeroTeamPopup* p = OpenTeam();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->teamCount(), 1);
  p->onNext();
  p->onPreview();
  p->onCardsRootSlide(nullptr, UIGesture::Directions::Left, {});
  EXPECT_EQ(p->curTeamPos(), 0);
  EXPECT_EQ(Name(p), "Consort Wu(Lv.20)");
}

// Types 5 and 9 both reach the default branch of ShowPendingTab, which shows the information tab
// while teamType keeps the number asked for. They differ only in the button: 5 checks the advance
// button and 9 none.
TEST_F(HeroTeamTest, TheTypeOfTheBundleChoosesTheTab) {
  struct Case {
    const char* name;
    int type;
    HeroTeamType expected;
    bool infosChecked, advanceChecked;
    tpType shownTab;
  };
  const Case cases[] = {
      {"information", 1, HeroTeamType::Infos, true, false, tpType::tPheroInfos},
      {"advance checks its button and runs no tab", 5, HeroTeamType::Advance, false, true, tpType::tPheroInfos},
      {"an unknown type checks nothing", 9, static_cast<HeroTeamType>(9), false, false, tpType::tPheroInfos},
  };
  for (const Case& c : cases) {
    HeroTeamPopup* p = OpenTeam(With({{"type", c.type}}));
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(p->teamType(), c.expected) << c.name;
    EXPECT_EQ(Checked(p->mBtnHeroInfos), c.infosChecked) << c.name;
    EXPECT_EQ(Checked(p->mBtnAdvance), c.advanceChecked) << c.name;
    HeroTeamBase* shown = p->mTpmanager->current();
    ASSERT_NE(shown, nullptr) << c.name;
    EXPECT_EQ(shown->mType, c.shownTab) << c.name;
    pm().ClosePopup(p->gameObject());
    Frames(2);
  }
}

// The screen makes the information tab, hidden and unfilled, a frame before the asked tab (that
// one too) shows filled for the position; another tab's template, unless another screen holds
// it, is built in a frame between and let go once its tab is made.
TEST_F(HeroTeamTest, TheTabOfTheBundleShowsAFrameAfterTheInformationTabIsMade) {
  struct Case {
    const char* name;
    int type;
    tpType shown;
    bool templateBuilt;  // by another screen, which keeps it
  };
  // The order of the rows matters. The first equipment row records the template path that the last
  // row loads beforehand, and the repeated equipment row shows that the template was let go in
  // between and is built anew.
  const Case cases[] = {
      {"information", 1, tpType::tPheroInfos, false},
      {"equipment", 2, tpType::tPequip, false},
      {"gems", 3, tpType::tPJewel, false},
      {"xinji", 4, tpType::tPxinji, false},
      {"equipment again, its template built again", 2, tpType::tPequip, false},
      {"equipment with its template held by another", 2, tpType::tPequip, true},
  };
  std::string equipPath;
  for (const Case& c : cases) {
    if (c.templateBuilt) {
      // Loading the prefab here stands for another screen that holds it. Update then finds no
      // template to build, and the tab comes one frame earlier.
      ASSERT_NE(engine::Resources::Load<engine::GameObject>(equipPath), nullptr);
    }
    pm().ShowPopup(HeroTeamPopup::kPath, With({{"type", c.type}, {"teamPos", 1}}));
    HeroTeamPopup* p = nullptr;
    for (int i = 0; i < 3 && !(p && !Name(p).empty()); ++i) {
      Frames(1);
      p = Open<HeroTeamPopup>(HeroTeamPopup::kPath);
    }
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(p->mTpmanager->tab(tpType::tPheroInfos), nullptr) << c.name << ": no tab in the opening frame";
    // The second frame: the information tab now exists at scale 0, and no tab is current yet.
    Frames(1);
    HeroTeamBase* infos = p->mTpmanager->tab(tpType::tPheroInfos);
    ASSERT_NE(infos, nullptr) << c.name;
    EXPECT_FLOAT_EQ(infos->transform()->localScale().x, 0.0f) << c.name;
    EXPECT_EQ(p->mTpmanager->current(), nullptr) << c.name;
    const bool infosShown = c.shown == tpType::tPheroInfos;
    if (!infosShown) {
      EXPECT_EQ(p->mTpmanager->tab(c.shown), nullptr) << c.name;
      // Its template is built the frame after, and the tab made and filled from it the next one.
      const std::string& path = p->mTpmanager->mTemplatePaths[static_cast<size_t>(c.shown)];
      ASSERT_FALSE(path.empty()) << c.name;
      if (c.shown == tpType::tPequip) equipPath = path;
      // Before its own frame the template may be loaded only if the case loaded it beforehand.
      EXPECT_EQ(engine::Resources::IsPrefabLoaded(path), c.templateBuilt) << c.name;
      if (!c.templateBuilt) {
        Frames(1);
        EXPECT_TRUE(engine::Resources::IsPrefabLoaded(path)) << c.name;
        EXPECT_EQ(p->mTpmanager->tab(c.shown), nullptr) << c.name;
        EXPECT_EQ(p->mTpmanager->current(), nullptr) << c.name;
      }
    }
    Frames(1);
    ASSERT_NE(p->mTpmanager->current(), nullptr) << c.name;
    EXPECT_EQ(p->mTpmanager->current()->mType, c.shown) << c.name;
    EXPECT_EQ(p->mTpmanager->teamPos(), 1) << c.name;
    // The pointer taken while the tab was hidden is used again: the same object is now scaled up,
    // or stays at 0 when another tab shows.
    EXPECT_FLOAT_EQ(infos->transform()->localScale().x, infosShown ? 1.0f : 0.0f) << c.name;
    if (infosShown) {
      auto* filled = dynamic_cast<TpInfos*>(infos);
      ASSERT_NE(filled, nullptr) << c.name;
      EXPECT_EQ(filled->teamPos(), 1) << c.name;
    }
    // The argument true counts inactive objects too, so a surplus tab that is merely switched off
    // would be found. One is expected for the information case and two otherwise.
    EXPECT_EQ(p->gameObject()->GetComponentsInChildren<HeroTeamBase>(true).size(), infosShown ? 1u : 2u) << c.name;
    if (!infosShown) {
      const std::string& path = p->mTpmanager->mTemplatePaths[static_cast<size_t>(c.shown)];
      EXPECT_EQ(engine::Resources::IsPrefabLoaded(path), c.templateBuilt) << c.name << ": the tab is made";
    }
    pm().ClosePopup(p->gameObject());
    Frames(2);
  }
}

// Compares pointers, so a tab made anew with the same content would fail. Tabs are hidden by scale
// 0 and stay alive, which is why the information tab's pointer is still good after the equipment
// tab was shown.
TEST_F(HeroTeamTest, TheTabObjectIsCreatedOnceAndReused) {
  HeroTeamPopup* p = OpenTeam();
  ASSERT_NE(p, nullptr);
  HeroTeamBase* infos = p->mTpmanager->tab(tpType::tPheroInfos);
  ASSERT_NE(infos, nullptr);
  p->onClickInfo();
  EXPECT_EQ(p->mTpmanager->tab(tpType::tPheroInfos), infos);
  EXPECT_EQ(p->mTpmanager->current(), infos);
  EXPECT_EQ(infos->transform()->localScale(), engine::Vector3::one());
  // The equipment button shows its tab and hides the information tab by scale.
  p->onClickUpgrade();
  EXPECT_EQ(p->teamType(), HeroTeamType::Equip);
  ASSERT_NE(p->mTpmanager->current(), nullptr);
  EXPECT_EQ(p->mTpmanager->current()->mType, tpType::tPequip);
  EXPECT_EQ(infos->transform()->localScale(), engine::Vector3::zero());
  p->onClickInfo();
  EXPECT_EQ(p->mTpmanager->current(), infos);
}

// What a tab shows: every object below it by path, whether it is on, and the labels' texts.
void Describe(const engine::Transform* t, const std::string& path, std::string& out) {
  const engine::GameObject* go = t->gameObject();
  // Takes the object's own switch and not its parents': a child below a switched-off object is
  // still listed without " off" if its own switch is on. A label under the root gives a line such
  // as "TpInfos(Clone)/Values/Level '18'".
  out += path + (go->activeSelf() ? "" : " off");
  if (const auto* label = go->GetComponent<uikit::UILabel>()) out += " '" + label->text() + "'";
  out += "\n";
  // Parents come before their children and siblings in their order, so moving an object changes
  // the text even when nothing else does.
  for (int i = 0; i < t->childCount(); ++i) {
    const engine::Transform* c = t->GetChild(i);
    Describe(c, path + "/" + c->gameObject()->name(), out);
  }
}

// Describe writes one line per object, so this is the number of objects as long as no label text
// holds a line break.
size_t Lines(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '\n')); }

// FNV-1a over the whole description: the same objects, order, states and texts give the same value.
uint64_t Fnv(const std::string& s) {
  uint64_t h = 14695981039346656037ull;
  // Mixes the byte in before multiplying, which is what makes it the 1a variant. The product wraps
  // modulo 2^64 by the rules for unsigned numbers, and reading bytes as unsigned char keeps
  // non-ASCII text from being sign-extended.
  for (unsigned char ch : s) h = (h ^ ch) * 1099511628211ull;
  return h;
}

TEST_F(HeroTeamTest, EachTabFirstChosenAfterOpenShowsItsObjectsAndIsMadeOnce) {
  struct Case {
    const char* name;
    // Null for the two tabs that no button of this screen opens; these are asked from the tab
    // manager directly.
    void (HeroTeamPopup::*choose)(engine::GameObject*);
    tpType tab;
    const char* root;
    size_t objects;
    uint64_t fingerprint;
    std::vector<std::string> texts;  // some of the texts shown, each found in the description
  };
  // Count and fingerprint cover the whole tab, so an intended change to a layout, a caption or the
  // scene's data needs new values here. The texts are there to show at a glance that the right tab
  // was read.
  const Case cases[] = {
      {"information", &HeroTeamPopup::onClickInfo, tpType::tPheroInfos, "TpInfos(Clone)",
       62, 9241800979100029051ull, {"Values/Level '18'", "Values/AtcCaption 'Magic'"}},
      {"equipment", &HeroTeamPopup::onClickUpgrade, tpType::tPequip, "TpEquip(Clone)",
       196, 13517148190186491005ull, {"Token1/Unlock 'Common_Unlock'", "BtnEquipAll/Label 'HeroTeamPopup_Equip_EquipAll'"}},
      {"gems", &HeroTeamPopup::onClickEvolution, tpType::tPJewel, "TpJewel(Clone)",
       118, 5244380413778706719ull, {"Jewel4/Lock/lockLabel 'Common_Unlock'"}},
      {"xinji", &HeroTeamPopup::onClickXinJi, tpType::tPxinji, "TpXinji(Clone)",
       75, 6544793774863804561ull, {"BtnUp/Label 'HeroTeamPopup_Xinji_Up'", "BtnHg/Label 'HeroTeamPopup_Xinji_Palace'"}},
      {"evolution", nullptr, tpType::tPheroEvolution, "TpEvolution(Clone)",
       26, 12921230973705188548ull, {"Panel/HpCaption 'HP'", "CostCaption 'HeroTeamPopup_Evo_Cost'"}},
      {"upgrade", nullptr, tpType::tPheroUpgrade, "TpUpgrade(Clone)",
       77, 5146331171865261667ull, {"Values/LevelCaption 'Level'", "Values/HpCaption 'HP'"}},
  };
  for (const Case& c : cases) {
    HeroTeamPopup* p = OpenTeam(With({{"teamPos", 1}}));
    ASSERT_NE(p, nullptr) << c.name;
    // The screen carries no tab but the one it shows: the information tab, shown at open.
    EXPECT_EQ(p->gameObject()->GetComponentsInChildren<HeroTeamBase>(true).size(), 1u) << c.name;
    // Showing the information tab first makes the tab under test the second one chosen, so both
    // exist from here on.
    if (c.tab != tpType::tPheroInfos) p->onClickInfo();
    if (c.choose) (p->*c.choose)(nullptr);
    else p->mTpmanager->onInitBasePart(c.tab, p->curTeamPos());
    Frames(2);
    HeroTeamBase* shown = p->mTpmanager->current();
    ASSERT_NE(shown, nullptr) << c.name;
    EXPECT_EQ(shown->mType, c.tab) << c.name;
    EXPECT_EQ(shown->gameObject()->name(), c.root) << c.name;
    EXPECT_EQ(shown->transform()->parent(), p->mTpmanager->transform()) << c.name;
    std::string seen;
    Describe(shown->transform(), shown->gameObject()->name(), seen);
    EXPECT_EQ(Lines(seen), c.objects) << c.name;
    // A failure prints the whole description, since the number alone does not tell what changed.
    EXPECT_EQ(Fnv(seen), c.fingerprint) << c.name << "\n" << seen;
    for (const std::string& text : c.texts) EXPECT_NE(seen.find(text), std::string::npos) << c.name << ": " << text;
    // Chosen again after another tab, the same object shows, and only one of its kind was made.
    p->onClickInfo();
    if (c.choose) (p->*c.choose)(nullptr);
    else p->mTpmanager->onInitBasePart(c.tab, p->curTeamPos());
    EXPECT_EQ(p->mTpmanager->current(), shown) << c.name;
    // Counts the manager's direct children with the tab's root name; a second copy made on the
    // repeated choice would give 2.
    int made = 0;
    for (int i = 0; i < p->mTpmanager->transform()->childCount(); ++i)
      made += p->mTpmanager->transform()->GetChild(i)->gameObject()->name() == c.root;
    EXPECT_EQ(made, 1) << c.name;
    EXPECT_EQ(p->gameObject()->GetComponentsInChildren<HeroTeamBase>(true).size(),
              c.tab == tpType::tPheroInfos ? 1u : 2u)
        << c.name;
    pm().ClosePopup(p->gameObject());
    Frames(2);
  }
}

// With three heroes the message accepts positions 0 to 2, so 3 and -1 leave the screen at 0 and 2
// moves it.
TEST_F(HeroTeamTest, BusEventsMoveAndRedraw) {
  HeroTeamPopup* p = OpenTeam();
  ASSERT_NE(p, nullptr);
  auto select = [&](int t) { MsgManager::Instance().SendMsg(MsgID::SELECT_TEAM_INDEX, With({{"teamPos", t}})); };
  select(3);
  EXPECT_EQ(p->curTeamPos(), 0) << "outside the heroes of the team";
  select(-1);
  EXPECT_EQ(p->curTeamPos(), 0);
  select(2);
  EXPECT_EQ(p->curTeamPos(), 2);
  // A level in the bundle rewrites only the name line.
  MsgManager::Instance().SendMsg(MsgID::HERO_LEVELUP_REFRESH, With({{"level", 16}}));
  EXPECT_EQ(Name(p), "Qin+3(Lv.16)");
  // The power still shows the stored hero's value, because a level-up message with a bundle does
  // not redraw the screen.
  EXPECT_EQ(p->mLabelPower->text(), "500");
  // A new team from the server: one hero fewer.
  SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1)});
  MsgManager::Instance().SendMsg(MsgID::UPDATE_HERO_TEAM);
  EXPECT_EQ(p->teamCount(), 2);
}

TEST_F(HeroTeamTest, ARoleLevelUpWhileHiddenRedrawsOnTheWayBack) {
  HeroTeamPopup* p = OpenTeam();
  ASSERT_NE(p, nullptr);
  p->gameObject()->SetActive(false);
  // Reaches the handler although the screen is switched off, and there only sets a flag. The
  // hero's new data arrives afterwards, so the old name must still stand until the screen is
  // switched on.
  MsgManager::Instance().SendMsg(MsgID::ROLE_LEVELUP_UPDATE);
  AddHeroes({playertest::Hero(1, 101, 21, 950)});
  EXPECT_EQ(Name(p), "Consort Wu(Lv.20)");
  p->gameObject()->SetActive(true);
  EXPECT_EQ(Name(p), "Consort Wu(Lv.21)");
  EXPECT_EQ(p->mLabelPower->text(), "950");
}

TEST_F(HeroTeamTest, TheBackgroundIsLoadedOnlyWhenItsPathChanges) {
  HeroTeamPopup* p = OpenTeam();
  ASSERT_NE(p, nullptr);
  // Compares only the end of the path, so the test does not depend on the folders in front of it.
  auto endsWith = [](const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  };
  EXPECT_TRUE(endsWith(p->backgroundPath(), "tex/bg/court")) << p->backgroundPath();
  p->onNext();
  EXPECT_TRUE(endsWith(p->backgroundPath(), "tex/bg/garden")) << p->backgroundPath();
  // Lets the change from court to garden run on before the widget is noted. The next move stays on
  // the garden, so the reference must still point to the same widget.
  Frames(5);
  uikit::UITexture* bg = p->mTexBg.get();
  p->onNext();
  Frames(2);
  EXPECT_EQ(p->mTexBg.get(), bg) << "Qin stands on Wu's garden: no new picture";
}

TEST_F(HeroTeamTest, ThePictureOpensTheDetailsWithOnlyABackButtonForTheLeader) {
  uitest::RegisterPanel("panels/HeroDetailInfoPopup");
  HeroTeamPopup* p = OpenTeam();
  ASSERT_NE(p, nullptr);
  // The first round is the leader's and expects 1. The onNext at the end of the round brings up
  // position 1, whose hero expects 2.
  for (int expected : {1, 2}) {
    p->onClickCardInfo();
    Frames(2);
    BundlePtr b = BundleOf("panels/HeroDetailInfoPopup");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getValue<int>("packpos"), p->packPos());
    EXPECT_EQ(b->getValue<int>("btntype"), expected);
    pm().ClosePopup("panels/HeroDetailInfoPopup");
    Frames(2);
    p->onNext();
  }
}

TEST_F(HeroTeamTest, TheInformationTabOpensTheFormationAndTheLevelUp) {
  uitest::RegisterPanel("panels/HeroUpPopup");
  HeroTeamPopup* p = OpenTeam(With({{"teamPos", 1}}));
  ASSERT_NE(p, nullptr);
  auto* infos = dynamic_cast<TpInfos*>(p->mTpmanager->current());
  ASSERT_NE(infos, nullptr);
  EXPECT_TRUE(infos->mBtnChange->activeSelf());
  EXPECT_EQ(infos->mLabelAtcCaption->text(), "Magic");
  infos->onClickUpgrade();
  Frames(2);
  BundlePtr b = BundleOf("panels/HeroUpPopup");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getValue<int>("teamPos"), 1);
  infos->onClickBuZhen();
  Frames(2);
  EXPECT_TRUE(IsOpen("panels/BuZhenPopup"));
}

TEST_F(HeroTeamTest, TheRedDotRefreshPostsTheEquipmentTriggerForEachPosition) {
  HeroTeamPopup* p = OpenTeam();
  ASSERT_NE(p, nullptr);
  // Opening the screen has already posted triggers, so the count is taken relative to this moment.
  const size_t before = Triggers().size();
  p->onRefreshRedDot();
  const std::vector<int> after = Triggers();
  ASSERT_EQ(after.size(), before + 6);
  for (size_t i = before; i < after.size(); ++i) EXPECT_EQ(after[i], 36);
}

TEST_F(HeroTeamTest, TheBackButtonClosesAndLetsATutorialGoOn) {
  HeroTeamPopup* p = OpenTeam();
  ASSERT_NE(p, nullptr);
  // Noted beforehand, so the check is for exactly one more message and does not depend on what the
  // opening sent.
  const int before = BusSeen(MsgID::GUIDE_NEXT);
  p->onBackPop();
  Frames(2);
  EXPECT_FALSE(IsOpen(HeroTeamPopup::kPath));
  EXPECT_EQ(BusSeen(MsgID::GUIDE_NEXT), before + 1);
}

}  // namespace

namespace {

// Adds nothing to its base; it gives the tests of the tab buttons a suite name of their own.
class HeroTeamTabsTest : public HeroTeamTest {};

TEST_F(HeroTeamTabsTest, EachTabButtonShowsItsTabObjectInsteadOfAnotherScreen) {
  struct Case {
    const char* name;
    int type;
    tpType tab;
    HeroTeamType chosen;
  };
  const Case cases[] = {
      {"equipment", 2, tpType::tPequip, HeroTeamType::Equip},
      {"gems", 3, tpType::tPJewel, HeroTeamType::Jewel},
      {"keepsakes and xinji", 4, tpType::tPxinji, HeroTeamType::Token},
  };
  for (const Case& c : cases) {
    HeroTeamPopup* p = OpenTeam(With({{"teamPos", 1}, {"type", c.type}}));
    ASSERT_NE(p, nullptr) << c.name;
    // These panels must stay closed: the equipment and token types show a tab inside this screen.
    EXPECT_FALSE(IsOpen("panels/EquipTeamPopup")) << c.name;
    EXPECT_FALSE(IsOpen("panels/TokenPopup")) << c.name;
    EXPECT_EQ(p->teamType(), c.chosen) << c.name;
    ASSERT_NE(p->mTpmanager->current(), nullptr) << c.name;
    EXPECT_EQ(p->mTpmanager->current()->mType, c.tab) << c.name;
    // The information tab made first is kept, hidden by scale.
    HeroTeamBase* infos = p->mTpmanager->tab(tpType::tPheroInfos);
    ASSERT_NE(infos, nullptr) << c.name;
    EXPECT_FLOAT_EQ(infos->transform()->localScale().x, 0.0f) << c.name;
    pm().ClosePopup(p->gameObject());
    Frames(2);
  }
}

}  // namespace

namespace {

class HeroTeamStripTest : public HeroTeamTest {};

TEST_F(HeroTeamStripTest, TheScrolledPartStandsByThePositionsFormula) {
  // From 1 to 4 each position moves the strip 95 further left: -116, -211, -306, -401. From 4 on
  // it stays at -401, so 5 and 6 give the same value.
  const std::pair<int, float> cases[] = {{1, -116}, {2, -211}, {3, -306}, {4, -401}, {5, -401}, {6, -401}};
  for (const auto& [pos, x] : cases) EXPECT_FLOAT_EQ(TpTeamTopHeros::TransX(pos), x) << pos;
}

// Moves the strip by hand first, so that the message has to scroll it from -116. The handler
// passes position 5, which lies in the range held at -401.
TEST_F(HeroTeamStripTest, TheTutorialsDragEventScrollsTheStripToTheLastPositions) {
  HeroTeamPopup* p = OpenTeam();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->mTopHeros, nullptr);
  engine::Transform* row = p->mTopHeros->mTransRoot.get();
  ASSERT_NE(row, nullptr);
  EXPECT_FLOAT_EQ(row->localPosition().x, -116) << "at rest the second position stands first";
  p->mTopHeros->onSetTransPosition(0);
  EXPECT_FLOAT_EQ(row->localPosition().x, -116) << "position 0 leaves the strip";
  p->mTopHeros->onSetTransPosition(2);
  EXPECT_FLOAT_EQ(row->localPosition().x, -211);
  p->mTopHeros->onSetTransPosition(1);
  EXPECT_FLOAT_EQ(row->localPosition().x, -116);
  MsgManager::Instance().SendMsg(MsgID::DRAG_TEAM_ROOT);
  EXPECT_FLOAT_EQ(row->localPosition().x, -401) << "5 and beyond: -401";
  EXPECT_FLOAT_EQ(row->localPosition().y, 0);
}

TEST_F(HeroTeamStripTest, TheStripCarriesTheShownTabsDotsPerPosition) {
  HeroTeamPopup* p = OpenTeam();
  ASSERT_NE(p, nullptr);
  TpTeamTopHeros* strip = p->mTopHeros.get();
  ASSERT_NE(strip, nullptr);
  TpHeroItem* second = p->slot(1);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second->mGoRedDot, nullptr);
  strip->onSetRedDot(1, true);
  EXPECT_TRUE(second->mGoRedDot->activeSelf());
  strip->onSetRedDot(1, false);
  EXPECT_FALSE(second->mGoRedDot->activeSelf());
  EXPECT_FALSE(strip->redDot(1));
  // Positions without a slot must be harmless: -1 is only passed in, while 9 is also read back.
  strip->onSetRedDot(-1, true);
  strip->onSetRedDot(9, true);
  EXPECT_TRUE(strip->redDot(9)) << "kept though no slot has it";
  // The screen copies the manager's dots of its tab for the six positions.
  p->onSetTabDot();
  // The dots set by hand above must be overwritten by the manager's. The size is asserted first
  // because the loop indexes the list directly, and both the strip's record and the slot's object
  // are compared.
  const std::vector<bool> expected = RedDotManager::Instance().getTabRedDot(HeroTeamType::Infos);
  ASSERT_EQ(expected.size(), 6u);
  for (int t = 0; t < 6; ++t) {
    EXPECT_EQ(strip->redDot(t), expected[static_cast<size_t>(t)]) << t;
    ASSERT_NE(p->slot(t), nullptr) << t;
    EXPECT_EQ(p->slot(t)->mGoRedDot->activeSelf(), expected[static_cast<size_t>(t)]) << t;
  }
}

}  // namespace

namespace {

class TpInfosTest : public HeroTeamTest {};

TEST_F(TpInfosTest, TheDotsShowALevelToGainAndAnEvolution) {
  HeroTeamPopup* p = OpenTeam(With({{"teamPos", 1}}));
  ASSERT_NE(p, nullptr);
  auto* infos = dynamic_cast<TpInfos*>(p->mTpmanager->current());
  ASSERT_NE(infos, nullptr);
  ASSERT_NE(infos->mRedDotUpgrade, nullptr);
  ASSERT_NE(infos->mRedDotEvo, nullptr);
  struct Case {
    std::map<std::string, bool> flags;
    bool up, evo;
  };
  // A flag that is absent counts as off, and "canChange" lights neither dot. The same tab is
  // refreshed for each row, so the second row also proves that the upgrade dot goes out again, and
  // the third that the evolution dot does.
  const Case cases[] = {
      {{{"canUp", true}, {"canEvo", false}}, true, false},
      {{{"canUp", false}, {"canEvo", true}}, false, true},
      {{{"canChange", true}}, false, false},
      {{}, false, false},
  };
  for (const Case& c : cases) {
    TeamPosStatus status;
    status.mDicHeroInfos = c.flags;
    infos->onRefreshStatus(status);
    EXPECT_EQ(infos->mRedDotUpgrade->activeSelf(), c.up);
    EXPECT_EQ(infos->mRedDotEvo->activeSelf(), c.evo);
  }
}

TEST_F(TpInfosTest, TheEvolutionButtonOpensItsScreenAndTheLeaderRefusesAChange) {
  uitest::RegisterPanel("panels/HeroEvolutionPopup");
  uitest::RegisterPanel("panels/partner/PartnerChangePopup");
  HeroTeamPopup* p = OpenTeam(With({{"teamPos", 2}}));
  ASSERT_NE(p, nullptr);
  auto* infos = dynamic_cast<TpInfos*>(p->mTpmanager->current());
  ASSERT_NE(infos, nullptr);
  infos->onHeroEvolution();
  Frames(2);
  BundlePtr b = BundleOf("panels/HeroEvolutionPopup");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getValue<int>("teamPos"), 2);
  pm().ClosePopup("panels/HeroEvolutionPopup");
  infos->onClickChange();
  Frames(2);
  b = BundleOf("panels/partner/PartnerChangePopup");
  ASSERT_NE(b, nullptr);
  // The change screen takes the position under "teamIndex", while the evolution screen takes it
  // under "teamPos".
  EXPECT_EQ(b->getValue<int>("teamIndex"), 2);
  pm().ClosePopup("panels/partner/PartnerChangePopup");
  Frames(2);
  // Moves the open screen to the leader. The infos pointer stays valid because the move refills
  // the same tab, which now refuses the change with a message instead of opening the panel.
  p->onSelect(0);
  infos->onClickChange();
  Frames(2);
  EXPECT_FALSE(IsOpen("panels/partner/PartnerChangePopup"));
  EXPECT_EQ(LastToast(), "The leading hero stays in the team");
}

// Runs once from the information tab and once from the equipment tab. Type, shown tab object and
// the set of made tabs must be as before the click; in particular, no evolution tab may appear.
TEST_F(HeroTeamTabsTest, TheAdvanceButtonChangesNothing) {
  for (int type : {1, 2}) {
    HeroTeamPopup* p = OpenTeam(With({{"teamPos", 1}, {"type", type}}));
    ASSERT_NE(p, nullptr) << type;
    HeroTeamBase* before = p->mTpmanager->current();
    ASSERT_NE(before, nullptr) << type;
    const HeroTeamType chosen = p->teamType();
    p->onClickAdvance();
    Frames(2);
    EXPECT_EQ(p->teamType(), chosen) << type;
    EXPECT_EQ(p->mTpmanager->current(), before) << type;
    EXPECT_EQ(p->mTpmanager->tab(tpType::tPheroEvolution), nullptr) << type << ": no evolution tab is made";
    pm().ClosePopup(p->gameObject());
    Frames(2);
  }
}

}  // namespace
