#pragma once
// Registers the names-of-God game's components and their methods called by name.
void RegisterNamesGameComponents();
