// zorla-stories: the desktop app. See CommandLine.h for the flags and AppRunner.h for how a run goes.
#include <cstdio>

#include "app/AppRunner.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    auto parsed = app::CommandLine::Parse(argc, argv);
    if (!parsed) {
        std::fprintf(stderr, "zorla-stories: %s\n%s", parsed.error().c_str(), app::CommandLine::Usage().c_str());
        return 2;
    }
    if (parsed->helpRequested) {
        std::fputs(app::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    return app::AppRunner(parsed->settings).Run();
}
