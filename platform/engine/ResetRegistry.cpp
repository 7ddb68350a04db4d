#include "platform/engine/ResetRegistry.h"

#include <algorithm>
#include <tuple>

namespace engine {

namespace {

// Built on first use, so registrations from any translation unit's static initialisation find it.
std::vector<ResetRegistry::Entry>& Registered() {
    static std::vector<ResetRegistry::Entry> entries;
    return entries;
}

}  // namespace

void ResetRegistry::Add(ResetStage stage, std::string name, ResetFunction reset) {
    Registered().push_back(Entry{stage, std::move(name), reset});
}

std::vector<ResetRegistry::Entry> ResetRegistry::Entries() {
    std::vector<Entry> entries = Registered();
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.stage, a.name) < std::tie(b.stage, b.name);
    });
    return entries;
}

void ResetRegistry::RunAll() {
    for (const Entry& entry : Entries()) entry.reset();
}

}  // namespace engine
