/*
 * Holds one text's layout and image and redoes as little as a change of settings allows. Populate
 * sorts a change into none, colour only or layout, and marks the image stale where needed.
 * texture() paints later, on demand, so several changes between two draws cost one render. The
 * preferred sizes have caches of their own and leave the populated layout alone.
 */
#include "platform/render/TextGenerator.h"

#include "platform/render/TextRasterizer.h"
#include "platform/render/Texture.h"

namespace engine {

TextGenerator::TextGenerator() = default;
TextGenerator::~TextGenerator() = default;

const TextLayoutResult& TextGenerator::Populate(const TextSettings& settings) {
    const std::uint64_t hash = settings.Hash();
    // The full compare runs only when the hashes agree, so two settings with one hash are still
    // told apart.
    if (populated_ && hash == hash_ && settings == settings_) return layout_;

    const std::uint64_t layoutHash = settings.LayoutHash();
    settings_ = settings;
    hash_ = hash;
    if (populated_ && layoutHash == layoutHash_) {
        // Only the colour changed: nothing moves. Untagged runs take the new colour; a white image only
        // needs a new tint, a painted one a new image.
        for (TextLine& line : layout_.lines)
            for (TextRun& run : line.runs)
                if (!run.colorFromTag) run.color = settings.color;
        if (!imageIsWhite_) imageDirty_ = true;
        return layout_;
    }
    layoutHash_ = layoutHash;
    layout_ = TextLayout::Layout(settings_);
    populated_ = true;
    imageDirty_ = true;
    ++layoutCount_;
    return layout_;
}

Texture* TextGenerator::texture() {
    if (!populated_) return nullptr;
    if (imageDirty_) {
        imageDirty_ = false;
        // Set together with the image, because tint() must match the texture last returned: call
        // texture() before tint().
        imageIsWhite_ = !layout_.hasColorTags;
        const TextRasterizer::Image image = TextRasterizer::Render(
            layout_, imageIsWhite_ ? TextRasterizer::ColorMode::White : TextRasterizer::ColorMode::Baked);
        ++renderCount_;
        texture_.reset();
        textureRect_ = image.rect;
        if (!image.empty()) {
            texture_ = std::make_unique<Texture>(image.width, image.height, image.rgba.data());
            texture_->SetName("Text");
        }
    }
    return texture_.get();
}

Color TextGenerator::tint() const { return imageIsWhite_ ? settings_.color : Color::White(); }

float TextGenerator::PreferredWidth(const TextSettings& settings) {
    const std::uint64_t key = settings.LayoutHash();
    if (preferredWidthKey_ != key) {
        preferredWidth_ = TextLayout::PreferredWidth(settings);
        preferredWidthKey_ = key;
    }
    return preferredWidth_;
}

float TextGenerator::PreferredHeight(const TextSettings& settings) {
    const std::uint64_t key = settings.LayoutHash();
    if (preferredHeightKey_ != key) {
        preferredHeight_ = TextLayout::PreferredHeight(settings);
        preferredHeightKey_ = key;
    }
    return preferredHeight_;
}

void TextGenerator::Clear() {
    settings_ = TextSettings{};
    hash_ = layoutHash_ = 0;
    populated_ = false;
    layout_ = TextLayoutResult{};
    texture_.reset();
    textureRect_ = Rect();
    imageDirty_ = true;
    imageIsWhite_ = false;
    // An empty key differs from any hash, 0 included, so the next query measures again. The layout
    // and render counters keep running.
    preferredWidthKey_.reset();
    preferredHeightKey_.reset();
}

}  // namespace engine
