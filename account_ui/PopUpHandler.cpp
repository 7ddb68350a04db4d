#include "account_ui/PopUpHandler.h"

#include <cstdint>

#include "framework/DataManager.h"
#include "framework/PopUpManagerScript.h"
#include "framework/PopUps.h"
#include "platform/engine/Debug.h"

namespace {
constexpr std::uintptr_t kHandlerTag = 0x9D0B1D;
}

void PopUpHandler::OnEnable() {
    const engine::Ref<PopUpHandler> self(this);
    onShowHidden.AddBound(this, kHandlerTag, [self] {
        if (PopUpHandler* handler = self.Get()) handler->ShowNotice();
    });
    onHideHidden.AddBound(this, kHandlerTag, [self] {
        if (PopUpHandler* handler = self.Get()) handler->HideNotice();
    });
}

void PopUpHandler::OnDisable() {
    onShowHidden.RemoveAllBound(this);
    onHideHidden.RemoveAllBound(this);
}

void PopUpHandler::ShowNotice() {
    DataManager::HideBAse = false;
    if (notice_.Get()) return;
    notice_ = engine::Ref<engine::GameObject>(PopUpManagerScript::MakePopUp(PopUps::AlreadyHiddenPopup));
    if (!notice_.Get()) engine::Debug::LogWarning("PopUpHandler: the already-hidden notice could not be shown");
}

void PopUpHandler::HideNotice() {
    if (engine::GameObject* shown = notice_.Get()) engine::Object::Destroy(shown);
    notice_ = {};
}
