#pragma once
// StoreReview: the app-store review prompt and the store page, as the app calls them, with the
// desktop stand-in behind the same calls. The desktop opens nothing; it records each call
// (Recorded(), for tests) and reports success, or the error SetStandInError set (a setting, so a run can
// follow the path a device without the store's review takes).
//
//     StoreReview::RequestReview([](const Status& status) { if (!status) Debug::LogWarning(status.error()); });
//
// - Both calls answer in a later frame (through the main-thread dispatch queue), never inside the
//   call: success, or the error set by SetFailureForTests. ResetForTests() or Runtime::Get().Reset()
//   drops answers not yet given (and clears the stand-in's error).
// - Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ResetRegistry.h"
#include "platform/store/Result.h"

namespace engine {

class StoreReview {
public:
    using Callback = std::function<void(const Status&)>;

    // The in-app review prompt.
    static void RequestReview(Callback callback);
    // The app's page in the store.
    static void LaunchReview(Callback callback);

    // The desktop stand-in answers every later call with this error; empty restores success.
    static void SetStandInError(std::string error);

    // ---- tests ----
    // A non-empty message makes every later call fail with it; empty restores success.
    static void SetFailureForTests(std::string error);
    // "RequestReview" / "LaunchReview", in call order.
    static const std::vector<std::string>& Recorded();
    static void ResetForTests();
};

inline const engine::ResetRegistration registerStoreReviewReset{engine::ResetStage::Engine, "StoreReview",
                                                                &StoreReview::ResetForTests};

}  // namespace engine
