#pragma once
// WebRequestAsyncOperation: what WebRequest::SendWebRequest returns. A routine can `co_await` it; it is
// done when the request is done (also when aborted), and `completed` fires on the main thread then,
// unless the request's owner was destroyed or the request was disposed or destroyed first.
//
// - It holds the request weakly: keeping only the operation does not keep the request (or its transfer)
//   alive. webRequest() is null once the request is gone; the operation then reads as done.
// - progress() follows the request's downloadProgress.
#include <memory>

#include "platform/engine/AsyncOperation.h"

namespace engine {

class WebRequest;

class WebRequestAsyncOperation final : public AsyncOperation {
public:
    explicit WebRequestAsyncOperation(std::weak_ptr<WebRequest> request) : request_(std::move(request)) {}

    std::shared_ptr<WebRequest> webRequest() const { return request_.lock(); }

private:
    std::weak_ptr<WebRequest> request_;
};

}  // namespace engine
