#pragma once
// EventOnProgress: one threshold on an owner's progress value (a share erased, a letter's coverage) and the
// scene event raised when the progress first reaches it. callOnce marks an entry that has fired: the owner
// fires an entry only while it is false and sets it as it fires, so each entry fires at most once until the
// owner clears it.
#include <string_view>

#include "platform/engine/CallList.h"
#include "platform/store/FieldVisitor.h"

struct EventOnProgress {
    float progress = 0.0f;
    bool callOnce = false;
    engine::CallList eventToFired;

    void Fields(engine::FieldVisitor& visitor) {
        visitor.Field("progress", progress);
        visitor.Field("callOnce", callOnce);
        visitor.Field("eventToFired", eventToFired);
    }
};
