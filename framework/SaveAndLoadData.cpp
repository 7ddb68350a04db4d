/*
 * Keeps a behaviour-free component out of the engine's per-frame calls.
 */
#include "framework/SaveAndLoadData.h"

SaveAndLoadData::SaveAndLoadData() { OptOutOfFrameCalls(); }
