#pragma once
// ManageUIState: the part of the audio-book screen that holds the landscape-only elements; the orientation
// manager switches its dependent objects off for portrait and on again for landscape. Absent entries
// (destroyed objects) are skipped.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"

namespace ZQD::GameOrientaion {

class ManageUIState : public engine::ScriptBehaviour {
public:
    ManageUIState() { OptOutOfFrameCalls(); }

    std::vector<engine::Ref<engine::GameObject>> dependentObjects;

    void EnableDependentObjects(bool isEnable);

    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace ZQD::GameOrientaion
