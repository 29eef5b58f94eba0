#include "engine/mapped_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "engine/atomic_file.h"
#include "engine/test_support.h"

namespace engine {
namespace {

// A page the file no longer has reads as zeros and counts as a cut; the pages it still has keep their bytes.
TEST(MappedFileTest, APageCutFromTheFileReadsAsZerosAndIsCounted) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "pack";
  const long page = sysconf(_SC_PAGESIZE);
  ASSERT_TRUE(WriteFileAtomically(file, std::string(static_cast<size_t>(page) * 3, 'x')));
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  MappedFile mapped;
  ASSERT_TRUE(mapped.Map(fd, static_cast<size_t>(page) * 3));
  const volatile char* bytes = mapped.data();
  EXPECT_EQ(bytes[page * 2 + 5], 'x');
  EXPECT_EQ(mapped.cuts(), 0u);
  std::filesystem::resize_file(file, static_cast<uintmax_t>(page));
  EXPECT_EQ(bytes[page * 2 + 5], 0);
  EXPECT_EQ(bytes[page * 2 + 6], 0);
  EXPECT_EQ(mapped.cuts(), 1u);
  EXPECT_EQ(bytes[page + 1], 0);
  EXPECT_EQ(mapped.cuts(), 2u);
  EXPECT_EQ(bytes[7], 'x');
  EXPECT_EQ(mapped.cuts(), 2u);
  mapped.Unmap();
  close(fd);
}

// A bus error that is no cut mapping's still ends the process.
TEST(MappedFileDeathTest, ABusErrorElsewhereStillEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TempFolder folder;
        ASSERT_TRUE(WriteFileAtomically(folder.path() / "pack", "some bytes"));
        const int fd = open((folder.path() / "pack").c_str(), O_RDONLY | O_CLOEXEC);
        MappedFile mapped;
        mapped.Map(fd, 10);
        raise(SIGBUS);
      },
      // Ended by the signal, or by a sanitizer's report of it.
      [](int status) { return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0); }, "");
}

// A handler armed behind the mappings' own takes every other bus error, and
// none of a cut mapping's, which stays mended whatever was armed.
TEST(MappedFileDeathTest, AHandlerArmedBehindTakesTheOtherBusErrorsAndNoneOfACutMappings) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TempFolder folder;
        const long page = sysconf(_SC_PAGESIZE);
        ASSERT_TRUE(WriteFileAtomically(folder.path() / "pack", std::string(static_cast<size_t>(page) * 2, 'x')));
        const int fd = open((folder.path() / "pack").c_str(), O_RDONLY | O_CLOEXEC);
        MappedFile mapped;
        ASSERT_TRUE(mapped.Map(fd, static_cast<size_t>(page) * 2));
        ArmBusHandlerBehindMappings([](int, siginfo_t* info, void*) { _exit(info && info->si_code <= 0 ? 7 : 8); });
        std::filesystem::resize_file(folder.path() / "pack", static_cast<uintmax_t>(page));
        const volatile char* bytes = mapped.data();
        if (bytes[page + 1] != 0 || mapped.cuts() != 1) _exit(9);
        raise(SIGBUS);
        _exit(0);
      },
      ::testing::ExitedWithCode(7), "");
}

}  // namespace
}  // namespace engine
