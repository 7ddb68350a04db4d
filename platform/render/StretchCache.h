#pragma once
// StretchCache: pictures SoftwareBlitter has stretched with linear filtering, kept at the size drawn, so a
// picture drawn again at that size (a glow that only changes its alpha, or keeps its size a few frames while
// it grows; a sprite that moves) is not filtered again. Only the tint and the blend are applied each time.
//
// What a caller must know:
// - A picture is named by the caller (a texture's instance id and content version): the same name must
//   mean the same texels. A name never seen again simply ages out.
// - It holds at most kMostImages images and kMostBytes in all, dropping the least recently used first; an
//   image larger than kMostBytes is never kept.
// - Not thread-safe: one per renderer, on the thread that draws.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class StretchCache {
public:
    static constexpr std::size_t kMostImages = 32;
    static constexpr std::size_t kMostBytes = 16u << 20;

    // What a stretched image is made from and at what size; equal keys give equal images.
    struct Key {
        int picture = 0;
        std::uint64_t version = 0;
        int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;  // texels, bottom-left origin
        int width = 0, height = 0;                                        // the destination's size
        // The part of the destination stretched (the part on the target), from its top-left.
        int partX = 0, partY = 0, partWidth = 0, partHeight = 0;
        bool flipX = false, flipY = false;
        bool operator==(const Key&) const = default;
    };
    // texels: the part, partWidth x partHeight, top row first, padded at the end for eight-pixel reads; per
    // row of the part, the destination columns [from, to) outside which every texel is clear (from == to
    // when all are).
    struct Image {
        Key key;
        std::vector<std::uint32_t> texels;
        std::vector<int> from, to;
        std::uint64_t lastUse = 0;
    };

    // The image kept for key, or nullptr.
    Image* Find(const Key& key);
    // An image for key to fill in (its texels sized), making room; nullptr when it could never be kept.
    Image* Add(const Key& key);
    void Clear() { images_.clear(); }

    std::size_t imageCount() const { return images_.size(); }
    std::int64_t hits() const { return hits_; }
    std::int64_t misses() const { return misses_; }

private:
    static std::size_t BytesOf(const Key& key);

    std::vector<std::unique_ptr<Image>> images_;
    std::uint64_t clock_ = 0;
    std::int64_t hits_ = 0, misses_ = 0;
};

}  // namespace engine
