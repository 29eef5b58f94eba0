#pragma once
// The game's notices before the platform login: an XML document at the
// address the update description gives, downloaded within 5 s of frame time
// and parsed into items in document order.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/coroutine.h"

struct LoginNoticeDataItem {
  std::string title;
  std::string content;
  std::string imagepath;
  std::string url;
};

struct LoginNoticeData {
  // MD5 of the downloaded bytes, 32 upper-case hexadecimal digits.
  std::string signcode;
  std::vector<LoginNoticeDataItem> items;
};

using NoticeLoadedDelegate = std::function<void(const std::optional<LoginNoticeData>& data)>;

class LoginNoticeLoader : public engine::Behaviour {
 public:
  enum EM_LOAD_STATUS { em_unload = 0, em_loading = 1, em_loaded = 2, em_closed = 3 };
  static constexpr float mOutDeadTime = 5.0f;
  static constexpr const char* kObjectName = "notice loader";

  static inline EM_LOAD_STATUS status = em_unload;

  static void Load(NoticeLoadedDelegate onLoaded);
  // The document's notices; the signcode is that of `bytes`.
  static LoginNoticeData Parse(const std::string& bytes);

 private:
  static engine::Coroutine load(LoginNoticeLoader* self, std::string path, NoticeLoadedDelegate onLoaded);
};
