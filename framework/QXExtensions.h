#pragma once
// QXExtensions: small helpers the screens and managers call on numbers, UI rectangles, scroll views,
// children, streams, layer masks and lists. All static; main thread only; no state but `rng`.
//
// - ToKMB abbreviates with invariant digits: "999", "1.1K", "1000K", "1.23M", "2.147B" (rounded half away
//   from zero, trailing zeros dropped, no grouping).
// - The UI helpers accept nullptr and then do nothing (AnchorsToCorners also does nothing without a
//   RectTransform parent). Layout and canvas updates run at once, so sizes read right after are current.
// - DestroyAllChildren uses the deferred Destroy: the children go at the end of the frame.
// - Shuffle of a modifiable std::vector shuffles it in place with `rng`; Shuffle of anything else (a const
//   list, a temporary, any other range) returns a shuffled copy and leaves the source alone.
// - DistinctBy is lazy: nothing is read until the result is walked, and every walk starts afresh. The
//   source must outlive the result. A null source or an empty key selector throws std::invalid_argument
//   at the call (a programmer error), before anything is walked.
// - ToByteArray throws std::out_of_range for streams of 2 GiB or more.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <istream>
#include <iterator>
#include <memory>
#include <random>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/store/Math.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class RectTransform;
class ScrollRect;
class Transform;
class Tween;
}  // namespace engine

// The lazy result of QXExtensions::DistinctBy: a range whose every walk keeps the first element of each key.
template <class T, class K, class Hash, class KeyEqual>
class DistinctByRange {
public:
    using KeySelector = std::function<K(const T&)>;

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        iterator() = default;
        reference operator*() const { return *current_; }
        pointer operator->() const { return &*current_; }
        iterator& operator++() {
            ++current_;
            SkipSeen();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const iterator& a, const iterator& b) { return a.current_ == b.current_; }

    private:
        friend class DistinctByRange;
        using Inner = typename std::vector<T>::const_iterator;
        iterator(Inner current, Inner end, const DistinctByRange* owner)
            : current_(current),
              end_(end),
              owner_(owner),
              seen_(std::make_shared<std::unordered_set<K, Hash, KeyEqual>>(0, owner->hash_, owner->equal_)) {
            SkipSeen();
        }
        // Stops on the next element whose key is new, recording the key.
        void SkipSeen() {
            while (current_ != end_ && !seen_->insert(owner_->keySelector_(*current_)).second) ++current_;
        }

        Inner current_{};
        Inner end_{};
        const DistinctByRange* owner_ = nullptr;
        std::shared_ptr<std::unordered_set<K, Hash, KeyEqual>> seen_;
    };

    DistinctByRange(const std::vector<T>* source, KeySelector keySelector, Hash hash, KeyEqual equal)
        : source_(source), keySelector_(std::move(keySelector)), hash_(std::move(hash)), equal_(std::move(equal)) {}

    // Each call starts a new walk with an empty key set.
    iterator begin() const { return iterator(source_->begin(), source_->end(), this); }
    iterator end() const {
        iterator it;
        it.current_ = source_->end();
        return it;
    }
    // Walks the range into a list.
    std::vector<T> ToList() const { return std::vector<T>(begin(), end()); }

private:
    const std::vector<T>* source_;
    KeySelector keySelector_;
    Hash hash_;
    KeyEqual equal_;
};

// The key type a DistinctBy key selector gives for an element.
template <class KeySelector, class T>
using DistinctKey = std::decay_t<std::invoke_result_t<KeySelector&, const T&>>;

class QXExtensions {
public:
    static std::string ToKMB(std::int32_t num);

    static void AnchorsToCorners(engine::RectTransform* t);
    static void FillScreen(engine::RectTransform* rt);
    // NOTE: the engine's audio source is 2D only: is3D and maxDistance are accepted and not applied yet.
    static engine::AudioSource* AddAudioSource(engine::GameObject* gameObject, engine::AudioClip* clip, float volume,
                                               bool loop, bool playOnAwake, bool is3D, float maxDistance);
    // Moves the content so that target (inside it) sits at the scroll view's origin.
    static void SnapTo(engine::ScrollRect* scrollRect, engine::RectTransform* target);

    // Destroys every direct child (at the end of the frame); the typed form only children carrying a C.
    static void DestroyAllChildren(engine::Transform* transform);
    template <class C>
    static void DestroyAllChildren(engine::Transform* transform) {
        DestroyChildrenWhere(transform, [](engine::GameObject* child) { return HasComponent<C>(child); });
    }

    static void ForceUpdateVerticalLayout(engine::RectTransform* rectTransform);
    static void ForceUpdateHorizontalLayout(engine::RectTransform* rectTransform);

    // The whole stream from its beginning. A stream that cannot seek is read from where it stands (logged).
    static std::vector<std::uint8_t> ToByteArray(std::istream& stream);

    // Index of the highest set bit; -1 for 0 and for masks with bit 31 set.
    static int LayerMaskToLayer(engine::LayerMask layerMask);

    // Tweens the anchored 3D position's x to xPos (y and z stay) over animTime seconds, default ease.
    static std::shared_ptr<engine::Tween> DOAnchorPos3DX(engine::RectTransform* rectTransform, float xPos,
                                                         float animTime);

    // A shuffled copy: a fresh generator seeded from the low 32 bits of the local time's ticks gives every
    // element a random key; a stable sort by key orders them.
    template <std::ranges::input_range R>
    static std::vector<std::ranges::range_value_t<R>> Shuffle(const R& list) {
        using T = std::ranges::range_value_t<R>;
        std::mt19937 random(static_cast<std::uint32_t>(engine::DateTime::Now().Ticks() & 0xFFFFFFFFu));
        std::uniform_int_distribution<int> draw(0, INT_MAX - 1);
        std::vector<std::pair<int, T>> keyed;
        for (const auto& element : list) keyed.emplace_back(draw(random), element);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> out;
        out.reserve(keyed.size());
        for (auto& entry : keyed) out.push_back(std::move(entry.second));
        return out;
    }

    // In place, back to front with `rng`; fewer than two elements draw nothing.
    template <class T, class A>
    static void Shuffle(std::vector<T, A>& list) {
        ShuffleBackToFront(list, rng);
    }

    template <class T, class KeySelector, class Hash = std::hash<DistinctKey<KeySelector, T>>,
              class KeyEqual = std::equal_to<DistinctKey<KeySelector, T>>>
    static auto DistinctBy(const std::vector<T>& source, KeySelector keySelector, Hash hash = {}, KeyEqual equal = {}) {
        return DistinctBy(&source, std::move(keySelector), std::move(hash), std::move(equal));
    }
    template <class T, class KeySelector, class Hash = std::hash<DistinctKey<KeySelector, T>>,
              class KeyEqual = std::equal_to<DistinctKey<KeySelector, T>>>
    static auto DistinctBy(const std::vector<T>* source, KeySelector keySelector, Hash hash = {}, KeyEqual equal = {}) {
        using K = DistinctKey<KeySelector, T>;
        typename DistinctByRange<T, K, Hash, KeyEqual>::KeySelector selector(std::move(keySelector));
        if (!source) throw std::invalid_argument("Value cannot be null. (Parameter 'source')");
        if (!selector) throw std::invalid_argument("Value cannot be null. (Parameter 'keySelector')");
        return DistinctByRange<T, K, Hash, KeyEqual>(source, std::move(selector), std::move(hash), std::move(equal));
    }

    // The generator the in-place Shuffle draws from; seeded from the clock when the program starts.
    static std::mt19937 rng;

    // The list loop both in-place list shuffles share: while n > 1, k = Next(n), n -= 1, swap k and n.
    template <class List, class Generator>
    static void ShuffleBackToFront(List& list, Generator& random) {
        std::size_t n = list.size();
        while (n > 1) {
            std::uniform_int_distribution<std::size_t> draw(0, n - 1);
            const std::size_t k = draw(random);
            --n;
            auto value = std::move(list[k]);
            list[k] = std::move(list[n]);
            list[n] = std::move(value);
        }
    }

private:
    static void DestroyChildrenWhere(engine::Transform* transform,
                                     const std::function<bool(engine::GameObject*)>& keep);
    template <class C>
    static bool HasComponent(engine::GameObject* child) {
        return child->GetComponent<C>() != nullptr;
    }
    static void ForceUpdateLayout(engine::RectTransform* rectTransform, bool vertical);
};
