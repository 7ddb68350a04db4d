#pragma once
// A cpp-httplib server on 127.0.0.1 on a free port, for tests that need an HTTP peer.
// - Add routes and settings through server() before Start(): cpp-httplib's handler tables are not
//   guarded, so a route added while it listens races with the serving threads.
// - It serves one request per connection: an idle keep-alive connection would hold stop() for seconds.
// - Stop() (and the destructor) waits for handlers that are still running, so a handler that blocks on
//   a gate must be released before the server stops. Declare the server after whatever its handlers
//   use, so it is stopped before that state goes away.
// - Every request is counted per path before routing. That hook takes cpp-httplib's pre-routing
//   handler: do not set another one.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/Wait.h"

namespace testsupport {

class LoopbackServer {
public:
    LoopbackServer() : LoopbackServer(std::make_unique<httplib::Server>()) {}
    // Takes any server, an httplib::SSLServer included.
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server) : server_(std::move(server)) {
        server_->set_keep_alive_max_count(1);
        server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard lock(mutex_);
            ++requests_[request.path];
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Binds a free loopback port and serves on a thread. True once the server accepts connections;
    // false when it could not bind or did not come up before the hang guard.
    bool Start() {
        if (thread_.joinable()) return server_->is_running();
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        return WaitUntil([this] { return server_->is_running(); });
    }

    // Stops serving and joins the thread. Safe to call twice, or without Start().
    void Stop() {
        if (!thread_.joinable()) return;
        server_->stop();
        thread_.join();
    }

    httplib::Server& server() { return *server_; }
    int port() const { return port_; }
    // "http://127.0.0.1:<port><path>", https for a TLS server.
    std::string url(const std::string& path) const { return Scheme() + "://127.0.0.1:" + std::to_string(port_) + path; }

    // Requests that arrived for `path`, whatever their method or answer.
    int RequestCount(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = requests_.find(path);
        return it == requests_.end() ? 0 : it->second;
    }
    // Requests that arrived for any path.
    int RequestCount() const {
        std::lock_guard lock(mutex_);
        int total = 0;
        for (const auto& [path, count] : requests_) total += count;
        return total;
    }

    // A loopback port nobody listens on (bound once, then released), for connection-refused cases.
    static int ClosedPort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return 0;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        int port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(fd);
        return port;
    }

private:
    std::string Scheme() const {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
        if (dynamic_cast<const httplib::SSLServer*>(server_.get())) return "https";
#endif
        return "http";
    }

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, int> requests_;
};

}  // namespace testsupport
