#pragma once
// LockAndKeyDataManager: the stickers the lock-and-key screen can award and the looks of its padlock (a
// padlock skin with its matching key sprite).
//
// GetRandomLockAndKeySprite draws a look at random, never the one drawn last. A single look is used every
// time (there is nothing else to draw) and no look at all gives an empty pair; both are logged once.
// Main thread only.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Sprite;
}

namespace ZQD::NamesOfAllah {

class LockAndKeyDataManager : public engine::ScriptBehaviour {
public:
    struct LockAndKeySkins {
        std::string locks;
        engine::Ref<engine::Sprite> keys;
        void Fields(engine::FieldVisitor& visitor);
    };

    LockAndKeyDataManager() { OptOutOfFrameCalls(); }

    std::vector<engine::Ref<engine::Sprite>> stickers;
    std::vector<LockAndKeySkins> lockAndKeySkins;
    int previousIndex = -1;

    const std::vector<engine::Ref<engine::Sprite>>& GetStickers() const { return stickers; }
    std::pair<std::string, engine::Sprite*> GetRandomLockAndKeySprite();

    void Fields(engine::FieldVisitor& visitor) override;

private:
    bool warned_ = false;
};

}  // namespace ZQD::NamesOfAllah
