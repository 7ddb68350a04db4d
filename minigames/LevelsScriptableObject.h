#pragma once
// LevelsScriptableObject: the clap game's level table (a data component set in the scene). Levels 1 to 3
// use entry 0, 4 to 6 entry 1, 7 to 10 entry 2; any other level uses entry 0. A table shorter than the
// entry asked for answers its last entry (an empty one, a default entry), with one log line.
#include <vector>

#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/FieldVisitor.h"

struct LevelsData {
    float time = 1.0f;                  // seconds a hand stays at the edge before it withdraws
    float possiblityOfTwoHands = 0.0f;  // 0 to 1, the chance of a second hand
    void Fields(engine::FieldVisitor& visitor);
};

class LevelsScriptableObject : public engine::ScriptBehaviour {
public:
    LevelsScriptableObject() { OptOutOfFrameCalls(); }

    std::vector<LevelsData> levelsData;

    // The entry index of a level.
    static int EntryIndexFor(int currentLevel);
    LevelsData LoadLevel(int currentLevel) const;

    void Fields(engine::FieldVisitor& visitor) override;
};
