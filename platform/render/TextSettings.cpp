/*
 * Reduces a settings value to a 64-bit hash. Both public hashes feed the same layout fields in the
 * same order through one helper, and the full hash then continues with the colour channels.
 * Different settings can still collide, so equal hashes alone do not prove equal settings.
 */
#include "platform/render/TextSettings.h"

#include <bit>
#include <functional>
#include <string_view>

#include "platform/render/Font.h"

namespace engine {

namespace {

// FNV-1a over the fields' bytes; floats by bit pattern, so -0 and 0 differ (harmless: a re-layout).
class Hasher {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= bytes[i];
            value_ *= 1099511628211ull;
        }
    }
    // Hashes the object's raw bytes, so T must be a plain value without padding or owned pointers.
    template <class T>
    void Add(const T& value) {
        Bytes(&value, sizeof(value));
    }
    void Add(std::string_view text) {
        // The length goes in first, marking where the text ends and the next field's bytes begin.
        Add(text.size());
        Bytes(text.data(), text.size());
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

void AddLayoutFields(Hasher& h, const TextSettings& s) {
    // The explicit view matters: a std::string would match the template better and have its object
    // bytes hashed, not its characters.
    h.Add(std::string_view(s.text));
    const Font* font = s.font.Get();
    h.Add(font ? font->GetInstanceID() : 0);
    h.Add(s.fontSize);
    h.Add(s.fontStyle);
    h.Add(s.alignment);
    h.Add(s.horizontalOverflow);
    h.Add(s.verticalOverflow);
    h.Add(std::bit_cast<std::uint32_t>(s.lineSpacing));
    h.Add(std::bit_cast<std::uint32_t>(s.size.x));
    h.Add(std::bit_cast<std::uint32_t>(s.size.y));
    h.Add(s.resizeTextForBestFit);
    h.Add(s.resizeTextMinSize);
    h.Add(s.resizeTextMaxSize);
    h.Add(s.supportRichText);
}

}  // namespace

std::uint64_t TextSettings::LayoutHash() const {
    Hasher h;
    AddLayoutFields(h, *this);
    return h.value();
}

std::uint64_t TextSettings::Hash() const {
    Hasher h;
    AddLayoutFields(h, *this);
    for (float channel : {color.r, color.g, color.b, color.a}) h.Add(std::bit_cast<std::uint32_t>(channel));
    return h.value();
}

}  // namespace engine
