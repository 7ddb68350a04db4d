#pragma once
// Registers the tween library's components with the component registry (TweenPathAnimation).
namespace engine {
void RegisterTweenComponents();
}
