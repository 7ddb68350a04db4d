#pragma once
// BackendSettings: where the game backend lives and how long a call may take.
//
// - baseUrl: "http://127.0.0.1:<port>" for the local backend; empty means the hosted service at
//   "https://<titleId>.playfabapi.com". A trailing '/' is ignored.
// - secretKey: only for Admin calls. It comes from deployment configuration, is kept in memory only and
//   must never be logged, shown or written anywhere; there is no built-in value. Empty means Admin calls
//   are refused without being sent.
// - requestTimeoutSeconds: whole seconds of real time for one call, connection included; 0 means none.
#include <string>

namespace engine {

struct BackendSettings {
    std::string titleId{};
    std::string baseUrl{};
    std::string secretKey{};
    int requestTimeoutSeconds = 10;
};

}  // namespace engine
