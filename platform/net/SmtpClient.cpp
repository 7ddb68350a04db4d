/*
 * Turns a mail into message text and has libcurl send it from a worker thread. Send checks the
 * server and addresses, builds the whole message on the calling thread, then starts a worker that
 * owns its own Job, so nothing of the caller's settings or mail is read later. The worker blocks
 * in Transfer, logs the outcome and posts the callback through Deliver; a refused mail goes
 * straight to Deliver without a worker. The Workers singleton holds the threads and the count of
 * running ones, which WaitForAll and ActiveCount use.
 */
#include "platform/net/SmtpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/RealTimePacing.h"
#include "platform/net/MainThreadDispatcher.h"

namespace engine {
namespace {

// RFC 5322 allows 998 octets a line; a longer body line goes out quoted-printable instead of 8bit.
constexpr std::size_t kMaxLineOctets = 998;
// Raw bytes per encoded word: base64 of 45 bytes is 60 characters, plus "=?UTF-8?B?" and "?=" makes 72.
constexpr std::size_t kEncodedWordBytes = 45;
// Quoted-printable lines stay within 76 characters, the soft break '=' included.
constexpr std::size_t kQuotedPrintableLine = 75;

// ---- workers -----------------------------------------------------------------------------------

// Every worker thread started, so WaitForAll can join them. Deliberately never destroyed: a mail still
// in flight at exit must not make a static destructor terminate the process over a joinable thread.
class Workers {
public:
    static Workers& Get() {
        static Workers* workers = new Workers();
        return *workers;
    }

    // Joins workers that have already ended before adding a new one, so the list does not grow
    // with every mail sent. The count goes up before the thread exists; otherwise a fast worker
    // could decrement it first and wrap the unsigned value below zero.
    void Start(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        ReapFinishedLocked();
        auto finished = std::make_shared<std::atomic<bool>>(false);
        active_.fetch_add(1);
        threads_.push_back({std::thread([this, work = std::move(work), finished] {
                                work();
                                active_.fetch_sub(1);
                                // Set last: once this reads true the thread has nothing left to do
                                // but return, so ReapFinishedLocked can join it under the mutex
                                // without waiting for a transfer.
                                finished->store(true);
                            }),
                            finished});
    }

    // Takes the whole list under the lock but joins outside it, so a slow mail does not block
    // Start on another thread. A worker started after the swap lands in the emptied list and is
    // not waited for here.
    void JoinAll() {
        std::vector<Worker> threads;
        {
            std::lock_guard lock(mutex_);
            threads.swap(threads_);
        }
        for (auto& worker : threads) worker.thread.join();
    }

    std::size_t ActiveCount() const { return active_.load(); }

private:
    struct Worker {
        std::thread thread;
        // Shared by the list entry and the thread's lambda, because entries move around in the
        // vector while the worker may still have to write the flag.
        std::shared_ptr<std::atomic<bool>> finished;
    };

    // The caller holds mutex_. Running workers are moved to the front and the finished tail is
    // joined before it is erased, since destroying a joinable std::thread terminates the process.
    void ReapFinishedLocked() {
        auto done =
            std::partition(threads_.begin(), threads_.end(), [](const Worker& w) { return !w.finished->load(); });
        for (auto it = done; it != threads_.end(); ++it) it->thread.join();
        threads_.erase(done, threads_.end());
    }

    std::mutex mutex_;
    std::vector<Worker> threads_;
    std::atomic<std::size_t> active_{0};
};

// ---- text helpers ------------------------------------------------------------------------------

std::string WithoutLineBreaks(std::string_view text) {
    std::string out(text);
    // Replaced one for one: the length stays the same and a CRLF pair becomes two spaces.
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return out;
}

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

bool IsPrintableAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 0x20 && byte < 0x7F) || byte == '\t';
    });
}

// Packs three bytes into a 24-bit group and reads it as four 6-bit indexes, filling absent bytes
// with zero bits. With n bytes in the group, n + 1 characters carry data and the rest are '=': "M"
// gives "TQ==" and "Hi" gives "SGk=".
std::string Base64(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k) out.push_back(k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=');
    }
    return out;
}

// "Name <user@host>" with a non-ASCII name encoded; a bare address unchanged.
std::string FormatAddress(std::string_view address) {
    const std::string clean = Trimmed(WithoutLineBreaks(address));
    const auto open = clean.rfind('<');
    // Without a '<', or with nothing before it, there is no display name to encode.
    if (open == std::string::npos || open == 0) return clean;
    const std::string name = Trimmed(std::string_view(clean).substr(0, open));
    return SmtpClient::EncodeHeaderText(name) + " " + clean.substr(open);
}

// Uses fixed English names rather than strftime, whose names follow the locale, and UTC so that
// the zone is the constant +0000. A date of 0 gives "Thu, 01 Jan 1970 00:00:00 +0000".
std::string FormatDate(std::time_t date) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm utc{};
    gmtime_r(&date, &utc);
    return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} +0000", kDays[utc.tm_wday], utc.tm_mday,
                       kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

std::string MessageId(std::string_view from) {
    const std::string envelope = SmtpClient::EnvelopeAddress(from);
    const auto at = envelope.rfind('@');
    // The part after the last '@' of the sender, with "localhost" standing in when there is no '@'
    // or nothing follows it.
    const std::string domain =
        at == std::string::npos || at + 1 == envelope.size() ? "localhost" : envelope.substr(at + 1);
    std::random_device random;
    return fmt::format("<{:08x}{:08x}{:08x}@{}>", random(), random(), random(), domain);
}

// The body split into lines, whatever their line ends were (LF, CRLF or CR).
std::vector<std::string_view> BodyLines(std::string_view body) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\r' && body[i] != '\n') continue;
        lines.push_back(body.substr(start, i - start));
        // A CRLF pair counts as one line end; without this skip its LF would add an empty line.
        // "a\r\nb" gives "a" and "b", while "a\n\nb" keeps its empty middle line.
        if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Only text after the last line end is added here, so a body that ends in a line break gains
    // no extra empty line.
    if (start < body.size()) lines.push_back(body.substr(start));
    return lines;
}

// Encodes one line without its line end. '=' becomes "=3D", and a space or tab at the very end is
// written as a code because trailing blanks may be lost in transport; elsewhere blanks stay
// readable.
std::string QuotedPrintableLine(std::string_view line) {
    std::string out;
    std::size_t column = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        const bool last = i + 1 == line.size();
        std::string token;
        if ((byte >= 33 && byte <= 126 && byte != '=') || ((byte == ' ' || byte == '\t') && !last))
            token.push_back(static_cast<char>(byte));
        else
            token = fmt::format("={:02X}", byte);
        // The break comes before a token that would not fit, so a three-character code is never
        // cut in two: at column 73, "=3D" would reach 76 and moves to the next line.
        if (column + token.size() > kQuotedPrintableLine) {
            out += "=\r\n";
            column = 0;
        }
        out += token;
        column += token.size();
    }
    return out;
}

// Transfer wraps the address in angle brackets for the SMTP commands, so brackets, spaces and
// control characters inside it are refused. "<a@b" without a closing bracket comes through
// EnvelopeAddress unchanged and fails here.
bool ValidEnvelopeAddress(const std::string& address) {
    if (address.empty() || address.find('@') == std::string::npos) return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F || c == '<' || c == '>';
    });
}

bool ValidServerName(const std::string& server) {
    if (server.empty()) return false;
    return std::all_of(server.begin(), server.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == ':';
    });
}

// ---- the transfer ------------------------------------------------------------------------------

struct Upload {
    std::string data;
    std::size_t offset = 0;
};

// libcurl calls this repeatedly for the next piece of the message. It copies at most what the
// buffer holds and moves the offset on; once everything is sent it returns 0, which libcurl takes
// as the end of the data.
size_t ReadMessage(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const std::size_t n = std::min(size * count, upload->data.size() - upload->offset);
    std::memcpy(buffer, upload->data.data() + upload->offset, n);
    upload->offset += n;
    return n;
}

struct Job {
    SmtpSettings settings;
    std::string from;
    std::vector<std::string> recipients;
    std::string message;
};

// Runs on the worker thread. Touches nothing but the job and libcurl.
Status Transfer(const Job& job) {
    CURL* curl = curl_easy_init();
    if (!curl) return Error("could not start a mail transfer");
    curl_slist* recipients = nullptr;
    for (const auto& to : job.recipients) recipients = curl_slist_append(recipients, ("<" + to + ">").c_str());

    const std::string host =
        job.settings.server.find(':') != std::string::npos ? "[" + job.settings.server + "]" : job.settings.server;
    const std::string url = fmt::format("smtp://{}:{}", host, job.settings.port);
    const std::string mailFrom = "<" + job.from + ">";
    // libcurl keeps only pointers to this upload, the recipient list and the error buffer, so all
    // three must stay alive until curl_easy_perform has returned.
    Upload upload{job.message, 0};
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
    // NOTE: without CURLUSESSL_ALL libcurl would carry on in the clear when the server offers no STARTTLS.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!job.settings.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, job.settings.caFile.c_str());
    if (!job.settings.username.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, job.settings.username.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, job.settings.password.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, mailFrom.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadMessage);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload.data.size()));
    // Keeps libcurl from using signals for timeouts; signals act on the whole process and do not
    // suit a transfer on a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    if (job.settings.timeoutSeconds > 0) {
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(job.settings.timeoutSeconds));
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.settings.timeoutSeconds));
    }

    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (code == CURLE_OK) return Ok();
    std::string reason = curl_easy_strerror(code);
    // The buffer may hold more detail than the general text for the code; it is added only when it
    // is filled and says something different.
    if (errorText[0] != '\0' && reason != errorText) reason += fmt::format(" ({})", errorText);
    return Error(reason);
}

// The callback is posted even when it is empty and tested only when the posted action runs, so
// callers need no check of their own.
void Deliver(SmtpClient::Done done, Status status) {
    MainThreadDispatcher::Post([done = std::move(done), status = std::move(status)] {
        if (done) done(status);
    });
}

}  // namespace

// ---- SmtpClient ----------------------------------------------------------------------------------

std::string SmtpClient::EncodeHeaderText(std::string_view text) {
    const std::string clean = WithoutLineBreaks(text);
    if (IsPrintableAscii(clean)) return clean;
    std::string out;
    std::size_t start = 0;
    while (start < clean.size()) {
        // Takes up to 45 bytes, then steps back while the next word would begin with a UTF-8
        // continuation byte. If a two-byte character sits at bytes 44 and 45, the first word ends
        // after 44 bytes. The start + 1 limit keeps the loop moving on malformed text made of
        // continuation bytes alone.
        std::size_t end = std::min(clean.size(), start + kEncodedWordBytes);
        // Back up to a character boundary: never split a UTF-8 sequence between two words.
        while (end < clean.size() && end > start + 1 && (static_cast<unsigned char>(clean[end]) & 0xC0) == 0x80) --end;
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + Base64(std::string_view(clean).substr(start, end - start)) + "?=";
        start = end;
    }
    return out;
}

std::string SmtpClient::EnvelopeAddress(std::string_view address) {
    const std::string clean = Trimmed(WithoutLineBreaks(address));
    const auto open = clean.rfind('<');
    const auto close = clean.rfind('>');
    // Both searches run from the end, so the last bracket pair counts. In "Ann <ann@host>" the
    // brackets are at 4 and 13, and the 8 characters between them are the address.
    if (open == std::string::npos || close == std::string::npos || close < open) return clean;
    return Trimmed(std::string_view(clean).substr(open + 1, close - open - 1));
}

std::string SmtpClient::BuildMessage(const MailMessage& message, std::time_t date) {
    std::string to;
    for (const auto& address : message.to) {
        if (!to.empty()) to += ", ";
        to += FormatAddress(address);
    }

    const auto lines = BodyLines(message.body);
    // One encoding is declared for the whole body, so a single line over the limit makes every
    // line go out quoted-printable.
    const bool quoted =
        std::any_of(lines.begin(), lines.end(), [](std::string_view line) { return line.size() > kMaxLineOctets; });

    std::string out;
    out += "Date: " + FormatDate(date) + "\r\n";
    out += "From: " + FormatAddress(message.from) + "\r\n";
    out += "To: " + to + "\r\n";
    if (!Trimmed(message.replyTo).empty()) out += "Reply-To: " + FormatAddress(message.replyTo) + "\r\n";
    out += "Subject: " + EncodeHeaderText(message.subject) + "\r\n";
    out += "Message-ID: " + MessageId(message.from) + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += std::string("Content-Transfer-Encoding: ") + (quoted ? "quoted-printable" : "8bit") + "\r\n";
    out += "\r\n";
    for (const auto line : lines) {
        out += quoted ? QuotedPrintableLine(line) : std::string(line);
        out += "\r\n";
    }
    return out;
}

void SmtpClient::Send(const SmtpSettings& settings, const MailMessage& message, Done done) {
    MainThreadDispatcher::Install();
    const std::string where = fmt::format("{}:{}", settings.server, settings.port);

    Job job;
    job.settings = settings;
    job.from = EnvelopeAddress(message.from);
    for (const auto& to : message.to) job.recipients.push_back(EnvelopeAddress(to));

    // The first failed check gives the reason. All of them run before the message is built and a
    // worker started, so a refused mail never opens a connection.
    std::string refusal;
    if (!ValidServerName(settings.server) || settings.port < 1 || settings.port > 65535)
        refusal = "no valid SMTP server and port";
    else if (!ValidEnvelopeAddress(job.from))
        refusal = "no valid sender address";
    else if (job.recipients.empty())
        refusal = "no recipient";
    else if (!std::all_of(job.recipients.begin(), job.recipients.end(), ValidEnvelopeAddress))
        refusal = "a recipient address is not valid";
    if (!refusal.empty()) {
        Debug::LogErrorFormat("SmtpClient: mail through {} refused: {}", where, refusal);
        Deliver(std::move(done), Error(refusal));
        return;
    }

    static std::once_flag curlReady;
    // Must be done before the worker reaches curl_easy_init; call_once makes later mails, and any
    // concurrent caller, wait for the first initialization instead of repeating it.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    job.message = BuildMessage(message, std::time(nullptr));
    // Taken before the worker starts, so there is no gap in which the mail is under way but not
    // counted. The worker gives it back only after the result has been posted.
    RealTimePacing::Begin();
    // The lambda is mutable because the callback is moved out of it, which is fine as each worker
    // runs its action once.
    Workers::Get().Start([job = std::move(job), where, done = std::move(done)]() mutable {
        Status status = Transfer(job);
        if (status.ok())
            Debug::LogFormat("SmtpClient: mail sent through {}", where);
        else
            Debug::LogErrorFormat("SmtpClient: mail through {} failed: {}", where, status.error());
        Deliver(std::move(done), std::move(status));
        RealTimePacing::End();
    });
}

std::size_t SmtpClient::ActiveCount() { return Workers::Get().ActiveCount(); }

void SmtpClient::WaitForAll() { Workers::Get().JoinAll(); }

}  // namespace engine
