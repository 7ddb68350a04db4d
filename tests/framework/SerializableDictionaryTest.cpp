// SerializableDictionary: table sizes and growth, slot reuse and enumeration order, the version counter
// that ends enumerations, the error messages, and storing one inside a component: a scene-document round
// trip, hash codes that stay valid in a later run, and damaged documents that lose no entry.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/SerializableDictionary.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/SceneManager.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/Instantiate.h"
#include "platform/serial/SceneDocument.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Debug;
using engine::GameObject;
using engine::LogType;
using engine::Ref;
using nlohmann::json;

using Dict = SerializableDictionary<std::string, int>;
using Primes = Dict::PrimeHelper;

// Lists the keys in the order range-for visits them, which is slot order and not hash order; the
// slot-reuse tests compare against this.
std::vector<std::string> Order(const Dict& dictionary) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : dictionary) keys.push_back(key);
    return keys;
}

// Walks the same entries as Order, but through an explicit enumerator, so both ways of iterating
// are held to the same slot order.
std::vector<std::string> EnumeratedKeys(const Dict& dictionary) {
    std::vector<std::string> keys;
    auto e = dictionary.GetEnumerator();
    while (e.MoveNext()) keys.push_back(e.Current().first);
    return keys;
}

// The message of the exception f throws as E; fails the test when it throws nothing or something else.
template <class E, class F>
std::string MessageOf(F&& f) {
    // The specific type has to be caught first, because std::exception is a base of the standard
    // exceptions the tests name and would otherwise take them all. The return type is std::string,
    // so the text is copied before the exception object is destroyed.
    try {
        f();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        // ADD_FAILURE is non-fatal, which lets it be used in a function that returns a value. The
        // empty string returned next then fails the caller's comparison with the expected message
        // as well.
        ADD_FAILURE() << "wrong exception type: " << e.what();
        return {};
    }
    ADD_FAILURE() << "nothing thrown";
    return {};
}

// ---- table sizes ----

TEST(SerializableDictionaryPrimeTest, GetPrimeTakesTheTableThenSearchesPastIt) {
    // Each pair is the requested minimum and the expected size. A minimum that is itself a table
    // entry is returned unchanged (3 gives 3), while one just above moves to the next entry (4
    // gives 7).
    const std::pair<int, int> cases[] = {
        {0, 3},
        {1, 3},
        {3, 3},
        {4, 7},
        {8, 11},
        {7199369, 7199369},
        {7199370, 7199371},  // past the table: (min | 1) upwards
        {7200493, 7200511},  // 7200493 is prime but one more than a multiple of 101: skipped
    };
    for (auto [min, prime] : cases) EXPECT_EQ(Primes::GetPrime(min), prime) << "min " << min;
    // A negative minimum is refused with an exception instead of being rounded up to the smallest
    // size, 3.
    EXPECT_EQ(MessageOf<std::invalid_argument>([] { Primes::GetPrime(-1); }), "min < 0");
}

TEST(SerializableDictionaryPrimeTest, IsPrimeAndExpandPrime) {
    // 9, 25 and 49 are squares of primes, so they would pass as primes if the divisor search
    // stopped short of the square root. 7199373 has the digit sum 39 and is therefore divisible by
    // 3.
    const std::pair<int, bool> cases[] = {{1, true},   {2, true},   {3, true},       {4, false},      {9, false},
                                          {25, false}, {49, false}, {7199371, true}, {7199373, false}};
    for (auto [candidate, prime] : cases) EXPECT_EQ(Primes::IsPrime(candidate), prime) << candidate;

    // Each step doubles the size and takes the next table prime: 3 becomes 6 and then 7, 7 becomes
    // 14 and then 17. Eleven sizes are collected, the starting 3 included.
    std::vector<int> sizes{3};
    while (sizes.size() < 11) sizes.push_back(Primes::ExpandPrime(sizes.back()));
    EXPECT_EQ(sizes, (std::vector<int>{3, 7, 17, 37, 89, 197, 431, 919, 1931, 4049, 8419}));
    // Twice 1,100,000,000 is 2,200,000,000, which no longer fits a 32-bit int, so the result is
    // capped at a fixed largest prime.
    EXPECT_EQ(Primes::ExpandPrime(1'100'000'000), 2'146'435'069);  // doubling would pass the largest size
}

TEST(SerializableDictionaryTest, TableStartsAtThreeAndGrowsAtTheFourthAndEighthKey) {
    // A capacity of 0 still gives a usable table, since GetPrime(0) is 3.
    Dict dictionary(0);
    EXPECT_EQ(dictionary.TableSize(), 3);
    std::vector<int> sizes;
    for (int i = 0; i < 8; ++i) {
        dictionary.Add("k" + std::to_string(i), i);
        sizes.push_back(dictionary.TableSize());
    }
    // The size is recorded after each Add. Keys one to three fill the table of 3, the fourth needs
    // room and expands it to 7, and the eighth expands 7 to 17.
    EXPECT_EQ(sizes, (std::vector<int>{3, 3, 3, 7, 7, 7, 7, 17}));
    // A key's bucket depends on the table size, so growth has to relink the chains. A key left in
    // its old chain would not be found here.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(dictionary.Get("k" + std::to_string(i)), i);  // relinked correctly
    // Growth relinks buckets but leaves the entries in their slots, so insertion order survives
    // both expansions.
    EXPECT_EQ(Order(dictionary), (std::vector<std::string>{"k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7"}));

    // A capacity that is not a table prime is rounded up as in GetPrime: 4 gives 7.
    EXPECT_EQ(Dict(4).TableSize(), 7);
    EXPECT_EQ(MessageOf<std::out_of_range>([] { Dict(-1); }), "capacity");
}

// ---- slots and order ----

TEST(SerializableDictionaryTest, RemovedSlotsAreReusedLastFreedFirst) {
    Dict dictionary;
    dictionary.Add("A", 1);
    dictionary.Add("B", 2);
    dictionary.Add("C", 3);
    // B held slot 1. D goes into that slot and not behind C, so it is enumerated second although
    // it was added last.
    dictionary.Remove("B");
    dictionary.Add("D", 4);
    EXPECT_EQ(EnumeratedKeys(dictionary), (std::vector<std::string>{"A", "D", "C"}));
    // Keys and Values follow the same slot order as the enumerator, so the item at one index in
    // both belongs to one entry.
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"A", "D", "C"}));
    EXPECT_EQ(dictionary.Values(), (std::vector<int>{1, 4, 3}));

    Dict lifo;
    // The fourth key expands the table to 7, with A to D in slots 0 to 3. Removing B and then C
    // makes slot 2 the head of the free list, followed by slot 1.
    for (const char* key : {"A", "B", "C", "D"}) lifo.Add(key, 0);
    lifo.Remove("B");
    lifo.Remove("C");
    lifo.Add("E", 0);  // takes C's slot
    lifo.Add("F", 0);  // then B's
    EXPECT_EQ(Order(lifo), (std::vector<std::string>{"A", "F", "E", "D"}));
    EXPECT_EQ(lifo.TableSize(), 7);  // no growth while free slots remain
}

TEST(SerializableDictionaryTest, RemovingLeavesTheOthersInPlace) {
    Dict dictionary;
    dictionary.Add("A", 1);
    dictionary.Add("B", 2);
    dictionary.Add("C", 3);
    // Remove reports whether the key was there: the second call finds nothing and returns false
    // without throwing.
    EXPECT_TRUE(dictionary.Remove("A"));
    EXPECT_FALSE(dictionary.Remove("A"));
    // B and C are not moved into the freed slot 0; enumeration just skips it.
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(dictionary.Values(), (std::vector<int>{2, 3}));
    EXPECT_FALSE(dictionary.ContainsKey("A"));

    Dict single;
    std::vector<int> counts;
    single.Add("X", 1);
    single.Add("Y", 2);
    // Count is the number of live entries, so it falls on removal although the slot of X remains
    // in the table as a free one.
    counts.push_back(single.Count());
    single.Remove("X");
    counts.push_back(single.Count());
    single.Add("X", 3);  // back into its old slot, ahead of Y
    counts.push_back(single.Count());
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(Order(single), (std::vector<std::string>{"X", "Y"}));
}

TEST(SerializableDictionaryTest, ClearEmptiesButKeepsTheTable) {
    Dict dictionary;
    // Five keys push the table from 3 to 7, so the size check after Clear can tell a kept table
    // from one set back to the initial 3.
    for (int i = 0; i < 5; ++i) dictionary.Add("k" + std::to_string(i), i);
    dictionary.Clear();
    EXPECT_EQ(dictionary.Count(), 0);
    EXPECT_EQ(dictionary.TableSize(), 7);
    EXPECT_FALSE(dictionary.ContainsKey("k1"));
    // After Clear the free list and the buckets start afresh, so a key that was stored before can
    // be added again without counting as a duplicate.
    dictionary.Add("k1", 9);
    EXPECT_EQ(Order(dictionary), (std::vector<std::string>{"k1"}));
}

// ---- version counter and enumeration ----

struct ChangeCase {
    // Becomes the suffix of the generated test name, so it must be unique and made of letters,
    // digits and underscores.
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; they work on
    // the dictionary passed in.
    void (*change)(Dict&);
    // True when the change must raise the version counter and so end enumerations already under
    // way.
    bool endsEnumeration;
};

class SerializableDictionaryVersionTest : public ::testing::TestWithParam<ChangeCase> {};

// The enumerator remembers the version it was created at and compares it on MoveNext and Reset. A
// real change must make both throw, while an operation without effect must leave version, count
// and enumeration as they were.
TEST_P(SerializableDictionaryVersionTest, OnlyRealChangesEndEnumerations) {
    Dict dictionary;
    dictionary.Add("A", 1);
    dictionary.Add("B", 2);
    auto e = dictionary.GetEnumerator();
    // Advancing once first puts the change in the middle of an enumeration, with A already visited
    // and B still ahead.
    ASSERT_TRUE(e.MoveNext());
    // Nothing has changed since the enumerator was made, so this is also the version it holds,
    // which is why the expected message can be built from it.
    const int before = dictionary.Version();
    const int countBefore = dictionary.Count();
    GetParam().change(dictionary);
    if (GetParam().endsEnumeration) {
        EXPECT_GT(dictionary.Version(), before);
        EXPECT_EQ(MessageOf<std::runtime_error>([&] { e.MoveNext(); }),
                  fmt::format("Enumerator version {} != Dictionary version {}", before, dictionary.Version()));
        // Reset does not make a stale enumerator usable again; the caller has to ask for a new
        // one.
        EXPECT_THROW(e.Reset(), std::runtime_error);
    } else {
        EXPECT_EQ(dictionary.Version(), before);
        EXPECT_EQ(dictionary.Count(), countBefore);
        EXPECT_NO_THROW(e.MoveNext());
        EXPECT_NO_THROW(e.Reset());
    }
}

// The first six cases are changes, the last three are not. Overwriting a value through the indexer
// counts as a change although no key is added or removed, and removing a pair goes by the key
// alone, so ("A", 99) still removes A.
INSTANTIATE_TEST_SUITE_P(
    Changes, SerializableDictionaryVersionTest,
    ::testing::Values(ChangeCase{"Add", [](Dict& d) { d.Add("C", 3); }, true},
                      ChangeCase{"OverwriteThroughIndexer", [](Dict& d) { d["A"] = 10; }, true},
                      ChangeCase{"Remove", [](Dict& d) { d.Remove("A"); }, true},
                      ChangeCase{"RemoveOfPairWithOtherValue", [](Dict& d) { d.Remove(Dict::KeyValuePair("A", 99)); },
                                 true},
                      ChangeCase{"Clear", [](Dict& d) { d.Clear(); }, true},
                      ChangeCase{"ClearAfterRemovingEverything",
                                 [](Dict& d) {
                                     // With both keys removed Count is already 0, but the two
                                     // slots are still marked as used, so the dictionary is not in
                                     // the state of a fresh one when Clear runs.
                                     d.Remove("A");
                                     d.Remove("B");
                                     d.Clear();
                                 },
                                 true},
                      ChangeCase{"RemoveOfMissingKey", [](Dict& d) { d.Remove("Z"); }, false},
                      ChangeCase{"FailedAddOfExistingKey",
                                 [](Dict& d) { EXPECT_THROW(d.Add("A", 5), std::invalid_argument); }, false},
                      ChangeCase{"Lookups",
                                 [](Dict& d) {
                                     // TryGetValue, ContainsValue, Keys and Get with a fallback
                                     // just read, even when the key is missing, so they may be
                                     // called during an enumeration.
                                     int v = 0;
                                     d.TryGetValue("A", v);
                                     d.ContainsValue(2);
                                     d.Keys();
                                     (void)d.Get("Z", 0);
                                 },
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SerializableDictionaryTest, ClearOfAnUnusedTableKeepsTheVersion) {
    // With no slot ever used there is nothing to clear, so an enumerator made before the call
    // stays valid and simply reports the end.
    Dict fresh;
    auto e = fresh.GetEnumerator();
    fresh.Clear();
    EXPECT_NO_THROW(EXPECT_FALSE(e.MoveNext()));

    Dict cleared;
    cleared.Add("A", 1);
    cleared.Clear();
    // The first Clear has returned the table to its unused state. The second finds nothing to do
    // and must not raise the counter again.
    const int version = cleared.Version();
    cleared.Clear();
    EXPECT_EQ(cleared.Version(), version);

    Dict emptied;  // every entry removed, slots still used: Clear is a change
    emptied.Add("A", 1);
    emptied.Remove("A");
    // Taken after the removal, so the difference of one measured below belongs to Clear alone.
    const int before = emptied.Version();
    emptied.Clear();
    EXPECT_EQ(emptied.Version(), before + 1);
}

TEST(SerializableDictionaryTest, OverwriteKeepsCountAndSlot) {
    Dict dictionary;
    dictionary.Add("A", 1);
    dictionary.Add("B", 2);
    // The indexer and Set both replace the value in the existing slot, where Add would throw for
    // the same key.
    dictionary["A"] = 10;
    dictionary.Set("B", 20);
    EXPECT_EQ(dictionary.Count(), 2);
    EXPECT_EQ(Order(dictionary), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(dictionary.Values(), (std::vector<int>{10, 20}));
    dictionary["C"] = 3;  // the indexer adds a missing key
    EXPECT_EQ(dictionary.Count(), 3);
}

TEST(SerializableDictionaryTest, EnumeratorEndsClearsCurrentAndResets) {
    Dict dictionary;
    dictionary.Add("A", 1);
    dictionary.Add("B", 2);
    dictionary.Remove("A");  // a free slot at the start is skipped
    auto e = dictionary.GetEnumerator();
    // Before the first MoveNext, and again after the end, Current is a default pair, an empty key
    // with 0, and not an error or the last entry.
    EXPECT_EQ(e.Current(), Dict::KeyValuePair());
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), Dict::KeyValuePair("B", 2));
    EXPECT_FALSE(e.MoveNext());
    EXPECT_EQ(e.Current(), Dict::KeyValuePair());
    // Calling MoveNext again past the end is allowed and keeps returning false until Reset.
    EXPECT_FALSE(e.MoveNext());
    // Reset goes back before slot 0, so the following MoveNext has to skip the free slot again to
    // reach B.
    e.Reset();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current().first, "B");
}

TEST(SerializableDictionaryTest, RangeForChangesValuesInPlaceAndStopsAfterAChange) {
    Dict dictionary;
    for (const char* key : {"A", "B", "C"}) dictionary.Add(key, 1);
    // The pair is taken by value, yet its value part refers to the stored element, so the addition
    // reaches the table. No version is raised, which is why the loop can go on.
    for (auto [key, value] : dictionary) value += 1;  // not a change of the dictionary
    EXPECT_EQ(dictionary.Values(), (std::vector<int>{2, 2, 2}));

    // The removal happens while A is visited. The loop notices it on the step to the next entry,
    // where the version no longer matches.
    EXPECT_THROW(
        {
            for (auto [key, value] : dictionary)
                if (key == "A") dictionary.Remove("B");
        },
        std::runtime_error);

    SerializableDictionary<int, bool> flags;  // vector<bool> storage still hands out writable values
    flags.Add(1, false);
    for (auto [key, value] : flags) value = true;
    EXPECT_TRUE(flags.Get(1));
}

// ---- errors and look-ups ----

enum class Animal { Lion, Owl };

}  // namespace

// The specialization belongs to a template in engine, so it cannot be declared inside the unnamed
// namespace, which is closed above and reopened below for this. It must also come before the first
// dictionary with Animal keys.
template <>
struct engine::EnumNames<Animal> {
    // Names are looked up by enumerator value, so they have to stay in declaration order: Lion is
    // 0 and Owl is 1.
    static constexpr std::string_view names[] = {"Lion", "Owl"};
};

namespace {

TEST(SerializableDictionaryTest, DuplicatesAndMissingKeysNameTheKey) {
    Dict dictionary;
    dictionary.Add("A", 1);
    EXPECT_EQ(MessageOf<std::invalid_argument>([&] { dictionary.Add("A", 2); }), "Key already exists: A");
    EXPECT_EQ(MessageOf<std::invalid_argument>([&] { dictionary.Add(Dict::KeyValuePair("A", 3)); }),
              "Key already exists: A");
    // The two refused calls must leave the stored value at 1 and the count at 1, so the duplicate
    // check has to come before any write.
    EXPECT_EQ(dictionary.Get("A"), 1);
    EXPECT_EQ(dictionary.Count(), 1);
    EXPECT_EQ(MessageOf<std::out_of_range>([&] { (void)dictionary.Get("missing"); }), "missing");
    // Reading through the indexer throws for a missing key, whereas assigning through it adds the
    // key. The lookup therefore happens when the result is converted to int.
    EXPECT_EQ(MessageOf<std::out_of_range>([&] {
                  int v = dictionary["missing"];
                  (void)v;
              }),
              "missing");
    EXPECT_EQ(dictionary.Get("missing", 7), 7);
    // Starts at 5 so that a miss is seen to overwrite the output with the default value 0 instead
    // of leaving it alone.
    int value = 5;
    EXPECT_FALSE(dictionary.TryGetValue("missing", value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(dictionary.TryGetValue("A", value));
    EXPECT_EQ(value, 1);

    SerializableDictionary<int, int> numbers;
    numbers.Add(42, 0);
    EXPECT_EQ(MessageOf<std::invalid_argument>([&] { numbers.Add(42, 1); }), "Key already exists: 42");
    SerializableDictionary<Animal, int> animals;
    animals.Add(Animal::Owl, 0);
    // Enum keys appear in the message by name, not by number.
    EXPECT_EQ(MessageOf<std::invalid_argument>([&] { animals.Add(Animal::Owl, 1); }), "Key already exists: Owl");
}

TEST(SerializableDictionaryTest, NoneKeysAreRejectedOnlyForTypesThatHaveThem) {
    SerializableDictionary<std::optional<int>, int> optional;
    const std::optional<int> none;
    std::vector<std::string> messages;
    // All seven entry points that take a key must refuse an empty optional, even those that
    // otherwise report a missing key softly, such as Get with a fallback, ContainsKey and Remove.
    for (auto call : std::vector<std::function<void()>>{
             [&] { optional.Add(none, 1); }, [&] { optional.Set(none, 1); }, [&] { (void)optional.Get(none); },
             [&] { optional.ContainsKey(none); }, [&] { optional.Remove(none); },
             [&] {
                 int v;
                 optional.TryGetValue(none, v);
             },
             [&] { (void)optional.Get(none, 0); }})
        messages.push_back(MessageOf<std::invalid_argument>(call));
    EXPECT_EQ(messages, std::vector<std::string>(7, "key"));
    optional.Add(0, 1);  // 0 is a key, not none
    EXPECT_TRUE(optional.ContainsKey(0));

    // int and std::string have no empty state, so 0 and the empty string are ordinary keys.
    SerializableDictionary<int, int> numbers;
    numbers.Add(0, 1);
    SerializableDictionary<std::string, int> strings;
    strings.Add("", 1);
    EXPECT_TRUE(numbers.ContainsKey(0) && strings.ContainsKey(""));
}

TEST(SerializableDictionaryTest, ContainsValueOfNoneSeesLiveEntriesOnly) {
    SerializableDictionary<std::string, std::optional<int>> values;
    values.Add("a", 1);
    values.Add("b", 2);
    EXPECT_FALSE(values.ContainsValue(std::nullopt));
    values.Remove("b");  // the freed slot's value is reset to none: must not count
    EXPECT_FALSE(values.ContainsValue(std::nullopt));
    // This entry takes the slot b left. Its empty value now belongs to a live entry and counts,
    // and b's old value 2 is gone.
    values.Add("c", std::nullopt);
    EXPECT_TRUE(values.ContainsValue(std::nullopt));
    EXPECT_TRUE(values.ContainsValue(1));
    EXPECT_FALSE(values.ContainsValue(2));
}

TEST(SerializableDictionaryTest, PairsCompareTheValueOnContainsButNotOnRemove) {
    Dict dictionary;
    dictionary.Add("A", 1);
    // Contains needs key and value to match: a right key with another value, or a right value
    // under another key, is not enough.
    EXPECT_TRUE(dictionary.Contains({"A", 1}));
    EXPECT_FALSE(dictionary.Contains({"A", 2}));
    EXPECT_FALSE(dictionary.Contains({"B", 1}));
    // The stored value is 1 and the pair says 2, yet the entry is removed, because Remove looks at
    // the key alone.
    EXPECT_TRUE(dictionary.Remove(Dict::KeyValuePair("A", 2)));
    EXPECT_FALSE(dictionary.ContainsKey("A"));
}

TEST(SerializableDictionaryTest, CopyToChecksRoomBeforeWriting) {
    Dict dictionary;
    dictionary.Add("A", 1);
    dictionary.Add("B", 2);
    dictionary.Add("C", 3);
    dictionary.Remove("B");
    // Fills the destinations so that an untouched element can be told from one that was written.
    const Dict::KeyValuePair marker("unchanged", -1);

    // Two live entries fit exactly two elements. The free slot of B is skipped, so A and C end up
    // next to each other.
    std::vector<Dict::KeyValuePair> exact(2, marker);
    dictionary.CopyTo(exact, 0);
    EXPECT_EQ(exact, (std::vector<Dict::KeyValuePair>{{"A", 1}, {"C", 3}}));

    std::vector<Dict::KeyValuePair> array(2, marker);
    // From index 1 an array of length 2 has room for one element, but two are needed.
    EXPECT_EQ(MessageOf<std::invalid_argument>([&] { dictionary.CopyTo(array, 1); }),
              "The number of elements in the dictionary (2) is greater than the available space from index to the "
              "end of the destination array 2.");
    // An index outside the array is an out_of_range error with its own message, unlike a valid
    // index that leaves too little room.
    EXPECT_EQ(MessageOf<std::out_of_range>([&] { dictionary.CopyTo(array, -1); }), "index = -1 array.Length = 2");
    EXPECT_EQ(MessageOf<std::out_of_range>([&] { dictionary.CopyTo(array, 3); }), "index = 3 array.Length = 2");
    // After three refused calls both elements are still the marker, so nothing was partly copied.
    EXPECT_EQ(array, std::vector<Dict::KeyValuePair>(2, marker));

    std::vector<Dict::KeyValuePair> roomy(4, marker);
    dictionary.CopyTo(roomy, 2);
    EXPECT_EQ(roomy, (std::vector<Dict::KeyValuePair>{marker, marker, {"A", 1}, {"C", 3}}));
    EXPECT_FALSE(dictionary.IsReadOnly());
}

TEST(SerializableDictionaryTest, BuiltFromAnotherDictionaryWithAComparer) {
    Dict::Comparer ignoreCase;
    auto lower = [](std::string text) {
        // std::tolower is undefined for negative values, and char may be signed, so each character
        // goes through unsigned char first.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // Hash and equality must agree: "Owl" and "OWL" are equal here, so both are hashed in lower
    // case. Otherwise the lookup could search the wrong bucket and miss the key.
    ignoreCase.hash = [lower](const std::string& key) {
        return SerializableKeyEquality<std::string>::Hash(lower(key));
    };
    ignoreCase.equals = [lower](const std::string& a, const std::string& b) { return lower(a) == lower(b); };

    Dict source;
    source.Add("Lion", 1);
    source.Add("Owl", 2);
    // Fox takes Lion's freed slot 0, so the source enumerates Fox before Owl.
    source.Remove("Lion");
    source.Add("Fox", 3);
    Dict copy(source, ignoreCase);
    EXPECT_EQ(Order(copy), (std::vector<std::string>{"Fox", "Owl"}));  // the source's order, compacted
    EXPECT_TRUE(copy.ContainsKey("OWL"));
    // The comparer belongs to the copy; the source goes on telling upper and lower case apart.
    EXPECT_FALSE(source.ContainsKey("OWL"));

    // std::map iterates in key order, and "A" sorts before "a", so "a" is the second to arrive and
    // the one named in the message. With the default comparer both keys fit.
    const std::map<std::string, int> clashing{{"A", 1}, {"a", 2}};
    EXPECT_EQ(MessageOf<std::invalid_argument>([&] { Dict d(clashing, ignoreCase); }), "Key already exists: a");
    Dict fromMap(clashing);
    EXPECT_EQ(fromMap.Count(), 2);

    const auto standard = copy.AsDictionary();  // the default equality again
    EXPECT_EQ(standard.size(), 2u);
    EXPECT_EQ(standard.count("OWL"), 0u);
    EXPECT_EQ(standard.at("Owl"), 2);
}

// ---- hashing that survives a restart ----

TEST(SerializableDictionaryHashTest, DefaultHashesAreFixed) {
    // 32-bit FNV-1a; these values are stored in documents, so they may never change.
    EXPECT_EQ(SerializableKeyEquality<std::string>::Hash(""), static_cast<std::int32_t>(0x811c9dc5u));
    // The top bit of this value is set, so it is negative as a signed int. With that bit cleared
    // it is 0x640c292c, or 1678518572, the code stored for "a" in the documents below.
    EXPECT_EQ(SerializableKeyEquality<std::string>::Hash("a"), static_cast<std::int32_t>(0xe40c292cu));
    EXPECT_EQ(SerializableKeyEquality<std::string>::Hash("lion"), static_cast<std::int32_t>(0xf2dead7fu));
    EXPECT_EQ(SerializableKeyEquality<int>::Hash(42), 42);
    EXPECT_EQ(SerializableKeyEquality<int>::Hash(-7), -7);
    // The upper half, 1, and the lower half, 2, are folded into 3, so both halves of a 64-bit key
    // influence the hash.
    EXPECT_EQ(SerializableKeyEquality<std::int64_t>::Hash(0x100000002LL), 3);
    EXPECT_EQ(SerializableKeyEquality<Animal>::Hash(Animal::Owl), 1);
    // 0.0 and -0.0 compare equal but differ in their bits, so hashing the raw bits would separate
    // equal keys.
    EXPECT_EQ(SerializableKeyEquality<double>::Hash(0.0), SerializableKeyEquality<double>::Hash(-0.0));
}

// ---- stored in a component ----

class ScoreBook : public engine::ScriptBehaviour {
public:
    // The three dictionaries cover string keys, integer keys and keys that refer to other objects,
    // whose hashes depend on the object and cannot simply be carried over to a copy.
    SerializableDictionary<std::string, int> scores;
    SerializableDictionary<int, std::string> names;
    SerializableDictionary<Ref<GameObject>, int> marks;
    // Loading and saving share this method, so the names given here are the ones documents must
    // use; DocumentWithScores relies on "scores". The base class passes its own fields first.
    void Fields(engine::FieldVisitor& v) override {
        ScriptBehaviour::Fields(v);
        v.Field("scores", scores);
        v.Field("names", names);
        v.Field("marks", marks);
    }
};

// Writes nothing; remembers the names of the fields of the first record it enters.
class NameRecorder final : public engine::FieldVisitor {
public:
    std::vector<std::string> names;
    bool IsReading() const override { return false; }
    void Field(std::string_view n, bool&) override { Note(n); }
    void Field(std::string_view n, int&) override { Note(n); }
    void Field(std::string_view n, std::int64_t&) override { Note(n); }
    void Field(std::string_view n, float&) override { Note(n); }
    void Field(std::string_view n, double&) override { Note(n); }
    void Field(std::string_view n, std::string&) override { Note(n); }
    void Field(std::string_view n, engine::Vector2&) override { Note(n); }
    void Field(std::string_view n, engine::Vector3&) override { Note(n); }
    void Field(std::string_view n, engine::Vector4&) override { Note(n); }
    void Field(std::string_view n, engine::Quaternion&) override { Note(n); }
    void Field(std::string_view n, engine::Color&) override { Note(n); }
    void Field(std::string_view n, engine::Rect&) override { Note(n); }
    void EnumField(std::string_view n, int&, std::span<const std::string_view>) override { Note(n); }
    void RefField(std::string_view n, engine::RefAccess&) override { Note(n); }
    // Returning false after noting the name keeps the elements from being visited, so a list adds
    // one name however long it is.
    bool BeginList(std::string_view n, std::size_t&) override {
        Note(n);
        return false;
    }
    void EndList() override {}
    // Records are entered without being noted, so what is recorded are the fields inside them.
    bool BeginRecord(std::string_view) override { return true; }
    void EndRecord() override {}
    bool BeginMap(std::string_view n, std::vector<std::string>&) override {
        Note(n);
        return false;
    }
    void EndMap() override {}

private:
    void Note(std::string_view n) { names.emplace_back(n); }
};

class SerializableDictionaryStorageTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // SetUp runs before each test of the fixture, so the registrations are repeated each time.
        // ScoreBook's name must equal the "type" text in DocumentWithScores, or the loader could
        // not match the two.
        EngineFixture::SetUp();
        engine::RegisterEngineComponents();
        engine::ComponentRegistry::Register<ScoreBook>("SerializableDictionaryTest.ScoreBook");
    }

    // A template document holding one ScoreBook whose "scores" field is `scores`.
    static json DocumentWithScores(json scores) {
        // A braced list of name and value pairs becomes a JSON object, so the two one-element
        // lists are spelled out with json::array.
        return {{"template", "Book"},
                {"objects", json::array({{{"name", "Book"},
                                          {"components", json::array({{{"type", "SerializableDictionaryTest.ScoreBook"},
                                                                       {"scores", scores}}})}}})}};
    }

    static ScoreBook* Load(const json& document) {
        auto loaded = engine::SceneDocument::LoadTemplate(document, "test document");
        // A failed load is reported without leaving the function, since fatal assertions need a
        // void function. The null returned next is caught by the callers' ASSERT_NE.
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        return loaded.ok() ? (*loaded)->GetComponent<ScoreBook>() : nullptr;
    }
};

// These names and their order are the stored format, and the handwritten documents below use the
// same names. Renaming a field would leave existing documents without a match for it.
TEST_F(SerializableDictionaryStorageTest, FieldsAreStoredUnderTheirNamesInOrder) {
    Dict dictionary;
    NameRecorder recorder;
    dictionary.Fields(recorder);
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"_Buckets", "_HashCodes", "_Next", "_Count", "_Version",
                                                        "_FreeList", "_FreeCount", "_Keys", "_Values"}));
}

TEST_F(SerializableDictionaryStorageTest, SceneDocumentRoundTripKeepsSlotsFreeListAndVersion) {
    GameObject* go = GameObject::CreateTemplate("Book");
    auto* book = go->AddComponent<ScoreBook>();
    // The five keys take slots 0 to 4 in a table of 7. Removing owl and then bee leaves slot 3 at
    // the head of the free list, followed by slot 1.
    for (const char* key : {"lion", "owl", "fox", "bee", "cat"})
        book->scores.Add(key, static_cast<int>(std::string(key).size()));
    book->scores.Remove("owl");
    book->scores.Remove("bee");
    // Overwriting keeps lion in slot 0 but raises the version, so the saved counter reflects more
    // than additions and removals.
    book->scores["lion"] = 40;
    book->names.Add(7, "seven");
    // A negative key hashes to itself, so this checks that such a hash also finds its bucket again
    // after loading.
    book->names.Add(-3, "minus three");

    const json document = engine::SceneDocument::SaveObject(go);
    Debug::ScopedCapture capture;
    ScoreBook* loaded = Load(json::parse(document.dump()));  // through text, as a file would go
    ASSERT_NE(loaded, nullptr);
    // A repair would log a warning, so none here means the stored state was accepted as it was.
    EXPECT_EQ(capture.Count(LogType::Warning), 0u) << capture.Text();

    EXPECT_EQ(Order(loaded->scores), Order(book->scores));
    EXPECT_EQ(loaded->scores.Values(), book->scores.Values());
    EXPECT_EQ(loaded->scores.Version(), book->scores.Version());
    EXPECT_EQ(loaded->scores.TableSize(), book->scores.TableSize());
    EXPECT_EQ(loaded->scores.Get("lion"), 40);
    EXPECT_FALSE(loaded->scores.ContainsKey("owl"));
    EXPECT_EQ(loaded->names.Get(-3), "minus three");

    // The free list came along: the next two keys take bee's slot, then owl's, as in the original.
    for (Dict* d : {&book->scores, &loaded->scores}) {
        d->Add("elk", 1);
        d->Add("gnu", 2);
    }
    EXPECT_EQ(Order(loaded->scores), (std::vector<std::string>{"lion", "gnu", "fox", "elk", "cat"}));
    EXPECT_EQ(Order(loaded->scores), Order(book->scores));
}

TEST_F(SerializableDictionaryStorageTest, StoredHashCodesFromAnEarlierRunStillFindTheKeys) {
    // Written by hand as an earlier run stored it: "a" (hash 1678518572, bucket 2) and "b" (1728851429,
    // bucket 2, ahead of "a" in the chain).
    ScoreBook* book = Load(DocumentWithScores(json::parse(R"({
        "_Buckets": [-1, -1, 1], "_HashCodes": [1678518572, 1728851429, 0], "_Next": [-1, 0, 0],
        "_Count": 2, "_Version": 2, "_FreeList": -1, "_FreeCount": 0,
        "_Keys": ["a", "b", ""], "_Values": [1, 2, 0] })")));
    ASSERT_NE(book, nullptr);
    Debug::ScopedCapture capture;
    // Bucket 2 points to slot 1, which is "b", and its next index is slot 0, "a". Finding "a"
    // therefore needs the stored chain as well as the stored hash.
    EXPECT_EQ(book->scores.Get("a"), 1);
    EXPECT_EQ(book->scores.Get("b"), 2);
    EXPECT_TRUE(book->scores.Remove("a"));
    // Removing "a" unlinks the tail of the chain, and "b" ahead of it must stay reachable.
    EXPECT_EQ(book->scores.Get("b"), 2);
    EXPECT_EQ(capture.Count(), 0u);
}

TEST_F(SerializableDictionaryStorageTest, ReferenceKeysFollowTheirObjectsIntoCopies) {
    engine::SceneManager::CreateScene("Main");
    GameObject* go = GameObject::CreateTemplate("Book");
    auto* book = go->AddComponent<ScoreBook>();
    GameObject* lion = GameObject::CreateTemplate("Lion");
    GameObject* owl = GameObject::CreateTemplate("Owl");
    // Both animals become children of the book's object, so Instantiate copies them along with it
    // and the copied keys can point to the copied animals.
    lion->transform()->SetParent(go->transform());
    owl->transform()->SetParent(go->transform());
    book->marks.Add(Ref<GameObject>(lion), 1);
    book->marks.Add(Ref<GameObject>(owl), 2);

    Debug::ScopedCapture capture;
    GameObject* copy = engine::Instantiate(go);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<ScoreBook>();
    GameObject* copiedOwl = copy->transform()->Find("Owl")->gameObject();
    ASSERT_NE(copiedOwl, owl);
    EXPECT_EQ(copied->marks.Get(Ref<GameObject>(copiedOwl)), 2);  // rehashed for the new address
    // The copy must not keep the original owl as a key, or the two dictionaries would share
    // references.
    EXPECT_FALSE(copied->marks.ContainsKey(Ref<GameObject>(owl)));
    EXPECT_EQ(copied->marks.Count(), 2);
    // New hash codes are expected for reference keys in a copy, so they must not be reported as
    // damage.
    EXPECT_EQ(capture.Count(LogType::Warning), 0u) << capture.Text();
}

// One damaged document: the suffix for the test name and the JSON text of the "scores" field.
struct DamageCase {
    const char* name;
    const char* scores;
};

// The storage fixture already brings in the test base class, so just the parameter interface is
// added; TestWithParam would add a second one.
class SerializableDictionaryDamageTest : public SerializableDictionaryStorageTest,
                                         public ::testing::WithParamInterface<DamageCase> {};

// Every variant stores "a" = 1 and "b" = 2 (and a removed slot where it says so).
TEST_P(SerializableDictionaryDamageTest, DamagedStateIsRepairedWithOneWarningAndNoLoss) {
    // Capturing starts before the load, because the repair and its warning happen while the
    // document is read.
    Debug::ScopedCapture capture;
    ScoreBook* book = Load(DocumentWithScores(json::parse(GetParam().scores)));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(capture.Count(LogType::Warning), 1u) << capture.Text();
    EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Text();
    EXPECT_EQ(book->scores.Count(), 2);
    // The fallback -1 turns a lost entry into a plain mismatch, so the remaining checks still run;
    // Get without one would throw.
    EXPECT_EQ(book->scores.Get("a", -1), 1);
    EXPECT_EQ(book->scores.Get("b", -1), 2);
    // Adding and removing after the repair exercises the rebuilt chains and free list, which
    // look-ups alone would not fully test.
    book->scores.Add("c", 3);  // still works as a dictionary afterwards
    EXPECT_TRUE(book->scores.Remove("a"));
    EXPECT_EQ(book->scores.Get("b"), 2);
    EXPECT_EQ(book->scores.Get("c"), 3);
}

// In the first case the hash codes 3 and 4 fit their buckets 0 and 1 but are not the codes of "a"
// and "b". ChainLoopsOnItself goes from slot 1 to 0 and back to 1, so an unchecked search for a
// missing key in that bucket would not end. FreeCountDisagreesWithFreeList has slot 1 on the free
// list but a count of 0. CountBeyondTheTable claims 7 used slots out of 3. SameKeyTwice holds "a"
// with 1 and with 5, and the first must win.
INSTANTIATE_TEST_SUITE_P(Documents, SerializableDictionaryDamageTest,
                         ::testing::Values(DamageCase{"HashCodesFromAnotherHash", R"({
            "_Buckets": [0, 1, -1], "_HashCodes": [3, 4, 0], "_Next": [-1, -1, 0],
            "_Count": 2, "_Version": 2, "_FreeList": -1, "_FreeCount": 0,
            "_Keys": ["a", "b", ""], "_Values": [1, 2, 0] })"},
                                           DamageCase{"ArraysOfDifferentLengths", R"({
            "_Buckets": [-1, -1, 1], "_HashCodes": [1678518572, 1728851429], "_Next": [-1, 0, 0],
            "_Count": 2, "_Version": 2, "_FreeList": -1, "_FreeCount": 0,
            "_Keys": ["a", "b", ""], "_Values": [1, 2, 0] })"},
                                           DamageCase{"ChainPointsPastTheCount", R"({
            "_Buckets": [-1, -1, 1], "_HashCodes": [1678518572, 1728851429, 0], "_Next": [-1, 9, 0],
            "_Count": 2, "_Version": 2, "_FreeList": -1, "_FreeCount": 0,
            "_Keys": ["a", "b", ""], "_Values": [1, 2, 0] })"},
                                           DamageCase{"ChainLoopsOnItself", R"({
            "_Buckets": [-1, -1, 1], "_HashCodes": [1678518572, 1728851429, 0], "_Next": [1, 0, 0],
            "_Count": 2, "_Version": 2, "_FreeList": -1, "_FreeCount": 0,
            "_Keys": ["a", "b", ""], "_Values": [1, 2, 0] })"},
                                           DamageCase{"FreeCountDisagreesWithFreeList", R"({
            "_Buckets": [-1, -1, 2], "_HashCodes": [1678518572, -1, 1728851429], "_Next": [-1, -1, 0],
            "_Count": 3, "_Version": 4, "_FreeList": 1, "_FreeCount": 0,
            "_Keys": ["a", "", "b"], "_Values": [1, 0, 2] })"},
                                           DamageCase{"CountBeyondTheTable", R"({
            "_Buckets": [-1, -1, 1], "_HashCodes": [1678518572, 1728851429, 0], "_Next": [-1, 0, 0],
            "_Count": 7, "_Version": 2, "_FreeList": -1, "_FreeCount": 0,
            "_Keys": ["a", "b", ""], "_Values": [1, 2, 0] })"},
                                           DamageCase{"SameKeyTwice", R"({
            "_Buckets": [-1, -1, 2], "_HashCodes": [1678518572, 1728851429, 1678518572], "_Next": [-1, 0, 1],
            "_Count": 3, "_Version": 3, "_FreeList": -1, "_FreeCount": 0,
            "_Keys": ["a", "b", "a"], "_Values": [1, 2, 5] })"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SerializableDictionaryStorageTest, DocumentWithoutTheFieldKeepsAWorkingEmptyDictionary) {
    // The "scores" record is present but empty, so none of the dictionary's fields is found and it
    // has to keep its initial state, with a table of 3.
    ScoreBook* book = Load(DocumentWithScores(json::object()));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->scores.Count(), 0);
    EXPECT_EQ(book->scores.TableSize(), 3);
    book->scores.Add("a", 1);
    EXPECT_EQ(book->scores.Get("a"), 1);
}

}  // namespace
