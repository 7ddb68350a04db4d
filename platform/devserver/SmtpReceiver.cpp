/*
 * Runs a small SMTP server on one background thread and turns what clients send into recorded
 * mails. Start prepares the TLS context, the listening socket and the wake-up pipe before it
 * launches Serve, because the thread reads them without a lock. Serve takes one connection at a
 * time and hands it to Converse, which answers commands until the client quits, a read, write or
 * TLS handshake fails, or Stop is called. A DATA command runs through ReceiveData and ParseMessage
 * to Keep, which stores the mail under mutex_.
 */
#include "platform/devserver/SmtpReceiver.h"

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "platform/store/AtomicFile.h"

namespace engine {
namespace {

// In seconds this is 3650 * 24 * 3600 = 315,360,000, which fits even a 32-bit long.
constexpr long kCertificateDays = 3650;

// Copies the text out, because the pointer from BIO_get_mem_data refers to the BIO's own memory
// and dies with it.
std::string BioText(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return size > 0 ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

// One EC P-256 key and a self-signed certificate that is its own CA, valid for 127.0.0.1 and localhost.
Status MakeCertificate(const std::filesystem::path& certFile, const std::filesystem::path& keyFile) {
    using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
    using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;
    using BioPtr = std::unique_ptr<BIO, decltype(&BIO_free)>;
    KeyPtr key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    CertPtr cert(X509_new(), &X509_free);
    if (!key || !cert) return Error("key generation failed");
    // X.509 versions count from zero, so 2 means v3, the version that may carry the extensions
    // added below.
    X509_set_version(cert.get(), 2);
    std::unique_ptr<BIGNUM, decltype(&BN_free)> serial(BN_new(), &BN_free);
    // 63 random bits keep the serial within eight bytes and positive, and make it very unlikely
    // that a regenerated certificate repeats the serial of an earlier one under the same issuer
    // name.
    if (!serial || BN_rand(serial.get(), 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) != 1 ||
        !BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert.get())))
        return Error("no serial number");
    // Validity starts an hour in the past, so a client whose clock runs slightly behind does not
    // see a certificate from the future.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), kCertificateDays * 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    // The name still belongs to the certificate: the entries are added in place and it must not be
    // freed here.
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Zorla Stories"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Zorla local backend"),
                               -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Issuer and subject are the same certificate. The "hash" key identifier below is computed
    // from the subject's public key, so X509_set_pubkey has to come before this.
    X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
    const std::pair<int, const char*> extensions[] = {
        {NID_basic_constraints, "critical,CA:TRUE"}, {NID_key_usage, "critical,digitalSignature,keyCertSign"},
        {NID_ext_key_usage, "serverAuth"},           {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
        {NID_subject_key_identifier, "hash"},
    };
    for (const auto& [nid, value] : extensions) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        if (!extension) return Error("bad certificate extension");
        // X509_add_ext stores a copy, so the extension made here is still ours to free.
        X509_add_ext(cert.get(), extension, -1);
        X509_EXTENSION_free(extension);
    }
    // Signing comes last because the signature covers the names, dates, key and extensions;
    // changing one afterwards would invalidate it.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) <= 0) return Error("signing failed");

    BioPtr keyBio(BIO_new(BIO_s_mem()), &BIO_free);
    BioPtr certBio(BIO_new(BIO_s_mem()), &BIO_free);
    // The key is encoded without a cipher or passphrase, so it is the owner-only file mode below
    // that keeps it private.
    if (!keyBio || !certBio ||
        PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1 ||
        PEM_write_bio_X509(certBio.get(), cert.get()) != 1)
        return Error("PEM encoding failed");
    // The key first: a certificate on disk without its key would be taken for a usable pair.
    if (auto saved = WriteFileAtomically(keyFile, BioText(keyBio.get()), S_IRUSR | S_IWUSR); !saved) return saved;
    return WriteFileAtomically(certFile, BioText(certBio.get()), S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
}

// A server context for the pair, or null when it does not load, does not match or has expired.
SSL_CTX* LoadContext(const std::filesystem::path& certFile, const std::filesystem::path& keyFile) {
    // The caller owns the returned context and must release it with SSL_CTX_free.
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (context && SSL_CTX_use_certificate_chain_file(context, certFile.c_str()) == 1 &&
        SSL_CTX_use_PrivateKey_file(context, keyFile.c_str(), SSL_FILETYPE_PEM) == 1 &&
        SSL_CTX_check_private_key(context) == 1) {
        X509* cert = SSL_CTX_get0_certificate(context);
        // X509_cmp_current_time gives a positive value for a time still ahead and 0 for one it
        // cannot read, so an unreadable expiry date is rejected like a past one.
        if (cert && X509_cmp_current_time(X509_get0_notAfter(cert)) > 0) return context;
    }
    // Failed loads leave entries in this thread's OpenSSL error queue, where they could be
    // mistaken for the cause of a later failure.
    ERR_clear_error();
    SSL_CTX_free(context);
    return nullptr;
}

// Matches a command without regard to case; word itself must be given in upper case. The word has
// to end there too: "mail from:<a>" matches "MAIL", "MAILX" does not.
bool StartsWithWord(const std::string& line, std::string_view word) {
    if (line.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(line[i])) != word[i]) return false;
    return line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == ':';
}

// The closing character is searched for from the opening one onwards, so "MAIL FROM:<a@b> SIZE=9"
// gives "a@b". A missing bracket and an empty pair "<>" both give an empty text.
std::string Between(const std::string& line, char open, char close) {
    const auto a = line.find(open);
    const auto b = line.find(close, a == std::string::npos ? 0 : a);
    if (a == std::string::npos || b == std::string::npos) return {};
    return line.substr(a + 1, b - a - 1);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "=XX" escapes; with `underscoreIsSpace` as in Q encoded words.
std::string QuotedPrintableDecode(std::string_view text, bool underscoreIsSpace) {
    // For example "=41" becomes 4 * 16 + 1 = 65, the letter A. A "=" that starts neither an escape
    // nor a soft line break is copied as it stands, so malformed input loses nothing.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '_' && underscoreIsSpace) {
            out.push_back(' ');
        } else if (c == '=' && i + 2 < text.size() && text[i + 1] == '\r' && text[i + 2] == '\n') {
            i += 2;  // soft line break
        } else if (c == '=' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// A header value with its RFC 2047 encoded words decoded; white space between two encoded words goes.
std::string DecodeHeaderValue(std::string_view value) {
    // White space is held back until the next word shows whether it counts: between two encoded
    // words it is dropped, otherwise it is written out. "=?UTF-8?B?SGk=?= =?UTF-8?Q?_x?="
    // therefore gives "Hi x", where the space comes from the underscore. White space at the very
    // end is never written. The charset name is ignored and the decoded bytes are passed on
    // unconverted.
    std::string out, pendingSpace;
    bool lastWasEncoded = false;
    std::size_t i = 0;
    while (i < value.size()) {
        if (value[i] == ' ' || value[i] == '\t') {
            pendingSpace.push_back(value[i++]);
            continue;
        }
        if (value.substr(i, 2) == "=?") {
            const auto charsetEnd = value.find('?', i + 2);
            const auto encodingEnd =
                charsetEnd == std::string_view::npos ? charsetEnd : value.find('?', charsetEnd + 1);
            // The search for "?=" starts after the second separator; otherwise a Q text that
            // begins with an escape, as in "?Q?=41?=", would seem to end at once.
            const auto end = encodingEnd == std::string_view::npos ? encodingEnd : value.find("?=", encodingEnd + 1);
            // The encoding must be exactly one character. Anything that fails this test falls
            // through and is copied as an ordinary word.
            if (end != std::string_view::npos && encodingEnd == charsetEnd + 2) {
                const char encoding =
                    static_cast<char>(std::toupper(static_cast<unsigned char>(value[charsetEnd + 1])));
                const std::string_view text = value.substr(encodingEnd + 1, end - encodingEnd - 1);
                if (!lastWasEncoded) out += pendingSpace;
                pendingSpace.clear();
                out += encoding == 'B' ? SmtpReceiver::Base64Decode(text) : QuotedPrintableDecode(text, true);
                lastWasEncoded = true;
                i = end + 2;
                continue;
            }
        }
        out += pendingSpace;
        pendingSpace.clear();
        lastWasEncoded = false;
        // The character at i is not white space here, so stop lies beyond i and the loop always
        // moves forward.
        const auto next = value.find_first_of(" \t", i);
        const std::size_t stop = next == std::string_view::npos ? value.size() : next;
        out += value.substr(i, stop - i);
        i = stop;
    }
    return out;
}

// Fills replyTo, subject and body from the raw message in mail.data.
void ParseMessage(SmtpReceivedMail& mail) {
    const std::string& data = mail.data;
    auto split = data.find("\r\n\r\n");
    // The head keeps the CRLF of its last header line, while the body starts after the empty line,
    // four characters past split. Without an empty line the whole message counts as headers and
    // the body stays empty.
    const std::string head = split == std::string::npos ? data : data.substr(0, split + 2);
    std::string body = split == std::string::npos ? std::string() : data.substr(split + 4);
    std::vector<std::pair<std::string, std::string>> headers;  // unfolded
    std::size_t at = 0;
    while (at < head.size()) {
        auto end = head.find("\r\n", at);
        if (end == std::string::npos) end = head.size();
        const std::string line = head.substr(at, end - at);
        at = end + 2;
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            // A folded line continues the header before it and keeps its leading white space, so
            // "Subject: a" followed by " b" gives "a b". With no header before it, it is dropped.
            if (!headers.empty()) headers.back().second += line;
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        value.erase(
            0, value.find_first_not_of(" \t") == std::string::npos ? value.size() : value.find_first_not_of(" \t"));
        headers.emplace_back(Lower(line.substr(0, colon)), value);
    }
    std::string transferEncoding;
    // Headers are visited in the order they arrived, so when one is repeated the last value wins.
    for (const auto& [name, value] : headers) {
        if (name == "reply-to")
            mail.replyTo = DecodeHeaderValue(value);
        else if (name == "subject")
            mail.subject = DecodeHeaderValue(value);
        else if (name == "content-transfer-encoding")
            transferEncoding = Lower(value);
    }
    // Other encodings, such as 7bit and 8bit, leave the body as received. Decoding has to come
    // before the line ends are converted, since the decoded text can bring CRLF pairs of its own.
    if (transferEncoding == "quoted-printable")
        body = QuotedPrintableDecode(body, false);
    else if (transferEncoding == "base64")
        body = SmtpReceiver::Base64Decode(body);
    std::string lf;
    // Only a CR directly before an LF is dropped; a lone CR is part of the text and stays.
    for (std::size_t i = 0; i < body.size(); ++i)
        if (!(body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n')) lf.push_back(body[i]);
    if (!lf.empty() && lf.back() == '\n') lf.pop_back();  // the line end DATA needs, not part of the text
    mail.body = std::move(lf);
}

}  // namespace

// One client connection: plain socket, or TLS after STARTTLS.
struct SmtpReceiver::Connection {
    int fd = -1;
    SSL* tls = nullptr;
    // Bytes received but not yet consumed; it may hold several lines when a client sends commands
    // without waiting for replies.
    std::string buffer;
    bool authenticated = false;
    SmtpReceivedMail mail;
};

// Nothing is opened here; files, sockets and the thread wait for Start.
SmtpReceiver::SmtpReceiver(SmtpReceiverSettings settings) : settings_(std::move(settings)) {}

SmtpReceiver::~SmtpReceiver() { Stop(); }

std::filesystem::path SmtpReceiver::caFile() const { return certFile_; }

std::filesystem::path SmtpReceiver::mailLogPath() const {
    return settings_.dataDir.empty() ? std::filesystem::path() : settings_.dataDir / "devserver-mail.jsonl";
}

Status SmtpReceiver::SetUpTls() {
    // context_ stays null in this case, which is how Converse knows neither to offer nor to accept
    // STARTTLS.
    if (!settings_.offerStartTls) return Ok();
    if (!settings_.certFile.empty()) {
        // A pair named in the settings is never replaced: when it does not load, Start fails
        // instead of serving a certificate the caller did not choose.
        context_ = LoadContext(settings_.certFile, settings_.keyFile);
        if (!context_) return Error("cannot load the certificate " + settings_.certFile);
        certFile_ = settings_.certFile;
        return Ok();
    }
    if (settings_.dataDir.empty()) return Error("no certificate given and no data folder to make one in");
    const auto folder = settings_.dataDir / "smtp";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    ::chmod(folder.c_str(), S_IRWXU);
    const auto cert = folder / "cert.pem";
    const auto key = folder / "key.pem";
    // Both files must be there to be reused; if either is missing, a new pair is made.
    if (std::filesystem::exists(cert, error) && std::filesystem::exists(key, error)) {
        context_ = LoadContext(cert, key);
        if (!context_) Debug::LogWarningFormat("SmtpReceiver: {} is unusable; making a new certificate", cert.string());
    }
    if (!context_) {
        if (auto made = MakeCertificate(cert, key); !made) return Error("SmtpReceiver: " + made.error());
        context_ = LoadContext(cert, key);
        if (!context_) return Error("SmtpReceiver: the new certificate does not load");
    }
    certFile_ = cert;
    return Ok();
}

Status SmtpReceiver::Start() {
    if (running()) return Error("SmtpReceiver: already running");
    // NOTE: a TLS reply goes out through OpenSSL's own write(), which has no MSG_NOSIGNAL: a client that
    // hangs up mid-reply would raise SIGPIPE and end the whole process. A closed peer is an ordinary error
    // here, so the signal is ignored unless the process already chose a handler of its own.
    struct sigaction current {};
    if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) ::signal(SIGPIPE, SIG_IGN);
    stopping_ = false;
    if (auto tls = SetUpTls(); !tls) return tls;
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) return Error("SmtpReceiver: no socket");
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname reads the choice back below.
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 4) != 0) {
        Stop();
        return Error("SmtpReceiver: cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    if (::pipe2(wake_, O_CLOEXEC) != 0) {
        Stop();
        return Error("SmtpReceiver: no wake-up pipe");
    }
    // The thread starts last, once the sockets, the pipe and the TLS context are in place. From
    // here on running() is true.
    thread_ = std::thread([this] { Serve(); });
    Debug::LogFormat("SmtpReceiver: listening on 127.0.0.1:{}", port_);
    return Ok();
}

void SmtpReceiver::Stop() {
    if (thread_.joinable()) {
        // The flag is set before the wake-up, so Serve finds it set whichever way it leaves poll.
        // The byte ends a wait for new clients; the shutdown below ends a read or write blocked on
        // the current one.
        stopping_ = true;
        char byte = 0;
        (void)!::write(wake_[1], &byte, 1);
        {
            std::lock_guard lock(mutex_);
            // The socket is shut down but not closed here, because Serve still uses the descriptor
            // and closes it itself.
            if (client_ >= 0) ::shutdown(client_, SHUT_RDWR);
        }
        thread_.join();
    }
    // Closing waits until the thread has been joined, as Serve polls these descriptors until it
    // returns.
    for (int* fd : {&listener_, &wake_[0], &wake_[1]})
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    if (context_) {
        SSL_CTX_free(context_);
        context_ = nullptr;
    }
}

std::vector<SmtpReceivedMail> SmtpReceiver::Recorded() const {
    std::lock_guard lock(mutex_);
    return mails_;
}

std::vector<std::string> SmtpReceiver::Transcript() const {
    std::lock_guard lock(mutex_);
    return transcript_;
}

// Collects six bits per character and emits a byte whenever eight are ready. For "SGk=", S and G
// give 12 bits, so 0x48 goes out and 4 remain; k makes 10, so 0x69 goes out and 2 remain. Such
// leftover bits are dropped at the end. Old bits shifted out of the 32 have already been emitted.
std::string SmtpReceiver::Base64Decode(std::string_view text) {
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        int value;
        if (c >= 'A' && c <= 'Z')
            value = c - 'A';
        else if (c >= 'a' && c <= 'z')
            value = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            value = c - '0' + 52;
        else if (c == '+')
            value = 62;
        else if (c == '/')
            value = 63;
        else
            continue;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    return out;
}

void SmtpReceiver::Serve() {
    while (!stopping_) {
        // Waits without a time limit for a client or for the byte from Stop. Further clients queue
        // in the listen backlog while one is being served.
        pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        // An interrupted poll is no reason to end; the loop condition looks at stopping_ again.
        if (::poll(fds, 2, -1) < 0) continue;
        if (stopping_ || (fds[1].revents & POLLIN)) break;
        if (!(fds[0].revents & POLLIN)) continue;
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        timeval limit{10, 0};  // a stalled client gives up its turn instead of holding the thread
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        {
            std::lock_guard lock(mutex_);
            client_ = fd;
        }
        // Stop sets stopping_ before it takes mutex_, and client_ is already published here. So
        // either Stop finds the descriptor and shuts it down, or this check sees the flag; no
        // connection slips between the two.
        if (stopping_) {
            ::close(fd);
            break;
        }
        Connection connection;
        connection.fd = fd;
        Converse(connection);
        if (connection.tls) {
            // Sends the closing notice without waiting for the client's. SSL_free does not close
            // the socket, since SSL_set_fd leaves the descriptor to its owner; that happens below.
            SSL_shutdown(connection.tls);
            SSL_free(connection.tls);
        }
        ERR_clear_error();
        {
            std::lock_guard lock(mutex_);
            // Cleared before the close, so Stop cannot shut down a descriptor number the system
            // has meanwhile given to something else.
            client_ = -1;
        }
        ::close(fd);
    }
}

// Takes mutex_, which is not recursive, so the caller must not hold it.
void SmtpReceiver::Note(std::string line) {
    if (!settings_.keepTranscript) return;
    std::lock_guard lock(mutex_);
    transcript_.push_back(std::move(line));
}

std::string SmtpReceiver::NowIso() const {
    const auto now = settings_.clock ? settings_.clock() : std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // A four-digit year makes 20 characters plus the terminator, well within the buffer.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void SmtpReceiver::Keep(SmtpReceivedMail mail) {
    // The raw message and the TLS and login flags stay in memory only. Line breaks in the body are
    // escaped by the JSON writer, so one mail is always one line of the file.
    nlohmann::json line = {{"from", mail.from},       {"to", mail.recipients}, {"replyTo", mail.replyTo},
                           {"subject", mail.subject}, {"body", mail.body},     {"receivedAt", mail.receivedAt}};
    std::lock_guard lock(mutex_);
    if (!settings_.dataDir.empty()) {
        std::ofstream out(mailLogPath(), std::ios::app | std::ios::binary);
        // Replace, not throw: a client may send bytes that are not UTF-8.
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        if (!out) Debug::LogWarningFormat("SmtpReceiver: could not append to {}", mailLogPath().string());
    }
    // The mail is recorded even when the append failed; the file problem is only logged.
    mails_.push_back(std::move(mail));
}

// Adds the CRLF itself. False means the line did not go out completely, and callers then end the
// conversation.
bool SmtpReceiver::Reply(Connection& c, const std::string& text) {
    const std::string line = text + "\r\n";
    if (c.tls) return SSL_write(c.tls, line.data(), static_cast<int>(line.size())) > 0;
    return ::send(c.fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size());
}

bool SmtpReceiver::ReadLine(Connection& c, std::string& line) {
    constexpr std::size_t kMaxLine = 64 * 1024;  // far past any SMTP line; a peer sending more is cut off
    for (;;) {
        // Complete lines already in the buffer are used up before more is read. Only CRLF ends a
        // line, and it is not part of the result; the rest stays for the next call.
        const auto end = c.buffer.find("\r\n");
        if (end != std::string::npos) {
            line = c.buffer.substr(0, end);
            c.buffer.erase(0, end + 2);
            return true;
        }
        if (c.buffer.size() > kMaxLine) return false;
        char chunk[4096];
        const int n =
            c.tls ? SSL_read(c.tls, chunk, sizeof chunk) : static_cast<int>(::recv(c.fd, chunk, sizeof chunk, 0));
        // Zero or less covers a closed peer, an error and the receive timeout alike; each ends the
        // conversation.
        if (n <= 0) return false;
        c.buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

// With requireTls set, offerStartTls must be on as well, or no client can ever log in.
bool SmtpReceiver::TlsAllowsLogin(const Connection& c) const { return c.tls || !settings_.requireTls; }

bool SmtpReceiver::CheckLogin(Connection& c, const std::string& user, const std::string& password) {
    // An empty configured username refuses every login, so leaving the settings blank does not let
    // anyone in.
    c.authenticated = !settings_.username.empty() && user == settings_.username && password == settings_.password;
    if (!c.authenticated) Debug::LogWarning("SmtpReceiver: a login was refused");
    // The result says whether the reply was sent, not whether the login succeeded; a refused
    // client may try again on the same connection.
    return Reply(
        c, c.authenticated ? "235 2.7.0 Authentication successful" : "535 5.7.8 Authentication credentials invalid");
}

bool SmtpReceiver::Response(Connection& c, const std::string& line, std::size_t wordEnd, const std::string& challenge,
                            std::string& out) {
    // wordEnd is the index just past the mechanism name. In "AUTH PLAIN abc" it is 10, so the
    // initial response starts at 11; "AUTH PLAIN" has only 10 characters, so the client is
    // challenged for it.
    if (line.size() > wordEnd + 1) {
        out = line.substr(wordEnd + 1);
        return true;
    }
    if (!Reply(c, "334 " + challenge) || !ReadLine(c, out)) return false;
    // An initial response was already noted by Converse as part of its command line; one sent
    // separately has to be noted here.
    Note(out);
    return true;
}

bool SmtpReceiver::Authenticate(Connection& c, const std::string& line) {
    if (!TlsAllowsLogin(c)) return Reply(c, "530 5.7.0 Must issue a STARTTLS command first");
    if (line.size() <= 5) return Reply(c, "501 5.5.2 AUTH needs a mechanism");
    std::string mechanism = line.substr(5);
    const auto space = mechanism.find(' ');
    const std::size_t wordEnd = 5 + (space == std::string::npos ? mechanism.size() : space);
    mechanism = mechanism.substr(0, space);
    std::transform(mechanism.begin(), mechanism.end(), mechanism.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    if (mechanism.empty() || settings_.mechanisms.find(mechanism) == std::string::npos)
        return Reply(c, "504 5.5.4 Unrecognized authentication type");
    if (mechanism == "PLAIN") {
        std::string response;
        if (!Response(c, line, wordEnd, "", response)) return false;
        const std::string decoded = Base64Decode(response);  // authzid \0 user \0 password
        // "\0bob\0pw" has its separators at 0 and 4, giving user "bob" and password "pw". Text
        // before the first separator is ignored.
        const auto first = decoded.find('\0');
        const auto second = first == std::string::npos ? first : decoded.find('\0', first + 1);
        if (second == std::string::npos) return Reply(c, "501 5.5.2 Bad PLAIN response");
        return CheckLogin(c, decoded.substr(first + 1, second - first - 1), decoded.substr(second + 1));
    }
    std::string user, password;  // LOGIN
    if (!Response(c, line, wordEnd, "VXNlcm5hbWU6", user)) return false;
    // Only the user name can come with the command; the password is always asked for separately.
    if (!Reply(c, "334 UGFzc3dvcmQ6") || !ReadLine(c, password)) return false;
    Note(password);
    return CheckLogin(c, Base64Decode(user), Base64Decode(password));
}

bool SmtpReceiver::ReceiveData(Connection& c) {
    constexpr std::size_t kMaxMessage = 16 * 1024 * 1024;
    if (!Reply(c, "354 End data with <CR><LF>.<CR><LF>")) return false;
    std::string data, line;
    for (;;) {
        if (!ReadLine(c, line)) return false;
        // The end mark is tested before dot-stuffing is undone, so a sent line ".." is kept as "."
        // and does not end the message.
        if (line == ".") break;
        if (!line.empty() && line[0] == '.') line.erase(0, 1);
        data += line + "\r\n";
        // A message past 16 MiB drops the connection, and nothing of it is recorded.
        if (data.size() > kMaxMessage) return false;
    }
    // The envelope was filled in by MAIL and RCPT. ParseMessage reads mail.data, so that must be
    // set first.
    c.mail.data = std::move(data);
    c.mail.overTls = c.tls != nullptr;
    c.mail.authenticated = c.authenticated;
    c.mail.receivedAt = NowIso();
    ParseMessage(c.mail);
    Keep(std::move(c.mail));
    // A fresh envelope keeps the next message on this connection from inheriting recipients. The
    // 250 goes out only after Keep, so a client that sees it can count on the mail being in
    // Recorded().
    c.mail = SmtpReceivedMail{};
    return Reply(c, "250 2.0.0 Queued");
}

void SmtpReceiver::Converse(Connection& c) {
    if (!Reply(c, "220 127.0.0.1 ESMTP Zorla local backend")) return;
    std::string line;
    while (!stopping_ && ReadLine(c, line)) {
        // Covers command lines only; message lines are read inside ReceiveData and do not reach
        // the transcript.
        Note(line);
        bool ok = true;
        if (StartsWithWord(line, "EHLO")) {
            std::vector<std::string> lines = {"127.0.0.1 greets you", "8BITMIME"};
            if (!c.tls && context_) lines.push_back("STARTTLS");
            if (TlsAllowsLogin(c)) lines.push_back("AUTH " + settings_.mechanisms);
            // All lines but the last carry "250-", which tells the client that more follow. Before
            // TLS, with requireTls on, the last one is "250 STARTTLS" and AUTH is left out.
            for (std::size_t i = 0; i < lines.size() && ok; ++i)
                ok = Reply(c, std::string(i + 1 == lines.size() ? "250 " : "250-") + lines[i]);
        } else if (StartsWithWord(line, "HELO")) {
            ok = Reply(c, "250 127.0.0.1");
        } else if (StartsWithWord(line, "STARTTLS")) {
            if (c.tls || !context_) {
                ok = Reply(c, "502 5.5.1 STARTTLS not available");
            } else {
                if (!Reply(c, "220 2.0.0 Ready to start TLS")) return;
                c.buffer.clear();  // nothing sent in the clear may be read as if it came over TLS
                c.tls = SSL_new(context_);
                SSL_set_fd(c.tls, c.fd);
                if (SSL_accept(c.tls) != 1) {
                    Note("<tls failed>");
                    ERR_clear_error();
                    // The connection cannot go back to plain text after a failed handshake, so it
                    // ends; Serve releases c.tls.
                    return;
                }
                Note("<tls>");
                // Login and envelope from before the handshake do not count afterwards; the client
                // has to start over.
                c.authenticated = false;
                c.mail = SmtpReceivedMail{};
            }
        } else if (StartsWithWord(line, "AUTH")) {
            ok = Authenticate(c, line);
        } else if (StartsWithWord(line, "MAIL")) {
            if (!TlsAllowsLogin(c)) {
                ok = Reply(c, "530 5.7.0 Must issue a STARTTLS command first");
            } else if (!c.authenticated) {
                ok = Reply(c, "530 5.7.0 Authentication required");
            } else {
                // A new MAIL discards an unfinished envelope, but the login stays valid, as it
                // does after RSET.
                c.mail = SmtpReceivedMail{};
                c.mail.from = Between(line, '<', '>');
                ok = Reply(c, "250 2.1.0 Ok");
            }
        } else if (StartsWithWord(line, "RCPT")) {
            if (!c.authenticated) {
                ok = Reply(c, "503 5.5.1 MAIL first");
            } else {
                c.mail.recipients.push_back(Between(line, '<', '>'));
                ok = Reply(c, "250 2.1.5 Ok");
            }
        } else if (StartsWithWord(line, "DATA")) {
            ok = c.mail.recipients.empty() ? Reply(c, "554 5.5.1 No valid recipients") : ReceiveData(c);
        } else if (StartsWithWord(line, "RSET")) {
            c.mail = SmtpReceivedMail{};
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

}  // namespace engine
