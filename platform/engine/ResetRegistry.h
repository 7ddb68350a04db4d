#pragma once
// ResetRegistry: every class that keeps process-wide state for tests to put back registers its reset here
// once, and one call (RunAll) runs them all, so test fixtures never list globals.
//
// - A class registers in its own header, right after the class, with a namespace-scope inline object:
//       inline const engine::ResetRegistration registerCatalogManagerReset{
//           engine::ResetStage::AppManagers, "CatalogManager", &CatalogManager::ResetForTests};
//   An inline object in the header runs in every program that includes the header, so a class that a
//   program uses is always registered there (a registration in a .cpp of a static library would be dropped
//   with an object file nobody references).
// - RunAll runs the stages in order: the runtime (every object destroyed, so OnDestroy handlers have run),
//   then the engine's own state, then the app-wide managers; inside a stage, in name order.
// - Main thread only, between tests; registering happens during static initialisation.
#include <string>
#include <vector>

namespace engine {

enum class ResetStage { Runtime, Engine, AppManagers };

class ResetRegistry {
public:
    using ResetFunction = void (*)();

    struct Entry {
        ResetStage stage;
        std::string name;
        ResetFunction reset;
    };

    static void Add(ResetStage stage, std::string name, ResetFunction reset);
    static void RunAll();
    // What is registered, in the order RunAll runs it.
    static std::vector<Entry> Entries();
};

// Registers one reset when constructed (see the header note for the form).
struct ResetRegistration {
    ResetRegistration(ResetStage stage, const char* name, ResetRegistry::ResetFunction reset) {
        ResetRegistry::Add(stage, name, reset);
    }
};

}  // namespace engine
