/*
 * Gives the account screens null-tolerant steps: the widget helpers resolve their Ref first and do
 * nothing when the target is absent, so a scene without some widget still runs. No state is kept
 * here.
 */
#include "account_ui/RegistrationScriptable.h"

// Called on every use: registering again also reinstalls the loader after the loaders were cleared.
void RegistrationScriptable::Register() { ConfigAsset::Register<RegistrationScriptable>("RegistrationScriptable"); }

// The pointer leads into the asset itself, so it is good only while the asset lives; callers fetch
// it per use.
const RegistrationStatus* RegistrationScriptable::StatusOf(const engine::Ref<RegistrationScriptable>& asset) {
    const RegistrationScriptable* loaded = asset.Get();
    return loaded ? &loaded->registrationStatus : nullptr;
}

void RegistrationScriptable::ShowSprite(const engine::Ref<engine::Image>& image, engine::Sprite* sprite) {
    if (engine::Image* target = image.Get()) target->SetSprite(sprite);
}

void RegistrationScriptable::ShowMark(const engine::Ref<engine::Image>& mark, engine::Sprite* sprite) {
    engine::Image* target = mark.Get();
    if (!target) return;
    // A null sprite is passed on and the object is still activated, so code that tests the mark's
    // visibility works without the picture.
    target->SetSprite(sprite);
    target->gameObject()->SetActive(true);
}

void RegistrationScriptable::HideMark(const engine::Ref<engine::Image>& mark) {
    if (engine::Image* target = mark.Get()) target->gameObject()->SetActive(false);
}

bool RegistrationScriptable::MarkShows(const engine::Ref<engine::Image>& mark, engine::Sprite* sprite) {
    const engine::Image* target = mark.Get();
    // Sprites are compared by pointer, so an equal-looking picture from another asset does not
    // match.
    return target && target->gameObject()->activeSelf() && target->sprite() == sprite;
}

void RegistrationScriptable::SetLabelColour(const engine::Ref<engine::Text>& label, engine::Color colour) {
    if (engine::Text* target = label.Get()) target->SetColor(colour);
}

void RegistrationScriptable::ShowObject(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

engine::Text* RegistrationScriptable::ErrorTextOf(engine::GameObject* line) {
    if (!line) return nullptr;
    return line->GetComponentInChildren<engine::Text>(true);
}

std::size_t RegistrationScriptable::CharacterCount(std::string_view text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped. For "é", bytes C3 A9, C3
    // masks to C0 and counts, A9 masks to 80 and does not, giving 1.
    for (const char byte : text)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
    return count;
}
