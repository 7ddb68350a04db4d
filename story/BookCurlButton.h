#pragma once
// BookCurlButton: a page-turn button of a page-curl picture book. Pointer down plays buttonSfx (when there
// is a click-sound player), flips the left (Backward) or right (Forward) page through the book's automatic
// flipper, and with the single-scene menu's story manager saves the resume page from the step sequencer as
// PictureBookSavePage does (a scene without a sequencer saves nothing). It finds the book when it wakes.
#include "platform/audio/AudioClip.h"
#include "platform/book/BookAutoFlip.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/EventHandlers.h"

class BookCurlButton : public engine::ScriptBehaviour, public engine::IPointerDownHandler {
public:
    enum class Direction { Forward = 0, Backward = 1 };

    BookCurlButton() { OptOutOfFrameCalls(); }

    Direction direction = Direction::Forward;
    engine::Ref<engine::AudioClip> buttonSfx;
    engine::Ref<engine::BookAutoFlip> autoFlip;

    void Enable();
    void Disable();
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
};

template <>
struct engine::EnumNames<BookCurlButton::Direction> {
    static constexpr std::string_view names[] = {"Forward", "Backward"};
};
