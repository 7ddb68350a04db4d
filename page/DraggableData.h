#pragma once
// DraggableData: what a draggable part hands to its puzzle: the part's own transform and its placement
// verdict (true placed, false not placed, empty not judged). A plain record; the part keeps it up to date.
#include <optional>

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

struct DraggableData {
    DraggableData(engine::Transform* draggableTransform, std::optional<bool> verdict)
        : draggable(draggableTransform), state(verdict) {}

    engine::Ref<engine::Transform> draggable;
    std::optional<bool> state;
};
