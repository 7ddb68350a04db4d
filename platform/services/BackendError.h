#pragma once
// BackendError: why a backend call failed, as the backend reported it, or as the client found it.
//
// - A backend error reply maps field for field: httpCode/httpStatus from "code"/"status", error (the
//   error's name, e.g. "InvalidEmailOrPassword"), errorCode (e.g. 1142), errorMessage, errorDetails
//   (field -> messages, often empty).
// - A reply that is not a backend error (an HTML 502 page, say) keeps the HTTP status in httpCode and
//   gets an error name and code from it ("InternalServerError" 1110 for 500; "UnknownError" with the
//   backend's own unknown-error code, kUnknownErrorCode, when none fits).
// - No reply at all (no connection, time-out) is httpCode 0, error "ServiceUnavailable", httpStatus
//   "ConnectionError", and the transport's message in errorMessage.
// - Nothing here holds a secret, so a report may be logged or shown.
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace engine {

struct BackendError {
    // The backend's code for an error it cannot name; the client gives it to errors it makes up itself.
    static constexpr int kUnknownErrorCode = 1039;

    int httpCode = 0;
    std::string httpStatus{};
    std::string error{};
    int errorCode = 0;
    std::string errorMessage{};
    std::map<std::string, std::vector<std::string>> errorDetails{};

    // "InvalidEmailOrPassword (1142, HTTP 400 BadRequest): User not found or password incorrect", then one
    // line per detail field: "Password: too short; no digit".
    std::string GenerateErrorReport() const {
        std::string report = fmt::format("{} ({}, HTTP {}{}{})", error.empty() ? "UnknownError" : error, errorCode,
                                         httpCode, httpStatus.empty() ? "" : " ", httpStatus);
        if (!errorMessage.empty()) report += ": " + errorMessage;
        for (const auto& [field, messages] : errorDetails) {
            report += "\n" + field + ":";
            for (std::size_t i = 0; i < messages.size(); ++i) report += (i == 0 ? " " : "; ") + messages[i];
        }
        return report;
    }
};

}  // namespace engine
