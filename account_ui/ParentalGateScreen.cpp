/*
 * Hands the gate an action to run once the code has been entered, and takes the gate off screen
 * again. Show wraps that action and keeps it in onCompleteDelegate, OnSequenceComplete runs it,
 * and OnClosePressed leaves for the previous screen without running it.
 */
#include "account_ui/ParentalGateScreen.h"

#include <utility>

#include "framework/AudioManager.h"
#include "menu/ScreenManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Runtime.h"

namespace {
const bool registered =
    engine::MethodRegistry::Register<ParentalGateScreen>("OnClosePressed", &ParentalGateScreen::OnClosePressed) &&
    engine::MethodRegistry::Register<ParentalGateScreen>("OnSequenceComplete", &ParentalGateScreen::OnSequenceComplete);
}  // namespace

void ParentalGateScreen::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("generalButtonSfx", generalButtonSfx);
}

void ParentalGateScreen::Awake() {
    (void)registered;
    ParentalGateInstance = engine::Ref<ParentalGateScreen>(this);
}

void ParentalGateScreen::Show(OnComplete onSuccess) {
    ParentalGateScreen* gate = ParentalGateInstance.Get();
    if (!gate) {
        const auto all = engine::Runtime::Get().FindObjectsOfTypeAll<ParentalGateScreen>();
        if (!all.empty()) gate = all.front();
    }
    if (!gate) {
        if (onSuccess) onSuccess();
        return;
    }
    gate->gameObject()->SetActive(true);
    engine::Ref<ParentalGateScreen> self(gate);
    // The wrapper holds a Ref because it runs later, when the gate may already be destroyed; Get()
    // is then null and only the closing is skipped. The gate is deactivated before onSuccess runs,
    // so an action that opens it again does not find it closed afterwards.
    gate->onCompleteDelegate = [self, onSuccess = std::move(onSuccess)] {
        if (ParentalGateScreen* live = self.Get()) live->gameObject()->SetActive(false);
        if (onSuccess) onSuccess();
    };
}

void ParentalGateScreen::OnSequenceComplete() {
    // Copied first: the action may open the gate again with a new one.
    OnComplete action = onCompleteDelegate;
    if (action) action();
}

void ParentalGateScreen::OnClosePressed() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(generalButtonSfx.Get());
    gameObject()->SetActive(false);
    if (ScreenManager* router = ScreenManager::Instance()) router->ShowPreviousScreen();
}
