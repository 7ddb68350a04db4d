#pragma once
// The object modifiers and the interaction gates of interactive pages, and the operations scenes wire to
// them. Called from RegisterPageComponents; safe to call again.
void RegisterObjectModifierComponents();
