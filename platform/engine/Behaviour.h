#pragma once
// Behaviour: a component that can be enabled and disabled. Disabling one stops its per-frame calls and
// raises OnDisable; it does not stop its routines or delayed calls.
#include "platform/engine/Component.h"

namespace engine {

class Behaviour : public Component {
public:
    bool enabled() const override { return enabled_; }
    void SetEnabled(bool enabled);

protected:
    Behaviour() = default;

private:
    bool enabled_ = true;
};

}  // namespace engine
