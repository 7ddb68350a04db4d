/*
 * Makes the jigsaw components known by type name and one puzzle method callable by name.
 */
#include "platform/jigsaw/RegisterJigsawComponents.h"

#include "platform/engine/MethodRegistry.h"
#include "platform/jigsaw/JigsawPiece.h"
#include "platform/jigsaw/JigsawPuzzle.h"
#include "platform/serial/ComponentRegistry.h"

namespace engine {

void RegisterJigsawComponents() {
    ComponentRegistry::Register<JigsawPuzzle>("JigsawPuzzle");
    ComponentRegistry::Register<JigsawPiece>("JigsawPiece");
    // The function-local static registers the method on the first call only.
    static const bool registered = MethodRegistry::Register<JigsawPuzzle>("StartPuzzle", &JigsawPuzzle::StartPuzzle);
    (void)registered;
}

}  // namespace engine
