/*
 * The first instance constructed registers Open by name, and Open passes the titles and an answer
 * callback to the popup it showed.
 */
#include "devtools/PopupPreview.h"

#include "framework/PopupManager.h"
#include "framework/TwoButtonPopup.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"

PopupPreview::PopupPreview() {
    OptOutOfFrameCalls();
    static const bool registered = engine::MethodRegistry::Register<PopupPreview>("Open", &PopupPreview::Open);
    (void)registered;
}

void PopupPreview::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("popupName", popupName);
    visitor.Field("mainTitle", mainTitle);
    visitor.Field("noTitle", noTitle);
    visitor.Field("yesTitle", yesTitle);
    visitor.Field("answerText", answerText);
}

void PopupPreview::Open() {
    Popup* popup = PopupManager::ShowPopup(popupName, nullptr);
    // A null popup and one of another type both cast to null, so neither gets titles or a
    // callback.
    auto* question = dynamic_cast<TwoButtonPopup*>(popup);
    if (!question) return;
    const engine::Ref<engine::Text> answer = answerText;
    // The callback copies the label reference and the name instead of capturing `this`, so it can
    // still run after this component is gone.
    question->Init(mainTitle, noTitle, yesTitle, [answer, name = popupName](bool yes) {
        const char* said = yes ? "Yes" : "No";
        engine::Debug::Log("PopupPreview: " + name + " answered " + said);
        if (engine::Text* text = answer.Get()) text->SetText(said);
    });
}
