#pragma once
// TextGenerator: one text element's layout and image, kept until its settings change. A UI Text owns one.
//
// What a caller must know:
// - Populate lays out only when the settings differ from the last call's; texture() renders only when the
//   layout (or, for tagged colours, a colour) changed since the last image. Unchanged text costs a compare.
// - Colour: when no run's colour comes from a <color> tag the image is white and tint() is the text's
//   colour, so a colour change or fade re-renders nothing; with tags, colours are painted in and tint() is
//   white. Draw with DrawTexture(texture(), rect placed at textureRect(), tint()).
// - textureRect() is rect-local (origin at the rect's bottom-left, y up); it may reach outside the rect
//   when text overflows.
// - The texture belongs to the generator and is replaced when the text changes: do not keep it across
//   frames (hold a Ref if you must; it reads as absent once replaced).
// - Main thread only.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/render/TextLayout.h"
#include "platform/render/TextSettings.h"
#include "platform/store/Math.h"

namespace engine {

class Texture;

class TextGenerator {
public:
    TextGenerator();
    ~TextGenerator();
    TextGenerator(const TextGenerator&) = delete;
    TextGenerator& operator=(const TextGenerator&) = delete;

    const TextLayoutResult& Populate(const TextSettings& settings);
    // The last populated layout (empty before the first Populate).
    const TextLayoutResult& layout() const { return layout_; }
    const TextSettings& settings() const { return settings_; }

    // The image of the last populated settings; nullptr when nothing is visible.
    Texture* texture();
    // Where texture() goes (valid after texture()).
    Rect textureRect() const { return textureRect_; }
    Color tint() const;

    // Cached per settings; see TextLayout for what they measure.
    float PreferredWidth(const TextSettings& settings);
    float PreferredHeight(const TextSettings& settings);

    // Drops layout, image and caches.
    void Clear();

    // Layouts and renders done so far (what the cache saved shows up here).
    int layoutCount() const { return layoutCount_; }
    int renderCount() const { return renderCount_; }

private:
    TextSettings settings_;
    std::uint64_t hash_ = 0;
    std::uint64_t layoutHash_ = 0;
    bool populated_ = false;
    TextLayoutResult layout_;

    std::unique_ptr<Texture> texture_;
    Rect textureRect_;
    bool imageDirty_ = true;
    bool imageIsWhite_ = false;

    std::optional<std::uint64_t> preferredWidthKey_;
    float preferredWidth_ = 0;
    std::optional<std::uint64_t> preferredHeightKey_;
    float preferredHeight_ = 0;

    int layoutCount_ = 0;
    int renderCount_ = 0;
};

}  // namespace engine
