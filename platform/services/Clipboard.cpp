/*
 * Passes text to SDL while its video subsystem is up and otherwise keeps it in memory, recording
 * what was set in both cases.
 */
#include "platform/services/Clipboard.h"

#include <SDL.h>

#include <fmt/format.h>

#include "platform/engine/Debug.h"

namespace engine {

namespace {

struct State {
    std::vector<std::string> recorded;
    std::string memory;
};

State& TheState() {
    static State state;
    return state;
}

bool VideoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

void Clipboard::SetText(const std::string& text) {
    State& state = TheState();
    // Recorded before SDL is asked, so a text the system clipboard refuses is listed too.
    state.recorded.push_back(text);
    if (VideoUp()) {
        if (SDL_SetClipboardText(text.c_str()) == 0) return;
        Debug::LogWarning(
            fmt::format("Clipboard: the system clipboard refused the text ({}); kept in memory", SDL_GetError()));
    }
    state.memory = text;
}

std::string Clipboard::GetText() {
    if (VideoUp()) {
        char* text = SDL_GetClipboardText();
        // SDL hands over a buffer that the caller must free, so the text is copied out first; a
        // null pointer becomes an empty string.
        std::string copy = text ? text : "";
        SDL_free(text);
        return copy;
    }
    return TheState().memory;
}

const std::vector<std::string>& Clipboard::Recorded() { return TheState().recorded; }

void Clipboard::ResetForTests() { TheState() = State{}; }

}  // namespace engine
