// The pure helpers: number abbreviation, layer masks, shuffles, de-duplication by key, colour, date and
// enumeration parsing, text clean-up and dictionary reads.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/CollectionUtils.h"
#include "framework/ExtensionMethods.h"
#include "framework/GenericExtMethod.h"
#include "framework/QXExtensions.h"
#include "framework/StringUtils.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Time.h"

namespace {

// Runs the helpers on tables of inputs with the results worked out beforehand. The shuffles are
// where shared state matters: the in-place forms draw from two static generators, which one test
// seeds and another compares before and after, and the copying form takes its seed from the active
// clock, which its test installs and must remove. The enumeration here serves the name-and-number
// parse; the table of names after it has to come before the first use of that parse and follow the
// enumerators' order, which starts at 0.
enum class Kind { Interactive, Picture, Audio, Video, Games };

}  // namespace

template <>
struct engine::EnumNames<Kind> {
    static constexpr std::string_view names[] = {"Interactive", "Picture", "Audio", "Video", "Games"};
};

namespace {

using engine::Color;
using engine::DateTime;
using engine::DateTimeKind;

TEST(QXExtensionsToKMB, AbbreviatesAtEachBoundary) {
    // The unit is chosen before rounding, with up to one decimal for K, two for M and three for B.
    // So 999,999 is still K: 999.999 rounds to 1000.0 and prints as 1000K. 1,005,000 is 1.005 and
    // becomes 1.01M, and -999,999,999 prints as -1000M, not -1B.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0"},
        {999, "999"},
        {-999, "-999"},
        {1000, "1K"},
        {-1000, "-1K"},
        {1050, "1.1K"},  // half rounds away from zero
        {1049, "1K"},    // the point goes with the last zero
        {15'499, "15.5K"},
        {-1500, "-1.5K"},
        {999'999, "1000K"},  // still below the M threshold
        {1'000'000, "1M"},
        {1'005'000, "1.01M"},
        {1'234'567, "1.23M"},
        {-999'999'999, "-1000M"},
        {1'000'000'000, "1B"},
        {2'147'483'647, "2.147B"},
        {INT_MIN, "-2.147B"},  // no overflow taking the magnitude
    };
    for (const auto& [num, expected] : cases) EXPECT_EQ(QXExtensions::ToKMB(num), expected) << num;
}

TEST(QXExtensionsLayerMaskToLayer, GivesTheHighestSetBit) {
    // Bits 1 and 3 make 10 and give 3. A negative mask gives -1 like an empty one, so bit 31 is
    // not reported as a layer.
    const std::vector<std::pair<int, int>> cases = {
        {0, -1}, {1, 0}, {(1 << 1) | (1 << 3), 3}, {1 << 30, 30}, {INT_MIN, -1}, {-1, -1},
    };
    for (const auto& [mask, layer] : cases) EXPECT_EQ(QXExtensions::LayerMaskToLayer(mask), layer) << mask;
}

// How often each order of {0, 1, 2} comes out of 6000 shuffles.
std::map<std::vector<int>, int> PermutationCounts(const std::function<void(std::vector<int>&)>& shuffle) {
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> list{0, 1, 2};
        shuffle(list);
        // An order that does not come up has no entry at all, which is why the caller checks the
        // size of the map.
        ++counts[list];
    }
    return counts;
}

TEST(Shuffle, InPlaceShufflesReachEveryOrderEvenly) {
    // Fixed seeds make the counts repeatable, so the bounds below do not fail by chance from run
    // to run. The two classes keep separate generators, and both need a seed.
    QXExtensions::rng.seed(7);
    GenericExtMethod::_random.seed(11);
    const std::vector<std::pair<const char*, std::function<void(std::vector<int>&)>>> shuffles = {
        {"QXExtensions list", [](std::vector<int>& l) { QXExtensions::Shuffle(l); }},
        {"GenericExtMethod list", [](std::vector<int>& l) { GenericExtMethod::Shuffle(l); }},
        {"GenericExtMethod array",
         [](std::vector<int>& l) {
             std::array<int, 3> a{l[0], l[1], l[2]};
             GenericExtMethod::Shuffle(a);
             l.assign(a.begin(), a.end());
         }},
    };
    for (const auto& [name, shuffle] : shuffles) {
        const auto counts = PermutationCounts(shuffle);
        EXPECT_EQ(counts.size(), 6u) << name << ": every order, the untouched one included";
        for (const auto& [order, count] : counts) {
            // Six orders in 6000 rounds give 1000 each on average; the bounds allow 200 either
            // way.
            EXPECT_GT(count, 800) << name;
            EXPECT_LT(count, 1200) << name;
        }
    }
}

TEST(Shuffle, ShortListsStayAsTheyAreAndDrawNothing) {
    for (const std::vector<int>& start : {std::vector<int>{}, std::vector<int>{42}}) {
        // Copying a generator copies its whole state, so the comparison below turns false after a
        // single draw.
        const std::mt19937 qxBefore = QXExtensions::rng;
        const std::mt19937 genericBefore = GenericExtMethod::_random;
        std::vector<int> a = start;
        std::vector<int> b = start;
        QXExtensions::Shuffle(a);
        GenericExtMethod::Shuffle(b);
        EXPECT_EQ(a, start);
        EXPECT_EQ(b, start);
        EXPECT_TRUE(QXExtensions::rng == qxBefore) << "no number drawn";
        EXPECT_TRUE(GenericExtMethod::_random == genericBefore) << "no number drawn";
    }
    std::array<int, 1> one{5};
    GenericExtMethod::Shuffle(one);
    EXPECT_EQ(one[0], 5);
}

TEST(Shuffle, SequenceFormReturnsANewListSeededFromTheLocalTime) {
    engine::VirtualClock clock;
    engine::SetActiveClock(&clock);
    std::vector<int> source(40);
    for (int i = 0; i < 40; ++i) source[i] = i;
    const std::vector<int> original = source;
    // The const reference selects the form that returns a new list; a call with the plain vector
    // would shuffle it in place.
    const std::vector<int>& readOnly = source;

    const std::vector<int> first = QXExtensions::Shuffle(readOnly);
    const std::vector<int> again = QXExtensions::Shuffle(readOnly);
    EXPECT_EQ(source, original) << "the source is not changed";
    EXPECT_EQ(std::multiset<int>(first.begin(), first.end()), std::multiset<int>(original.begin(), original.end()));
    EXPECT_NE(first, original);
    EXPECT_EQ(first, again) << "the same moment seeds the same order";
    clock.Advance(0.25);
    EXPECT_NE(QXExtensions::Shuffle(readOnly), first) << "a later moment seeds another order";
    EXPECT_TRUE(QXExtensions::Shuffle(std::vector<int>{}).empty());
    EXPECT_EQ(QXExtensions::Shuffle(std::vector<int>{3}), std::vector<int>{3});
    // The clock is a local, so the pointer to it has to be cleared before it goes out of scope.
    // The checks above are EXPECT, which lets a test with a failed check still get here.
    engine::SetActiveClock(nullptr);
}

std::string Upper(const std::string& s) {
    std::string out = s;
    // toupper is undefined for negative values other than EOF, which a plain char can hold, so
    // each byte goes through unsigned char first.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

TEST(QXExtensionsDistinctBy, KeepsTheFirstOfEachKeyLazilyOnEveryWalk) {
    std::vector<std::string> source{"a", "b", "A"};
    // The result reads source itself on each walk, not a copy, so source has to outlive it.
    auto distinct = QXExtensions::DistinctBy(source, Upper);
    EXPECT_EQ(distinct.ToList(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(distinct.ToList(), (std::vector<std::string>{"a", "b"})) << "a second walk starts with no keys seen";

    source.push_back("c");
    source.insert(source.begin(), "B");
    // The source is now B, a, b, A, c with the keys B, A, B, A, C, so B, a and c remain. The b
    // kept earlier loses its place to the B now in front of it.
    EXPECT_EQ(distinct.ToList(), (std::vector<std::string>{"B", "a", "c"})) << "the source is read when walked";
}

TEST(QXExtensionsDistinctBy, TakesAKeyComparer) {
    // Hash and equality have to agree: both go through Upper, so book-1 and Book-1 get the same
    // hash and then compare equal.
    struct NoCaseHash {
        std::size_t operator()(const std::string& s) const { return std::hash<std::string>()(Upper(s)); }
    };
    struct NoCaseEqual {
        bool operator()(const std::string& a, const std::string& b) const { return Upper(a) == Upper(b); }
    };
    const std::vector<std::string> ids{"Book-1", "book-1", "Book-2"};
    auto distinct = QXExtensions::DistinctBy(
        ids, [](const std::string& s) { return s; }, NoCaseHash{}, NoCaseEqual{});
    EXPECT_EQ(distinct.ToList(), (std::vector<std::string>{"Book-1", "Book-2"}));
}

TEST(QXExtensionsDistinctBy, MissingArgumentsThrowAtTheCall) {
    const std::vector<std::string>* none = nullptr;
    // The result is not walked, so the throw has to come from the call itself, although the
    // reading is lazy.
    EXPECT_THROW(QXExtensions::DistinctBy(none, Upper), std::invalid_argument);
    const std::vector<std::string> source{"a"};
    const std::function<std::string(const std::string&)> noSelector;
    EXPECT_THROW(QXExtensions::DistinctBy(source, noSelector), std::invalid_argument);
}

TEST(QXExtensionsToByteArray, ReadsTheWholeStreamFromItsStart) {
    // The explicit length keeps the zero byte and what follows it; from the bare literal the
    // string would end after ab.
    std::istringstream stream(std::string("ab\0cd", 5));
    stream.get();
    stream.get();  // wherever it stands, reading starts at 0
    const std::vector<std::uint8_t> bytes = QXExtensions::ToByteArray(stream);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'a', 'b', 0, 'c', 'd'}));
    std::istringstream empty;
    EXPECT_TRUE(QXExtensions::ToByteArray(empty).empty());
}

TEST(ExtensionMethodsHexToColor, ReadsRgbAndOptionalAlpha) {
    struct Case {
        const char* text;
        Color expected;
    };
    const std::vector<Case> cases = {
        {"#FF000080", {1, 0, 0, 128 / 255.0f}},
        {"0x00FF00", {0, 1, 0, 1}},
        {"ff8000", {1, 128 / 255.0f, 0, 1}},
        {"# F0000", {15 / 255.0f, 0, 0, 1}},  // white space beside a digit
        {"FF00001", {1, 0, 0, 1}},            // seven characters: no alpha
        {"FF0000FF00", {1, 0, 0, 1}},         // alpha only at exactly eight
        {"00#00#FF", {0, 0, 1, 1}},           // "#" goes wherever it stands
    };
    for (const auto& c : cases) {
        const Color color = ExtensionMethods::HexToColor(c.text);
        EXPECT_FLOAT_EQ(color.r, c.expected.r) << c.text;
        EXPECT_FLOAT_EQ(color.g, c.expected.g) << c.text;
        EXPECT_FLOAT_EQ(color.b, c.expected.b) << c.text;
        EXPECT_FLOAT_EQ(color.a, c.expected.a) << c.text;
    }
    // Too few characters and unreadable ones fail differently. The second text loses both 0x and
    // #, which leaves 12345, one short of three pairs; in the last, the middle pair is white space
    // without a digit.
    EXPECT_THROW(ExtensionMethods::HexToColor("ABC"), std::out_of_range);
    EXPECT_THROW(ExtensionMethods::HexToColor("0x#12345"), std::out_of_range);
    EXPECT_THROW(ExtensionMethods::HexToColor("GG0000"), std::invalid_argument);
    EXPECT_THROW(ExtensionMethods::HexToColor("12  56"), std::invalid_argument);
}

TEST(ExtensionMethodsRfc3399ToDateTime, ReadsTheBackendStampExactly) {
    // The zone name may be present or absent and changes nothing: the hour stays 13 and the kind
    // unspecified, so the result does not say that the stamp was GMT.
    for (const char* text : {"2023-05-01 13:45:00 Etc/GMT", "2023-05-01 13:45:00"}) {
        const DateTime t = ExtensionMethods::Rfc3399ToDateTime(text);
        EXPECT_EQ(t, DateTime(2023, 5, 1, 13, 45, 0)) << text;
        EXPECT_EQ(t.Kind(), DateTimeKind::Unspecified) << text;
    }
    for (const char* bad : {"2023-05-01T13:45:00Z", " 2023-05-01 13:45:00", "2023-5-01 13:45:00", "2023-05-01 1:45:00",
                            "2023-05-01 13:45:00 UTC"})
        EXPECT_THROW(ExtensionMethods::Rfc3399ToDateTime(bad), std::invalid_argument) << bad;
}

TEST(ExtensionMethodsToEnum, ReadsNamesInAnyCaseAndNumbers) {
    // A number is not checked against the names: 7 comes back as a Kind that no enumerator has, so
    // a switch over the result needs to expect that.
    const std::vector<std::pair<const char*, Kind>> cases = {
        {"Picture", Kind::Picture}, {"  audio\t", Kind::Audio}, {"VIDEO", Kind::Video},
        {"4", Kind::Games},         {"+2", Kind::Audio},        {"7", static_cast<Kind>(7)},
    };
    for (const auto& [text, kind] : cases) EXPECT_EQ(ExtensionMethods::ToEnum<Kind>(text), kind) << text;
    for (const char* bad : {"", "   ", "Pictures", "1.5", "Audio Book", "-", "2x"})
        EXPECT_THROW(ExtensionMethods::ToEnum<Kind>(bad), std::invalid_argument) << bad;
    EXPECT_THROW(ExtensionMethods::ToEnum<Kind>("99999999999"), std::out_of_range);
}

TEST(StringUtilsRemoveSpecialCharacters, KeepsOnlyLatinLettersAndDigits) {
    // The é is dropped, not turned into e, and its UTF-8 bytes leave nothing behind.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Tom's Café 2", "TomsCaf2"},
        {"", ""},
        {"ABC xyz-019!", "ABCxyz019"},
        {"مرحبا 1", "1"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(StringUtils::RemoveSpecialCharacters(in), out) << in;
}

TEST(CollectionUtilsGetValueOrDefault, GivesTheDefaultWithoutInserting) {
    std::map<std::string, int> counts{{"read", 3}};
    EXPECT_EQ(CollectionUtils::GetValueOrDefault(counts, std::string("read")), 3);
    // A missing key gives the type's default, 0 for int and an empty list below. Reading with
    // operator[] would have given the same value but added the key, which the size check would
    // show.
    EXPECT_EQ(CollectionUtils::GetValueOrDefault(counts, std::string("missing")), 0);
    EXPECT_EQ(counts.size(), 1u);

    std::unordered_map<std::string, std::vector<std::function<void()>>> callbacks;
    EXPECT_TRUE(CollectionUtils::GetValueOrDefault(callbacks, std::string("none")).empty());
    EXPECT_TRUE(callbacks.empty());
}

}  // namespace
