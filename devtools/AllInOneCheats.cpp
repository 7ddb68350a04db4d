/*
 * Turns recognised passwords into developer actions and carries them out. On enable it hands its
 * passwords to the recogniser on the same object and subscribes to its events; a success looks up
 * the matching call list, which reaches the actions by the names registered at the end. Prompted
 * actions work in two steps: one opens the text prompt, and its callback passes the answer to the
 * matching Input method, where it is checked. Results go to preferences, the catalog, the current
 * profile or account, or the backend. Callbacks hold a Ref to the menu and look it up again when
 * they run, because an answer can arrive after the menu is gone.
 */
#include "devtools/AllInOneCheats.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "backend/BackendClient.h"
#include "backend/PlayerDataManager.h"
#include "catalog/CatalogManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "devtools/BatchCreateUsers.h"
#include "devtools/CheatEnterTextCanvas.h"
#include "devtools/CheatUnlocker.h"
#include "framework/QXAlertView.h"
#include "account_ui/NativePopup.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"
#include "platform/serial/Instantiate.h"
#include "platform/serial/Resources.h"
#include "platform/services/CrashReporter.h"
#include "platform/ui/Text.h"
#include "rewards/DenFeatureUnlocking.h"
#include "rewards/ToyData.h"

namespace {

// A developer change shows at once: the catalog loads again with it (a load already running keeps its
// own data; the change shows at the next refresh then).
void RefreshCatalog() {
    // Callers store their change before calling this, since the new load reads it. Without a
    // catalog manager nothing is reloaded, and the stored value waits for the next load.
    if (CatalogManager* catalog = CatalogManager::SharedManager()) catalog->RefreshCatalogData();
}

// Keeps empty pieces: "a,,b" gives "a", "" and "b", and a trailing separator gives a last empty
// piece. Empty text gives one empty piece, so the result has at least one element and callers may
// read the first without a check.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        // With no separator left the count is npos, which takes the rest of the text; this last
        // piece is added before the return below.
        pieces.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

// Cuts spaces, tabs and line ends at both ends and leaves those inside alone. Text made of blanks
// alone comes back empty, which callers treat as no answer.
std::string Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// Accepts the text only when all of it is one number: "12" gives 12 and "-3" gives -3, while
// "12a", "+5" and " 5" give nothing, as from_chars skips neither blanks nor a plus sign.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for int sets the error code, and text left over after the digits shows as
    // an end before the end of the text. Both count as no number rather than as a partial value.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

void CheatData::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("password", password);
    visitor.Field("targetMethod", targetMethod);
}

// ---- the shipped flow's statics ----

std::string AllInOneCheats::GetTestContent() {
    // An unset preference and a stored empty list look the same to callers, so AddTestContentInput
    // needs only one check for "nothing stored yet".
    if (!engine::Preferences::HasKey(kTestContentKey)) return {};
    return engine::Preferences::GetString(kTestContentKey);
}

// Replaces the whole list. To add an entry, a caller reads the old list first and passes both
// joined, as AddTestContentInput does.
void AllInOneCheats::SetTestContent(std::string_view entries) {
    engine::Preferences::SetString(kTestContentKey, entries);
    (void)engine::Preferences::Save();  // a failure is logged by Preferences and retried at the next save
    RefreshCatalog();
}

void AllInOneCheats::ClearTestContent() {
    engine::Preferences::DeleteKey(kTestContentKey);
    (void)engine::Preferences::Save();
    RefreshCatalog();
}

// The version is stored before the refresh so that the new request already asks for it. SetCatalog
// stores a version too but starts no refresh.
void AllInOneCheats::SwitchCatalogVersion(std::string_view version) {
    CatalogManager::SetCatalogVersion(std::string(version));
    RefreshCatalog();
}

// ---- the recogniser ----

void AllInOneCheats::OnEnable() {
    // The recogniser is looked up at each enable and kept in a Ref, so OnDisable can tell whether
    // it still exists.
    unlocker_ = engine::Ref<CheatUnlocker>(gameObject()->GetComponent<CheatUnlocker>());
    CheatUnlocker* unlocker = unlocker_.Get();
    if (!unlocker) {
        engine::Debug::LogWarning("AllInOneCheats: no CheatUnlocker on the menu's object; no password opens it");
        return;
    }
    // The recogniser gets a list of the passwords as they are now; entries added to cheatsData
    // later reach it at the next enable.
    unlocker->AllPasswords = AllPasswords();
    engine::Ref<AllInOneCheats> self(this);
    // The tokens returned here are the handles OnDisable needs to take these two listeners off.
    // Without that, each further enable would add another pair and one password would run its
    // action several times.
    successToken_ = unlocker->SeqSuccess.Add([self](const std::string& password) {
        if (AllInOneCheats* cheats = self.Get()) cheats->OnSeqSuccess(password);
    });
    failedToken_ = unlocker->SeqFailed.Add([self](const std::string& reason) {
        if (AllInOneCheats* cheats = self.Get()) cheats->OnSeqFailed(reason);
    });
}

// Undoes OnEnable. If no recogniser was found, or it has been destroyed since, there is nothing to
// unsubscribe from and the tokens are not used.
void AllInOneCheats::OnDisable() {
    if (CheatUnlocker* unlocker = unlocker_.Get()) {
        unlocker->SeqSuccess.Remove(successToken_);
        unlocker->SeqFailed.Remove(failedToken_);
    }
    unlocker_ = {};
}

// One password per entry, in the order of cheatsData; duplicates stay in.
std::vector<std::string> AllInOneCheats::AllPasswords() const {
    std::vector<std::string> passwords;
    for (const CheatData& entry : cheatsData) passwords.push_back(entry.password);
    return passwords;
}

// Searching from the back makes a later entry override an earlier one: with A, B, A in the list,
// "A" finds the third. The pointer leads into cheatsData, so use it at once and do not keep it
// across a change of that list.
engine::CallList* AllInOneCheats::GetTargetMethod(std::string_view password) {
    for (auto entry = cheatsData.rbegin(); entry != cheatsData.rend(); ++entry)
        if (entry->password == password) return &entry->targetMethod;
    return nullptr;
}

void AllInOneCheats::OnSeqSuccess(const std::string& password) {
    // No password in the log: the line would reach the hosted log service.
    if (engine::CallList* target = GetTargetMethod(password)) target->Invoke();
}

void AllInOneCheats::OnSeqFailed(const std::string&) {}

void AllInOneCheats::GetInputFromUser(const std::string& placeholder, CheatKeyboardType keyboardType,
                                      InputCallback callback) {
    // Each step yields null when the one before it failed, so the single test of canvas below
    // covers a missing resource, a failed copy and a prompt without the component.
    engine::GameObject* templ = engine::Resources::Load<engine::GameObject>(kPromptResource);
    engine::GameObject* prompt = templ ? engine::Instantiate(templ) : nullptr;
    CheatEnterTextCanvas* canvas = prompt ? prompt->GetComponent<CheatEnterTextCanvas>() : nullptr;
    if (!canvas) {
        engine::Debug::LogError("AllInOneCheats: the text prompt could not be opened");
        // A prompt that was created but has no canvas component could never answer, so it is
        // removed again. The callback is not called on this path.
        if (prompt) engine::Object::Destroy(prompt);
        return;
    }
    canvas->Init(placeholder, keyboardType, std::move(callback));
}

void AllInOneCheats::ShowStatus(const std::string& line) {
    engine::Debug::Log("AllInOneCheats: " + line);
    if (engine::Text* text = statusText.Get()) text->SetText(line);
}

void AllInOneCheats::ShowChangeScenePopup() {
    // Shared by the two feature data actions, which write preferences and reload nothing
    // themselves.
    NativePopup::ShowInformativePopup("Change Scene", "Change scene to see updated data", "Ok", {});
}

// ---- catalog version ----

void AllInOneCheats::SetCatalogVersion() {
    // The prompt answers later, when this menu may have been destroyed. The lambda therefore
    // captures a Ref, not this, and drops the answer if the menu is gone; the other prompted
    // actions follow the same pattern.
    engine::Ref<AllInOneCheats> self(this);
    GetInputFromUser("Enter Catalog Name to use", CheatKeyboardType::Default, [self](const std::string& text) {
        if (AllInOneCheats* cheats = self.Get()) cheats->SetCatalog(text);
    });
}

void AllInOneCheats::SetCatalog(const std::string& text) {
    // A cancelled or blank answer must not replace the stored version.
    if (Trimmed(text).empty()) return;
    CatalogManager::SetCatalogVersion(text);
    // Nothing is refreshed here, so the popup tells the tester that a restart is needed.
    NativePopup::ShowInformativePopup(
        "Catalog Version Changed",
        "Catalog version updated to " + text + ". Restart the app to download content from updated catalog.", "Ok", {});
}

// ---- feature data ----

void AllInOneCheats::SetFeaturesData() {
    engine::Ref<AllInOneCheats> self(this);
    GetInputFromUser("Enter feature index and key", CheatKeyboardType::Default, [self](const std::string& text) {
        if (AllInOneCheats* cheats = self.Get()) cheats->SetFeaturesDataInput(text);
    });
}

// Takes a list of index~key pairs: "0~abc,2~xyz" stores "abc" under tempered_features_data_0 and
// "xyz" under tempered_features_data_2. A malformed pair is skipped and the others still count.
void AllInOneCheats::SetFeaturesDataInput(const std::string& text) {
    if (text.empty()) return;
    for (const std::string& piece : Split(Trimmed(text), ',')) {
        const std::vector<std::string> parts = Split(piece, '~');
        // A piece without "~" has no key to store. With more than one "~" the parts after the
        // second are ignored: "1~a~b" stores "a".
        if (parts.size() < 2) continue;
        // Trimming was done on the whole answer, not on each piece, so in "0~a, 1~b" the index "
        // 1" is no number and that pair is skipped.
        const std::optional<int> index = ParseInt(parts[0]);
        if (!index) continue;
        engine::Preferences::SetString(kFeaturesDataKey + std::to_string(*index), parts[1]);
    }
    (void)engine::Preferences::Save();
    ShowChangeScenePopup();
}

void AllInOneCheats::ResetFeaturesData() {
    // The end is included, so four keys go: indexes 0, 1, 2 and 3.
    for (int index = 0; index <= 3; ++index) engine::Preferences::DeleteKey(kFeaturesDataKey + std::to_string(index));
    (void)engine::Preferences::Save();
    ShowChangeScenePopup();
}

// ---- test content ----

void AllInOneCheats::AddTestContent() {
    engine::Ref<AllInOneCheats> self(this);
    GetInputFromUser("category,content", CheatKeyboardType::Default, [self](const std::string& text) {
        if (AllInOneCheats* cheats = self.Get()) cheats->AddTestContentInput(text);
    });
}

void AllInOneCheats::AddTestContentInput(const std::string& text) {
    if (text.empty()) return;
    // The stored list is split at "$" between entries and at "," inside one, so a piece may hold neither.
    const std::vector<std::string> pieces = Split(text, ',');
    // Too few pieces get their own message, because the format itself was not understood; the
    // check further down deals with answers that have a comma but break another rule. Either way
    // the stored list stays as it was.
    if (pieces.size() < 2) {
        ShowStatus("test content needs \"category,content\"; nothing added");
        return;
    }
    const std::string& category = pieces[0];
    const std::string& content = pieces[1];
    // Refuses "a,b,c" for its third piece, ",b" and "a," for an empty one, and "a$b,c" because the
    // "$" would later be read as the start of a new entry.
    if (pieces.size() > 2 || category.empty() || content.empty() || text.find('$') != std::string::npos) {
        ShowStatus("test content needs one category and one content id, without \"$\"; nothing added");
        return;
    }
    const std::string old = GetTestContent();
    // The first entry goes in without a leading "$": an empty list plus "c1,x" gives "c1,x", and
    // adding "c2,y" gives "c1,x$c2,y". Duplicates are not looked for, so the same pair typed twice
    // is stored twice.
    SetTestContent(old.empty() ? category + "," + content : old + "$" + category + "," + content);
    ShowStatus("test content added: " + category + "," + content);
}

// The member form of the static ClearTestContent. Call lists reach it as "ClearTestContent", the
// name it has in RegisterMethods.
void AllInOneCheats::ClearTestContentData() { ClearTestContent(); }

// ---- wiping ----

bool AllInOneCheats::IsAppDataEntry(const std::string& name) {
    // The array size has to match the list: with more names it does not compile, and with fewer
    // the spare elements are empty names. Add a name here when the app starts to write a new file
    // or folder, or ClearEverything will leave it behind. For a temporary the real name is cut out
    // and tested again: ".prefs.json.tmp-12-3" becomes "prefs.json" and matches, while
    // ".notes.tmp-1-1" becomes "notes" and does not.
    static const std::array<std::string_view, 22> kNames = {
        "prefs.json", "prefs.json.corrupt", engine::CrashReporter::kFileName, "analytics.jsonl", "device_id",
        "cachedStories.json", "AudioClipInfosData.json", "cache_catalog.json", "cache_title_data.json",
        "remoteData.json", "cachedAppTips.json", "manifest.bytes", "PlayerProfileList.json", "PlayerAccountInfo.json",
        "qx_local_profiles.json", "qx_pending_account.json",
        // folders
        "bundles", "content", "Images", "WordFun", "ScrollContent", BatchCreateUsers::kOperatorFileName};
    if (std::find(kNames.begin(), kNames.end(), name) != kNames.end()) return true;
    // The local database and its journals ("zorla.db", "zorla.db-wal", ...).
    if (name.starts_with("zorla.db")) return true;
    // Downloaded story files and title icons.
    if (name.ends_with(".bytes")) return true;
    // Temporaries of interrupted saves: ".<file name>.tmp-<pid>-<counter>".
    if (name.starts_with(".") && name.find(".tmp-") != std::string::npos)
        return IsAppDataEntry(name.substr(1, name.find(".tmp-") - 1));
    // An unknown name is kept by default, so files that others put in the folder survive.
    return false;
}

void AllInOneCheats::ClearEverything() {
    // The preferences are emptied and saved first, so that the prefs.json spared in the loop below
    // is already the empty one.
    engine::Preferences::DeleteAll();
    (void)engine::Preferences::Save();
    const std::filesystem::path folder = engine::Application::PersistentDataPath();
    // With an error code the iterator does not throw when the folder is missing or unreadable; the
    // loop then has no entries and the app still quits.
    std::error_code error;
    int removed = 0, kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The name is tested on its own because IsAppDataEntry lists prefs.json as app data and
        // would let it be deleted.
        if (name == "prefs.json" || !IsAppDataEntry(name)) {
            ++kept;  // the emptied preferences stay as the saved, empty file
            continue;
        }
        std::error_code removeError;
        // Deletes a file, or a folder with all its contents; only the top-level name was tested.
        // One failure is logged and the loop goes on, and that entry is counted neither as deleted
        // nor as left.
        std::filesystem::remove_all(entry.path(), removeError);
        if (removeError)
            engine::Debug::LogWarningFormat("AllInOneCheats: could not delete {}: {}", name, removeError.message());
        else
            ++removed;
    }
    engine::Debug::LogFormat("AllInOneCheats: cleared the app's data ({} entries deleted, {} left)", removed, kept);
    engine::Application::Quit();
}

// ---- crash reports ----

void AllInOneCheats::ForceError() {
    // The local time goes into the message so that a tester can tell one test report from another.
    // The app keeps running, unlike after ForceCrash.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    engine::CrashReporter::RecordException(fmt::format("QX Test Crash, please ignore at {:%Y-%m-%d %H:%M:%S}", local));
}

void AllInOneCheats::ForceCrash() {
    // Logged first because abort does not return; it ends the process without running destructors.
    engine::Debug::LogError("AllInOneCheats: forcing a fatal crash");
    std::abort();
}

// ---- den rewards ----

void AllInOneCheats::UnlockAllToys() {
    std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    // The menu's own toy table, else the one the den's reward rules use.
    const ToyData* toys = denData.Get();
    if (!toys)
        if (DenFeatureUnlocking* rules = DenFeatureUnlocking::Instance()) toys = rules->denData.Get();
    // Both are needed: the profile receives the toys, and the table tells how many there are.
    if (!profile || !toys) {
        ShowStatus("no child profile or toy table; no toy unlocked");
        return;
    }
    // The rewards and the list inside them are both optional and may be unset in a profile that
    // has collected nothing, so each is created before use.
    if (!profile->collectedRewards) profile->collectedRewards.emplace();
    auto& collected = profile->collectedRewards->toys;
    if (!collected) collected.emplace();
    // A toy is identified by its index in the table. With four toys, 1 collected and 3 donated,
    // this appends 0 and 2, giving 1, 0, 2; a second run adds nothing.
    for (int index = 0; index < toys->GetToysListSize(); ++index) {
        if (std::find(collected->begin(), collected->end(), index) != collected->end()) continue;
        // A donated toy is no longer in the collected list, so without this check it would be
        // handed back.
        if (profile->IsDonated(index)) continue;
        collected->push_back(index);
    }
}

void AllInOneCheats::UnlockAllBackgrounds() {
    std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    if (!profile) {
        ShowStatus("no child profile; no background unlocked");
        return;
    }
    if (!profile->collectedRewards) profile->collectedRewards.emplace();
    auto& collected = profile->collectedRewards->backgrounds;
    if (!collected) collected.emplace();
    // Works like the toy loop but has no donated check, and the count comes from the scene. At the
    // default of 0 nothing is added; with 3 and background 1 already there, 0 and 2 are appended.
    for (int index = 0; index < backgroundsCount; ++index)
        if (std::find(collected->begin(), collected->end(), index) == collected->end()) collected->push_back(index);
}

// ---- review prompt ----

void AllInOneCheats::ResetUserReviewPopUp() {
    engine::Ref<AllInOneCheats> self(this);
    GetInputFromUser("Enter current rating count", CheatKeyboardType::NumberPad, [self](const std::string& text) {
        if (AllInOneCheats* cheats = self.Get()) cheats->ResetUserReviewPopUpInput(text);
    });
}

void AllInOneCheats::ResetUserReviewPopUpInput(const std::string& text) {
    const std::optional<int> count = ParseInt(Trimmed(text));
    // Text that is not a whole number, the empty answer of a cancelled prompt, or a missing
    // account leaves everything unchanged.
    if (!count || !PlayerDataManager::PlayerAccountInfo) return;
    // Works on a copy and hands it over when all three fields are set, so other holders of the
    // current account object never see it half changed.
    auto account = std::make_shared<::PlayerAccountInfo>(*PlayerDataManager::PlayerAccountInfo);
    account->totalNumberOfContentPlayed = *count;
    account->hasReviewedUserReviewpopUp = false;
    account->setDontShowAgainUserReviewPopUp = false;
    (void)PlayerDataManager::SetCurrentPlayerAccountInfoData(std::move(account));
}

// Lives in memory and is not saved, so it is off again after a restart. ResetForTests also clears
// it.
void AllInOneCheats::AlwaysShowReviewPopup() { alwaysShowReviewPopup = true; }

// ---- player tags ----

void AllInOneCheats::AddPlayerTag() {
    engine::Ref<AllInOneCheats> self(this);
    GetInputFromUser("Enter Tag", CheatKeyboardType::Default, [self](const std::string& tag) {
        if (AllInOneCheats* cheats = self.Get()) cheats->AddPlayerTagInput(tag);
    });
}

void AllInOneCheats::AddPlayerTagInput(const std::string& tag) {
    if (tag.empty()) return;
    engine::Ref<AllInOneCheats> self(this);
    // The answer comes later, so the callbacks hold their own copy of the tag; the reference
    // passed in may be gone by then. An unset player id is sent as an empty string.
    BackendClient::Get().AddPlayerTag(
        engine::AddPlayerTagRequest{DataControllerSynopsisScene::playFabID.value_or(""), tag},
        [self, tag](const engine::AddPlayerTagResult&) {
            if (AllInOneCheats* cheats = self.Get())
                cheats->ShowNativeAlert("Add Tag", Quoted(tag) + " added successfully");
        },
        [self, tag](const engine::BackendError& error) {
            // Logged before the menu is looked up, so the failure leaves a trace even when no menu
            // is left to show the alert.
            engine::Debug::LogWarningFormat("AllInOneCheats: adding a player tag failed: {}", error.errorMessage);
            if (AllInOneCheats* cheats = self.Get())
                cheats->ShowNativeAlert("Add Tag", "Error adding tag" + Quoted(tag));
        });
}

void AllInOneCheats::RemovePlayerTag() {
    engine::Ref<AllInOneCheats> self(this);
    GetInputFromUser("Enter Tag", CheatKeyboardType::Default, [self](const std::string& tag) {
        if (AllInOneCheats* cheats = self.Get()) cheats->RemovePlayerTagInput(tag);
    });
}

void AllInOneCheats::RemovePlayerTagInput(const std::string& tag) {
    if (tag.empty()) return;
    engine::Ref<AllInOneCheats> self(this);
    // Same pattern as adding a tag: copied tag, Ref to the menu, and one alert for either outcome.
    BackendClient::Get().RemovePlayerTag(
        engine::RemovePlayerTagRequest{DataControllerSynopsisScene::playFabID.value_or(""), tag},
        [self, tag](const engine::RemovePlayerTagResult&) {
            if (AllInOneCheats* cheats = self.Get())
                cheats->ShowNativeAlert("Remove Tag", Quoted(tag) + " removed successfully");
        },
        [self, tag](const engine::BackendError& error) {
            engine::Debug::LogWarningFormat("AllInOneCheats: removing a player tag failed: {}", error.errorMessage);
            // "Removed Tag" is the title testers know this failure by.
            if (AllInOneCheats* cheats = self.Get())
                cheats->ShowNativeAlert("Removed Tag", "Error removing tag" + Quoted(tag));
        });
}

void AllInOneCheats::ShowNativeAlert(const std::string& title, const std::string& message) {
    // The alert receives the message and a single "Ok" button; the title goes into the log line
    // below.
    QXAlertView::sharedInstance()->ShowAlertViewCSAndroid(message, std::vector<std::string>{"Ok"}, -1);
    engine::Debug::Log("Native alert title = " + title + " \n message = " + message);
}

// ---- registration ----

void AllInOneCheats::RegisterMethods() {
    using C = AllInOneCheats;
    // A static local is initialised once, so Awake of a second menu registers nothing again. The
    // chain stops at the first Register that returns false, leaving the names after it
    // unregistered. The strings are what scene call lists refer to, so renaming one breaks the
    // entries wired to it.
    static const bool registered =
        engine::MethodRegistry::Register<C>("SetCatalogVersion", &C::SetCatalogVersion) &&
        engine::MethodRegistry::Register<C>("SetFeaturesData", &C::SetFeaturesData) &&
        engine::MethodRegistry::Register<C>("ResetFeaturesData", &C::ResetFeaturesData) &&
        engine::MethodRegistry::Register<C>("AddTestContent", &C::AddTestContent) &&
        engine::MethodRegistry::Register<C>("ClearTestContent", &C::ClearTestContentData) &&
        engine::MethodRegistry::Register<C>("ClearEverything", &C::ClearEverything) &&
        engine::MethodRegistry::Register<C>("ForceError", &C::ForceError) &&
        engine::MethodRegistry::Register<C>("ForceCrash", &C::ForceCrash) &&
        engine::MethodRegistry::Register<C>("UnlockAllToys", &C::UnlockAllToys) &&
        engine::MethodRegistry::Register<C>("UnlockAllBackgrounds", &C::UnlockAllBackgrounds) &&
        engine::MethodRegistry::Register<C>("ResetUserReviewPopUp", &C::ResetUserReviewPopUp) &&
        engine::MethodRegistry::Register<C>("AlwaysShowReviewPopup", &C::AlwaysShowReviewPopup) &&
        engine::MethodRegistry::Register<C>("AddPlayerTag", &C::AddPlayerTag) &&
        engine::MethodRegistry::Register<C>("RemovePlayerTag", &C::RemovePlayerTag);
    (void)registered;
}

void AllInOneCheats::Fields(engine::FieldVisitor& visitor) {
    // The base class visits its own fields first. The recogniser Ref and the two tokens are left
    // out because OnEnable sets them anew.
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("cheatsData", cheatsData);
    visitor.Field("statusText", statusText);
    visitor.Field("denData", denData);
    visitor.Field("backgroundsCount", backgroundsCount);
}
