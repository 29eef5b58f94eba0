// The support desk's addresses, its reply to a question and its list of questions.
#include "social/service/question_desk.h"

#include <gtest/gtest.h>

namespace {

// "AB" shows that plain letters aren't spared, the line break that a small byte keeps its leading
// zero, and the last row that one three-byte UTF-8 character gives three escapes.
TEST(QuestionDesk, EveryByteOfAFreeTextIsEncodedInLowerCase) {
  const std::pair<std::string, std::string> rows[] = {
      {"AB", "%41%42"}, {"\n", "%0a"}, {"a b", "%61%20%62"}, {"", ""}, {"\xe5\xae\xab", "%e5%ae%ab"}};
  for (const auto& [text, encoded] : rows) EXPECT_EQ(question_desk::getUrlEncode(text), encoded) << text;
}

// Fixed digests are used here because the address tests below build their expectation with
// Md5Lower itself and would not notice a wrong digest.
TEST(QuestionDesk, TheDigestIsTheLowerCaseMd5OfThePlayerId) {
  EXPECT_EQ(question_desk::Md5Lower(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(question_desk::Md5Lower("10001"), "d89f3a35931c386956c1a402a8e09941");
}

// The whole string is compared, so order counts as well as content. Type name, role, title and
// text appear escaped, while the ids and the server appear as given.
TEST(QuestionDesk, TheSubmitAddressCarriesItsParametersInOrder) {
  const question_desk::Asker who{"u1", "AB", "7", "3"};
  EXPECT_EQ(question_desk::SubmitUrl("http://desk/insert", who, 2, "Pay", "T\n", "x"),
            "http://desk/insert?questionTypeId=2&questionType=%50%61%79&typeOptionId=2&typeOption=2&playerId=u1"
            "&playerAccount=u1&gameRole=%41%42&gameId=7&gameServer=3&questionText=%78&MD5String=" +
                question_desk::Md5Lower("u1") + "&dynamicParams=questionTitle&questionTitle=%54%0a");
  EXPECT_EQ(question_desk::ListUrl("http://desk/list", who),
            "http://desk/list?gameId=7&playerId=u1&gameRole=%41%42&gameServer=3&MD5String=" +
                question_desk::Md5Lower("u1"));
}

TEST(QuestionDesk, TheSubmitReplysResult) {
  // A number and a decimal text are both accepted, and 0 is a result like any other. A missing
  // member, an array, broken JSON and an empty body all give none.
  const std::pair<const char*, std::optional<int>> rows[] = {
      {R"({"result": 1})", 1},          {R"({"result": 0, "msg": null})", 0}, {R"({"result": "2"})", 2},
      {R"({"result": "yes"})", std::nullopt}, {R"({"ok": 1})", std::nullopt},     {"[1]", std::nullopt},
      {"not json", std::nullopt},       {"", std::nullopt}};
  for (const auto& [body, result] : rows) EXPECT_EQ(question_desk::SubmitResult(body), result) << body;
}

// Leaves out several children, among them gameServer, so the list test can check what a missing
// one gives.
std::string Question(int i, const std::string& answer) {
  return "<question><questionTypeId>" + std::to_string(i) + "</questionTypeId><questionTitle>t" + std::to_string(i) +
         "</questionTitle><questionText>q" + std::to_string(i) + "</questionText><answerText>" + answer +
         "</answerText></question>";
}

TEST(QuestionDesk, TheListKeepsTheFirstQuestionsInDocumentOrder) {
  std::string body = "<Quillmoor><questions>";
  // Only the second question gets an answer, which shows that texts stay with their own question.
  for (int i = 1; i <= 5; ++i) body += Question(i, i == 2 ? "done" : "");
  body += "</questions></Quillmoor>";
  bool has = false;
  auto list = question_desk::Questions(body, 3, &has);
  ASSERT_TRUE(list.has_value());
  EXPECT_TRUE(has);
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0].questionTitle, "t1");
  EXPECT_EQ((*list)[1].answerText, "done");
  EXPECT_EQ((*list)[2].questionText, "q3");
  EXPECT_EQ((*list)[2].gameServer, "") << "a child the question lacks";
}

TEST(QuestionDesk, AListWithoutItsElements) {
  // Starts as true, so the false expected below must have been written by the call.
  bool has = true;
  EXPECT_FALSE(question_desk::Questions("", 10, &has).has_value());
  EXPECT_FALSE(question_desk::Questions("<other/>", 10, &has).has_value());
  // The desk element alone is enough for a valid, empty list; without it the result is no list at
  // all.
  auto empty = question_desk::Questions("<Quillmoor></Quillmoor>", 10, &has);
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
  EXPECT_FALSE(has);
  auto none = question_desk::Questions("<Quillmoor><questions></questions></Quillmoor>", 10, &has);
  ASSERT_TRUE(none.has_value());
  EXPECT_FALSE(has);
}

}  // namespace
