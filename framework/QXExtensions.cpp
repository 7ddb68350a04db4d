/*
 * Holds independent helpers for number texts, UI rectangles and layouts, scrolling, audio, child
 * objects, streams, layer masks and tweens. They keep no state between calls and need no order
 * among themselves; rng is the one shared object. Helpers that take pointers to scene objects
 * check the ones they depend on and, on null, do nothing or return null with a warning. SnapTo and
 * the layout helpers force a canvas update first, so that they work on settled sizes and
 * positions.
 */
#include "framework/QXExtensions.h"

#include <chrono>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace engine;

// Seeded from the clock at start-up, so the sequence normally differs from run to run; the tick
// count is cut to its low 32 bits.
std::mt19937 QXExtensions::rng(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

namespace {

// magnitude / divisor rounded half away from zero to `decimals` places, written without grouping and
// without trailing zeros: the digits the patterns "0,.#", "0,,.##" and "0,,,.###" give.
std::string Abbreviate(std::int64_t magnitude, std::int64_t divisor, int decimals) {
    // For 1,250 with divisor 1,000 and one decimal, scale is 10 and step 100; scaled is 12, the
    // remainder 50 rounds it up to 13, and the text is "1.3". The divisor must be a multiple of
    // scale, or step would be inexact.
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const std::int64_t step = divisor / scale;  // one unit of the last decimal shown
    std::int64_t scaled = magnitude / step;
    if ((magnitude % step) * 2 >= step) ++scaled;
    std::string text = std::to_string(scaled / scale);
    // Padded with zeros to the full number of decimals; otherwise 1,050,000 would read 1.5 instead
    // of 1.05.
    std::string fraction = fmt::format("{:0{}}", scaled % scale, decimals);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

}  // namespace

std::string QXExtensions::ToKMB(std::int32_t num) {
    // Widened before the sign is dropped, because the smallest 32-bit value has no positive
    // counterpart in 32 bits.
    const std::int64_t value = num;
    const std::int64_t magnitude = value < 0 ? -value : value;
    const char* sign = value < 0 ? "-" : "";
    // The suffix is chosen before rounding, so 999,950 gives "1000K".
    if (magnitude >= 1'000'000'000) return sign + Abbreviate(magnitude, 1'000'000'000, 3) + "B";
    if (magnitude >= 1'000'000) return sign + Abbreviate(magnitude, 1'000'000, 2) + "M";
    if (magnitude <= 999) return std::to_string(value);
    return sign + Abbreviate(magnitude, 1'000, 1) + "K";
}

void QXExtensions::AnchorsToCorners(RectTransform* t) {
    if (!t) return;
    RectTransform* parent = t->parentRectTransform();
    if (!parent) return;
    const Rect parentRect = parent->rect();
    const float width = parentRect.width;
    const float height = parentRect.height;
    const Vector2 offsetMin = t->offsetMin();
    const Vector2 offsetMax = t->offsetMax();
    const Vector2 anchorMin = t->anchorMin();
    const Vector2 anchorMax = t->anchorMax();
    // Each offset becomes a fraction of the parent's size and moves into the anchor: in a parent
    // 200 wide, an anchorMin.x of 0.5 with an offsetMin.x of -50 becomes 0.25. The offsets are
    // then zeroed, which puts the corners on the anchors. All old values are read before the first
    // write, so no write can affect them.
    t->SetAnchorMin({anchorMin.x + offsetMin.x / width, anchorMin.y + offsetMin.y / height});
    t->SetAnchorMax({anchorMax.x + offsetMax.x / width, anchorMax.y + offsetMax.y / height});
    t->SetOffsetMax({0, 0});
    t->SetOffsetMin({0, 0});
}

void QXExtensions::FillScreen(RectTransform* rt) {
    if (!rt) return;
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
}

AudioSource* QXExtensions::AddAudioSource(GameObject* gameObject, AudioClip* clip, float volume, bool loop,
                                          bool playOnAwake, bool /*is3D*/, float /*maxDistance*/) {
    if (!gameObject) {
        Debug::LogWarning("QXExtensions: AddAudioSource: no game object; no audio source added.");
        return nullptr;
    }
    // Adds a new source on each call, even when the object already has one.
    auto* source = gameObject->AddComponent<AudioSource>();
    source->SetVolume(volume);
    source->SetLoop(loop);
    source->SetPlayOnAwake(playOnAwake);
    source->SetClip(clip);
    return source;
}

void QXExtensions::SnapTo(ScrollRect* scrollRect, RectTransform* target) {
    if (!scrollRect || !target) return;
    RectTransform* content = scrollRect->content();
    if (!content) return;
    Canvas::ForceUpdateCanvases();
    Transform* view = scrollRect->transform();
    const Vector3 c = view->InverseTransformPoint(content->position());
    const Vector3 t = view->InverseTransformPoint(target->position());
    // The content moves by the target's distance from it, measured in the view's space: content at
    // y 100 and target at y -200 give an anchored y of 300. Both axes are set.
    content->SetAnchoredPosition({c.x - t.x, c.y - t.y});
}

void QXExtensions::DestroyAllChildren(Transform* transform) {
    DestroyChildrenWhere(transform, [](GameObject*) { return true; });
}

// A child is destroyed when keep returns true for it. Only direct children are tested, and keep
// must hold a callable.
void QXExtensions::DestroyChildrenWhere(Transform* transform, const std::function<bool(GameObject*)>& keep) {
    if (!transform) return;
    // Collect first: the list of children is not to be walked while it is being changed.
    std::vector<GameObject*> doomed;
    for (Transform* child : transform->Children())
        if (child && child->IsAlive() && keep(child->gameObject())) doomed.push_back(child->gameObject());
    for (GameObject* child : doomed) Object::Destroy(child);
}

void QXExtensions::ForceUpdateVerticalLayout(RectTransform* rectTransform) { ForceUpdateLayout(rectTransform, true); }

void QXExtensions::ForceUpdateHorizontalLayout(RectTransform* rectTransform) {
    ForceUpdateLayout(rectTransform, false);
}

void QXExtensions::ForceUpdateLayout(RectTransform* rectTransform, bool vertical) {
    if (!rectTransform) return;
    auto rebuild = [](RectTransform* rect) {
        if (!rect) return;
        LayoutRebuilder::MarkLayoutForRebuild(rect);
        LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    };
    Canvas::ForceUpdateCanvases();
    rebuild(rectTransform);
    // Inner groups first settle their own sizes, so the outer pass below sees them.
    std::vector<RectTransform*> groups;
    if (vertical) {
        for (auto* group : rectTransform->GetComponentsInChildren<VerticalLayoutGroup>())
            groups.push_back(dynamic_cast<RectTransform*>(group->transform()));
    } else {
        for (auto* group : rectTransform->GetComponentsInChildren<HorizontalLayoutGroup>())
            groups.push_back(dynamic_cast<RectTransform*>(group->transform()));
    }
    // A group whose transform is not a RectTransform is null in this list, and rebuild skips it.
    for (RectTransform* group : groups) rebuild(group);
    rebuild(rectTransform);
    Canvas::ForceUpdateCanvases();
}

std::vector<std::uint8_t> QXExtensions::ToByteArray(std::istream& stream) {
    // A stream already read to its end still carries its fail state, which would make tellg report
    // -1. After the seeks below, a seekable stream is read from its beginning, wherever it stood
    // before.
    stream.clear();
    stream.seekg(0, std::ios::end);
    const std::streamoff length = stream.tellg();
    stream.seekg(0, std::ios::beg);
    if (length < 0 || !stream) {
        Debug::Log("QXExtensions: ToByteArray: the stream cannot seek; reading it from where it stands.");
        stream.clear();
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    if (length > INT32_MAX) throw std::out_of_range("Stream was too long.");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        stream.read(reinterpret_cast<char*>(bytes.data() + offset),
                    static_cast<std::streamsize>(bytes.size() - offset));
        const std::streamsize got = stream.gcount();
        if (got <= 0) break;
        offset += static_cast<std::size_t>(got);
    }
    // A stream that ended early (its length changed) gives what it had; the rest stays zero, as sized.
    return bytes;
}

// Gives the index of the highest set bit by counting halvings: 8 takes four steps to reach 0 and
// gives 3, and 5 gives 2. A value of zero or below gives -1.
int QXExtensions::LayerMaskToLayer(LayerMask layerMask) {
    int value = layerMask.value;
    int result = -1;
    while (value > 0) {
        ++result;
        value /= 2;
    }
    return result;
}

// Returns null for a null rectTransform, so a caller has to check before chaining settings onto
// the tween.
std::shared_ptr<Tween> QXExtensions::DOAnchorPos3DX(RectTransform* rectTransform, float xPos, float animTime) {
    if (!rectTransform) {
        Debug::LogWarning("QXExtensions: DOAnchorPos3DX: no RectTransform; nothing to tween.");
        return nullptr;
    }
    // Only x moves; y and z are whatever they are at each step, so other changes to them are kept.
    Ref<RectTransform> ref(rectTransform);
    // Both callbacks hold a Ref and test it at each step, so a tween that outlives the object
    // reads 0 and writes nothing.
    auto tween = Tween::To([ref] { return ref ? ref->anchoredPosition3D().x : 0.0f; },
                           [ref](float x) {
                               if (!ref) return;
                               Vector3 p = ref->anchoredPosition3D();
                               p.x = x;
                               ref->SetAnchoredPosition3D(p);
                           },
                           xPos, animTime);
    tween->SetTarget(rectTransform);
    return tween;
}
