#pragma once
// DownloadHandlerBuffer: keeps the whole response body in memory (data(), text()). The default handler
// of a WebRequest. Meant for API replies and small files; large downloads go to a DownloadHandlerFile.
#include "platform/net/DownloadHandler.h"

namespace engine {

class DownloadHandlerBuffer final : public DownloadHandler {
public:
    DownloadHandlerBuffer() = default;
};

}  // namespace engine
