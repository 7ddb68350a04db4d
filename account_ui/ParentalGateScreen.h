#pragma once
// ParentalGateScreen: the story menu's parents' gate: it shows digits as English words ("three",
// "seven", ...) and the parent types them in order on the number pad; 0.25 s after the last right digit
// it runs onCompleteDelegate.
//
// - Each time it is enabled it draws one new digit per word text (the count of word texts is the length
//   of the code) and starts from the first word. A wrong digit starts the same code again from the first
//   word. Keys after the last right digit are ignored until the gate is enabled again.
// - Show(onSuccess) opens the gate found first (the registered instance, an active one, or one among the
//   active scene's root objects' children, inactive ones included) and, once it is passed, closes it and
//   runs onSuccess. A gate that was destroyed runs onSuccess at once. With no gate at all nothing opens
//   and nothing runs (logged): the parents' action stays locked.
// - The router may also open the gate as its ParentalGate page; it then runs whatever delegate is set.
// - Main thread only; the 0.25 s delay is a delayed call on the component.
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Text.h"
#include "platform/engine/ResetRegistry.h"

class ParentalGateScreen : public engine::ScriptBehaviour {
public:
    using OnComplete = std::function<void()>;

    static constexpr float kCompleteDelaySeconds = 0.25f;
    static constexpr std::array<std::string_view, 10> words{"zero", "one", "two",   "three", "four",
                                                            "five", "six", "seven", "eight", "nine"};

    ParentalGateScreen();

    std::vector<engine::Ref<engine::Text>> numberWords;
    engine::Ref<engine::AudioClip> numpadSfx;
    engine::Ref<engine::AudioClip> generalButtonSfx;
    engine::Color defaultColour{0.36f, 0.29f, 0.54f, 1.0f};
    engine::Color correctColour{0.42f, 0.76f, 0.29f, 1.0f};
    OnComplete onCompleteDelegate;
    std::vector<int> requiredNumbers;
    int numberWordIndex = 0;
    bool lockedInput = false;

    static inline engine::Ref<ParentalGateScreen> ParentalGateInstance{};

    static void Show(OnComplete onSuccess);
    void OnNumpadPressed(int digit);
    void OnClosePressed();
    void OnSequenceComplete();
    void OnSequenceFail();
    void Reset();

    // Tests: the digits to ask next time the gate is enabled, instead of random ones.
    static inline std::vector<int> nextDigitsForTests{};
    static void ResetForTests();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void DrawCode();
    static void PlayClip(engine::AudioClip* clip);
};

inline const engine::ResetRegistration registerParentalGateScreenReset{
    engine::ResetStage::AppManagers, "ParentalGateScreen", &ParentalGateScreen::ResetForTests};
