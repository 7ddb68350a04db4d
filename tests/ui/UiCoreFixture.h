/*
 * Gives each test a fresh engine state and shorthand for building UI objects. SetUp installs the
 * virtual clock, resets the runtime, registers component types and creates a scene; TearDown shuts
 * rendering down, resets again and detaches the clock. In between, tests build objects with the
 * static helpers and move time on with Frame. The free comparison functions return assertion
 * results, so a failed check prints both values.
 */
#pragma once
// The fixture the UI core tests start from: a clean runtime on a virtual clock, engine, render and UI
// types registered, the screen at a known size, and helpers that build canvases and UI objects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/engine/Assets.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/Texture.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiComponents.h"

namespace uitest {

using namespace engine;

// Each channel, alpha included, may differ by up to the tolerance: with the default 3, 128 matches
// 125 to 131. The lambda takes ints, so the difference can be negative before abs.
inline ::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 3) {
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
        close(actual.a, expected.a))
        return ::testing::AssertionSuccess();
    // The casts make the channels print as numbers instead of characters.
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ", " << int(actual.a) << "), expected (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a)
                                         << ")";
}

// Compares each axis by itself, with the limit included, rather than the distance between the
// points. A NaN on either axis fails.
inline ::testing::AssertionResult NearVec(Vector2 actual, Vector2 expected, float tolerance = 0.01f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << "), expected (" << expected.x
                                         << ", " << expected.y << ")";
}

class UiCoreFixture : public ::testing::Test {
protected:
    // A derived fixture that overrides this has to call it first, because the reset and the
    // registrations here come before its own additions.
    void SetUp() override {
        RegisterEngineComponents();
        // Set before the reset, so whatever the reset does already runs with the virtual clock
        // active.
        SetActiveClock(&clock_);
        ResetAll();
        RegisterRenderComponents();
        RegisterUiComponents();
        // Created after the reset and the registrations, so objects the tests build have a scene
        // to live in.
        SceneManager::CreateScene("Main");
    }
    void TearDown() override {
        RenderSystem::Shutdown();
        ResetAll();
        // The clock is a member of this fixture, so the global pointer to it must be cleared
        // before the fixture is destroyed. It goes last, which keeps the clock valid during
        // shutdown and reset.
        SetActiveClock(nullptr);
    }
    static void ResetAll() { engine::ResetRegistry::RunAll(); }

    void Frame(int frames = 1) { Runtime::Get().StepFrames(frames); }

    // A root overlay canvas; its RectTransform covers the screen.
    static Canvas* MakeCanvas(std::string name = "Canvas") {
        // No parent is passed, which makes this a root object.
        RectTransform* rect = RectTransform::Create(std::move(name));
        return rect->gameObject()->AddComponent<Canvas>();
    }

    // When anchorMin equals anchorMax, sizeDelta is the full size; with anchors apart it is added
    // to the span between them.
    static RectTransform* MakeRect(Transform* parent, std::string name, Vector2 anchorMin, Vector2 anchorMax,
                                   Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta) {
        RectTransform* rect = RectTransform::Create(std::move(name), parent);
        rect->SetAnchorsAndPivot(anchorMin, anchorMax, pivot);
        rect->SetAnchoredPosition(anchoredPosition);
        rect->SetSizeDelta(sizeDelta);
        return rect;
    }

    // A plain-colour Image anchored by its bottom-left corner at `position` (canvas units) in parent.
    static Image* MakeImage(Transform* parent, std::string name, Vector2 position, Vector2 size, Color color) {
        RectTransform* rect = MakeRect(parent, std::move(name), {0, 0}, {0, 0}, {0, 0}, position, size);
        auto* image = rect->gameObject()->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }

    // Apply follows Fill, so the texture is handed back with its colour already in effect.
    static Texture* Solid(int width, int height, Color32 color) {
        Texture* texture = Texture::Create(width, height);
        texture->Fill(Color(color));
        texture->Apply();
        return texture;
    }

private:
    // Declared as a member, so each test starts with a new clock of its own.
    VirtualClock clock_;
};

}  // namespace uitest
