#pragma once
// SceneCaptionCallbackAuto: a caption-timed trigger that schedules a delayed begin. For now only the type
// the events manager lists; its timing comes with the caption-timed scene events.
#include "story/SceneCaptionBase.h"

class SceneCaptionCallbackAuto : public SceneCaptionBase {};
