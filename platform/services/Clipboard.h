#pragma once
// Clipboard: the system clipboard for plain UTF-8 text.
//
// - While SDL's video subsystem is up the text goes through SDL_SetClipboardText /
//   SDL_GetClipboardText (the real clipboard in a window, SDL's own copy under the dummy driver);
//   otherwise (headless, before the window exists) through an in-memory copy, so calls never fail
//   for lack of a window.
// - GetText() is "" when the clipboard is empty or holds no text.
// - Recorded(): every text set since ResetForTests(), for tests.
// - Main thread only.
#include <string>
#include <vector>

#include "platform/engine/ResetRegistry.h"

namespace engine {

class Clipboard {
public:
    static void SetText(const std::string& text);
    static std::string GetText();

    static const std::vector<std::string>& Recorded();
    // Forgets the recorded texts and empties the in-memory copy (not the system clipboard).
    static void ResetForTests();
};

inline const engine::ResetRegistration registerClipboardReset{engine::ResetStage::Engine, "Clipboard",
                                                              &Clipboard::ResetForTests};

}  // namespace engine
