#pragma once
// Types built at run time for tests: a file in protobuf text form, added to a pool of
// the test's own.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>

namespace protocol_test {

// The built file, or null when the text does not parse or the file does not build.
inline const google::protobuf::FileDescriptor* BuildFile(google::protobuf::DescriptorPool& pool,
                                                         const char* file_text) {
  google::protobuf::FileDescriptorProto file;
  if (!google::protobuf::TextFormat::ParseFromString(file_text, &file)) return nullptr;
  return pool.BuildFile(file);
}

}  // namespace protocol_test
