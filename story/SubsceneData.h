#pragma once
// SubsceneData: one subscene of a story scene (one global step of its range), authored in the scene. A
// record is found by SubsceneNo (1-based), not by its position in the master's list.
#include "platform/engine/RefField.h"

struct SubsceneData {
    int SubsceneNo = 0;
    bool IsNarration = false;         // the subscene's caption is narrated
    bool AutoNextOnComplete = false;  // narration's end steps the story forward by itself
    float AutoNextDelay = 0.0f;       // seconds between the end of narration and that step
    bool IsInteractive = false;       // the child may interact

    SubsceneData() = default;
    explicit SubsceneData(int subsceneNo) : SubsceneNo(subsceneNo) {}

    void Fields(engine::FieldVisitor& visitor) {
        visitor.Field("SubsceneNo", SubsceneNo);
        visitor.Field("IsNarration", IsNarration);
        visitor.Field("AutoNextOnComplete", AutoNextOnComplete);
        visitor.Field("AutoNextDelay", AutoNextDelay);
        visitor.Field("IsInteractive", IsInteractive);
    }
};
