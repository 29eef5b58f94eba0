/*
 * Drives the batching through a Player, frame by frame, and records each callback as a pair of
 * batch size and start index. The temporary object is looked up by name to tell whether batching
 * is still going on. The cases cover a full run, a first batch that takes the whole count, a
 * parent lost midway, a callback that answers false and a missing parent.
 */
#include "widgets/controls/async_instantiate.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/player.h"

namespace {

class AsyncInstantiateTest : public ::testing::Test {
 protected:
  AsyncInstantiateTest() {
    proto = engine::GameObject::Create("proto");
    // A scale other than one, so that the reset to one on each copy shows.
    proto->transform()->set_localScale({2, 2, 2});
    parent = engine::GameObject::Create("list");
  }
  AsyncInstantiate::InitCallback Record(bool answer = true) {
    return [this, answer](const AsyncInstantiate::GameObjects& gos, int start, const BundlePtr& b) {
      batches.push_back({static_cast<int>(gos.size()), start});
      bundle = b;
      return answer;
    };
  }
  static bool Batching() { return engine::GameObject::Find("AsyncInstantiate") != nullptr; }
  struct Batch {
    int size, start;
    bool operator==(const Batch&) const = default;
  };
  engine::Player player;
  engine::GameObject* proto = nullptr;
  engine::GameObject* parent = nullptr;
  std::vector<Batch> batches;
  BundlePtr bundle;
};

TEST_F(AsyncInstantiateTest, FirstBatchThenAFixedNumberPerFrame) {
  auto given = std::make_shared<Bundle>();
  auto first = AsyncInstantiate::CreateGameObject(23, 12, 5, proto, parent->transform(), given, Record());
  EXPECT_EQ(first.size(), 12u);
  EXPECT_EQ(first[0]->transform()->parent(), parent->transform());
  EXPECT_EQ(first[0]->transform()->localScale(), engine::Vector3(1, 1, 1));
  EXPECT_TRUE(batches.empty()) << "the caller sets the first batch up itself";
  player.StepFrame(0.1f);
  player.StepFrame(0.1f);
  EXPECT_TRUE(Batching());
  player.StepFrame(0.1f);
  // 12 made at once leave 11 for the frames: 5 from index 12, 5 from 17 and the last one from 22.
  EXPECT_EQ(batches, (std::vector<Batch>{{5, 12}, {5, 17}, {1, 22}}));
  EXPECT_EQ(bundle, given);
  EXPECT_EQ(parent->transform()->childCount(), 23);
  EXPECT_FALSE(Batching()) << "gone after the last batch";
  player.StepFrame(0.1f);
  EXPECT_EQ(batches.size(), 3u);
}

TEST_F(AsyncInstantiateTest, ALargeFirstBatchMakesEverythingAtOnce) {
  // min(8, 10) gives all 8, so CreateGameObject returns before it makes a temporary object.
  auto all = AsyncInstantiate::CreateGameObject(8, 10, 5, proto, parent->transform(), Record());
  EXPECT_EQ(all.size(), 8u);
  player.StepFrame(0.1f);
  EXPECT_TRUE(batches.empty());
  EXPECT_FALSE(Batching());
}

TEST_F(AsyncInstantiateTest, ALostParentOrARefusingCallbackEndsTheBatching) {
  AsyncInstantiate::CreateGameObject(30, 2, 4, proto, parent->transform(), Record());
  engine::Object::Destroy(parent);
  player.StepFrame(0.1f);  // the parent goes at the end of this frame
  // Now the parent ref is empty, so Update makes no batch and ends the job; the one recorded batch
  // is from the frame before.
  player.StepFrame(0.1f);
  EXPECT_EQ(batches.size(), 1u);
  EXPECT_FALSE(Batching());

  batches.clear();
  parent = engine::GameObject::Create("list2");
  AsyncInstantiate::CreateGameObject(30, 2, 4, proto, parent->transform(), Record(false));
  player.RunFrames(5, 0.1f);
  // The callback is asked after its batch is made, so one batch is recorded even though the answer
  // is false.
  EXPECT_EQ(batches, (std::vector<Batch>{{4, 2}}));
  EXPECT_FALSE(Batching());
}

TEST_F(AsyncInstantiateTest, WithoutAParentNothingIsMade) {
  EXPECT_FALSE(AsyncInstantiate::createGameObject(5, 0, 5, proto, nullptr).has_value());
  EXPECT_TRUE(AsyncInstantiate::CreateGameObject(5, 2, 1, proto, nullptr, Record()).empty());
  player.StepFrame(0.1f);
  EXPECT_FALSE(Batching());
}

}  // namespace
