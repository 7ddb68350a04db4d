#pragma once
// EffectMaterial: a software "shader" for image effects: a list of passes, each a function that draws a
// source image into a destination image, and named parameters the passes read (floats and 4-vectors,
// typically one per slot: "_Amount1" ... "_Amount8").
//
// - A pass writes every pixel of the destination, which arrives sized like the source.
// - Get… of a name never set reads the fallback given (0 by default), so a pass can take defaults.
// - Set… requests a redraw: a changed parameter shows on the next frame; nothing else redraws.
// - Images are RGBA, bottom row first (EffectImage, the same layout as a captured frame).
// - Main thread only.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Math.h"
#include "platform/engine/Object.h"
#include "platform/render/FrameCapture.h"

namespace engine {

using EffectImage = CapturedFrame;

class EffectMaterial : public Object {
public:
    using Pass =
        std::function<void(const EffectMaterial& material, const EffectImage& source, EffectImage& destination)>;

    EffectMaterial() = default;
    // Assets-owned, with these passes.
    static EffectMaterial* Create(std::string name, std::vector<Pass> passes);

    int passCount() const { return static_cast<int>(passes_.size()); }
    void AddPass(Pass pass) { passes_.push_back(std::move(pass)); }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetVector(std::string_view name, Vector4 value);
    Vector4 GetVector(std::string_view name, Vector4 fallback = {}) const;
    bool HasProperty(std::string_view name) const;

    // Runs pass `pass` from source into destination (resized to the source). An unknown pass logs once
    // per material and copies the source unchanged.
    void Run(const EffectImage& source, EffectImage& destination, int pass) const;

private:
    std::vector<Pass> passes_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    mutable bool warnedBadPass_ = false;
};

}  // namespace engine
