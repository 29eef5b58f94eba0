/*
 * Runs the layer table through naming, refusal, lookup and masks, resetting the names before and
 * after because the table outlives the test.
 */
#include "engine/layer_mask.h"

#include <gtest/gtest.h>

#include "engine/debug.h"

namespace engine {
namespace {

TEST(LayerMaskTest, BuiltInAndProjectLayers) {
  LayerMask::ResetNames();
  EXPECT_TRUE(LayerMask::SetLayerName(30, "Reflection"));
  Debug::SetEchoToStderr(false);
  LogCapture log;
  // Layer 4 is built in and 32 is one past the end; each refusal logs one error.
  EXPECT_FALSE(LayerMask::SetLayerName(4, "Mine"));
  EXPECT_FALSE(LayerMask::SetLayerName(32, "Far"));
  Debug::SetEchoToStderr(true);
  EXPECT_EQ(log.Count(LogType::Error), 2);
  struct Row {
    const char* name;
    int layer;
  } rows[] = {{"Default", 0}, {"Water", 4}, {"UI", 5}, {"Reflection", 30}, {"Nope", -1}, {"", -1}};
  for (const auto& r : rows) EXPECT_EQ(LayerMask::NameToLayer(r.name), r.layer) << r.name;
  EXPECT_EQ(LayerMask::LayerToName(30), "Reflection");
  // Layer 3 lies between built-in layers but has no name.
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(99), "");
  EXPECT_EQ(LayerMask::GetMask({"Water", "Reflection", "Nope"}), (1 << 4) | (1 << 30));
  LayerMask::ResetNames();
  EXPECT_EQ(LayerMask::NameToLayer("Reflection"), -1);
}

}  // namespace
}  // namespace engine
