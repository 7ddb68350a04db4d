#pragma once
// RegistrationScriptable: the one shipped asset ("RegistrationScriptable.asset" through Resources, see
// ConfigAsset) that holds the account screens' shared pictures. Register() makes the type known to
// Resources; the account screens call it when they are made, so their scene documents may reference it.
//
// The account screens also share a few small steps, kept here as statics so each screen states only its
// own rules: a picture on an image (absent image or asset: nothing), a label colour, the error line.
#include <cstddef>
#include <string>
#include <string_view>

#include "account_ui/RegistrationStatus.h"
#include "framework/ConfigAsset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class RegistrationScriptable : public ConfigAsset {
public:
    RegistrationScriptable() : ConfigAsset("RegistrationScriptable") {}

    RegistrationStatus registrationStatus;

    static void Register();
    void Fields(engine::FieldVisitor& visitor) override { visitor.Field("registrationStatus", registrationStatus); }

    // ---- shared steps of the account screens ----
    // The status record of an asset field; nullptr when the asset is absent.
    static const RegistrationStatus* StatusOf(const engine::Ref<RegistrationScriptable>& asset);
    static void ShowSprite(const engine::Ref<engine::Image>& image, engine::Sprite* sprite);
    static void ShowMark(const engine::Ref<engine::Image>& mark, engine::Sprite* sprite);
    static void HideMark(const engine::Ref<engine::Image>& mark);
    static bool MarkShows(const engine::Ref<engine::Image>& mark, engine::Sprite* sprite);
    static void SetLabelColour(const engine::Ref<engine::Text>& label, engine::Color colour);
    static void ShowObject(const engine::Ref<engine::GameObject>& object, bool shown);
    // Characters of a typed text (UTF-8 code points, not bytes), as the length rules count them.
    static std::size_t CharacterCount(std::string_view text);
    // The first Text under an error line object (its own included); nullptr when there is none.
    static engine::Text* ErrorTextOf(engine::GameObject* line);
};
