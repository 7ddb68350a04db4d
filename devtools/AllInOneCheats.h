#pragma once
// AllInOneCheats: the hidden developer menu. Its object carries a CheatUnlocker (the tap-sequence
// recogniser); each entry of `cheatsData` binds one password to the action it runs (a scene-wired call
// list naming one of the actions below). The menu is opened only by entering a password: nothing here has
// a visible way in. Passwords are configuration of the scene that places the menu.
//
// What the shipped flow reads (statics, usable without a menu in the scene):
// - GetTestContent(): the developer test list, kept in the preference "test_content_data" as entries
//   "category,content" joined by "$" (e.g. "container-stories,bundle-moon-lantern$container-books,x").
//   Empty when the preference is unset. CatalogManager reads it on every catalog load from the backend and
//   appends each content id to the container named by its category id. SetTestContent / ClearTestContent
//   change the preference (saved at once) and ask the catalog for a fresh load, so the change shows now.
//   Nothing in these statics is validated: the menu's AddTestContent checks what a tester types.
// - SwitchCatalogVersion(version): stores the catalog version the next catalog request asks for
//   (CatalogManager::SetCatalogVersion) and refreshes the catalog.
// - alwaysShowReviewPopup: false at start; a cheat sets it so that every end of content opens the review
//   chain.
//
// The menu:
// - While enabled it listens to the recogniser on its object: a recognised password runs the call list of
//   the last entry with that password; a failed sequence does nothing.
// - Prompt actions ask through the "CheatEnterTextCanvas" prompt (Resources); an empty answer (Cancel)
//   changes nothing. Refused input shows one line in `statusText` (when set) and in the log.
// - ClearEverything deletes the preferences and only the files and folders the app itself writes in the
//   data folder (AppDataFiles()), never anything else kept there, then quits.
// - Tag actions call the backend's administrative API; the answer is shown in the native alert.
// - Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Text;
}
class ToyData;
class CheatUnlocker;

enum class CheatKeyboardType { Default, NumberPad };

template <>
struct engine::EnumNames<CheatKeyboardType> {
    static constexpr std::string_view names[] = {"Default", "NumberPad"};
};

// One password and the action it runs.
class CheatData {
public:
    std::string password;
    engine::CallList targetMethod;
    void Fields(engine::FieldVisitor& visitor);
};

class AllInOneCheats : public engine::ScriptBehaviour {
public:
    using InputCallback = std::function<void(const std::string&)>;

    static constexpr const char* kTestContentKey = "test_content_data";
    static constexpr const char* TEST_CONTENT_DATA_KEY = kTestContentKey;
    static constexpr const char* kFeaturesDataKey = "tempered_features_data_";
    static constexpr const char* kPromptResource = "CheatEnterTextCanvas";

    static inline bool alwaysShowReviewPopup = false;

    AllInOneCheats() { OptOutOfFrameCalls(); }

    std::vector<CheatData> cheatsData;
    // Where refused input is explained; optional.
    engine::Ref<engine::Text> statusText;
    // The den's toy table, for UnlockAllToys (unset: the den reward rules' table; none: no toy unlocked).
    engine::Ref<ToyData> denData;
    // How many backgrounds the den has, for UnlockAllBackgrounds.
    int backgroundsCount = 0;

    // ---- the shipped flow's statics ----
    static std::string GetTestContent();
    static void SetTestContent(std::string_view entries);
    static void ClearTestContent();
    static void SwitchCatalogVersion(std::string_view version);

    // ---- the recogniser ----
    std::vector<std::string> AllPasswords() const;
    // The call list of the last entry whose password equals this one; nullptr when none does.
    engine::CallList* GetTargetMethod(std::string_view password);
    void OnSeqSuccess(const std::string& password);
    void OnSeqFailed(const std::string& reason);

    // Opens the prompt; its answer (empty for Cancel) goes to callback.
    void GetInputFromUser(const std::string& placeholder, CheatKeyboardType keyboardType, InputCallback callback);

    // ---- actions (prompted ones open the prompt; the *Input forms take the answer) ----
    void SetCatalogVersion();
    void SetCatalog(const std::string& text);
    void SetFeaturesData();
    void SetFeaturesDataInput(const std::string& text);
    void ResetFeaturesData();
    void AddTestContent();
    void AddTestContentInput(const std::string& text);
    void ClearTestContentData();
    void ClearEverything();
    void ForceError();
    void ForceCrash();
    void UnlockAllToys();
    void UnlockAllBackgrounds();
    void ResetUserReviewPopUp();
    void ResetUserReviewPopUpInput(const std::string& text);
    void AlwaysShowReviewPopup();
    void AddPlayerTag();
    void AddPlayerTagInput(const std::string& tag);
    void RemovePlayerTag();
    void RemovePlayerTagInput(const std::string& tag);
    void ShowNativeAlert(const std::string& title, const std::string& message);

    // The entries of the data folder the app writes (file and folder names directly in it); what
    // ClearEverything may delete. A name matching none of these is left alone.
    static bool IsAppDataEntry(const std::string& name);

    static void RegisterMethods();
    void Fields(engine::FieldVisitor& visitor) override;

    // The static flags back to their start values (tests). The preference is left alone.
    static void ResetForTests() { alwaysShowReviewPopup = false; }

protected:
    void Awake() override { RegisterMethods(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowStatus(const std::string& line);
    void ShowChangeScenePopup();

    engine::Ref<CheatUnlocker> unlocker_;
    std::uint64_t successToken_ = 0;
    std::uint64_t failedToken_ = 0;
};

inline const engine::ResetRegistration registerAllInOneCheatsReset{engine::ResetStage::AppManagers, "AllInOneCheats",
                                                                   &AllInOneCheats::ResetForTests};
