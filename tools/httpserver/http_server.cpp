#include "tools/httpserver/http_server.h"

#include "tools/peerkit/loopback_server.h"
#include "tools/peerkit/peer_program.h"
#include "tools/peerkit/script_lines.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace httpserver {
namespace {

// Splits a query or form text before decoding it, so an encoded '&' or '=' stays inside its name
// or value. Order and repeats are kept, and empty pieces are skipped: "a=1&&b" gives a with "1"
// and b with an empty value.
std::vector<std::pair<std::string, std::string>> ParsePairs(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t start = 0;
  // With no '&' left, `end` is the text's size and `start` goes one past it, which ends the loop;
  // an empty text makes one pass and adds nothing.
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    std::string pair = text.substr(start, end - start);
    if (!pair.empty()) {
      size_t eq = pair.find('=');
      std::string key = eq == std::string::npos ? pair : pair.substr(0, eq);
      std::string value = eq == std::string::npos ? "" : pair.substr(eq + 1);
      out.emplace_back(httplib::detail::decode_url(key, true), httplib::detail::decode_url(value, true));
    }
    start = end + 1;
  }
  return out;
}

// The file of `root` that a (decoded) request path names, or empty: the path holds no ".." part, and
// the file, every link resolved, lies inside the folder (an absolute remainder would replace it).
std::filesystem::path FileUnder(const std::filesystem::path& root, const std::string& path) {
  std::istringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/'))
    if (part == ".." || part.find('\\') != std::string::npos || part.find('\0') != std::string::npos) return {};
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::weakly_canonical(root, ec);
  if (ec) return {};
  // relative_path() drops the leading slash, because joining an absolute path would discard
  // `base`. The file need not exist for this call, so the caller checks that.
  const std::filesystem::path file =
      std::filesystem::weakly_canonical(base / std::filesystem::path(path).relative_path(), ec);
  if (ec) return {};
  // Whole path components are compared, not characters: with the root /srv/www, /srv/www2/a is
  // outside. The folder itself gives an empty path too.
  const auto [b, f] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
  if (b != base.end() || f == file.end()) return {};
  return file;
}

std::string TypeOf(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  if (ext == ".xml") return "application/xml; charset=utf-8";
  if (ext == ".json") return "application/json; charset=utf-8";
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".html") return "text/html; charset=utf-8";
  return "text/plain; charset=utf-8";
}

// The parameter names only: values may be codes or passwords.
std::string Names(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string out;
  for (const auto& [key, value] : pairs) out += (out.empty() ? "" : "&") + key;
  return out;
}

}  // namespace

Answer Text(std::string body, int status) {
  Answer a;
  a.status = status;
  a.body = std::move(body);
  return a;
}

Answer Json(std::string body, int status) {
  Answer a = Text(std::move(body), status);
  a.contentType = "application/json; charset=utf-8";
  return a;
}

Answer Status(int status) { return Text("", status); }

// Takes the answer by value and returns it, as the two functions below do, so that calls can be
// nested around Text or Json.
Answer Delayed(Answer answer, int delayMs) {
  answer.delayMs = delayMs;
  return answer;
}

// Has no effect on an answer that is also trickled, since the handler looks at the trickle first.
Answer ClosedMidBody(Answer answer) {
  answer.closeMidBody = true;
  return answer;
}

Answer Trickled(Answer answer, int pieceMs) {
  answer.trickleMs = pieceMs;
  return answer;
}

// The query is searched before the form and the first match wins. A missing parameter and one with
// an empty value both give an empty string.
std::string Request::Param(const std::string& name) const {
  for (const auto* list : {&query, &form})
    for (const auto& [key, value] : *list)
      if (key == name) return value;
  return {};
}

struct HttpServer::Impl {
  httplib::Server server;
};

HttpServer::HttpServer(Options options, Script script)
    : options_(std::move(options)), impl_(std::make_unique<Impl>()), script_(std::move(script)) {
  // A lifetime in the script takes precedence over the one in the options.
  if (script_.lifetimeSeconds > 0) options_.lifetimeSeconds = script_.lifetimeSeconds;
}

// Both threads use this object's members, so they must be joined before it goes; destroying a
// std::thread that is still joinable would also end the program.
HttpServer::~HttpServer() { Stop(); }

// The port is known only after Start has succeeded.
std::string HttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Replaces all of the route's answers and forgets how many were served, so the new list starts at
// its first. The lock allows this while requests are being answered.
void HttpServer::On(const std::string& method, const std::string& path, std::vector<Answer> answers) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string key = method + " " + path;
  script_.routes[key] = std::move(answers);
  served_.erase(key);
}

bool HttpServer::Next(const std::string& method, const std::string& path, Answer* answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string key = method + " " + path;
  auto it = script_.routes.find(key);
  if (it == script_.routes.end() || it->second.empty()) return false;
  // The count starts at 0, and the last answer repeats once the list is used up: with two answers,
  // four requests get the indexes 0, 1, 1, 1.
  size_t& n = served_[key];
  *answer = it->second[std::min(n, it->second.size() - 1)];
  ++n;
  return true;
}

void HttpServer::Record(Request request) {
  if (options_.logRequests) {
    // requests() locks the mutex itself, so this must run before the lock below; std::mutex cannot
    // be locked twice by one thread.
    std::string line = "request " + std::to_string(requests().size() + 1) + ": " + request.method + " " + request.path;
    if (!request.query.empty()) line += "?" + Names(request.query);
    if (!request.form.empty()) line += " form " + Names(request.form);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  requests_.push_back(std::move(request));
  // Wakes all waiters, as threads waiting for requests and threads waiting for the stop share this
  // variable.
  changed_.notify_all();
}

// Returns a copy, which the caller can read without the lock while workers add more.
std::vector<Request> HttpServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

// `n` counts from the server's creation, not from this call, so it returns at once if that many
// are already recorded.
bool HttpServer::WaitForRequests(size_t n, int timeoutMs) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return requests_.size() >= n; });
}

// True if the whole time passed, false if a stop came first or was already set. New requests wake
// the wait as well, but the condition sends it back to sleep.
bool HttpServer::Sleep(int ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  return !changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stop_; });
}

// Binds in the caller's thread, so the port is known and a failure is reported before either
// thread exists.
bool HttpServer::Start(std::string* error) {
  httplib::Server& server = impl_->server;
  // One request per connection: no idle connection keeps a stop waiting.
  server.set_keep_alive_max_count(1);
  // A handful of workers: a peer answers one client, and the library's own pool is one a core.
  server.new_task_queue = [] { return new httplib::ThreadPool(4); };
  peerkit::CompressWithoutBrotli(server);
  auto handle = [this](const httplib::Request& req, httplib::Response& res, const std::string& content) {
    Request r;
    r.method = req.method;
    r.path = req.path;
    size_t q = req.target.find('?');
    if (q != std::string::npos) r.query = ParsePairs(req.target.substr(q + 1));
    r.body = content;
    r.contentType = req.get_header_value("Content-Type");
    // Only the start is compared, so a charset after the type does not matter.
    if (req.method == "POST" && r.contentType.rfind("application/x-www-form-urlencoded", 0) == 0)
      r.form = ParsePairs(content);
    // Copied because the request is moved into the record before the route is looked up.
    const std::string method = r.method;
    const std::string path = r.path;
    Record(std::move(r));

    Answer answer;
    // A route takes precedence over a file of the same path.
    if (!Next(method, path, &answer)) {
      std::error_code ec;
      const std::filesystem::path file =
          method == "GET" && !options_.folder.empty() ? FileUnder(options_.folder, path) : std::filesystem::path();
      if (!file.empty() && std::filesystem::is_regular_file(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        answer = Text(bytes.str());
        answer.contentType = TypeOf(file);
      } else {
        answer = Status(404);
      }
    }
    // A stop cuts the delay short, so that joining the server does not wait it out.
    if (answer.delayMs > 0 && !Sleep(answer.delayMs)) {
      res.status = 503;
      return;
    }
    res.status = answer.status;
    if (answer.trickleMs > 0) {
      // The provider runs after this handler has returned, so it captures its own copy of the
      // body.
      const std::string body = answer.body;
      // Rounded up to give at most ten pieces: 95 bytes make nine pieces of 10 and one of 5, and 3
      // bytes make three of 1.
      const size_t piece = std::max<size_t>(1, (body.size() + 9) / 10);
      const int wait = answer.trickleMs;
      res.set_content_provider(body.size(), answer.contentType,
                               [this, body, piece, wait](size_t offset, size_t, httplib::DataSink& sink) {
                                 // The wait comes before each piece, the first included. Returning
                                 // false on a stop breaks off the answer.
                                 if (!Sleep(wait)) return false;
                                 sink.write(body.data() + offset, std::min(piece, body.size() - offset));
                                 return true;
                               });
      return;
    }
    if (!answer.closeMidBody) {
      res.set_content(answer.body, answer.contentType.c_str());
      return;
    }
    const std::string body = answer.body;
    // The full length is announced but only half is sent: of 9 bytes the first call writes 4, and
    // the next, at offset 4, breaks off.
    const size_t half = body.size() / 2;
    res.set_content_provider(body.size(), answer.contentType, [body, half](size_t offset, size_t, httplib::DataSink& sink) {
      if (offset < half) sink.write(body.data() + offset, half - offset);
      return offset < half;  // false once half is out: the connection is dropped
    });
  };
  // The pattern takes paths without a route as well, so that they are recorded and get the
  // handler's own 404.
  server.Get(".*", [handle](const httplib::Request& req, httplib::Response& res) { handle(req, res, req.body); });
  // A multipart body is read part by part (its parts' bytes are what is
  // recorded), and one that ends at its closing delimiter without a line end,
  // which services take, is answered as the route says rather than refused.
  server.Post(".*", [handle](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
    std::string content;
    auto append = [&content](const char* data, size_t length) {
      content.append(data, length);
      return true;
    };
    if (req.is_multipart_form_data()) {
      reader([](const httplib::MultipartFormData&) { return true; }, append);
    } else {
      reader(append);
    }
    handle(req, res, content);
  });
  // Zero or less lets the system choose a free port.
  const int port = options_.port > 0 ? options_.port : 0;
  if (port > 0) {
    if (!server.bind_to_port("127.0.0.1", port)) {
      if (error) *error = "cannot listen on 127.0.0.1:" + std::to_string(port);
      return false;
    }
    port_ = port;
  } else {
    port_ = server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
      if (error) *error = "cannot listen on 127.0.0.1";
      return false;
    }
  }
  // Set before either thread starts: the timer thread would otherwise read false, skip its wait
  // for the listener and call stop too early.
  running_ = true;
  thread_ = std::thread([this] {
    impl_->server.listen_after_bind();
    // Also reached if listening fails, which lets the timer thread's loop end.
    running_ = false;
  });
  // The socket listens from here on (connects wait in its backlog), so the
  // start does not wait for the thread; the stop does.
  const double lifetime = peerkit::BoundedLifetime(options_.lifetimeSeconds);
  timer_ = std::thread([this, lifetime] {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::duration<double>(lifetime), [&] { return stop_; });
    // Set here too because the lifetime may have run out without a Stop; sleeping handlers then
    // wake and give up.
    stop_ = true;
    changed_.notify_all();
    // Workers still finishing a request need this mutex, so it is not held while the server stops.
    lock.unlock();
    // A stop before the server listens would leave it listening for ever.
    while (running_ && !impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    impl_->server.stop();
  });
  return true;
}

// May be called again, or without a Start, since Join skips threads that are not joinable. The
// lock is released before joining, because the timer thread needs it to wake.
void HttpServer::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    changed_.notify_all();
  }
  Join();
}

// Asks for no stop itself: called alone, it blocks until the lifetime ends or another thread stops
// the server.
void HttpServer::Join() {
  if (timer_.joinable()) timer_.join();
  if (thread_.joinable()) thread_.join();
}

// ---- script text ----

bool ParseScript(const std::string& text, Script* script, std::string* error) {
  // Filled apart from the caller's script, which stays as it was if a line is wrong.
  Script s;
  std::string why;
  const bool read = peerkit::ParseLines(text, [&s](peerkit::ScriptLine& line) -> std::string {
    const std::string& first = line.word;
    auto& words = line.words;
    if (first == "lifetime") {
      const std::vector<std::string> value = line.Left();
      if (value.size() != 1 || !peerkit::ParseSeconds(value[0], &s.lifetimeSeconds))
        return "\"lifetime\" takes a number of seconds above 0";
      return {};
    }
    if (first != "GET" && first != "POST") return "a line starts with GET, POST or lifetime";
    std::string path, status;
    words >> path >> status;
    if (path.empty() || path[0] != '/') return "the path starts with \"/\"";
    long code = 0;
    if (!peerkit::ParseWhole(status, 100, 599, &code)) return "the status is a number from 100 to 599";
    Answer answer = Status(static_cast<int>(code));
    // Options, then the body: the rest of the line.
    std::string word;
    // Marks the end of the last option taken, so the word that ends the loop still belongs to the
    // body. In "GET /a 200 delay=50 hello world" it moves past "delay=50", and the body is "hello
    // world". An option after the body has begun is plain text.
    std::streampos bodyAt = words.tellg();
    while (words >> word) {
      long n = 0;
      if (word == "close") {
        answer.closeMidBody = true;
      } else if (word.rfind("delay=", 0) == 0) {
        if (!peerkit::ParseWhole(word.substr(6), 0, 3600000, &n)) return "delay= takes milliseconds";
        answer.delayMs = static_cast<int>(n);
      } else if (word.rfind("trickle=", 0) == 0) {
        // Starts at 1, because the handler reads 0 as no trickle.
        if (!peerkit::ParseWhole(word.substr(8), 1, 600000, &n)) return "trickle= takes milliseconds";
        answer.trickleMs = static_cast<int>(n);
      } else if (word.rfind("type=", 0) == 0) {
        answer.contentType = word.substr(5);
      } else {
        break;
      }
      bodyAt = words.tellg();
    }
    // tellg() gives -1 once the line has been read to its end, which means that no body follows.
    answer.body = bodyAt == std::streampos(-1) ? std::string()
                                               : peerkit::Trim(words.str().substr(static_cast<size_t>(bodyAt)));
    // A body that looks like JSON gets the JSON type only while its type is plain text; another
    // type= stands.
    if (!answer.body.empty() && (answer.body[0] == '{' || answer.body[0] == '['))
      if (answer.contentType.rfind("text/plain", 0) == 0) answer.contentType = "application/json; charset=utf-8";
    // Lines with the same method and path add up to one list, served in the order written.
    s.routes[first + " " + path].push_back(std::move(answer));
    return {};
  }, &why);
  if (!read) {
    *error = why;
    return false;
  }
  *script = std::move(s);
  return true;
}

}  // namespace httpserver
