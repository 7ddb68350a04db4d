#include "menu/NoConnectionScreen.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"

namespace {
const bool registered = engine::MethodRegistry::Register<NoConnectionScreen>("Close", &NoConnectionScreen::Close);
}  // namespace

void NoConnectionScreen::Init(ConnectionFailContext context, OnClose onClose) {
    context_ = context;
    onClose_ = std::move(onClose);
}

void NoConnectionScreen::Close() {
    (void)registered;
    OnClose onClose = std::exchange(onClose_, nullptr);
    gameObject()->SetActive(false);
    if (onClose) onClose();
}
