// Required fields and enumeration values that generated setters cannot hold.
#include <google/protobuf/reflection.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/debug.h"
#include "protocol/message_factory.h"
#include "protocol/test_descriptors.h"
#include "protocol/test_hex.h"
#include "protocol/wire.h"
#include "report/module_report.pb.h"

namespace {

using protocol_test::ToHex;

// A type of its own, built at run time, keeps these cases independent of any module's schema.
constexpr const char* kTestTypes = R"pb(
  name: "wire_test.proto"
  package: "wire_test"
  syntax: "proto2"
  enum_type {
    name: "Colour"
    value { name: "RED" number: 1 }
    value { name: "BLUE" number: 2 }
  }
  message_type {
    name: "Record"
    field { name: "a" number: 1 label: LABEL_REQUIRED type: TYPE_INT32 }
    field { name: "s" number: 2 label: LABEL_REQUIRED type: TYPE_STRING }
    field { name: "o" number: 3 label: LABEL_OPTIONAL type: TYPE_INT32 default_value: "4" }
    field { name: "sub" number: 4 label: LABEL_REQUIRED type: TYPE_MESSAGE type_name: ".wire_test.Sub" }
    field { name: "colours" number: 5 label: LABEL_REPEATED type: TYPE_ENUM type_name: ".wire_test.Colour" }
    field { name: "colour" number: 6 label: LABEL_OPTIONAL type: TYPE_ENUM type_name: ".wire_test.Colour" }
  }
  message_type {
    name: "Sub"
    field { name: "x" number: 1 label: LABEL_REQUIRED type: TYPE_INT32 default_value: "-1" }
  }
)pb";

// Each test gets its own pool. record_ points into types_, and the messages are locals of the test
// bodies, so they are gone before the types they were made from.
class RunTimeTypeTest : public ::testing::Test {
 protected:
  // The ASSERT macros are fatal: if the schema does not build or Record is not found, gtest skips
  // the test body, so the tests use record_ without checking it.
  void SetUp() override {
    ASSERT_NE(protocol_test::BuildFile(types_.pool(), kTestTypes), nullptr);
    record_ = types_.pool().FindMessageTypeByName("wire_test.Record");
    ASSERT_NE(record_, nullptr);
  }

  std::unique_ptr<google::protobuf::Message> NewRecord() { return protocol::Decode(*record_, ""); }
  const google::protobuf::FieldDescriptor* Field(const char* name) { return record_->FindFieldByName(name); }

  protocol::RuntimeTypes types_;
  const google::protobuf::Descriptor* record_ = nullptr;
};

TEST_F(RunTimeTypeTest, UnsetRequiredFieldsAreWrittenAtTheirDefaultsAndNothingIsChecked) {
  auto record = NewRecord();
  ASSERT_NE(record, nullptr);  // decoded without its required fields
  // 08 is field 1 as a varint and 12 is field 2 as a length-delimited value, hence a = 0 and an
  // empty s. The unset sub is not written although it is required.
  EXPECT_EQ(ToHex(protocol::Encode(*record).value()), "08 00 12 00");

  // Asking for the mutable sub makes it present without setting x. 22 is field 4 and 0B its length
  // of 11: the tag 08 and ten varint bytes, because a negative int32 such as the default -1 is
  // sign-extended to 64 bits.
  record->GetReflection()->MutableMessage(record.get(), Field("sub"));
  EXPECT_EQ(ToHex(protocol::Encode(*record).value()), "08 00 12 00 22 0B 08 FF FF FF FF FF FF FF FF FF 01");
}

TEST_F(RunTimeTypeTest, AnOptionalFieldBesideRequiredOnesFollowsItsDefault) {
  auto record = NewRecord();
  const auto* reflection = record->GetReflection();
  reflection->SetInt32(record.get(), Field("a"), 5);
  reflection->SetInt32(record.get(), Field("o"), 4);
  reflection->SetEnumValue(record.get(), Field("colour"), 1);  // RED, the first member
  // o = 4 equals its declared default, and RED is the default of colour because a proto2
  // enumeration without one takes its first value. Both are left out although they were set; BLUE
  // differs and appears below as 30 02, field 6.
  EXPECT_EQ(ToHex(protocol::Encode(*record).value()), "08 05 12 00");
  reflection->SetEnumValue(record.get(), Field("colour"), 2);
  EXPECT_EQ(ToHex(protocol::Encode(*record).value()), "08 05 12 00 30 02");
}

TEST_F(RunTimeTypeTest, EncodeRefusesANonMemberHeldByAnEnumerationField) {
  auto record = NewRecord();
  // The int32_t reference stores numbers unchecked, so 9 stays in colours; AddEnumValue would move
  // it to the unknown fields of a proto2 message.
  auto colours = record->GetReflection()->GetMutableRepeatedFieldRef<int32_t>(record.get(), Field("colours"));
  colours.Add(2);
  colours.Add(9);
  // The switch is static state, so it is turned back on below; the checks in between are EXPECTs,
  // which do not leave the test early.
  engine::Debug::SetEchoToStderr(false);
  engine::LogCapture log;
  EXPECT_FALSE(protocol::Encode(*record).has_value());
  engine::Debug::SetEchoToStderr(true);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "wire_test.Record.colours holds 9"));
}

TEST(RunTimeTypes, MessagesComeOnlyFromAPoolTiedToItsFactory) {
  for (int round = 0; round < 2; ++round) {  // a second set of the same types after the first is gone
    protocol::RuntimeTypes types;
    ASSERT_NE(protocol_test::BuildFile(types.pool(), kTestTypes), nullptr);
    const google::protobuf::Descriptor* record = types.pool().FindMessageTypeByName("wire_test.Record");
    ASSERT_NE(record, nullptr);
    auto message = protocol::NewMessage(*record);
    ASSERT_NE(message, nullptr) << round;
    // The descriptor has to be the same object, not just one of the same name, so the message
    // belongs to this round's pool.
    EXPECT_EQ(message->GetDescriptor(), record);
  }
  // A bare pool has no factory whose life is tied to it: its types are refused.
  google::protobuf::DescriptorPool bare;
  ASSERT_NE(protocol_test::BuildFile(bare, kTestTypes), nullptr);
  const google::protobuf::Descriptor* record = bare.FindMessageTypeByName("wire_test.Record");
  ASSERT_NE(record, nullptr);
  engine::Debug::SetEchoToStderr(false);
  engine::LogCapture log;
  EXPECT_EQ(protocol::NewMessage(*record), nullptr);
  EXPECT_EQ(protocol::Decode(*record, ""), nullptr);
  engine::Debug::SetEchoToStderr(true);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "wire_test.Record is not from a pool that makes messages"));
}

TEST(RequiredFields, TheReportModulesZerosAreWritten) {
  module_report::PBCmdUnit unit;
  unit.set_heroindex(3);
  // Only field 4 was set (20 03); fields 1, 2, 3 and 5 are written as explicit zeros around it.
  EXPECT_EQ(ToHex(protocol::Encode(unit).value()), "08 00 10 00 18 00 20 03 28 00");
}

}  // namespace
