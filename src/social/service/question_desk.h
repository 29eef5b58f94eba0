#pragma once
// The support desk's web interface: the submit and list addresses with their
// parameters, the reply to a submission and the list of the player's
// questions. Free texts are sent with every UTF-8 byte as "%xx" (lower-case
// hexadecimal); the digest is the lower-case MD5 of the player id.
#include <optional>
#include <string>
#include <vector>

struct EQuestionData {
  std::string questionTypeId;
  std::string questionTitle;
  std::string typeOptionId;
  std::string gameAccount;
  std::string gameRole;
  std::string gameServer;
  std::string questionText;
  std::string answerText;
  std::string askTime;
  std::string answerTime;
};

namespace question_desk {

// Who asks.
struct Asker {
  std::string playerId;
  std::string roleName;
  std::string gameId;
  std::string server;
};

std::string getUrlEncode(const std::string& text);
std::string Md5Lower(const std::string& text);
// `typeName`: the question type's name as shown.
std::string SubmitUrl(const std::string& base, const Asker& who, int questionType, const std::string& typeName,
                      const std::string& title, const std::string& text);
std::string ListUrl(const std::string& base, const Asker& who);
// The number in "result", as a number or a decimal text; none when the body is no such object.
std::optional<int> SubmitResult(const std::string& body);
// The questions of a list reply, the first `maxCount` in document order. None
// without a "Quillmoor" element; an empty list when it holds no questions.
std::optional<std::vector<EQuestionData>> Questions(const std::string& body, int maxCount, bool* hasQuestions);

}  // namespace question_desk
