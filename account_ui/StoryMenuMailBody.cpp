/*
 * Assembles the mail by appending to one string from top to bottom, reading the two manager
 * singletons and the engine's device queries at the moment of the call. Either manager may be
 * absent: its lines then carry a default value and keep their place, so which lines appear depends
 * on playerId alone.
 */
#include "account_ui/StoryMenuMailBody.h"

#include "backend/PlayFabManager.h"
#include "framework/ZorlaManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/SystemInfo.h"

namespace {
// Zero reads "Release" and any other value "Development". Build passes 0 when there is no
// connection, so that case reads "Release" too.
const char* VersionName(int value) { return value == 0 ? "Release" : "Development"; }
}  // namespace

std::string StoryMenuMailBody::Build(PlayerId playerId) {
    const std::string rule(27, '_');
    const PlayFabManager* connection = PlayFabManager::Instance();
    const ZorlaManager* app = ZorlaManager::Instance();
    std::string body = "\n\n\n\n" + rule + "\n\n";
    body +=
        "<i>Details about your device below will help us understand and fix any bugs and errors in the app.\n"
        "Please do not delete or change them. \nThank you.</i>\n";
    // Without a connection the label still appears, with nothing after it.
    if (playerId == PlayerId::Included) body += "\nPlyfbID: " + (connection ? connection->PlayFabId : std::string());
    body += "\nModel: " + engine::SystemInfo::deviceModel();
    body += "\nOS\t\t\t: " + engine::SystemInfo::operatingSystem();
    body += "\nGPU\t: " + engine::SystemInfo::graphicsDeviceName();
    body += "\nGPU Ver\t: " + engine::SystemInfo::graphicsDeviceVersion();
    body += std::string("\nPFVersion\t: ") + VersionName(connection ? static_cast<int>(connection->catalogVersion) : 0);
    body += std::string("\nAVersion\t: ") + VersionName(connection ? static_cast<int>(connection->awsVersion) : 0);
    body += "\nAppVersion\t: " + std::to_string(app ? app->Version : 0);
    body += "\nAppBuild\t: " + engine::Application::Version();
    body += std::string("\nDvBuild\t: ") + (engine::Application::IsDevelopmentBuild() ? "True" : "False");
    body += "\n" + rule;
    return body;
}
