#pragma once
// Vector2Event: a scene event carrying one two-dimensional vector (a colour wheel reports the point
// picked this way). A call marked "event" receives the vector raised; a fixed "vector2" argument is
// written [x, y].
#include "platform/engine/CallList.h"
#include "platform/store/Math.h"

using Vector2Event = engine::CallListOf<engine::Vector2>;
