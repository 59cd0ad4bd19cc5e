#include "server/backend/beast/BeastHttpServer.h"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/backend/beast/RequestParser.h"
#include "server/http/ConnectionQuota.h"
#include "server/http/IoLoop.h"

namespace deepvein::backend {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
// Bound to its loop's own executor type: no type-erased executor on every operation.
using Socket = asio::basic_stream_socket<tcp, asio::io_context::executor_type>;

constexpr std::size_t kFirstReadBytes = 8192;
// After the last answer of a connection, how long its remaining input is read and dropped, so
// closing does not reset the connection under an answer the client has not read yet.
constexpr std::chrono::seconds kLinger{2};
// Descriptors kept free of connections for the store, logs and the loops themselves.
constexpr rlim_t kSpareDescriptors = 256;
constexpr std::chrono::milliseconds kFirstAcceptPause{5};
constexpr std::chrono::milliseconds kLongestAcceptPause{500};

// Parsing and writing are light next to the handlers; more I/O threads than this only add
// hand-off latency between them.
unsigned IoThreads(unsigned threads) {
    return std::max(1u, threads / 4);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

HttpResponse TransportError(int status, std::string_view message, int retryAfterSeconds = 0) {
    HttpResponse response;
    response.Status = status;
    // Our own constant texts: nothing to escape.
    response.Body = std::string(R"({"error":")") + std::string(message) + "\"}";
    if (retryAfterSeconds > 0) {
        response.Headers.emplace_back("Retry-After", std::to_string(retryAfterSeconds));
    }
    return response;
}

bool HasBody(int status) {
    return status >= 200 && status != 204 && status != 304;
}

bool Clean(std::string_view text) {
    return text.find_first_of("\r\n") == std::string_view::npos;
}

void AppendNumber(std::string& out, std::size_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// The status line and fields of an answer, written by hand: Beast's field container costs more
// than the rest of a small answer's trip.
void FormatHead(std::string& out, const HttpResponse& response, unsigned version, bool keepAlive) {
    out.clear();
    out += version == 10 ? "HTTP/1.0 " : "HTTP/1.1 ";
    AppendNumber(out, static_cast<std::size_t>(response.Status));
    out += ' ';
    const auto reason = http::obsolete_reason(static_cast<http::status>(response.Status));
    out.append(reason.data(), reason.size());
    out += "\r\n";
    if (!response.ContentType.empty()) {
        out += "Content-Type: ";
        out += response.ContentType;
        out += "\r\n";
    }
    for (const auto& [name, value] : response.Headers) {
        // Names and values are the server's own; a line break would split the answer.
        if (Clean(name) && Clean(value)) {
            out += name;
            out += ": ";
            out += value;
            out += "\r\n";
        }
    }
    if (HasBody(response.Status)) {
        out += "Content-Length: ";
        AppendNumber(out, response.Body.size());
        out += "\r\n";
    }
    if (!keepAlive && version != 10) {
        out += "Connection: close\r\n";
    } else if (keepAlive && version == 10) {
        out += "Connection: keep-alive\r\n";
    }
    out += "\r\n";
}

// The form the quotas count by: an IPv4 client on an IPv6 socket as plain IPv4.
std::string CanonicalAddress(const asio::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
    }
    return address.to_string();
}

// The loop's watches of descriptors its handlers own (IoLoop), one asio descriptor each, which
// never closes them.
class LoopWatches : public IoLoop {
public:
    explicit LoopWatches(asio::io_context& io) : _io(io) {}
    ~LoopWatches() override {
        for (auto& [fd, watched] : _watched) {
            watched->release();
        }
    }

    void WhenReadable(int fd, std::function<void()> ready) override {
        Wait(fd, asio::posix::stream_descriptor::wait_read, std::move(ready));
    }
    void WhenWritable(int fd, std::function<void()> ready) override {
        Wait(fd, asio::posix::stream_descriptor::wait_write, std::move(ready));
    }
    void Forget(int fd) override {
        if (auto it = _watched.find(fd); it != _watched.end()) {
            beast::error_code ignored;
            it->second->cancel(ignored);
            it->second->release();
            // Cancelled waits still hold the descriptor object until they run.
            _forgotten.push_back(std::move(it->second));
            _watched.erase(it);
            asio::post(_io, [this] { _forgotten.clear(); });
        }
    }
    void Offload(std::function<void()> work) override { asio::post(*workers, std::move(work)); }

    asio::thread_pool* workers = nullptr;  // set once the server starts

private:
    void Wait(int fd, asio::posix::stream_descriptor::wait_type type, std::function<void()> ready) {
        auto& watched = _watched[fd];
        if (!watched) {
            watched = std::make_unique<asio::posix::stream_descriptor>(_io, fd);
        }
        watched->async_wait(type, [ready = std::move(ready)](beast::error_code ec) {
            if (!ec) {
                ready();
            }
        });
    }

    asio::io_context& _io;
    std::unordered_map<int, std::unique_ptr<asio::posix::stream_descriptor>> _watched;
    std::vector<std::unique_ptr<asio::posix::stream_descriptor>> _forgotten;
};

// One event loop and its thread: every handler of a connection on it runs there, in turn.
struct Loop {
    asio::io_context io{1};
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work{
        asio::make_work_guard(io)};
    LoopWatches watches{io};
    std::thread thread;
};

class Session;

}  // namespace

struct BeastHttpServer::Impl {
    Impl(HttpService& service, HttpLimits limits, TrustedProxies proxies)
        : service(service),
          limits(limits),
          proxies(std::move(proxies)),
          quota(limits.MaxConnectionsPerAddress) {}

    void Accept();
    void OnAcceptFailure(const beast::error_code& error);
    void Admit(Socket socket, Loop& loop);
    void TurnAway(Socket& socket, std::string_view reason);
    std::size_t FitToOpenFileLimit(std::size_t wanted);

    HttpService& service;
    const HttpLimits limits;
    const TrustedProxies proxies;
    // Declared before the loops: sessions still queued in them give back their places and count
    // down on destruction.
    ConnectionQuota quota;
    std::atomic<std::size_t> connections{0};
    std::size_t maxConnections = 0;  // limits.MaxConnections fitted to the open-file limit
    std::atomic<bool> stopping{false};
    std::atomic<std::uint64_t> acceptFailures{0};
    std::uint16_t port = 0;
    std::vector<std::unique_ptr<Loop>> loops;
    // On the first loop, which also runs connections; destroyed before the loops.
    std::optional<tcp::acceptor> acceptor;
    std::optional<asio::steady_timer> acceptPause;
    std::chrono::milliseconds pauseDelay{0};  // zero while accepting normally
    std::size_t nextLoop = 0;
    std::unique_ptr<asio::thread_pool> workers;
};

namespace {

// One connection: reads requests one after another, hands each to the service and writes its
// answer. Lives on one loop; only Answer may be called from elsewhere.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(Socket socket, BeastHttpServer::Impl& server, Loop& loop, std::string peer,
            bool fromProxy, std::optional<ConnectionQuota::Slot> slot)
        : _socket(std::move(socket)),
          _server(server),
          _loop(loop),
          _peer(std::move(peer)),
          _fromProxy(fromProxy),
          _slot(std::move(slot)),
          _watchdog(loop.io) {}

    ~Session() { _server.connections.fetch_sub(1); }

    void Start() {
        beast::error_code ignored;
        // Answers go out whole in one write; waiting to coalesce them only adds latency.
        _socket.set_option(tcp::no_delay(true), ignored);
        // Writes are tried at once (Write); a socket that cannot take one says so instead of
        // blocking the loop.
        _socket.non_blocking(true, ignored);
        // Room for a typical request in the first read: from an empty buffer Beast reads only
        // 512 bytes, and waiting for the rest of the body cost milliseconds per save.
        _buffer.reserve(kFirstReadBytes);
        ReadHeader();
    }

private:
    enum class Phase { Header, Body, Handling, Writing, Lingering, Closed };

    const HttpLimits& Limits() const { return _server.limits; }

    // ---- Reading ------------------------------------------------------------------------------

    void ReadHeader() {
        _phase = Phase::Header;
        _requestSlot.reset();
        _parser.emplace(_request);
        _parser->header_limit(static_cast<std::uint32_t>(Limits().MaxHeaderBytes));
        _parser->body_limit(Limits().MaxBodyBytes);
        _requestStart = Clock::now();
        SetDeadline(_requestStart + Limits().HeaderTimeout);
        http::async_read_header(
            _socket, _buffer, *_parser,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
    }

    void OnHeader(beast::error_code ec) {
        if (ec == asio::error::operation_aborted && _timedOut) {
            // A silent idle connection just ends; a request cut off mid-header is told why.
            return _buffer.size() > 0 ? Refuse(408, "the request headers took too long") : Close();
        }
        if (ec == http::error::end_of_stream || ec == http::error::partial_message ||
            ec == asio::error::operation_aborted || ec == asio::error::connection_reset ||
            ec == asio::error::eof) {
            return Close();
        }
        if (ec == http::error::header_limit) {
            return Refuse(431, "request headers too large");
        }
        if (ec == http::error::body_limit) {  // a Content-Length above the limit
            return Refuse(413, "request body too large");
        }
        if (ec) {
            return Refuse(400, "malformed request");
        }
        _version = _parser->Version();
        if (!ResolveClient()) {
            return Refuse(503, "too many connections from this address", 1);
        }
        if (_parser->chunked()) {
            return Refuse(411, "chunked request bodies are not accepted; send Content-Length");
        }
        if (auto encoding = _request.Header("content-encoding");
            encoding && !EqualsIgnoringCase(*encoding, "identity")) {
            return Refuse(415, "compressed request bodies are not accepted");
        }
        if (auto expect = _request.Header("expect");
            expect && EqualsIgnoringCase(*expect, "100-continue") && !_parser->is_done()) {
            static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
            return asio::async_write(
                _socket, asio::buffer(kContinue.data(), kContinue.size()),
                [self = shared_from_this()](beast::error_code ec, std::size_t) {
                    if (ec) {
                        return self->Close();
                    }
                    self->ReadBody();
                });
        }
        ReadBody();
    }

    // The client behind a trusted proxy, counted while its request is served; false when that
    // client already holds its share of connections.
    bool ResolveClient() {
        if (!_fromProxy) {
            _request.RemoteAddress = _peer;
            return true;
        }
        _request.RemoteAddress = _server.proxies.ClientAddress(
            _peer, _request.Header("x-forwarded-for").value_or(std::string()));
        _requestSlot = _server.quota.Take(_request.RemoteAddress);
        return _requestSlot.has_value();
    }

    void ReadBody() {
        _phase = Phase::Body;
        SetDeadline(
            std::min(Clock::now() + Limits().BodyTimeout, _requestStart + Limits().RequestTimeout));
        // A body already in the buffer (the usual case) is parsed here, without a trip through
        // the loop's queue.
        beast::error_code ec;
        while (!_parser->is_done() && _buffer.size() > 0 && !ec) {
            const std::size_t used = _parser->put(_buffer.data(), ec);
            _buffer.consume(used);
        }
        if (ec == http::error::need_more) {
            ec = {};
        }
        if (ec || _parser->is_done()) {
            return OnBody(ec);
        }
        http::async_read(
            _socket, _buffer, *_parser,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnBody(ec); });
    }

    void OnBody(beast::error_code ec) {
        if (ec == asio::error::operation_aborted && _timedOut) {
            return Refuse(408, "the request body took too long");
        }
        if (ec == http::error::body_limit) {
            return Refuse(413, "request body too large");
        }
        if (ec) {
            return Close();
        }
        _keepAlive = _parser->keep_alive() && ++_served < Limits().MaxRequestsPerConnection;
        _headRequest = _request.Method == "HEAD";
        _phase = Phase::Handling;
        SetDeadline(Clock::time_point::max());
        _request.Loop = &_loop.watches;
        auto self = shared_from_this();
        const bool inline_ = _server.service.HandleInline(
            _request, [self](HttpResponse response) { self->Answer(std::move(response)); });
        _request.Loop = nullptr;
        if (inline_) {
            return;
        }
        // The handler may block on storage: keep it off the I/O threads.
        asio::post(*_server.workers, [self = std::move(self)]() mutable {
            HttpResponse response = self->_server.service.Handle(self->_request);
            Session& session = *self;
            session.Answer(std::move(response), std::move(self));
        });
    }

    // ---- Answering ----------------------------------------------------------------------------

    // From any thread. `keep` may hand over the caller's reference, so the last one is given up
    // on the loop.
    void Answer(HttpResponse response, std::shared_ptr<Session> keep = nullptr) {
        if (_loop.io.get_executor().running_in_this_thread()) {
            return Write(std::move(response));
        }
        asio::post(_loop.io, [self = keep ? std::move(keep) : shared_from_this(),
                              response = std::move(response)]() mutable {
            self->Write(std::move(response));
        });
    }

    void Refuse(int status, std::string_view reason, int retryAfterSeconds = 0) {
        _server.service.Refused(_request, status, reason);
        _keepAlive = false;
        _headRequest = false;
        Write(TransportError(status, reason, retryAfterSeconds));
    }

    void Write(HttpResponse response) {
        if (_phase == Phase::Closed) {
            return;
        }
        _phase = Phase::Writing;
        const bool keepAlive = _keepAlive && !_server.stopping.load();
        _response = std::move(response);
        FormatHead(_head, _response, _version, keepAlive);
        SetDeadline(Clock::now() + Limits().WriteTimeout);
        const bool body = HasBody(_response.Status) && !_headRequest;
        const std::array<asio::const_buffer, 2> buffers = {
            asio::buffer(_head), body ? asio::buffer(_response.Body) : asio::const_buffer()};
        // Most answers fit the socket's buffer at once: written here, the connection goes
        // straight back to reading, without a completion through the loop's queue.
        beast::error_code ec;
        const std::size_t written = _socket.write_some(buffers, ec);
        if (!ec && written == asio::buffer_size(buffers)) {
            return Written(keepAlive);
        }
        if (ec && ec != asio::error::would_block) {
            return Close();
        }
        beast::buffers_suffix<std::array<asio::const_buffer, 2>> rest(buffers);
        rest.consume(written);
        asio::async_write(
            _socket, rest,
            [self = shared_from_this(), keepAlive](beast::error_code ec, std::size_t) {
                if (ec) {
                    return self->Close();
                }
                self->Written(keepAlive);
            });
    }

    void Written(bool keepAlive) {
        if (!keepAlive) {
            return Linger();
        }
        ReadHeader();
    }

    void Linger() {
        _requestSlot.reset();
        if (_phase != Phase::Lingering) {
            _phase = Phase::Lingering;
            beast::error_code ignored;
            _socket.shutdown(tcp::socket::shutdown_send, ignored);
            SetDeadline(Clock::now() + kLinger);
        }
        _buffer.clear();
        _socket.async_read_some(_buffer.prepare(kFirstReadBytes),
                                [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                    if (ec) {
                                        return self->Close();
                                    }
                                    self->Linger();
                                });
    }

    void Close() {
        if (_phase == Phase::Closed) {
            return;
        }
        _phase = Phase::Closed;
        _watchdog.cancel();
        _requestSlot.reset();
        beast::error_code ignored;
        _socket.shutdown(tcp::socket::shutdown_both, ignored);
        _socket.close(ignored);
    }

    // ---- Deadlines ----------------------------------------------------------------------------

    // Most deadlines only move later, so the timer is set again only when one moves earlier
    // or the timer fires early: no timer call on a request's usual path.
    void SetDeadline(Clock::time_point deadline) {
        _deadline = deadline;
        if (deadline < _armedFor) {
            Arm(deadline);
        }
    }

    void Arm(Clock::time_point at) {
        _armedFor = at;
        const std::uint64_t generation = ++_armings;
        _watchdog.expires_at(at);
        _watchdog.async_wait([self = shared_from_this(), generation](beast::error_code ec) {
            self->OnWatchdog(ec, generation);
        });
    }

    void OnWatchdog(beast::error_code ec, std::uint64_t generation) {
        if (ec || generation != _armings || _phase == Phase::Closed) {
            return;
        }
        _armedFor = Clock::time_point::max();
        if (Clock::now() >= _deadline) {
            return OnTimeout();
        }
        if (_deadline != Clock::time_point::max()) {
            Arm(_deadline);
        }
    }

    void OnTimeout() {
        switch (_phase) {
            case Phase::Header:
            case Phase::Body: {
                // The pending read ends aborted and answers 408 while the socket still writes.
                _timedOut = true;
                beast::error_code ignored;
                _socket.cancel(ignored);
                break;
            }
            case Phase::Writing:
            case Phase::Lingering:
                Close();
                break;
            case Phase::Handling:
            case Phase::Closed:
                break;
        }
    }

    Socket _socket;
    BeastHttpServer::Impl& _server;
    Loop& _loop;
    const std::string _peer;  // the connection's address, canonical
    const bool _fromProxy = false;
    // This connection's place in its address's quota (none for a trusted proxy's), and the
    // place of the client behind the proxy while its request is served.
    std::optional<ConnectionQuota::Slot> _slot;
    std::optional<ConnectionQuota::Slot> _requestSlot;
    beast::flat_buffer _buffer;
    HttpRequest _request;
    std::optional<RequestParser> _parser;
    HttpResponse _response;  // the answer being written
    std::string _head;
    Phase _phase = Phase::Header;
    Clock::time_point _requestStart;
    Clock::time_point _deadline = Clock::time_point::max();
    Clock::time_point _armedFor = Clock::time_point::max();
    std::uint64_t _armings = 0;
    asio::steady_timer _watchdog;
    unsigned _version = 11;
    std::size_t _served = 0;
    bool _keepAlive = false;
    bool _headRequest = false;
    bool _timedOut = false;
};

}  // namespace

void BeastHttpServer::Impl::Accept() {
    Loop& loop = *loops[nextLoop++ % loops.size()];
    acceptor->async_accept(loop.io, [this, &loop](beast::error_code ec, Socket socket) {
        if (ec == asio::error::operation_aborted || stopping.load()) {
            return;
        }
        if (ec) {
            return OnAcceptFailure(ec);
        }
        if (pauseDelay.count() != 0) {
            pauseDelay = std::chrono::milliseconds(0);
            service.Warn("accepting connections again");
        }
        Admit(std::move(socket), loop);
        Accept();
    });
}

void BeastHttpServer::Impl::OnAcceptFailure(const beast::error_code& error) {
    if (error == asio::error::connection_aborted) {  // the client gave up while queued
        return Accept();
    }
    // Out of descriptors (EMFILE, ENFILE) or memory: trying again at once fails again at once.
    // Pause, longer each time, and leave the waiting clients queued until something is freed.
    acceptFailures.fetch_add(1);
    const bool first = pauseDelay.count() == 0;
    pauseDelay = first ? kFirstAcceptPause : std::min(pauseDelay * 2, kLongestAcceptPause);
    if (first) {
        service.Warn("cannot accept connections (" + error.message() +
                     "); pausing accepts until it passes");
    }
    acceptPause->expires_after(pauseDelay);
    acceptPause->async_wait([this](beast::error_code ec) {
        if (!ec && !stopping.load()) {
            Accept();
        }
    });
}

void BeastHttpServer::Impl::Admit(Socket socket, Loop& loop) {
    beast::error_code ec;
    const auto endpoint = socket.remote_endpoint(ec);
    if (ec) {
        return;  // gone already
    }
    std::string peer = CanonicalAddress(endpoint.address());
    const bool fromProxy = !proxies.Empty() && proxies.Contains(peer);
    if (connections.fetch_add(1) >= maxConnections) {
        connections.fetch_sub(1);
        return TurnAway(socket, "the server has too many connections; try again shortly");
    }
    std::optional<ConnectionQuota::Slot> slot;
    if (!fromProxy) {
        slot = quota.Take(peer);
        if (!slot) {
            connections.fetch_sub(1);
            return TurnAway(socket, "too many connections from this address");
        }
    }
    auto session = std::make_shared<Session>(std::move(socket), *this, loop, std::move(peer),
                                             fromProxy, std::move(slot));
    asio::post(loop.io, [session = std::move(session)] { session->Start(); });
}

void BeastHttpServer::Impl::TurnAway(Socket& socket, std::string_view reason) {
    HttpResponse response = TransportError(503, reason, 1);
    std::string answer;
    FormatHead(answer, response, 11, false);
    answer += response.Body;
    // A fresh socket's send buffer takes this whole; nothing waits on the client.
    beast::error_code ignored;
    socket.non_blocking(true, ignored);
    socket.write_some(asio::buffer(answer), ignored);
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

std::size_t BeastHttpServer::Impl::FitToOpenFileLimit(std::size_t wanted) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return wanted;
    }
    const rlim_t needed = static_cast<rlim_t>(wanted) + kSpareDescriptors;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < needed) {
        rlimit raised = limit;
        raised.rlim_cur =
            limit.rlim_max == RLIM_INFINITY ? needed : std::min(needed, limit.rlim_max);
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) {
            limit = raised;
        }
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed) {
        return wanted;
    }
    // Turning the excess away with a 503 beats running out of descriptors for everyone.
    const auto fitted = static_cast<std::size_t>(limit.rlim_cur > 2 * kSpareDescriptors
                                                     ? limit.rlim_cur - kSpareDescriptors
                                                     : limit.rlim_cur / 2);
    service.Warn("the open-file limit (" + std::to_string(limit.rlim_cur) + ") allows " +
                 std::to_string(fitted) + " connections instead of " + std::to_string(wanted));
    return fitted;
}

BeastHttpServer::BeastHttpServer(HttpService& service, HttpLimits limits, TrustedProxies proxies)
    : _impl(std::make_unique<Impl>(service, limits, std::move(proxies))) {}

BeastHttpServer::~BeastHttpServer() {
    Stop();
}

void BeastHttpServer::Start(const std::string& host, std::uint16_t port, unsigned threads) {
    beast::error_code ec;
    const auto address = asio::ip::make_address(host, ec);
    if (ec) {
        throw std::runtime_error("not an IP address: " + host);
    }
    threads = std::max(1u, threads);
    Impl& impl = *_impl;
    for (unsigned i = 0; i < IoThreads(threads); ++i) {
        impl.loops.push_back(std::make_unique<Loop>());
    }
    impl.acceptor.emplace(impl.loops.front()->io);
    impl.acceptPause.emplace(impl.loops.front()->io);
    const tcp::endpoint endpoint(address, port);
    impl.acceptor->open(endpoint.protocol(), ec);
    if (!ec) {
        impl.acceptor->set_option(asio::socket_base::reuse_address(true), ec);
    }
    if (!ec) {
        impl.acceptor->bind(endpoint, ec);
    }
    if (!ec) {
        impl.acceptor->listen(asio::socket_base::max_listen_connections, ec);
    }
    if (ec) {
        impl.acceptPause.reset();
        impl.acceptor.reset();
        impl.loops.clear();
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " +
                                 ec.message());
    }
    impl.port = impl.acceptor->local_endpoint().port();
    impl.maxConnections = impl.FitToOpenFileLimit(impl.limits.MaxConnections);
    impl.workers = std::make_unique<asio::thread_pool>(threads);
    for (auto& loop : impl.loops) {
        loop->watches.workers = impl.workers.get();
    }
    impl.Accept();
    for (auto& loop : impl.loops) {
        loop->thread = std::thread([&io = loop->io] { io.run(); });
    }
}

void BeastHttpServer::Stop() {
    Impl& impl = *_impl;
    if (impl.loops.empty() || impl.stopping.exchange(true)) {
        return;
    }
    // Running handlers finish first: they may still be writing to storage.
    impl.workers->join();
    for (auto& loop : impl.loops) {
        loop->work.reset();
        loop->io.stop();
    }
    for (auto& loop : impl.loops) {
        loop->thread.join();
    }
    // No loop runs now, so this thread may touch what lives on them.
    beast::error_code ignored;
    impl.acceptor->close(ignored);
    impl.acceptPause->cancel();
}

std::uint16_t BeastHttpServer::Port() const {
    return _impl->port;
}

std::uint64_t BeastHttpServer::AcceptFailures() const {
    return _impl->acceptFailures.load();
}

}  // namespace deepvein::backend
