/*
 * Supplies the base the user centre's pages stand on: controllers that load their view on demand,
 * a navigation stack, presenting and dismissing, and shared views from text field to simple web
 * view. A controller's view gets its frame first, is then loaded once, and then receives its
 * appearance calls. The navigation runs one transition at a time and queues requests that arrive
 * meanwhile. The web view fetches a page, reduces it to its text and links, and shows these as a
 * label and buttons that load the next page.
 */
#include "platform_sdk/usercenter/uc_kit.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "device/device_identity.h"
#include "device/main_queue.h"
#include "platform_sdk/account/http_client.h"
#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/account/validator_rules.h"
#include "engine/math.h"

namespace platform_sdk {

FilledView::FilledView(device::NativeRect frame, RGBA f, std::string kind) : device::View(frame, std::move(kind)), fill(f) {}

std::string FilledView::Describe() const {
  char text[64];
  std::snprintf(text, sizeof text, " fill %d,%d,%d", engine::Mathf::RoundToInt(fill.r * 255),
                engine::Mathf::RoundToInt(fill.g * 255), engine::Mathf::RoundToInt(fill.b * 255));
  // A fully transparent fill is left out of the description.
  return device::View::Describe() + (fill.a > 0 ? text : "");
}

std::optional<NativeSize> SdkImageSize(const std::string& image) {
  // Callers take nullopt as "no such picture"; a tab button whose image is not listed here shows
  // none.
  static const std::map<std::string, NativeSize> sizes = {
      {"user_center_forum_btn.png", {60, 44}},       {"user_center_forum_btn_highlighted.png", {60, 44}},
      {"user_center_game_suggest_btn.png", {60, 44}}, {"user_center_game_suggest_btn_highlighted.png", {60, 44}},
      {"user_center_btn.png", {60, 44}},             {"user_center_btn_highlighted.png", {60, 44}},
      {"user_center_close.png", {30, 30}},           {"user_center_close_highlighted.png", {30, 30}},
      {"delete_account.png", {14, 14}},              {"qm_sdk_gameinfo_icon.jpg", {64, 64}},
      {"gamePic.png", {64, 64}},                     {"51.png", {320, 480}},
  };
  auto it = sizes.find(image);
  if (it == sizes.end()) return std::nullopt;
  return it->second;
}

bool PasswordRuleHolds(const std::string& text) {
  const size_t n = CharacterCount(text);
  // At least 6 characters, no space, and as many characters as bytes, which shuts out multi-byte
  // text. "abc123" passes; "abc12" and "abc 123" do not.
  return n > 5 && n == text.size() && text.find(' ') == std::string::npos;
}

bool IsPhone() { return device::DeviceIdentity::Current().phoneIdiom; }

std::string LayoutName(const std::string& name, int orientation) {
  return IsPhone() && IsPortrait(orientation) ? name + "_Portrait" : name;
}

QMViewController::QMViewController(std::string name, std::string nibName)
    : device::ViewController(std::move(name)), nib_name_(std::move(nibName)) {}

void QMViewController::loadViewIfNeeded() {
  if (loaded_) return;
  // Set before the calls below, so a loadView or viewDidLoad that asks for the view again returns
  // at once instead of recursing.
  loaded_ = true;
  loadView();
  viewDidLoad();
}

QMNavigationController* QMViewController::navigationController() const {
  // Starts at the parent and returns the nearest navigation above this page.
  for (QMViewController* p = parent(); p; p = p->parent())
    if (auto* nav = dynamic_cast<QMNavigationController*>(p)) return nav;
  return nullptr;
}

std::shared_ptr<QMNavigationController> QMNavigationController::Make(const std::shared_ptr<QMViewController>& root) {
  std::shared_ptr<QMNavigationController> nav(new QMNavigationController());
  // The root is only recorded here; its view is placed in viewDidLoad. A null root leaves the
  // stack empty, and pushViewController does nothing on an empty stack.
  if (root) {
    nav->stack_.push_back(root);
    root->SetParent(nav);
  }
  return nav;
}

void QMNavigationController::Place(const std::shared_ptr<QMViewController>& vc) {
  // The frame has to be set before loading, because loadView implementations may lay out from the
  // view's bounds.
  vc->view()->SetFrame(view()->bounds());
  vc->loadViewIfNeeded();
  view()->AddSubview(vc->view());
}

void QMNavigationController::viewDidLoad() {
  if (!stack_.empty()) Place(stack_.back());
}

void QMNavigationController::viewWillAppear(bool animated) {
  if (!stack_.empty()) {
    // The bounds may have changed since the page was placed, so it is fitted again before it is
    // told that it appears.
    stack_.back()->view()->SetFrame(view()->bounds());
    stack_.back()->viewWillAppear(animated);
  }
}
void QMNavigationController::viewDidAppear(bool animated) {
  if (!stack_.empty()) stack_.back()->viewDidAppear(animated);
}
void QMNavigationController::viewWillDisappear(bool animated) {
  if (!stack_.empty()) stack_.back()->viewWillDisappear(animated);
}
void QMNavigationController::viewDidDisappear(bool animated) {
  if (!stack_.empty()) stack_.back()->viewDidDisappear(animated);
}

void QMNavigationController::pushViewController(const std::shared_ptr<QMViewController>& vc, bool animated) {
  if (!vc || stack_.empty()) return;
  if (transitioning_) {  // it follows once the running one has ended
    // The queued request goes through this method again, so its checks see the stack as it is by
    // then. The navigation comes in as an argument, which keeps the queue from holding its own
    // owner.
    pending_.push_back([vc, animated](QMNavigationController& nav) { nav.pushViewController(vc, animated); });
    return;
  }
  std::shared_ptr<QMViewController> leaving = stack_.back();
  stack_.push_back(vc);
  // The parent is set before the transition, as the page may look up its navigation while it
  // loads.
  vc->SetParent(selfController());
  Transition(leaving, vc, animated, false);
}

void QMNavigationController::popViewControllerAnimated(bool animated) {
  // The root stays. With two pages, a second pop during the first finds one page left and is
  // dropped here; with three pages it is queued and runs later.
  if (stack_.size() < 2) return;
  if (transitioning_) {
    pending_.push_back([animated](QMNavigationController& nav) { nav.popViewControllerAnimated(animated); });
    return;
  }
  std::shared_ptr<QMViewController> leaving = stack_.back();
  // The stack changes at once, while the leaving page keeps its parent until the transition ends,
  // so its disappearing calls can still find the navigation.
  stack_.pop_back();
  Transition(leaving, stack_.back(), animated, true);
}

void QMNavigationController::Transition(const std::shared_ptr<QMViewController>& leaving,
                                        const std::shared_ptr<QMViewController>& coming, bool animated, bool pop) {
  // Raised before any page is called, so a push or pop made from one of the calls below is queued.
  transitioning_ = true;
  leaving->viewWillDisappear(animated);
  Place(coming);
  coming->viewWillAppear(animated);
  std::weak_ptr<QMNavigationController> weak =
      std::static_pointer_cast<QMNavigationController>(shared_from_this());
  // Holds both pages strongly, since a popped page has already left the stack. The navigation is
  // held weakly: if it is gone, the pages still get their closing calls and only the queue is
  // dropped.
  auto finish = [weak, leaving, coming, animated, pop] {
    leaving->view()->RemoveFromSuperview();
    leaving->viewDidDisappear(animated);
    coming->viewDidAppear(animated);
    if (pop) leaving->SetParent(nullptr);
    std::shared_ptr<QMNavigationController> nav = weak.lock();
    if (!nav) return;
    // Cleared before the next request runs, or that request would queue itself again.
    nav->transitioning_ = false;
    if (nav->pending_.empty()) return;
    // Taken out of the queue before it is called, because running it can add new entries to the
    // same vector.
    std::function<void(QMNavigationController&)> next = std::move(nav->pending_.front());
    nav->pending_.erase(nav->pending_.begin());
    next(*nav);
  };
  // Without animation the end still goes through the main queue, so two plain pushes in a row run
  // one after the other, the second from the queue.
  if (animated) device::MainQueue::After(0.3, finish);
  else device::MainQueue::Post(finish);
}

void PresentController(const std::shared_ptr<device::ViewController>& host, const std::shared_ptr<QMViewController>& vc,
                       bool animated, std::function<void()> done) {
  if (!host || !vc) return;
  // A host presents one page at a time. On this path, as with a null argument, done is not called.
  if (host->presented()) {
    SdkWarn("a page is presented over one that presents another already; it is not shown");
    return;
  }
  vc->view()->SetFrame(device::KeyWindow::Shared().screen());
  vc->loadViewIfNeeded();
  vc->viewWillAppear(animated);
  // The closure keeps the page alive until it has been shown, and done runs after viewDidAppear.
  host->Present(vc, animated, [vc, animated, done = std::move(done)] {
    vc->viewDidAppear(animated);
    if (done) done();
  });
}

void DismissController(const std::shared_ptr<QMViewController>& vc, bool animated, std::function<void()> done) {
  if (!vc) return;
  vc->viewWillDisappear(animated);
  // done runs last, after viewDidDisappear, so follow-up work starts once the page has had its
  // closing calls.
  vc->Dismiss(animated, [vc, animated, done = std::move(done)] {
    vc->viewDidDisappear(animated);
    if (done) done();
  });
}

QMPatternTextField::QMPatternTextField(device::NativeRect frame, std::string p, std::string pat)
    : device::TextField(frame, std::move(p)), pattern(std::move(pat)) {
  // Reads the pattern at each change, so a new pattern applies to the next edit. The captured
  // pointer is to the field that holds the closure; a copy of the field would still refer to the
  // first one.
  shouldChange = [this](const std::string& next) { return ValidatorRules::CanStillMatch(pattern, next); };
}

void QMPatternTextField::Focus() {
  BeginEditing();
  if (clearButton) clearButton->hidden = false;
  if (didBeginEditing) didBeginEditing();
}

void QMPatternTextField::Resign() {
  // Read before EndEditing clears it: didEndEditing then runs only for a field that was being
  // edited, while the clear button is hidden either way.
  const bool was = editing();
  EndEditing();
  if (clearButton) clearButton->hidden = true;
  if (was && didEndEditing) didEndEditing();
}

// Without a handler the return key is accepted.
bool QMPatternTextField::Return() { return shouldReturn ? shouldReturn() : true; }

void QMPatternTextField::SetLeftImage(const std::string& image, float width, float height) {
  if (leftView) leftView->RemoveFromSuperview();
  // Centred vertically: a picture 20 high in a field 40 high starts at 10.
  leftView = std::make_shared<device::ImageView>(device::NativeRect{0, (frame().height - height) / 2, width, height}, image);
  AddSubview(leftView);
}

void QMPatternTextField::AddClearButton(const std::string& buttonName, std::function<void()> cleared) {
  if (clearButton) clearButton->RemoveFromSuperview();
  clearButton = std::make_shared<device::Button>(device::NativeRect{frame().width - 40, (frame().height - 20) / 2, 40, 20}, "x");
  clearButton->name = buttonName;
  // Follows the editing state at creation; from then on Focus shows the button and Resign hides
  // it. In a field 200 wide it starts at 160.
  clearButton->hidden = !editing();
  clearButton->action = std::move(cleared);
  AddSubview(clearButton);
}

std::string QMPatternTextField::Describe() const { return device::TextField::Describe() + " return " + returnKey; }

QMProgressHUD::QMProgressHUD() : FilledView({}, Rgb255(30, 30, 30, 0.85f), "QMProgressHUD") {
  name = "QMProgressHUD";
  label_ = std::make_shared<device::Label>(device::NativeRect{0, 30, 160, 20});
  label_->fontSize = 15;
  label_->name = "progressStatus";
  AddSubview(label_);
}

std::shared_ptr<QMProgressHUD> QMProgressHUD::ShowOn(const std::shared_ptr<device::View>& view, const std::string& status,
                                                     bool coverWindow) {
  // Callers get null for a null view and have to check before they call Hide.
  if (!view) return nullptr;
  std::shared_ptr<QMProgressHUD> hud(new QMProgressHUD());
  hud->label_->text = status;
  // coverWindow changes only the area used for centring; the box is added to the given view in
  // both cases. An area of 320x480 puts it at 80, 200.
  const device::NativeRect b = coverWindow ? device::KeyWindow::Shared().screen() : view->bounds();
  hud->SetFrame({(b.width - 160) / 2, (b.height - 80) / 2, 160, 80});
  view->AddSubview(hud);
  return hud;
}

void QMProgressHUD::Hide() { RemoveFromSuperview(); }

std::string QMProgressHUD::status() const { return label_->text; }

QMTableView::QMTableView(device::NativeRect frame) : FilledView(frame, {0, 0, 0, 0}, "QMTableView") {}

void QMTableView::reloadData() {
  for (const auto& cell : cells_) cell->RemoveFromSuperview();
  cells_.clear();
  // Without numberOfRows or cellForRow the table ends up empty, the old cells having been removed
  // already.
  const size_t n = numberOfRows ? numberOfRows() : 0;
  float y = 0;
  for (size_t row = 0; row < n && cellForRow; ++row) {
    std::shared_ptr<device::View> cell = cellForRow(row);
    // A null cell takes no height. With the default of 44, the cells start at 0, 44, 88 and so on.
    if (!cell) continue;
    const float h = heightForRow ? heightForRow(row) : 44;
    cell->SetFrame({0, y, frame().width, h});
    AddSubview(cell);
    cells_.push_back(cell);
    y += h;
  }
}

bool QMTableView::SelectRow(size_t row) {
  // False also covers rows not built yet, since the check is against the cells of the last
  // reloadData.
  if (row >= cells_.size() || !didSelectRow) return false;
  didSelectRow(row);
  return true;
}

QMWebView::QMWebView(device::NativeRect frame) : FilledView(frame, Rgb255(250, 250, 250), "QMWebView") {}

void QMWebView::loadRequest(const std::string& url) {
  requestUrl = url;
  html.clear();
  ++loads;
  // With fetching off, the request is only recorded in requestUrl and loads.
  if (!fetchesPages) return;
  // Each fetch takes a new number, and a reply carrying an older one is ignored, so a slow first
  // page cannot replace a later one.
  const unsigned mine = ++generation_;
  ShowPage("", {});
  engine::DownloadRequest request;
  request.url = url;
  request.headers = {"Accept: text/html"};
  // A weak pointer lets the view go away while its request is still running.
  std::weak_ptr<QMWebView> weak = std::static_pointer_cast<QMWebView>(shared_from_this());
  SendHttp(request, [weak, mine, url](const engine::DownloadResult& result) {
    std::shared_ptr<QMWebView> self = weak.lock();
    // A page asked for later replaces this one.
    if (!self || self->generation_ != mine) return;
    // Only a status from 200 to 299 without an error counts as a page; otherwise html stays empty
    // and a short notice is shown.
    if (!result.error.empty() || result.status < 200 || result.status >= 300) {
      SdkLog("the page " + url + " did not load: " +
             (result.error.empty() ? "status " + std::to_string(result.status) : result.error));
      self->ShowPage("无法打开网页", {});
      return;
    }
    self->html = result.bytes;
    self->ShowPage(TextOf(result.bytes), LinksOf(result.bytes));
  });
}

void QMWebView::ShowPage(const std::string& text, const std::vector<PageLink>& links) {
  pageText = text;
  // The views of the previous page go first, so its links do not remain beside the new ones.
  for (const std::shared_ptr<device::View>& v : pageViews_) v->RemoveFromSuperview();
  pageViews_.clear();
  const device::NativeRect b = bounds();
  auto label = std::make_shared<device::Label>(device::NativeRect{10, 10, b.width - 20, 60}, text);
  label->name = name + "Text";
  label->lines = 0;
  label->color = "black";
  AddSubview(label);
  pageViews_.push_back(label);
  // The text ends at 70; links are 40 high and 50 apart, at 80, 130, 180.
  float y = 80;
  for (const PageLink& link : links) {
    auto button = std::make_shared<device::Button>(device::NativeRect{10, y, b.width - 20, 40}, link.text);
    button->name = link.id;
    std::weak_ptr<QMWebView> weak = std::static_pointer_cast<QMWebView>(shared_from_this());
    // Resolved now, against the page the link came from, because requestUrl changes with the next
    // load.
    button->action = [weak, href = Resolve(requestUrl, link.href)] {
      if (auto self = weak.lock()) self->loadRequest(href);
    };
    AddSubview(button);
    pageViews_.push_back(button);
    y += 50;
  }
}

namespace {

// The value of `attribute="..."` inside one tag ("" when absent).
std::string AttributeOf(const std::string& tag, const std::string& attribute) {
  const std::string key = attribute + "=\"";
  size_t at = 0;
  while ((at = tag.find(key, at)) != std::string::npos) {
    // A name counts only after a blank, so a search for id passes over the end of data-id="x" and
    // goes on.
    if (at > 0 && tag[at - 1] != ' ' && tag[at - 1] != '\t' && tag[at - 1] != '\n') {
      at += key.size();
      continue;
    }
    const size_t from = at + key.size();
    const size_t to = tag.find('"', from);
    return to == std::string::npos ? std::string() : tag.substr(from, to - from);
  }
  return "";
}

std::string Collapse(const std::string& text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      // A blank is only noted here and written before the next visible character. Leading and
      // trailing blanks thus vanish: "  a \n b " becomes "a b".
      blank = !out.empty();
      continue;
    }
    if (blank) out.push_back(' ');
    blank = false;
    out.push_back(c);
  }
  return out;
}

}  // namespace

std::string QMWebView::TextOf(const std::string& page) {
  std::string text;
  size_t at = 0;
  while (at < page.size()) {
    const size_t open = page.find('<', at);
    text += page.substr(at, open == std::string::npos ? std::string::npos : open - at);
    if (open == std::string::npos) break;
    const size_t close = page.find('>', open);
    if (close == std::string::npos) break;  // an unclosed tag ends the text
    // A title or script is no text of the page.
    for (const char* skipped : {"title", "script", "style"}) {
      const std::string start = std::string("<") + skipped;
      // Compares the start of the tag, so attributes after the name do not matter, but case does.
      if (page.compare(open, start.size(), start) == 0) {
        const size_t end = page.find(std::string("</") + skipped, close);
        // Continues at the closing tag, which the next round drops like any other tag. Without
        // one, the rest of the page is skipped.
        at = end == std::string::npos ? page.size() : end;
        break;
      }
      at = close + 1;
    }
    // Each tag leaves a blank, so neighbouring elements do not run together: "<p>Hi</p><b>all</b>"
    // gives "Hi all".
    text.push_back(' ');
  }
  return Collapse(text);
}

std::vector<QMWebView::PageLink> QMWebView::LinksOf(const std::string& page) {
  std::vector<PageLink> links;
  size_t at = 0;
  while ((at = page.find("<a", at)) != std::string::npos) {
    const size_t close = page.find('>', at);
    if (close == std::string::npos) break;
    // "<a" also begins tags such as "<abbr", so a blank, a newline or the closing bracket has to
    // follow.
    if (close == at + 2 || page[at + 2] == ' ' || page[at + 2] == '\n') {
      const std::string tag = page.substr(at, close - at);
      // Without a closing tag the link's text runs to the end of the page.
      const size_t end = page.find("</a>", close);
      PageLink link{AttributeOf(tag, "id"), AttributeOf(tag, "href"),
                    Collapse(page.substr(close + 1, end == std::string::npos ? std::string::npos : end - close - 1))};
      // Both are needed: the id becomes the button's name and the href its target.
      if (!link.id.empty() && !link.href.empty()) links.push_back(std::move(link));
    }
    at = close + 1;
  }
  return links;
}

std::string QMWebView::Resolve(const std::string& url, const std::string& href) {
  if (href.find("://") != std::string::npos) return href;
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return href;
  // Starts past the scheme's own slashes, so the slash found is the one that begins the path.
  const size_t path = url.find('/', scheme + 3);
  const std::string origin = path == std::string::npos ? url : url.substr(0, path);
  if (!href.empty() && href[0] == '/') return origin + href;
  // Relative to the page's folder.
  const std::string base = url.substr(0, url.find_first_of("?#"));
  // The query and fragment were cut first, so a slash inside them is not taken for a folder.
  const size_t slash = base.rfind('/');
  // For a page at /a/b.html the link c.html gives /a/c.html, while /c.html goes to the origin. A
  // page address without a path has just the scheme's slashes, hence the fallback to the origin.
  return (slash == std::string::npos || slash < scheme + 3 ? origin + "/" : base.substr(0, slash + 1)) + href;
}

void QMWebView::loadHTMLString(const std::string& text, const std::string& base) {
  html = text;
  baseUrl = base;
  // The content now comes from the string, so the address of an earlier request is dropped. The
  // text is only stored; ShowPage is not called for it.
  requestUrl.clear();
  ++loads;
}

std::string QMWebView::Describe() const {
  std::string line = FilledView::Describe();
  if (!requestUrl.empty()) line += " url " + requestUrl;
  if (!pageText.empty()) line += " page \"" + pageText + "\"";
  if (!html.empty() || !baseUrl.empty()) line += " html " + std::to_string(html.size()) + " bytes base " + baseUrl;
  return line;
}

}  // namespace platform_sdk
