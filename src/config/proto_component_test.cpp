/*
 * Places components in a test player and checks what they log at start and what they report when
 * destroyed. Logs are captured by log_, while the delegate set in Place appends each reported
 * value to progress_. Stepping a frame is what makes Start run and deferred destruction happen.
 */
#include "config/proto_component.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/test_support.h"

namespace {

class ProtoComponentTest : public ::testing::Test {
 protected:
  ProtoComponent* Place(std::vector<engine::Ref<engine::TextAsset>> configs) {
    auto* component = engine::GameObject::Create("ProtoComponent")->AddComponent<ProtoComponent>();
    component->configs = std::move(configs);
    component->progressDelegate = [this](float progress) { progress_.push_back(progress); };
    return component;
  }
  int warnings(std::string_view text) const {
    // The comparison adds 0 or 1 per entry, and the whole message must match.
    int n = 0;
    for (const auto& e : log_.entries()) n += e.type == engine::LogType::Warning && e.message == text;
    return n;
  }

  // Declared first: components still placed are destroyed with the player.
  std::vector<float> progress_;
  engine::LogCapture log_;
  engine::QuietLog quiet_;
  engine::Player player_;
};

// The four slots take the four paths through Start: silent, warning, skipped null and missing
// header.
TEST_F(ProtoComponentTest, EveryTableButTheAttributesIsOfNoUse) {
  Place({engine::TextAsset::Create("properity_config", "ProperityId;Name\n1;HP"),
         engine::TextAsset::Create("hero_config", "HeroId\n10001"), nullptr,
         engine::TextAsset::Create("notes", "")});
  EXPECT_EQ(log_.entries().size(), 0u);  // read when it starts
  player_.StepFrame(0.1f);
  EXPECT_EQ(warnings("useless config file : hero_config"), 1);
  EXPECT_EQ(warnings("useless config file : properity_config"), 0);
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "config text table without a header line : notes"));
  // Just hero_config warns; notes has already left the loop pass with its error.
  EXPECT_EQ(log_.Count(engine::LogType::Warning), 1);
  player_.StepFrame(0.1f);
  EXPECT_EQ(log_.Count(engine::LogType::Warning), 1);  // once
  EXPECT_TRUE(progress_.empty());
}

TEST_F(ProtoComponentTest, DestroyingItReportsFullProgressOnce) {
  ProtoComponent* later = Place({});
  ProtoComponent* now = Place({});
  player_.StepFrame(0.1f);
  // Destroy waits for the end of the frame, so the delegate runs in the next StepFrame.
  // DestroyImmediate below runs it before returning.
  engine::Object::Destroy(later->gameObject());
  EXPECT_TRUE(progress_.empty());  // at the end of the frame
  player_.StepFrame(0.1f);
  EXPECT_EQ(progress_, std::vector<float>{1.0f});
  engine::Object::DestroyImmediate(now->gameObject());
  EXPECT_EQ(progress_, (std::vector<float>{1.0f, 1.0f}));
  player_.StepFrame(0.1f);
  EXPECT_EQ(progress_.size(), 2u);
}

TEST_F(ProtoComponentTest, WithoutADelegateDestroyingItIsQuiet) {
  ProtoComponent* component = Place({});
  // Calling an empty std::function would throw, so OnDestroy has to test it first.
  component->progressDelegate = nullptr;
  engine::Object::DestroyImmediate(component->gameObject());
  EXPECT_TRUE(progress_.empty());
  EXPECT_EQ(log_.entries().size(), 0u);
}

}  // namespace
