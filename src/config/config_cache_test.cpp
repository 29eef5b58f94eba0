/*
 * Checks that the cache keeps insertion order, ignores a repeated key and holds references steady
 * while growing.
 */
#include "config/config_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "config/proto_manager.h"

namespace {

TEST(ConfigCacheTest, EnumeratesInInsertionOrderAndKeepsTheFirstValue) {
  ConfigCache<int, std::string> cache;
  EXPECT_EQ((DefaultConfigData<int, std::string>::Get(cache)), "");
  cache.emplace(5, "five");
  const std::string& two = cache.emplace(2, "two");
  cache.emplace(9, "nine");
  EXPECT_EQ(cache.emplace(2, "again"), "two");
  for (int i = 100; i < 1100; ++i) cache.emplace(i, "more");
  EXPECT_EQ(&two, cache.find(2)) << "references survive growth";
  // Keys 5, 2 and 9 plus the thousand from 100 to 1099; the second emplace of 2 adds nothing.
  EXPECT_EQ(cache.size(), 1003u);
  EXPECT_EQ(cache.begin()->first, 5);
  EXPECT_EQ((DefaultConfigData<int, std::string>::Get(cache)), "five");
  EXPECT_EQ(cache.find(3), nullptr);
  EXPECT_TRUE(cache.contains(9));
}

}  // namespace
