/*
 * Registers both book components under fixed names; changing a name breaks the match with data
 * that uses it.
 */
#include "platform/book/RegisterBookComponents.h"

#include "platform/book/BookAutoFlip.h"
#include "platform/book/PageCurlBook.h"
#include "platform/serial/ComponentRegistry.h"

namespace engine {

void RegisterBookComponents() {
    ComponentRegistry::Register<PageCurlBook>("PageCurlBook");
    ComponentRegistry::Register<BookAutoFlip>("BookAutoFlip");
}

}  // namespace engine
