/*
 * Makes the path animation known to the component registry by name, once somebody calls this.
 */
#include "platform/tween/RegisterTweenComponents.h"

#include "platform/serial/ComponentRegistry.h"
#include "platform/tween/TweenPathAnimation.h"

namespace engine {

void RegisterTweenComponents() { ComponentRegistry::Register<TweenPathAnimation>("TweenPathAnimation"); }

}  // namespace engine
