// libFuzzer's start-up hook, linked into every fuzz_<Name>: with ZORLA_FUZZ_WRITE_SEEDS=<folder> in the
// environment the program writes the generated seeds there and exits, so scripts/fuzz can add them to
// the starting corpus without a second program.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzSeeds.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* folder = std::getenv("ZORLA_FUZZ_WRITE_SEEDS")) {
        const bool written = FuzzSeeds::WriteTo(folder);
        if (!written) std::fprintf(stderr, "could not write the generated seeds to %s\n", folder);
        std::exit(written ? 0 : 1);
    }
    return 0;
}
