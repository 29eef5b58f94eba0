#pragma once
// The server's side of the activity lists: every activity record it has sent
// (the login's list 1066 and the later lists 1064), the latest per activity in
// the order the activities were first announced; a withdrawn one (open -1) is
// forgotten. The client drops its activities at its daily refresh points and
// asks for activity 0 (1069), which a live server answers with the whole list
// again: this answers it so, from what was sent.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

class ActivityLists {
 public:
  static constexpr uint16_t kRefreshRequest = 1069;
  static constexpr uint16_t kList = 1064;
  static constexpr uint16_t kLoginList = 1066;

  // Notes the records of a list the server sends; other ids are ignored.
  void NoteSent(uint16_t id, const std::string& body);
  // The body of the list (1064) that answers a request for every activity; none
  // for any other request and before a list was sent.
  std::optional<std::string> AnswerForAll(uint16_t id, const std::string& body) const;

 private:
  struct Record {
    int32_t activeId = 0;
    std::string bytes;  // the record as sent
  };
  std::vector<Record> records_;
  bool sent_ = false;
};

}  // namespace gameserver
