/*
 * Builds the text block that closes a support mail from the backend connection, the app manager
 * and the engine's system queries. Either manager may be absent; its lines are still written, so
 * the layout does not change.
 */
#include "framework/SupportMailDetails.h"

#include "backend/PlayFabManager.h"
#include "framework/ZorlaManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/SystemInfo.h"

const char* BackendVersionName(int value) { return value == 0 ? "Release" : "Development"; }

std::string SupportMailDeviceLines(SupportMailPlayerId playerId) {
    // Without a connection the player id is empty and both backend versions are passed as 0, which
    // reads as "Release"; without an app manager AppVersion shows 0.
    const PlayFabManager* connection = PlayFabManager::Instance();
    const ZorlaManager* app = ZorlaManager::Instance();
    std::string lines;
    if (playerId == SupportMailPlayerId::Included)
        lines += "\nPlyfbID: " + (connection ? connection->PlayFabId : std::string());
    lines += "\nModel: " + engine::SystemInfo::deviceModel();
    lines += "\nOS\t\t\t: " + engine::SystemInfo::operatingSystem();
    lines += "\nGPU\t: " + engine::SystemInfo::graphicsDeviceName();
    lines += "\nGPU Ver\t: " + engine::SystemInfo::graphicsDeviceVersion();
    // The std::string is needed because two character pointers cannot be joined with +.
    lines += std::string("\nPFVersion\t: ") +
             BackendVersionName(connection ? static_cast<int>(connection->catalogVersion) : 0);
    lines +=
        std::string("\nAVersion\t: ") + BackendVersionName(connection ? static_cast<int>(connection->awsVersion) : 0);
    lines += "\nAppVersion\t: " + std::to_string(app ? app->Version : 0);
    lines += "\nAppBuild\t: " + engine::Application::Version();
    lines += std::string("\nDvBuild\t: ") + (engine::Application::IsDevelopmentBuild() ? "True" : "False");
    return lines;
}
