/*
 * Builds the query addresses sent to the support desk and reads its two kinds of reply, JSON for a
 * submission and XML for the question list. An Asker and the typed texts go in, and the address
 * comes out as one string with the free texts escaped and a digest of the player id added. The
 * readers turn a reply they can't use into an empty optional, so a caller can tell it from a valid
 * reply. Nothing is kept between calls.
 */
#include "social/service/question_desk.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "codec/md5.h"
#include "codec/url_escape.h"
#include "core/textutil/cs_format.h"
#include "core/textutil/cs_number.h"
#include "core/xml_parser.h"

namespace question_desk {

namespace {

// The text of the last child element named `key`, "" when there is none.
std::string ChildText(const XMLNode& node, const std::string& key) {
  if (key.empty()) return {};
  std::shared_ptr<XMLNodeList> list = node.GetNodeList(key);
  if (!list || list->Count() == 0) return {};
  const std::shared_ptr<XMLNode>& last = (*list)[list->Count() - 1];
  return last ? last->text() : std::string();
}

// Null when no such child exists, so callers test the result before going a level deeper.
std::shared_ptr<XMLNode> LastNode(const XMLNode& node, const std::string& key) {
  std::shared_ptr<XMLNodeList> list = node.GetNodeList(key);
  if (!list || list->Count() == 0) return nullptr;
  return (*list)[list->Count() - 1];
}

}  // namespace

// Every byte escaped, in lower-case digits.
std::string getUrlEncode(const std::string& text) {
  // Letters and digits are escaped too: "AB" becomes "%41%42". A typed "&" or "=" therefore can't
  // end a parameter early.
  return codec::UrlEscape(text, {.keepUnreserved = false, .letters = codec::HexCase::Lower});
}

std::string Md5Lower(const std::string& text) { return codec::Md5Hex(text, codec::HexCase::Lower); }

// The type number fills three parameters and the player id two. Ids and server go in unescaped, so
// they must already suit a query. `base` stays outside the format, so braces in it aren't read as
// placeholders.
std::string SubmitUrl(const std::string& base, const Asker& who, int questionType, const std::string& typeName,
                      const std::string& title, const std::string& text) {
  const std::string type = std::to_string(questionType);
  return base + textutil::Format(
                    "?questionTypeId={0}&questionType={1}&typeOptionId={2}&typeOption={3}&playerId={4}"
                    "&playerAccount={5}&gameRole={6}&gameId={7}&gameServer={8}&questionText={9}&MD5String={10}"
                    "&dynamicParams=questionTitle&questionTitle={11}",
                    std::vector<std::string>{type, getUrlEncode(typeName), type, type, who.playerId, who.playerId,
                                             getUrlEncode(who.roleName), who.gameId, who.server, getUrlEncode(text),
                                             Md5Lower(who.playerId), getUrlEncode(title)});
}

std::string ListUrl(const std::string& base, const Asker& who) {
  return base + textutil::Format("?gameId={0}&playerId={1}&gameRole={2}&gameServer={3}&MD5String={4}",
                                 std::vector<std::string>{who.gameId, who.playerId, getUrlEncode(who.roleName),
                                                          who.server, Md5Lower(who.playerId)});
}

std::optional<int> SubmitResult(const std::string& body) {
  // With exceptions switched off, broken JSON gives a discarded value, which fails the object test
  // below.
  const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
  if (!reply.is_object() || !reply.contains("result")) return std::nullopt;
  const nlohmann::json& result = reply["result"];
  // A fraction such as 1.0 or a boolean passes neither branch and gives no result.
  if (result.is_number_integer()) return result.get<int>();
  if (result.is_string()) {
    if (std::optional<int32_t> n = textutil::TryParseInt32(result.get<std::string>())) return *n;
  }
  return std::nullopt;
}

// `hasQuestions` tells whether the reply held questions, not whether any were returned: with
// `maxCount` 0 it is true beside an empty list.
std::optional<std::vector<EQuestionData>> Questions(const std::string& body, int maxCount, bool* hasQuestions) {
  *hasQuestions = false;
  if (body.empty()) return std::nullopt;
  std::shared_ptr<XMLNode> root = XMLParser().Parse(body);
  std::shared_ptr<XMLNode> desk = root ? LastNode(*root, "Quillmoor") : nullptr;
  if (!desk) return std::nullopt;
  std::vector<EQuestionData> out;
  std::shared_ptr<XMLNode> questions = LastNode(*desk, "questions");
  std::shared_ptr<XMLNodeList> list = questions ? questions->GetNodeList("question") : nullptr;
  if (!list || list->Count() == 0) return out;
  *hasQuestions = true;
  for (const std::shared_ptr<XMLNode>& q : *list) {
    // A negative limit counts as 0. With a limit of 3 and five questions, the fourth round stops.
    if (static_cast<int>(out.size()) >= std::max(maxCount, 0)) break;
    if (!q) continue;
    // The values follow the field order of EQuestionData. All are strings, so a swapped pair would
    // still compile.
    out.push_back({ChildText(*q, "questionTypeId"), ChildText(*q, "questionTitle"), ChildText(*q, "typeOptionId"),
                   ChildText(*q, "gameAccount"), ChildText(*q, "gameRole"), ChildText(*q, "gameServer"),
                   ChildText(*q, "questionText"), ChildText(*q, "answerText"), ChildText(*q, "askTime"),
                   ChildText(*q, "answerTime")});
  }
  return out;
}

}  // namespace question_desk
