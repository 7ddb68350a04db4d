/*
 * Serves files to a client in the same process from a background thread. Start binds the socket
 * and learns its port before launching the thread, so url is usable once Start has returned true.
 * The thread accepts a connection, answers it and closes it, until Stop sets the flag and shuts
 * the listener down, which ends the wait in accept.
 */
#pragma once
// A minimal HTTP/1.0 file server on 127.0.0.1 on a free port, for players that open URLs: GET /name
// answers the file `name` of one folder (200, whole file, no ranges) or 404. One connection at a time,
// closed after each answer. Stop() (and the destructor) closes the listener and joins the thread.
// (test_video does not link cpp-httplib, so the shared LoopbackServer is not available here.)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace videotest {

class FileHttpServer {
public:
    explicit FileHttpServer(std::filesystem::path folder) : folder_(std::move(folder)) {}
    ~FileHttpServer() { Stop(); }
    // The object owns a socket and a thread that holds its this pointer, so it can't be copied.
    FileHttpServer(const FileHttpServer&) = delete;
    FileHttpServer& operator=(const FileHttpServer&) = delete;

    bool Start() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listener_ < 0) return false;
        // Value initialisation leaves the port at zero, which asks the system to pick a free one.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // getsockname runs after bind to read back the chosen port. If a step fails, the listener
        // stays open until Stop or the destructor closes it.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return false;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
        return true;
    }

    void Stop() {
        // Set before the listener is shut down, so the loop sees it after its current answer.
        stopping_ = true;
        if (listener_ >= 0) {
            ::shutdown(listener_, SHUT_RDWR);
            ::close(listener_);
            // Marks the listener as closed, so a second Stop, such as the destructor's, skips this
            // block.
            listener_ = -1;
        }
        // Not joinable if Start failed or was never called.
        if (thread_.joinable()) thread_.join();
    }

    std::string url(const std::string& name) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + name; }

private:
    void Serve() {
        while (!stopping_) {
            const int connection = ::accept(listener_, nullptr, nullptr);
            // Shutting the listener down makes accept fail, and that ends the thread.
            if (connection < 0) return;
            Answer(connection);
            ::close(connection);
        }
    }

    void Answer(int connection) {
        std::string request;
        char buffer[2048];
        // A request may arrive in pieces, so data is collected until the blank line that ends the
        // headers. A client that closes earlier gets no answer.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<size_t>(got));
        }
        std::istringstream line(request);
        std::string method, path;
        line >> method >> path;
        // Only the last path component counts: "/clips/a.mp4" looks for "a.mp4" directly in the
        // folder.
        const std::filesystem::path file = folder_ / std::filesystem::path(path).filename();
        std::ifstream in(file, std::ios::binary);
        std::string head, body;
        if (method == "GET" && in && path.find("..") == std::string::npos) {
            body.assign(std::istreambuf_iterator<char>(in), {});
            head = "HTTP/1.0 200 OK\r\nContent-Type: video/mp4\r\nContent-Length: " + std::to_string(body.size()) +
                   "\r\nConnection: close\r\n\r\n";
        } else {
            // Nine characters, matching the fixed Content-Length in the header below; the two must
            // change together.
            body = "not found";
            head = "HTTP/1.0 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\n";
        }
        const std::string answer = head + body;
        // send may accept only part of the data, so the loop continues from the first unsent byte.
        // MSG_NOSIGNAL turns a closed connection into an error result instead of a SIGPIPE that
        // would end the process.
        for (size_t sent = 0; sent < answer.size();) {
            const ssize_t n = ::send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    std::filesystem::path folder_;
    int listener_ = -1;
    int port_ = 0;
    // Atomic because Stop writes it on one thread while Serve reads it on another.
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace videotest
