/*
 * Opens the popup on a role's team from a hero-detail reply and checks what it shows and how it
 * reacts to taps, swipes, tab changes and closing. The fixture adds its own table rows and texts,
 * then builds the reply from a recorded text message that a test may alter before opening. From
 * there a test drives the strip, the popup or a page directly and reads back labels, indices and
 * draw order. The strip, the popup and the shown page must agree on the chosen hero after a
 * change. Several tests also expect a logged error or warning for incomplete or oversized input.
 */
#include "prefab_kit/layout_test_support.h"
#include "team/user_team_popup.h"

#include <gtest/gtest.h>
#include <google/protobuf/text_format.h>

#include "core/module_core.pb.h"
#include "hero/hero_detail_popup.h"
#include "team/team_test_support.h"
#include "uikit/draw_order.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/hero_card.h"
#include "widgets/cards/item_card.h"
#include "widgets/controls/ui_radio_button.h"
#include "widgets/render/ui_sprites.h"

namespace {

// A hero-detail reply as the server sent it for Consort Shu: three heroes
// (the leader with a sword refined to 7 and a keepsake in its second slot,
// Wu with a gem, Qin with two xinji, one locked), one support hero.
constexpr const char* kRecordedReply = R"pb(
  leader_id: 42
  hero_detail {
    detail_info {
      simple_info { hero_id: 101 hero_level: 40 }
      fight_info { hp: 4400 atk: 610 wuli_def: 300 fashu_def: 280 power: 5200 }
      equip_list { props_info { type: 1 props_info { props_info_id: 9240001 props_param1: 12 props_param2: 7 } } }
      xinwu_list { props_info { type: 2 props_info { props_info_id: 9240011 props_param1: 3 } } }
      join_list { join_list { join_series_id: 9240101 join_id: 102 } join_list { join_series_id: 9240102 } }
    }
    detail_info {
      simple_info { hero_id: 102 hero_level: 38 }
      fight_info { hp: 5200 atk: 720 wuli_def: 390 fashu_def: 210 power: 5900 }
      jewel_list { props_info { type: 2 props_info { props_info_id: 9240021 props_param1: 4 } } }
    }
    detail_info {
      simple_info { hero_id: 103 hero_level: 30 }
      fight_info { hp: 3300 atk: 450 wuli_def: 190 fashu_def: 300 power: 3600 }
      xinji_list {
        props_info { type: 1 is_unlock: true props_info { props_info_id: 9240031 props_param1: 2 } }
        props_info { type: 2 is_unlock: false props_info { props_info_id: 9240031 props_param1: 1 } }
      }
    }
    support_info { hero_id: 104 hero_level: 20 }
  }
  role_display {
    role_id: 10042 role_name: "Consort Shu" face_id: 102 main_hero_id: 102 vip_lvl: 12 power: 14700
    is_month_active: 1
  }
)pb";

// Stands for a list's scroll object: what reaches it as the engine's messages.
class TouchRecorder : public engine::Behaviour {
 public:
  // Touches arrive as messages looked up by name, so the registered strings have to match the
  // message names exactly; a method left unregistered here would record nothing.
  TouchRecorder() {
    RegisterMethod<TouchRecorder, engine::Vector2>("OnDrag", &TouchRecorder::OnDrag);
    RegisterMethod<TouchRecorder, bool>("OnPress", &TouchRecorder::OnPress);
  }
  // Keeps the horizontal part alone, which is enough because the drags sent in the tests have a y
  // of 0.
  void OnDrag(engine::Vector2 delta) { drags.push_back(delta.x); }
  // Keeps press and release in order of arrival, so a test can tell a full touch from a lone press
  // or a repeated one.
  void OnPress(bool pressed) { presses.push_back(pressed); }
  std::vector<float> drags;
  std::vector<bool> presses;
};

// GoogleTest builds a new fixture object for each test, so the constructor's rows and texts are
// set up again each time and a test can close or alter its popup without touching the next one.
class UserTeamTest : public teamtest::Scene {
 protected:
  UserTeamTest() {
    // Ren's series has two talents, the second unlocked at evolution 2.
    AddRows(ConfigFile::talent_config,
            "row { TalentId: 9240321 TalentName: \"Brave\" Desc: \"Attack rises when hurt.\" }\n"
            "row { TalentId: 9240322 TalentName: \"Steady\" Desc: \"Defence rises.\" }\n");
    // A hero names its series by SeriesId and the series lists its heroes by HeroIds, so a new
    // hero needs both rows. The two Ren rows share one series and differ in TalentId, which gives
    // that series its two talents.
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 9240311 HeroName: \"Ren\" ResId: 501 Color: 3 AtkType: 1 SeriesId: 9240310 TalentId: 9240321 }\n"
            "row { HeroId: 9240312 HeroName: \"Ren\" ResId: 501 Color: 3 AtkType: 1 SeriesId: 9240310 TalentId: 9240322 "
            "Evolution: 2 }\n"
            "row { HeroId: 104 HeroName: \"An\" ResId: 501 Color: 2 AtkType: 1 SeriesId: 9240204 }\n"
            "row { HeroId: 105 HeroName: \"Hua\" ResId: 501 Color: 2 AtkType: 1 SeriesId: 9240205 }\n"
            "row { HeroId: 106 HeroName: \"Yan\" ResId: 501 Color: 2 AtkType: 1 SeriesId: 9240206 }\n");
    // An's second hero bond, 9240199, has no row among the bonds added below. The bond test relies
    // on that to see an unknown bond left out.
    AddRows(ConfigFile::hero_series_config,
            "row { HeroSeriesId: 9240310 Name: \"Ren\" HeroIds: 9240311 HeroIds: 9240312 }\n"
            "row { HeroSeriesId: 9240204 Name: \"An\" HeroJoins: 9240101 HeroJoins: 9240199 EquipJoins: 9240111 HeroIds: 104 }\n"
            "row { HeroSeriesId: 9240205 Name: \"Hua\" HeroIds: 105 }\n"
            "row { HeroSeriesId: 9240206 Name: \"Yan\" HeroIds: 106 }\n");
    // Names four series, but 9240207 gets no series row, so the bond resolves to three heroes:
    // 104, 105 and 106.
    AddRows(ConfigFile::hero_join_series_config,
            "row { JoinSeriesId: 9240101 JoinName: \"Sisters\" HeroSeriesIds: 9240204 HeroSeriesIds: 9240205 "
            "HeroSeriesIds: 9240206 HeroSeriesIds: 9240207 TotalDesc: \"HP +10%\" }\n");
    // Requires the Court sword, item 9240001 of the next table, so the equipment bond has one
    // member to show.
    AddRows(ConfigFile::equip_join_config,
            "row { EquipJoinId: 9240111 Name: \"Blades\" JoinDesc: \"Attack +5%\" EquipReq: 9240001 }\n");
    AddRows(ConfigFile::item_config,
            "row { ItemId: 9240001 ItemType: 3 ItemName: \"Court sword\" ItemColor: 3 ItemRes: \"sword\" }\n"
            "row { ItemId: 9240011 ItemType: 13 ItemName: \"Jade token\" ItemColor: 4 ItemRes: \"token\" }\n"
            "row { ItemId: 9240021 ItemType: 7 ItemName: \"Ruby\" ItemColor: 3 ItemRes: \"ruby\" }\n"
            "row { ItemId: 9240031 ItemType: 2 ItemName: \"Jade heart\" ItemColor: 3 ItemRes: \"xj1\" }\n");
    // Each level has its own value type: level 1 gives 1250 of property 9240301, level 2 gives 350
    // of property 9240302. The open and the locked xinji of the reply therefore print in different
    // formats.
    AddRows(ConfigFile::xinji_level_config,
            "row { XinjiId: 9240031 XinjiLevel: 1 XinjiExp: 0 XinjiValueType: 9240301 XinjiValue: 1250 }\n"
            "row { XinjiId: 9240031 XinjiLevel: 2 XinjiExp: 100 XinjiValueType: 9240302 XinjiValue: 350 }\n");
    // Percentage decides how a value is printed: with 1, 1250 becomes "12.5%"; with 0, 350 stays
    // "350".
    AddRows(ConfigFile::properity_config,
            "row { ProperityId: 9240301 ProperityName: \"Critical\" Percentage: 1 }\n"
            "row { ProperityId: 9240302 ProperityName: \"Attack\" Percentage: 0 }\n");
    // The scene read its tables already: read them again with these rows.
    ConfigTestFolders::ResetConfigState();
    OpenWith({"HeroResConfig", "XinjiSkillConfig", "HeroSeriesConfig", "HeroJoinSeriesConfig", "EquipJoinConfig",
              "HeroTalentConfig"});
    // One key=value pair per line, so a fragment must end in a line break before the next is
    // joined on. Xinji_Level's {0} takes the level: level 2 yields "(Lv.2)", which the xinji test
    // expects after the name.
    Texts(std::string(herotest::kTexts) + teamtest::kTeamTexts +
          "UserTeamPopup_Title=Team\nUserTeamPopup_RoleId=ID\nUserTeamPopup_TotalPower=Total power\n"
          "HeroTeamPopup_Equip_EquipNone=No equipment\nHeroTeamPopup_Token_TokenNone=No keepsake\n"
          "HeroTeamPopup_Jewel_JewelNone=No gem\nXinji_Level=(Lv.{0})\n");
  }

  // Parses a new message on each call, so a test may change its reply freely before opening the
  // popup.
  static std::shared_ptr<module_core::PBMsgHeroDetailInfoRes> Recorded() {
    auto res = std::make_shared<module_core::PBMsgHeroDetailInfoRes>();
    // EXPECT is used because GoogleTest's ASSERT macros return without a value and do not compile
    // in a function that returns one. A failed parse marks the test failed but still hands back
    // the message.
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(kRecordedReply, res.get()));
    return res;
  }

  // The popup as the reply's handler opens it.
  UserTeamPopup* OpenWithReply(const std::shared_ptr<module_core::PBMsgHeroDetailInfoRes>& res) {
    // The popup gets its input through the bundle, under the key "res". Passing an empty message
    // and passing no bundle at all are separate cases, both covered near the end.
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("res", res);
    bundle->setValue("roleType", 0);
    pm().ShowPopup(UserTeamPopup::kPath, bundle);
    // Lets some frames pass before the popup is looked up, so that callers find it started and
    // filled.
    Frames(3);
    return Open<UserTeamPopup>(UserTeamPopup::kPath);
  }

  // A missing label gives a marker text in place of a null access, so a comparison fails with a
  // readable message, even one that expects an empty label.
  static std::string Text(const engine::Ref<uikit::UILabel>& l) { return l ? l->text() : "<none>"; }
  // Also false for a null tab or one without a radio button, so a false result does not prove that
  // the tab exists. Pair it with a check that some tab is checked.
  static bool Checked(const engine::Ref<engine::GameObject>& b) {
    auto* r = b ? b->GetComponent<UIRadioButton>() : nullptr;
    return r && r->isChecked();
  }
  // Tab numbers are positions in mBaseParts: 0 information, 1 equipment, 2 gems, 3 xinji. The
  // array does no range check, so the tab must lie between 0 and 3.
  template <class Page>
  static Page* PageOf(UserTeamPopup* p, int tab) {
    // The cast gives null when the part at that position is missing or is another kind of page,
    // which is why callers check the result before using it.
    return dynamic_cast<Page*>(p->mBaseParts[static_cast<size_t>(tab)].get());
  }
};

// Covers the state right after opening, with no tap or tab change: the header is compared with
// role_display, and the name line, power and values with the first detail_info entry.
TEST_F(UserTeamTest, TheRecordedReplyShowsTheRoleAndItsFirstHeroOnTheInformationPage) {
  UserTeamPopup* p = OpenWithReply(Recorded());
  ASSERT_NE(p, nullptr);
  // The information page's tab is drawn lit, the others plain.
  EXPECT_TRUE(prefab_kit::layout::LitTab(p->mTabInfos.get()));
  for (engine::GameObject* tab : {p->mTabEquips.get(), p->mTabJewels.get(), p->mTabXinjis.get()})
    EXPECT_FALSE(prefab_kit::layout::LitTab(tab)) << tab->name();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Text(p->mLabelRoleName), "Consort Shu");
  // The id shown is role_display's role_id, not the reply's leader_id, which is 42 here.
  EXPECT_EQ(Text(p->mLabelRoleId), "10042");
  EXPECT_EQ(Text(p->mLabelTotlePower), "14700");
  ASSERT_NE(p->mGoMonthCard, nullptr);
  EXPECT_TRUE(p->mGoMonthCard->activeSelf());
  ASSERT_NE(p->mSpritesVipLevel, nullptr);
  // One sprite per decimal digit, in reading order: level 12 gives the sprite for 1, then the
  // sprite for 2.
  EXPECT_EQ(p->mSpritesVipLevel->spriteNames(), (std::vector<std::string>{"txt_vip_1", "txt_vip_2"}));
  // The digits' parent object is what gets shown or hidden, so the check climbs one level up from
  // the sprites.
  EXPECT_TRUE(p->mSpritesVipLevel->transform()->parent()->gameObject()->activeSelf());
  // The first hero is named after the role; its power stands in the header.
  EXPECT_EQ(p->heroIndex(), 0);
  // Although hero 101 has a name of its own, the first slot stands for the role and takes
  // role_name. The level in brackets is still the hero's.
  EXPECT_EQ(Text(p->mLabelName), "Consort Shu(Lv.40)");
  EXPECT_EQ(Text(p->mLabelPower), "5200");
  EXPECT_EQ(Text(p->mLabelZiZhi), "14");
  EXPECT_EQ(p->baseIndex(), 0);
  EXPECT_TRUE(Checked(p->mTabInfos));
  EXPECT_FALSE(Checked(p->mTabEquips));
  auto* infos = PageOf<UserInfos>(p, 0);
  ASSERT_NE(infos, nullptr);
  EXPECT_TRUE(infos->gameObject()->activeSelf());
  EXPECT_EQ(Text(infos->mLabelBlood), "4400");
  EXPECT_EQ(Text(infos->mLabelAtcType), "Attack");
  EXPECT_EQ(Text(infos->mLabelAtc), "610");
  EXPECT_EQ(Text(infos->mLabelwDef), "300");
  EXPECT_EQ(Text(infos->mLabelfDef), "280");
}

// The hero's talents stand in their block as on the own team's page; the bonds follow the block,
// not laid over its lines.
TEST_F(UserTeamTest, TheTalentsStandClearOfTheBondsThatFollowThem) {
  std::shared_ptr<module_core::PBMsgHeroDetailInfoRes> res = Recorded();
  // Puts Ren in the first slot, because her series has two talents in the rows above. The id has
  // to change before opening, as the popup reads the reply when it is shown.
  res->mutable_hero_detail()->mutable_detail_info(0)->mutable_simple_info()->set_hero_id(9240311);
  UserTeamPopup* p = OpenWithReply(res);
  ASSERT_NE(p, nullptr);
  Frames(2);
  auto* infos = PageOf<UserInfos>(p, 0);
  ASSERT_NE(infos, nullptr);
  ASSERT_NE(infos->mTeamTalent, nullptr);
  ASSERT_NE(infos->mUserJoins, nullptr);
  const uikit::UIWidget* bonds = infos->mUserJoins->mWidgetBg.get();
  ASSERT_NE(bonds, nullptr);
  // Gathers the block's own label and then the title and description of each visible talent bar.
  // Bars that are hidden belong to no shown talent and would give areas that nobody sees.
  std::vector<const uikit::UILabel*> shown{infos->mTeamTalent->mLabel.get()};
  for (const auto& bar : infos->mTeamTalent->mListTalents)
    if (bar && bar->gameObject()->activeInHierarchy()) shown.insert(shown.end(), {bar->mLabelTitle.get(), bar->mLabelDes.get()});
  int lines = 0;
  for (const uikit::UILabel* l : shown) {
    // Null, hidden or empty labels print nothing and cannot cover the bonds, so they are neither
    // measured nor counted.
    if (!l || !l->gameObject()->activeInHierarchy() || l->text().empty()) continue;
    ++lines;
    EXPECT_FALSE(prefab_kit::layout::Overlap(prefab_kit::layout::PrintedArea(l), prefab_kit::layout::Area(bonds->transform())))
        << l->text();
  }
  // Without this count the test would pass when no talent line is shown at all, since the loop
  // would then compare nothing.
  EXPECT_GT(lines, 0) << "no talent shown";
}

TEST_F(UserTeamTest, TheVipDigitsAreDrawnOverTheBackdrop) {
  UserTeamPopup* p = OpenWithReply(Recorded());
  ASSERT_NE(p, nullptr);
  Frames(2);
  // The path follows the prefab's object names. Renaming or moving Backdrop means changing it here
  // too, because the result of Find is used at once.
  auto* backdrop = p->transform()->Find("Center/Body/Backdrop")->GetComponent<uikit::UIWidget>();
  EXPECT_TRUE(uikit::DrawnOver(p->mSpritesVipLevel.get(), backdrop));
}

// The hero's name, in its quality's colour, is printed on a dark plate over the light picture, which holds it
// whole and on which it reads.
TEST_F(UserTeamTest, TheHerosNameReadsOnItsPlateOverThePicture) {
  UserTeamPopup* p = OpenWithReply(Recorded());
  ASSERT_NE(p, nullptr);
  Frames(2);
  const engine::Transform* found = p->transform()->Find("Center/Body/NamePlate");
  ASSERT_NE(found, nullptr);
  auto* plate = found->GetComponent<uikit::UIWidget>();
  // Two comparisons fix the whole order: the picture lowest, the plate over it, the name on top.
  EXPECT_TRUE(uikit::DrawnOver(plate, p->mTexBg.get()));
  EXPECT_TRUE(uikit::DrawnOver(p->mLabelName.get(), plate));
  EXPECT_EQ(prefab_kit::layout::Overhang(prefab_kit::layout::Area(plate->transform()),
                                         prefab_kit::layout::PrintedArea(p->mLabelName.get())),
            "");
  // Compares the label's colour as set at run time with the plate's, so the ratio is checked for
  // the quality of the hero shown here, not for the other qualities.
  EXPECT_GE(prefab_kit::layout::Contrast(p->mLabelName->color(), plate->color()), 3.0f) << Text(p->mLabelName);
}

TEST_F(UserTeamTest, TheStripShowsSixSlotsTheRolesFaceFirstAndTheEmptyOnesIgnoreTaps) {
  UserTeamPopup* p = OpenWithReply(Recorded());
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->mUserHeros, nullptr);
  const auto& items = p->mUserHeros->items();
  ASSERT_EQ(items.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    ASSERT_NE(items[static_cast<size_t>(i)], nullptr) << i;
    // The reply has three heroes, so slots 0 to 2 are filled and slots 3 to 5 show the empty sign.
    // The strip still creates six slots, whatever the number of heroes.
    EXPECT_EQ(items[static_cast<size_t>(i)]->empty(), i >= 3) << i;
    EXPECT_EQ(items[static_cast<size_t>(i)]->StateSelect(), i == 0) << i;
  }
  ASSERT_NE(items[0]->card(), nullptr);
  EXPECT_EQ(items[0]->card()->heroId(), 101);
  EXPECT_EQ(Text(items[1]->mLabelLevel), "38");
  // An empty slot does nothing; the selected one neither; another filled one chooses its hero.
  items[4]->OnClick();
  EXPECT_EQ(p->heroIndex(), 0);
  items[0]->OnClick();
  EXPECT_EQ(p->heroIndex(), 0);
  // A tap on the slot has to travel through the strip to the popup. The checks below look at both
  // ends: the popup's index, name and page, and the selection mark moving from slot 0 to slot 2.
  items[2]->OnClick();
  EXPECT_EQ(p->heroIndex(), 2);
  // Slots after the first use the hero's own name instead of the role's.
  EXPECT_EQ(Text(p->mLabelName), "Qin+3(Lv.30)");
  EXPECT_TRUE(items[2]->StateSelect());
  EXPECT_FALSE(items[0]->StateSelect());
  EXPECT_EQ(Text(PageOf<UserInfos>(p, 0)->mLabelBlood), "3300") << "the shown page follows the hero";
  // Qin shows the background of her art row.
  EXPECT_EQ(p->backgroundPath(), "textures/heros/tex/bg/garden");
}

TEST_F(UserTeamTest, WithoutVipOrMonthCardTheirMarksAreHidden) {
  auto res = Recorded();
  // Changes just the two fields behind the marks. Everything else stays as recorded, so a hidden
  // mark can only come from these zeros.
  res->mutable_role_display()->set_vip_lvl(0);
  res->mutable_role_display()->set_is_month_active(0);
  UserTeamPopup* p = OpenWithReply(res);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->mGoMonthCard, nullptr);
  EXPECT_FALSE(p->mGoMonthCard->activeSelf());
  ASSERT_NE(p->mSpritesVipLevel, nullptr);
  EXPECT_FALSE(p->mSpritesVipLevel->transform()->parent()->gameObject()->activeSelf());
}

TEST_F(UserTeamTest, TouchesOnTheStripAndOnRowsReachTheirScrollButTheRolesSlotStaysStill) {
  UserTeamPopup* p = OpenWithReply(Recorded());
  ASSERT_NE(p, nullptr);
  auto* recorder = engine::GameObject::Create("Scroll")->AddComponent<TouchRecorder>();
  const auto& items = p->mUserHeros->items();
  ASSERT_EQ(items.size(), 6u);
  // Slot 0 gets the recorder as well, so its silence below shows that the slot itself holds
  // touches back and not that it lacks a target.
  for (const auto& item : items) item->mGoDragObject = recorder->gameObject();
  items[0]->OnPress(true);
  items[0]->OnDrag({7, 0});
  EXPECT_TRUE(recorder->drags.empty()) << "the role's own slot does not scroll";
  items[1]->OnPress(true);
  items[1]->OnDrag({7, 0});
  // Slot 5 is empty in this reply. It ignores taps but must still pass drags on, or the strip
  // could not be scrolled from its empty end.
  items[5]->OnDrag({-3, 0});
  items[1]->OnPress(false);
  EXPECT_EQ(recorder->drags, (std::vector<float>{7, -3}));
  // Just slot 1's press and release are listed: the press on slot 0 was held back too, like its
  // drag.
  EXPECT_EQ(recorder->presses, (std::vector<bool>{true, false}));
  // A row of the equipment page passes its touches on to the page's scroll object.
  p->onSetTabIndex(1);
  Frames(2);
  auto* page = PageOf<UserEquips>(p, 1);
  ASSERT_NE(page, nullptr);
  ASSERT_FALSE(page->rows().empty());
  UserEquipDragItem* row = page->rows()[0].get();
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->mGoDrag, nullptr);
  EXPECT_EQ(row->mGoDrag.get(), page->mTpDragPanel->gameObject());
  // A second recorder, placed on the page's own scroll object, starts with empty lists, so the
  // count of one below belongs to this drag alone.
  recorder = row->mGoDrag->AddComponent<TouchRecorder>();
  auto* listener = uikit::UIEventListener::Get(row->gameObject());
  ASSERT_TRUE(static_cast<bool>(listener->onDrag.get()));
  // Calls the row's listener as a touch would, which tests the wiring made when the rows were
  // built and not just the row's mGoDrag field.
  listener->onDrag.get()(row->gameObject(), {4, 0});
  ASSERT_EQ(recorder->drags.size(), 1u);
  EXPECT_EQ(recorder->drags.back(), 4);
}

TEST_F(UserTeamTest, SwipesWrapWithinTheHeroesAndTheStripFollows) {
  struct Case {
    const char* name;
    int start;
    UIGesture::Directions direction;
    int expected;
  };
  // With three heroes a left swipe goes one step on and a right swipe one step back, wrapping at
  // the ends: from 2 the next is 3, which becomes 0; from 0 the previous is -1, which becomes 2.
  const Case cases[] = {
      {"left from the first", 0, UIGesture::Directions::Left, 1},
      {"left from the last wraps", 2, UIGesture::Directions::Left, 0},
      {"right from the first wraps", 0, UIGesture::Directions::Right, 2},
      {"right from the second", 1, UIGesture::Directions::Right, 0},
      {"up does nothing", 1, UIGesture::Directions::Up, 1},
  };
  for (const Case& c : cases) {
    UserTeamPopup* p = OpenWithReply(Recorded());
    ASSERT_NE(p, nullptr) << c.name;
    // Starts from the strip, and the assertion after it makes sure the popup followed. Otherwise
    // the swipe would be judged from the wrong hero.
    p->mUserHeros->onSelectIndex(c.start);
    ASSERT_EQ(p->heroIndex(), c.start) << c.name;
    p->onCardSlide(nullptr, c.direction, {});
    EXPECT_EQ(p->heroIndex(), c.expected) << c.name;
    // The swipe begins in the popup, so the strip has to be told; if it were not, its mark would
    // stay on the old slot.
    EXPECT_EQ(p->mUserHeros->curIndex(), c.expected) << c.name;
    // Closes the popup and lets frames pass, so the next case opens its own one that starts again
    // at hero 0.
    pm().ClosePopup(p->gameObject());
    Frames(2);
  }
}

TEST_F(UserTeamTest, ARoleWithOneHeroIgnoresSwipes) {
  auto res = Recorded();
  // Removes two entries from position 1 on, which leaves hero 101 alone.
  res->mutable_hero_detail()->mutable_detail_info()->DeleteSubrange(1, 2);
  UserTeamPopup* p = OpenWithReply(res);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->heroCount(), 1);
  p->onCardSlide(nullptr, UIGesture::Directions::Left, {});
  p->onCardSlide(nullptr, UIGesture::Directions::Right, {});
  EXPECT_EQ(p->heroIndex(), 0);
  const auto& items = p->mUserHeros->items();
  ASSERT_EQ(items.size(), 6u);
  for (size_t i = 1; i < items.size(); ++i) EXPECT_TRUE(items[i]->empty()) << i;
}

TEST_F(UserTeamTest, AReplyWithMoreHeroesThanSlotsKeepsSwipesWithinTheSix) {
  auto res = Recorded();
  // The list is filled up to eight by repeating the first three heroes in turn, so copies of the
  // same hero stand in several slots. Slots are told apart by position, not by hero id.
  auto* list = res->mutable_hero_detail()->mutable_detail_info();
  while (list->size() < 8) *list->Add() = list->Get(list->size() % 3);
  UserTeamPopup* p = OpenWithReply(res);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "8 heroes in the reply, 6 shown"));
  EXPECT_EQ(p->heroCount(), 6);
  ASSERT_EQ(p->mUserHeros->items().size(), 6u);
  for (const auto& item : p->mUserHeros->items()) EXPECT_FALSE(item->empty());
  // Going back from 0 must wrap to 5, the last slot, and not to 7, the last hero of the reply. The
  // count used for wrapping is the number of heroes kept.
  p->onCardSlide(nullptr, UIGesture::Directions::Right, {});
  EXPECT_EQ(p->heroIndex(), 5) << "from the first to the last slot";
  EXPECT_EQ(p->mUserHeros->curIndex(), 5);
  p->onCardSlide(nullptr, UIGesture::Directions::Left, {});
  EXPECT_EQ(p->heroIndex(), 0);
  // Index 7 exists in the reply but not among the six heroes kept. The call is refused with an
  // error and the earlier choice stands.
  p->SelectHeroIndex(7);
  EXPECT_EQ(p->heroIndex(), 0);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "hero Index is Error : 7"));
}

TEST_F(UserTeamTest, TheEquipmentPageShowsPiecesAndKeepsakesInTheirOwnSlots) {
  UserTeamPopup* p = OpenWithReply(Recorded());
  ASSERT_NE(p, nullptr);
  p->onSetTabIndex(1);
  Frames(2);
  EXPECT_TRUE(Checked(p->mTabEquips));
  EXPECT_FALSE(Checked(p->mTabInfos));
  auto* page = PageOf<UserEquips>(p, 1);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->gameObject()->activeSelf());
  EXPECT_FALSE(PageOf<UserInfos>(p, 0)->gameObject()->activeSelf());
  // Six rows: four for equipment, then two for keepsakes. The same order ties rows 0 to 3 to
  // mEquips and rows 4 and 5 to mTokens.
  ASSERT_EQ(page->rows().size(), 6u);
  ASSERT_EQ(page->mEquips.size(), 4u);
  ASSERT_EQ(page->mTokens.size(), 2u);
  // The sword in the first part: its level, one sun and two stars for refine 7.
  UserEquipsShow* sword = page->mEquips[0].get();
  ASSERT_NE(sword->props(), nullptr);
  EXPECT_EQ(Text(sword->labelLevel), "12");
  EXPECT_EQ(sword->mSpriteStar->spriteNames(), (std::vector<std::string>{"icon_sun1", "icon_xin1", "icon_xin1"}));
  ASSERT_NE(sword->card(), nullptr);
  EXPECT_EQ(sword->card()->ItemId(), 9240001);
  EXPECT_FALSE(sword->mGoNone->activeSelf());
  for (int i = 1; i < 4; ++i) {
    EXPECT_TRUE(page->mEquips[static_cast<size_t>(i)]->mGoNone->activeSelf()) << i;
    EXPECT_EQ(Text(page->rows()[static_cast<size_t>(i)]->mLabelTip), "No equipment") << i;
  }
  EXPECT_TRUE(Text(page->rows()[0]->mLabelName).find("Court sword") != std::string::npos);
  EXPECT_EQ(Text(page->rows()[0]->mLabelTip), "");
  // The keepsake of slot 2: the second keepsake display and the sixth row, never an equipment slot.
  EXPECT_EQ(page->mTokens[0]->props(), nullptr);
  ASSERT_NE(page->mTokens[1]->props(), nullptr);
  EXPECT_EQ(Text(page->mTokens[1]->labelLevel), "3");
  EXPECT_EQ(Text(page->rows()[4]->mLabelTip), "No keepsake");
  EXPECT_TRUE(Text(page->rows()[5]->mLabelName).find("Jade token") != std::string::npos);
  // The row's index is the keepsake's own slot number, 2, and not its position 5 among the page's
  // rows.
  EXPECT_EQ(page->rows()[5]->index(), 2);
  // Another hero: the rows are reused and show what it wears.
  p->SelectHeroIndex(1);
  // Wu wears no equipment. The count must stay at six, as rows added for each hero would pile up,
  // and the sword's level and tip must be replaced, or the former hero's gear would still show.
  ASSERT_EQ(page->rows().size(), 6u);
  EXPECT_EQ(Text(page->rows()[0]->mLabelTip), "No equipment");
  EXPECT_TRUE(page->mEquips[0]->mGoNone->activeSelf());
  EXPECT_EQ(Text(page->mEquips[0]->labelLevel), "");
}

// A slot's level, its plate and its refine stars are drawn over the card of the item it holds.
TEST_F(UserTeamTest, ASlotsLevelAndStarsAreDrawnOverTheCardItHolds) {
  UserTeamPopup* p = OpenWithReply(Recorded());
  ASSERT_NE(p, nullptr);
  // The ASSERT inside returns from the lambda alone, so a slot without a card fails the test while
  // the slots after it are still checked.
  auto over = [](UserEquipsShow* slot) {
    ASSERT_NE(slot->card(), nullptr) << slot->gameObject()->name();
    std::vector<const uikit::UIWidget*> marks = {slot->labelLevel.get(), slot->spriteBg.get()};
    // The stars are optional, so a slot without a star field is checked for its level and plate
    // only.
    if (slot->mSpriteStar) marks.push_back(slot->mSpriteStar.get());
    // A card is built from several widgets, so each mark is compared with each of them; being over
    // the frame alone would not keep a mark from being covered by the icon.
    for (const uikit::UIWidget* w : slot->card()->gameObject()->GetComponentsInChildren<uikit::UIWidget>(false))
      for (const uikit::UIWidget* mark : marks)
        EXPECT_TRUE(uikit::DrawnOver(mark, w)) << slot->gameObject()->name() << ": " << mark->gameObject()->name()
                                               << " over " << w->gameObject()->name();
  };
  p->onSetTabIndex(1);
  Frames(2);
  auto* equips = PageOf<UserEquips>(p, 1);
  ASSERT_NE(equips, nullptr);
  over(equips->mEquips[0].get());
  over(equips->mTokens[1].get());
  // The recorded gem belongs to the second hero and has type 2, so hero 1 is chosen before the gem
  // tab is opened, and slot index 1 is the one checked.
  p->SelectHeroIndex(1);
  p->onSetTabIndex(2);
  Frames(2);
  auto* gems = PageOf<UserJewels>(p, 2);
  ASSERT_NE(gems, nullptr);
  over(gems->mJewels[1].get());
}

TEST_F(UserTeamTest, TheGemAndXinjiPagesFollowTheChosenHero) {
  UserTeamPopup* p = OpenWithReply(Recorded());
  ASSERT_NE(p, nullptr);
  // Here the hero is chosen before the tab, so the gem page has to show the current hero when it
  // is opened, without a further choice.
  p->SelectHeroIndex(1);
  p->onSetTabIndex(2);
  Frames(2);
  auto* gems = PageOf<UserJewels>(p, 2);
  ASSERT_NE(gems, nullptr);
  ASSERT_EQ(gems->rows().size(), 4u);
  EXPECT_EQ(Text(gems->mJewels[1]->labelLevel), "+4");
  EXPECT_TRUE(Text(gems->rows()[1]->mLabelName).find("Ruby") != std::string::npos);
  EXPECT_EQ(Text(gems->rows()[0]->mLabelTip), "No gem");
  // Qin's xinji: the first open, the second locked on its row and on its slot.
  p->SelectHeroIndex(2);
  p->onSetTabIndex(3);
  Frames(2);
  auto* xinjis = PageOf<UserXinjis>(p, 3);
  ASSERT_NE(xinjis, nullptr);
  ASSERT_EQ(xinjis->rows().size(), 4u);
  UserXinjiShow* open = xinjis->rows()[0].get();
  UserXinjiShow* locked = xinjis->rows()[1].get();
  EXPECT_EQ(Text(open->mLabelXjName), "Jade heart(Lv.2)");
  EXPECT_EQ(Text(open->mLabelXjDes), "Attack+350");
  EXPECT_FALSE(open->mGoLock->activeSelf());
  // The locked xinji is level 1, whose 1250 counts hundredths of a percent: 1250 / 100 = 12.5.
  // Being locked greys the name and shows the lock but does not hide the value.
  EXPECT_EQ(Text(locked->mLabelXjDes), "Critical+12.5%");
  EXPECT_TRUE(locked->mGoLock->activeSelf());
  ASSERT_NE(locked->slotLock(), nullptr);
  EXPECT_TRUE(locked->slotLock()->activeSelf());
  EXPECT_EQ(locked->mLabelXjName->color(), engine::Color::grey());
  // The reply fills two of the page's four rows; an unfilled one is logged with its index.
  EXPECT_TRUE(log.Contains(engine::LogType::Error, " the User Xinji Info is Null , index : 3"));
  // A hero without xinji leaves the rows as they were.
  p->SelectHeroIndex(0);
  EXPECT_EQ(Text(open->mLabelXjName), "Jade heart(Lv.2)");
  EXPECT_TRUE(log.Contains(engine::LogType::Error, " User Xinji Info is Null"));
}

TEST_F(UserTeamTest, BondsAreActiveOnlyWhenTheServerListsAMemberAndCardsFollowTheTeamsSeries) {
  struct Case {
    const char* name;
    bool listed;
    engine::Color title;
    std::vector<float> saturations;  // of the three member cards
  };
  // The reply's join_id list decides whether the bond is active. Card colour has two sources: an
  // active bond colours the three cards, an inactive one only those whose series is in UserSeries.
  const Case cases[] = {
      {"no member listed: grey, the team's and the support's series in colour", false, engine::Color::grey(), {1, 1, 0}},
      {"a member listed: green, every card in colour", true, UserJoinBar::mColorGreen(), {1, 1, 1}},
  };
  for (const Case& c : cases) {
    auto res = Recorded();
    auto* list = res->mutable_hero_detail()->mutable_detail_info();
    // Leaves one team hero, who then becomes An, so the team adds just one series and the expected
    // list stays short.
    list->DeleteSubrange(1, 2);
    module_hero::PBHeroDetailInfo* an = list->Mutable(0);
    an->mutable_simple_info()->set_hero_id(104);
    an->mutable_join_list()->mutable_join_list(0)->set_join_series_id(9240101);
    // The recorded entry lists hero 102 as a member. Unless it is cleared, the bond would count as
    // active in the unlisted case too.
    an->mutable_join_list()->mutable_join_list(0)->clear_join_id();
    if (c.listed) an->mutable_join_list()->mutable_join_list(0)->add_join_id(105);
    // Hua becomes the support hero, which brings her series into UserSeries although she is not in
    // the strip.
    res->mutable_hero_detail()->mutable_support_info(0)->set_hero_id(105);
    UserTeamPopup* p = OpenWithReply(res);
    ASSERT_NE(p, nullptr) << c.name;
    // The support hero's series comes before the team's: 105 gives 9240205, then 104 gives
    // 9240204. Yan's 9240206 is absent, so her card is the one without colour when the bond is
    // inactive.
    EXPECT_EQ(p->UserSeries(), (std::vector<int>{9240205, 9240204})) << c.name;
    UserJoins* joins = PageOf<UserInfos>(p, 0)->mUserJoins.get();
    ASSERT_NE(joins, nullptr) << c.name;
    // The hero bond (its fourth series has no heroes), then the equipment bond; the bond without a row is left out.
    ASSERT_EQ(joins->joinDatas().size(), 2u) << c.name;
    EXPECT_EQ(joins->joinDatas()[0].mHeroOrItems, (std::vector<int>{104, 105, 106})) << c.name;
    EXPECT_FALSE(joins->joinDatas()[1].IsHeros) << c.name;
    // The sword is required for this bond and the reply's hero wears it, yet the bond is inactive,
    // as the reply's join_list has no entry for 9240111.
    EXPECT_FALSE(joins->joinDatas()[1].IsActive) << c.name;
    EXPECT_EQ(joins->joinDatas()[1].mHeroOrItems, (std::vector<int>{9240001})) << c.name;
    ASSERT_EQ(joins->bars().size(), 2u) << c.name;
    UserJoinBar* bar = joins->bars()[0].get();
    ASSERT_NE(bar, nullptr) << c.name;
    EXPECT_EQ(Text(bar->mLabelTitle), "Sisters") << c.name;
    EXPECT_EQ(bar->mLabelTitle->color(), c.title) << c.name;
    ASSERT_EQ(bar->cards().size(), 3u) << c.name;
    for (size_t i = 0; i < 3; ++i) {
      CardBase* card = bar->cards()[i] ? bar->cards()[i]->card() : nullptr;
      ASSERT_NE(card, nullptr) << c.name << " " << i;
      ASSERT_NE(card->frame, nullptr);
      EXPECT_EQ(card->frame->saturation, c.saturations[i]) << c.name << " " << i;
      // Cards stand 70 apart and end left of the origin: for three cards x is -210, -140 and -70.
      EXPECT_EQ(bar->cards()[i]->transform()->localPosition().x, (static_cast<float>(i) - 3) * 70) << i;
    }
    EXPECT_EQ(joins->mWidgetBg->height(), 291) << c.name;
    pm().ClosePopup(p->gameObject());
    Frames(2);
  }
}

TEST_F(UserTeamTest, ValuesArePercentagesInHundredthsOrIntegers) {
  struct Case {
    bool percent;
    int value;
    const char* text;
  };
  // Percentages are hundredths with needless zeros dropped: 300 gives "3%", 1250 gives "12.5%",
  // and 5 keeps its leading zeros as "0.05%". Plain values are printed unchanged.
  const Case cases[] = {{false, 350, "350"}, {true, 300, "3%"}, {true, 1250, "12.5%"}, {true, 1234, "12.34%"},
                        {true, 5, "0.05%"}, {false, 0, "0"}};
  for (const Case& c : cases) EXPECT_EQ(UserEquipDragItem::calcValue(c.percent, c.value), c.text) << c.value;
}

// Takes three depths of missing data in turn: no bundle, a reply without hero_detail, and a
// hero_detail without heroes. The popup opens in each case and logs an error of its own for it.
TEST_F(UserTeamTest, OpeningWithoutAReplyLogsAndShowsNothing) {
  pm().ShowPopup(UserTeamPopup::kPath, nullptr);
  Frames(3);
  UserTeamPopup* p = Open<UserTeamPopup>(UserTeamPopup::kPath);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, " the Hero Details is null "));
  EXPECT_EQ(p->heroCount(), 0);
  pm().ClosePopup(p->gameObject());
  Frames(2);
  auto empty = std::make_shared<module_core::PBMsgHeroDetailInfoRes>();
  UserTeamPopup* q = OpenWithReply(empty);
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "  PBHeroDetailInfoList is null"));
  // The index keeps its starting value of -1, which stands for no chosen hero, so code that uses
  // it as a position must check it first.
  EXPECT_EQ(q->heroIndex(), -1);
  pm().ClosePopup(q->gameObject());
  Frames(2);
  // A list without heroes: no hero is chosen, and the first page has none to show.
  auto none = std::make_shared<module_core::PBMsgHeroDetailInfoRes>();
  // Calling the mutable accessor creates the sub-message, so hero_detail now counts as present
  // while its list is empty. That sets this case apart from the one before.
  none->mutable_hero_detail();
  UserTeamPopup* r = OpenWithReply(none);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, " HeroDetailList is null or Count is 0"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "mDetailInfos is Errow"));
  EXPECT_EQ(r->heroIndex(), -1);
  // The first tab is selected even without a hero, which is why the page reports the missing data
  // in the log.
  EXPECT_EQ(r->baseIndex(), 0);
  // With no heroes there is nothing to wrap around, and a remainder by a count of zero would be
  // undefined, so the swipe has to stop before any such step.
  r->onCardSlide(nullptr, UIGesture::Directions::Left, {});
  EXPECT_EQ(r->heroIndex(), -1);
}

TEST_F(UserTeamTest, TheBackButtonAndTheBackKeyClose) {
  UserTeamPopup* p = OpenWithReply(Recorded());
  ASSERT_NE(p, nullptr);
  // True tells the caller that the popup has used the key.
  EXPECT_TRUE(p->onBackKey());
  Frames(3);
  EXPECT_FALSE(IsOpen(UserTeamPopup::kPath));
  // The first popup is closed by now, so p is set to a newly opened one before the button's
  // handler is tried.
  p = OpenWithReply(Recorded());
  ASSERT_NE(p, nullptr);
  p->onClickBack();
  Frames(3);
  EXPECT_FALSE(IsOpen(UserTeamPopup::kPath));
}

}  // namespace
