#pragma once
// GestureRecognizer: what every recogniser of the touch-gesture kit shares: it is fed one frame's touches
// at a time by the GestureKit, it can forget what it follows without reporting (the kit's remove-all), and
// it has a text form (Description) for log lines.
//
// - zIndex orders recognisers in the kit: higher first, added order breaking ties. Recognisers that
//   compete for touches (buttons, touch pads) share them by z-index: one that holds a touch (ClaimsTouch)
//   hides it from every competing recogniser with a lower zIndex for as long as it holds it; those of
//   equal zIndex all hear it. Recognisers that do not compete (zones, pans) hear every touch.
// - Main thread only.
#include <string>
#include <vector>

#include "platform/input/Touch.h"

namespace engine {

class GestureRecognizer {
public:
    virtual ~GestureRecognizer() = default;

    int zIndex = 0;

    // One frame's touches (the kit calls it).
    virtual void Feed(const std::vector<Touch>& touches) = 0;
    // Forgets followed fingers without reporting them.
    virtual void Forget() = 0;
    // The recogniser's kind, rectangle and state in one line.
    virtual std::string Description() const = 0;
    // Whether this recogniser holds the finger as its own (lower z-indexes do not hear it then).
    virtual bool ClaimsTouch(int /*fingerId*/) const { return false; }
    // Whether touches claimed at a higher z-index are hidden from this recogniser.
    virtual bool CompetesForTouches() const { return false; }
};

}  // namespace engine
