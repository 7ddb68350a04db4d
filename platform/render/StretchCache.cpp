/*
 * Keeps stretched images under their exact keys, searched one by one, and makes room by dropping
 * the least recently used. Find and Add stamp images from one shared clock. A caller tries Find
 * first and, on nullptr, calls Add and fills in the image it returns before looking that key up
 * again, because Find would already return it.
 */
#include "platform/render/StretchCache.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::size_t kPadding = 8;  // texels past the end, for the blitter's eight-pixel reads

}  // namespace

std::size_t StretchCache::BytesOf(const Key& key) {
    return (static_cast<std::size_t>(key.partWidth) * static_cast<std::size_t>(key.partHeight) + kPadding) *
           sizeof(std::uint32_t);
}

StretchCache::Image* StretchCache::Find(const Key& key) {
    for (const auto& image : images_)
        if (image->key == key) {
            image->lastUse = ++clock_;
            ++hits_;
            return image.get();
        }
    ++misses_;
    return nullptr;
}

StretchCache::Image* StretchCache::Add(const Key& key) {
    if (key.partWidth <= 0 || key.partHeight <= 0) return nullptr;
    const std::size_t bytes = BytesOf(key);
    if (bytes > kMostBytes) return nullptr;
    auto total = [&] {
        std::size_t sum = 0;
        for (const auto& image : images_) sum += BytesOf(image->key);
        return sum;
    };
    // The least recently used goes first; its storage is reused for the new image.
    std::unique_ptr<Image> reused;
    // The sum is taken anew after each removal, so a large image may push out several. The last
    // one removed hands over its storage.
    while (!images_.empty() && (images_.size() >= kMostImages || total() + bytes > kMostBytes)) {
        auto oldest = std::min_element(images_.begin(), images_.end(),
                                       [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
        reused = std::move(*oldest);
        images_.erase(oldest);
    }
    if (!reused) reused = std::make_unique<Image>();
    const std::size_t count = bytes / sizeof(std::uint32_t);
    if (reused->texels.capacity() > 2 * count) reused->texels = {};  // not a much larger block held for a small one
    reused->key = key;
    // Reused storage keeps its old texels here, so the caller must write every one.
    reused->texels.resize(count);
    reused->from.assign(static_cast<std::size_t>(key.partHeight), 0);
    reused->to.assign(static_cast<std::size_t>(key.partHeight), 0);
    reused->lastUse = ++clock_;
    images_.push_back(std::move(reused));
    return images_.back().get();
}

}  // namespace engine
