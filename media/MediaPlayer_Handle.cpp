/*
 * Filters the pointer's drag events on the time bar's handle: while the bar is interactable, a
 * drag reaches the media player and the bar, and the end of the drag reaches the player.
 */
#include "media/MediaPlayer_Handle.h"

#include "media/MediaPlayer.h"
#include "platform/engine/RefField.h"
#include "platform/ui/Slider.h"

// Both references are looked up again for each event; a missing bar ends the call, while a missing
// player still lets the bar move.
void MediaPlayer_Handle::OnDrag(engine::PointerEventData& eventData) {
    engine::Slider* bar = slider.Get();
    if (!bar || !bar->IsInteractable()) return;
    if (Zorla::MediaPlayer* player = mediaPlayer.Get()) player->OnHandleDrag();
    bar->OnDrag(eventData);
}

void MediaPlayer_Handle::OnEndDrag(engine::PointerEventData& eventData) {
    (void)eventData;
    engine::Slider* bar = slider.Get();
    if (!bar || !bar->IsInteractable()) return;
    if (Zorla::MediaPlayer* player = mediaPlayer.Get()) player->OnHandleEndDrag();
}

void MediaPlayer_Handle::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("slider", slider);
    visitor.Field("mediaPlayer", mediaPlayer);
}
