/*
 * Stores the clap game's level table and picks a row for a level number, falling back rather than
 * failing.
 */
#include "minigames/LevelsScriptableObject.h"

#include "platform/engine/Debug.h"

void LevelsData::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("time", time);
    visitor.Field("possiblityOfTwoHands", possiblityOfTwoHands);
}

void LevelsScriptableObject::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("levelsData", levelsData);
}

int LevelsScriptableObject::EntryIndexFor(int currentLevel) {
    if (currentLevel >= 1 && currentLevel <= 3) return 0;
    if (currentLevel >= 4 && currentLevel <= 6) return 1;
    if (currentLevel >= 7 && currentLevel <= 10) return 2;
    return 0;
}

LevelsData LevelsScriptableObject::LoadLevel(int currentLevel) const {
    const auto index = static_cast<std::size_t>(EntryIndexFor(currentLevel));
    // With two entries, level 8 asks for index 2, which is out of range, so the warning is logged
    // and entry 1 is returned.
    if (index < levelsData.size()) return levelsData[index];
    engine::Debug::LogWarningFormat("LevelsScriptableObject: no entry {} for level {}", index, currentLevel);
    return levelsData.empty() ? LevelsData{} : levelsData.back();
}
