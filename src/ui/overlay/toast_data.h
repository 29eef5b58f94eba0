#pragma once
// A toast: its text and how long it stays fully visible.
#include <memory>
#include <string>

class ToastData {
 public:
  ToastData(std::string content, float duration) : content(std::move(content)), duration(duration) {}
  std::string content;
  float duration;

  // Stay times from the scene's UI timing values (1.5, 3.0 and 4.5 s by default).
  static std::shared_ptr<ToastData> ToastShort(std::string content);
  static std::shared_ptr<ToastData> ToastMedium(std::string content);
  static std::shared_ptr<ToastData> ToastLong(std::string content);
};
using ToastDataPtr = std::shared_ptr<ToastData>;
