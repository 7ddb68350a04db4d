/*
 * Loads the version asset on demand into a shared static reference and searches its records by
 * operating system.
 */
#include "framework/AppVersionsData.h"

#include "platform/serial/Resources.h"

void AppVersionsData::Register() { ConfigAsset::Register<AppVersionsData>("AppVersionsData"); }

void AppVersionsData::CheckForReference() {
    // A failed load leaves the reference absent, so the next call tries again.
    if (appVersionsData) return;
    Register();
    appVersionsData = engine::Resources::Load<AppVersionsData>(kResourcePath);
}

std::optional<VersionInfo> AppVersionsData::GetVersionInfo(OSType osType) const {
    for (const VersionInfo& info : versionsData)
        if (info.oSType == osType) return info;
    return std::nullopt;
}

std::string AppVersionsData::GetMacOSTeamId() {
    CheckForReference();
    if (!appVersionsData) return {};
    const auto info = appVersionsData->GetVersionInfo(OSType::macOS);
    return info ? info->teamId : std::string();
}
