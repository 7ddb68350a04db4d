/*
 * Offers the avatars and turns the shared entry in CreateProfileManager into a profile. Online,
 * NextPress only starts a fetch; the profile is made later in OnPlayerFetch, when the fetch event
 * arrives, so it is added to the list as just fetched. Offline, NextPress does the whole job
 * itself. Next stays disabled from the press until a failure enables it again or the popup is
 * destroyed, and the shared AvatarIndex is cleared only once a profile has been made.
 */
#include "account_ui/CreateProfileScript2.h"

#include "account_ui/CreateProfileManager.h"
#include "account_ui/CreateProfileScript1.h"
#include "account_ui/CreateProfileSpawn.h"
#include "account_ui/OnBoardingUImanager.h"
#include "account_ui/ProfileAvatarItemScript.h"
#include "backend/OfflineDataManager.h"
#include "backend/PlayerDataManager.h"
#include "framework/InternetChecker.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/serial/Instantiate.h"

CreateProfileScript2::CreateProfileScript2() {
    OptOutOfFrameCalls();
    AvatarDisplay::Register();
    static const bool registered =
        engine::MethodRegistry::Register<CreateProfileScript2>("NextPress", &CreateProfileScript2::NextPress) &&
        engine::MethodRegistry::Register<CreateProfileScript2>("BackButtonMethod",
                                                               &CreateProfileScript2::BackButtonMethod);
    (void)registered;
}

void CreateProfileScript2::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("buttonNext", buttonNext);
    visitor.Field("buttonback", buttonback);
    visitor.Field("avatarDisplay", avatarDisplay);
    visitor.Field("avatarParent", avatarParent);
    visitor.Field("avatarItem", avatarItem);
    visitor.Field("createProfilePage1", createProfilePage1);
    visitor.Field("createProfileParent", createProfileParent);
}

void CreateProfileScript2::Start() {
    instance = engine::Ref<CreateProfileScript2>(this);
    const engine::Ref<CreateProfileScript2> self(this);
    if (engine::Button* next = buttonNext.Get())
        next->onClick.AddListener([self] {
            if (CreateProfileScript2* alive = self.Get()) alive->NextPress();
        });
    if (engine::Button* back = buttonback.Get())
        back->onClick.AddListener([self] {
            if (CreateProfileScript2* alive = self.Get()) alive->BackButtonMethod();
        });
    // The events are static and outlive the page, so the tokens are kept for OnDestroy to
    // unsubscribe with.
    fetchToken_ = PlayerDataManager::CurrentProfileListFetch.Add([self] {
        if (CreateProfileScript2* alive = self.Get()) alive->OnPlayerFetch();
    });
    failedToken_ = PlayerDataManager::ProfileListFetchFailed.Add([self](bool status) {
        CreateProfileScript2* alive = self.Get();
        // Only a true status enables Next again; a false one is ignored.
        if (!alive || !status) return;
        engine::Debug::LogWarning(
            "CreateProfileScript2: the profile list could not be fetched; Next can be pressed again");
        alive->SetNextClickable(true);
    });
    PopulateAvatar();
}

void CreateProfileScript2::OnDestroy() {
    PlayerDataManager::CurrentProfileListFetch.Remove(fetchToken_);
    PlayerDataManager::ProfileListFetchFailed.Remove(failedToken_);
    // Cleared only if it still points here, so a newer page that has already registered itself is
    // not wiped when an older one is destroyed.
    if (instance.Get() == this) instance = {};
}

void CreateProfileScript2::PopulateAvatar() {
    const AvatarDisplay* table = avatarDisplay.Get();
    ProfileAvatarItemScript* original = avatarItem.Get();
    engine::GameObject* parent = avatarParent.Get();
    if (!table || !original || !parent) {
        engine::Debug::LogWarning("CreateProfileScript2: no avatar table, item or layout; no avatars offered");
        return;
    }
    for (int index : kOfferedAvatars) {
        const AvatarContentTypeItem* entry = table->Get(index);
        if (!entry) continue;
        engine::GameObject* copy = engine::Instantiate(original->gameObject(), parent->transform());
        if (!copy) continue;
        // A copy of an inactive template would otherwise stay hidden.
        copy->SetActive(true);
        copy->SetName("Avatar" + std::to_string(index));
        // The item gets the catalogue index, not its place in the row: the second avatar is 9, not
        // 1. Profile cards look avatars up by catalogue index too.
        if (auto* item = copy->GetComponent<ProfileAvatarItemScript>())
            item->AssignComponents(entry->largeContentIcon.Get(), index);
    }
}

void CreateProfileScript2::SetNextClickable(bool clickable) {
    if (engine::Button* next = buttonNext.Get()) next->SetInteractable(clickable);
}

void CreateProfileScript2::NextPress() {
    OnBoardingUImanager::PlayTapSound();
    // Disabled before anything else, so a double tap cannot start a second fetch or add the child
    // twice.
    SetNextClickable(false);
    // Offline saving wins even when a network is there: once UseOfflineData is set, new profiles
    // keep going to the offline copy.
    if (InternetChecker::InternetReachability() != 0 && !OfflineDataManager::UseOfflineData) {
        PlayerDataManager::FetchCurrentProfileList(true);
        return;
    }
    if (engine::Status added = OfflineDataManager::AddNewProfile(CreateProfileManager::name, CreateProfileManager::age,
                                                                 CreateProfileManager::AvatarIndex);
        !added) {
        // The popup and the shared entry stay as they are, so another press retries with the same
        // name, age and avatar.
        engine::Debug::LogError("CreateProfileScript2: the profile could not be kept on this device: " + added.error());
        SetNextClickable(true);
        return;
    }
    // The field is static and survives the popup; without the reset, a child created next without
    // a choice would inherit this avatar, say 9, instead of 0.
    CreateProfileManager::AvatarIndex = 0;
    CreateProfileSpawn::RespawnAll();
    if (engine::GameObject* popup = createProfileParent.Get()) engine::Object::Destroy(popup);
}

void CreateProfileScript2::OnPlayerFetch() {
    // The list receives the same shared pointer, so `player` and the new list entry are one
    // object.
    player = std::make_shared<PlayerProfile>(CreateProfileManager::name, CreateProfileManager::age,
                                             CreateProfileManager::AvatarIndex);
    // Either sign of an empty account starts a new list; emplace drops anything the old one held,
    // which keeps slot 0 and count 1 correct.
    if (PlayerDataManager::TotalPlayerProfileCount <= 0 || !PlayerDataManager::PlayerProfileList) {
        PlayerDataManager::PlayerProfileList.emplace();
        PlayerDataManager::PlayerProfileList->push_back(player);
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
        PlayerDataManager::TotalPlayerProfileCount = 1;
    } else {
        PlayerDataManager::PlayerProfileList->push_back(player);
        // Measured after the append, so the last slot is the new child: two profiles become three,
        // the current index 2 and the count 3.
        const int length = static_cast<int>(PlayerDataManager::PlayerProfileList->size());
        PlayerDataManager::CurrentPlayerProfileIndex = length - 1;
        PlayerDataManager::TotalPlayerProfileCount = length;
    }
    // These calls take no arguments, so the list, index and count above must be final before they
    // run.
    PlayerDataManager::SetTotalPlayerProfileCount();
    PlayerDataManager::SetCurrentPlayerProfileData();
    auto record = PlayerDataManager::PlayerAccountInfo ? PlayerDataManager::PlayerAccountInfo
                                                       : std::make_shared<PlayerAccountInfo>();
    // Takes the index just chosen, so the account record names the new child as current. A failed
    // write is logged and does not stop the flow.
    record->currentPlayerProfileIndex = PlayerDataManager::CurrentPlayerProfileIndex;
    if (engine::Status saved = PlayerDataManager::SetCurrentPlayerAccountInfoData(record); !saved)
        engine::Debug::LogWarning("CreateProfileScript2: the account record was not written: " + saved.error());
    engine::Debug::LogFormat("CreateProfileScript2: profile {} created in slot {}", player->name.value_or(""),
                             PlayerDataManager::CurrentPlayerProfileIndex);
    CreateProfileManager::AvatarIndex = 0;
    OnBoardingUImanager::LoadThroughNavigator("HomeScene");
    // Unsubscribes as soon as the profile exists: if the event were raised again before the popup
    // is gone, the handler would append the same child a second time.
    PlayerDataManager::CurrentProfileListFetch.Remove(fetchToken_);
    fetchToken_ = 0;
    if (engine::GameObject* popup = createProfileParent.Get()) engine::Object::Destroy(popup);
}

void CreateProfileScript2::BackButtonMethod() {
    OnBoardingUImanager::PlayTapSound();
    // Mirrors the slide of Next: this page leaves to x = 4500 while page 1 returns to the middle.
    // The shared entry is kept, so going back loses neither name, age nor avatar.
    CreateProfileScript1::SlideTo(gameObject(), engine::Vector2(CreateProfileScript1::kSlideOffset, 0));
    CreateProfileScript1::SlideTo(createProfilePage1.Get(), engine::Vector2(0, 0));
}
