/*
 * Runs one HTTP GET through libcurl and keeps the body in a file or in memory. Start configures
 * the handle and gives it to the NetworkThread, whose callbacks drive the rest: Header gathers the
 * status line and range, CheckAnswer judges them before a byte is kept, Write stores the bytes,
 * and Complete settles the outcome and calls Finish. Fail records the reason and makes Write
 * refuse further bytes, which ends a transfer from inside. outcome_ and data_ belong to the
 * network side until ended_ is set. A process-wide set of claims lets callers keep two transfers
 * off one part.
 */
#include "platform/net/ChunkedDownloadTransfer.h"

#include "platform/engine/Application.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <mutex>
#include <set>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

namespace engine {

namespace {

// Read buffer per transfer: large pieces mean fewer write calls on a fast link.
constexpr long kReceiveBufferBytes = 256 * 1024;
// Written bytes are handed to the disk in pieces of this size while the transfer runs, so the flush that
// finishing a download needs finds little left to write (instead of the whole file at once).
constexpr std::int64_t kWritebackBytes = 8 * 1024 * 1024;

// The result is a view into the caller's text, valid only as long as that is. Header lines arrive
// with their CR LF, which this strips too.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The case is ignored because header names may come in any case; HTTP/2 sends them in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// True only when the whole trimmed text is one non-negative number that fits: "199" passes; an
// empty text, "12x", "-5" and an overflowing number do not.
bool ParseInt(std::string_view text, std::int64_t& out) {
    text = Trim(text);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= 0;
}

// "bytes 100-199/1000", "bytes 100-199/*" or "bytes */1000": the first byte (-1 for "*") and the total
// (-1 for "*" or when unreadable).
void ParseContentRange(std::string_view value, std::int64_t& first, std::int64_t& total) {
    first = -1;
    total = -1;
    value = Trim(value);
    if (!StartsWithNoCase(value, "bytes")) return;
    value = Trim(value.substr(5));
    // For "bytes 100-199/1000" the value is now "100-199/1000": the slash splits it into span
    // "100-199" and whole "1000", and the dash then yields first = 100. The last byte, 199, is not
    // looked at.
    std::size_t slash = value.find('/');
    if (slash == std::string_view::npos) return;
    std::string_view span = value.substr(0, slash);
    std::string_view whole = value.substr(slash + 1);
    if (Trim(whole) != "*") ParseInt(whole, total);
    if (std::size_t dash = span.find('-'); dash != std::string_view::npos) {
        if (!ParseInt(span.substr(0, dash), first)) first = -1;
    }
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

struct ClaimedParts {
    std::mutex mutex;
    std::set<std::string> paths;
};

ClaimedParts& Claims() {
    static ClaimedParts* claims = new ClaimedParts;  // never destroyed: a transfer may end during exit
    return *claims;
}

}  // namespace

bool ChunkedDownloadTransfer::ClaimPart(const std::string& path) {
    ClaimedParts& claims = Claims();
    std::lock_guard lock(claims.mutex);
    // insert reports false when the path is already there, so the test and the claim are one step
    // under the lock.
    return claims.paths.insert(path).second;
}

void ChunkedDownloadTransfer::ReleasePart(const std::string& path) {
    ClaimedParts& claims = Claims();
    std::lock_guard lock(claims.mutex);
    claims.paths.erase(path);
}

// On the two early failures below, Finish runs here on the calling thread: poke is called before
// Start returns, and the caller gets a transfer that has already ended. The descriptor and the
// claim are released on those ways out as well.
std::shared_ptr<ChunkedDownloadTransfer> ChunkedDownloadTransfer::Start(Request request, std::function<void()> poke) {
    auto transfer = std::make_shared<ChunkedDownloadTransfer>(PrivateTag{}, std::move(request), std::move(poke));
    ChunkedDownloadTransfer& t = *transfer;
    const Request& r = t.request_;

    t.easy_ = curl_easy_init();
    if (!t.easy_) {
        t.Fail(Failure::Transport, "libcurl could not make a handle");
        t.Finish();
        return transfer;
    }
    // Offline (the reachability setting says no network): fail as an unresolvable host would, without
    // opening a socket, the way every other web request does.
    if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable) {
        t.Fail(Failure::Transport, "Cannot resolve destination host");
        t.Finish();
        return transfer;
    }
    CURL* easy = t.easy_;
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    // Without this libcurl may use signals for timeouts, which does not work in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // libcurl writes into this member for as long as the handle lives, so the handle must be
    // cleaned up before the transfer goes.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // The same limit for every redirect hop, so an answer cannot lead on to file: or another
    // scheme.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // A directory and a single bundle file need different options; when caBundle is empty,
    // libcurl's default certificates stay in use.
    if (!r.caBundle.empty()) {
        std::error_code ec;
        if (std::filesystem::is_directory(r.caBundle, ec))
            curl_easy_setopt(easy, CURLOPT_CAPATH, r.caBundle.c_str());
        else
            curl_easy_setopt(easy, CURLOPT_CAINFO, r.caBundle.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "ZorlaStories/" ZORLA_VERSION);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    if (r.timeoutMilliseconds > 0) {
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.timeoutMilliseconds));
        // "No byte for timeout" is what a stalled server looks like; libcurl measures it in whole seconds.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // Rounded up to whole seconds: 1500 ms gives (1500 + 999) / 1000 = 2. Rounding down would
        // turn anything below a second into 0, which switches the check off.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>((r.timeoutMilliseconds + 999) / 1000));
    }
    // Both ends are inclusive: 100 and 199 give "100-199", 100 and -1 give "100-", and a probe's 0
    // and 0 give "0-0", a single byte.
    if (r.rangeStart >= 0) {
        std::string range =
            r.rangeEnd >= 0 ? fmt::format("{}-{}", r.rangeStart, r.rangeEnd) : fmt::format("{}-", r.rangeStart);
        curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());
    }
    // If-Range has a meaning only next to a Range header, so a request for the whole file never
    // sends it.
    if (r.rangeStart >= 0 && !r.ifRange.empty())
        t.headerList_ =
            curl_slist_append(t.headerList_, fmt::format("{}: {}", ResumeValidator::kRequestHeader, r.ifRange).c_str());
    for (const auto& [name, value] : r.headers)
        t.headerList_ = curl_slist_append(t.headerList_, fmt::format("{}: {}", name, value).c_str());
    // libcurl keeps the pointer and does not copy the list, so the list may be freed only after
    // the handle is cleaned up. Complete followed by Finish, and the destructor, keep that order.
    if (t.headerList_) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headerList_);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &ChunkedDownloadTransfer::WriteThunk);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &ChunkedDownloadTransfer::HeaderThunk);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);

    // The completion holds the transfer until it has run.
    t.id_ = NetworkThread::Get().Add(
        easy, [transfer](CURL*, const NetworkThread::TransferEnd& end) { transfer->Complete(end); });
    return transfer;
}

// make_shared needs a public constructor; the private tag type marks Start as the way to make a
// transfer.
ChunkedDownloadTransfer::ChunkedDownloadTransfer(PrivateTag, Request request, std::function<void()> poke)
    : request_(std::move(request)), poke_(std::move(poke)) {}

ChunkedDownloadTransfer::~ChunkedDownloadTransfer() {
    // Only reached with these still set when the transfer never got to the network thread.
    if (easy_) curl_easy_cleanup(easy_);
    if (headerList_) curl_slist_free_all(headerList_);
    if (request_.fd >= 0) ::close(request_.fd);
    if (!request_.claimedPart.empty()) ReleasePart(request_.claimedPart);
}

void ChunkedDownloadTransfer::Stop() {
    // id_ is 0 when Start failed early, and then there is nothing to remove. It is assigned after
    // Add returns, when callbacks may already be running, so code on the network thread must not
    // rely on it.
    if (id_ != 0 && !ended()) NetworkThread::Get().Remove(id_);
}

std::size_t ChunkedDownloadTransfer::WriteThunk(char* data, std::size_t size, std::size_t count, void* self) {
    return static_cast<ChunkedDownloadTransfer*>(self)->Write(data, size * count);
}

std::size_t ChunkedDownloadTransfer::HeaderThunk(char* data, std::size_t size, std::size_t count, void* self) {
    static_cast<ChunkedDownloadTransfer*>(self)->Header(std::string_view(data, size * count));
    // Always accepts the line: headers are only collected here, and the verdict on them waits for
    // CheckAnswer.
    return size * count;
}

void ChunkedDownloadTransfer::Header(std::string_view line) {
    validator_.Header(line);
    // Every answer (a redirect's too) starts with its status line; only the last one's headers count.
    if (StartsWithNoCase(line, "HTTP/")) {
        statusLine_ = std::string(Trim(line));
        // Forgets the range of an earlier hop, so a redirect's Content-Range is never taken for
        // the final answer's.
        rangeFirst_ = -1;
        rangeTotal_ = -1;
        return;
    }
    if (StartsWithNoCase(line, "Content-Range:")) ParseContentRange(line.substr(14), rangeFirst_, rangeTotal_);
}

// Gives its verdict through outcome_ and abortedOnPurpose_, which Write tests straight after the
// call. Called by the first Write, or by Complete when no body came.
void ChunkedDownloadTransfer::CheckAnswer() {
    answerChecked_ = true;
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t contentLength = -1;
    curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &contentLength);
    outcome_.httpStatus = status;
    outcome_.contentLength = contentLength;
    outcome_.announcedTotal = rangeTotal_;
    outcome_.validator = validator_.Value();
    const std::string statusText = statusLine_.empty() ? fmt::format("HTTP {}", status) : statusLine_;

    if (request_.kind == Kind::Probe) {
        if (status >= 400 && status != 416) {
            Fail(Failure::HttpStatus, statusText);
        } else if (status == 200) {
            // The headers told all there is to know; the body is the whole file, which is not wanted here.
            abortedOnPurpose_ = true;
        }
        return;
    }

    if (status >= 400) {
        Fail(Failure::HttpStatus, statusText);
    } else if (request_.rangeStart >= 0) {
        // Must come before the plain 200 case, which would report a changed file as a server
        // without ranges and send the caller down the wrong restart.
        if (status == 200 && !request_.ifRange.empty() && !outcome_.validator.empty() &&
            outcome_.validator != request_.ifRange) {
            // If-Range did not match: the server sent the file as it is now, not the rest of ours. (A 200
            // under the same name is a server that ignores ranges, below.)
            if (request_.expectedTotal >= 0 && contentLength >= 0 && contentLength != request_.expectedTotal)
                Fail(Failure::SizeChanged,
                     fmt::format("the file is now {} bytes, not {}", contentLength, request_.expectedTotal));
            else
                Fail(Failure::ValidatorChanged, fmt::format("the file changed on the server (it is now {}, not {})",
                                                            outcome_.validator, request_.ifRange));
        } else if (status == 200) {
            Fail(Failure::RangeIgnored,
                 fmt::format("the server answered a range request with the whole file ({})", statusText));
        } else if (status != 206) {
            Fail(Failure::HttpStatus, fmt::format("unexpected answer to a range request: {}", statusText));
        } else if (rangeFirst_ != request_.rangeStart) {
            // rangeFirst_ is -1 when no Content-Range could be read, so a 206 without one ends
            // here too.
            Fail(Failure::RangeIgnored, fmt::format("the server sent bytes from {} when bytes from {} were asked",
                                                    rangeFirst_, request_.rangeStart));
        } else if (request_.expectedTotal >= 0 && rangeTotal_ >= 0 && rangeTotal_ != request_.expectedTotal) {
            // For a 206 the Content-Length covers only the piece sent, so the size is compared
            // with the total from Content-Range; a total of "*" is let through.
            Fail(Failure::SizeChanged,
                 fmt::format("the file is now {} bytes, not {}", rangeTotal_, request_.expectedTotal));
        } else if (!request_.ifRange.empty() && !outcome_.validator.empty() && outcome_.validator != request_.ifRange) {
            Fail(Failure::ValidatorChanged,
                 fmt::format("the server sent bytes of another version of the file ({}, not {})", outcome_.validator,
                             request_.ifRange));
        }
    } else {
        if (status < 200 || status >= 300) {
            Fail(Failure::HttpStatus, fmt::format("unexpected answer: {}", statusText));
        } else if (request_.expectedTotal >= 0 && contentLength >= 0 && contentLength != request_.expectedTotal) {
            // An answer without a Content-Length reports -1 and skips this check.
            Fail(Failure::SizeChanged,
                 fmt::format("the file is now {} bytes, not {}", contentLength, request_.expectedTotal));
        }
    }
}

void ChunkedDownloadTransfer::Fail(Failure failure, std::string error) {
    // The first failure wins; later ones are mostly its consequences and would hide the cause.
    if (outcome_.failure == Failure::None) {
        outcome_.failure = failure;
        outcome_.error = std::move(error);
    }
    abortedOnPurpose_ = true;
}

// Returning anything but size makes libcurl end the transfer, so 0 is the way out for failures and
// for a reached limit alike.
std::size_t ChunkedDownloadTransfer::Write(const char* data, std::size_t size) {
    if (!answerChecked_) CheckAnswer();
    if (abortedOnPurpose_) return 0;  // libcurl ends the transfer with CURLE_WRITE_ERROR

    // Relaxed is enough, since written_ is changed only by this function.
    std::int64_t done = written_.load(std::memory_order_relaxed);
    std::size_t keep = size;
    // With byteLimit 1000, 900 bytes done and 250 arriving, keep is clamp(100, 0, 250) = 100; once
    // the limit is reached it is 0.
    if (request_.byteLimit >= 0)
        keep = static_cast<std::size_t>(
            std::clamp<std::int64_t>(request_.byteLimit - done, 0, static_cast<std::int64_t>(size)));

    if (keep > 0) {
        if (request_.fd >= 0) {
            std::size_t offset = 0;
            // write may take fewer bytes than offered, so the loop goes on from where it stopped.
            while (offset < keep) {
                ssize_t n = ::write(request_.fd, data + offset, keep - offset);
                if (n < 0) {
                    if (errno == EINTR) continue;
                    Fail(Failure::WriteFailed, fmt::format("cannot write the part file: {}", ErrnoText(errno)));
                    // Counts the bytes that did reach the file before the error, so the position
                    // derived from written() matches what the file holds.
                    written_.store(done + static_cast<std::int64_t>(offset), std::memory_order_release);
                    return 0;
                }
                offset += static_cast<std::size_t>(n);
            }
            // Called after the loop with the new total, because StartWriteback works out the file
            // offset from the current file position minus that total.
            StartWriteback(done + static_cast<std::int64_t>(keep), false);
        } else {
            data_.append(data, keep);
        }
        written_.store(done + static_cast<std::int64_t>(keep), std::memory_order_release);
        if (poke_) poke_();
    }
    if (keep < size) {
        // More than was asked for: the rest belongs to no part.
        outcome_.reachedLimit = true;
        // Marks the coming write error as intended, so Complete does not report it as Transport. A
        // body that ends exactly at the limit never gets here and leaves reachedLimit false.
        abortedOnPurpose_ = true;
        return 0;
    }
    return size;
}

void ChunkedDownloadTransfer::Complete(const NetworkThread::TransferEnd& end) {
    // After a transport error the check is skipped, so the error itself is reported and not a
    // judgement on half an answer.
    if (!answerChecked_ && end.code == CURLE_OK) CheckAnswer();  // an answer without a body
    // A removal that arrives after a failure was recorded or the limit was reached does not
    // overwrite that result.
    if (end.removed) {
        if (outcome_.failure == Failure::None && !outcome_.reachedLimit) {
            outcome_.failure = Failure::Stopped;
            outcome_.error = "stopped";
        }
    } else if (!abortedOnPurpose_ && end.code != CURLE_OK) {
        outcome_.failure = Failure::Transport;
        // The buffer holds the more detailed message but can be empty; the text for the code then
        // stands in.
        outcome_.error = errorBuffer_[0] ? std::string(errorBuffer_) : std::string(curl_easy_strerror(end.code));
    }
    // When the connection broke before any body byte, CheckAnswer never ran, yet a status may have
    // come. It has to be read before the handle is cleaned up.
    if (outcome_.httpStatus == 0) curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &outcome_.httpStatus);
    curl_easy_cleanup(easy_);
    easy_ = nullptr;
    Finish();
}

// written is the transfer's running total, not the size of the latest piece.
void ChunkedDownloadTransfer::StartWriteback(std::int64_t written, bool all) {
    if (fileOffset_ < 0) {
        // Where this transfer's bytes begin in the file: the descriptor came positioned.
        const std::int64_t now = ::lseek(request_.fd, 0, SEEK_CUR);
        // Resumed at 5,000,000 with 262,144 bytes written, the descriptor stands at 5,262,144, so
        // the start is 5,000,000.
        fileOffset_ = now < 0 ? 0 : now - written;
        if (fileOffset_ < 0) fileOffset_ = 0;
    }
    // While running, nothing happens until 8 MiB have gathered since the last call; with all set,
    // a single byte is enough and zero still returns.
    if (written - writebackDone_ < (all ? 1 : kWritebackBytes)) return;
    // Only starts the writing; it waits for nothing. A failure here is no failure of the download: the
    // final flush still writes everything.
    (void)::sync_file_range(request_.fd, fileOffset_ + writebackDone_, written - writebackDone_, SYNC_FILE_RANGE_WRITE);
    writebackDone_ = written;
}

// The order matters: start the last writeback while the descriptor is open, close it, release the
// claim, fill in the outcome, and only then set ended_ and poke.
void ChunkedDownloadTransfer::Finish() {
    if (request_.fd >= 0) {
        StartWriteback(written_.load(std::memory_order_relaxed), true);
        if (::close(request_.fd) != 0 && outcome_.failure == Failure::None)
            Fail(Failure::WriteFailed, fmt::format("cannot close the part file: {}", ErrnoText(errno)));
        // Keeps the destructor from closing a descriptor number that may by then belong to another
        // file.
        request_.fd = -1;
    }
    if (!request_.claimedPart.empty()) {
        // Only after the close, so whoever claims the part next finds no other writer on it.
        ReleasePart(request_.claimedPart);
        request_.claimedPart.clear();
    }
    if (headerList_) {
        curl_slist_free_all(headerList_);
        headerList_ = nullptr;
    }
    outcome_.written = written_.load(std::memory_order_relaxed);
    // Release pairs with the acquire in ended(): a thread that sees true also sees the finished
    // outcome_ and data_. Nothing may change them after this, and the poke follows so that the
    // poll it causes finds the transfer ended.
    ended_.store(true, std::memory_order_release);
    if (poke_) poke_();
}

}  // namespace engine
