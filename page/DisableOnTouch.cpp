/*
 * Deactivates the whole object, not just this component, whichever pointer pressed it.
 */
#include "page/DisableOnTouch.h"

#include "platform/engine/GameObject.h"

void DisableOnTouch::OnPointerDown(engine::PointerEventData& /*eventData*/) { gameObject()->SetActive(false); }
