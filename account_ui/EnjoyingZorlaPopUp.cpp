#include "account_ui/EnjoyingZorlaPopUp.h"

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "framework/SoundsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"

void EnjoyingZorlaPopUp::Awake() {
    // Registered on first use rather than in a static initialiser, which a static library may drop.
    static const bool registered =
        engine::MethodRegistry::Register<EnjoyingZorlaPopUp>("Yes", &EnjoyingZorlaPopUp::Yes) &&
        engine::MethodRegistry::Register<EnjoyingZorlaPopUp>("NeedsWork", &EnjoyingZorlaPopUp::NeedsWork);
    (void)registered;
}

void EnjoyingZorlaPopUp::Yes() { Answer(OnComplete1, "yes"); }

void EnjoyingZorlaPopUp::NeedsWork() { Answer(OnComplete2, "needs_work"); }

void EnjoyingZorlaPopUp::Answer(const std::function<void()>& action, const char* answer) {
    SoundsManager::PlayTapSound();
    // The action may open another popup; it runs before this one goes.
    const std::function<void()> run = action;
    if (run) run();
    engine::Object::Destroy(gameObject());
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent(kReviewEvent).Add({"answer", std::string(answer)}), true);
}
