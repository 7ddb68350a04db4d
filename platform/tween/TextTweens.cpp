/*
 * Builds each typewriter step from scratch out of the old and the new text. DOText captures the
 * old text when the tween starts and passes it with the eased progress to TypewriterText, which
 * splits both texts into pieces and joins the part already typed to the rest of the old one.
 */
#include "platform/tween/TextTweens.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/render/Utf8.h"
#include "platform/tween/ShortcutHelpers.h"
#include "platform/ui/TextGraphic.h"

namespace engine {

namespace {

// A run of the text: one visible character, or a whole tag.
struct Piece {
    std::u32string text;
    bool tag;
};

// Decoding first makes each piece a whole code point, so a multi-byte character is not cut in
// half.
std::vector<Piece> Split(std::string_view utf8, bool richText) {
    const std::u32string text = Utf8::Decode(utf8);
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (richText && text[i] == U'<') {
            const std::size_t close = text.find(U'>', i + 1);
            if (close != std::u32string::npos) {
                pieces.push_back({text.substr(i, close - i + 1), true});
                i = close;
                continue;
            }
        }
        pieces.push_back({std::u32string(1, text[i]), false});
    }
    return pieces;
}

}  // namespace

std::string detail::TypewriterText(std::string_view from, std::string_view to, float progress, bool richText) {
    // Written as a negation so that NaN also counts as 0.
    if (!(progress > 0.0f)) progress = 0.0f;
    if (progress >= 1.0f) return std::string(to);
    const std::vector<Piece> target = Split(to, richText);
    const auto visible =
        static_cast<std::size_t>(std::count_if(target.begin(), target.end(), [](const Piece& p) { return !p.tag; }));
    // At progress 0.5 with 5 visible characters, 2 are shown.
    const auto shown = static_cast<std::size_t>(std::floor(progress * static_cast<float>(visible)));

    std::u32string out;
    std::size_t count = 0;
    for (const Piece& piece : target) {
        // Stops only at a visible character, so tags right after the last one shown are still
        // copied: "<b>a</b>b" with one shown gives "<b>a</b>".
        if (!piece.tag && count == shown) break;
        out += piece.text;
        count += piece.tag ? 0 : 1;
    }
    // What remains of the old text past the characters already replaced.
    std::size_t index = 0;
    // With 2 shown, an old "hello" contributes "llo".
    for (const Piece& piece : Split(from, richText)) {
        if (piece.tag) continue;
        if (index++ >= shown) out += piece.text;
    }
    return Utf8::Encode(out);
}

std::shared_ptr<Tween> DOText(Object* target, std::function<std::string()> getter,
                              std::function<void(std::string)> setter, std::string endValue, float duration,
                              bool richText) {
    if (!getter || !setter) return detail::DeadTween("DOText", "getter or setter");
    // Shared by both lambdas: the first fills it at the start, the second reads it at each step.
    auto start = std::make_shared<std::string>();
    auto tween = detail::LaunchCurve(
        target, duration,
        [getter = std::move(getter), start](bool) {
            *start = getter();
            return true;
        },
        [setter = std::move(setter), start, endValue = std::move(endValue), richText](float eased) {
            setter(detail::TypewriterText(*start, endValue, eased, richText));
        });
    tween->SetEase(Ease::Linear);
    return tween;
}

std::shared_ptr<Tween> DOText(TextGraphic* text, std::string endValue, float duration, bool richText) {
    if (!text) return nullptr;
    // The lambdas outlive this call, so they hold a Ref and test it each time instead of keeping
    // the raw pointer.
    Ref<TextGraphic> target(text);
    return DOText(
        text, [target] { return target ? target->text() : std::string(); },
        [target](std::string value) {
            if (target) target->SetText(std::move(value));
        },
        std::move(endValue), duration, richText);
}

}  // namespace engine
