/*
 * Holds the sticker list and draws padlock looks, remembering the last index so that two draws in
 * a row differ whenever there are at least two looks.
 */
#include "names_game/LockAndKeyDataManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"

namespace ZQD::NamesOfAllah {

void LockAndKeyDataManager::LockAndKeySkins::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("locks", locks);
    engine::SpriteRefAccess::Visit(visitor, "keys", keys);
}

std::pair<std::string, engine::Sprite*> LockAndKeyDataManager::GetRandomLockAndKeySprite() {
    const int count = static_cast<int>(lockAndKeySkins.size());
    if (count < 2 && !warned_) {
        warned_ = true;
        engine::Debug::LogWarning(count == 0 ? "LockAndKeyDataManager: no padlock look to draw"
                                             : "LockAndKeyDataManager: one padlock look only; it is used every time");
    }
    if (count == 0) return {std::string(), nullptr};
    int index = 0;
    // With one look the loop would never end once previousIndex is 0, so index stays 0. With three
    // looks and previousIndex 1, a drawn 1 is thrown again until 0 or 2 comes; the initial -1
    // accepts any first draw.
    if (count > 1) {
        do {
            index = engine::Random::Range(0, count);
        } while (index == previousIndex);
    }
    previousIndex = index;
    return {lockAndKeySkins[index].locks, lockAndKeySkins[index].keys.Get()};
}

void LockAndKeyDataManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    // Stickers are pictures: a plain image of the scene's bundle stands for its whole sprite.
    std::size_t count = stickers.size();
    if (visitor.BeginList("stickers", count)) {
        // When reading, the list must have its final size before the loop visits the elements in
        // place.
        if (visitor.IsReading()) stickers.resize(count);
        for (auto& sticker : stickers) engine::SpriteRefAccess::Visit(visitor, std::string_view(), sticker);
        visitor.EndList();
    }
    visitor.Field("lockAndKeySkins", lockAndKeySkins);
    visitor.Field("previousIndex", previousIndex);
}

}  // namespace ZQD::NamesOfAllah
