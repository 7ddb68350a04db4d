#include "account_ui/ParentalGateScreen.h"

#include <string>

#include "framework/AudioManager.h"
#include "menu/ScreenManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"

ParentalGateScreen::ParentalGateScreen() {
    OptOutOfFrameCalls();
    static const bool registered =
        engine::MethodRegistry::Register<ParentalGateScreen>("OnNumpadPressed", &ParentalGateScreen::OnNumpadPressed) &&
        engine::MethodRegistry::Register<ParentalGateScreen>("OnClosePressed", &ParentalGateScreen::OnClosePressed) &&
        engine::MethodRegistry::Register<ParentalGateScreen>("OnSequenceComplete",
                                                             &ParentalGateScreen::OnSequenceComplete) &&
        engine::MethodRegistry::Register<ParentalGateScreen>("OnSequenceFail", &ParentalGateScreen::OnSequenceFail);
    (void)registered;
}

void ParentalGateScreen::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("numberWords", numberWords);
    visitor.Field("numpadSfx", numpadSfx);
    visitor.Field("generalButtonSfx", generalButtonSfx);
    visitor.Field("defaultColour", defaultColour);
    visitor.Field("correctColour", correctColour);
}

void ParentalGateScreen::ResetForTests() {
    ParentalGateInstance = {};
    nextDigitsForTests.clear();
}

void ParentalGateScreen::Awake() {
    ParentalGateInstance = engine::Ref<ParentalGateScreen>(this);
    requiredNumbers.assign(numberWords.size(), 0);
}

void ParentalGateScreen::OnEnable() {
    Reset();
    DrawCode();
}

void ParentalGateScreen::DrawCode() {
    requiredNumbers.assign(numberWords.size(), 0);
    for (std::size_t i = 0; i < numberWords.size(); ++i) {
        const int digit = i < nextDigitsForTests.size() ? nextDigitsForTests[i] % 10 : engine::Random::Range(0, 10);
        requiredNumbers[i] = digit;
        if (engine::Text* word = numberWords[i].Get()) word->SetText(std::string(words[digit]));
    }
}

void ParentalGateScreen::Reset() {
    for (const engine::Ref<engine::Text>& word : numberWords)
        if (engine::Text* text = word.Get()) text->SetColor(defaultColour);
    numberWordIndex = 0;
    lockedInput = false;
}

void ParentalGateScreen::PlayClip(engine::AudioClip* clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(clip);
}

void ParentalGateScreen::OnNumpadPressed(int digit) {
    if (lockedInput) return;
    PlayClip(numpadSfx.Get());
    if (numberWordIndex >= static_cast<int>(requiredNumbers.size())) return;
    if (digit != requiredNumbers[numberWordIndex]) {
        Reset();
        return;
    }
    if (engine::Text* word = numberWords[numberWordIndex].Get()) word->SetColor(correctColour);
    ++numberWordIndex;
    if (numberWordIndex == static_cast<int>(requiredNumbers.size())) {
        lockedInput = true;
        Invoke("OnSequenceComplete", kCompleteDelaySeconds);
    }
}

void ParentalGateScreen::OnSequenceComplete() {
    if (onCompleteDelegate) onCompleteDelegate();
}

void ParentalGateScreen::OnSequenceFail() { Reset(); }

void ParentalGateScreen::OnClosePressed() {
    PlayClip(generalButtonSfx.Get());
    gameObject()->SetActive(false);
    if (ScreenManager* screens = ScreenManager::Instance()) screens->ShowPreviousScreen();
}

void ParentalGateScreen::Show(OnComplete onSuccess) {
    ParentalGateScreen* gate = ParentalGateInstance.Get();
    const bool hadInstance = ParentalGateInstance.WasDestroyed();
    if (!gate) {
        const auto active = engine::Runtime::Get().FindObjectsOfType<ParentalGateScreen>();
        if (!active.empty()) gate = active.front();
    }
    if (!gate) {
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            if (auto* found = root->GetComponentInChildren<ParentalGateScreen>(true)) {
                gate = found;
                break;
            }
        }
    }
    if (!gate) {
        if (hadInstance) {
            // The gate went with its scene: nothing is left to ask.
            if (onSuccess) onSuccess();
            return;
        }
        engine::Debug::LogWarning("ParentalGateScreen: no parents' gate in the scene; the action stays locked");
        return;
    }
    gate->gameObject()->SetActive(true);
    gate->onCompleteDelegate = [self = engine::Ref<ParentalGateScreen>(gate), onSuccess = std::move(onSuccess)] {
        if (ParentalGateScreen* alive = self.Get()) alive->gameObject()->SetActive(false);
        if (onSuccess) onSuccess();
    };
}
