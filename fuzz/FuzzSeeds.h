#pragma once
// FuzzSeeds: inputs every fuzz target also starts from, too large to keep as files: arrays and objects
// nested 100,000 levels deep (closed and unclosed), nesting just at and past JsonText's cap, and texts of
// a few MB (one long string, a long array, an object with many members, bytes that are not UTF-8), and
// a 50,000-link chain of bundle dependencies.
// A loader must refuse or read each of them without running out of stack or memory.
#include <string>
#include <vector>

class FuzzSeeds {
public:
    struct Seed {
        std::string name;  // a file name for the seed
        std::string bytes;
    };

    static std::vector<Seed> Generated();
    // Writes the generated seeds into `folder` (created), for the fuzzer's starting corpus.
    static bool WriteTo(const std::string& folder);
};

// Ends the process with a message when a loader broke a promise of its contract (the fuzzer then keeps
// the input, and the replay test fails).
void FuzzCheck(bool condition, const char* what);
