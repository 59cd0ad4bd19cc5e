#include "server/backend/beast/BeastHttpServer.h"

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cctype>
#include <optional>
#include <thread>
#include <vector>

namespace deepvein::backend {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

HttpResponse TransportError(int status, std::string_view message) {
    HttpResponse response;
    response.Status = status;
    // Our own constant texts: nothing to escape.
    response.Body = std::string(R"({"error":")") + std::string(message) + "\"}";
    return response;
}

class Session;

constexpr std::size_t kFirstReadBytes = 8192;

// Parsing and writing are light next to the handlers; more I/O threads than this only add
// hand-off latency between them.
unsigned IoThreads(unsigned threads) {
    return std::max(1u, threads / 4);
}

}  // namespace

struct BeastHttpServer::Impl {
    Impl(HttpService& service, HttpLimits limits) : service(service), limits(limits) {}

    // Declared before the I/O context: sessions still queued in it count down on destruction.
    HttpService& service;
    HttpLimits limits;
    std::atomic<std::size_t> connections{0};
    std::atomic<bool> stopping{false};
    std::uint16_t port = 0;
    asio::io_context io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    tcp::acceptor acceptor{io};
    std::unique_ptr<asio::thread_pool> workers;
    std::vector<std::thread> threads;

    void Accept();
};

namespace {

// One connection: reads requests one after another, hands each to a worker and writes its answer.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, BeastHttpServer::Impl& server)
        : _stream(std::move(socket)), _server(server) {
        beast::error_code ignored;
        auto endpoint = _stream.socket().remote_endpoint(ignored);
        _remoteAddress = ignored ? std::string() : endpoint.address().to_string();
        // Answers go out whole in one write; waiting to coalesce them only adds latency.
        _stream.socket().set_option(tcp::no_delay(true), ignored);
        // Room for a typical request in the first read: from an empty buffer Beast reads only
        // 512 bytes, and waiting for the rest of the body cost milliseconds per save.
        _buffer.reserve(kFirstReadBytes);
    }

    ~Session() { _server.connections.fetch_sub(1); }

    void Run() {
        asio::dispatch(_stream.get_executor(), [self = shared_from_this()] { self->ReadHeader(); });
    }

private:
    const HttpLimits& Limits() const { return _server.limits; }

    void ReadHeader() {
        _parser.emplace();
        _parser->header_limit(static_cast<std::uint32_t>(Limits().MaxHeaderBytes));
        _parser->body_limit(Limits().MaxBodyBytes);
        _requestStart = Clock::now();
        _stream.expires_after(Limits().HeaderTimeout);
        http::async_read_header(
            _stream, _buffer, *_parser,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
    }

    void OnHeader(beast::error_code ec) {
        if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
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
        auto& header = _parser->get();
        FillHeader(header);
        if (_parser->chunked()) {
            return Refuse(411, "chunked request bodies are not accepted; send Content-Length");
        }
        if (auto encoding = _request.Header("content-encoding");
            encoding && Lower(*encoding) != "identity") {
            return Refuse(415, "compressed request bodies are not accepted");
        }
        if (auto length = _parser->content_length(); length && *length > Limits().MaxBodyBytes) {
            return Refuse(413, "request body too large");
        }
        if (auto expect = _request.Header("expect"); expect && Lower(*expect) == "100-continue") {
            auto reply = std::make_shared<http::response<http::empty_body>>(http::status::continue_,
                                                                            header.version());
            _stream.expires_after(Limits().WriteTimeout);
            return http::async_write(
                _stream, *reply,
                [self = shared_from_this(), reply](beast::error_code ec, std::size_t) {
                    if (ec) {
                        return self->Close();
                    }
                    self->ReadBody();
                });
        }
        ReadBody();
    }

    void ReadBody() {
        const auto bodyDeadline = Clock::now() + Limits().BodyTimeout;
        _stream.expires_at(std::min(bodyDeadline, _requestStart + Limits().RequestTimeout));
        http::async_read(
            _stream, _buffer, *_parser,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnBody(ec); });
    }

    void OnBody(beast::error_code ec) {
        if (ec == http::error::body_limit) {
            return Refuse(413, "request body too large");
        }
        if (ec == beast::error::timeout) {
            return Refuse(408, "request took too long");
        }
        if (ec) {
            return Close();
        }
        auto& message = _parser->get();
        _request.Body = std::move(message.body());
        _keepAlive = message.keep_alive() && ++_served < Limits().MaxRequestsPerConnection;
        _version = message.version();
        _stream.expires_never();
        if (auto response = _server.service.HandleInline(_request)) {
            return Write(std::move(*response));
        }
        // The handler may block on storage or password hashing: keep it off the I/O threads.
        asio::post(*_server.workers, [self = shared_from_this()] {
            HttpResponse response = self->_server.service.Handle(self->_request);
            asio::post(self->_stream.get_executor(),
                       [self, response = std::move(response)]() mutable {
                           self->Write(std::move(response));
                       });
        });
    }

    void FillHeader(const http::request_parser<http::string_body>::value_type& header) {
        _request = HttpRequest{};
        _request.RemoteAddress = _remoteAddress;
        _request.Method = std::string(header.method_string());
        const std::string target(header.target());
        const std::size_t question = target.find('?');
        _request.Path = target.substr(0, question);
        if (question != std::string::npos) {
            _request.Query = target.substr(question + 1);
        }
        for (const auto& field : header) {
            const auto name = field.name_string();
            _request.Headers[Lower(std::string_view(name.data(), name.size()))] =
                std::string(field.value());
        }
        _version = header.version();
    }

    void Refuse(int status, std::string_view reason) {
        _server.service.Refused(_request, status, reason);
        _keepAlive = false;
        Write(TransportError(status, reason));
    }

    void Write(HttpResponse response) {
        auto reply = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(response.Status), _version);
        if (!response.ContentType.empty()) {
            reply->set(http::field::content_type, response.ContentType);
        }
        for (auto& [name, value] : response.Headers) {
            reply->set(name, value);
        }
        reply->body() = std::move(response.Body);
        reply->keep_alive(_keepAlive && !_server.stopping.load());
        reply->prepare_payload();
        _stream.expires_after(Limits().WriteTimeout);
        http::async_write(_stream, *reply,
                          [self = shared_from_this(), reply](beast::error_code ec, std::size_t) {
                              if (ec || !reply->keep_alive()) {
                                  return self->Close();
                              }
                              self->ReadHeader();
                          });
    }

    void Close() {
        beast::error_code ignored;
        _stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        _stream.close();
    }

    beast::tcp_stream _stream;
    BeastHttpServer::Impl& _server;
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
    HttpRequest _request;
    std::string _remoteAddress;
    Clock::time_point _requestStart;
    unsigned _version = 11;
    std::size_t _served = 0;
    bool _keepAlive = false;
};

}  // namespace

void BeastHttpServer::Impl::Accept() {
    acceptor.async_accept(asio::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted || stopping.load()) {
            return;
        }
        if (!ec) {
            if (connections.fetch_add(1) >= limits.MaxConnections) {
                connections.fetch_sub(1);
                beast::error_code ignored;
                socket.close(ignored);
            } else {
                std::make_shared<Session>(std::move(socket), *this)->Run();
            }
        }
        Accept();
    });
}

BeastHttpServer::BeastHttpServer(HttpService& service, HttpLimits limits)
    : _impl(std::make_unique<Impl>(service, limits)) {}

BeastHttpServer::~BeastHttpServer() {
    Stop();
}

bool BeastHttpServer::Start(const std::string& host, std::uint16_t port, unsigned threads,
                            std::string& error) {
    beast::error_code ec;
    const auto address = asio::ip::make_address(host, ec);
    if (ec) {
        error = "not an IP address: " + host;
        return false;
    }
    const tcp::endpoint endpoint(address, port);
    _impl->acceptor.open(endpoint.protocol(), ec);
    if (!ec) {
        _impl->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    }
    if (!ec) {
        _impl->acceptor.bind(endpoint, ec);
    }
    if (!ec) {
        _impl->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    }
    if (ec) {
        error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + ec.message();
        beast::error_code ignored;
        _impl->acceptor.close(ignored);
        return false;
    }
    _impl->port = _impl->acceptor.local_endpoint().port();
    threads = std::max(1u, threads);
    _impl->workers = std::make_unique<asio::thread_pool>(threads);
    _impl->work.emplace(_impl->io.get_executor());
    _impl->Accept();
    for (unsigned i = 0; i < IoThreads(threads); ++i) {
        _impl->threads.emplace_back([this] { _impl->io.run(); });
    }
    return true;
}

void BeastHttpServer::Stop() {
    if (_impl->threads.empty() || _impl->stopping.exchange(true)) {
        return;
    }
    asio::post(_impl->io, [this] {
        beast::error_code ignored;
        _impl->acceptor.close(ignored);
    });
    // Running handlers finish first: they may still be writing to storage.
    _impl->workers->join();
    _impl->work.reset();
    _impl->io.stop();
    for (auto& thread : _impl->threads) {
        thread.join();
    }
    _impl->threads.clear();
    _impl->workers.reset();
}

std::uint16_t BeastHttpServer::Port() const {
    return _impl->port;
}

}  // namespace deepvein::backend
