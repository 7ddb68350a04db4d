/*
 * Adds the UI effect components to the same name table as the other UI types; the strings are what
 * scene data refers to, so they must stay stable even if a class is renamed.
 */
#include "platform/ui/RegisterUiEffects.h"

#include "platform/serial/ComponentRegistry.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/LoopScrollView.h"
#include "platform/ui/ShineEffect.h"
#include "platform/ui/ShineGraphic.h"
#include "platform/ui/TranslucentImage.h"
#include "platform/ui/TranslucentImageSource.h"

namespace engine {

void RegisterUiEffects() {
    ComponentRegistry::Register<ShineEffect>("ShineEffect");
    ComponentRegistry::Register<ShineGraphic>("ShineGraphic");
    ComponentRegistry::Register<TranslucentImageSource>("TranslucentImageSource");
    ComponentRegistry::Register<TranslucentImage>("TranslucentImage");
    ComponentRegistry::Register<LinkLabel>("LinkLabel");
    ComponentRegistry::Register<LoopScrollView>("LoopScrollView");
}

}  // namespace engine
