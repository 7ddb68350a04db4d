/*
 * Stops every source of a panel in one pass, with a separate try for each.
 */
#include "story/PanelAudioSources.h"

#include <exception>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

void PanelAudioSources::StopAll() {
    // Loops over a copy, so a change to audioSources while a source is being stopped cannot
    // invalidate the iteration.
    const std::vector<engine::Ref<engine::AudioSource>> sources = audioSources;
    for (const auto& ref : sources) {
        engine::AudioSource* source = ref.Get();
        if (!source) continue;
        try {
            source->Stop();
        } catch (const std::exception& error) {
            engine::Debug::LogError(fmt::format("PanelAudioSources on {}: stopping a source failed: {}",
                                                gameObject()->name(), error.what()));
        }
    }
}
