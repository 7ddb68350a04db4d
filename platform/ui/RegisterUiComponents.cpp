/*
 * Makes the UI's component types creatable by name and hooks the UI into the running engine: a
 * render pass that draws canvases, a per-frame system, and a listener that resizes root canvases
 * with the screen. The pass and the listener are remembered by tokens in function-local statics,
 * so a repeated call swaps the old hook for a new one instead of stacking a second.
 */
#include "platform/ui/RegisterUiComponents.h"

#include "platform/engine/Runtime.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderPass.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/PointerEventTrigger.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiFrameSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace engine {

// The engine's own components are registered first, so callers need no separate call for them.
void RegisterUiComponents() {
    RegisterEngineComponents();
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<RawImage>("RawImage");
    ComponentRegistry::Register<Mask>("Mask");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentRegistry::Register<AspectRatioFitter>("AspectRatioFitter");
    ComponentRegistry::Register<SafeArea>("SafeArea");
    ComponentRegistry::Register<PointerEventTrigger>("PointerEventTrigger");

    // Re-adding replaces the earlier registration, so the pass exists exactly once whether or not the
    // render system kept it across a re-initialisation.
    static RenderSystem::PassToken pass = 0;
    if (pass) RenderSystem::RemovePass(pass);
    pass = RenderSystem::AddPass(0, [](Renderer2D& renderer) { CanvasRenderPass::Draw(renderer); });

    Runtime::Get().AddSystem(&UiFrameSystem::Get());

    // Zero means nothing is subscribed yet, so the first call skips the removal. Without the
    // removal, a second call would leave two listeners and update every canvas twice per resize.
    static Event<int, int>::Token resized = 0;
    if (resized) Screen::resolutionChanged.Remove(resized);
    resized = Screen::resolutionChanged.Add([](int, int) {
        // The new size passed to the listener is ignored. The canvas list is fetched once before
        // the loop, and IsAlive is asked right before each update, so a canvas destroyed while an
        // earlier one was updating is passed over.
        const auto canvases = Canvas::ActiveCanvases();
        for (Canvas* canvas : canvases)
            if (canvas->IsAlive()) canvas->UpdateRootRect();
    });
}

}  // namespace engine
