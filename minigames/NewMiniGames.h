#pragma once
// ZQD::YV::NewMiniGames: the games of the mini-games hub, numbered from 0. The value names ("Catch",
// "HideAndSeek", "Tickle", "Clap") are what a tile's click passes and what "Minigame Select" reports.
#include <optional>
#include <string_view>

#include "platform/store/FieldVisitor.h"

namespace ZQD::YV {

enum class NewMiniGames { Catch = 0, HideAndSeek = 1, Tickle = 2, Clap = 3 };

// The value name; "" for a number outside the enumeration.
std::string_view NewMiniGamesName(NewMiniGames game);
// The game of an exact value name (case counts); nothing for any other text.
std::optional<NewMiniGames> ParseNewMiniGames(std::string_view name);

}  // namespace ZQD::YV

template <>
struct engine::EnumNames<ZQD::YV::NewMiniGames> {
    static constexpr std::string_view names[] = {"Catch", "HideAndSeek", "Tickle", "Clap"};
};
