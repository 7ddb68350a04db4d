// Every test program runs headless: no window and no sound card, whether it is started by ctest or by
// hand. Set before main, so SDL sees it at its first initialisation; a value already set (a developer
// trying a real driver) is kept.
#include <cstdlib>

namespace {

const bool kHeadless = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
