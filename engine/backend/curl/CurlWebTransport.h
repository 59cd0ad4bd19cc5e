#pragma once

// The libcurl backend of the web client. Supports: http and https only (redirects too, at most
// five), GET/POST/PUT/DELETE with headers and a body, a whole-exchange timeout per request,
// compressed answers, response headers of the final answer. Driven from WebClient::Poll through
// one multi handle, so nothing blocks and no thread is added besides curl's resolver.

#include <memory>

#include "engine/web/WebTransport.h"

namespace deepvein::engine {

std::unique_ptr<WebTransport> CreateCurlWebTransport();

}  // namespace deepvein::engine
