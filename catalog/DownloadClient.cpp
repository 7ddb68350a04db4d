#include "catalog/DownloadClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/net/ResumeValidator.h"
#include "platform/store/AtomicFile.h"

namespace tolvy::Utils {

namespace {

std::int64_t FileLength(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

// The version of a partial file, kept beside it while it may be continued.
std::string ValidatorPath(const std::string& target) { return target + ".validator"; }

// The version the bytes of a partial file came from; nothing when no record is kept beside it.
std::optional<std::string> SavedValidator(const std::string& target) {
    if (!engine::FileExists(ValidatorPath(target))) return std::nullopt;
    auto text = engine::ReadWholeFile(ValidatorPath(target));
    if (!text) return std::string();  // unreadable: no version can match it
    return *text;
}

void KeepValidator(const std::string& target, const std::string& version) {
    if (auto saved = engine::WriteFileAtomically(ValidatorPath(target), version); !saved)
        engine::Debug::LogWarning("DownloadClient: cannot keep the version of " + target + ": " + saved.error());
}

void ForgetValidator(const std::string& target) {
    std::error_code ec;
    std::filesystem::remove(ValidatorPath(target), ec);
}

}  // namespace

// One HTTP request of a transfer and what its callbacks found.
struct DownloadClient::Request {
    DownloadClient* client = nullptr;
    CURL* curl = nullptr;
    bool sizeOnly = false;   // stop at the first body byte: only the headers are wanted
    bool setsTotal = false;  // asks for the whole file: its length is the file's size
    bool fromZero = false;   // asked for the whole file on purpose: a rewrite is no server fault
    std::string ifRange;     // the version a range request asks the rest of
    bool stoppedForSize = false;
    bool stoppedForCancel = false;
    std::FILE* file = nullptr;
    std::string fileError;
    std::string headers;
    engine::ResumeValidator validator;

    ~Request() {
        if (file) std::fclose(file);
        if (curl) curl_easy_cleanup(curl);
    }

    long Status() const {
        long code = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }
    std::int64_t ContentLength() const {
        curl_off_t length = -1;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        return static_cast<std::int64_t>(length);
    }

    // Opens the target as the response's status says: a new file, an append after 206, else a rewrite.
    bool OpenTarget() {
        DownloadClient& c = *client;
        const std::string& path = c.downloadLocation_;
        const bool exists = FileLength(path) >= 0;
        const bool append = exists && Status() == 206;
        const std::string version = validator.Value();
        if (append && !ifRange.empty() && !version.empty() && version != ifRange) {
            // A server that ignores If-Range: these bytes continue another version of the file. The next
            // start finds the version kept beside the file out of date and begins again.
            fileError = "DownloadClient: the server sent the rest of another version of " + path + " (" + version +
                        ", not " + ifRange + ")";
            KeepValidator(path, ifRange);
            return false;
        }
        // The whole file's size: this answer's length when it is the whole file of the version asked
        // for, or of a new version; a range request answered otherwise keeps the size request's figure.
        const bool newVersion = !ifRange.empty() && !version.empty() && version != ifRange;
        if (Status() != 206 && (setsTotal || newVersion))
            c.TotalBytesToDownload = std::max<std::int64_t>(0, ContentLength());
        if (exists && !append && !fromZero) {
            if (newVersion)
                engine::Debug::LogWarning(
                    "DownloadClient: " + path +
                    " changed on the server since it was begun; downloading it again from the start");
            else
                engine::Debug::LogWarning("Server does not support resumable download");
        }
        file = std::fopen(path.c_str(), append ? "ab" : "wb");
        if (!file) {
            fileError = "DownloadClient: could not open " + path + " for writing";
            return false;
        }
        // A file begun anew is of the version this answer names; one continued keeps the version it had
        // (a file from elsewhere, continued, takes the one it was continued under).
        if (append) {
            if (!version.empty() && !engine::FileExists(ValidatorPath(path))) KeepValidator(path, version);
        } else if (c.mode_ == DownloadMode::Resumable && !version.empty()) {
            KeepValidator(path, version);
        } else {
            ForgetValidator(path);
        }
        c.BytesDownloaded = FileLength(path) < 0 ? 0 : FileLength(path);
        c.TotalBytesThisSession = 0;
        if (c.debug) {
            engine::Debug::Log("Response Headers: " + headers);
            engine::Debug::Log("Response Status: " + std::to_string(Status()));
        }
        return true;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        Request& r = *static_cast<Request*>(user);
        r.headers.append(data, size * count);
        r.validator.Header(std::string_view(data, size * count));
        return size * count;
    }

    static int OnTransferInfo(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Request*>(user)->client->ShouldAbort() ? 1 : 0;
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        Request& r = *static_cast<Request*>(user);
        DownloadClient& c = *r.client;
        const std::size_t total = size * count;
        if (r.sizeOnly) {
            r.stoppedForSize = true;
            return 0;  // ends the request: the size is all this one was for
        }
        if (!r.file && !r.OpenTarget()) return 0;
        std::size_t offset = 0;
        while (offset < total) {
            if (c.cancelled_) {
                r.stoppedForCancel = true;
                return 0;
            }
            while (c.Paused && !c.cancelled_ && !c.abort_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (c.abort_ || c.cancelled_) {
                r.stoppedForCancel = c.cancelled_;
                return 0;
            }
            c.busy_ = true;
            const std::size_t piece = std::min(c.bufferSize_, total - offset);
            if (std::fwrite(data + offset, 1, piece, r.file) != piece) {
                r.fileError = "DownloadClient: could not write " + c.downloadLocation_;
                return 0;
            }
            offset += piece;
            c.BytesRead = static_cast<int>(piece);
            c.BytesDownloaded += static_cast<std::int64_t>(piece);
            c.TotalBytesThisSession += static_cast<std::int64_t>(piece);
            OnProgressChangedEvent event;
            event.BytesReceived = c.BytesDownloaded;
            event.TotalBytesToReceive = c.TotalBytesToDownload;
            event.TotalBytesThisSession = c.TotalBytesThisSession;
            event.Paused = c.Paused;
            if (event.TotalBytesToReceive > 0)
                event.Progress = static_cast<int>(
                    std::min<std::int64_t>(100, event.BytesReceived * 100 / event.TotalBytesToReceive));
            c.ProgressChanged.Invoke(event);
        }
        return total;
    }

    CURLcode Perform(const std::string& url, const std::string& range) {
        curl = curl_easy_init();
        if (!curl) return CURLE_FAILED_INIT;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Request::OnBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Request::OnHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Request::OnTransferInfo);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        curl_slist* extra = nullptr;
        if (!range.empty()) {
            curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());
            if (!ifRange.empty()) {
                extra = curl_slist_append(
                    extra, (std::string(engine::ResumeValidator::kRequestHeader) + ": " + ifRange).c_str());
                curl_easy_setopt(curl, CURLOPT_HTTPHEADER, extra);
            }
        }
        const CURLcode code = curl_easy_perform(curl);
        if (extra) {
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
            curl_slist_free_all(extra);
        }
        return code;
    }
};

DownloadClient::DownloadClient(std::string url, std::string downloadLocation, DownloadMode mode, bool DownloadAnyway)
    : DownloadClient(std::move(url), std::move(downloadLocation), mode, std::vector<std::uint8_t>(kDefaultBufferSize),
                     DownloadAnyway) {}

DownloadClient::DownloadClient(std::string url, std::string downloadLocation, DownloadMode mode,
                               std::vector<std::uint8_t> buffer, bool DownloadAnyway)
    : url_(std::move(url)),
      downloadLocation_(std::move(downloadLocation)),
      mode_(mode),
      bufferSize_(buffer.empty() ? kDefaultBufferSize : buffer.size()),
      downloadAnyway_(DownloadAnyway) {}

DownloadClient::~DownloadClient() {
    abort_ = true;
    std::lock_guard lock(threadMutex_);
    if (thread_.joinable()) thread_.join();
}

void DownloadClient::StartDownloadAsync() {
    std::lock_guard lock(threadMutex_);
    if (busy_) return;
    if (thread_.joinable()) thread_.join();  // the previous transfer has ended (not busy)
    busy_ = true;
    cancelled_ = false;
    abort_ = false;
    thread_ = std::thread([this] { RunTransfer(); });
}

void DownloadClient::CancelDownloadImmediately() { abort_ = true; }

void DownloadClient::Complete(OnDownloadCompletedEvent event) {
    busy_ = false;
    DownloadCompleted.Invoke(event);
}

void DownloadClient::RunTransfer() {
    busy_ = true;
    std::string range;
    const std::int64_t existing = FileLength(downloadLocation_);
    const bool resume = mode_ == DownloadMode::Resumable && existing >= 0;

    // The first request: only the size when a file may be continued, else the whole body.
    auto first = std::make_unique<Request>();
    first->client = this;
    first->sizeOnly = resume;
    first->setsTotal = true;
    CURLcode code = first->Perform(url_, {});
    const bool firstOk = code == CURLE_OK || (first->sizeOnly && first->stoppedForSize);
    if (firstOk && first->sizeOnly) TotalBytesToDownload = std::max<std::int64_t>(0, first->ContentLength());

    std::unique_ptr<Request> last = std::move(first);
    if (firstOk && resume) {
        if (debug)
            engine::Debug::Log("File exists: size=" + std::to_string(existing) +
                               " TotalBytesToDownload=" + std::to_string(TotalBytesToDownload.load()));
        // The version the partial file's bytes came from (none kept: a file from elsewhere, taken as it
        // is), and the one the server has now.
        const std::optional<std::string> saved = SavedValidator(downloadLocation_);
        const std::string current = last->validator.Value();
        auto next = std::make_unique<Request>();
        next->client = this;
        if (saved && *saved != current) {
            // Its bytes belong to another version than the server's: the rest of this one would not fit.
            engine::Debug::LogWarning("DownloadClient: " + downloadLocation_ +
                                      " changed on the server since it was begun; downloading it again from the start");
            next->fromZero = true;
            next->setsTotal = true;
            last = std::move(next);
            code = last->Perform(url_, {});
        } else if (existing >= TotalBytesToDownload) {
            // The length decides, with or without DownloadAnyway: a shorter file is not a finished one.
            if (debug) engine::Debug::Log("File Already Exsists");
            last.reset();
            ForgetValidator(downloadLocation_);
            Complete({});
            return;
        } else {
            range = std::to_string(existing) + "-";
            next->ifRange = current;
            if (debug)
                engine::Debug::Log("Request Headers: Range: bytes=" + range +
                                   (current.empty() ? std::string() : "; If-Range: " + current));
            last = std::move(next);
            code = last->Perform(url_, range);
        }
    }

    OnDownloadCompletedEvent event;
    if (abort_) {
        event.error = "DownloadClient: the transfer was aborted";
        event.threadAborted = true;
    } else if (last->stoppedForCancel) {
        event.Cancelled = true;
    } else if (!last->fileError.empty()) {
        event.error = last->fileError;
    } else if (code != CURLE_OK && !(last->sizeOnly && last->stoppedForSize)) {
        event.error = std::string("DownloadClient: ") + curl_easy_strerror(code) + " (" + url_ + ")";
    } else if (!last->file && !last->OpenTarget()) {
        event.error = last->fileError;  // an empty body still leaves the (empty) file
    }
    last.reset();  // flushes and closes the file before anyone hears of the end
    // A body cut short that the transfer layer let through must not be reported as a complete file.
    if (!event.error && !event.Cancelled && !cancelled_ && TotalBytesToDownload > 0) {
        const std::int64_t length = FileLength(downloadLocation_);
        if (length != TotalBytesToDownload)
            event.error = "DownloadClient: the file holds " + std::to_string(length) + " of the announced " +
                          std::to_string(TotalBytesToDownload.load()) + " bytes (" + url_ + ")";
    }
    if (event.error) busy_ = false;
    event.Cancelled = event.Cancelled || (!event.error && cancelled_);
    // A whole file needs no version kept beside it; a partial one keeps it for the next resume.
    if (!event.error && !event.Cancelled) ForgetValidator(downloadLocation_);
    Complete(event);
}

}  // namespace tolvy::Utils
