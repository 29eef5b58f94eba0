/*
 * Checks the exact bytes of server frames, and client headers read at an offset or cut short.
 */
#include "protocol/frames.h"

#include <gtest/gtest.h>

namespace protocol {
namespace {

TEST(Frames, AServerFrameCountsItsHeaderInItsLength) {
  // The explicit size keeps the zero bytes in the string, and the split literal stops \x12 from
  // taking "ab" as further hex digits.
  EXPECT_EQ(ServerFrame(0x0412, "ab"), std::string("\x00\x06\x04\x12" "ab", 6));
  EXPECT_EQ(ServerFrame(1, ""), std::string("\x00\x04\x00\x01", 4));
  const std::string big(300, 'x');
  const std::string frame = ServerFrame(7, big);
  EXPECT_EQ(static_cast<uint8_t>(frame[0]), 0x01);
  // 300 + 4 is 0x0130, so both length bytes are in use.
  EXPECT_EQ(static_cast<uint8_t>(frame[1]), 0x30);  // 304
}

TEST(Frames, AClientHeaderIsReadWhereItStandsAndOnlyWhole) {
  const std::string bytes = std::string("zz") + std::string("\x00\x0e\x04\x01\x00\x00\x00\x00\x00\x00\x01\x02" "hi", 14);
  ClientHeader h;
  ASSERT_TRUE(ReadClientHeader(bytes, 2, &h));
  EXPECT_EQ(h.length, 14);
  EXPECT_EQ(h.id, 0x0401);
  EXPECT_EQ(h.session, 0x0102u);
  EXPECT_FALSE(ReadClientHeader(bytes, 5, &h)) << "eleven bytes left";
  EXPECT_FALSE(ReadClientHeader(bytes, 100, &h));
}

}  // namespace
}  // namespace protocol
