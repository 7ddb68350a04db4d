/*
 * Shows the reason a connection failed and hands control back to the opener through a callback
 * that is used up on closing.
 */
#include "menu/NoConnectionScreen.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/ui/Text.h"

namespace {
const bool registered = engine::MethodRegistry::Register<NoConnectionScreen>("Close", &NoConnectionScreen::Close);
}  // namespace

void NoConnectionScreen::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("descriptionText", descriptionText);
}

void NoConnectionScreen::Initialise(ConnectionFailContext context) {
    context_ = context;
    // Stays null for a value outside the two cases, for example 1, so SetText is skipped.
    const char* message = nullptr;
    if (context == ConnectionFailContext::InitialSetup) message = kInitialSetupMessage;
    if (context == ConnectionFailContext::StoryDownload) message = kStoryDownloadMessage;
    if (engine::Text* text = descriptionText.Get(); text && message) text->SetText(message);
}

void NoConnectionScreen::Init(ConnectionFailContext context, OnClose onClose) {
    Initialise(context);
    onClose_ = std::move(onClose);
}

void NoConnectionScreen::Close() {
    (void)registered;
    // Emptying onClose_ first lets the callback call Init and store a new callback that survives.
    // Hiding comes before the call too, or a reopened page would be hidden again.
    OnClose onClose = std::exchange(onClose_, nullptr);
    gameObject()->SetActive(false);
    if (onClose) onClose();
}
