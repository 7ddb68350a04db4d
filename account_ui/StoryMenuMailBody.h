#pragma once
// StoryMenuMailBody: the body of the story menu's support and feedback mails: four blank lines and a rule
// to write above, the italic note, then (for the support mail) the player id and the device, backend and
// app details, one per line, closed by the rule again. Tabs and blank lines are part of the text the
// support team reads.
#include <string>

class StoryMenuMailBody {
public:
    StoryMenuMailBody() = delete;

    enum class PlayerId { Included, Left };

    static std::string Build(PlayerId playerId);
};
