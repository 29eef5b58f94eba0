#pragma once
// A record made of a picture's bytes and kept beside its file (its opacity mask, its
// thumb), read back as an answer of these very bytes to one question (an alpha, a side).
#include <string>
#include <utility>

namespace engine {

enum class RecordRead {
  Read,           // the answer of this picture to this question
  OtherQuestion,  // recorded for another alpha or side: another question, not a fault
  OtherPicture,   // recorded of other bytes or another size: the picture changed since
  Damaged,        // not such a file, cut short, or its contents do not add up
};

template <class T>
struct RecordFile {
  RecordRead read = RecordRead::Damaged;
  T value;              // set when read
  std::string problem;  // what is wrong, when not read

  static RecordFile Refused(RecordRead read, std::string problem) {
    RecordFile file;
    file.read = read;
    file.problem = std::move(problem);
    return file;
  }
};

}  // namespace engine
