#pragma once
// Bundle_VersionDataGroup: the server version of each content scene, from the title-data key
// "addressable_version": {"bundles": [{"key": "MoonLantern", "id": 3}, ...]}. The remote-configuration
// manager keeps only the list; the scene-bundle downloader compares these versions with the ones on the
// device.
//
// - ServerVersion is the one lookup: exact, case-sensitive comparison in list order, the first match
//   wins, and a key that is not listed is version -1 (so any stored version counts as current).
// - Plain data; read and written through RemoteConfigRecord, member names exactly as the fields are named.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/RefField.h"

struct Bundle_Version {
    std::string key;  // the scene-content key of a catalog bundle
    int id = 0;       // the version of that scene content on the server

    void Fields(engine::FieldVisitor& v) {
        v.Field("key", key);
        v.Field("id", id);
    }
};

struct Bundle_VersionDataGroup {
    // The version a key is given when the list does not name it.
    static constexpr int kUnlisted = -1;

    std::vector<Bundle_Version> bundles;

    void Fields(engine::FieldVisitor& v) { v.Field("bundles", bundles); }

    // The id of the first entry of `bundles` whose key is exactly `key`, else kUnlisted.
    static int ServerVersion(const std::vector<Bundle_Version>& bundles, std::string_view key) {
        for (const Bundle_Version& bundle : bundles)
            if (bundle.key == key) return bundle.id;
        return kUnlisted;
    }
};
