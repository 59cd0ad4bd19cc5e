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

#include "engine/core/LogOutput.h"

namespace deepvein::server {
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
        : stream_(std::move(socket)), server_(server) {
        beast::error_code ignored;
        auto endpoint = stream_.socket().remote_endpoint(ignored);
        remoteAddress_ = ignored ? std::string() : endpoint.address().to_string();
        // Answers go out whole in one write; waiting to coalesce them only adds latency.
        stream_.socket().set_option(tcp::no_delay(true), ignored);
        // Room for a typical request in the first read: from an empty buffer Beast reads only
        // 512 bytes, and waiting for the rest of the body cost milliseconds per save.
        buffer_.reserve(kFirstReadBytes);
    }

    ~Session() { server_.connections.fetch_sub(1); }

    void Run() {
        asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->ReadHeader(); });
    }

private:
    const HttpLimits& Limits() const { return server_.limits; }

    void ReadHeader() {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(Limits().MaxHeaderBytes));
        parser_->body_limit(Limits().MaxBodyBytes);
        requestStart_ = Clock::now();
        stream_.expires_after(Limits().HeaderTimeout);
        http::async_read_header(
            stream_, buffer_, *parser_,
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
        auto& header = parser_->get();
        FillHeader(header);
        if (parser_->chunked()) {
            return Refuse(411, "chunked request bodies are not accepted; send Content-Length");
        }
        if (auto encoding = request_.Header("content-encoding");
            encoding && Lower(*encoding) != "identity") {
            return Refuse(415, "compressed request bodies are not accepted");
        }
        if (auto length = parser_->content_length(); length && *length > Limits().MaxBodyBytes) {
            return Refuse(413, "request body too large");
        }
        if (auto expect = request_.Header("expect"); expect && Lower(*expect) == "100-continue") {
            auto reply = std::make_shared<http::response<http::empty_body>>(http::status::continue_,
                                                                            header.version());
            stream_.expires_after(Limits().WriteTimeout);
            return http::async_write(
                stream_, *reply,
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
        stream_.expires_at(std::min(bodyDeadline, requestStart_ + Limits().RequestTimeout));
        http::async_read(
            stream_, buffer_, *parser_,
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
        auto& message = parser_->get();
        request_.Body = std::move(message.body());
        keepAlive_ = message.keep_alive() && ++served_ < Limits().MaxRequestsPerConnection;
        version_ = message.version();
        stream_.expires_never();
        if (auto response = server_.service.HandleInline(request_)) {
            return Write(std::move(*response));
        }
        // The handler may block on storage or password hashing: keep it off the I/O threads.
        asio::post(*server_.workers, [self = shared_from_this()] {
            HttpResponse response = self->server_.service.Handle(self->request_);
            asio::post(self->stream_.get_executor(),
                       [self, response = std::move(response)]() mutable {
                           self->Write(std::move(response));
                       });
        });
    }

    void FillHeader(const http::request_parser<http::string_body>::value_type& header) {
        request_ = HttpRequest{};
        request_.RemoteAddress = remoteAddress_;
        request_.Method = std::string(header.method_string());
        const std::string target(header.target());
        const std::size_t question = target.find('?');
        request_.Path = target.substr(0, question);
        if (question != std::string::npos) {
            request_.Query = target.substr(question + 1);
        }
        for (const auto& field : header) {
            const auto name = field.name_string();
            request_.Headers[Lower(std::string_view(name.data(), name.size()))] =
                std::string(field.value());
        }
        version_ = header.version();
    }

    void Refuse(int status, std::string_view reason) {
        server_.service.Refused(request_, status, reason);
        keepAlive_ = false;
        Write(TransportError(status, reason));
    }

    void Write(HttpResponse response) {
        auto reply = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(response.Status), version_);
        if (!response.ContentType.empty()) {
            reply->set(http::field::content_type, response.ContentType);
        }
        for (auto& [name, value] : response.Headers) {
            reply->set(name, value);
        }
        reply->body() = std::move(response.Body);
        reply->keep_alive(keepAlive_ && !server_.stopping.load());
        reply->prepare_payload();
        stream_.expires_after(Limits().WriteTimeout);
        http::async_write(stream_, *reply,
                          [self = shared_from_this(), reply](beast::error_code ec, std::size_t) {
                              if (ec || !reply->keep_alive()) {
                                  return self->Close();
                              }
                              self->ReadHeader();
                          });
    }

    void Close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
    }

    beast::tcp_stream stream_;
    BeastHttpServer::Impl& server_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    HttpRequest request_;
    std::string remoteAddress_;
    Clock::time_point requestStart_;
    unsigned version_ = 11;
    std::size_t served_ = 0;
    bool keepAlive_ = false;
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
    : impl_(std::make_unique<Impl>(service, limits)) {}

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
    impl_->acceptor.open(endpoint.protocol(), ec);
    if (!ec) {
        impl_->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    }
    if (!ec) {
        impl_->acceptor.bind(endpoint, ec);
    }
    if (!ec) {
        impl_->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    }
    if (ec) {
        error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + ec.message();
        beast::error_code ignored;
        impl_->acceptor.close(ignored);
        return false;
    }
    impl_->port = impl_->acceptor.local_endpoint().port();
    threads = std::max(1u, threads);
    impl_->workers = std::make_unique<asio::thread_pool>(threads);
    impl_->work.emplace(impl_->io.get_executor());
    impl_->Accept();
    for (unsigned i = 0; i < IoThreads(threads); ++i) {
        impl_->threads.emplace_back([this] { impl_->io.run(); });
    }
    return true;
}

void BeastHttpServer::Stop() {
    if (impl_->threads.empty() || impl_->stopping.exchange(true)) {
        return;
    }
    asio::post(impl_->io, [this] {
        beast::error_code ignored;
        impl_->acceptor.close(ignored);
    });
    // Running handlers finish first: they may still be writing to storage.
    impl_->workers->join();
    impl_->work.reset();
    impl_->io.stop();
    for (auto& thread : impl_->threads) {
        thread.join();
    }
    impl_->threads.clear();
    impl_->workers.reset();
}

std::uint16_t BeastHttpServer::Port() const {
    return impl_->port;
}

}  // namespace deepvein::server
