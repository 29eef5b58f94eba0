#include "engine/www.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <utility>

#include "codec/url_escape.h"
#include "engine/atomic_file.h"
#include "engine/background_jobs.h"
#include "engine/debug.h"
#include "engine/spare_signal_stack.h"
#include "engine/time.h"

namespace engine {
namespace {

constexpr std::string_view kFileScheme = "file://";

std::map<std::string, std::shared_ptr<DownloadTransport>, std::less<>>& Transports() {
  static std::map<std::string, std::shared_ptr<DownloadTransport>, std::less<>> transports;
  return transports;
}

// The whole file, or why not. A background write of it not yet on the disk
// gives its bytes, as every reader of the process sees them.
DownloadResult ReadLocalFile(const std::string& path) {
  DownloadResult out;
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    out.error = "Couldn't open file " + path;
    return out;
  }
  out.bytes = std::move(*bytes);
  return out;
}

// Read on the engine's worker from the start; the frame the download is due
// waits for what is left of the read, so a local file still ends exactly then.
// A picture the caller will take is decoded there too, when asked before the read.
class FileTransfer final : public DownloadTransfer {
 public:
  explicit FileTransfer(std::string path) : state_(std::make_shared<State>()) {
    read_ = state_->done.get_future();
    if (BackgroundJobs::onWorker()) {
      // A job waiting for a job queued behind it would never end: read here.
      Read(*state_, path);
      return;
    }
    BackgroundJobs::Run([state = state_, path = std::move(path)]() -> BackgroundJobs::Result {
      Read(*state, path);
      return {};
    });
  }
  bool Poll(DownloadResult& out) override {
    if (read_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    Outcome outcome = read_.get();
    out = std::move(outcome.result);
    picture_ = std::move(outcome.picture);
    return true;
  }
  void Settle() override { read_.wait(); }
  void WantPicture() override { state_->wantsPicture = true; }
  std::optional<DecodedImage> TakePicture() override { return std::exchange(picture_, std::nullopt); }
  float progress() const override { return 0; }

 private:
  struct Outcome {
    DownloadResult result;
    std::optional<DecodedImage> picture;
  };
  struct State {
    std::atomic<bool> wantsPicture{false};
    std::promise<Outcome> done;
  };
  static void Read(State& state, const std::string& path) {
    Outcome outcome{ReadLocalFile(path), std::nullopt};
    if (state.wantsPicture && outcome.result.error.empty() && ReadImageSize(outcome.result.bytes))
      outcome.picture = DecodeImage(outcome.result.bytes);
    state.done.set_value(std::move(outcome));
  }

  std::shared_ptr<State> state_;
  std::future<Outcome> read_;
  std::optional<DecodedImage> picture_;
};

// Ends at once with an error (no transport for the address).
class FailedTransfer final : public DownloadTransfer {
 public:
  explicit FailedTransfer(std::string error) : error_(std::move(error)) {}
  bool Poll(DownloadResult& out) override {
    out.error = error_;
    return true;
  }

 private:
  std::string error_;
};

std::string_view SchemeOf(std::string_view url) {
  size_t colon = url.find("://");
  return colon == std::string_view::npos ? std::string_view() : url.substr(0, colon);
}

// The last part of an address's path, without its query, fragment or extension
// ("http://host/photo/fileId_1_10001?v=2" gives "fileId_1_10001").
std::string FileNameOf(std::string_view url) {
  url = url.substr(0, std::min(url.find('?'), url.find('#')));
  const size_t scheme = url.find("://");
  if (scheme != std::string_view::npos) url.remove_prefix(scheme + 3);
  const size_t slash = url.rfind('/');
  if (slash == std::string_view::npos) return {};  // a host alone names no file
  url.remove_prefix(slash + 1);
  const size_t dot = url.rfind('.');
  return std::string(url.substr(0, dot == 0 ? url.size() : dot));
}

}  // namespace

std::shared_ptr<WWW> WWW::Get(std::string url) { return std::shared_ptr<WWW>(new WWW(std::move(url), nullptr)); }

std::shared_ptr<WWW> WWW::Post(std::string url, const WWWForm& form) {
  return std::shared_ptr<WWW>(new WWW(std::move(url), &form));
}

std::string WWW::EscapeURL(std::string_view text) { return codec::UrlEscape(text); }

WWW::WWW(std::string url, const WWWForm* form)
    : url_(std::move(url)), post_(form != nullptr), start_frame_(Time::frameCount()) {
  ++live_count_;
  for (const FaultRule& rule : faults_) {
    if (url_.compare(0, rule.prefix.size(), rule.prefix) != 0) continue;
    extra_frames_ += rule.fault.extraFrames > 0 ? rule.fault.extraFrames : 0;
    if (!rule.fault.error.empty()) {
      has_fault_error_ = true;
      fault_error_ = rule.fault.error;
    }
    if (rule.fault.hold) hold_prefix_ = rule.prefix;
  }
  if (has_fault_error_) {
    transfer_done_ = true;
    pending_.error = fault_error_;
    return;
  }
  std::string_view scheme = SchemeOf(url_);
  if (url_.compare(0, kFileScheme.size(), kFileScheme) == 0) {
    if (post_) {
      transfer_ = std::make_unique<FailedTransfer>("A local file cannot take a POST");
    } else {
      transfer_ = std::make_unique<FileTransfer>(url_.substr(kFileScheme.size()));
    }
  } else if (auto it = Transports().find(scheme); !scheme.empty() && it != Transports().end() && it->second) {
    DownloadRequest request{url_, post_, {}, {}, {}, false};
    if (form) {
      request.body = form->data();
      request.contentType = WWWForm::kContentType;
    }
    transfer_ = it->second->Begin(request);
    if (!transfer_) transfer_ = std::make_unique<FailedTransfer>("Could not start the download");
  } else {
    transfer_ = std::make_unique<FailedTransfer>(url_.empty() ? "Empty URL" : "Unsupported URL scheme");
  }
}

WWW::~WWW() {
  if (!disposed_) --live_count_;
}

bool WWW::Held() const {
  if (hold_prefix_.empty()) return false;
  for (const std::string& p : released_)
    if (p == hold_prefix_) return false;
  return true;
}

bool WWW::isDone() const {
  if (done_) return true;
  const bool due = Time::frameCount() > start_frame_ + extra_frames_;
  if (!transfer_done_ && transfer_) {
    if (due) transfer_->Settle();
    transfer_done_ = transfer_->Poll(pending_);
    if (transfer_done_) StartDecoding();
  }
  if (!transfer_done_) return false;
  if (!due || Held()) return false;
  Finish(std::move(pending_));
  return true;
}

void WWW::Finish(DownloadResult result) const {
  transfer_.reset();
  result_ = std::move(result);
  if (!result_.error.empty()) result_.bytes.clear();
  done_ = true;
}

float WWW::progress() const {
  if (isDone()) return 1;
  return transfer_ ? transfer_->progress() : 0;
}

const std::string& WWW::error() const {
  static const std::string none;
  return isDone() ? result_.error : none;
}

const std::string& WWW::bytes() const {
  static const std::string none;
  return isDone() ? result_.bytes : none;
}

long WWW::responseCode() const { return isDone() ? result_.status : 0; }

Texture2D* WWW::MakeTexture(bool nonReadable) const {
  if (disposed_ || !isDone()) {
    Debug::LogError("WWW: the texture of a download that has not ended (or was disposed) was asked for");
    return nullptr;
  }
  if (!result_.error.empty()) return nullptr;
  Texture2D* tex = Texture2D::Create(2, 2, TextureFormat::ARGB32, false);
  // Named after the file its address names, as a texture the resources load is after its
  // asset: its text form in a log says which picture it is.
  tex->set_name(FileNameOf(url_));
  // A local file's texture knows its file, as one the resources load does: what the build
  // records beside it (its opacity, its thumb) answers for it.
  std::string source;
  if (url_.compare(0, kFileScheme.size(), kFileScheme) == 0) source = url_.substr(kFileScheme.size());
  if (decoding_.valid()) {
    DecodedImage image = decoding_.get();
    if (!image.file.empty()) image.source = std::move(source);
    tex->LoadImage(std::move(image), nonReadable);
  } else {
    tex->LoadImage(DecodeImageLater(result_.bytes, std::move(source)), nonReadable);
  }
  return tex;
}

void WWW::DecodePictureAhead() {
  decode_ahead_ = true;
  if (!transfer_done_ && transfer_) transfer_->WantPicture();
  if (transfer_done_ && !done_) StartDecoding();
}

void WWW::StartDecoding() const {
  if (!decode_ahead_ || decoding_.valid() || disposed_ || !pending_.error.empty()) return;
  if (std::optional<DecodedImage> decoded = transfer_ ? transfer_->TakePicture() : std::nullopt) {
    std::promise<DecodedImage> ready;
    ready.set_value(std::move(*decoded));
    decoding_ = ready.get_future();
    return;
  }
  if (!ReadImageSize(pending_.bytes)) return;  // not a picture: texture() gives the placeholder as before
  // The thread decodes a copy: the bytes stay the download's, whatever it does with them meanwhile.
  decoding_ = std::async(std::launch::async, [bytes = pending_.bytes] {
    EnsureSpareSignalStack();
    return DecodeImage(bytes);
  });
}

void WWW::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  --live_count_;
  transfer_.reset();
  decoding_ = {};  // waits for a decode still running: it reads only its own copy
  if (!done_) {
    result_ = DownloadResult{"Disposed", {}, 0, {}};
    done_ = true;
  }
  result_.bytes.clear();
  result_.bytes.shrink_to_fit();
}

void WWW::SetTransport(std::string scheme, std::shared_ptr<DownloadTransport> transport) {
  if (transport) {
    Transports()[std::move(scheme)] = std::move(transport);
  } else {
    Transports().erase(scheme);
  }
}

bool WWW::HasTransport(std::string_view scheme) { return Transports().find(scheme) != Transports().end(); }

void WWW::AddFault(std::string prefix, Fault fault) { faults_.push_back({std::move(prefix), std::move(fault)}); }

void WWW::Release(std::string_view prefix) { released_.emplace_back(prefix); }

void WWW::ClearFaults() {
  faults_.clear();
  released_.clear();
}

}  // namespace engine
