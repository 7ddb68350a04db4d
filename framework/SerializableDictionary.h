#pragma once
// SerializableDictionary<TKey, TValue>: a hash dictionary (separate chaining) whose whole state is plain
// arrays and integers, so a component or configuration asset stores one through its Fields list
// (v.Field("scores", scores)) and loads it back as it was, slots, free list and version included.
//
// What a caller must know:
// - Hash codes are stored with the entries and a loaded dictionary trusts them, so the default key
//   equality hashes the same way in every run and every build: strings hash with 32-bit FNV-1a over their
//   bytes, integers, bools and enums hash to their own value (64-bit ones fold their two halves), floats to
//   their bit pattern. std::hash is never used: nothing promises it stays the same between builds.
//   Pointers and Refs hash their address, which means nothing in the next run: on load their hash codes
//   are recomputed quietly (the slot order stays).
// - Other key types: specialise SerializableKeyEquality<T> (static Hash and Equals), or hand a Comparer
//   to the constructor. A loaded dictionary always uses the default equality.
// - Loading checks the stored state (equal array lengths, chains, free list, hash codes against the keys).
//   Hash codes that do not match the keys are recomputed in place; a state that does not hold together is
//   rebuilt from the stored keys and values. Either way one warning is logged and no entry is lost.
// - "None" keys exist only for key types that can be empty (raw pointers, Ref, std::optional,
//   std::shared_ptr; a Ref to a destroyed object counts as none): look-ups, inserts and removes reject them.
// - Programmer errors throw standard exceptions: std::invalid_argument for a none key, a duplicate Add or
//   too small a CopyTo target; std::out_of_range for a missing key on Get, a negative capacity or a bad
//   CopyTo index; std::runtime_error when the dictionary changed under a running enumeration. Code on the
//   frame loop uses TryGetValue, ContainsKey and Get(key, defaultValue), which never throw.
// - Enumeration (Enumerator, or range-for over (key, value) pairs) visits live entries in slot order.
//   NOTE: Remove frees a slot and the next insert reuses the most recently freed one, so the order is not
//   insertion order. Every change (insert, overwrite, remove, clear of a used table) ends enumerations made
//   before it. An enumerator or iterator must not outlive its dictionary.
// - The table only grows (3, 7, 17, 37, 89, ...); Remove and Clear never shrink it.
// - Main thread only; no locks.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

namespace serializable_dictionary_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<engine::Ref<T>> : std::true_type {};

template <class T>
struct IsSharedPointer : std::false_type {};
template <class T>
struct IsSharedPointer<std::shared_ptr<T>> : std::true_type {};

// Key and value types that can hold "none".
template <class T>
constexpr bool kNullable = std::is_pointer_v<T> || IsRef<T>::value || IsOptional<T>::value || IsSharedPointer<T>::value;

// Address-hashed types: their hash codes mean nothing in another run.
template <class T>
constexpr bool kAddressHashed = std::is_pointer_v<T> || IsRef<T>::value || IsSharedPointer<T>::value;

template <class T>
bool IsNone(const T& value) {
    if constexpr (std::is_pointer_v<T>) {
        return value == nullptr;
    } else if constexpr (IsRef<T>::value) {
        return value.Get() == nullptr;
    } else if constexpr (IsOptional<T>::value) {
        return !value.has_value();
    } else if constexpr (IsSharedPointer<T>::value) {
        return value == nullptr;
    } else {
        return false;
    }
}

// 32-bit FNV-1a: fixed, so stored hash codes of string keys stay valid in every later run.
constexpr std::int32_t Fnv1a(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

constexpr std::int32_t FoldInteger(std::uint64_t bits) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
}

// Integers of up to 32 bits are their own hash; wider ones fold their halves together.
template <class T>
constexpr std::int32_t HashInteger(T value) {
    if constexpr (sizeof(T) <= sizeof(std::int32_t))
        return static_cast<std::int32_t>(value);
    else
        return FoldInteger(static_cast<std::uint64_t>(value));
}

template <class T>
std::int32_t HashAddress(const T* pointer) {
    return FoldInteger(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)));
}

// The text of a key or value in error messages.
template <class T>
std::string TextOf(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_enum_v<T>) {
        const auto number = static_cast<std::underlying_type_t<T>>(value);
        if constexpr (engine::HasEnumNames<T>) {
            const auto& names = engine::EnumNames<T>::names;
            if (number >= 0 && static_cast<std::size_t>(number) < std::size(names))
                return std::string(names[static_cast<std::size_t>(number)]);
        }
        return fmt::format("{}", static_cast<long long>(number));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return fmt::format("{}", value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? TextOf(*value) : std::string("null");
    } else if constexpr (IsRef<T>::value || IsSharedPointer<T>::value || std::is_pointer_v<T>) {
        if (value == nullptr) return "null";
        if constexpr (requires { std::string(value->name()); })
            return std::string(value->name());
        else
            return "object";
    } else if constexpr (requires { std::string(value.ToString()); }) {
        return std::string(value.ToString());
    } else if constexpr (fmt::is_formattable<T>::value) {
        return fmt::format("{}", value);
    } else {
        return "key";
    }
}

template <class T>
concept BuiltInKey = std::is_convertible_v<const T&, std::string_view> || std::is_integral_v<T> || std::is_enum_v<T> ||
    std::is_floating_point_v<T> || std::is_pointer_v<T> || IsRef<T>::value || IsSharedPointer<T>::value;

}  // namespace serializable_dictionary_detail

// The default key equality of SerializableDictionary: Hash must give the same value for equal keys in every
// run (stored dictionaries rely on it). Specialise it for your own key types.
template <class TKey>
struct SerializableKeyEquality {};

template <class TKey>
requires serializable_dictionary_detail::BuiltInKey<TKey>
struct SerializableKeyEquality<TKey> {
    static std::int32_t Hash(const TKey& key) {
        namespace d = serializable_dictionary_detail;
        if constexpr (std::is_pointer_v<TKey>) {
            return d::HashAddress(key);
        } else if constexpr (std::is_convertible_v<const TKey&, std::string_view>) {
            return d::Fnv1a(std::string_view(key));
        } else if constexpr (std::is_enum_v<TKey>) {
            return d::HashInteger(static_cast<std::underlying_type_t<TKey>>(key));
        } else if constexpr (std::is_integral_v<TKey>) {
            return d::HashInteger(key);
        } else if constexpr (std::is_floating_point_v<TKey>) {
            // +0 and -0 are equal keys and must hash alike; every NaN is one key.
            const double wide = key == 0 ? 0.0 : std::isnan(key) ? std::numeric_limits<double>::quiet_NaN() : key;
            std::uint64_t bits = 0;
            std::memcpy(&bits, &wide, sizeof bits);
            return d::FoldInteger(bits);
        } else {  // Ref, shared_ptr
            return d::HashAddress(Pointer(key));
        }
    }
    static bool Equals(const TKey& stored, const TKey& searched) {
        if constexpr (std::is_floating_point_v<TKey>) {
            return stored == searched || (std::isnan(stored) && std::isnan(searched));
        } else if constexpr (serializable_dictionary_detail::IsRef<TKey>::value) {
            return stored.Get() == searched.Get();
        } else {
            return stored == searched;
        }
    }

private:
    static const void* Pointer(const TKey& key) {
        if constexpr (serializable_dictionary_detail::IsRef<TKey>::value)
            return key.Get();
        else if constexpr (serializable_dictionary_detail::IsSharedPointer<TKey>::value)
            return key.get();
        else
            return nullptr;
    }
};

template <class TKey>
requires serializable_dictionary_detail::IsOptional<TKey>::value struct SerializableKeyEquality<TKey> {
    using Inner = typename TKey::value_type;
    static std::int32_t Hash(const TKey& key) { return key ? SerializableKeyEquality<Inner>::Hash(*key) : 0; }
    static bool Equals(const TKey& stored, const TKey& searched) {
        if (!stored || !searched) return stored.has_value() == searched.has_value();
        return SerializableKeyEquality<Inner>::Equals(*stored, *searched);
    }
};

template <class TKey>
concept HasSerializableKeyEquality = requires(const TKey& key) {
    { SerializableKeyEquality<TKey>::Hash(key) } -> std::convertible_to<std::int32_t>;
    { SerializableKeyEquality<TKey>::Equals(key, key) } -> std::convertible_to<bool>;
};

template <class TKey, class TValue>
class SerializableDictionary {
    using KeyConstRef = typename std::vector<TKey>::const_reference;
    using ValueRef = typename std::vector<TValue>::reference;
    using ValueConstRef = typename std::vector<TValue>::const_reference;

public:
    using KeyValuePair = std::pair<TKey, TValue>;
    // Standard-library dictionary with the same default equality (AsDictionary).
    struct StandardHash {
        std::size_t operator()(const TKey& key) const {
            return static_cast<std::uint32_t>(SerializableKeyEquality<TKey>::Hash(key));
        }
    };
    struct StandardEqual {
        bool operator()(const TKey& a, const TKey& b) const { return SerializableKeyEquality<TKey>::Equals(a, b); }
    };
    using StandardDictionary = std::unordered_map<TKey, TValue, StandardHash, StandardEqual>;

    // Key equality fixed at construction. Empty functions stand for the default equality of TKey.
    // equals is called with the stored key first and the searched key second.
    struct Comparer {
        std::function<std::int32_t(const TKey&)> hash;
        std::function<bool(const TKey& stored, const TKey& searched)> equals;
    };

    // The table sizes, shared by every dictionary.
    class PrimeHelper {
    public:
        static constexpr std::int32_t kMaxPrimeArrayLength = 2146435069;
        static constexpr std::int32_t kHashPrime = 101;
        static constexpr std::array<std::int32_t, 72> Primes = {
            3,      7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
            131,    163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
            1327,   1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
            12143,  14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
            108631, 130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
            968897, 1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

        // Even numbers are prime only when 2; odd ones when no odd divisor up to the square root divides
        // them (so 1 counts as prime, which no caller minds: sizes start at 3).
        static bool IsPrime(std::int32_t candidate) {
            if ((candidate & 1) == 0) return candidate == 2;
            const auto limit = candidate > 0 ? static_cast<std::int64_t>(std::sqrt(static_cast<double>(candidate))) : 0;
            for (std::int64_t divisor = 3; divisor <= limit; divisor += 2)
                if (candidate % divisor == 0) return false;
            return true;
        }

        // The first table prime >= min; beyond the table, the first prime from (min | 1) on that is not one
        // more than a multiple of 101. Throws std::invalid_argument("min < 0").
        static std::int32_t GetPrime(std::int32_t min) {
            if (min < 0) throw std::invalid_argument("min < 0");
            for (std::int32_t prime : Primes)
                if (prime >= min) return prime;
            for (std::int64_t i = min | 1; i < INT32_MAX; i += 2) {
                const auto candidate = static_cast<std::int32_t>(i);
                if (IsPrime(candidate) && (candidate - 1) % kHashPrime != 0) return candidate;
            }
            return min;
        }

        // Roughly double oldSize, capped at the largest table size.
        static std::int32_t ExpandPrime(std::int32_t oldSize) {
            const std::int64_t newSize = 2 * static_cast<std::int64_t>(oldSize);
            if (newSize > kMaxPrimeArrayLength && kMaxPrimeArrayLength > oldSize) return kMaxPrimeArrayLength;
            if (newSize > kMaxPrimeArrayLength) throw std::out_of_range("SerializableDictionary: table is full");
            return GetPrime(static_cast<std::int32_t>(newSize));
        }
    };

    // Walks the live pairs in slot order, C#-style: MoveNext, then Current.
    class Enumerator {
    public:
        explicit Enumerator(const SerializableDictionary& dictionary)
            : dictionary_(&dictionary), version_(dictionary.version_) {}

        // The next live pair; false past the end. Throws std::runtime_error when the dictionary changed.
        bool MoveNext() {
            CheckVersion();
            while (index_ < dictionary_->count_) {
                const auto i = static_cast<std::size_t>(index_++);
                if (dictionary_->hashCodes_[i] >= 0) {
                    current_ = KeyValuePair(dictionary_->keys_[i], dictionary_->values_[i]);
                    return true;
                }
            }
            index_ = dictionary_->count_ + 1;
            current_ = KeyValuePair();
            return false;
        }
        // The pair MoveNext last found (defaults before the first and past the end); no version check.
        const KeyValuePair& Current() const { return current_; }
        // Back to before the first pair. Throws std::runtime_error when the dictionary changed.
        void Reset() {
            CheckVersion();
            index_ = 0;
            current_ = KeyValuePair();
        }
        void Dispose() {}

    private:
        void CheckVersion() const {
            if (version_ != dictionary_->version_)
                throw std::runtime_error(
                    fmt::format("Enumerator version {} != Dictionary version {}", version_, dictionary_->version_));
        }

        const SerializableDictionary* dictionary_;
        std::int32_t version_;
        std::int32_t index_ = 0;
        KeyValuePair current_{};
    };

    // Range-for support: (key, value) pairs of references; values may be changed through them (that is not a
    // change of the dictionary). Advancing after a change throws std::runtime_error, as the Enumerator does.
    template <bool IsConst>
    class Iterator {
        using Owner = std::conditional_t<IsConst, const SerializableDictionary, SerializableDictionary>;
        using ValueAccess = std::conditional_t<IsConst, ValueConstRef, ValueRef>;

    public:
        using value_type = std::pair<KeyConstRef, ValueAccess>;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::input_iterator_tag;

        Iterator() = default;
        Iterator(Owner* owner, std::int32_t index) : owner_(owner), index_(index), version_(owner->version_) {
            SkipFree();
        }

        value_type operator*() const {
            const auto i = static_cast<std::size_t>(index_);
            return value_type(owner_->keys_[i], owner_->values_[i]);
        }
        Iterator& operator++() {
            if (version_ != owner_->version_)
                throw std::runtime_error(
                    fmt::format("Enumerator version {} != Dictionary version {}", version_, owner_->version_));
            ++index_;
            SkipFree();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        void SkipFree() {
            while (index_ < owner_->count_ && owner_->hashCodes_[static_cast<std::size_t>(index_)] < 0) ++index_;
        }

        Owner* owner_ = nullptr;
        std::int32_t index_ = 0;
        std::int32_t version_ = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    // `dictionary[key] = value` sets; reading it gets (std::out_of_range when the key is missing).
    class Indexer {
    public:
        Indexer(SerializableDictionary& dictionary, const TKey& key) : dictionary_(dictionary), key_(key) {}
        operator TValue() const { return dictionary_.Get(key_); }
        Indexer& operator=(const TValue& value) {
            dictionary_.Set(key_, value);
            return *this;
        }

    private:
        SerializableDictionary& dictionary_;
        TKey key_;
    };

    // ---- construction ----

    SerializableDictionary() requires HasSerializableKeyEquality<TKey> : SerializableDictionary(0, Comparer{}) {}
    explicit SerializableDictionary(std::int32_t capacity) requires HasSerializableKeyEquality<TKey>
        : SerializableDictionary(capacity, Comparer{}) {}
    explicit SerializableDictionary(Comparer comparer) : SerializableDictionary(0, std::move(comparer)) {}
    // Throws std::out_of_range("capacity") below 0.
    SerializableDictionary(std::int32_t capacity, Comparer comparer) : comparer_(WithDefaults(std::move(comparer))) {
        if (capacity < 0) throw std::out_of_range("capacity");
        Initialize(capacity);
    }
    // A fresh table sized for the source (any map or SerializableDictionary), filled with Add in the source's
    // order; throws std::invalid_argument when the source holds a key twice under this equality.
    template <class Source>
    requires(!std::is_same_v<std::remove_cvref_t<Source>, Comparer> && !std::is_integral_v<Source> &&
             requires(const Source& s) { std::begin(s); }) explicit SerializableDictionary(const Source& source,
                                                                                           Comparer comparer = {})
        : comparer_(WithDefaults(std::move(comparer))) {
        std::int64_t size = 0;
        if constexpr (requires { source.Count(); })
            size = source.Count();
        else
            size = static_cast<std::int64_t>(std::size(source));
        Initialize(static_cast<std::int32_t>(std::min<std::int64_t>(size, PrimeHelper::kMaxPrimeArrayLength)));
        for (auto&& [key, value] : source) Add(key, value);
    }
    // Copies keep the exact slot layout, version and comparer.
    SerializableDictionary(const SerializableDictionary&) = default;
    SerializableDictionary& operator=(const SerializableDictionary&) = default;
    SerializableDictionary(SerializableDictionary&&) = default;
    SerializableDictionary& operator=(SerializableDictionary&&) = default;

    // ---- reading ----

    std::int32_t Count() const { return count_ - freeCount_; }
    bool IsReadOnly() const { return false; }

    // Throws std::out_of_range (message: the key's text) when the key is missing.
    ValueConstRef Get(const TKey& key) const {
        const std::int32_t i = FindIndex(key);
        if (i < 0) throw std::out_of_range(serializable_dictionary_detail::TextOf(key));
        return values_[static_cast<std::size_t>(i)];
    }
    TValue Get(const TKey& key, const TValue& defaultValue) const {
        const std::int32_t i = FindIndex(key);
        return i < 0 ? defaultValue : TValue(values_[static_cast<std::size_t>(i)]);
    }
    ValueConstRef operator[](const TKey& key) const { return Get(key); }
    Indexer operator[](const TKey& key) { return Indexer(*this, key); }

    bool ContainsKey(const TKey& key) const { return FindIndex(key) >= 0; }
    bool ContainsValue(const TValue& value) const {
        const bool none = serializable_dictionary_detail::IsNone(value);
        for (std::int32_t i = 0; i < count_; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (hashCodes_[at] < 0) continue;
            if (none ? serializable_dictionary_detail::IsNone<TValue>(values_[at]) : values_[at] == value) return true;
        }
        return false;
    }
    // The key is there and holds this value.
    bool Contains(const KeyValuePair& pair) const {
        const std::int32_t i = FindIndex(pair.first);
        return i >= 0 && values_[static_cast<std::size_t>(i)] == pair.second;
    }
    // True and the value when the key has an entry, else false and TValue's default.
    bool TryGetValue(const TKey& key, TValue& value) const {
        const std::int32_t i = FindIndex(key);
        if (i < 0) {
            value = TValue();
            return false;
        }
        value = values_[static_cast<std::size_t>(i)];
        return true;
    }

    // Live keys / values in slot order, as new lists.
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        keys.reserve(static_cast<std::size_t>(Count()));
        for (std::int32_t i = 0; i < count_; ++i)
            if (hashCodes_[static_cast<std::size_t>(i)] >= 0) keys.push_back(keys_[static_cast<std::size_t>(i)]);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(static_cast<std::size_t>(Count()));
        for (std::int32_t i = 0; i < count_; ++i)
            if (hashCodes_[static_cast<std::size_t>(i)] >= 0) values.push_back(values_[static_cast<std::size_t>(i)]);
        return values;
    }

    // Writes the live pairs in slot order into array from index on. Nothing is written when it throws:
    // std::out_of_range for an index below 0 or past the end, std::invalid_argument when they do not fit.
    void CopyTo(std::span<KeyValuePair> array, std::int32_t index) const {
        const auto length = static_cast<std::int64_t>(array.size());
        if (index < 0 || index > length)
            throw std::out_of_range(fmt::format("index = {} array.Length = {}", index, length));
        if (length - index < Count())
            throw std::invalid_argument(
                fmt::format("The number of elements in the dictionary ({}) is greater than the available space from "
                            "index to the end of the destination array {}.",
                            Count(), length));
        auto out = static_cast<std::size_t>(index);
        for (std::int32_t i = 0; i < count_; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (hashCodes_[at] >= 0) array[out++] = KeyValuePair(keys_[at], values_[at]);
        }
    }

    // A standard-library copy of the live pairs, with the default equality.
    StandardDictionary AsDictionary() const requires HasSerializableKeyEquality<TKey> {
        StandardDictionary copy;
        copy.reserve(static_cast<std::size_t>(Count()));
        for (auto&& [key, value] : *this) copy.emplace(key, value);
        return copy;
    }

    Enumerator GetEnumerator() const { return Enumerator(*this); }
    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, count_); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, count_); }

    // ---- changing ----

    // Replaces the value of an existing key, else adds the pair.
    void Set(const TKey& key, const TValue& value) { Insert(key, value, false); }
    // Throws std::invalid_argument("Key already exists: <key>") when the key is there; nothing changes then.
    void Add(const TKey& key, const TValue& value) { Insert(key, value, true); }
    void Add(const KeyValuePair& pair) { Insert(pair.first, pair.second, true); }

    // Removes the key's entry; false when there is none.
    bool Remove(const TKey& key) {
        RejectNone(key);
        if (buckets_.empty()) return false;
        const std::int32_t hash = HashOf(key);
        const auto bucket = static_cast<std::size_t>(hash % static_cast<std::int32_t>(buckets_.size()));
        std::int32_t previous = -1;
        for (std::int32_t i = buckets_[bucket]; i >= 0; previous = i, i = next_[static_cast<std::size_t>(i)]) {
            const auto at = static_cast<std::size_t>(i);
            if (hashCodes_[at] != hash || !comparer_.equals(keys_[at], key)) continue;
            if (previous < 0)
                buckets_[bucket] = next_[at];
            else
                next_[static_cast<std::size_t>(previous)] = next_[at];
            hashCodes_[at] = -1;
            next_[at] = freeList_;
            keys_[at] = TKey();
            values_[at] = TValue();
            freeList_ = i;
            ++freeCount_;
            ++version_;
            return true;
        }
        return false;
    }
    // Removes the entry of the pair's key, whatever value it holds.
    bool Remove(const KeyValuePair& pair) { return Remove(pair.first); }

    // Empties the table (its size stays). A table that never used a slot is left alone, version included.
    void Clear() {
        if (count_ <= 0) return;
        std::fill(buckets_.begin(), buckets_.end(), -1);
        for (std::int32_t i = 0; i < count_; ++i) {
            const auto at = static_cast<std::size_t>(i);
            keys_[at] = TKey();
            values_[at] = TValue();
            hashCodes_[at] = 0;
            next_[at] = 0;
        }
        freeList_ = -1;
        freeCount_ = 0;
        count_ = 0;
        ++version_;
    }

    // ---- stored state ----

    void Fields(engine::FieldVisitor& v) {
        v.Field("_Buckets", buckets_);
        v.Field("_HashCodes", hashCodes_);
        v.Field("_Next", next_);
        v.Field("_Count", count_);
        v.Field("_Version", version_);
        v.Field("_FreeList", freeList_);
        v.Field("_FreeCount", freeCount_);
        v.Field("_Keys", keys_);
        v.Field("_Values", values_);
        if (v.IsReading()) CheckLoadedState();
    }

    // The table size (length of every stored array).
    std::int32_t TableSize() const { return static_cast<std::int32_t>(buckets_.size()); }
    std::int32_t Version() const { return version_; }

private:
    static Comparer WithDefaults(Comparer comparer) {
        if (comparer.hash && comparer.equals) return comparer;
        if constexpr (HasSerializableKeyEquality<TKey>) {
            if (!comparer.hash)
                comparer.hash = [](const TKey& key) { return SerializableKeyEquality<TKey>::Hash(key); };
            if (!comparer.equals)
                comparer.equals = [](const TKey& a, const TKey& b) {
                    return SerializableKeyEquality<TKey>::Equals(a, b);
                };
            return comparer;
        } else {
            throw std::invalid_argument("comparer");
        }
    }

    static void RejectNone(const TKey& key) {
        if (serializable_dictionary_detail::IsNone(key)) throw std::invalid_argument("key");
    }

    // The key's hash code with the sign bit cleared.
    std::int32_t HashOf(const TKey& key) const { return comparer_.hash(key) & 0x7FFFFFFF; }

    void Initialize(std::int32_t capacity) {
        const auto size = static_cast<std::size_t>(PrimeHelper::GetPrime(capacity));
        buckets_.assign(size, -1);
        hashCodes_.assign(size, 0);
        next_.assign(size, 0);
        keys_.assign(size, TKey());
        values_.assign(size, TValue());
        count_ = 0;
        freeList_ = -1;
        freeCount_ = 0;
    }

    std::int32_t FindIndex(const TKey& key) const {
        RejectNone(key);
        if (buckets_.empty()) return -1;
        const std::int32_t hash = HashOf(key);
        const auto bucket = static_cast<std::size_t>(hash % static_cast<std::int32_t>(buckets_.size()));
        for (std::int32_t i = buckets_[bucket]; i >= 0; i = next_[static_cast<std::size_t>(i)]) {
            const auto at = static_cast<std::size_t>(i);
            if (hashCodes_[at] == hash && comparer_.equals(keys_[at], key)) return i;
        }
        return -1;
    }

    void Insert(const TKey& key, const TValue& value, bool add) {
        RejectNone(key);
        if (buckets_.empty()) Initialize(0);
        const std::int32_t hash = HashOf(key);
        auto bucket = static_cast<std::size_t>(hash % static_cast<std::int32_t>(buckets_.size()));
        for (std::int32_t i = buckets_[bucket]; i >= 0; i = next_[static_cast<std::size_t>(i)]) {
            const auto at = static_cast<std::size_t>(i);
            if (hashCodes_[at] != hash || !comparer_.equals(keys_[at], key)) continue;
            if (add) throw std::invalid_argument("Key already exists: " + serializable_dictionary_detail::TextOf(key));
            values_[at] = value;
            ++version_;
            return;
        }
        std::int32_t slot;
        if (freeCount_ > 0) {
            slot = freeList_;
            freeList_ = next_[static_cast<std::size_t>(slot)];
            --freeCount_;
        } else {
            if (count_ == static_cast<std::int32_t>(keys_.size())) {
                Resize();
                bucket = static_cast<std::size_t>(hash % static_cast<std::int32_t>(buckets_.size()));
            }
            slot = count_++;
        }
        const auto at = static_cast<std::size_t>(slot);
        hashCodes_[at] = hash;
        next_[at] = buckets_[bucket];
        keys_[at] = key;
        values_[at] = value;
        buckets_[bucket] = slot;
        ++version_;
    }

    void Resize() {
        const auto newSize = static_cast<std::size_t>(PrimeHelper::ExpandPrime(count_));
        // Every slot below count_ is live here: Insert only grows when the free list is empty.
        buckets_.assign(newSize, -1);
        hashCodes_.resize(newSize, 0);
        next_.resize(newSize, 0);
        keys_.resize(newSize, TKey());
        values_.resize(newSize, TValue());
        Relink();
    }

    // Rebuilds the bucket chains from the hash codes of the live slots below count_, in slot order.
    void Relink() {
        std::fill(buckets_.begin(), buckets_.end(), -1);
        const auto size = static_cast<std::int32_t>(buckets_.size());
        for (std::int32_t i = 0; i < count_; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (hashCodes_[at] < 0) continue;
            const auto bucket = static_cast<std::size_t>(hashCodes_[at] % size);
            next_[at] = buckets_[bucket];
            buckets_[bucket] = i;
        }
    }

    // ---- after a load ----

    // Why the stored arrays and counters do not form a dictionary; empty when they do (hash codes aside).
    std::string StructuralProblem() const {
        const std::size_t size = buckets_.size();
        if (hashCodes_.size() != size || next_.size() != size || keys_.size() != size || values_.size() != size)
            return fmt::format("arrays of different lengths (buckets {}, hash codes {}, next {}, keys {}, values {})",
                               size, hashCodes_.size(), next_.size(), keys_.size(), values_.size());
        const auto limit = static_cast<std::int64_t>(size);
        if (count_ < 0 || count_ > limit) return fmt::format("count {} outside the table of {}", count_, size);
        if (freeCount_ < 0 || freeCount_ > count_)
            return fmt::format("free count {} outside 0..{}", freeCount_, count_);
        std::vector<char> seen(size, 0);
        std::int32_t reached = 0;
        for (std::size_t b = 0; b < size; ++b) {
            for (std::int32_t i = buckets_[b]; i != -1; i = next_[static_cast<std::size_t>(i)]) {
                if (i < -1 || i >= count_)
                    return fmt::format("bucket {} links to slot {} outside 0..{}", b, i, count_ - 1);
                const auto at = static_cast<std::size_t>(i);
                if (seen[at]) return fmt::format("slot {} is linked twice", i);
                seen[at] = 1;
                ++reached;
                if (hashCodes_[at] < 0 || static_cast<std::size_t>(hashCodes_[at]) % size != b)
                    return fmt::format("slot {} sits in bucket {} with hash code {}", i, b, hashCodes_[at]);
                if (serializable_dictionary_detail::IsNone(keys_[at]) &&
                    !serializable_dictionary_detail::kAddressHashed<TKey>)
                    return fmt::format("slot {} holds no key", i);
            }
        }
        std::int32_t freed = 0;
        for (std::int32_t i = freeList_; i != -1; i = next_[static_cast<std::size_t>(i)]) {
            if (i < -1 || i >= count_) return fmt::format("free list links to slot {} outside 0..{}", i, count_ - 1);
            const auto at = static_cast<std::size_t>(i);
            if (seen[at] || hashCodes_[at] != -1) return fmt::format("free slot {} is also in use", i);
            seen[at] = 1;
            ++freed;
        }
        if (freed != freeCount_) return fmt::format("free list holds {} slots, free count says {}", freed, freeCount_);
        if (reached + freed != count_)
            return fmt::format("{} of {} used slots are in no chain", count_ - reached - freed, count_);
        // Two live entries with one key would make Remove bring the older one back.
        for (std::size_t b = 0; b < size; ++b)
            for (std::int32_t i = buckets_[b]; i != -1; i = next_[static_cast<std::size_t>(i)])
                for (std::int32_t j = next_[static_cast<std::size_t>(i)]; j != -1;
                     j = next_[static_cast<std::size_t>(j)])
                    if (hashCodes_[static_cast<std::size_t>(i)] == hashCodes_[static_cast<std::size_t>(j)] &&
                        !serializable_dictionary_detail::IsNone(keys_[static_cast<std::size_t>(i)]) &&
                        comparer_.equals(keys_[static_cast<std::size_t>(j)], keys_[static_cast<std::size_t>(i)]))
                        return fmt::format("key '{}' is stored twice",
                                           serializable_dictionary_detail::TextOf(keys_[static_cast<std::size_t>(i)]));
        return {};
    }

    // Trusts what was stored when it holds together and its hash codes match the keys; otherwise repairs it
    // without losing an entry (see the header comment). Keys stored as references to objects that were not
    // saved come back as none; they stay in their slots, unreachable, like keys whose objects are destroyed.
    void CheckLoadedState() {
        if (buckets_.empty() && hashCodes_.empty() && next_.empty() && keys_.empty() && values_.empty() &&
            count_ == 0 && freeCount_ == 0) {
            const std::int32_t version = version_;
            Initialize(0);
            version_ = version;
            return;
        }
        if (const std::string problem = StructuralProblem(); !problem.empty()) {
            RebuildFromStoredEntries(problem);
            return;
        }
        std::int32_t mismatched = 0;
        for (std::int32_t i = 0; i < count_; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (hashCodes_[at] >= 0 && hashCodes_[at] != HashOf(keys_[at])) ++mismatched;
        }
        if (mismatched == 0) return;
        // The slots stay where they were; only the hash codes and the chains change.
        for (std::int32_t i = 0; i < count_; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (hashCodes_[at] >= 0) hashCodes_[at] = HashOf(keys_[at]);
        }
        Relink();
        // Addresses differ in every run; for other keys it means the codes came from another hash function.
        if constexpr (!serializable_dictionary_detail::kAddressHashed<TKey>)
            engine::Debug::LogWarning(fmt::format(
                "SerializableDictionary: {} stored hash codes do not match their keys; recomputed", mismatched));
    }

    // Starts over from the stored keys and values, first occurrence of a key winning. With a believable
    // count, every slot below it that is not marked free counts; without one, only slots whose stored hash
    // code is their key's (unused slots hold default keys that must not come back as entries).
    void RebuildFromStoredEntries(const std::string& problem) {
        std::vector<TKey> keys = std::move(keys_);
        std::vector<TValue> values = std::move(values_);
        const std::vector<std::int32_t> hashCodes = std::move(hashCodes_);
        const std::size_t stored = std::min(keys.size(), values.size());
        const bool countKnown = count_ >= 0 && static_cast<std::size_t>(count_) <= stored;
        const std::size_t used = countKnown ? static_cast<std::size_t>(count_) : stored;
        const bool freeMarks = hashCodes.size() >= used;
        const std::int32_t version = version_;
        Initialize(0);
        std::int32_t kept = 0;
        for (std::size_t i = 0; i < used; ++i) {
            if (freeMarks && hashCodes[i] < 0) continue;
            if (serializable_dictionary_detail::IsNone(keys[i]) || FindIndex(keys[i]) >= 0) continue;
            if (!countKnown && (!freeMarks || hashCodes[i] != HashOf(keys[i]))) continue;
            Insert(keys[i], values[i], true);
            ++kept;
        }
        version_ = version + 1;
        if (!problem.empty())
            engine::Debug::LogWarning(fmt::format(
                "SerializableDictionary: stored state does not hold together ({}); rebuilt from {} stored entries",
                problem, kept));
    }

    std::vector<std::int32_t> buckets_;
    std::vector<std::int32_t> hashCodes_;
    std::vector<std::int32_t> next_;
    std::int32_t count_ = 0;
    std::int32_t version_ = 0;
    std::int32_t freeList_ = -1;
    std::int32_t freeCount_ = 0;
    std::vector<TKey> keys_;
    std::vector<TValue> values_;
    Comparer comparer_;
};
