/*
 * Runs a two-step review request as a coroutine on an object of its own. Each step hands the store
 * a callback that fills an Answer, and the routine waits until that answer is marked as given. An
 * error in either step leads to ShowOldAndroidReview, and both that path and the successful one
 * end by destroying the host object.
 */
#include "account_ui/GoogleInAppReview.h"

#include <optional>

#include "framework/AppLinks.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/StoreReview.h"
#include "platform/services/UrlOpener.h"

namespace {

// One answer of the store's review interface, filled by its callback.
struct Answer {
    // Kept apart from status because the wait must tell "no answer yet" from an answer of either
    // kind.
    bool given = false;
    engine::Status status;
};

}  // namespace

GoogleInAppReview* GoogleInAppReview::Initialize() {
    engine::GameObject* host = engine::GameObject::Create(kObjectName);
    engine::Object::DontDestroyOnLoad(host);
    return host->AddComponent<GoogleInAppReview>();
}

void GoogleInAppReview::Start() { StartCoroutine(RequestReview()); }

engine::Routine GoogleInAppReview::RequestReview() {
    // Shared with the callback, so an answer that comes after the routine is gone still writes to
    // live memory.
    auto request = std::make_shared<Answer>();
    engine::StoreReview::RequestReview([request](const engine::Status& status) {
        request->given = true;
        request->status = status;
    });
    // The raw pointer is enough for the wait, since request lives in the routine's frame until the
    // routine ends.
    Answer* asked = request.get();
    engine::WaitUntil requested([asked] { return asked->given; });
    co_await std::move(requested);
    if (!request->status) {
        engine::Debug::LogWarning("GoogleInAppReview: no review prompt (" + request->status.error() +
                                  "); opening the store instead");
        // This destroys the object, so the routine must end here and not go on to launch the flow.
        ShowOldAndroidReview();
        co_return;
    }
    auto flow = std::make_shared<Answer>();
    engine::StoreReview::LaunchReview([flow](const engine::Status& status) {
        flow->given = true;
        flow->status = status;
    });
    Answer* launched = flow.get();
    engine::WaitUntil finished([launched] { return launched->given; });
    co_await std::move(finished);
    if (!flow->status) {
        engine::Debug::LogWarning("GoogleInAppReview: the review flow failed (" + flow->status.error() +
                                  "); opening the store instead");
        ShowOldAndroidReview();
        co_return;
    }
    engine::Object::Destroy(gameObject());
}

void GoogleInAppReview::ShowOldAndroidReview() {
    const std::string link = AppLinks::StoreAppLink();
    if (link.empty())
        engine::Debug::LogWarning("GoogleInAppReview: no package id is set; the store cannot be opened");
    else
        (void)engine::UrlOpener::Open(link);  // the opener logs its own failures
    engine::Object::Destroy(gameObject());
}
