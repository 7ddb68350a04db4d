#pragma once
// DevScreen: the story menu's developer information: when enabled it shows the catalog and content-storage
// versions of the connection ("Release" or "Development"), the app's integer version and version string,
// and ticks DevBuild for a development build. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

class DevScreen : public engine::ScriptBehaviour {
public:
    DevScreen() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Text> Playfab;
    engine::Ref<engine::Text> AWS;
    engine::Ref<engine::Text> AppVersion;
    engine::Ref<engine::Text> AppBuild;
    engine::Ref<engine::Toggle> DevBuild;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
};
