#pragma once
// SpineSkinsMixMatch: builds a skin of parts of others. Each ChangeSkin(name) copies every attachment of
// that skin into customSkin ("CustomSkin", made on first use), replacing one held under the same slot and
// name, then shows customSkin with the slots in their setup pose. Parts stay until a later skin brings an
// attachment for the same slot and name.
//
// - A skin the rig does not have logs one warning and changes nothing.
// - Main thread only.
#include <memory>
#include <string>

#include "platform/anim/SkeletonData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class SkeletonAnimation;
}

class SpineSkinsMixMatch : public engine::ScriptBehaviour {
public:
    static constexpr const char* kCustomSkinName = "CustomSkin";

    SpineSkinsMixMatch() { OptOutOfFrameCalls(); }

    std::unique_ptr<engine::SkinData> customSkin;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimator;

    void ChangeSkin(const std::string& newSkin);

protected:
    void Awake() override;
};
