#pragma once
// ShareSheet: the system share sheet, as the app calls it. The desktop has none: Share records the
// request (Recorded(), for tests), logs one line and returns at once.
// Main thread only.
#include <string>
#include <vector>

#include "platform/engine/ResetRegistry.h"

namespace engine {

class ShareSheet {
public:
    struct Request {
        std::string text;
        std::string subject;
        std::string url;
        bool operator==(const Request&) const = default;
    };

    static void Share(const std::string& text, const std::string& subject = {}, const std::string& url = {});

    static const std::vector<Request>& Recorded();
    static void ResetForTests();
};

inline const engine::ResetRegistration registerShareSheetReset{engine::ResetStage::Engine, "ShareSheet",
                                                               &ShareSheet::ResetForTests};

}  // namespace engine
