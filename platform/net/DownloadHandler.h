#pragma once
// DownloadHandler: where a WebRequest puts the response body. The kinds: DownloadHandlerBuffer (memory),
// DownloadHandlerFile (a file, replaced atomically), DownloadHandlerTexture, DownloadHandlerAudioClip.
//
// Threads and timing, which a handler of your own must follow:
// - Begin/ReceiveData/Close run on the NETWORK THREAD while the request is in flight (one at a time).
//   Complete and every accessor run on the main thread, after the request has delivered its result.
// - data()/text() are empty until the request is done. After a ProtocolError (HTTP status >= 400) they
//   hold the error body, also for handlers that keep their content elsewhere (a file handler keeps the
//   first 64 KiB of it in memory for this).
// - A handler belongs to one request; attaching it to a second one is refused.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/store/Result.h"

namespace engine {

class DownloadHandler {
public:
    virtual ~DownloadHandler();

    // The received bytes (see above); a texture or clip handler keeps the encoded file's bytes.
    virtual std::span<const std::uint8_t> data() const;
    // data() as text (UTF-8, unchanged).
    std::string text() const;
    // True once the request has delivered its result to this handler.
    bool isDone() const { return done_; }
    // The handler's own failure (a file it could not write, an image that does not decode); empty if none.
    const std::string& error() const { return error_; }

    // ---- network thread, while in flight (called by WebRequest) ----
    // A response starts (again after a retry or redirect: drop what was received). contentLength is -1
    // when unknown. An error stops the transfer as a DataProcessingError.
    virtual Status Begin(std::int64_t contentLength);
    // A piece of the body. An error stops the transfer as a DataProcessingError.
    virtual Status ReceiveData(std::span<const std::uint8_t> bytes);
    // The transfer has ended (successfully or not); flush and close whatever was open.
    virtual void Close() {}

    // ---- main thread, when the result is delivered (called by WebRequest) ----
    // success: the transfer and the HTTP status were fine; make the content (rename the file, decode
    // the image). An error turns the request's result into a DataProcessingError. !success: discard
    // (remove a temporary file). Runs once.
    Status Finish(bool success);

protected:
    DownloadHandler() = default;
    // Hooks for Finish: what to do with a good or a failed download.
    virtual Status OnSuccess() { return Ok(); }
    virtual void OnFailure() {}

    // Memory the base handler fills by default (Begin clears it, ReceiveData appends).
    std::vector<std::uint8_t> bytes_;

private:
    friend class WebRequest;
    bool done_ = false;
    bool attached_ = false;
    std::string error_;
};

}  // namespace engine
