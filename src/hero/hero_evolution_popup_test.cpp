/*
 * Tests both popups against a small made-up world: a player with 500 silver and a team of two
 * heroes, of whom one can evolve. The tests play the server by sending its messages through the
 * message manager, then read labels, flags and sent requests. Timed behaviour is checked by
 * stepping frames to just before and just after a limit. The last two tests use the real result
 * prefab, because they measure clipping and layout.
 */
#include "hero/hero_evolution_popup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/application.h"
#include "engine/atomic_file.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "hero/hero_test_support.h"
#include "prefab_kit/layout_test_support.h"
#include "widgets/controls/button_common.h"

namespace {

// Sets up rows, player and team once per test. Hero 102 at package position 2 is the one under
// test, so the helpers below address him.
class HeroEvolutionTest : public herotest::Scene {
 protected:
  HeroEvolutionTest() {
    // Hero 102 leads to 112, the same hero one step up, who brings talent 5. Hero 101 names no
    // next form.
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 101 HeroName: \"Li\" ResId: 501 Color: 4 }\n"
            "row { HeroId: 102 HeroName: \"Wu\" ResId: 502 Color: 3 AtkType: 1 NextHeroId: 112 evoLevel: 10 }\n"
            "row { HeroId: 112 HeroName: \"Wu\" ResId: 502 Color: 3 AtkType: 1 Evolution: 1 TalentId: 5 }\n");
    AddRows(ConfigFile::hero_res_config, "row { ResId: 501 BattleImg: \"b501\" BackImg: \"g501\" }\n"
                                         "row { ResId: 502 BattleImg: \"b502\" BackImg: \"g502\" }\n");
    AddRows(ConfigFile::talent_config, "row { TalentId: 5 TalentName: \"Nimble\" Desc: \"Dodges.\" }\n");
    AddRows(ConfigFile::soul_config, "row { soulId: 40002 heroId: 102 combineCount: 20 }\n");
    OpenWith({"HeroResConfig", "HeroTalentConfig"});
    uitest::RegisterPanel(HeroEvoFinishPopup::kPath);
    player().silver = 500;
    // Level 12 and power 400 are the base for the sums checked below; with attack 50 and the gain
    // sent by Info they come to 500 and 75.
    module_hero::PBHero wu = playertest::Hero(2, 102, 12, 400);
    wu.mutable_fight_info()->set_atk(50);
    AddHeroes({playertest::Hero(1, 101, 12), wu});
    // Team index 1 holds the hero at package position 2, which is why the tests open at 1 while
    // Info answers for 2.
    SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1)});
  }
  // Opens the popup the way the game does, by path and bundle, and gives it a few frames to start
  // before it is looked up.
  HeroEvolutionPopup* OpenAt(int teamPos) {
    auto b = std::make_shared<Bundle>();
    b->setValue("teamPos", teamPos);
    pm().ShowPopup(HeroEvolutionPopup::kPath, b);
    Frames(3);
    return Open<HeroEvolutionPopup>(HeroEvolutionPopup::kPath);
  }
  // The evolution info of the server.
  void Info(bool isMax, int needLevel, int soulsNeeded, int silver, bool withStuff = true) {
    // The keys are those InitInfos reads. The message goes through the manager and not straight to
    // the popup, so the registration made in Start is tested as well.
    auto b = std::make_shared<Bundle>();
    b->setValue("IsMax", isMax);
    b->setValue("HeroPos", 2);
    b->setValue("nLevel", needLevel);
    auto gain = std::make_shared<module_hero::PBHeroFightInfo>();
    gain->set_atk(25);
    gain->set_power(100);
    b->setValue("Info", gain);
    // Without stuff the list is empty, which is a different case from one entry that needs 0
    // souls.
    std::vector<module_hero::PBHeroEvoStuff> stuff(withStuff ? 1 : 0);
    if (withStuff) {
      stuff[0].mutable_props_info()->set_props_info_id(40002);
      stuff[0].set_need_num(soulsNeeded);
    }
    b->setValue("StuffList", stuff);
    b->setValue("TongQian", silver);
    MsgManager::Instance().SendMsg(MsgID::HERO_EVOLUTION_INFO, b);
    Frames(1);
  }
  // Puts n souls of hero 102 into slot 1; a later call replaces the earlier number.
  void Souls(int n) {
    player().soulPackage.Set(1, std::make_shared<module_props::PBPropsGrid2>(playertest::Grid(1, 40002, n, 5)));
  }
  // The result popup, as a success opens it, for the role of that name a step up.
  void ShowResult(const std::string& roleName) {
    // The fixture registered a stand-alone panel under this path, which would do for opening but
    // has no real layout. It has to go before the true prefabs are registered.
    engine::Resources::UnregisterPrefab(HeroEvoFinishPopup::kPath);
    HeroPrefabs::Register();
    player().roleName = roleName;
    auto d1 = std::make_shared<HeroDatas>(HeroDatas{true, 102, 0, 50, "Attack", 300, 20, 10, 400});
    // Values in the field order of HeroDatas. Both sides are marked as the player's role, so the
    // name shown is roleName.
    auto d2 = std::make_shared<HeroDatas>(HeroDatas{true, 112, 1, 75, "Attack", 360, 25, 12, 500});
    auto b = std::make_shared<Bundle>();
    b->setValue("data1", d1);
    b->setValue("data2", d2);
    pm().ShowPopup(HeroEvoFinishPopup::kPath, b);
  }
  // Counts the evolution requests since the last ForgetSent; info requests are not included.
  size_t EvolutionsSent() {
    return SentOf<module_hero::PBMsgHeroEvoReq>(module_hero::ID_HERO_EVO_REQ).size();
  }
};

// Every requirement is met exactly or better: level 12 of 10, 20 souls of 20, 500 silver of 500.
// The after side must show present value plus gain, and the talent must be that of form 112.
TEST_F(HeroEvolutionTest, ThePreviewAddsTheStepToTheValuesNow) {
  Souls(20);
  HeroEvolutionPopup* p = OpenAt(1);
  ASSERT_NE(p, nullptr);
  Info(false, 10, 20, 500);
  EXPECT_EQ(p->mLabelHeroName->text(), "Wu(Lv.12)");
  EXPECT_EQ(p->mLabelAtcCount1->text(), "50");
  EXPECT_EQ(p->mLabelAtcCount2->text(), "75");
  EXPECT_EQ(p->mLabelPower2->text(), "500");
  EXPECT_EQ(p->mLabelNextEvo->text(), "+1");
  EXPECT_EQ(p->mLabelTalent->text(), "Dodges.");
  EXPECT_EQ(p->mlabelTalentTitle->text(), "Nimble");
  EXPECT_EQ(p->mLabelEvoLevel->text(), "[16a117]12/10");
  EXPECT_EQ(p->mLabelCurSoul->text(), "[00d400]20/20");
  EXPECT_EQ(p->after().mHeroId, 112);
  EXPECT_EQ(p->after().mHeroEvo, 1);
  EXPECT_TRUE(p->levelEnough());
  EXPECT_TRUE(p->materialEnough());
  EXPECT_TRUE(p->silverEnough());  // silver equal to the cost is enough
  // The name, under the hero's picture, lies on the frame's ground.
  const engine::Transform* frame = p->transform()->Find("Center/ScrollFrame(Clone)");
  ASSERT_NE(frame, nullptr);
  // The helper names what sticks out of the frame, so an empty string is a pass.
  EXPECT_EQ(prefab_kit::layout::OffFrame(frame, p->mLabelHeroName->transform()), "");
}

// Before the server's info names the hero, the popup shows no picture of him nor his class.
TEST_F(HeroEvolutionTest, TheHerosPicturesAndClassShowOnceTheyHaveCome) {
  // The pictures have to exist on disk under the names the rows give, or there would be nothing to
  // load and the test could not tell late from missing.
  for (const char* file : {"textures/heros/b502.png", "textures/heros/g502.png"}) {
    auto* tex = engine::Texture2D::Create(8, 8, engine::TextureFormat::RGBA32, false);
    ASSERT_TRUE(engine::WriteFileAtomically(std::filesystem::path(engine::Application::dataPath()) / "Raw" / file,
                                            tex->EncodeToPNG()));
    engine::Object::DestroyImmediate(tex);
  }
  HeroEvolutionPopup* p = OpenAt(1);
  ASSERT_NE(p, nullptr);
  // Counts a picture scaled to zero as hidden, since it is active but cannot be seen.
  auto shown = [](const engine::Ref<uikit::UITexture>& t) {
    return t->gameObject()->activeInHierarchy() && t->transform()->localScale().x > 0;
  };
  EXPECT_FALSE(shown(p->mTexRoleCard));
  EXPECT_FALSE(shown(p->mTexBg));
  EXPECT_FALSE(p->mHeroType->m_spriteIcon->gameObject()->activeInHierarchy());
  Info(false, 10, 20, 500);
  // Nor while his pictures fade in: the empty ones they replace are gone.
  engine::Transform* body = p->mTexBg->transform()->parent();
  // Looks at every texture under the pictures' parent in each frame, not just at the two fields,
  // so that a texture added for the fade is caught as well. A visible one without an image fails.
  for (int frame = 0; frame < 20; ++frame) {
    Frames(1);
    for (const auto& child : body->gameObject()->children()) {
      auto* t = child->GetComponent<uikit::UITexture>();
      if (t && t->alpha() > 0 && shown(engine::Ref<uikit::UITexture>(t))) {
        EXPECT_NE(t->mainTexture(), nullptr) << child->name() << " at frame " << frame;
      }
    }
  }
  // The fields are read again after the fade, so these are the pictures that stay.
  for (const auto* picture : {&p->mTexRoleCard, &p->mTexBg}) {
    EXPECT_TRUE(shown(*picture));
    EXPECT_NE((*picture)->mainTexture(), nullptr);
  }
  EXPECT_TRUE(p->mHeroType->m_spriteIcon->gameObject()->activeInHierarchy());
}

// In each of the first three cases one requirement misses by exactly one: level 12 of 13, 19 souls
// of 20, 500 silver of 501. Level and souls answer with a toast, silver with an alert, and only
// the last case may send the request.
TEST_F(HeroEvolutionTest, EachUnmetRequirementHasItsAnswer) {
  struct Case {
    const char* name;
    int needLevel, souls, soulsNeeded, silver;
    const char* toast;
    bool sent, alert;
  };
  const Case cases[] = {
      {"level", 13, 20, 20, 100, "Level too low", false, false},
      {"souls", 10, 19, 20, 100, "Not enough souls", false, false},
      {"silver", 10, 20, 20, 501, "", false, true},
      {"all met", 10, 20, 20, 500, "", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Souls(c.souls);
    HeroEvolutionPopup* p = OpenAt(1);
    ASSERT_NE(p, nullptr);
    Info(false, c.needLevel, c.soulsNeeded, c.silver);
    // Drops the requests of opening and of the case before, so the count below starts at zero.
    ForgetSent();
    p->onClickEvolution(nullptr);
    EXPECT_TRUE(p->clickLocked());
    // A second tap within 2 s does nothing.
    p->onClickEvolution(nullptr);
    // Checked after both taps: a second request would make it 2 in the case that sends.
    EXPECT_EQ(EvolutionsSent(), c.sent ? 1u : 0u);
    if (*c.toast) {
      EXPECT_EQ(LastToast(), c.toast);
    }
    EXPECT_EQ(pm().AlertExist(), c.alert);
    // An alert left open would still be there in the next case and spoil its check.
    if (pm().curAlert()) pm().CloseAlert(pm().curAlert());
    // Just long enough to outlast the 2 s lock, which no success message ends early here.
    Frames(21);
    EXPECT_FALSE(p->clickLocked());
    pm().CloseAllPopups();
    Frames(3);
  }
}

// The same numbers as in a normal answer, with only IsMax set, so the empty side can come from
// nothing else.
TEST_F(HeroEvolutionTest, AtTheLastFormTheAfterSideIsEmpty) {
  HeroEvolutionPopup* p = OpenAt(1);
  ASSERT_NE(p, nullptr);
  Info(true, 10, 20, 500);
  EXPECT_EQ(p->mLabelPower2->text(), "");
  EXPECT_EQ(p->mLabelCost->text(), "0");
  EXPECT_EQ(p->mLabelTalent->text(), "No talent");
  EXPECT_FALSE(p->mButtonEvo->GetComponent<ButtonCommon>()->isEnabled());
}

TEST_F(HeroEvolutionTest, AnInfoForAPositionWithoutAHeroShowsItFullyEvolved) {
  HeroEvolutionPopup* p = OpenAt(1);
  ASSERT_NE(p, nullptr);
  Souls(30);
  Info(false, 10, 20, 300);
  // Shows first that the button was on and the after side filled; otherwise the checks after the
  // removal would pass on a popup that had never been filled.
  ASSERT_TRUE(p->mButtonEvo->GetComponent<ButtonCommon>()->isEnabled());
  ASSERT_NE(p->mLabelPower2->text(), "");
  player().heroPackage.Remove(2);
  Info(false, 10, 20, 300);
  // Exactly one error: the good answer before must not have logged any.
  EXPECT_EQ(errorsLogged(" the HeroPos is Errow :  2"), 1);
  EXPECT_EQ(p->mLabelPower2->text(), "");
  EXPECT_EQ(p->mLabelCost->text(), "0");
  EXPECT_EQ(p->mLabelTalent->text(), "No talent");
  EXPECT_FALSE(p->mButtonEvo->GetComponent<ButtonCommon>()->isEnabled());
}

// Covers the path without materials and then the whole success: effect, result popup, new request
// for info.
TEST_F(HeroEvolutionTest, AnEmptyMaterialListIsEnoughAndASuccessOpensTheResult) {
  HeroEvolutionPopup* p = OpenAt(1);
  ASSERT_NE(p, nullptr);
  Info(false, 10, 0, 100, false);
  EXPECT_TRUE(p->materialEnough());
  ASSERT_NE(p->soulCard(), nullptr);
  EXPECT_FALSE(p->soulCard()->gameObject()->activeSelf());
  // Clears the info request sent at opening, so that the one counted at the end is the one the
  // success timer sends.
  ForgetSent();
  auto b = std::make_shared<Bundle>();
  // The popup asks only for a bundle that is not null, so an empty change record will do.
  b->setValue("heroAttrChange", std::make_shared<module_hero::PBHeroAttrChange>());
  MsgManager::Instance().SendMsg(MsgID::HERO_EVOLUTION, b);
  // Still short of the 1.6 s of the effect, so the result must not be open; three more frames pass
  // the limit.
  Frames(15);
  EXPECT_FALSE(IsOpen(HeroEvoFinishPopup::kPath));
  Frames(3);
  ASSERT_TRUE(IsOpen(HeroEvoFinishPopup::kPath));
  BundlePtr given = BundleOf(HeroEvoFinishPopup::kPath);
  ASSERT_NE(given, nullptr);
  auto after = given->getValue<std::shared_ptr<HeroDatas>>("data2");
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->mHeroId, 112);
  EXPECT_EQ(SentOf<module_hero::PBMsgHeroEvoInfoReq>(module_hero::ID_HERO_EVO_INFO_REQ).size(), 1u);
}

// Steps in frames of 0.05 s, fine enough to stop while the title's 0.3 s are still running.
TEST_F(HeroEvolutionTest, TheResultWaitsForItsTitleBeforeItCloses) {
  ShowResult("Consort Wu");
  Frames(1, 0.05f);
  auto* p = Open<HeroEvoFinishPopup>(HeroEvoFinishPopup::kPath);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->mLabelName1->text(), "Consort Wu");
  EXPECT_EQ(p->mLabelEvo2->text(), "+1");
  EXPECT_EQ(p->mLabelAtc2->text(), "75");
  EXPECT_EQ(p->mLabelTalent->text(), "Nimble: Dodges.");
  EXPECT_FALSE(p->canBack());
  // The key is reported as handled although the popup stays open, which the next check confirms.
  EXPECT_TRUE(p->onBackKey());
  Frames(1, 0.05f);
  EXPECT_TRUE(IsOpen(HeroEvoFinishPopup::kPath));
  // Eight steps of 0.05 s make 0.4 s, past the title's tween, whose end sets mCanBack.
  Frames(8, 0.05f);  // the title's 0.3 s
  EXPECT_TRUE(p->canBack());
  // The values unrolled (0.4 s): each row of both sides and the talent show in full.
  Frames(10, 0.05f);
  for (uikit::UILabel* label : {p->mLabelName1.get(), p->mLabelEvo1.get(), p->mLabelPower1.get(), p->mLabelAtcType1.get(),
                                p->mLabelAtc1.get(), p->mLabelHp1.get(), p->mLabelwDef1.get(), p->mLabelfDef1.get(),
                                p->mLabelName2.get(), p->mLabelEvo2.get(), p->mLabelPower2.get(), p->mLabelAtcType2.get(),
                                p->mLabelAtc2.get(), p->mLabelHp2.get(), p->mLabelwDef2.get(), p->mLabelfDef2.get(),
                                p->mLabelTalent.get()}) {
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(p->mPanelInfos->IsVisible(label)) << label->gameObject()->name() << " is clipped away";
  }
  // The same call that was ignored above closes the popup now.
  p->onBackKey();
  Frames(5);
  EXPECT_FALSE(IsOpen(HeroEvoFinishPopup::kPath));
}

// Once open, every row says what it is, and every text, the longest name the roads show
// included, stands on the frame's ground.
TEST_F(HeroEvolutionTest, TheResultsRowsAreCaptionedAndItsTextsStandOnItsFrame) {
  // A long name makes the widest row, so a frame that holds this one holds shorter names too.
  ShowResult("Consort Wu of the Eastern Palace");
  Frames(20, 0.05f);
  auto* p = Open<HeroEvoFinishPopup>(HeroEvoFinishPopup::kPath);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->mWidgetBg, nullptr);
  engine::Transform* infos = p->mPanelInfos->transform();
  // Caption objects are found by name, the row's word with "Caption" after it; renaming one in the
  // prefab fails here.
  for (const char* row : {"Evo", "Power", "AtcType", "Atc", "Hp", "wDef", "fDef"}) {
    engine::Transform* caption = infos->Find(std::string("Captions/") + row + "Caption");
    ASSERT_NE(caption, nullptr) << row;
    auto* label = caption->gameObject()->GetComponent<uikit::UILabel>();
    ASSERT_NE(label, nullptr) << row;
    EXPECT_FALSE(label->text().empty()) << row << " has no caption";
  }
  const float frameX = p->mWidgetBg->transform()->position().x;
  // Half the frame's width in world units, so it can be compared with positions. At a scale of 1 a
  // width of 580 gives 290 to each side of frameX.
  const float half = static_cast<float>(p->mWidgetBg->width()) / 2 * p->mWidgetBg->transform()->lossyScale().x;
  for (uikit::UILabel* label : infos->gameObject()->GetComponentsInChildren<uikit::UILabel>()) {
    if (label->text().empty()) continue;
    const float x = label->transform()->position().x;
    // Uses the printed size and not the label's box, so that what counts is the text itself and
    // not empty room around it.
    const float w = label->printedSize().x / 2 * label->transform()->lossyScale().x;
    EXPECT_GE(x - w, frameX - half) << label->gameObject()->name() << " \"" << label->text() << "\" runs over the frame's left";
    EXPECT_LE(x + w, frameX + half) << label->gameObject()->name() << " \"" << label->text() << "\" runs over the frame's right";
  }
  // Top to bottom too: the title, every row, the talent and the hint to go on lie on the frame.
  const engine::Bounds frame = prefab_kit::layout::Area(p->mWidgetBg->transform());
  // Searches the whole popup this time, so labels outside the values' panel are measured as well.
  for (uikit::UILabel* label : p->gameObject()->GetComponentsInChildren<uikit::UILabel>()) {
    if (label->text().empty()) continue;
    EXPECT_EQ(prefab_kit::layout::Overhang(frame, prefab_kit::layout::PrintedArea(label)), "")
        << label->gameObject()->name() << " \"" << label->text() << "\"";
  }
  // The title word is measured by its transform's area, since the loop above covers labels with
  // text.
  const engine::Transform* word = p->mPanelTitle->transform()->Find("Word");
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(prefab_kit::layout::Overhang(frame, prefab_kit::layout::Area(word)), "") << "the title";
}

}  // namespace
