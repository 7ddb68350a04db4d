#pragma once
// EmbeddedBackend: the local backend the app talks to unless --backend names another. It serves on a
// loopback port (the one of the data folder's previous start while it is free, so addresses the app cached
// stay valid; else any free one) from a folder of the app's data ("devserver"), with an administrative key made for
// that folder on first use and kept there (owner-only file), so nothing secret is built into the app.
// Start fills AppSettings::Current().backendUrl and backendAdminKey; Stop ends it after the last frame.
#include <memory>
#include <string>

#include "platform/store/Result.h"

namespace engine {
class DevServer;
}

namespace app {

class EmbeddedBackend {
public:
    static engine::Status Start();
    static void Stop();
    static bool running();
};

}  // namespace app
