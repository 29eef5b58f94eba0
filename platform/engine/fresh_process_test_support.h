#pragma once
// For a test that needs what no earlier test of its program did (a protobuf module no test has
// built yet, the first fight of the program, the statics made in a certain order): its body runs
// in a process started afresh, the test program run again with only this test, as GoogleTest's
// thread-safe death tests are. So it holds whatever order or shard its program runs it in. The
// test fails when an expectation of the body fails there, or the process dies. The test's fixture
// is set up in that process too, from the start; nothing of the body is seen by the caller's.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

namespace fresh_process {
// In the process started afresh: its failures go to standard error, which the caller's test
// shows, and the process ends without its exit handlers (the caller's process runs its own).
inline void End() {
  const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
  for (int i = 0; i < result->total_part_count(); ++i) {
    const ::testing::TestPartResult& part = result->GetTestPartResult(i);
    if (part.failed())
      std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?", part.line_number(), part.message());
  }
  std::fflush(nullptr);
  std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
}
}  // namespace fresh_process

// The death-test style it needs is set for its own run only: the program's later death tests
// run in the style they had.
template <class Body>
void InAFreshProcess(Body body) {
  struct StyleKept {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    ~StyleKept() { GTEST_FLAG_SET(death_test_style, style); }
  } kept;
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        body();
        fresh_process::End();
      },
      ::testing::ExitedWithCode(0), "")
      << "the test failed in its own process, as its message above says";
}

}  // namespace engine
