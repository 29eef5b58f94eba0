/*
 * Runs the manager inside an engine player made by each test, and checks the speed rules and the
 * handling of a second instance.
 */
#include "widgets/controls/time_scale_manager.h"

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/player.h"
#include "engine/time.h"

namespace {

TEST(TimeScaleManagerTest, FightSpeedSetsTheTimeScaleAndTheFrameRate) {
  engine::Player player;
  TimeScaleManager::Init();
  player.StepFrame(0.1f);
  TimeScaleManager* m = TimeScaleManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  struct Row {
    float speed;
    int fps;
  };
  // 1.5 sits on the threshold and stays at 30; the row of 3 comes last because the checks below
  // expect that speed.
  for (Row row : {Row{1.5f, 30}, Row{2, 45}, Row{1, 30}, Row{3, 45}}) {
    TimeScaleManager::ChangeFightSpeed(row.speed);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), row.speed);
    EXPECT_EQ(engine::Application::targetFrameRate(), row.fps) << row.speed;
  }
  // A pause changes the time scale alone; fightSpeed keeps 3, which the reset then applies again.
  TimeScaleManager::ChangeTimeScale(0);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  EXPECT_FLOAT_EQ(TimeScaleManager::fightSpeed(), 3);
  TimeScaleManager::ResetToFightSpeed();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 3);
  EXPECT_EQ(engine::Application::targetFrameRate(), 45);
}

TEST(TimeScaleManagerTest, ASecondOneDestroysItself) {
  engine::Player player;
  TimeScaleManager::Init();
  TimeScaleManager* first = TimeScaleManager::Instance();
  TimeScaleManager::Init();
  EXPECT_EQ(TimeScaleManager::Instance(), first) << "found by name, not made again";
  // Made by hand under the same name, so Init's search is bypassed and Awake has to remove it.
  auto* other = engine::GameObject::Create("TimeScaleManager");
  other->AddComponent<TimeScaleManager>();
  player.StepFrame(0.1f);
  EXPECT_EQ(TimeScaleManager::Instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<TimeScaleManager>().size(), 1u);
}

}  // namespace
