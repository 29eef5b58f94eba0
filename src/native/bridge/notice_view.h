#pragma once
// The notice web view: a dimmed screen, the notice's frame picture with the
// page inside it, a close button under it and a title picture over it, laid
// out on the key window's bounds. Tapping the close button removes the view.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/native_views.h"

namespace native {

// Where each part of the notice lies on a w x h view (l the scale of the layout).
struct NoticeLayout {
  float scale = 0;
  device::NativeRect frame, web, close, title;
};
// The close button's picture is iw x ih points.
NoticeLayout NoticeLayoutFor(float w, float h, float iw, float ih);

// The page as the web view shows it: the visible text, without tags, scripts
// and styles; PageLines keeps a line per block (paragraph, heading, break).
std::string PageText(const std::string& html);
std::vector<std::string> PageLines(const std::string& html);
// How wide a text is in font sizes: a wide character one, others a half.
float TextEms(const std::string& text);
// A line cut into rows of at most `width` ems (a wide character one, others
// half), never inside a character.
std::vector<std::string> WrappedRows(const std::string& line, float width);

class MyWebView : public device::View {
 public:
  explicit MyWebView(device::NativeRect bounds);
  // Lays the notice out (once) and gives the web view the page.
  void loadHTML(const std::string& html, const std::string& baseUrl);
  const std::string& html() const { return html_; }
  const std::string& baseUrl() const { return base_url_; }
  const NoticeLayout& layout() const { return layout_; }
  // Told when the close button takes the view away.
  std::function<void()> closed;

 private:
  std::string html_, base_url_;
  NoticeLayout layout_;
  std::shared_ptr<device::Label> page_;  // the whole text; the lines under it draw it
};

}  // namespace native
