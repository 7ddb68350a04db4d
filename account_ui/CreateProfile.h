#pragma once
// CreateProfile: one profile card of the profile screen ("profileScene"): the child's name, age and
// avatar; its buttons select the child or start the deletion of the profile.
//
// - The age line shows "<age> years old" only for an age above 0, whatever the current profile's age.
// - setProfile selects the card's slot (account record and "PlayerProfileList.json" saved), deletes the
//   preferences "AvatarPopUpIndex" and "AwardPopUpIndexValue" and loads "HomeScene".
// - DeleteProfile selects the card's slot and opens the confirmation popup in delete-profile mode for
//   this card.
// - Main thread only.
#include <memory>

#include "backend/PlayerProfile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/AvatarDisplay.h"

class CreateProfile : public engine::ScriptBehaviour {
public:
    CreateProfile();

    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> age;
    engine::Ref<AvatarDisplay> avatarDisplay;
    engine::Ref<engine::Image> profileImage;
    std::shared_ptr<PlayerProfile> playerProfile;
    engine::Ref<engine::GameObject> RingObj;
    int currentPlayerProfileIndex = 0;

    void Assign(std::shared_ptr<PlayerProfile> profile, int index);
    void SetCredentials();
    void setProfile();
    void DeleteProfile();
    void DeactivateRingObj();

    void Fields(engine::FieldVisitor& visitor) override;
};
