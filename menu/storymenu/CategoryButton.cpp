/*
 * Ties a menu button to one category: Initialise stores it and labels the button, and OnClick
 * passes the same shared pointer to the router. Initialise may be called again to reuse the button
 * for another category.
 */
#include "menu/storymenu/CategoryButton.h"

#include <exception>

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "catalog/Category.h"
#include "framework/AudioManager.h"
#include "menu/ScreenManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/ui/Text.h"

namespace {
const bool registered = engine::MethodRegistry::Register<CategoryButton>("OnClick", &CategoryButton::OnClick);
}  // namespace

void CategoryButton::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("categoryNameText", categoryNameText);
    visitor.Field("clickSfx", clickSfx);
}

void CategoryButton::Initialise(std::shared_ptr<Category> newCategory) {
    (void)registered;
    category = std::move(newCategory);
    // A null category blanks the label, so a reused button does not keep its former name.
    if (engine::Text* text = categoryNameText.Get()) text->SetText(category ? category->name : std::string());
}

void CategoryButton::OnClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(clickSfx.Get());
    if (ScreenManager* router = ScreenManager::Instance()) router->ShowStoryScreen(category);
    // Tracking comes last and its standard exceptions end here as a warning, so a failure to send
    // neither blocks the screen change nor escapes the click handler.
    try {
        if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
            analytics->TrackEvent(
                AnalyticsEvent("CategoryOnSelect").Add({"CategoryName", category ? category->name : std::string()}),
                true);
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("CategoryButton: CategoryOnSelect not sent: ") + error.what());
    }
}
