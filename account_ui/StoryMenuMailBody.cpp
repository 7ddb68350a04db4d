#include "account_ui/StoryMenuMailBody.h"

std::string StoryMenuMailBody::Build(PlayerId playerId) {
    const std::string rule(27, '_');
    std::string body = "\n\n\n\n" + rule + "\n\n";
    body +=
        "<i>Details about your device below will help us understand and fix any bugs and errors in the app.\n"
        "Please do not delete or change them. \nThank you.</i>\n";
    body += SupportMailDeviceLines(playerId);
    body += "\n" + rule;
    return body;
}
