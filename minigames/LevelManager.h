#pragma once
// LevelManager: the four size markers of a jigsaw content ("Level", "Level (1)", "Level (2)", "Level (3)"
// for 6, 12, 20 and 35 pieces); a marker's second child is its done mark.
//
// - One per scene: a second one destroys its own object. `instance` is not kept across scene loads.
// - setJigsawLevel(bundle): reads the solved sizes of the bundle's scene from the current profile; when
//   any is solved it lights the marks of the solved ones (it never clears a mark then); when none is, it
//   clears every mark that is lit. A missing marker is skipped.
// Main thread only.
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"

namespace QX {
struct CatalogBundle;
}
namespace engine {
class GameObject;
}

class LevelManager : public engine::ScriptBehaviour {
public:
    LevelManager() { OptOutOfFrameCalls(); }

    static inline engine::Ref<LevelManager> instance;

    engine::Ref<engine::GameObject> Level1;
    engine::Ref<engine::GameObject> Level2;
    engine::Ref<engine::GameObject> Level3;
    engine::Ref<engine::GameObject> Level4;

    void setJigsawLevel(const std::shared_ptr<QX::CatalogBundle>& bundle);

    static void ResetForTests() { instance = {}; }

protected:
    void Awake() override;
    void OnDestroy() override;
};

inline const engine::ResetRegistration registerLevelManagerReset{engine::ResetStage::AppManagers, "LevelManager",
                                                                 &LevelManager::ResetForTests};
