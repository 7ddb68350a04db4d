#pragma once
// AnyTouchRecognizer: watches one screen rectangle for touches of any finger. It reports `entered` when a
// touch comes into the rectangle (it begins inside, or moves in from outside) and `exited` when a touch it
// saw come in leaves the rectangle, ends inside it (a lift counts as leaving) or is taken away.
//
// - The rectangle is in screen pixels, bottom-left origin (Input's space); edges count as inside.
// - Each finger is followed on its own: two fingers inside give two entered and, later, two exited.
// - It only hears touches while it is added to the GestureKit; the kit feeds it once per frame.
// - Handlers may add or remove recognisers (this one too) while they run. Main thread only.
#include <set>
#include <string>

#include "platform/engine/Event.h"
#include "platform/input/GestureRecognizer.h"
#include "platform/input/Touch.h"
#include "platform/store/Math.h"

namespace engine {

class AnyTouchRecognizer : public GestureRecognizer {
public:
    explicit AnyTouchRecognizer(Rect screenRect) : rect_(screenRect) {}

    Event<const Touch&> entered;
    Event<const Touch&> exited;

    const Rect& rect() const { return rect_; }
    bool Contains(Vector2 point) const;
    // Fingers that entered and have not exited.
    const std::set<int>& fingersInside() const { return inside_; }

    // One frame's touches (the kit calls it).
    void Feed(const std::vector<Touch>& touches) override;
    // Forgets followed fingers without reporting them (the kit's remove-all).
    void Forget() override { inside_.clear(); }
    // "AnyTouchRecognizer: rect (x, y, width, height), touches inside: n"
    std::string Description() const override;

private:
    Rect rect_;
    std::set<int> inside_;
};

}  // namespace engine
