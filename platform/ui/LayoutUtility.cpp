/*
 * Picks one value per layout property from the enabled layout elements on an object. The size
 * getters turn an axis into a Property and go through GetLayoutProperty, which reads each element
 * with ReadProperty and lets priority decide.
 */
#include "platform/ui/LayoutUtility.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace engine {

float LayoutUtility::ReadProperty(const ILayoutElement& e, Property property) {
    switch (property) {
        case Property::MinWidth: return e.minWidth();
        case Property::PreferredWidth: return e.preferredWidth();
        case Property::FlexibleWidth: return e.flexibleWidth();
        case Property::MinHeight: return e.minHeight();
        case Property::PreferredHeight: return e.preferredHeight();
        case Property::FlexibleHeight: return e.flexibleHeight();
    }
    // Reached for a value outside the enum; being negative, it counts as not set for the caller.
    return -1.0f;
}

// The highest priority wins, and the larger value wins a tie: 50 at priority 0, then 30 and 40 at
// priority 1, give 40.
float LayoutUtility::GetLayoutProperty(const RectTransform* rect, Property property, float defaultValue) {
    if (!rect) return 0.0f;
    float value = defaultValue;
    int bestPriority = -2147483647;
    for (Component* c : rect->gameObject()->Components()) {
        auto* element = dynamic_cast<ILayoutElement*>(c);
        if (!element || !c->isActiveAndEnabled()) continue;
        const float v = ReadProperty(*element, property);
        // Skipped before the priority is looked at, so an element that leaves a property unset
        // does not hide a lower-priority one that sets it.
        if (v < 0.0f) continue;
        const int priority = element->layoutPriority();
        if (priority > bestPriority) {
            bestPriority = priority;
            value = v;
        } else if (priority == bestPriority && v > value) {
            value = v;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return GetLayoutProperty(rect, axis == 0 ? Property::MinWidth : Property::MinHeight, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    const float preferred =
        GetLayoutProperty(rect, axis == 0 ? Property::PreferredWidth : Property::PreferredHeight, 0.0f);
    // Min and preferred may come from different elements, so they can disagree: preferred 80 with
    // min 100 gives 100.
    const float min = GetMinSize(rect, axis);
    return preferred > min ? preferred : min;
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return GetLayoutProperty(rect, axis == 0 ? Property::FlexibleWidth : Property::FlexibleHeight, 0.0f);
}

}  // namespace engine
