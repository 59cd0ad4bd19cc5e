/*
 * Accepts loopback connections on one thread and handles a single request per connection on a
 * detached thread. Serve reads the request, asks the shared rules which fault applies, then holds,
 * answers or drops it, or sends it through Forward and relays the backend's bytes. Once a request
 * has been read in full, every path through Serve ends in one Record call, and Exchanges copies
 * that list out. The accept loop, the reads and the sleeps watch _stopping, which Stop sets before
 * it joins the loop and waits for the connection count to reach zero.
 */
#include "app/deepvein-faultproxy/FaultProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string_view>

#include "app/deepvein-faultproxy/HttpFraming.h"
#include "app/deepvein-faultproxy/Loopback.h"

namespace deepvein::faultproxy {
namespace {

using Clock = std::chrono::steady_clock;

// Every wait is sliced this finely, so Stop and a changed rule are seen quickly.
constexpr int kSliceMs = 50;
// A client that sends nothing (or a backend that answers nothing) for this long is dropped.
constexpr auto kIdleLimit = std::chrono::seconds(60);
// Caps a request's declared body and also the backend's whole answer, head included.
constexpr std::size_t kMaxBodyBytes = 4 * 1024 * 1024;
// Bounds the memory each exchange keeps, since the list of exchanges only grows.
constexpr std::size_t kKeptAnswerBytes = 1024;

// Owns one descriptor.
class Socket {
public:
    explicit Socket(int fd) : _fd(fd) {}
    ~Socket() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    // A copy would close the same descriptor twice, the second time perhaps one already reused by
    // another thread.
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Fd() const { return _fd; }

private:
    int _fd = -1;
};

// Forward takes Closed as the end of a whole answer but Idle and Stopped as failures, so the three
// must stay distinct.
enum class ReadResult { Data, Closed, Idle, Stopped };

// Waits for bytes on `fd` and appends them to `into`.
ReadResult ReadSome(int fd, std::string& into, const std::atomic<bool>& stopping) {
    // Set anew on each call, so the limit measures silence and not the length of a transfer: a
    // peer that sends a byte every 50 seconds never reaches it.
    const auto deadline = Clock::now() + kIdleLimit;
    while (!stopping) {
        pollfd waiting{fd, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, kSliceMs);
        if (ready < 0 && errno != EINTR) {
            return ReadResult::Closed;
        }
        if (ready > 0) {
            char buffer[16 * 1024];
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) {
                // An interrupted read reports Data with nothing appended, so the caller tests its
                // own condition and calls again. A read error counts as Closed.
                return got < 0 && errno == EINTR ? ReadResult::Data : ReadResult::Closed;
            }
            into.append(buffer, static_cast<std::size_t>(got));
            return ReadResult::Data;
        }
        if (Clock::now() > deadline) {
            return ReadResult::Idle;
        }
    }
    return ReadResult::Stopped;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, so the view shrinks until it is empty. Without
        // MSG_NOSIGNAL, writing to a closed peer would raise SIGPIPE and end the process.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Whether the peer has closed its side (a stalled client that gave up).
bool PeerClosed(int fd) {
    pollfd waiting{fd, POLLIN, 0};
    if (::poll(&waiting, 1, 0) <= 0) {
        return false;
    }
    // Zero from recv means end of stream; peeking leaves a waiting byte in place.
    char byte = 0;
    return ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

// The backend's whole answer to `request` on a connection of its own, or nothing when it is down.
std::optional<std::string> Forward(std::uint16_t port, std::string_view request,
                                   const std::atomic<bool>& stopping) {
    const Socket upstream(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in address = Loopback(port);
    if (upstream.Fd() < 0 ||
        ::connect(upstream.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
            0 ||
        !WriteAll(upstream.Fd(), request)) {
        return std::nullopt;
    }
    std::string answer;
    // No length is parsed: the answer ends where the backend closes. If the connection were kept
    // open, this loop would run into the idle limit and return nothing.
    while (true) {
        const ReadResult read = ReadSome(upstream.Fd(), answer, stopping);
        if (read == ReadResult::Closed) {
            break;
        }
        if (read != ReadResult::Data || answer.size() > kMaxBodyBytes) {
            return std::nullopt;
        }
    }
    if (answer.empty()) {
        return std::nullopt;
    }
    return answer;
}

}  // namespace

FaultProxy::FaultProxy(FaultRules& rules, std::uint16_t upstreamPort)
    : _rules(rules), _upstreamPort(upstreamPort) {}

// The accept loop and the connection threads use this object, so they must end before its members
// are destroyed.
FaultProxy::~FaultProxy() {
    Stop();
}

bool FaultProxy::Start(std::uint16_t port, std::string& error) {
    _port = port;
    if (!OpenListener(error)) {
        return false;
    }
    // The listener opens before the thread starts, so a failure reaches the caller and Port gives
    // the real number once Start returns.
    _loop = std::thread([this] { Listen(); });
    return true;
}

bool FaultProxy::OpenListener(std::string& error) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Listen closes and reopens the same port around a refuse rule; without SO_REUSEADDR, the bind
    // could fail while earlier connections linger on it.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address = Loopback(_port);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 128) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        error = std::string("cannot listen on 127.0.0.1:") + std::to_string(_port) + ": " +
                std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
        }
        return false;
    }
    // With port 0 the system picks one. Keeping it here makes a later reopen bind the same number,
    // so clients find the proxy again.
    _port = ntohs(address.sin_port);
    _listener = fd;
    return true;
}

void FaultProxy::CloseListener() {
    if (_listener >= 0) {
        ::close(_listener);
        _listener = -1;
    }
}

void FaultProxy::Listen() {
    while (!_stopping) {
        // Refusing means no listener at all, so clients see the connection refused outright.
        if (_rules.Refusing()) {
            CloseListener();
            std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs));
            continue;
        }
        std::string error;
        // The listener is missing after a refuse rule is lifted. A failed reopen is tried again a
        // slice later, and its message is dropped.
        if (_listener < 0 && !OpenListener(error)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs));
            continue;
        }
        pollfd waiting{_listener, POLLIN, 0};
        if (::poll(&waiting, 1, kSliceMs) <= 0) {
            continue;
        }
        const int client = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            continue;
        }
        {
            const std::lock_guard lock(_mutex);
            // Counted before the thread exists; if the thread counted itself, Stop could see 0
            // while a connection was still about to start.
            ++_active;
        }
        std::thread([this, client] {
            Serve(client);
            const std::lock_guard lock(_mutex);
            --_active;
            // Notified with the lock held, so Stop cannot return and let the condition variable be
            // destroyed before this call is done.
            _ended.notify_all();
        }).detach();
    }
    CloseListener();
}

void FaultProxy::Serve(int fd) {
    const Socket client(fd);
    std::string bytes;
    std::optional<std::size_t> headLength;
    while (!(headLength = HeadLength(bytes))) {
        // The size is tested before each read, so the buffer can pass the limit by one read of at
        // most 16 KiB.
        if (bytes.size() > kMaxHeadBytes ||
            ReadSome(client.Fd(), bytes, _stopping) != ReadResult::Data) {
            return;
        }
    }
    const std::string_view head = std::string_view(bytes).substr(0, *headLength);
    const auto request = ParseRequestHead(head);
    // Bounding the declared length here also keeps the sum of head and body lengths below from
    // overflowing.
    if (!request || request->contentLength > kMaxBodyBytes) {
        WriteAll(client.Fd(), ErrorResponse(400));
        return;
    }
    while (bytes.size() < *headLength + request->contentLength) {
        if (ReadSome(client.Fd(), bytes, _stopping) != ReadResult::Data) {
            return;
        }
    }
    Exchange exchange{request->method, request->path, {}, 0, request->saveSequence, {}};
    // A copy of the rule's fault: later commands do not alter this request, except that a stall
    // asks the rules again on each slice.
    const Fault fault = _rules.For(request->path);
    exchange.fault = Describe(fault);

    switch (fault.kind) {
        case FaultKind::Stall:
            // Held until the client gives up, the rule changes or the proxy stops; never answered.
            while (!_stopping && _rules.For(request->path).kind == FaultKind::Stall &&
                   !PeerClosed(client.Fd())) {
                std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs));
            }
            // Recorded only when the hold ends, so a request still stalled is absent from
            // Exchanges.
            Record(std::move(exchange));
            return;
        case FaultKind::Status:
            exchange.status = fault.status;
            WriteAll(client.Fd(), ErrorResponse(fault.status));
            Record(std::move(exchange));
            return;
        case FaultKind::Delay: {
            // The wait runs in whole slices and so ends a little late: a delay of 0.12 seconds
            // takes three slices, about 150 ms. Stop cuts it short.
            const auto until = Clock::now() + std::chrono::duration<double>(fault.seconds);
            while (!_stopping && Clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs));
            }
            break;
        }
        case FaultKind::Refuse:  // the connection came in before the listener closed
            Record(std::move(exchange));
            return;
        case FaultKind::Pass:
        case FaultKind::Cut:
            break;
    }

    const std::string forwarded =
        WithConnectionClose(head) + bytes.substr(*headLength, request->contentLength);
    const auto answer = Forward(_upstreamPort, forwarded, _stopping);
    if (!answer) {
        // The status stays 0 and the client sees the connection close without an answer.
        exchange.fault += " (backend unreachable)";
        Record(std::move(exchange));
        return;
    }
    // An answer without a blank line counts as all head, which leaves its body empty.
    const std::size_t answerHead = HeadLength(*answer).value_or(answer->size());
    if (fault.kind == FaultKind::Cut) {
        // With a 200-byte head and a 101-byte body, 250 bytes go out while any Content-Length
        // still promises 101, so the client can tell that the answer is short.
        const std::size_t body = answer->size() - answerHead;
        WriteAll(client.Fd(), std::string_view(*answer).substr(0, answerHead + body / 2));
        Record(std::move(exchange));  // no status: the client never got a whole answer
        return;
    }
    if (WriteAll(client.Fd(), *answer)) {
        exchange.status = ResponseStatus(*answer);
        exchange.answer = answer->substr(answerHead, kKeptAnswerBytes);
    }
    Record(std::move(exchange));
}

void FaultProxy::Record(Exchange exchange) {
    const std::lock_guard lock(_mutex);
    // Exchanges stand in the order they finished, not the order they arrived.
    _exchanges.push_back(std::move(exchange));
}

std::vector<Exchange> FaultProxy::Exchanges() const {
    const std::lock_guard lock(_mutex);
    return _exchanges;
}

void FaultProxy::Stop() {
    // Only the first call does the work; the destructor's call after an explicit Stop returns at
    // once.
    if (_stopping.exchange(true)) {
        return;
    }
    if (_loop.joinable()) {
        _loop.join();
    }
    // Waiting comes after the join because only the accept loop raises the count; once it has
    // ended, the count can only fall.
    std::unique_lock lock(_mutex);
    _ended.wait(lock, [this] { return _active == 0; });
}

}  // namespace deepvein::faultproxy
