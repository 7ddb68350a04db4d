#pragma once
// PopupManager: shows the popups of the scenes' popup layers by name ("QuitPopup" is the template
// "Popups/QuitPopup"). For now a request is logged and recorded (Requests()), nothing is shown and the
// dismiss callback is kept but never run; the popup framework replaces this.
// - Main thread only.
#include <functional>
#include <string>
#include <vector>

class PopupManager {
public:
    struct Request {
        std::string name;
        std::function<void()> onDismiss;  // may be empty
    };

    static void ShowPopup(std::string name, std::function<void()> onDismiss);

    // Every request since the last ResetForTests, in order.
    static const std::vector<Request>& Requests() { return requests_; }
    static void ResetForTests() { requests_.clear(); }

private:
    static inline std::vector<Request> requests_;
};
