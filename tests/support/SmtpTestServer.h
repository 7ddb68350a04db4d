#pragma once
// A small SMTP server on 127.0.0.1 on a free port, for tests of the mail client. One thread, one
// connection at a time; it speaks EHLO/HELO, STARTTLS (OpenSSL, with the certificate and key given),
// AUTH PLAIN and AUTH LOGIN (with or without an initial response), MAIL FROM, RCPT TO, DATA, RSET,
// NOOP and QUIT, and records what the client sent.
// - Configure through the Options before Start(); read transcript() and mails() from any thread.
// - The transcript holds each command line as received (AUTH payloads included: this is test code),
//   plus "<tls>" where the TLS handshake completed and "<tls failed>" where it did not.
// - Stop() (and the destructor) closes the listener and any open connection and joins the thread, so
//   a client that stalls cannot hang a test.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

class SmtpTestServer {
public:
    struct Options {
        std::string certFile;  // PEM chain; empty: STARTTLS is not offered
        std::string keyFile;
        bool offerStartTls = true;
        std::string mechanisms = "PLAIN LOGIN";  // after "AUTH " in the EHLO reply
        std::string username = "sender";
        std::string password = "right-password";
    };

    struct Mail {
        std::string from;
        std::vector<std::string> recipients;
        std::string data;  // dot-stuffing undone, CRLF line ends, without the final "."
        bool overTls = false;
        bool authenticated = false;
    };

    explicit SmtpTestServer(Options options) : options_(std::move(options)) {}
    ~SmtpTestServer() { Stop(); }
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    bool Start() {
        if (options_.offerStartTls && !options_.certFile.empty()) {
            context_ = SSL_CTX_new(TLS_server_method());
            if (!context_ || SSL_CTX_use_certificate_chain_file(context_, options_.certFile.c_str()) != 1 ||
                SSL_CTX_use_PrivateKey_file(context_, options_.keyFile.c_str(), SSL_FILETYPE_PEM) != 1)
                return false;
        }
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        if (listener_ < 0) return false;
        int yes = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 4) != 0)
            return false;
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        if (pipe(wake_) != 0) return false;
        thread_ = std::thread([this] { Serve(); });
        return true;
    }

    void Stop() {
        if (thread_.joinable()) {
            stopping_ = true;
            char byte = 0;
            (void)!write(wake_[1], &byte, 1);
            {
                std::lock_guard lock(mutex_);
                if (client_ >= 0) shutdown(client_, SHUT_RDWR);
            }
            thread_.join();
        }
        for (int* fd : {&listener_, &wake_[0], &wake_[1]})
            if (*fd >= 0) {
                close(*fd);
                *fd = -1;
            }
        if (context_) {
            SSL_CTX_free(context_);
            context_ = nullptr;
        }
    }

    int port() const { return port_; }

    // Lenient: skips anything outside the alphabet, padding included.
    static std::string Base64Decode(std::string_view text) {
        std::string out;
        std::uint32_t bits = 0;
        int count = 0;
        for (char c : text) {
            int value;
            if (c >= 'A' && c <= 'Z') value = c - 'A';
            else if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
            else if (c >= '0' && c <= '9') value = c - '0' + 52;
            else if (c == '+') value = 62;
            else if (c == '/') value = 63;
            else continue;
            bits = (bits << 6) | static_cast<std::uint32_t>(value);
            count += 6;
            if (count >= 8) {
                count -= 8;
                out.push_back(static_cast<char>((bits >> count) & 0xFF));
            }
        }
        return out;
    }

    std::vector<std::string> transcript() const {
        std::lock_guard lock(mutex_);
        return transcript_;
    }
    std::vector<Mail> mails() const {
        std::lock_guard lock(mutex_);
        return mails_;
    }
    // Index of the first transcript line starting with `prefix` (case-sensitive), or -1.
    int IndexOf(std::string_view prefix) const {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < transcript_.size(); ++i)
            if (std::string_view(transcript_[i]).substr(0, prefix.size()) == prefix) return static_cast<int>(i);
        return -1;
    }

private:
    // One client connection: plain socket, or TLS after STARTTLS.
    struct Connection {
        int fd = -1;
        SSL* tls = nullptr;
        std::string buffer;
        bool authenticated = false;
        Mail mail;
    };

    void Serve() {
        while (!stopping_) {
            pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
            if (poll(fds, 2, -1) < 0) continue;
            if (stopping_ || (fds[1].revents & POLLIN)) break;
            if (!(fds[0].revents & POLLIN)) continue;
            const int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            timeval limit{10, 0};  // a stalled client gives up its turn instead of holding the thread
            setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            {
                std::lock_guard lock(mutex_);
                client_ = fd;
            }
            if (stopping_) {
                close(fd);
                break;
            }
            Connection connection;
            connection.fd = fd;
            Converse(connection);
            if (connection.tls) {
                SSL_shutdown(connection.tls);
                SSL_free(connection.tls);
            }
            {
                std::lock_guard lock(mutex_);
                client_ = -1;
            }
            close(fd);
        }
    }

    void Record(std::string line) {
        std::lock_guard lock(mutex_);
        transcript_.push_back(std::move(line));
    }

    bool Reply(Connection& c, const std::string& text) {
        const std::string line = text + "\r\n";
        if (c.tls) return SSL_write(c.tls, line.data(), static_cast<int>(line.size())) > 0;
        return send(c.fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size());
    }

    // One line without its CRLF; false when the peer went away.
    bool ReadLine(Connection& c, std::string& line) {
        for (;;) {
            const auto end = c.buffer.find("\r\n");
            if (end != std::string::npos) {
                line = c.buffer.substr(0, end);
                c.buffer.erase(0, end + 2);
                return true;
            }
            char chunk[4096];
            const int n = c.tls ? SSL_read(c.tls, chunk, sizeof chunk) : static_cast<int>(recv(c.fd, chunk, sizeof chunk, 0));
            if (n <= 0) return false;
            c.buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    static bool StartsWithWord(const std::string& line, std::string_view word) {
        if (line.size() < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(line[i])) != word[i]) return false;
        return line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == ':';
    }

    static std::string Between(const std::string& line, char open, char close) {
        const auto a = line.find(open);
        const auto b = line.find(close, a == std::string::npos ? 0 : a);
        if (a == std::string::npos || b == std::string::npos) return {};
        return line.substr(a + 1, b - a - 1);
    }

    bool CheckLogin(Connection& c, const std::string& user, const std::string& password) {
        c.authenticated = user == options_.username && password == options_.password;
        return Reply(c, c.authenticated ? "235 2.7.0 Authentication successful" : "535 5.7.8 Authentication credentials invalid");
    }

    // The initial response after the mechanism name, or a fresh line after a 334 challenge.
    bool Response(Connection& c, const std::string& line, std::size_t wordEnd, const std::string& challenge, std::string& out) {
        if (line.size() > wordEnd + 1) {
            out = line.substr(wordEnd + 1);
            return true;
        }
        if (!Reply(c, "334 " + challenge) || !ReadLine(c, out)) return false;
        Record(out);
        return true;
    }

    bool Authenticate(Connection& c, const std::string& line) {
        if (line.size() <= 5) return Reply(c, "501 5.5.2 AUTH needs a mechanism");
        std::string mechanism = line.substr(5);
        const auto space = mechanism.find(' ');
        const std::size_t wordEnd = 5 + (space == std::string::npos ? mechanism.size() : space);
        mechanism = mechanism.substr(0, space);
        std::transform(mechanism.begin(), mechanism.end(), mechanism.begin(), ::toupper);
        if (options_.mechanisms.find(mechanism) == std::string::npos) return Reply(c, "504 5.5.4 Unrecognized authentication type");
        if (mechanism == "PLAIN") {
            std::string response;
            if (!Response(c, line, wordEnd, "", response)) return false;
            const std::string decoded = Base64Decode(response);  // authzid \0 user \0 password
            const auto first = decoded.find('\0');
            const auto second = first == std::string::npos ? first : decoded.find('\0', first + 1);
            if (second == std::string::npos) return Reply(c, "501 5.5.2 Bad PLAIN response");
            return CheckLogin(c, decoded.substr(first + 1, second - first - 1), decoded.substr(second + 1));
        }
        std::string user, password;  // LOGIN
        if (!Response(c, line, wordEnd, "VXNlcm5hbWU6", user)) return false;
        if (!Reply(c, "334 UGFzc3dvcmQ6") || !ReadLine(c, password)) return false;
        Record(password);
        return CheckLogin(c, Base64Decode(user), Base64Decode(password));
    }

    bool ReceiveData(Connection& c) {
        if (!Reply(c, "354 End data with <CR><LF>.<CR><LF>")) return false;
        std::string data, line;
        for (;;) {
            if (!ReadLine(c, line)) return false;
            if (line == ".") break;
            if (!line.empty() && line[0] == '.') line.erase(0, 1);
            data += line + "\r\n";
        }
        c.mail.data = std::move(data);
        c.mail.overTls = c.tls != nullptr;
        c.mail.authenticated = c.authenticated;
        {
            std::lock_guard lock(mutex_);
            mails_.push_back(c.mail);
        }
        c.mail = Mail{};
        return Reply(c, "250 2.0.0 Queued");
    }

    void Converse(Connection& c) {
        if (!Reply(c, "220 127.0.0.1 ESMTP test server")) return;
        std::string line;
        while (!stopping_ && ReadLine(c, line)) {
            Record(line);
            bool ok = true;
            if (StartsWithWord(line, "EHLO")) {
                std::vector<std::string> lines = {"127.0.0.1 greets you", "8BITMIME"};
                if (!c.tls && options_.offerStartTls && context_) lines.push_back("STARTTLS");
                lines.push_back("AUTH " + options_.mechanisms);
                for (std::size_t i = 0; i < lines.size() && ok; ++i)
                    ok = Reply(c, std::string(i + 1 == lines.size() ? "250 " : "250-") + lines[i]);
            } else if (StartsWithWord(line, "HELO")) {
                ok = Reply(c, "250 127.0.0.1");
            } else if (StartsWithWord(line, "STARTTLS")) {
                if (c.tls || !context_ || !options_.offerStartTls) {
                    ok = Reply(c, "502 5.5.1 STARTTLS not available");
                } else {
                    if (!Reply(c, "220 2.0.0 Ready to start TLS")) return;
                    c.buffer.clear();  // nothing sent in the clear may be read as if it came over TLS
                    c.tls = SSL_new(context_);
                    SSL_set_fd(c.tls, c.fd);
                    if (SSL_accept(c.tls) != 1) {
                        Record("<tls failed>");
                        ERR_clear_error();
                        return;
                    }
                    Record("<tls>");
                    c.authenticated = false;
                }
            } else if (StartsWithWord(line, "AUTH")) {
                ok = Authenticate(c, line);
            } else if (StartsWithWord(line, "MAIL")) {
                if (!c.authenticated) {
                    ok = Reply(c, "530 5.7.0 Authentication required");
                } else {
                    c.mail = Mail{};
                    c.mail.from = Between(line, '<', '>');
                    ok = Reply(c, "250 2.1.0 Ok");
                }
            } else if (StartsWithWord(line, "RCPT")) {
                c.mail.recipients.push_back(Between(line, '<', '>'));
                ok = Reply(c, "250 2.1.5 Ok");
            } else if (StartsWithWord(line, "DATA")) {
                ok = c.mail.recipients.empty() ? Reply(c, "554 5.5.1 No valid recipients") : ReceiveData(c);
            } else if (StartsWithWord(line, "RSET")) {
                c.mail = Mail{};
                ok = Reply(c, "250 2.0.0 Ok");
            } else if (StartsWithWord(line, "NOOP")) {
                ok = Reply(c, "250 2.0.0 Ok");
            } else if (StartsWithWord(line, "QUIT")) {
                Reply(c, "221 2.0.0 Bye");
                return;
            } else {
                ok = Reply(c, "502 5.5.2 Command not recognized");
            }
            if (!ok) return;
        }
    }

    Options options_;
    SSL_CTX* context_ = nullptr;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;

    mutable std::mutex mutex_;
    int client_ = -1;
    std::vector<std::string> transcript_;
    std::vector<Mail> mails_;
};

}  // namespace testsupport
