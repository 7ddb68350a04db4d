#pragma once
// CheatEnterTextCanvas: the developer menu's text prompt (the template "CheatEnterTextCanvas" in
// Resources): an input field, and Okay and Cancel buttons whose clicks call Okay and Cancel.
//
// - Init sets the placeholder (when the field's placeholder is a Text), the keyboard kind (a number pad
//   only lets digits in) and the callback.
// - Okay hands the typed text to the callback, Cancel an empty text; either destroys the prompt, and the
//   callback runs at most once. Destroying the prompt otherwise drops the callback unrun.
// - Main thread only.
#include <functional>
#include <string>

#include "devtools/AllInOneCheats.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class InputField;
}

class CheatEnterTextCanvas : public engine::ScriptBehaviour {
public:
    CheatEnterTextCanvas() { OptOutOfFrameCalls(); }

    engine::Ref<engine::InputField> inputField;
    std::function<void(const std::string&)> CompletionCallback;

    void Init(const std::string& placeholder, CheatKeyboardType keyboardType,
              std::function<void(const std::string&)> callback);
    void Okay();
    void Cancel();

    static void RegisterMethods();
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override { RegisterMethods(); }
    void OnDestroy() override { CompletionCallback = nullptr; }

private:
    void Finish(const std::string& text);
};
