#pragma once
// ScrollRectPositionBased: moves its rect with a scroll view's horizontal position: a gradient built from
// Colors (key i at i / (n - 1), alpha from the colour) is read at the normalised position, and the rect
// sits at OriginalPosition + Offset × that alpha. Fewer than two colours leave it where it is (logged).
#include <vector>

#include "platform/anim/Gradient.h"
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {
class ScrollRect;
}

class ScrollRectPositionBased : public engine::ScriptBehaviour {
public:
    ScrollRectPositionBased() { OptOutOfFrameCalls(); }

    std::vector<engine::Color> Colors;
    engine::Vector3 Offset;
    engine::Vector3 OriginalPosition;
    engine::Ref<engine::ScrollRect> Scroll;

    // Places the rect for a horizontal normalised position.
    void OnScroll(float horizontal);
    const engine::Gradient& gradient() const { return gradient_; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Gradient gradient_;
    engine::ListenerToken token_{};
    bool subscribed_ = false;
};
