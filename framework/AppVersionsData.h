#pragma once
// AppVersionsData: the configuration asset "AppVersions" (resources/AppVersions.asset): one version record
// per operating system, with the store identifiers of that build.
//
// - appVersionsData holds the loaded asset; it reads absent until CheckForReference (or GetMacOSTeamId) has
//   loaded it, and again once the Resources cache let it go, so callers load first, then read.
// - A missing or broken asset, or "AppVersions" being some other kind of resource, leaves appVersionsData
//   absent (Resources logs why); the look-ups then answer nothing / the empty string.
// - Main thread only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ConfigAsset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

enum class OSType { iOS = 0, Android = 1, macOS = 2, Windows = 3 };

template <>
struct engine::EnumNames<OSType> {
    static constexpr std::string_view names[] = {"iOS", "Android", "macOS", "Windows"};
};

// One operating system's build: store identifiers and the version shipped there.
struct VersionInfo {
    OSType oSType = OSType::iOS;
    std::string bundleId;
    std::string appleId;
    std::string teamId;
    std::string version;
    int build = 0;

    void Fields(engine::FieldVisitor& v) {
        v.Field("oSType", oSType);
        v.Field("bundleId", bundleId);
        v.Field("appleId", appleId);
        v.Field("teamId", teamId);
        v.Field("version", version);
        v.Field("build", build);
    }
};

class AppVersionsData : public ConfigAsset {
public:
    // Where a build's assets live inside and outside the app package.
    struct AssetsLocationData {
        std::string insideAssetsLocation;
        std::string outsideAssetsLocation;

        AssetsLocationData() = default;
        AssetsLocationData(std::string inside, std::string outside)
            : insideAssetsLocation(std::move(inside)), outsideAssetsLocation(std::move(outside)) {}
    };

    static constexpr std::string_view kResourcePath = "AppVersions";

    AppVersionsData() : ConfigAsset("AppVersionsData") {}

    std::vector<VersionInfo> versionsData;

    // The loaded asset; absent until loaded.
    static inline engine::Ref<AppVersionsData> appVersionsData;

    // Loads "AppVersions" from the shipped resources when appVersionsData is absent.
    static void CheckForReference();
    // The first record for osType of this asset, or nothing; without an argument, the Android record.
    std::optional<VersionInfo> GetVersionInfo(OSType osType) const;
    std::optional<VersionInfo> GetVersionInfo() const { return GetVersionInfo(OSType::Android); }
    // Loads the asset if needed; the macOS record's teamId, or "" when there is none.
    static std::string GetMacOSTeamId();

    // Makes the asset type known to Resources (see ConfigAsset). CheckForReference calls it.
    static void Register();

    void Fields(engine::FieldVisitor& v) override { v.Field("versionsData", versionsData); }
};
