#include "account_ui/EnjoyingZorlaPopUp.h"

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "framework/SoundsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"

namespace {

void SendResponse(const char* response) {
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent(EnjoyingZorlaPopUp::kReviewEvent)
                                  .Add({EnjoyingZorlaPopUp::kResponse, std::string(response)}),
                              true);
}

}  // namespace

void EnjoyingZorlaPopUp::Awake() {
    // Registered on first use rather than in a static initialiser, which a static library may drop.
    static const bool registered =
        engine::MethodRegistry::Register<EnjoyingZorlaPopUp>("Yes", &EnjoyingZorlaPopUp::Yes) &&
        engine::MethodRegistry::Register<EnjoyingZorlaPopUp>("NeedsWork", &EnjoyingZorlaPopUp::NeedsWork) &&
        engine::MethodRegistry::Register<EnjoyingZorlaPopUp>("DontShowAgain", &EnjoyingZorlaPopUp::DontShowAgain);
    (void)registered;
}

void EnjoyingZorlaPopUp::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("okayButton", okayButton);
    visitor.Field("needsWorkButton", needsWorkButton);
    visitor.Field("dontShowAgainButton", dontShowAgainButton);
}

void EnjoyingZorlaPopUp::Start() {
    const engine::Ref<EnjoyingZorlaPopUp> self(this);
    const auto bind = [&self](const engine::Ref<engine::Button>& button, void (EnjoyingZorlaPopUp::*answer)()) {
        if (engine::Button* target = button.Get())
            target->onClick.AddListener([self, answer] {
                if (EnjoyingZorlaPopUp* alive = self.Get()) (alive->*answer)();
            });
    };
    bind(okayButton, &EnjoyingZorlaPopUp::Yes);
    bind(needsWorkButton, &EnjoyingZorlaPopUp::NeedsWork);
    bind(dontShowAgainButton, &EnjoyingZorlaPopUp::DontShowAgain);
}

void EnjoyingZorlaPopUp::Yes() { Answer(OnComplete1, "Yes"); }

void EnjoyingZorlaPopUp::NeedsWork() { Answer(OnComplete2, "No"); }

void EnjoyingZorlaPopUp::DontShowAgain() {
    if (answered_) return;
    answered_ = true;
    engine::Preferences::SetInt(kEnjoyKey, 1);
    engine::Object::Destroy(gameObject());
    SendResponse("Dont Show Again");
}

void EnjoyingZorlaPopUp::Answer(std::function<void()>& action, const char* response) {
    if (answered_) return;
    answered_ = true;
    SoundsManager::PlayTapSound();
    // The action may open another popup; it runs before this one goes.
    const std::function<void()> run = std::move(action);
    action = nullptr;
    if (run) run();
    engine::Object::Destroy(gameObject());
    SendResponse(response);
}
