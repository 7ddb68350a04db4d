/*
 * Deletes one child's profile, either on the device at once or through the backend in steps driven
 * by events. The online run fetches the current list, empties the profile's slot there, has the
 * list compacted and written, then moves the den progress and picks the next screen. A single run
 * lives in current_, which keeps the object alive between events. Each online run finishes through
 * End, and Fail first puts back the list and count saved at the start.
 */
#include "account_ui/ProfileDeletion.h"

#include <algorithm>

#include "account_ui/ConfirmationPopUpScript.h"
#include "account_ui/CreateProfileManager.h"
#include "account_ui/CreateProfileSpawn.h"
#include "account_ui/OnBoardingUImanager.h"
#include "backend/OfflineDataManager.h"
#include "backend/PlayerDataManager.h"
#include "framework/InternetChecker.h"
#include "framework/PopUpManagerScript.h"
#include "platform/engine/Debug.h"
#include "rewards/DenFeatureUnlocking.h"

namespace {

// The den progress and reward queue are kept per slot: they follow their child down a slot.
void MoveDenProgress(int deletedSlot) {
    // Without an account or an email, the progress is moved under an empty name.
    const auto& account = PlayerDataManager::PlayerAccountInfo;
    DenFeatureUnlocking::MoveProgressAfterProfileDeletion(account && account->email ? *account->email : std::string(),
                                                          deletedSlot);
}

}  // namespace

// The result says whether the request was taken, not whether the profile is gone: a failed local
// deletion shows its notice and still returns true. False means another run is in progress.
bool ProfileDeletion::Begin(engine::GameObject* card) {
    if (current_) {
        engine::Debug::LogWarning("ProfileDeletion: a profile deletion is still running; this one does not start");
        return false;
    }
    // Read before anything is deleted, so the later steps name the deleted slot even if the
    // current index changes meanwhile.
    const int slot = PlayerDataManager::CurrentPlayerProfileIndex;
    if (InternetChecker::InternetReachability() == 0 || OfflineDataManager::UseOfflineData) {
        if (engine::Status deleted = OfflineDataManager::DeleteCurrentProfile(); !deleted) {
            engine::Debug::LogError("ProfileDeletion: the profile could not be deleted on this device: " +
                                    deleted.error());
            ConfirmationPopUpScript::ShowNotice(kFailedMessage);
            return true;
        }
        // The card goes only after the deletion has succeeded; on failure it stays on screen.
        if (card) engine::Object::Destroy(card);
        MoveDenProgress(slot);
        PlayerDataManager::ProfileDeletedAction(slot);
        CreateProfileSpawn::RespawnAll();
        return true;
    }
    // Slot and card are set before Start, which reads the slot, and current_ is set before it so
    // that a handler can end the run.
    current_ = std::make_shared<ProfileDeletion>();
    current_->slot_ = slot;
    current_->card_ = engine::Ref<engine::GameObject>(card);
    current_->Start();
    return true;
}

// Needed when the object goes without End, as in ResetForTests: the handlers hold a plain this
// pointer and must not outlive it.
ProfileDeletion::~ProfileDeletion() {
    PlayerDataManager::UpdateCurrentProfileListFetch.Remove(fetchedToken_);
    PlayerDataManager::ProfileListFetchFailed.Remove(fetchFailedToken_);
    PlayerDataManager::ProfileUpdatedAction.Remove(compactedToken_);
    PlayerDataManager::ProfileUpdateFailedAction.Remove(compactFailedToken_);
}

void ProfileDeletion::ResetForTests() { current_.reset(); }

void ProfileDeletion::Start() {
    // Kept so that Fail can restore the list and count the rest of the app reads.
    listBefore_ = PlayerDataManager::PlayerProfileList;
    countBefore_ = PlayerDataManager::TotalPlayerProfileCount;
    // For a slot outside the list deleted_ stays empty, and the profile is then looked up by slot
    // alone.
    if (listBefore_ && slot_ >= 0 && slot_ < static_cast<int>(listBefore_->size())) deleted_ = (*listBefore_)[slot_];
    loading_ = engine::Ref<engine::GameObject>(PopUpManagerScript::MakePopUp(PopUps::LoadingPopUp));
    // The handlers are added before the request at the end of this method, so an answer raised
    // during that call is not missed.
    fetchedToken_ = PlayerDataManager::UpdateCurrentProfileListFetch.Add([this] { OnListFetched(); });
    fetchFailedToken_ = PlayerDataManager::ProfileListFetchFailed.Add([this](bool status) {
        if (!status) Fail("the profile list could not be fetched");
    });
    engine::Debug::LogFormat("ProfileDeletion: deleting the profile in slot {}", slot_);
    PlayerDataManager::FetchCurrentProfileList(false);
}

void ProfileDeletion::OnListFetched() {
    // Removed first, so a later list fetch cannot start the deletion a second time.
    PlayerDataManager::UpdateCurrentProfileListFetch.Remove(fetchedToken_);
    fetchedToken_ = 0;
    auto& list = PlayerDataManager::PlayerProfileList;
    if (!list) return Fail("the backend holds no profiles");
    // The server's list is the one that counts; the card's profile is found there by its id where it has
    // one, else by its slot.
    int target = -1;
    // The conditional yields a temporary, and binding it to a const reference keeps it alive to
    // the end of the method.
    const auto& id = deleted_ ? deleted_->playerProfileId : std::optional<std::string>();
    // An empty id counts as none. If the id came from slot 1 and the server lists it in slot 2,
    // target becomes 2; with duplicates the last match wins, as the loop does not stop early.
    if (id && !id->empty()) {
        for (int i = 0; i < static_cast<int>(list->size()); ++i)
            if ((*list)[i] && (*list)[i]->playerProfileId == id) target = i;
    }
    if (target < 0 && slot_ >= 0 && slot_ < static_cast<int>(list->size()) && (*list)[slot_]) target = slot_;
    if (target < 0) return Fail("the backend does not hold this profile");
    // From here on slot_ is the server's slot, which the den progress and the deletion event must
    // use.
    slot_ = target;
    (*list)[target] = nullptr;
    // Added only now, so profile updates raised before this point are not taken for the result of
    // this write.
    compactedToken_ = PlayerDataManager::ProfileUpdatedAction.Add([this] { OnCompacted(); });
    compactFailedToken_ =
        PlayerDataManager::ProfileUpdateFailedAction.Add([this] { Fail("the backend write failed"); });
    PlayerDataManager::ReformPlayerProfiles();
}

void ProfileDeletion::OnCompacted() {
    // A missing list counts as length 0 and so takes the path for the last profile.
    const int length =
        PlayerDataManager::PlayerProfileList ? static_cast<int>(PlayerDataManager::PlayerProfileList->size()) : 0;
    PlayerDataManager::TotalPlayerProfileCount = length;
    if (engine::GameObject* card = card_.Get()) engine::Object::Destroy(card);
    if (engine::GameObject* busy = loading_.Get()) engine::Object::Destroy(busy);
    engine::Debug::LogFormat("ProfileDeletion: the profile in slot {} was deleted; {} left", slot_, length);
    MoveDenProgress(slot_);
    PlayerDataManager::ProfileDeletedAction(slot_);
    if (length > 0) {
        int index = PlayerDataManager::CurrentPlayerProfileIndex;
        // An index that no longer points at a profile falls back to 0. With three profiles and
        // slot 2 both current and deleted, length is 2, so index 2 becomes 0; index 1 would stay
        // if that slot holds a profile.
        if (index < 0 || index >= length || !(*PlayerDataManager::PlayerProfileList)[index]) index = 0;
        PlayerDataManager::CurrentPlayerProfileIndex = index;
        // An existing account record is shared, not copied, so the new index shows in it at once,
        // before the write is tried.
        auto record = PlayerDataManager::PlayerAccountInfo ? PlayerDataManager::PlayerAccountInfo
                                                           : std::make_shared<PlayerAccountInfo>();
        record->currentPlayerProfileIndex = index;
        // A failed write is only logged, because the profile is already gone and the player still
        // has to reach the profile scene.
        if (engine::Status saved = PlayerDataManager::SetCurrentPlayerAccountInfoData(record); !saved)
            engine::Debug::LogWarning("ProfileDeletion: the account record was not written: " + saved.error());
        PlayerDataManager::SavePlayerProfileListJson();
        // Ends the run before the scene loads, so current_ is free for the next deletion.
        End();
        OnBoardingUImanager::LoadThroughNavigator("profileScene");
        return;
    }
    // No profile is left, so no slot is current; the creation popup then opens with its back
    // button off.
    PlayerDataManager::CurrentPlayerProfileIndex = -1;
    End();
    engine::GameObject* popup = PopUpManagerScript::MakePopUp(PopUps::CreateProfilePopUp);
    if (CreateProfileManager* manager = popup ? popup->GetComponentInChildren<CreateProfileManager>(true) : nullptr)
        manager->SetBackButtonOff();
    else
        engine::Debug::LogError("ProfileDeletion: the last profile was deleted and the profile creation cannot open");
}

// Common exit for every online failure. It restores the list and count in memory only, and the
// notice comes after End because it needs no member of this object.
void ProfileDeletion::Fail(const char* why) {
    engine::Debug::LogError(std::string("ProfileDeletion: the profile stays: ") + why);
    PlayerDataManager::PlayerProfileList = listBefore_;
    PlayerDataManager::TotalPlayerProfileCount = countBefore_;
    if (engine::GameObject* busy = loading_.Get()) engine::Object::Destroy(busy);
    End();
    ConfirmationPopUpScript::ShowNotice(kFailedMessage);
}

// Empties current_, which lets Begin accept a new deletion.
void ProfileDeletion::End() {
    // The handlers go with the object; keep it alive until the handler that called this has returned.
    auto self = std::move(current_);
    PlayerDataManager::UpdateCurrentProfileListFetch.Remove(fetchedToken_);
    PlayerDataManager::ProfileListFetchFailed.Remove(fetchFailedToken_);
    PlayerDataManager::ProfileUpdatedAction.Remove(compactedToken_);
    PlayerDataManager::ProfileUpdateFailedAction.Remove(compactFailedToken_);
    // Zeroed so that the destructor, which may run as self goes, does not pass tokens that were
    // already removed.
    fetchedToken_ = fetchFailedToken_ = compactedToken_ = compactFailedToken_ = 0;
    // NOTE: `self` releases this object on return; callers use no member after End().
}
