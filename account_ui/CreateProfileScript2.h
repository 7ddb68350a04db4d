#pragma once
// CreateProfileScript2: page 2 of the create-profile popup: the avatar, then the profile is made.
//
// - Offers only the avatars at catalogue indices 6, 9 and 11 of avatarDisplay, in that order (an index
//   the table does not hold is left out).
// - Next, online (a network and no offline saving in this process): fetches the account's profile list
//   fresh from the backend and builds the profile on that list (OnPlayerFetch): the first profile of an
//   account (count 0) starts the list at slot 0, later ones are appended; the new one becomes current,
//   is saved to "PlayerProfileList.json" and the backend, the count and the account record follow, and
//   "HomeScene" loads. A failed fetch makes Next clickable again, so the parent can retry.
// - Next, offline: the profile goes to the offline copy (uploaded by that copy's rules), the profile
//   screen's cards are rebuilt and the popup closes.
// - The page listens to the fetch from its start until it is destroyed; instance is the live page.
// - Main thread only.
#include <memory>

#include "backend/PlayerProfile.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "rewards/AvatarDisplay.h"

class ProfileAvatarItemScript;

class CreateProfileScript2 : public engine::ScriptBehaviour {
public:
    static constexpr int kOfferedAvatars[] = {6, 9, 11};

    CreateProfileScript2();

    static inline engine::Ref<CreateProfileScript2> instance;

    engine::Ref<engine::Button> buttonNext;
    engine::Ref<engine::Button> buttonback;
    engine::Ref<AvatarDisplay> avatarDisplay;
    engine::Ref<engine::GameObject> avatarParent;
    engine::Ref<ProfileAvatarItemScript> avatarItem;
    engine::Ref<engine::GameObject> createProfilePage1;
    engine::Ref<engine::GameObject> createProfileParent;
    std::shared_ptr<PlayerProfile> player;

    void NextPress();
    void BackButtonMethod();
    void PopulateAvatar();
    void OnPlayerFetch();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetNextClickable(bool clickable);
    engine::Event<>::Token fetchToken_ = 0;
    engine::Event<bool>::Token failedToken_ = 0;
};
