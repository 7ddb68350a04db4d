#pragma once
// WebRequest: one HTTP(S) or file:// request, run on the network thread (libcurl), with its result
// delivered on the main thread.
//
//     Routine FetchTitle(std::string url) {
//         auto request = WebRequest::Get(url);
//         request->SetTimeout(10);
//         co_await request->SendWebRequest(this);
//         if (request->result() != WebRequest::Result::Success) { ...request->error()...; co_return; }
//         Use(request->downloadHandler()->text());
//     }
//
// What a caller must know:
// - Main thread only (all of it). Everything the request reports (result, progress, the handler's data,
//   `completed` on the operation) changes only on the main thread, in a frame, through
//   MainThreadDispatcher. Completion is never delivered inside SendWebRequest, even when the request
//   fails at once, so handlers added to the returned operation always hear it.
// - Lifetime: a request is owned by std::shared_ptr. Destroying the last reference to an unfinished
//   request aborts it; nothing is delivered afterwards. The returned operation does not keep the request
//   alive (a routine that is stopped releases its request, which aborts it), so keep the request itself.
// - Owner: SendWebRequest(owner) ties the request to an Object. Once the owner is destroyed the request is
//   aborted and nothing more is delivered (no `completed`), so callbacks never reach a dead owner.
// - result(): InProgress until done; Success; ConnectionError (could not connect or resolve, TLS failure,
//   time-out "Request timeout", abort "Request aborted", a bad URL); ProtocolError (HTTP status >= 400:
//   error() is the status line, e.g. "HTTP/1.1 404 Not Found", and the body stays readable);
//   DataProcessingError (the download handler failed: a file it could not write, an image that does not
//   decode).
// - Settings (headers, timeout, handler, body) are fixed once sent; later changes are refused with an
//   error line.
// - timeout: whole seconds for the entire request; 0 means none. Real time, not the frame clock.
// - Redirects are followed (redirectLimit, 10 by default), only to http/https. Certificates are verified
//   the standard way (peer and host name); SetCaBundle changes where trusted roots come from (tests),
//   never whether they are checked.
// - file:// URLs read local files (the app's shipped files); a successful read reports responseCode 200,
//   a missing file is a ConnectionError.
// - Logging: one line per failed request, naming the method and the URL without its query string. Bodies
//   and header values are never logged.
// - Without a download handler set, the response goes to a DownloadHandlerBuffer.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/net/DownloadHandler.h"
#include "platform/net/DownloadHandlerAudioClip.h"
#include "platform/net/WebRequestAsyncOperation.h"

namespace engine {

class Object;

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

const char* WebRequestResultName(WebRequestResult result);

class WebRequest : public std::enable_shared_from_this<WebRequest> {
    struct PrivateTag {};

public:
    using Result = WebRequestResult;
    using FormFields = std::vector<std::pair<std::string, std::string>>;
    using Headers = std::vector<std::pair<std::string, std::string>>;

    static constexpr int kDefaultRedirectLimit = 10;

    // ---- making requests ----
    static std::shared_ptr<WebRequest> Get(std::string url);
    // application/x-www-form-urlencoded body, fields in the order given.
    static std::shared_ptr<WebRequest> Post(std::string url, const FormFields& formFields);
    // Any body with its content type.
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
    // application/json body.
    static std::shared_ptr<WebRequest> PostJson(std::string url, std::string jsonText);
    // GET into a DownloadHandlerTexture / DownloadHandlerAudioClip.
    static std::shared_ptr<WebRequest> GetTexture(std::string url);
    static std::shared_ptr<WebRequest> GetAudioClip(std::string url, AudioType type = AudioType::Unknown);
    // Any method ("PUT", "DELETE", "HEAD", ...), no body until SetUploadData.
    static std::shared_ptr<WebRequest> Create(std::string url, std::string method);

    WebRequest(PrivateTag, std::string url, std::string method);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // ---- settings, before SendWebRequest ----
    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }

    // Replaces a header of the same name (names compare case-insensitively). An empty value removes it.
    void SetRequestHeader(std::string name, std::string value);
    // Empty when not set.
    std::string GetRequestHeader(std::string_view name) const;

    int timeout() const { return timeoutSeconds_; }
    // Negative becomes 0 (no time-out).
    void SetTimeout(int seconds);

    int redirectLimit() const { return redirectLimit_; }
    // 0 follows no redirect; negative becomes 0.
    void SetRedirectLimit(int limit);

    // The request body and its Content-Type (unless a Content-Type header is set).
    void SetUploadData(std::string body, std::string contentType);

    DownloadHandler* downloadHandler() const { return downloadHandler_.get(); }
    void SetDownloadHandler(std::shared_ptr<DownloadHandler> handler);

    // ---- running ----
    // Starts the request; `owner` (optional) ties it to an Object (see above). Sending twice logs an
    // error and returns the first operation.
    std::shared_ptr<WebRequestAsyncOperation> SendWebRequest(Object* owner = nullptr);
    // Stops an unfinished request: result ConnectionError, error "Request aborted", done at once, and
    // `completed` fires (unless the owner is gone). A file download leaves no target file. Does nothing
    // once done.
    void Abort();
    // Aborts without delivering anything, and frees the handler and the response. The request is unusable
    // afterwards (it reads as aborted).
    void Dispose();

    // ---- outcome (main thread; valid once isDone) ----
    bool isDone() const { return done_; }
    Result result() const { return result_; }
    // The HTTP status of the final response; 0 when none was received (200 for a file:// read).
    long responseCode() const { return responseCode_; }
    // Empty on success.
    const std::string& error() const { return error_; }
    // The final response's headers (names compare case-insensitively); empty when absent.
    std::string GetResponseHeader(std::string_view name) const;
    const Headers& GetResponseHeaders() const { return responseHeaders_; }

    // 0..1; 0 while the size is unknown, 1 once done.
    float downloadProgress() const;
    float uploadProgress() const;
    std::uint64_t downloadedBytes() const { return downloadedBytes_; }
    std::uint64_t uploadedBytes() const { return uploadedBytes_; }

    // The operation SendWebRequest returned (null before sending).
    const std::shared_ptr<WebRequestAsyncOperation>& operation() const { return operation_; }

    // ---- trusted roots for https (all requests sent afterwards) ----
    // A PEM bundle file or a directory of hashed certificates; empty restores libcurl's default (the
    // system store). Main thread.
    static void SetCaBundle(std::string path);
    static const std::string& CaBundle();

    // ---- for the engine ----
    struct Transfer;
    struct Outcome;

private:
    friend class WebRequestOwnerWatch;

    bool CheckNotSent(const char* what) const;
    void SetDownloadHandlerAfterSend(std::shared_ptr<DownloadHandler> handler);
    // The steps of SendWebRequest, in order.
    // Marks the request sent and makes its operation; false (and the finished operation) when it was sent before.
    bool BeginSending(Object* owner);
    // Why the request cannot go out at all (bad URL, offline, a folder as a file); empty when it can.
    std::string RefusalBeforeTransfer(const std::string& scheme) const;
    // The connection: URL, protocols, redirects, time-out, certificate checks, user agent, the body and
    // header sinks.
    void ConfigureConnection(Transfer& transfer) const;
    // The method, the body and the request headers.
    void ConfigureMethodAndHeaders(Transfer& transfer) const;
    // Delivers a failure found before any transfer started (bad URL), in a later frame.
    void FailSoon(std::string error);
    void ApplyProgress();
    void Deliver(const Outcome& outcome);
    void Complete(Result result, std::string error);
    void AbortTransfer();
    // Aborted, done, and nothing delivered (owner gone, disposed).
    void EndSilently();

    std::string url_;
    std::string method_;
    Headers requestHeaders_;
    std::string body_;
    std::string bodyContentType_;
    bool hasBody_ = false;
    int timeoutSeconds_ = 0;
    int redirectLimit_ = kDefaultRedirectLimit;
    std::shared_ptr<DownloadHandler> downloadHandler_;

    std::shared_ptr<WebRequestAsyncOperation> operation_;
    std::shared_ptr<Transfer> transfer_;
    std::uint64_t transferId_ = 0;
    Ref<Object> owner_;
    bool hasOwner_ = false;
    bool sent_ = false;
    bool done_ = false;
    bool disposed_ = false;

    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string error_;
    Headers responseHeaders_;
    std::uint64_t downloadedBytes_ = 0;
    std::uint64_t uploadedBytes_ = 0;
    std::int64_t downloadTotal_ = 0;
    std::int64_t uploadTotal_ = 0;
};

}  // namespace engine
