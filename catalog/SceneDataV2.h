#pragma once
// QX::SceneDataV2: one version-dependent scene choice of a bundle (an entry of its custom data's
// sceneDataV2 JSON array). Only minVerAndroid is read on this platform; the other minimum versions are
// carried as they came. Empty texts stand for keys the entry left out.
//
// - The array is read with the general JSON reader each time a scene is chosen: keys match without
//   regard to letter case, absent keys (and values that are not texts) read as empty.
// - ReadList gives an error (it does not log) for text that is not JSON, not an array, or holds an entry
//   that is not an object.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/DottedVersion.h"
#include "platform/store/JsonValue.h"
#include "platform/store/Result.h"

namespace QX {

struct SceneDataV2 {
    std::string sceneName;
    std::string sceneBundleName;
    std::string minVerIOS;
    std::string minVerAndroid;
    std::string minVerMac;
    std::string minVerWin;

    // minVerAndroid as a version value; nothing when it is absent or not a version.
    std::optional<DottedVersion> GetMinVersion() const;

    static SceneDataV2 FromJson(const engine::JsonValue& entry);
    static engine::Result<std::vector<SceneDataV2>> ReadList(std::string_view text);
};

}  // namespace QX
