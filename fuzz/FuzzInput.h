#pragma once
// FuzzInput: the form of a target that feeds several loaders. When the first line of the input is one of
// the loaders' names, the rest goes to that loader only; otherwise the whole input goes to every loader
// (so the generated seeds and any mutated name still reach them all).
#include <cstddef>
#include <cstdint>
#include <string_view>

struct FuzzInput {
    std::string_view text;
    std::string_view loader;  // empty: every loader

    template <std::size_t N>
    static FuzzInput Split(const std::uint8_t* data, std::size_t size, const std::string_view (&loaders)[N]) {
        const std::string_view input(reinterpret_cast<const char*>(data), size);
        const std::size_t lineEnd = input.find('\n');
        if (lineEnd != std::string_view::npos) {
            const std::string_view first = input.substr(0, lineEnd);
            for (const std::string_view name : loaders)
                if (first == name) return {input.substr(lineEnd + 1), name};
        }
        return {input, {}};
    }
    bool Runs(std::string_view name) const { return loader.empty() || loader == name; }
};
