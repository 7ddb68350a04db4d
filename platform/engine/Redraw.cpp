/*
 * Marks a redraw pending, then asks the runtime for a frame.
 */
#include "platform/engine/Redraw.h"

#include "platform/engine/Runtime.h"

namespace engine {

void Redraw::Request() {
    pending_ = true;
    Runtime::Get().RequestFrame();
}

}  // namespace engine
