/*
 * Runs HTTP requests on one curl multi handle, without a thread of its own. Start sets up a
 * transfer and hands it to curl, but data moves only while Poll is being called, so the owner has
 * to keep polling. During that call curl fills the Transfer through the two callbacks, and Poll
 * then turns finished ones into completions. Requests refused in Start wait in a separate list and
 * come out of the next Poll, so callers learn of both kinds of failure in the same way.
 */
#include "engine/backend/curl/CurlWebTransport.h"

#include <curl/curl.h>

#include <cassert>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace deepvein::engine {
namespace {

// curl's global setup has to come before its other calls and should happen once per process,
// however many transports are created.
void InitializeCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

// A header that would end the line early could smuggle in headers or a second request.
bool IsSafeHeaderText(std::string_view text) {
    return text.find_first_of("\r\n") == std::string_view::npos;
}

// One request's easy handle and what it has received so far.
struct Transfer {
    WebTransport::RequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string statusLine;
    std::vector<WebHeader> responseHeaders;
    // curl writes its message here during the transfer, so the buffer has to live as long as the
    // easy handle.
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle goes first because it still refers to the header list. Both calls accept
        // null, which covers a transfer given up halfway through Start.
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

// curl may deliver a body in many pieces, so each is appended. Returning fewer bytes than were
// given would make curl abort the transfer.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<Transfer*>(user)->body.append(data, size * count);
    return size * count;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        // A new answer begins (after a redirect or a 100 Continue): forget the earlier one.
        transfer->statusLine = Trimmed(line);
        transfer->responseHeaders.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        transfer->responseHeaders.push_back({std::string(Trimmed(line.substr(0, colon))),
                                             std::string(Trimmed(line.substr(colon + 1)))});
    }
    return size * count;
}

class CurlWebTransport final : public WebTransport {
public:
    CurlWebTransport() {
        InitializeCurlOnce();
        _multi = curl_multi_init();
        assert(_multi != nullptr);
    }

    ~CurlWebTransport() override {
        for (auto& [id, transfer] : _transfers) {
            // Handles must leave the multi handle before they are cleaned up, and the multi handle
            // itself goes last.
            curl_multi_remove_handle(_multi, transfer->easy);
        }
        _transfers.clear();
        curl_multi_cleanup(_multi);
    }

    // Reports problems through Fail instead of throwing. The request is needed only during this
    // call, since curl copies the URL and the body, and the header lines are copied into a list.
    void Start(RequestId id, const WebRequest& request) override {
        auto transfer = std::make_unique<Transfer>();
        transfer->id = id;
        transfer->easy = curl_easy_init();
        if (transfer->easy == nullptr) {
            Fail(id, "Could not create a transfer");
            return;
        }
        for (const auto& header : request.headers) {
            // A colon in the name would move the split between name and value, so it is refused
            // along with line breaks and empty names.
            if (!IsSafeHeaderText(header.name) || !IsSafeHeaderText(header.value) ||
                header.name.empty() || header.name.find(':') != std::string::npos) {
                Fail(id, "Refused the header \"" + header.name + "\": not a single header line");
                return;
            }
            transfer->headers =
                curl_slist_append(transfer->headers, (header.name + ": " + header.value).c_str());
        }
        // Without this, curl holds back larger bodies for a second waiting for "100 Continue".
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        // Comes after the header list is complete, because the first append changes the list
        // pointer from null.
        Configure(*transfer, request);
        curl_multi_add_handle(_multi, transfer->easy);
        _transfers.emplace(id, std::move(transfer));
    }

    // Looks in both places a request can wait, so a cancelled one yields no completion from a
    // later Poll. An unknown id does nothing.
    void Cancel(RequestId id) override {
        auto found = _transfers.find(id);
        if (found != _transfers.end()) {
            curl_multi_remove_handle(_multi, found->second->easy);
            _transfers.erase(found);
        }
        std::erase_if(_failedAtStart, [id](const Completion& c) { return c.id == id; });
    }

    // Does not wait for the network: it lets curl do what it can now and returns what has
    // finished, often an empty list.
    std::vector<Completion> Poll() override {
        std::vector<Completion> completions = std::move(_failedAtStart);
        // A moved-from vector has no promised content, so it is emptied explicitly before reuse.
        _failedAtStart.clear();
        if (_transfers.empty()) {
            return completions;
        }
        int running = 0;
        curl_multi_perform(_multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            // Copied out of the message now, because curl may invalidate the message once the
            // handle is removed.
            CURL* easy = message->easy_handle;
            CURLcode code = message->data.result;
            Transfer* transfer = nullptr;
            // Gets back the Transfer pointer that Configure stored in the handle.
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
            const RequestId id = transfer->id;
            // Finish reads from both the transfer and its handle, so it has to run before the
            // removal and erasure below.
            completions.push_back({id, Finish(*transfer, code)});
            curl_multi_remove_handle(_multi, easy);
            _transfers.erase(id);
        }
        return completions;
    }

private:
    static void Configure(Transfer& transfer, const WebRequest& request) {
        CURL* easy = transfer.easy;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        // Limits the first URL to HTTP and HTTPS; the next option does the same for redirect
        // targets, so a server cannot send curl on to a file URL.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        // Keeps curl from using signals for timeouts, which matters in a program with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
        // curl keeps this raw address, as it does for the callbacks. It stays valid because the
        // map holds the Transfer by unique_ptr, so a rehash does not move it.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
        switch (request.method) {
            case WebMethod::Get:
                curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
                break;
            case WebMethod::Post:
            case WebMethod::Put:
                // Must be set before the copy below, which takes this many bytes; a body with zero
                // bytes inside is therefore sent whole.
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(request.body.size()));
                curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.data());
                if (request.method == WebMethod::Put) {
                    // Changes only the verb; the body is still sent as for a POST.
                    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
                }
                break;
            case WebMethod::Delete:
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
                break;
        }
    }

    // When curl itself fails, only the error text is filled in and any partly received body is
    // dropped. Its detailed message is preferred to the general text for the code.
    static WebResponse Finish(Transfer& transfer, CURLcode code) {
        WebResponse response;
        if (code != CURLE_OK) {
            response.error =
                transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(code);
            return response;
        }
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(transfer.body);
        response.headers = std::move(transfer.responseHeaders);
        // An HTTP error still keeps its body and headers. A 404 takes its status line as the
        // error, for example "HTTP/1.1 404 Not Found", while statuses below 400 count as success.
        if (response.status >= 400) {
            response.result = WebResult::HttpError;
            response.error = transfer.statusLine.empty()
                                 ? "HTTP status " + std::to_string(response.status)
                                 : transfer.statusLine;
        } else {
            response.result = WebResult::Success;
        }
        return response;
    }

    // Queues the failure for the next Poll, so a caller gets no completion from inside Start.
    void Fail(RequestId id, std::string error) {
        WebResponse response;
        response.error = std::move(error);
        _failedAtStart.push_back({id, std::move(response)});
    }

    CURLM* _multi = nullptr;
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> _transfers;
    std::vector<Completion> _failedAtStart;
};

}  // namespace

std::unique_ptr<WebTransport> CreateCurlWebTransport() {
    return std::make_unique<CurlWebTransport>();
}

}  // namespace deepvein::engine
