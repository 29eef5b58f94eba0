/*
 * Checks both caption components against a small text table loaded into the shared LanguageUtil
 * instance. The tests step frames by hand, because labels are filled from Start and from a
 * coroutine. Captured errors are counted to see how many entries or lists were refused.
 */
#include "widgets/controls/static_labels.h"

#include <gtest/gtest.h>

#include "core/language_util.h"
#include "engine/debug.h"
#include "uikit/uikit_test_support.h"

namespace {

class StaticLabelsTest : public uikit::UIScene {
 protected:
  StaticLabelsTest() {
    // The instance is shared across tests, so it is cleared before the table is loaded and again
    // in the destructor to keep these texts from reaching other tests.
    LanguageUtil::clearInstance();
    LanguageUtil::Instance().Init("Title=Bag\nTab_1=Items\nTab_2=Gems\nTab_3=Souls\nTab_4=Pieces\n");
  }
  ~StaticLabelsTest() override { LanguageUtil::clearInstance(); }
  uikit::UILabel* Label(const char* name) { return Child(name)->AddComponent<uikit::UILabel>(); }
  engine::LogCapture log;
};

TEST_F(StaticLabelsTest, OneLabelFromItsKey) {
  auto* go = Child("title");
  go->AddComponent<StaticLabel>()->m_textKey = "Title";
  auto* missing = Child("other");
  missing->AddComponent<StaticLabel>()->m_textKey = "No_Such_Key";
  player.StepFrame(0.1f);
  EXPECT_EQ(go->GetComponent<uikit::UILabel>()->text(), "Bag");
  EXPECT_EQ(missing->GetComponent<uikit::UILabel>()->text(), "No_Such_Key") << "the key itself";
}

TEST_F(StaticLabelsTest, OneEntryPerFrameAndAMissingKeyCostsItsFrame) {
  auto* script = Child("captions")->AddComponent<StaticLabelsScript>();
  std::vector<uikit::UILabel*> labels = {Label("a"), Label("b"), Label("c"), Label("d")};
  for (auto* l : labels) script->mLabels.emplace_back(l);
  // The empty key at entry 1 logs an error and still takes its turn: the first frame handles
  // entries 0 and 1, the second entry 2, the third entry 3.
  script->mKeys = {"Tab_1", "", "Tab_3", "Tab_4"};
  // Started from Start, the first wait ends in the same frame's coroutine phase.
  player.StepFrame(0.1f);
  EXPECT_EQ(labels[0]->text(), "Items");
  EXPECT_EQ(labels[2]->text(), "");
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains("StaticLabelsScript error : [UI Root/Panel/captions]."));
  player.StepFrame(0.1f);
  EXPECT_EQ(labels[2]->text(), "Souls");
  EXPECT_EQ(labels[3]->text(), "");
  player.StepFrame(0.1f);
  EXPECT_EQ(labels[3]->text(), "Pieces");
}

TEST_F(StaticLabelsTest, MismatchedArraysFillNothing) {
  auto* script = Child("captions")->AddComponent<StaticLabelsScript>();
  auto* l = Label("a");
  script->mLabels.emplace_back(l);
  script->mKeys = {"Tab_1", "Tab_2"};
  player.RunFrames(3, 0.1f);
  EXPECT_EQ(l->text(), "");
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains("Errorcaptions"));

  // Two empty lists have equal lengths, so no error is added; the count of 1 is from the mismatch
  // above.
  auto* empty = Child("none")->AddComponent<StaticLabelsScript>();
  player.RunFrames(3, 0.1f);
  EXPECT_EQ(empty->index(), 0);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

}  // namespace
