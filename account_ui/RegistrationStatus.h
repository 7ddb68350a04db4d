#pragma once
// RegistrationStatus: the pictures the account screens (login, registration, profile creation, forgotten
// password) share: the marks beside a field, the Next button's looks, the page-indicator circles and the
// avatars. A plain record held by the RegistrationScriptable asset; a picture that did not load reads
// absent, and showing an absent picture shows none.
//
// Also the two label colours every account screen uses: white, and the grey of a button that cannot be
// used yet.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"
#include "platform/store/FieldVisitor.h"

struct RegistrationStatus {
    static constexpr engine::Color kWhiteLabel{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kDisabledLabel{63.0f / 255.0f, 74.0f / 255.0f, 100.0f / 255.0f, 1.0f};

    engine::Ref<engine::Sprite> correctCheck;
    engine::Ref<engine::Sprite> failedCheck;
    engine::Ref<engine::Sprite> emptyButtonImage;
    engine::Ref<engine::Sprite> blueButtonImage;
    engine::Ref<engine::Sprite> orangeButtonImage;
    engine::Ref<engine::Sprite> filledCircleImage;
    engine::Ref<engine::Sprite> emptyCircleImage;
    engine::Ref<engine::Sprite> redCircleImage;
    engine::Ref<engine::Sprite> avatarRingImage;
    std::vector<engine::Ref<engine::Sprite>> selectAvatarSprites;

    engine::Sprite* CorrectCheck() const { return correctCheck.Get(); }
    engine::Sprite* FailedCheck() const { return failedCheck.Get(); }
    engine::Sprite* EmptyButtonImage() const { return emptyButtonImage.Get(); }
    engine::Sprite* BlueButtonImage() const { return blueButtonImage.Get(); }
    engine::Sprite* OrangeButtonImage() const { return orangeButtonImage.Get(); }
    engine::Sprite* FilledCircleImage() const { return filledCircleImage.Get(); }
    engine::Sprite* EmptyCircleImage() const { return emptyCircleImage.Get(); }
    engine::Sprite* RedCircleImage() const { return redCircleImage.Get(); }
    engine::Sprite* AvatarRingImage() const { return avatarRingImage.Get(); }
    const std::vector<engine::Ref<engine::Sprite>>& SelectAvatarSprites() const { return selectAvatarSprites; }

    // Each picture may name a sprite or a whole image file ("@AccountArt/check").
    void Fields(engine::FieldVisitor& visitor) {
        engine::SpriteRefAccess::Visit(visitor, "correctCheck", correctCheck);
        engine::SpriteRefAccess::Visit(visitor, "failedCheck", failedCheck);
        engine::SpriteRefAccess::Visit(visitor, "emptyButtonImage", emptyButtonImage);
        engine::SpriteRefAccess::Visit(visitor, "blueButtonImage", blueButtonImage);
        engine::SpriteRefAccess::Visit(visitor, "orangeButtonImage", orangeButtonImage);
        engine::SpriteRefAccess::Visit(visitor, "filledCircleImage", filledCircleImage);
        engine::SpriteRefAccess::Visit(visitor, "emptyCircleImage", emptyCircleImage);
        engine::SpriteRefAccess::Visit(visitor, "redCircleImage", redCircleImage);
        engine::SpriteRefAccess::Visit(visitor, "avatarRingImage", avatarRingImage);
        // The avatar pictures are sprites of an atlas (the profile screens set them).
        visitor.Field("selectAvatarSprites", selectAvatarSprites);
    }
};
