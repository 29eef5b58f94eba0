/*
 * Checks what an on-demand callback field costs and keeps: a table of reads and copies must leave
 * an empty field without a T, then one field that is set goes through copying, conversion,
 * assignment and clearing. Copies made while an InstantiateCopy is alive must come out empty, the
 * others whole.
 */
#include "engine/not_copied.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine {
namespace {

using Callback = NotCopiedOnDemand<std::function<int()>>;

// Reading an empty field makes nothing; a set one calls through, and copies as NotCopied does.
TEST(NotCopiedOnDemandTest, AnEmptyFieldStaysEmptyWhenReadAndASetOneCopiesOutsideInstantiate) {
  struct Case {
    const char* name;
    std::function<void(Callback&)> read;
  };
  const Case reads[] = {
      {"tested", [](Callback& f) { EXPECT_FALSE(f); }},
      {"read through const get", [](Callback& f) { EXPECT_FALSE(static_cast<const Callback&>(f).get()); }},
      {"copied into a plain function", [](Callback& f) {
         // The field cannot be called itself, so this takes the conversion to const
         // std::function&, and the emptiness of the callback inside carries over.
         std::function<int()> plain = f;
         EXPECT_FALSE(plain);
       }},
      {"copied", [](Callback& f) {
         Callback copy = f;
         EXPECT_FALSE(copy.holdsValue());
       }},
      {"copied while Instantiate copies", [](Callback& f) {
         InstantiateCopy copying;
         Callback copy = f;
         EXPECT_FALSE(copy.holdsValue());
       }},
  };
  for (const Case& c : reads) {
    SCOPED_TRACE(c.name);
    Callback f;
    c.read(f);
    EXPECT_FALSE(f.holdsValue());
  }

  Callback set;
  set = [] { return 7; };
  ASSERT_TRUE(set);
  EXPECT_EQ(set.get()(), 7);
  Callback plain_copy = set;
  ASSERT_TRUE(plain_copy);
  EXPECT_EQ(plain_copy.get()(), 7);
  std::function<int()> taken = set;
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken(), 7);
  NotCopied<std::function<int()>> kept = set;
  EXPECT_TRUE(kept);
  {
    InstantiateCopy copying;
    Callback in_copy = set;
    EXPECT_FALSE(in_copy);
    EXPECT_FALSE(in_copy.holdsValue());
  }
  Callback assigned;
  assigned = set;
  EXPECT_EQ(assigned.get()(), 7);
  assigned = Callback();
  EXPECT_FALSE(assigned);
  // Assigns into the T already made, so the field reads as empty yet still holds one; assigning
  // Callback() above drops the T instead.
  set = nullptr;
  EXPECT_FALSE(set);
  EXPECT_EQ(plain_copy.get()(), 7) << "a copy is its own";
}

}  // namespace
}  // namespace engine
