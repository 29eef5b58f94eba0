#pragma once
// The download client: a "file://" address reads a local file, other schemes
// go through the transport registered for them (HTTP lives outside the engine
// and registers itself). A GET or a form POST (`WWWForm`) never ends in the
// frame that started it: it is done from the next frame on, when its data is
// there. A local file is read on the engine's worker and is there in that next
// frame, as if it had been read on the spot. Coroutines wait on it with `co_await www;`.
//
// Tests can make downloads whose address starts with a prefix end later, fail
// with a given error, or wait until released (AddFault, Release).
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/coroutine.h"
#include "engine/texture.h"
#include "engine/www_form.h"

namespace engine {

// What a transfer delivers when it ends; `error` is empty on success.
struct DownloadResult {
  std::string error;
  std::string bytes;
  long status = 0;  // the server's status code, 0 for local files
  std::vector<std::string> headers;  // the final reply's header lines ("Name: value")
};

// One transfer in flight, polled from the frame loop.
class DownloadTransfer {
 public:
  virtual ~DownloadTransfer() = default;
  // Moves the transfer on without blocking; true once it has ended, with `out` filled.
  virtual bool Poll(DownloadResult& out) = 0;
  // The frame the download is due in: a transfer whose end is only a matter of
  // time (a local file read off the thread) waits for it here; others return at once.
  virtual void Settle() {}
  // The caller will take a texture: a transfer that can decode the picture where it reads
  // it does so, and hands the pixels over once ended (none: the download decodes them itself).
  virtual void WantPicture() {}
  virtual std::optional<DecodedImage> TakePicture() { return std::nullopt; }
  virtual float progress() const { return 0; }
};

// What a transport is asked to fetch.
struct DownloadRequest {
  std::string url;
  bool post = false;        // a POST of `body`, else a GET
  std::string body;
  std::string contentType;  // of the body
  std::vector<std::string> headers;  // further "Name: value" lines
  bool keepErrorBody = false;        // an HTTP error status keeps its body
  bool followRedirects = true;       // false: a redirect is the result (its status and Location header)
  // HTTPS only. Non-empty: the server's key must hash to one of these
  // ("sha256//BASE64;sha256//BASE64"), else the transfer fails.
  std::string pinnedPublicKeys = "";
  // HTTPS only. Non-empty: a PEM file of the certificates trusted instead of the system's.
  std::string trustedCertificates = "";
};

class DownloadTransport {
 public:
  virtual ~DownloadTransport() = default;
  virtual std::unique_ptr<DownloadTransfer> Begin(const DownloadRequest& request) = 0;
};

class WWW : public YieldInstruction {
 public:
  // Starts the download now.
  static std::shared_ptr<WWW> Get(std::string url);
  // Sends the form's fields, in the order added, form-encoded. A local file
  // cannot take a POST: that ends with an error.
  static std::shared_ptr<WWW> Post(std::string url, const WWWForm& form);
  ~WWW() override;

  // Percent-encoding of a text for an address or a form: every byte but
  // letters, digits and "-_.~" becomes %XX (upper-case hexadecimal).
  static std::string EscapeURL(std::string_view text);

  const std::string& url() const { return url_; }
  bool isPost() const { return post_; }
  bool isDone() const;
  float progress() const;
  // Empty until done, and when the download succeeded.
  const std::string& error() const;
  const std::string& bytes() const;
  long responseCode() const;
  bool keepWaiting() const override { return !isDone(); }

  // A new texture from the downloaded image each call (the caller owns it):
  // readable, or without a CPU-side copy. Bytes that are not an image give the
  // engine's 8 x 8 placeholder. Null, with an error, before the download is
  // done, after Dispose or when it failed.
  Texture2D* texture() const { return MakeTexture(false); }
  Texture2D* textureNonReadable() const { return MakeTexture(true); }
  // The caller will take a texture: once the bytes are here and read as a
  // picture, they are decoded on a thread of their own, so that the first
  // texture() costs the main thread at most the wait for what is left of it.
  void DecodePictureAhead();

  // Drops the data and cancels a transfer still running.
  void Dispose();
  bool disposed() const { return disposed_; }

  // The transport for a scheme ("http", "https"); null removes it.
  static void SetTransport(std::string scheme, std::shared_ptr<DownloadTransport> transport);
  static bool HasTransport(std::string_view scheme);

  struct Fault {
    int extraFrames = 0;   // ends this many frames later than it would
    std::string error;     // ends with this error instead of the data
    bool hold = false;     // does not end until Release(prefix)
    static Fault Delay(int frames) { return {frames, {}, false}; }
    static Fault Fail(std::string error) { return {0, std::move(error), false}; }
    static Fault Hold() { return {0, {}, true}; }
  };
  // Applies to downloads started afterwards whose address starts with `prefix`.
  static void AddFault(std::string prefix, Fault fault);
  static void Release(std::string_view prefix);
  static void ClearFaults();
  // Downloads that exist and have not been disposed.
  static int liveCount() { return live_count_; }

 private:
  WWW(std::string url, const WWWForm* form);
  void Finish(DownloadResult result) const;
  Texture2D* MakeTexture(bool nonReadable) const;
  void StartDecoding() const;
  bool Held() const;

  std::string url_;
  bool post_ = false;
  int start_frame_ = 0;
  int extra_frames_ = 0;
  std::string fault_error_;
  bool has_fault_error_ = false;
  std::string hold_prefix_;
  bool disposed_ = false;
  mutable std::unique_ptr<DownloadTransfer> transfer_;
  mutable bool transfer_done_ = false;
  mutable DownloadResult pending_;
  mutable bool done_ = false;
  mutable DownloadResult result_;
  bool decode_ahead_ = false;
  mutable std::future<DecodedImage> decoding_;  // taken by the first texture

  struct FaultRule {
    std::string prefix;
    Fault fault;
  };
  static inline std::vector<FaultRule> faults_;
  static inline std::vector<std::string> released_;
  static inline int live_count_ = 0;
};

}  // namespace engine
