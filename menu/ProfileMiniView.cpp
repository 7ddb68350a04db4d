/*
 * Fills a small profile box once from the shared player data, parks it at minus its own height,
 * and slides it between there and 0 on request. Start does not listen for later changes, so
 * switching the current profile afterwards does not refresh the box.
 */
#include "menu/ProfileMiniView.h"

#include <fmt/format.h>

#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "platform/engine/Debug.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/RectTransform.h"
#include "rewards/AvatarDisplay.h"

void ProfileMiniView::Fields(engine::FieldVisitor& v) {
    ScriptBehaviour::Fields(v);
    v.Field("name", name);
    v.Field("age", age);
    v.Field("_avatarDisplay", _avatarDisplay);
    v.Field("avatar", avatar);
}

void ProfileMiniView::Start() {
    const auto& profiles = PlayerDataManager::PlayerProfileList;
    if (!profiles || profiles->empty()) {
        engine::Debug::LogError("ProfileMiniView: no child profile to show");
        return;
    }
    const int index = PlayerDataManager::CurrentPlayerProfileIndex;
    // The sign is tested before the cast, so a negative index never reaches the unsigned
    // comparison. With 2 profiles, indexes 0 and 1 pass, while -1 and 2 trigger the reset.
    if (index < 0 || static_cast<std::size_t>(index) >= profiles->size()) PlayerDataManager::ResetProfileOnException();
    // Fetched after the check above, so it follows the index as corrected by a reset.
    const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    if (!profile) {
        engine::Debug::LogError("ProfileMiniView: the current child profile is empty");
        return;
    }
    if (engine::Text* text = name.Get()) text->SetText(profile->name.value_or(""));
    if (engine::Text* text = age.Get()) text->SetText(std::to_string(profile->age));
    if (engine::Image* picture = avatar.Get()) {
        const AvatarDisplay* table = _avatarDisplay.Get();
        const AvatarContentTypeItem* entry = table ? table->Get(profile->avatarIndex) : nullptr;
        // A missing table and an unknown index both end here with a null entry, which clears the
        // sprite and turns the image off.
        if (!entry)
            engine::Debug::LogWarning(fmt::format(
                "ProfileMiniView: avatar {} is not in the avatar table; none is shown", profile->avatarIndex));
        picture->SetSprite(entry ? entry->smallContentIcon.Get() : nullptr);
        picture->SetEnabled(entry != nullptr);
    }
    // Only y moves: at a height of 120 the box is parked at y = -120.
    if (auto* rect = GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({rect->anchoredPosition().x, -rect->rect().height});
}

void ProfileMiniView::Show() {
    if (auto* rect = GetComponent<engine::RectTransform>())
        engine::DOAnchorPosY(rect, 0.0f, kSlideSeconds)->SetEase(engine::Ease::Linear);
}

void ProfileMiniView::Hide() {
    // The height is read at each call, so a box resized since Start still travels its full current
    // height.
    if (auto* rect = GetComponent<engine::RectTransform>())
        engine::DOAnchorPosY(rect, -rect->rect().height, kSlideSeconds)->SetEase(engine::Ease::Linear);
}
