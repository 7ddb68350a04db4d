#include "account_ui/DevScreen.h"

#include <string>

#include "backend/PlayFabManager.h"
#include "framework/ZorlaManager.h"
#include "platform/engine/Application.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {
const char* VersionName(int value) { return value == 0 ? "Release" : "Development"; }
}  // namespace

void DevScreen::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("Playfab", Playfab);
    visitor.Field("AWS", AWS);
    visitor.Field("AppVersion", AppVersion);
    visitor.Field("AppBuild", AppBuild);
    visitor.Field("DevBuild", DevBuild);
}

void DevScreen::OnEnable() {
    const PlayFabManager* connection = PlayFabManager::Instance();
    const ZorlaManager* app = ZorlaManager::Instance();
    if (engine::Text* text = Playfab.Get())
        text->SetText(VersionName(connection ? static_cast<int>(connection->catalogVersion) : 0));
    if (engine::Text* text = AWS.Get())
        text->SetText(VersionName(connection ? static_cast<int>(connection->awsVersion) : 0));
    if (engine::Text* text = AppVersion.Get()) text->SetText(std::to_string(app ? app->Version : 0));
    if (engine::Text* text = AppBuild.Get()) text->SetText(engine::Application::Version());
    if (engine::Toggle* toggle = DevBuild.Get()) toggle->SetIsOn(engine::Application::IsDevelopmentBuild());
}
