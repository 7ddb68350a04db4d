/*
 * Keeps the avatar choice in the preferences, shortens description text and resets the shared
 * static state. The text helpers share one splitter: the shortening measures its pieces one by
 * one, while the length check asks only whether there are any.
 */
#include "framework/DataManager.h"

#include <vector>

#include "platform/engine/Preferences.h"
#include "platform/render/Utf8.h"

namespace {

// The pieces are views into text, which must outlive them. With two blanks between "a" and "b" the
// middle piece is empty and skipped, leaving "a" and "b".
std::vector<std::string_view> SplitOnBlanks(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // At the end of the text start becomes size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// Length in UTF-16 code units, the way the description limit was first measured.
std::size_t Utf16Length(std::string_view word) {
    std::size_t units = 0;
    for (char32_t codePoint : engine::Utf8::Decode(word)) units += codePoint > 0xFFFF ? 2 : 1;
    return units;
}

}  // namespace

int DataManager::AvatarIndex() { return engine::Preferences::GetInt(avatarIndexKey, 0); }

void DataManager::SetAvatarIndex(int value) {
    engine::Preferences::SetInt(avatarIndexKey, value);
    // The preference is written first, so a listener that calls AvatarIndex() already reads the
    // new value.
    if (!OnAvatarUpdated.Empty()) OnAvatarUpdated.Invoke(value);
}

std::string DataManager::SetStringUptoHundredCharacters(std::string_view text) {
    std::string withoutLineFeeds;
    withoutLineFeeds.reserve(text.size());
    // Line feeds go without a blank in their place, so words parted only by a line feed count as
    // one word below.
    for (char c : text)
        if (c != '\n') withoutLineFeeds.push_back(c);

    std::string result;
    std::size_t total = 0;
    for (std::string_view word : SplitOnBlanks(withoutLineFeeds)) {
        total += Utf16Length(word);
        // Stops at the first word that does not fit, even if a later one would: lengths 60, 50, 1
        // give totals 60, 110, 111, so two words are kept.
        if (total > kDescriptionLimit) break;
        result.append(word);
        result.push_back(' ');
    }
    return result;
}

bool DataManager::CheckStringLength(std::string_view text) { return !SplitOnBlanks(text).empty(); }

// The start values are repeated here by hand, so a field added to the header needs a line here
// too. The stored avatar preference is left alone.
void DataManager::ResetForTests() {
    OnAvatarUpdated.Clear();
    CategoryToSubcategoryContainer = {};
    subLevel = 0;
    subLevelString.clear();
    subKey.clear();
    subNavigationStackv = {};
    LastSelectedContainer = {};
    LastSelectedSubLevel = 0;
    ShouldRemoveFilter = false;
    ContinueVideo = false;
    continue_Book = false;
    continue_Interactive = false;
    continue_Games = false;
    HiideContentPage = false;
    HideBAse = false;
    selectedHideBundle = {};
    forgetPassword = false;
    // The one flag that starts as true.
    isPlayerLoggedIn = true;
    isBackbtnPressedFromGettingStarted = false;
    isRegistrationActive = false;
    isEmailVerified = false;
    On_Setting = false;
    HiddenSettingButton = false;
    onAlreadyPopUp = false;
    AlreadyHiidenPopup = false;
    audioEpisodepath.clear();
    tempImg = {};
}
