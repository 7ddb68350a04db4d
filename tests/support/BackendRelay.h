#pragma once
// For tests that put a relay between the app and the local backend, to hold, fail or garble one call while
// every other call goes through untouched. The relay's handler calls these.
#include <httplib.h>

#include <string>

namespace testsupport {

// Passes a backend call on to the local backend at 127.0.0.1:port with the headers the client sends, and its
// answer back; a backend that does not answer reads as 502.
inline void ForwardToBackend(int port, const httplib::Request& request, httplib::Response& response) {
    httplib::Client client("127.0.0.1", port);
    httplib::Headers headers;
    for (const char* name : {"X-Authorization", "X-EntityToken", "X-PlayFabSDK", "X-SecretKey"})
        if (request.has_header(name)) headers.emplace(name, request.get_header_value(name));
    auto answer = client.Post(request.path, headers, request.body, "application/json");
    if (!answer) {
        response.status = 502;
        return;
    }
    response.status = answer->status;
    response.set_content(answer->body, "application/json");
}

// The backend's own answer when it is briefly down.
inline void AnswerServiceUnavailable(httplib::Response& response) {
    response.status = 503;
    response.set_content(R"({"code":503,"status":"ServiceUnavailable","error":"ServiceUnavailable",)"
                         R"("errorCode":1123,"errorMessage":"down for a moment"})",
                         "application/json");
}

}  // namespace testsupport
