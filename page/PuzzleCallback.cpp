/*
 * Turns an exception caught by a PuzzleCallback's guard into one log line.
 */
#include "page/PuzzleCallback.h"

#include <fmt/format.h>

#include "framework/TypeNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace page_detail {

void LogListenerError(const engine::Ref<engine::Object>& owner, const char* callback, const std::exception_ptr& error) {
    std::string where = "(gone)";
    // The owner is looked up only now, through its Ref, so a listener that fails after its owner
    // is gone still gets its line, with "(gone)" as the place.
    if (auto* component = dynamic_cast<engine::Component*>(owner.Get())) {
        where = framework::FullTypeName(typeid(*component)) + " " + component->gameObject()->scene().name() + "/" +
                component->gameObject()->Path();
    }
    std::string what = "an unknown exception";
    // An exception_ptr shows its content only by being rethrown; anything not derived from
    // std::exception keeps the default text.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {}
    engine::Debug::LogException(fmt::format("{}: a listener of {} threw: {}", where, callback, what));
}

}  // namespace page_detail
