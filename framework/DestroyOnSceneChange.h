#pragma once
// DestroyOnSceneChange: for objects kept across scene loads that belong to one screen. At its first frame it
// remembers the active scene's name (SceneSwitcher::CurrentScene) and destroys its own object when a scene
// of exactly that name unloads; other scenes' unloading is ignored.
#include <cstdint>
#include <string>

#include "platform/engine/ScriptBehaviour.h"

class DestroyOnSceneChange : public engine::ScriptBehaviour {
public:
    DestroyOnSceneChange() { OptOutOfFrameCalls(); }

    std::string currentScene;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static constexpr std::uintptr_t kTag = 0xd05c;
};
