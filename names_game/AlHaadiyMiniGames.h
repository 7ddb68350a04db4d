#pragma once
// AlHaadiyMiniGames: one entry of a names-of-God game's sequence, set in the scene. An entry with neither
// flag is an ordinary entry (a mini game, the difficulty screen or any screen made from its template); with
// both flags set the notebook wins. AlHaadiyGameDifficulty: the difficulty the child chose (Easy until the
// difficulty screen has run).
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/store/FieldVisitor.h"

namespace ZQD::NamesOfAllah {

enum class AlHaadiyGameDifficulty { Easy = 0, Hard = 1 };

struct AlHaadiyMiniGames {
    bool isNoteBook = false;
    bool isLockAndKey = false;
    engine::Ref<engine::GameObject> miniGame;
    bool isParent = false;
    engine::Ref<engine::Transform> gameParent;
    engine::Ref<engine::GameObject> noteBookRef;

    bool IsOrdinary() const { return !isNoteBook && !isLockAndKey; }

    void Fields(engine::FieldVisitor& visitor) {
        visitor.Field("isNoteBook", isNoteBook);
        visitor.Field("isLockAndKey", isLockAndKey);
        visitor.Field("miniGame", miniGame);
        visitor.Field("isParent", isParent);
        visitor.Field("gameParent", gameParent);
        visitor.Field("noteBookRef", noteBookRef);
    }
};

}  // namespace ZQD::NamesOfAllah

template <>
struct engine::EnumNames<ZQD::NamesOfAllah::AlHaadiyGameDifficulty> {
    static constexpr std::string_view names[] = {"Easy", "Hard"};
};
