#pragma once
// GenericExtMethod: shuffles, switching a scene object's 2D colliders on and off, finding an animator's
// clip by name, and resizing a list. All static; main thread only; no state but `_random`.
//
// - The array shuffles (std::array, C arrays) walk front to back, the list shuffle (std::vector) back
//   to front; both draw from `_random`, and a list of fewer than two elements draws nothing.
// - SetInteractable and SetInteractableInChildrens never fail: a missing object or anything thrown while
//   switching is written to the log as one plain line naming the object, and the call returns.
// - GetAnimationClip logs "Animation clip: <name> not found" when the animator has no such clip.
#include <array>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/QXExtensions.h"

namespace engine {
class AnimationClip;
class Animator;
class Component;
}  // namespace engine

class GenericExtMethod {
public:
    // Front to back: for i in [0, n), swap i with a uniform draw from [i, n).
    template <class T, std::size_t N>
    static void Shuffle(std::array<T, N>& array) {
        ShuffleFrontToBack(array.data(), N);
    }
    template <class T, std::size_t N>
    static void Shuffle(T (&array)[N]) {
        ShuffleFrontToBack(array, N);
    }
    // Back to front, as QXExtensions::Shuffle does in place, but with `_random`.
    template <class T, class A>
    static void Shuffle(std::vector<T, A>& list) {
        QXExtensions::ShuffleBackToFront(list, _random);
    }

    // Every 2D collider on obj's own object (children not included) gets enabled = isTrue.
    static void SetInteractable(engine::Component* obj, bool isTrue);
    // The same for the colliders on obj's object and its active descendants.
    static void SetInteractableInChildrens(engine::Component* obj, bool isTrue);

    // The first clip of the animator's controller named exactly `name`; nullptr (logged) when none is.
    // nullptr without a log for a null animator.
    static engine::AnimationClip* GetAnimationClip(engine::Animator* animator, std::string_view name);

    // Resizes the list to size elements (new ones default-constructed); a negative size is logged and
    // taken as 0.
    template <class T, class A>
    static void ArrayResize(std::vector<T, A>& obj, int size) {
        obj.resize(static_cast<std::size_t>(ClampedSize(size)));
    }

    // The generator both shuffles draw from; seeded from the clock when the program starts.
    static std::mt19937 _random;

private:
    template <class T>
    static void ShuffleFrontToBack(T* data, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            std::uniform_int_distribution<std::size_t> draw(0, n - i - 1);
            const std::size_t r = i + draw(_random);
            std::swap(data[i], data[r]);
        }
    }
    static int ClampedSize(int size);
    static void SwitchColliders(engine::Component* obj, bool isTrue, bool includeChildren, const char* operation);
};
