/*
 * Closes the episode panel through its list, registering the method by name when the first
 * instance is constructed.
 */
#include "media/ShowAudioPanel.h"

#include "media/AudioList.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Runtime.h"

ShowAudioPanel::ShowAudioPanel() {
    OptOutOfFrameCalls();
    static const bool registered =
        engine::MethodRegistry::Register<ShowAudioPanel>("ShowAudioPanelMethod", &ShowAudioPanel::ShowAudioPanelMethod);
    (void)registered;
}

void ShowAudioPanel::ShowAudioPanelMethod() {
    AudioList* list = audioList.Get();
    // The scene search covers an unset or vanished reference; without any list, clearing the
    // shared flag is all that remains to do.
    if (!list) list = engine::FindObjectOfType<AudioList>();
    if (list)
        list->HideAudioPanel();
    else
        AudioList::audioListFlag = false;
}

void ShowAudioPanel::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("audioList", audioList);
}
