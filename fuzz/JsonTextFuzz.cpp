// The JSON reader every outside text goes through: Parse never throws or overflows the stack, agrees with
// Accepts and ParseOrdered, and what it reads writes back as text that reads back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSeeds.h"
#include "platform/store/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = engine::JsonText::Parse(text);
    FuzzCheck(parsed.ok() == engine::JsonText::Accepts(text), "Accepts agrees with Parse");
    FuzzCheck(parsed.ok() == engine::JsonText::ParseOrdered(text).ok(), "ParseOrdered agrees with Parse");
    if (!parsed) return 0;
    for (const engine::JsonStyle style : {engine::JsonStyle::Compact, engine::JsonStyle::Pretty}) {
        const std::string written = engine::JsonText::Write(*parsed, style);
        auto again = engine::JsonText::Parse(written);
        FuzzCheck(again.ok(), "written text reads back");
        FuzzCheck(*again == *parsed, "written text reads back the same value");
    }
    return 0;
}
