/*
 * Turns a notice's HTML into plain rows of text and shows them with native views inside a picture
 * frame. MyWebView::loadHTML drives the work: its first call measures the close picture, takes the
 * frames from NoticeLayoutFor and builds the subviews. Each call then splits the page with
 * PageLines, wraps every line with WrappedRows and adds one label per row. Text widths are counted
 * in ems, so wrapping does not depend on the layout's scale.
 */
#include "native/bridge/notice_view.h"

#include <cctype>
#include <cstdint>

#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "native/update/file_util.h"
#include "platform_sdk/usercenter/uc_kit.h"

namespace native {
namespace {

constexpr const char* kFrame = "Data/loading/notice.png";
constexpr const char* kClose = "Data/loading/button_bengongzhidaole.png";
constexpr const char* kTitle = "Data/loading/pattern_gonggao.png";

// A picture of the bundle; a missing one is logged and its view stays empty.
std::shared_ptr<device::ImageView> Picture(device::NativeRect frame, const char* relative, const char* name) {
  auto view = std::make_shared<device::ImageView>(frame, relative);
  view->name = name;
  view->file = FileUtil::GetMainBundleFilePath(relative);
  if (!FileUtil::FileExist(view->file)) {
    engine::Debug::LogWarning("File does not exist " + view->file.string());
    view->image.clear();
  }
  return view;
}

// The size of a PNG picture in points (one a pixel); 0 x 0 when it cannot be read.
device::NativeRect PngSize(const std::filesystem::path& file) {
  const std::optional<std::string> bytes = engine::ReadWholeFile(file);
  // The reads below reach byte 23, hence the minimum of 24. The compare starts at byte 1 because a
  // PNG signature opens with a non-letter byte.
  if (!bytes || bytes->size() < 24 || bytes->compare(1, 3, "PNG") != 0) return {};
  // Reads a big-endian 32-bit number: 00 00 01 2C gives 300. Going through unsigned char keeps a
  // byte of 0x80 or more from being sign-extended over the higher bits.
  auto at = [&](size_t i) {
    return static_cast<uint32_t>(static_cast<unsigned char>((*bytes)[i])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>((*bytes)[i + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>((*bytes)[i + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>((*bytes)[i + 3]));
  };
  return {0, 0, static_cast<float>(at(16)), static_cast<float>(at(20))};
}

}  // namespace

// The measures belong to a board of 610 x 733 and are multiplied by l, which fits it to the view's
// width. On a 610 x 1000 view l is 1, m 133.5 and t 30: the frame runs from y 103.5 to 836.5, the
// web view starts at 127.5, the close button at 856.5 and the title at 55.1, so it overlaps the
// frame's top edge.
NoticeLayout NoticeLayoutFor(float w, float h, float iw, float ih) {
  NoticeLayout n;
  float l = w / 610;
  // A 3:4 view gets a smaller board: at 768 x 1024 l drops from about 1.26 to 1.01.
  if (w * 1024 == h * 768) l *= 0.8f;
  const float m = (h - 733 * l) / 2, t = 30 * l;
  n.scale = l;
  n.frame = {(w - 610 * l) / 2, m - t, 610 * l, 733 * l};
  n.web = {(w - 561 * l) / 2, m - t + 24 * l, 561 * l, 692 * l};
  n.close = {(w - iw * l) / 2, (h + 733 * l) / 2 - t + 20 * l, iw * l, ih * l};
  n.title = {(w - 370 * l) / 2, m - 78.4f * l, 370 * l, 98 * l};
  return n;
}

std::vector<std::string> PageLines(const std::string& html) {
  std::vector<std::string> lines(1);
  // A space that is owed but not yet written. It is added only before the next visible character,
  // so runs collapse to one and no line starts or ends with a space.
  bool blank = false;
  auto breakLine = [&lines, &blank] {
    if (!lines.back().empty()) lines.emplace_back();
    blank = false;
  };
  for (size_t i = 0; i < html.size();) {
    if (html[i] == '<') {
      // Scripts, styles and the head show nothing.
      for (const char* hidden : {"script", "style", "head"}) {
        const std::string open = std::string("<") + hidden;
        if (html.compare(i, open.size(), open) == 0) {
          const size_t close = html.find(std::string("</") + hidden, i);
          // Moves to the closing tag, which the code below then consumes like any other tag.
          if (close != std::string::npos) i = close;
        }
      }
      const size_t end = html.find('>', i);
      // A '<' with no '>' after it ends the parse; the lines gathered so far are kept.
      if (end == std::string::npos) break;
      std::string tag = html.substr(i + 1, end - i - 1);
      if (!tag.empty() && tag[0] == '/') tag.erase(0, 1);
      // Cuts attributes and a trailing slash, so "br/" gives "br"; with no such character the
      // whole tag stays.
      tag = tag.substr(0, tag.find_first_of(" \t/"));
      for (char& c : tag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const bool block = tag == "p" || tag == "br" || tag == "div" || tag == "li" || tag == "tr" ||
                         (tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6');
      // Opening and closing tags both break, but breakLine adds nothing after an empty line, so
      // "</p><p>" makes one break. Other tags count as white space: "<p>Hi <b>you</b></p><p>x"
      // gives "Hi you" and "x".
      if (block) breakLine();
      else blank = !lines.back().empty();
      i = end + 1;
      continue;
    }
    const char c = html[i++];
    if (std::isspace(static_cast<unsigned char>(c))) {
      blank = !lines.back().empty();
      continue;
    }
    if (blank) lines.back() += ' ';
    blank = false;
    lines.back() += c;
  }
  // The vector starts with one line so that back() is valid throughout; an unused last line goes
  // here, and a page without text returns no lines.
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

std::string PageText(const std::string& html) {
  std::string text;
  for (const std::string& line : PageLines(html)) text += (text.empty() ? "" : " ") + line;
  return text;
}

namespace {
// The length of a UTF-8 character from its first byte. Characters of three or four bytes count as
// wide.
size_t CharacterBytes(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; }
float CharacterEms(size_t bytes) { return bytes >= 3 ? 1.0f : 0.5f; }
}  // namespace

float TextEms(const std::string& text) {
  float ems = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t len = CharacterBytes(static_cast<unsigned char>(text[at]));
    ems += CharacterEms(len);
    at += len;
  }
  return ems;
}

std::vector<std::string> WrappedRows(const std::string& line, float width) {
  std::vector<std::string> rows(1);
  float used = 0;
  for (size_t at = 0; at < line.size();) {
    const size_t len = CharacterBytes(static_cast<unsigned char>(line[at]));
    const float w = CharacterEms(len);
    // The second test lets a character wider than the row still have a row of its own, instead of
    // leaving an empty one before it. At width 2, "abcde" gives "abcd" and "e"; rows break between
    // any two characters, not at words.
    if (used + w > width && !rows.back().empty()) {
      rows.emplace_back();
      used = 0;
    }
    rows.back() += line.substr(at, len);
    used += w;
    at += len;
  }
  return rows;
}

MyWebView::MyWebView(device::NativeRect bounds) : device::View(bounds, "MyWebView") {
  name = "noticeView";
  modal = true;
}

void MyWebView::loadHTML(const std::string& html, const std::string& baseUrl) {
  html_ = html;
  base_url_ = baseUrl;
  // page_ doubles as the mark that the subviews exist; later calls keep the layout and replace
  // only the text.
  if (!page_) {
    const float w = frame().width, h = frame().height;
    const std::filesystem::path closeFile = FileUtil::GetMainBundleFilePath(kClose);
    const device::NativeRect closeSize = PngSize(closeFile);
    layout_ = NoticeLayoutFor(w, h, closeSize.width, closeSize.height);
    AddSubview(std::make_shared<platform_sdk::FilledView>(bounds(), platform_sdk::RGBA{0, 0, 0, 0.6f}, "DimLayer"));
    AddSubview(Picture(layout_.frame, kFrame, "noticeFrame"));
    auto web = std::make_shared<platform_sdk::FilledView>(layout_.web, platform_sdk::RGBA{0, 0, 0, 0}, "UIWebView");
    web->name = "noticeWeb";
    page_ = std::make_shared<device::Label>(device::NativeRect{0, 0, layout_.web.width, layout_.web.height});
    page_->name = "noticePage";
    page_->lines = 0;
    page_->color = "clear";
    page_->fontSize = 24 * layout_.scale;
    web->AddSubview(page_);
    AddSubview(web);
    auto close = std::make_shared<device::Button>(layout_.close);
    close->name = "noticeClose";
    close->AddSubview(Picture({0, 0, layout_.close.width, layout_.close.height}, kClose, "noticeCloseImage"));
    // The view owns the button and the button owns this action, so a shared pointer here would
    // form a cycle and keep the view alive. The view must already be held by a shared_ptr, or the
    // weak pointer is empty and a tap does nothing.
    std::weak_ptr<device::View> self = weak_from_this();
    close->action = [self] {
      // Holds the view until closed has run, even if its parent had the last other reference.
      std::shared_ptr<device::View> view = self.lock();
      if (!view) return;
      view->RemoveFromSuperview();
      if (auto* notice = dynamic_cast<MyWebView*>(view.get()); notice && notice->closed) notice->closed();
    };
    AddSubview(close);
    AddSubview(Picture(layout_.title, kTitle, "noticeTitle"));
  }
  page_->text = PageText(html);
  // The rendered page: a row per line as it wraps in the web view, from the top.
  const std::vector<std::shared_ptr<device::View>> old = page_->subviews();
  for (const auto& row : old) row->RemoveFromSuperview();
  const float size = page_->fontSize, margin = size;
  float y = margin;
  for (const std::string& line : PageLines(html)) {
    // Dividing by the font size turns points into ems. The scale cancels out: (561 - 48) / 24 is
    // 21.375, which is 21 wide characters or 42 narrow ones a row.
    for (const std::string& text : WrappedRows(line, (layout_.web.width - 2 * margin) / size)) {
      auto row = std::make_shared<device::Label>(device::NativeRect{margin, y, layout_.web.width - 2 * margin, size * 1.5f}, text);
      row->color = "black";
      row->fontSize = size;
      page_->AddSubview(row);
      y += size * 1.5f;
    }
    y += size * 0.5f;
  }
}

}  // namespace native
