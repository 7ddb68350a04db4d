// Scene documents: loading a 10,000-object scene from text, and instantiating a 200-object template.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Clock.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/Instantiate.h"
#include "platform/serial/SceneDocument.h"

namespace {

using namespace engine;

// A component with a handful of typical fields, one of them a reference to another object.
class Tile : public Behaviour {
public:
    // The four plain values keep these defaults wherever a document leaves them out; MakeDocument
    // writes only title, index and neighbour.
    std::string title = "tile";
    int index = 0;
    float speed = 1.5f;
    Color tint = Color::White();
    Ref<GameObject> neighbour;
    // The names given here are the keys a component's JSON object is matched by, so a rename must
    // be repeated in MakeDocument.
    void Fields(FieldVisitor& v) override {
        v.Field("title", title);
        v.Field("index", index);
        v.Field("speed", speed);
        v.Field("tint", tint);
        v.Field("neighbour", neighbour);
    }
};

// Rows of ten children under one root each, every tile pointing at the previous object.
nlohmann::json MakeDocument(const std::string& key, const std::string& name, int objects) {
    // Ids count up from 1 over the whole document. A row takes one and its children the next nine:
    // row 1 has children 2 to 10, the second row is 11. The root counts towards objects, so 10,000
    // gives 1,000 full rows, while 199 gives 19 full rows and a last one of a root and eight
    // children.
    nlohmann::json roots = nlohmann::json::array();
    int id = 1;
    for (int made = 0; made < objects;) {
        nlohmann::json row = {
            {"id", id++}, {"name", "Row" + std::to_string(made)}, {"components", nlohmann::json::array()}};
        nlohmann::json children = nlohmann::json::array();
        ++made;
        for (int c = 0; c < 9 && made < objects; ++c, ++made) {
            // The id is kept because neighbour needs it as well: child 2 refers to "#1", its own
            // row, and child 3 to "#2".
            int own = id++;
            children.push_back({{"id", own},
                                {"name", "Tile" + std::to_string(c)},
                                {"components",
                                 {{{"type", "BenchTile"},
                                   {"title", "Tile"},
                                   {"index", c},
                                   {"neighbour", "#" + std::to_string(own - 1)}}}}});
        }
        row["children"] = children;
        roots.push_back(row);
    }
    // The key decides the kind of document: "scene" for LoadIntoScene, "template" where the rows
    // are to go into a template.
    return {{key, name}, {"objects", roots}};
}

void Prepare(VirtualClock& clock) {
    // Only a pointer is handed over, so the caller's clock has to outlive its use by the engine.
    SetActiveClock(&clock);
    Runtime::Get().Reset();
    ComponentRegistry::Register<Tile>("BenchTile");
}

void BM_LoadScene10k(benchmark::State& state) {
    VirtualClock clock;
    Prepare(clock);
    // Built and written out once, before the loop, so that the timing holds parsing and loading
    // but not the making of the text.
    const std::string text = MakeDocument("scene", "Big", 10000).dump();
    for (auto _ : state) {
        // Parse the text and build every object, as a scene load from disk does.
        auto document = nlohmann::json::parse(text);
        Scene scene = SceneManager::CreateScene("Big");
        auto loaded = SceneDocument::LoadIntoScene(document, scene, "bench");
        if (!loaded.ok()) state.SkipWithError(loaded.error().c_str());
        state.PauseTiming();
        // Clearing the objects is not timed, and the next run starts without the last run's
        // 10,000. BenchTile is not registered again, so the loop relies on its registration
        // outlasting the reset.
        Runtime::Get().Reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = 10000;
    // The clock is a local variable, so the engine lets go of it before the function returns.
    SetActiveClock(nullptr);
}
BENCHMARK(BM_LoadScene10k)->Unit(benchmark::kMillisecond);

void BM_Instantiate200x1000(benchmark::State& state) {
    VirtualClock clock;
    Prepare(clock);
    // A template has one root: put the rows under it.
    nlohmann::json rows = MakeDocument("template", "Rows", 199);
    // The id 100000 lies well above the 199 that MakeDocument hands out, so it can't clash with a
    // row or tile. With this root the template has 200 objects.
    nlohmann::json document = {{"template", "Rows"},
                               {"objects", {{{"id", 100000}, {"name", "Rows"}, {"children", rows["objects"]}}}}};
    auto templ = SceneDocument::LoadTemplate(document, "bench");
    if (!templ.ok()) {
        state.SkipWithError(templ.error().c_str());
        return;
    }
    GameObject* original = *templ;
    SceneManager::CreateScene("Copies");
    for (auto _ : state) {
        // One iteration is 1,000 copies, or 200,000 objects, so a result of 50 ms means 50
        // microseconds a copy. DoNotOptimize keeps the returned pointer in use.
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(Instantiate(original));
        state.PauseTiming();
        // The copies are removed outside the timing, or each iteration would run on top of the
        // objects left by the one before.
        for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) Object::DestroyImmediate(root);
        state.ResumeTiming();
    }
    state.counters["copies"] = 1000;
    Runtime::Get().Reset();
    SetActiveClock(nullptr);
}
// The count is fixed at three because the library would otherwise choose its own, and each
// iteration is already heavy.
BENCHMARK(BM_Instantiate200x1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
