#include "catalog/BundleCustomData.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "catalog/CustomDataText.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

namespace QX {

namespace {

// A non-negative decimal number filling `text` (surrounding blanks allowed).
std::optional<std::int32_t> ParseAge(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text.front() < '0' || text.front() > '9') return std::nullopt;  // no signs
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "3-6" as (3, 6); anything else logs and gives nothing.
std::optional<std::pair<std::int32_t, std::int32_t>> StoryAgeRange(std::string_view storyAge) {
    const auto hyphen = storyAge.find('-');
    if (hyphen != std::string_view::npos) {
        const auto low = ParseAge(storyAge.substr(0, hyphen));
        const auto high = ParseAge(storyAge.substr(hyphen + 1));
        if (low && high) return std::make_pair(*low, *high);
    }
    engine::Debug::LogWarningFormat("QX::BundleCustomData: storyAge \"{}\" is not two numbers joined by a hyphen",
                                    storyAge);
    return std::nullopt;
}

bool Holds(const std::vector<std::string>& codes, std::string_view code) {
    return !code.empty() && std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

engine::Result<BundleCustomData> BundleCustomData::Read(std::string_view text, std::string_view owner) {
    return CustomDataText::ReadFields<BundleCustomData>(text, "QX::BundleCustomData", owner);
}

std::string BundleCustomData::GetSceneName() const {
    if (auto chosen = GetTargetSceneData()) return chosen->sceneName;
    return sceneName;
}

std::string BundleCustomData::GetSceneBundleName() const {
    if (auto chosen = GetTargetSceneData()) return chosen->sceneBundleName;
    return sceneBundleName;
}

std::optional<SceneDataV2> BundleCustomData::GetTargetSceneData() const {
    if (sceneDataV2.empty()) return std::nullopt;
    const std::string installed = engine::Application::Version();
    auto appVersion = DottedVersion::Parse(installed);
    if (!appVersion) {
        engine::Debug::LogWarningFormat(
            "QX::BundleCustomData: the app version {} is no version value, scene \"{}\" is "
            "opened: {}",
            installed, sceneName, appVersion.error());
        return std::nullopt;
    }
    return GetTargetSceneData(*appVersion);
}

std::optional<SceneDataV2> BundleCustomData::GetTargetSceneData(const DottedVersion& appVersion) const {
    if (sceneDataV2.empty()) return std::nullopt;
    auto entries = SceneDataV2::ReadList(sceneDataV2);
    if (!entries) {
        engine::Debug::LogWarningFormat(
            "QX::BundleCustomData: sceneDataV2 could not be read, scene \"{}\" is opened: {}", sceneName,
            entries.error());
        return std::nullopt;
    }
    // Entries without a usable minimum version can never be chosen, so they are left out before sorting.
    std::vector<std::pair<DottedVersion, const SceneDataV2*>> versioned;
    for (const SceneDataV2& entry : *entries)
        if (auto minimum = entry.GetMinVersion()) versioned.emplace_back(*minimum, &entry);
    std::stable_sort(versioned.begin(), versioned.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const SceneDataV2* chosen = nullptr;
    for (const auto& [minimum, entry] : versioned)
        if (minimum <= appVersion) chosen = entry;
    if (!chosen) return std::nullopt;
    return *chosen;
}

std::int32_t BundleCustomData::MinStoryAge() const {
    const auto range = StoryAgeRange(storyAge);
    return range ? range->first : 0;
}

std::int32_t BundleCustomData::MaxStoryAge() const {
    const auto range = StoryAgeRange(storyAge);
    return range ? range->second : 0;
}

bool BundleCustomData::IsShownInRegion(std::string_view regionCode) const {
    if (!countriesForbiddenV2.empty()) return !Holds(countriesForbiddenV2, regionCode);
    if (!countriesAllowedV2.empty()) return Holds(countriesAllowedV2, regionCode);
    return true;
}

void BundleCustomData::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("sceneDataV2", sceneDataV2);
    visitor.Field("sceneName", sceneName);
    visitor.Field("sceneBundleName", sceneBundleName);
    visitor.Field("storyAge", storyAge);
    visitor.Field("showOnAndroid", showOnAndroid);
    visitor.Field("isContainMusic", isContainMusic);
    visitor.Field("showOnIOS", showOnIOS);
    visitor.Field("allowToContinue", allowToContinue);
    visitor.Field("allowToReplay", allowToReplay);
    visitor.Field("showOnMac", showOnMac);
    visitor.Field("showOnWindows", showOnWindows);
    visitor.Field("countriesAllowedV2", countriesAllowedV2);
    visitor.Field("countriesForbiddenV2", countriesForbiddenV2);
    visitor.Field("selectionDownloaded", selectionDownloaded);
    visitor.Field("minVersionRequired", minVersionRequired);
    visitor.Field("iconVersion", iconVersion);
    visitor.Field("minVerIOS", minVerIOS);
    visitor.Field("minVerAndroid", minVerAndroid);
    visitor.Field("minVerMac", minVerMac);
    visitor.Field("minVerWin", minVerWin);
    visitor.Field("AudioEpisode", AudioEpisode);
    visitor.Field("AudioEpisodeIndex", AudioEpisodeIndex);
    visitor.Field("similarCategoryCount", similarCategoryCount);
    visitor.Field("AudioNotPlayingCheckBG", AudioNotPlayingCheckBG);
    visitor.Field("downloaded", downloaded);
    visitor.Field("categoryName", categoryName);
    visitor.Field("baseCategory", baseCategory);
}

}  // namespace QX
