#include "engine/library_calls.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "engine/debug.h"
#include "engine/test_support.h"

namespace engine {
namespace {

using StrLen = std::size_t (*)(const char*);

// A library that opens with every call gives them; one that lacks a call, or does
// not open, is incomplete, with the reason logged once and no call given.
TEST(LibraryCallsTest, CompleteOnlyWhenOpenedWithEveryCall) {
  struct Case {
    const char* file;
    const char* second_call;
    bool complete;
    const char* error;  // empty: none logged
  };
  const Case cases[] = {
      {"libc.so.6", "strnlen", true, ""},
      {"libc.so.6", "no_such_call_here", false, "test: libc.so.6 lacks no_such_call_here"},
      {"libnothing-by-this-name.so.9", "strnlen", false, "test: cannot open libnothing-by-this-name.so.9: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.second_call);
    QuietLog quiet;
    LogCapture log;
    LibraryCalls library("test", c.file);
    StrLen strlen_call = nullptr;
    void* (*other)() = nullptr;
    library.Find(strlen_call, "strlen");
    library.Find(other, c.second_call);
    EXPECT_EQ(library.Complete(), c.complete);
    EXPECT_EQ(log.Count(LogType::Error), c.complete ? 0 : 1);
    if (!c.complete) {
      EXPECT_TRUE(log.Contains(LogType::Error, c.error));
    }
    if (c.complete) {
      ASSERT_NE(strlen_call, nullptr);
      EXPECT_EQ(strlen_call("four"), 4u);
    }
    if (std::string(c.file) != "libc.so.6") {
      EXPECT_EQ(strlen_call, nullptr);
    }
  }
}

}  // namespace
}  // namespace engine
