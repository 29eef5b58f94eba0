#include "engine/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/debug.h"
#include "engine/test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  fs::path target() const { return folder_.path() / "store" / "data.json"; }
  std::set<std::string> FilesBesideTarget() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(target().parent_path())) names.insert(e.path().filename().string());
    return names;
  }

  TempFolder folder_;
};

TEST_F(AtomicFileTest, WritesCreateTheFolderAndReplaceTheWholeFile) {
  ASSERT_TRUE(WriteFileAtomically(target(), "a longer first version"));
  EXPECT_EQ(ReadWholeFile(target()), std::string("a longer first version"));
  ASSERT_TRUE(WriteFileAtomically(target(), "second"));
  EXPECT_EQ(ReadWholeFile(target()), std::string("second"));
  EXPECT_EQ(FilesBesideTarget(), std::set<std::string>{"data.json"});
  EXPECT_EQ(ReadWholeFile(folder_.path() / "missing"), std::nullopt);
}

// The disk fills up while the new bytes are written: the earlier file stays as
// it was, whole and readable, and the half-written copy is gone.
TEST_F(AtomicFileTest, AWriteThatFailsHalfwayLeavesTheEarlierFileWhole) {
  const std::string earlier = "{\"format\": 1, \"values\": {\"volume\": 0.5}}\n";
  ASSERT_TRUE(WriteFileAtomically(target(), earlier));
  const std::string larger(64 * 1024, 'x');
  int written = RunWithFileSizeLimit(4096, [&] {
    QuietLog quiet;
    return WriteFileAtomically(target(), larger);
  });
  ASSERT_EQ(written, 0) << "the write was expected to fail past the size limit";
  EXPECT_EQ(ReadWholeFile(target()), earlier);
  EXPECT_EQ(FilesBesideTarget(), std::set<std::string>{"data.json"});
  // Without the limit the same write goes through.
  ASSERT_TRUE(WriteFileAtomically(target(), larger));
  EXPECT_EQ(ReadWholeFile(target()), larger);
}

TEST_F(AtomicFileTest, AFailureBeforeAnyByteIsWrittenKeepsTheFileToo) {
  ASSERT_TRUE(WriteFileAtomically(target(), "kept"));
  int written = RunWithFileSizeLimit(0, [&] {
    QuietLog quiet;
    return WriteFileAtomically(target(), "new");
  });
  ASSERT_EQ(written, 0);
  EXPECT_EQ(ReadWholeFile(target()), std::string("kept"));
  EXPECT_EQ(FilesBesideTarget(), std::set<std::string>{"data.json"});
}

}  // namespace
}  // namespace engine
