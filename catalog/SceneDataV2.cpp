/*
 * Turns a JSON array text into scene entries. ReadList checks the shape and passes each object to
 * FromJson, which copies the texts unchecked; a minimum version is parsed only when GetMinVersion
 * asks, so a malformed one does not fail the list.
 */
#include "catalog/SceneDataV2.h"

#include <fmt/format.h>

#include "platform/store/JsonReader.h"

namespace QX {

std::optional<DottedVersion> SceneDataV2::GetMinVersion() const {
    auto parsed = DottedVersion::Parse(minVerAndroid);
    if (!parsed) return std::nullopt;
    return *parsed;
}

SceneDataV2 SceneDataV2::FromJson(const engine::JsonValue& entry) {
    SceneDataV2 data;
    data.sceneName = entry.GetString("sceneName");
    data.sceneBundleName = entry.GetString("sceneBundleName");
    data.minVerIOS = entry.GetString("minVerIOS");
    data.minVerAndroid = entry.GetString("minVerAndroid");
    data.minVerMac = entry.GetString("minVerMac");
    data.minVerWin = entry.GetString("minVerWin");
    return data;
}

engine::Result<std::vector<SceneDataV2>> SceneDataV2::ReadList(std::string_view text) {
    auto parsed = engine::JsonReader::Parse(text);
    if (!parsed) return engine::Error(parsed.error());
    if (!parsed->IsArray()) return engine::Error("expected an array of scene entries");
    std::vector<SceneDataV2> entries;
    const std::vector<engine::JsonValue> items = parsed->Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // One bad entry fails the whole list and drops the entries already converted: for [{}, 5]
        // the error names entry [1], as the index counts from zero.
        if (!items[i].IsObject()) return engine::Error(fmt::format("entry [{}] is not an object", i));
        entries.push_back(FromJson(items[i]));
    }
    return entries;
}

}  // namespace QX
