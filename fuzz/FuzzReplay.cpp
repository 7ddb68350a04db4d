// The normal build's stand-in for libFuzzer's main: runs the target's LLVMFuzzerTestOneInput over every
// file of the folders on the command line (in name order) and over the generated seeds (unless
// --no-generated). A crash or a
// failed check ends the run with the input's name printed last; otherwise it prints what it ran.
// `--write-seeds FOLDER` writes the generated seeds there instead (to look at one, or to run it alone).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzSeeds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Run(const std::string& name, const std::string& bytes) {
    std::fprintf(stderr, "replay %s (%zu bytes)\n", name.c_str(), bytes.size());
    // A copy of exactly the input's size, so a read past its end is caught as it would be under the fuzzer.
    std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
    LLVMFuzzerTestOneInput(input.empty() ? nullptr : input.data(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-seeds") return FuzzSeeds::WriteTo(argv[2]) ? 0 : 1;
    bool generated = true;
    std::size_t count = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--no-generated") {
            generated = false;
            continue;
        }
        std::error_code error;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(argv[i], error))
            if (entry.is_regular_file()) files.push_back(entry.path());
        if (error) {
            std::fprintf(stderr, "cannot read the corpus folder %s: %s\n", argv[i], error.message().c_str());
            return 1;
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            Run(file.filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
            ++count;
        }
    }
    for (const FuzzSeeds::Seed& seed : generated ? FuzzSeeds::Generated() : std::vector<FuzzSeeds::Seed>()) {
        Run("generated-" + seed.name, seed.bytes);
        ++count;
    }
    std::printf("replayed %zu inputs\n", count);
    return 0;
}
