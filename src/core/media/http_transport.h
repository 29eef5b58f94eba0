#pragma once
// HTTP and HTTPS for the engine's download client (GETs and form POSTs), run
// on the engine's HTTP threads (engine::HttpWorker): a poll from the frame
// loop only looks whether the transfer has ended, and a transfer dropped
// before its end is cancelled there. Only http and https are followed
// (redirects included, five at most); certificates are verified; a body
// above the size limit ends the transfer with an error.
#include <cstddef>
#include <memory>

#include "engine/www.h"

struct HttpTransportOptions {
  long connectTimeoutSeconds = 15;
  long stallTimeoutSeconds = 30;  // no data at all for this long ends the transfer
  std::size_t maxBytes = 16u << 20;
};

std::shared_ptr<engine::DownloadTransport> MakeHttpTransport(HttpTransportOptions options = {});

// Registers the transport for "http" and "https" unless one is set already.
void InstallHttpTransport();
