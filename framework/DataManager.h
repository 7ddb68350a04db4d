#pragma once
// DataManager: navigation and screen state that the catalog front end carries between scenes during one
// run, and two text helpers for the synopsis screen.
//
// - Every field is static and lives for the process; nothing here is saved except AvatarIndex, which is a
//   preference. Each field starts at the default below when the app starts (ResetForTests brings them
//   back in tests). The screens named beside a field are the ones that set and clear it.
// - The catalog records are held by value. Their bundles and items are shared records, so a run-time
//   change to a bundle made through CategoryToSubcategoryContainer shows in the catalog tree too.
// - Main thread only.
#include <cstddef>
#include <stack>
#include <string>
#include <string_view>
#include <tuple>

#include "catalog/CatalogBundle.h"
#include "catalog/CatalogContainer.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/ui/Image.h"

class DataManager {
public:
    DataManager() = delete;

    static constexpr std::string_view avatarIndexKey = "avatarIndex";

    // Raised with the new index every time AvatarIndex is set, also to the value it already had.
    static inline engine::Event<int> OnAvatarUpdated;

    // The stored "avatarIndex" (0 when unset). Setting it writes the preference without saving the store
    // and then raises OnAvatarUpdated(value).
    static int AvatarIndex();
    static void SetAvatarIndex(int value);

    // The container the catalog page shows (category buttons and home features set it; back navigation
    // restores it), with the page's sub-level, title and bundle-list key.
    static inline QX::CatalogContainer CategoryToSubcategoryContainer;
    static inline int subLevel = 0;
    static inline std::string subLevelString;
    static inline std::string subKey;
    // The catalog page's own history of (level, title, key); its back action pops while two or more remain.
    static inline std::stack<std::tuple<int, std::string, std::string>> subNavigationStackv;
    // What the sub-category panel last opened; stored in the scene back-stack's entries.
    static inline QX::CatalogContainer LastSelectedContainer;
    static inline int LastSelectedSubLevel = 0;

    // Set when a title is opened from a tile or launched/replayed by the synopsis screen; the story runtime
    // reads and clears it when a story starts.
    static inline bool ShouldRemoveFilter = false;
    // The synopsis screen's continue answer (or the video player's own start); the video player resumes at
    // the saved position when it is set, and clears it.
    static inline bool ContinueVideo = false;
    // The continue answer for the next opened book, interactive story or game (true: resume at the saved
    // paper or step); the book viewer's and the step sequencer's start rules read them.
    static inline bool continue_Book = false;
    static inline bool continue_Interactive = false;
    static inline bool continue_Games = false;
    static inline bool HiideContentPage = false;
    // A catalog tile of a title hidden for the current child was tapped; the already-hidden notice clears it.
    static inline bool HideBAse = false;
    // The bundle of the last catalog tile tap, looked up in the profile's hidden titles.
    static inline QX::CatalogBundle selectedHideBundle;
    static inline bool forgetPassword = false;
    static inline bool isPlayerLoggedIn = true;
    static inline bool isBackbtnPressedFromGettingStarted = false;
    // While a registration is under way a successful login does not fetch the account's server data.
    static inline bool isRegistrationActive = false;
    // Set by the verification popup once the account's address is confirmed.
    static inline bool isEmailVerified = false;
    // The parents' gate acts on these when it is passed (settings button, already-hidden popup); the
    // other two are set by the gate after it hid a title.
    static inline bool On_Setting = false;
    static inline bool HiddenSettingButton = false;
    static inline bool onAlreadyPopUp = false;
    static inline bool AlreadyHiidenPopup = false;
    static inline std::string audioEpisodepath;
    // The image last highlighted on the award and profile screens; the screen that highlights another turns
    // this one back to light grey (229/255 in red, green and blue, alpha 1).
    static inline engine::Ref<engine::Image> tempImg;

    // The limit SetStringUptoHundredCharacters keeps to (its name predates the limit).
    static constexpr std::size_t kDescriptionLimit = 110;

    // Shortens a description for display: drops every line feed, splits on blanks (empty pieces dropped)
    // and keeps whole words while their total length, blanks not counted, stays at or under 110. Every kept
    // word is followed by one blank; a first word longer than 110 gives "". Lengths count UTF-16 units
    // (one per Arabic or Latin letter, two for characters beyond the BMP), not UTF-8 bytes, so Arabic text
    // is cut at the same length as Latin text.
    static std::string SetStringUptoHundredCharacters(std::string_view text);

    // True when the text holds at least one non-blank piece between spaces: false only for "" or spaces.
    static bool CheckStringLength(std::string_view text);

    // Every field back to its start value, listeners of OnAvatarUpdated dropped.
    static void ResetForTests();
};

inline const engine::ResetRegistration registerDataManagerReset{engine::ResetStage::AppManagers, "DataManager",
                                                                &DataManager::ResetForTests};
