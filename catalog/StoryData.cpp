/*
 * Turns the custom data text of a story into a StoryData in one pass: the text is parsed once,
 * each key is pulled out by ReadText or ReadList, and a failed read fails the whole parse. Both
 * readers leave their target untouched for an absent or null key, so the defaults of StoryData
 * stand.
 */
#include "catalog/StoryData.h"

#include <nlohmann/json.hpp>

#include "platform/store/JsonText.h"

namespace {

using nlohmann::json;

// A text field: strings as they are, numbers and bools as their JSON text, null or absent as empty.
engine::Status ReadText(const json& object, const char* key, std::string& out, bool* present = nullptr) {
    const auto found = object.find(key);
    if (found == object.end()) return {};
    // Set before the null test, so a key written as null counts as present with an empty text,
    // unlike a key that is absent.
    if (present) *present = true;
    if (found->is_null()) return {};
    if (found->is_string()) {
        out = found->get<std::string>();
        return {};
    }
    if (found->is_number() || found->is_boolean()) {
        out = found->dump();
        return {};
    }
    return engine::Error(std::string("'") + key + "' is not a text");
}

engine::Status ReadList(const json& object, const char* key, std::vector<std::string>& out) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    if (!found->is_array()) return engine::Error(std::string("'") + key + "' is not a list");
    for (const json& entry : *found) {
        if (!entry.is_string()) return engine::Error(std::string("'") + key + "' holds an entry that is not a text");
        out.push_back(entry.get<std::string>());
    }
    return {};
}

}  // namespace

engine::Result<StoryData> StoryData::Parse(std::string_view customData) {
    StoryData data;
    // Blank text has to leave here, because the parser would reject it as invalid JSON.
    if (customData.find_first_not_of(" \t\r\n") == std::string_view::npos) return data;
    const engine::Result<json> document = engine::JsonText::Parse(customData);
    if (!document) return engine::Error("custom data is not valid JSON: " + document.error());
    const json& parsed = *document;
    if (!parsed.is_object()) return engine::Error("custom data is not a JSON object");
    // The braced list runs the reads in the order written and finishes all of them before the loop
    // looks at the first result. With two bad keys the error therefore names the one listed first
    // here, not the first in the text.
    for (engine::Status read :
         {ReadText(parsed, "sceneName", data.sceneName), ReadText(parsed, "sceneBundleName", data.sceneBundleName),
          ReadText(parsed, "storyAge", data.storyAge), ReadText(parsed, "minVersionRequired", data.minVersionRequired),
          ReadText(parsed, "minAppVersionRequired", data.minAppVersionRequired),
          ReadText(parsed, "showOnAndroid", data.showOnAndroid, &data.hasShowOnAndroid),
          ReadText(parsed, "showOnIOS", data.showOnIOS, &data.hasShowOnIOS),
          ReadText(parsed, "allowToContinue", data.allowToContinue),
          ReadText(parsed, "isContainMusic", data.isContainMusic, &data.hasIsContainMusic),
          ReadText(parsed, "allowToReplay", data.allowToReplay),
          ReadList(parsed, "CountriesAllowed", data.CountriesAllowed),
          ReadList(parsed, "CountriesForbidden", data.CountriesForbidden)}) {
        if (!read) return engine::Error(read.error());
    }
    return data;
}
