#pragma once
// DebugManager: holds the developer objects of a scene: the scene slider (kept across scene loads once
// shown) and the developer-menu settings panel. EnableGO shows both, DisableGO hides both; a DevMenu's
// events are normally wired to them. Which objects it holds is scene configuration; `GO` lists any others.
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

namespace engine {
class GameObject;
}

class DebugManager : public ZQD::Singleton<DebugManager> {
public:
    DebugManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::GameObject> DevSceneSlider;
    engine::Ref<engine::GameObject> DevMenuSettings;
    std::vector<engine::Ref<engine::GameObject>> GO;

    void EnableGO();
    void DisableGO();

    static void RegisterMethods();
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Awake() override {
        ZQD::Singleton<DebugManager>::Awake();
        RegisterMethods();
    }
};
