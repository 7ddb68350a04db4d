#pragma once
// ShareSheet: the system share sheet, as the app calls it. The desktop has none: Share records the
// request (Recorded(), for tests), copies the text to the clipboard (engine::Clipboard) so it can still
// be pasted somewhere, logs one short line saying so and returns at once.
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
        std::string title;  // the share sheet's own title
        bool operator==(const Request&) const = default;
    };

    static void Share(const std::string& text, const std::string& subject = {}, const std::string& url = {},
                      const std::string& title = {});

    static const std::vector<Request>& Recorded();
    static void ResetForTests();
};

inline const engine::ResetRegistration registerShareSheetReset{engine::ResetStage::Engine, "ShareSheet",
                                                               &ShareSheet::ResetForTests};

}  // namespace engine
