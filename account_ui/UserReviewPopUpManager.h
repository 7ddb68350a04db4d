#pragma once
// ZQD::UserReviewPopUp::UserReviewPopUpManager: the component of the first review popup (kind
// UserReviewPopUP). For now it carries only the completion callback that the popup factory sets; its
// answers (yes, needs work, don't show again) come with the review screens.
// - CompletionCallback runs once the review chain has ended, whatever the answer; the chain hands it on
//   to its later steps. Empty means nothing follows the chain.
// - Main thread only.
#include <functional>

#include "platform/engine/MonoBehaviour.h"

namespace ZQD::UserReviewPopUp {

class UserReviewPopUpManager : public engine::MonoBehaviour {
public:
    UserReviewPopUpManager() { OptOutOfFrameCalls(); }

    std::function<void()> CompletionCallback;

protected:
    void OnDestroy() override { CompletionCallback = nullptr; }
};

}  // namespace ZQD::UserReviewPopUp
