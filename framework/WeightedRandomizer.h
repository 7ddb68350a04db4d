#pragma once
// WeightedRandomizer: picks one key of a key-to-weight table at random, each with probability
// weight / total. Header-only; main thread only.
//
//     std::map<int, int> rates{{0, 1}, {1, 3}};
//     int event = WeightedRandomizer<>::From(rates).TakeOne();   // 1 three times as often as 0
//
// - The randomizer refers to the caller's table and copies nothing: the table must outlive it, and a
//   weight changed between two draws counts at the second.
// - Weights are zero or positive and their sum must fit in 32 bits. A key of weight 0 is never drawn,
//   unless every weight is 0: then the last key of the weight-sorted list comes back.
// - Programmer errors throw: an empty table std::out_of_range, a negative total std::invalid_argument.
// - Rolls come from engine::Random, the app's one seedable generator: a seeded Random repeats the draws,
//   and every draw advances its shared sequence.
#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Random.h"

template <class T = void>
class WeightedRandomizer;

// The entry point: WeightedRandomizer<>::From(table).
template <>
class WeightedRandomizer<void> {
public:
    template <class R>
    static WeightedRandomizer<R> From(const std::map<R, int>& spawnRate) {
        return WeightedRandomizer<R>(spawnRate);
    }
    template <class R>
    static WeightedRandomizer<R> From(const std::unordered_map<R, int>& spawnRate) {
        return WeightedRandomizer<R>(spawnRate);
    }
    // The table is referred to, not copied: a temporary would dangle.
    template <class R>
    static WeightedRandomizer<R> From(std::map<R, int>&&) = delete;
    template <class R>
    static WeightedRandomizer<R> From(std::unordered_map<R, int>&&) = delete;
};

template <class T>
class WeightedRandomizer {
public:
    explicit WeightedRandomizer(const std::map<T, int>& weights) : _weights(&weights) {}
    explicit WeightedRandomizer(const std::unordered_map<T, int>& weights) : _weights(&weights) {}
    // The table is referred to, not copied: a temporary would dangle.
    explicit WeightedRandomizer(std::map<T, int>&&) = delete;
    explicit WeightedRandomizer(std::unordered_map<T, int>&&) = delete;

    // One key, drawn anew at every call.
    T TakeOne() const {
        const std::int32_t total = TotalWeight();
        if (total < 0) throw std::invalid_argument("WeightedRandomizer: the weights add up to a negative total.");
        std::int32_t roll = 0;
        if (total > 0) roll = engine::Random::Range(0, static_cast<int>(total));
        return KeyForRoll(roll);
    }

    // The sum of the weights in 32-bit arithmetic (it wraps, as the limits above forbid).
    std::int32_t TotalWeight() const {
        std::uint32_t total = 0;
        std::visit(
            [&](const auto* table) {
                for (const auto& [key, weight] : *table) total += static_cast<std::uint32_t>(weight);
            },
            _weights);
        return static_cast<std::int32_t>(total);
    }

    // The key a roll in [0, TotalWeight()) picks: walking from the lightest key, the first whose weight
    // exceeds what is left of the roll; the heaviest when none does.
    T KeyForRoll(std::int32_t roll) const {
        const std::vector<std::pair<T, int>> sorted = Sort();
        if (sorted.empty()) throw std::out_of_range("WeightedRandomizer: the table holds no key.");
        for (const auto& [key, weight] : sorted) {
            if (roll < weight) return key;
            roll -= weight;
        }
        return sorted.back().first;
    }

private:
    // The pairs by weight, lightest first (the order among equal weights is the sort's).
    std::vector<std::pair<T, int>> Sort() const {
        std::vector<std::pair<T, int>> pairs;
        std::visit([&](const auto* table) { pairs.assign(table->begin(), table->end()); }, _weights);
        std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        return pairs;
    }

    std::variant<const std::map<T, int>*, const std::unordered_map<T, int>*> _weights;
};
