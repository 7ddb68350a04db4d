#pragma once
// ProfileDeletion: one deletion of a child profile, from the confirmation popup's Yes until it has ended.
// It outlives the popup that started it and owns its handlers of PlayerDataManager's events, which it
// removes when it ends, so a later deletion never runs them twice. One deletion runs at a time.
//
// Online: behind the loading popup, the account's profile list is fetched fresh from the backend (a
// profile added on another device survives), the deleted profile leaves it and one backend write stores
// the rest under "PlayerProfile" 0, 1, ... with the new count (ReformPlayerProfiles), so a crash leaves the
// old or the new list. Then the current index ends on an existing profile (kept when it still names one,
// else 0), the account record and "PlayerProfileList.json" are saved, PlayerDataManager::ProfileDeletedAction
// carries the deleted slot and "profileScene" loads; with no profile left the create-profile popup opens
// without its back button. A failed fetch or write puts the list back as it was, closes the loading popup
// and says so (a one-button notice); the card stays.
//
// Offline (no network, or saves already go to the offline copy): OfflineDataManager::DeleteCurrentProfile,
// ProfileDeletedAction once the copy was written, and the cards are rebuilt.
//
// Main thread only.
#include <memory>
#include <optional>

#include "backend/PlayerProfile.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"

class ProfileDeletion {
public:
    static constexpr const char* kFailedMessage = "We could not delete this profile. Please try again.";

    // Deletes the profile in PlayerDataManager::CurrentPlayerProfileIndex; `card` is destroyed once the
    // deletion succeeded. false when another deletion is still running (nothing starts).
    static bool Begin(engine::GameObject* card);
    static bool Running() { return current_ != nullptr; }
    static void ResetForTests();

    ~ProfileDeletion();

private:
    void Start();
    void OnListFetched();
    void OnCompacted();
    void Fail(const char* why);
    void End();

    int slot_ = 0;
    std::shared_ptr<PlayerProfile> deleted_;
    std::optional<PlayerProfiles> listBefore_;
    int countBefore_ = 0;
    engine::Ref<engine::GameObject> card_;
    engine::Ref<engine::GameObject> loading_;
    engine::Event<>::Token fetchedToken_ = 0;
    engine::Event<bool>::Token fetchFailedToken_ = 0;
    engine::Event<>::Token compactedToken_ = 0;
    engine::Event<>::Token compactFailedToken_ = 0;

    static inline std::shared_ptr<ProfileDeletion> current_;
};

inline const engine::ResetRegistration registerProfileDeletionReset{engine::ResetStage::AppManagers, "ProfileDeletion",
                                                                    &ProfileDeletion::ResetForTests};
