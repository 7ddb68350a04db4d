#pragma once
// UnlockBackgroundsPopUp: the den's locked-item popup: what the toy or background needs and how far the
// child got, as "( progress/target )". It fades its backdrop in and pops its body up when enabled; OK
// (the first press only) shrinks the body, fades the backdrop out and destroys the popup. While enabled it
// fills itself for a tapped background (DenManager::BackgroundIndex). Main thread only.
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class UnlockBackgroundsPopUp : public engine::ScriptBehaviour {
public:
    UnlockBackgroundsPopUp() { OptOutOfFrameCalls(); }

    engine::Ref<engine::GameObject> popUp;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> progress;
    engine::Ref<engine::Button> okButton;
    bool hasPressed = false;

    void Fields(engine::FieldVisitor& visitor) override;

    void SetData(const std::string& title, const std::string& message, int target, int progressCount);
    void SetDescription(int index);
    void OnPressOkButton();

    static std::string ProgressText(int progressCount, int target);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Event<int>::Token token_ = 0;
    bool subscribed_ = false;
};
