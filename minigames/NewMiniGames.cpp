/*
 * Converts games to and from their names by position in EnumNames, so that table must keep the
 * order of the enum values.
 */
#include "minigames/NewMiniGames.h"

#include <iterator>

namespace ZQD::YV {

std::string_view NewMiniGamesName(NewMiniGames game) {
    const auto& names = engine::EnumNames<NewMiniGames>::names;
    const auto index = static_cast<std::size_t>(game);
    // A negative value becomes a huge size_t, so this one comparison rejects both ends.
    return index < std::size(names) ? names[index] : std::string_view{};
}

std::optional<NewMiniGames> ParseNewMiniGames(std::string_view name) {
    const auto& names = engine::EnumNames<NewMiniGames>::names;
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (names[i] == name) return static_cast<NewMiniGames>(i);
    return std::nullopt;
}

}  // namespace ZQD::YV
