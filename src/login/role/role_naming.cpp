/*
 * Filters and composes role names and lets one create-role request out at a time. ReadWordLists
 * supplies the lists that randomName draws from. CreateRoleSubmit checks the name, sends it and
 * then waits until one of three bus messages frees it again.
 */
#include "login/role/role_naming.h"

#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/textutil/strings.h"
#include "engine/random.h"
#include "utf16/utf16.h"

// Works byte by byte, which leaves UTF-8 text whole: the refused characters are ASCII, and no byte
// of a multi-byte character is.
std::string RoleNaming::Restrict(std::string_view text) {
  std::string out;
  for (char c : text)
    if (kRefused.find(c) == std::string_view::npos) out += c;
  return out;
}

namespace {

// Empty pieces are dropped, so "Wen,,Bo" gives two words.
std::vector<std::string> Words(const char* key) {
  std::vector<std::string> out;
  for (std::string& w : textutil::Split(LanguageUtil::Get(key), ','))
    if (!w.empty()) out.push_back(std::move(w));
  return out;
}

// An empty list returns before pick is called and so uses up no draw. An index outside the list is
// clamped: for one word, a pick of 2 gives word 0.
std::string Draw(const std::vector<std::string>& words, const std::function<int(int)>& pick) {
  if (words.empty()) return {};
  const int n = static_cast<int>(words.size());
  const int i = pick ? pick(n) : engine::Random::Range(0, n);
  return words[static_cast<size_t>(i < 0 ? 0 : (i >= n ? n - 1 : i))];
}

}  // namespace

RoleNaming::WordLists RoleNaming::ReadWordLists() {
  return {Words("Name_First_1"), Words("Name_First_4"), Words("Connector"), Words("Name_Characteristic_1"),
          Words("Name_Characteristic_4")};
}

std::string RoleNaming::randomName(const WordLists& lists, bool isMale, const std::function<int(int)>& pick) {
  // Drawn in this order, one statement each.
  std::string name = Draw(isMale ? lists.characteristicMale : lists.characteristicFemale, pick);
  // In a single sum of three calls C++ would leave their order open, and the same picks could then
  // give different names.
  name += Draw(lists.connector, pick);
  name += Draw(isMale ? lists.firstMale : lists.firstFemale, pick);
  return name;
}

CreateRoleSubmit::CreateRoleSubmit(std::function<void(const std::string&, int)> send) : send_(std::move(send)) {
  MsgManager::Instance().AddMsgHandler(MsgID::UPDATE_ROLE_BASE_INFO, this);
  MsgManager::Instance().AddMsgHandler(MsgID::ON_SERVER_ERROR, this);
  MsgManager::Instance().AddMsgHandler(MsgID::NET_CONNECTION_LOST, this);
}

// The bus drops a handler that has gone by itself.
CreateRoleSubmit::~CreateRoleSubmit() = default;

// The name is checked before the waiting flag, so a name that is too long is reported as such even
// while a request is out. Trimming comes first, so spaces at the ends do not count towards the
// length.
CreateRoleSubmit::Result CreateRoleSubmit::Submit(std::string_view fieldText, bool isMale) {
  const std::string name(textutil::Trim(fieldText));
  if (name.empty()) return Result::Empty;
  // A character outside the basic plane takes two units, so three of them fill the limit.
  if (utf16::Length(name) > RoleNaming::kMaxNameUnits) return Result::TooLong;
  if (waiting_) return Result::Waiting;
  // Set before the send, so an answer that arrives during the call clears the flag and is not
  // overwritten.
  waiting_ = true;
  if (send_) send_(name, isMale ? 1 : 0);
  return Result::Sent;
}

void CreateRoleSubmit::HandleMessage(int msgID, const BundlePtr& /*bundle*/) {
  // An answer, a refusal or a lost connection (the request went with it) lets the player try again.
  if (msgID == MsgID::UPDATE_ROLE_BASE_INFO || msgID == MsgID::ON_SERVER_ERROR || msgID == MsgID::NET_CONNECTION_LOST)
    waiting_ = false;
}
