/*
 * Sends one HTTP, HTTPS or file request through libcurl on a network thread and reports the
 * outcome on the main thread. Settings are collected first; sending freezes them, refuses hopeless
 * URLs, then fills a Transfer that both threads share and hands its handle to the network thread.
 * There the libcurl callbacks feed status, headers and body into the Transfer and its download
 * handler. Progress and the end of the transfer come back as posted tasks, which hold the request
 * weakly and turn the raw figures into result, error and a completed operation. An owner destroyed
 * on the way ends the request without notifying listeners.
 */
#include "platform/net/WebRequest.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <limits>

#include <curl/curl.h>
#include <fmt/format.h>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/engine/Runtime.h"
#include "platform/net/DownloadHandlerBuffer.h"
#include "platform/net/DownloadHandlerTexture.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkThread.h"
#include "platform/net/Url.h"

#ifndef ZORLA_VERSION
// Must be a string literal, because the user agent is built by joining adjacent literals at
// compile time.
#define ZORLA_VERSION "0"
#endif

namespace engine {

namespace {

// A function-local static is built on first use, so the setting works whatever the order of static
// initialisation. It has no lock: SetCaBundle and the read during sending both belong to the main
// thread.
std::string& CaBundleSetting() {
    static std::string path;
    return path;
}

// The size check has to come first, since std::equal with three iterators would read past the end
// of a shorter b. The casts to unsigned char are needed because std::tolower is undefined for
// negative char values. "Content-Type" equals "content-type".
bool NameEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Returns a view into the caller's text, so it must not outlive that text. Text made only of white
// space becomes empty; " gzip\r\n" becomes "gzip".
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

const char* kAborted = "Request aborted";
// What an offline device reports: the same words as a host that does not resolve.
const char* kOffline = "Cannot resolve destination host";

// The error text a failed transfer reports, in the app's words; libcurl's detail goes to the log only.
std::string DescribeCurlError(CURLcode code, bool isFile) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: return "Request timeout";
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return "Cannot resolve destination host";
        case CURLE_COULDNT_CONNECT: return "Cannot connect to destination host";
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS: return "Unable to complete SSL connection";
        case CURLE_TOO_MANY_REDIRECTS: return "Redirect limit exceeded";
        case CURLE_UNSUPPORTED_PROTOCOL: return "Unsupported protocol";
        case CURLE_URL_MALFORMAT: return "Malformed URL";
        case CURLE_ABORTED_BY_CALLBACK: return kAborted;
        case CURLE_FILE_COULDNT_READ_FILE: return "Cannot read file";
        // These codes mean the data stopped part way, which for a local file is a read problem and
        // not a lost connection.
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE: return isFile ? "Cannot read file" : "Connection lost";
        // Other codes carry libcurl's general text for the code; the more specific text in
        // errorBuffer reaches the log through Outcome::detail.
        default: return fmt::format("Request failed: {}", curl_easy_strerror(code));
    }
}

}  // namespace

// Filled in OnComplete while the libcurl handle still exists and copied by value into the posted
// delivery, since the handle is freed before the main thread looks at the result.
struct WebRequest::Outcome {
    CURLcode code = CURLE_OK;
    bool removed = false;
    long responseCode = 0;
    std::string detail;  // libcurl's own words, for the log
    std::uint64_t uploaded = 0;
};

// Shared by the request (main thread) and its transfer on the network thread. While the transfer is in
// flight, only the network thread touches the fields below the line; the main thread reads them after
// the completion was posted (the dispatcher's lock orders the two).
struct WebRequest::Transfer {
    // Weak, because the request holds the transfer in transfer_: a strong reference back would
    // form a cycle, and dropping the last outside reference would no longer destroy the request.
    std::weak_ptr<WebRequest> request;
    // The transfer's own reference, so the handler outlives a Dispose that drops the request's
    // reference while data is still arriving.
    std::shared_ptr<DownloadHandler> handler;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    // Owned here because CURLOPT_POSTFIELDS stores a pointer and does not copy; the bytes must
    // stay put until the transfer ends.
    std::string body;
    bool isFile = false;
    bool noBody = false;  // HEAD
    // libcurl writes its message here during the transfer, so the buffer must live as long as the
    // handle. It starts zeroed: a zero first byte means there is no message, and OnComplete falls
    // back to the general text for the code.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Progress, written on the network thread, read by posted progress updates.
    std::atomic<std::int64_t> downloadNow{0}, downloadTotal{0}, uploadNow{0}, uploadTotal{0};
    std::atomic<bool> progressPosted{false};
    // ----
    bool bodyStarted = false;
    std::string statusLine;
    Headers headers;
    std::string handlerError;
    std::uint64_t received = 0;
    // What was last reported; all zero (nothing to report) at the start.
    curl_off_t lastDownloadNow = 0, lastUploadNow = 0, lastDownloadTotal = 0, lastUploadTotal = 0;

    // Covers a transfer that did not reach OnComplete, such as one the network thread refused.
    // OnComplete sets both pointers to null after freeing them, so nothing is freed twice. The
    // handle goes first because it still refers to the header list.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }

    // Opens the handler at the first body bytes, or from OnComplete when the body is empty. The
    // length passed to Begin stays -1 when the size is not known. The flag is set before Begin, so
    // a later call for the same response returns true even if Begin failed; that is why OnComplete
    // looks at handlerError before calling.
    bool StartBody() {
        if (bodyStarted) return true;
        bodyStarted = true;
        curl_off_t length = -1;
        if (easy) curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        Status begun = handler->Begin(length);
        if (!begun) handlerError = begun.error();
        return begun.ok();
    }

    static size_t Write(char* data, size_t size, size_t count, void* userdata) {
        auto* t = static_cast<Transfer*>(userdata);
        const size_t n = size * count;
        // Returning CURL_WRITEFUNC_ERROR makes libcurl end the transfer with an error code. The
        // real cause is kept in handlerError, which Deliver checks ahead of that code.
        if (!t->StartBody()) return CURL_WRITEFUNC_ERROR;
        Status written = t->handler->ReceiveData({reinterpret_cast<const std::uint8_t*>(data), n});
        if (!written) {
            t->handlerError = written.error();
            return CURL_WRITEFUNC_ERROR;
        }
        t->received += n;
        return n;
    }

    static size_t Header(char* data, size_t size, size_t count, void* userdata) {
        auto* t = static_cast<Transfer*>(userdata);
        const size_t n = size * count;
        std::string_view line = Trim(std::string_view(data, n));
        if (line.starts_with("HTTP/")) {
            // A new response (after a redirect or a 100 Continue): only the final one's headers count.
            t->statusLine = std::string(line);
            t->headers.clear();
            t->bodyStarted = false;
        } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
            // Splits at the first colon, so a value may contain more of them: "Date: 10:30:00"
            // gives "Date" and "10:30:00". The blank line that ends the headers is empty after
            // trimming and matches neither branch.
            t->headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                    std::string(Trim(line.substr(colon + 1))));
        }
        // Must be the full size received, not the trimmed length: libcurl takes any other number
        // as a failure and stops the transfer.
        return n;
    }

    // Runs on the network thread at each progress report: keeps the figures and posts one update at a time.
    static NetworkThread::ProgressCallback OnProgress(Transfer* t, std::weak_ptr<WebRequest> weak) {
        return [t, weak](curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
            // libcurl reports progress repeatedly even when nothing has moved; without this check,
            // unchanged figures would keep posting work to the main thread.
            if (dlNow == t->lastDownloadNow && ulNow == t->lastUploadNow && dlTotal == t->lastDownloadTotal &&
                ulTotal == t->lastUploadTotal)
                return true;
            t->lastDownloadNow = dlNow, t->lastUploadNow = ulNow, t->lastDownloadTotal = dlTotal,
            t->lastUploadTotal = ulTotal;
            t->downloadNow.store(dlNow), t->downloadTotal.store(dlTotal);
            t->uploadNow.store(ulNow), t->uploadTotal.store(ulTotal);
            // At most one progress update waits in the queue; it reads the latest figures when it runs.
            if (!t->progressPosted.exchange(true)) {
                MainThreadDispatcher::Post([weak] {
                    if (auto request = weak.lock()) request->ApplyProgress();
                });
            }
            return true;
        };
    }

    // Runs on the network thread when the transfer ends: reads the outcome, frees the handle and posts the
    // delivery to the main thread.
    static NetworkThread::CompletionCallback OnComplete(std::shared_ptr<Transfer> transfer) {
        // Mutable, so the transfer can be moved into the post: the network thread must not hold the last
        // reference, or the handler (a decoded texture, say) could be destroyed off the main thread.
        return [transfer = std::move(transfer)](CURL* handle, const NetworkThread::TransferEnd& end) mutable {
            Outcome outcome;
            outcome.code = end.code;
            outcome.removed = end.removed;
            curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &outcome.responseCode);
            curl_off_t uploaded = 0;
            curl_easy_getinfo(handle, CURLINFO_SIZE_UPLOAD_T, &uploaded);
            outcome.uploaded = static_cast<std::uint64_t>(std::max<curl_off_t>(0, uploaded));
            outcome.detail = transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(end.code);
            // An empty body still makes its (empty) content, e.g. a zero-length file.
            if (end.code == CURLE_OK && transfer->handlerError.empty() && !transfer->noBody) transfer->StartBody();
            // Closed before the post, so by the time Finish runs on the main thread the network
            // thread has finished with the handler.
            transfer->handler->Close();
            curl_easy_cleanup(handle);
            transfer->easy = nullptr;
            curl_slist_free_all(transfer->headerList);
            transfer->headerList = nullptr;
            MainThreadDispatcher::Post([transfer = std::move(transfer), outcome] {
                // The lock keeps the request alive for the whole delivery, even if a completion
                // listener drops the last outside reference. When the request is already gone, the
                // handler is still told that its content failed.
                if (auto request = transfer->request.lock())
                    request->Deliver(outcome);
                else
                    transfer->handler->Finish(false);
            });
        };
    }
};

// Aborts requests whose owner has been destroyed, once per frame. Delivery checks the owner too; this
// makes an abandoned transfer stop early instead of running to its end.
class WebRequestOwnerWatch final : public FrameSystem {
public:
    static WebRequestOwnerWatch& Install() {
        static WebRequestOwnerWatch watch;
        return watch;
    }
    void Track(const std::shared_ptr<WebRequest>& request) { requests_.push_back(request); }

    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Update || requests_.empty()) return;
        // The list is taken out before the loop because EndSilently completes an operation, and
        // code resumed by that may send another owned request, which Track would append during the
        // walk. Live, unfinished requests are put back; expired and finished ones drop out here.
        auto requests = std::move(requests_);
        requests_.clear();
        for (auto& weak : requests) {
            auto request = weak.lock();
            if (!request || request->done_) continue;
            if (request->hasOwner_ && !request->owner_) {
                request->EndSilently();
                continue;
            }
            requests_.push_back(weak);
        }
    }
    void Reset() override { requests_.clear(); }

private:
    WebRequestOwnerWatch() { Runtime::Get().AddSystem(this); }
    ~WebRequestOwnerWatch() override { Runtime::Get().RemoveSystem(this); }
    // Weak references, so being watched does not keep a request alive and releasing it still
    // aborts it.
    std::vector<std::weak_ptr<WebRequest>> requests_;
};

const char* WebRequestResultName(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress: return "InProgress";
        case WebRequestResult::Success: return "Success";
        case WebRequestResult::ConnectionError: return "ConnectionError";
        case WebRequestResult::ProtocolError: return "ProtocolError";
        case WebRequestResult::DataProcessingError: return "DataProcessingError";
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new result is not handled.
    return "?";
}

// ---------------------------------------------------------------- making requests

WebRequest::WebRequest(PrivateTag, std::string url, std::string method)
    : url_(std::move(url)), method_(std::move(method)) {
    // Methods are case-sensitive in HTTP, and ConfigureMethodAndHeaders compares with "GET",
    // "HEAD" and "POST", so "post" must become "POST" here.
    for (auto& c : method_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Construction goes through here: make_shared needs a public constructor, and the private tag
// stops outside code from using it. Shared ownership is required because sending calls
// weak_from_this and shared_from_this.
std::shared_ptr<WebRequest> WebRequest::Create(std::string url, std::string method) {
    if (method.empty()) method = "GET";
    return std::make_shared<WebRequest>(PrivateTag{}, std::move(url), std::move(method));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return Create(std::move(url), "GET"); }

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const FormFields& formFields) {
    // Fields are percent-encoded, so a=1 and b="x y" are sent as "a=1&b=x%20y".
    return Post(std::move(url), Url::BuildQuery(formFields), "application/x-www-form-urlencoded");
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto request = Create(std::move(url), "POST");
    request->SetUploadData(std::move(body), std::move(contentType));
    return request;
}

std::shared_ptr<WebRequest> WebRequest::PostJson(std::string url, std::string jsonText) {
    return Post(std::move(url), std::move(jsonText), "application/json");
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url) {
    auto request = Get(std::move(url));
    request->SetDownloadHandler(std::make_shared<DownloadHandlerTexture>());
    return request;
}

std::shared_ptr<WebRequest> WebRequest::GetAudioClip(std::string url, AudioType type) {
    auto request = Get(std::move(url));
    request->SetDownloadHandler(std::make_shared<DownloadHandlerAudioClip>(type));
    return request;
}

WebRequest::~WebRequest() {
    // By now weak references to this request no longer lock, so tasks already posted for it skip
    // the request. A request that was not sent, or is done, has nothing to stop.
    if (sent_ && !done_) {
        AbortTransfer();
        // Whoever still waits on the operation goes on; nobody hears a completion.
        if (operation_) {
            operation_->completed.Clear();
            operation_->Complete();
        }
    }
}

// ---------------------------------------------------------------- settings

bool WebRequest::CheckNotSent(const char* what) const {
    // disposed_ is also set by Abort on an unsent request, so settings are refused there too.
    if (!sent_ && !disposed_) return true;
    Debug::LogError(fmt::format("WebRequest: {} after the request was sent; ignored ({})", what, Url::ForLog(url_)));
    return false;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    if (!CheckNotSent("SetRequestHeader")) return;
    name = std::string(Trim(name));
    // Headers are later sent as "name: value" lines. A line break in either part would start
    // another header, and a colon in the name would move the split between name and value.
    if (name.empty() || name.find_first_of(":\r\n") != std::string::npos ||
        value.find_first_of("\r\n") != std::string::npos) {
        Debug::LogError(fmt::format("WebRequest: refused a malformed request header name or value ('{}')", name));
        return;
    }
    // The old entry is erased before the empty check, which is how an empty value removes a
    // header. A replaced header moves to the end of the list.
    std::erase_if(requestHeaders_, [&](const auto& h) { return NameEquals(h.first, name); });
    if (!value.empty()) requestHeaders_.emplace_back(std::move(name), std::move(value));
}

std::string WebRequest::GetRequestHeader(std::string_view name) const {
    for (const auto& [key, value] : requestHeaders_)
        if (NameEquals(key, name)) return value;
    return {};
}

void WebRequest::SetTimeout(int seconds) {
    if (!CheckNotSent("SetTimeout")) return;
    timeoutSeconds_ = std::max(0, seconds);
}

void WebRequest::SetRedirectLimit(int limit) {
    if (!CheckNotSent("SetRedirectLimit")) return;
    redirectLimit_ = std::max(0, limit);
}

void WebRequest::SetUploadData(std::string body, std::string contentType) {
    if (!CheckNotSent("SetUploadData")) return;
    body_ = std::move(body);
    bodyContentType_ = std::move(contentType);
    // Kept apart from body_ because an empty body is still a body: it gets its Content-Type and is
    // sent with length 0.
    hasBody_ = true;
}

void WebRequest::SetDownloadHandler(std::shared_ptr<DownloadHandler> handler) {
    if (!CheckNotSent("SetDownloadHandler")) return;
    // attached_ marks a handler as taken. Setting the same handler again is allowed, and null is
    // too: sending then supplies a DownloadHandlerBuffer.
    if (handler && handler->attached_ && handler != downloadHandler_) {
        Debug::LogError("WebRequest: a download handler belongs to one request; refused");
        return;
    }
    // Releases the replaced handler so that another request can take it.
    if (downloadHandler_ && downloadHandler_ != handler) downloadHandler_->attached_ = false;
    downloadHandler_ = std::move(handler);
    if (downloadHandler_) downloadHandler_->attached_ = true;
}

void WebRequest::SetCaBundle(std::string path) { CaBundleSetting() = std::move(path); }

const std::string& WebRequest::CaBundle() { return CaBundleSetting(); }

// ---------------------------------------------------------------- running

std::shared_ptr<WebRequestAsyncOperation> WebRequest::SendWebRequest(Object* owner) {
    MainThreadDispatcher::Install();
    if (!BeginSending(owner)) return operation_;

    const std::string scheme = Url::Scheme(url_);
    // Refusals go through FailSoon, so the caller has the operation, and can add listeners to it,
    // before the failure arrives.
    if (std::string refusal = RefusalBeforeTransfer(scheme); !refusal.empty()) {
        FailSoon(std::move(refusal));
        return operation_;
    }

    auto transfer = std::make_shared<Transfer>();
    transfer->request = weak_from_this();
    transfer->handler = downloadHandler_;
    transfer->isFile = scheme == "file";
    transfer->body = body_;
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
        FailSoon("Request failed: libcurl could not make a handle");
        return operation_;
    }
    ConfigureConnection(*transfer);
    ConfigureMethodAndHeaders(*transfer);

    // The local pointer is moved into the completion callback, and C++ does not fix the order in
    // which arguments are evaluated. The handle and the raw progress pointer are therefore taken
    // from copies that the move cannot empty.
    transfer_ = transfer;
    CURL* easy = transfer->easy;
    transferId_ = NetworkThread::Get().Add(easy, Transfer::OnComplete(std::move(transfer)),
                                           Transfer::OnProgress(transfer_.get(), weak_from_this()));
    // An id of 0 means the transfer was not accepted. No completion is to be expected, so the
    // failure is posted from here instead.
    if (transferId_ == 0) {
        transfer_.reset();
        FailSoon("Request failed: the network thread refused it");
    }
    return operation_;
}

bool WebRequest::BeginSending(Object* owner) {
    if (sent_ || disposed_) {
        Debug::LogError(
            fmt::format("WebRequest: {} {} was already sent or disposed; not sent again", method_, Url::ForLog(url_)));
        // A request aborted or disposed before sending has no operation yet. It gets one that is
        // already complete, so a routine awaiting it does not hang. A second send gets the first
        // operation and waits for that.
        if (!operation_) {
            operation_ = std::make_shared<WebRequestAsyncOperation>(weak_from_this());
            operation_->Complete();
        }
        return false;
    }
    sent_ = true;
    operation_ = std::make_shared<WebRequestAsyncOperation>(weak_from_this());
    if (owner) {
        owner_ = Ref<Object>(owner);
        // An unset owner_ and one whose object was destroyed both test false; this flag tells "had
        // no owner" from "owner is gone".
        hasOwner_ = true;
        WebRequestOwnerWatch::Install().Track(shared_from_this());
    }
    if (!downloadHandler_) SetDownloadHandlerAfterSend(std::make_shared<DownloadHandlerBuffer>());
    return true;
}

std::string WebRequest::RefusalBeforeTransfer(const std::string& scheme) const {
    if (scheme.empty()) return "Malformed URL";
    if (scheme != "http" && scheme != "https" && scheme != "file") return "Unsupported protocol";
    // Offline (the reachability setting says no network): fail as an unresolvable host would, without
    // opening a socket. Local file reads still work.
    if (scheme != "file" && Application::InternetReachability() == NetworkReachability::NotReachable) return kOffline;
    // libcurl answers a file URL that names a folder with an empty success; a folder is not a file.
    if (scheme == "file") {
        std::string_view rest = std::string_view(url_).substr(std::string_view("file://").size());
        // Skips a host part: "localhost/data/a" becomes "/data/a", while "/data/a" has its slash
        // at 0 and stays as it is.
        if (const auto slash = rest.find('/'); slash != std::string_view::npos) rest = rest.substr(slash);
        std::error_code ec;
        // With the error_code overload a missing path gives false instead of throwing, so the
        // request goes on and libcurl reports the failed read.
        if (std::filesystem::is_directory(std::filesystem::path(Url::Unescape(rest)), ec)) return "Cannot read file";
    }
    return {};
}

void WebRequest::ConfigureConnection(Transfer& transfer) const {
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    // Keeps libcurl from using signals for time-outs, which is needed when transfers run in a
    // multi-threaded program.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the line above: a file URL may be requested directly, but a server cannot
    // redirect a web request to a local file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With a limit of 0, following is switched off rather than left to MAXREDIRS, which would fail
    // at the first redirect. A 302 is then the final response and, being below 400, counts as
    // Success.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, redirectLimit_ > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(redirectLimit_));
    if (timeoutSeconds_ > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds_) * 1000L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (const std::string& ca = CaBundleSetting(); !ca.empty()) {
        std::error_code ec;
        // libcurl has separate options for a directory of certificates and a bundle file. A path
        // that does not exist is not a directory and is passed on as a file.
        if (std::filesystem::is_directory(ca, ec))
            curl_easy_setopt(easy, CURLOPT_CAPATH, ca.c_str());
        else
            curl_easy_setopt(easy, CURLOPT_CAINFO, ca.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "ZorlaStories/" ZORLA_VERSION);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::Header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
}

void WebRequest::ConfigureMethodAndHeaders(Transfer& transfer) const {
    CURL* easy = transfer.easy;
    if (method_ == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (method_ == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        transfer.noBody = true;
    } else if (method_ != "POST") {
        // Replaces just the verb in the request line. A PUT with data is sent through the POST
        // fields below, under the name PUT.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method_.c_str());
    }
    // A POST without data still sets the fields, with length 0; data() is not null even then, and
    // a null pointer would make libcurl ask a read callback for the body. The explicit size lets a
    // body contain zero bytes.
    if (method_ == "POST" || hasBody_) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.data());
    }

    for (const auto& [name, value] : requestHeaders_)
        transfer.headerList = curl_slist_append(transfer.headerList, fmt::format("{}: {}", name, value).c_str());
    // The type given with the body is a fallback: a Content-Type set through SetRequestHeader
    // wins, and two such lines are not sent.
    if (hasBody_ && !bodyContentType_.empty() && GetRequestHeader("Content-Type").empty())
        transfer.headerList =
            curl_slist_append(transfer.headerList, fmt::format("Content-Type: {}", bodyContentType_).c_str());
    // No "Expect: 100-continue" round trip before a body.
    transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
}

// Needed because sent_ is already true when the default handler is chosen, and SetDownloadHandler
// would refuse it.
void WebRequest::SetDownloadHandlerAfterSend(std::shared_ptr<DownloadHandler> handler) {
    downloadHandler_ = std::move(handler);
    downloadHandler_->attached_ = true;
}

void WebRequest::FailSoon(std::string error) {
    std::weak_ptr<WebRequest> weak = weak_from_this();
    MainThreadDispatcher::Post([weak, error = std::move(error)] {
        auto request = weak.lock();
        // The post runs later, so the request may have been released, aborted or orphaned since;
        // state is checked again before anything is reported.
        if (!request || request->done_) return;
        if (request->hasOwner_ && !request->owner_) {
            request->EndSilently();
            return;
        }
        if (request->downloadHandler_) request->downloadHandler_->Finish(false);
        Debug::Log(fmt::format("WebRequest: {} {} failed: {}", request->method_, Url::ForLog(request->url_), error));
        request->Complete(Result::ConnectionError, error);
    });
}

void WebRequest::ApplyProgress() {
    if (!transfer_) return;
    // Cleared before the figures are read. A report arriving during the reads then posts another
    // update; clearing afterwards could swallow it and leave the last figures unseen.
    transfer_->progressPosted.store(false);
    if (done_) return;
    downloadedBytes_ = static_cast<std::uint64_t>(std::max<std::int64_t>(0, transfer_->downloadNow.load()));
    downloadTotal_ = transfer_->downloadTotal.load();
    uploadedBytes_ = static_cast<std::uint64_t>(std::max<std::int64_t>(0, transfer_->uploadNow.load()));
    uploadTotal_ = transfer_->uploadTotal.load();
    if (operation_) operation_->SetProgress(downloadProgress());
}

void WebRequest::Deliver(const Outcome& outcome) {
    if (!transfer_) return;
    std::shared_ptr<Transfer> transfer = transfer_;
    // Taken from the transfer because Dispose may already have reset downloadHandler_.
    DownloadHandler& handler = *transfer->handler;
    transferId_ = 0;
    if (done_) {
        // Aborted or disposed meanwhile: the partial content goes.
        handler.Finish(false);
        return;
    }
    if (hasOwner_ && !owner_) {
        handler.Finish(false);
        EndSilently();
        return;
    }

    responseHeaders_ = transfer->headers;
    responseCode_ = outcome.responseCode;
    downloadedBytes_ = transfer->received;
    uploadedBytes_ = outcome.uploaded;

    Result result = Result::Success;
    std::string error;
    // The handler's failure comes first: stopping the transfer from Write also makes libcurl
    // return an error code, which would otherwise read as a ConnectionError.
    if (!transfer->handlerError.empty()) {
        result = Result::DataProcessingError;
        error = transfer->handlerError;
        handler.error_ = error;
    } else if (outcome.code != CURLE_OK) {
        result = Result::ConnectionError;
        error = DescribeCurlError(outcome.code, transfer->isFile);
    } else if (transfer->isFile) {
        // libcurl has no HTTP status for a file and reports 0.
        responseCode_ = 200;
    } else if (responseCode_ >= 400) {
        result = Result::ProtocolError;
        error = transfer->statusLine.empty() ? fmt::format("HTTP/1.1 {}", responseCode_) : transfer->statusLine;
    }

    // Only a full success passes true; a 404 whose body arrived completely still passes false.
    // Finishing can fail by itself, for example on an image that does not decode, and that turns
    // Success into DataProcessingError.
    Status finished = handler.Finish(result == Result::Success);
    if (result == Result::Success && !finished) {
        result = Result::DataProcessingError;
        error = finished.error();
    }

    if (result == Result::ConnectionError)
        Debug::Log(fmt::format("WebRequest: {} {} failed: {} ({})", method_, Url::ForLog(url_), error, outcome.detail));
    else if (result != Result::Success)
        Debug::Log(fmt::format("WebRequest: {} {} failed: {}", method_, Url::ForLog(url_), error));
    Complete(result, std::move(error));
}

void WebRequest::Complete(Result result, std::string error) {
    // The outcome is stored before the operation completes, because listeners and a waiting
    // routine may read result() and error() straight away.
    result_ = result;
    error_ = std::move(error);
    done_ = true;
    transferId_ = 0;
    if (operation_) operation_->Complete();
}

void WebRequest::AbortTransfer() {
    // An id of 0 means nothing is running. Clearing it afterwards makes a second call harmless.
    if (transferId_ != 0) NetworkThread::Get().Remove(transferId_);
    transferId_ = 0;
}

void WebRequest::EndSilently() {
    if (done_) return;
    AbortTransfer();
    result_ = Result::ConnectionError;
    error_ = kAborted;
    done_ = true;
    if (operation_) {
        // Listeners are removed before Complete, otherwise they would still be called; a routine
        // waiting on the operation goes on.
        operation_->completed.Clear();
        operation_->Complete();
    }
}

void WebRequest::Abort() {
    if (done_) return;
    if (!sent_) {
        // Never sent: it just reads as aborted, and sending it later does nothing.
        result_ = Result::ConnectionError;
        error_ = kAborted;
        done_ = true;
        disposed_ = true;
        return;
    }
    if (hasOwner_ && !owner_) {
        EndSilently();
        return;
    }
    AbortTransfer();
    Debug::Log(fmt::format("WebRequest: {} {} aborted", method_, Url::ForLog(url_)));
    // Unlike EndSilently, this leaves the listeners in place, so `completed` fires during the
    // Abort call.
    Complete(Result::ConnectionError, kAborted);
}

void WebRequest::Dispose() {
    // A request that is already done keeps its result and error; just the handler and response
    // headers are dropped below.
    if (!done_) {
        if (sent_) {
            EndSilently();
        } else {
            result_ = Result::ConnectionError;
            error_ = kAborted;
            done_ = true;
        }
    }
    disposed_ = true;
    if (downloadHandler_) downloadHandler_->attached_ = false;
    downloadHandler_.reset();
    responseHeaders_.clear();
}

// ---------------------------------------------------------------- outcome

std::string WebRequest::GetResponseHeader(std::string_view name) const {
    // When a header is repeated, such as Set-Cookie, this gives the first one; GetResponseHeaders
    // has them all.
    for (const auto& [key, value] : responseHeaders_)
        if (NameEquals(key, name)) return value;
    return {};
}

// Reads 1 once done, even after a failure. With 512 of 2048 bytes it gives 0.25; the clamp keeps
// it within range if more arrives than was announced.
float WebRequest::downloadProgress() const {
    if (done_) return 1.0f;
    if (downloadTotal_ <= 0) return 0.0f;
    return std::clamp(static_cast<float>(static_cast<double>(downloadedBytes_) / static_cast<double>(downloadTotal_)),
                      0.0f, 1.0f);
}

float WebRequest::uploadProgress() const {
    if (done_) return 1.0f;
    if (uploadTotal_ <= 0) return 0.0f;
    return std::clamp(static_cast<float>(static_cast<double>(uploadedBytes_) / static_cast<double>(uploadTotal_)), 0.0f,
                      1.0f);
}

}  // namespace engine
