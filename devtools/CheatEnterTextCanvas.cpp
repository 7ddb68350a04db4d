#include "devtools/CheatEnterTextCanvas.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

void CheatEnterTextCanvas::Init(const std::string& placeholder, CheatKeyboardType keyboardType,
                                std::function<void(const std::string&)> callback) {
    CompletionCallback = std::move(callback);
    engine::InputField* field = inputField.Get();
    if (!field) return;
    if (auto* text = dynamic_cast<engine::Text*>(field->placeholder())) text->SetText(placeholder);
    field->SetContentType(keyboardType == CheatKeyboardType::NumberPad ? engine::InputField::ContentType::IntegerNumber
                                                                       : engine::InputField::ContentType::Standard);
}

void CheatEnterTextCanvas::Okay() { Finish(inputField ? inputField.Get()->text() : std::string()); }

void CheatEnterTextCanvas::Cancel() { Finish({}); }

void CheatEnterTextCanvas::Finish(const std::string& text) {
    auto callback = std::move(CompletionCallback);
    CompletionCallback = nullptr;
    engine::Object::Destroy(gameObject());
    if (callback) callback(text);
}

void CheatEnterTextCanvas::RegisterMethods() {
    static const bool registered =
        engine::MethodRegistry::Register<CheatEnterTextCanvas>("Okay", &CheatEnterTextCanvas::Okay) &&
        engine::MethodRegistry::Register<CheatEnterTextCanvas>("Cancel", &CheatEnterTextCanvas::Cancel);
    (void)registered;
}

void CheatEnterTextCanvas::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("inputField", inputField);
}
