#pragma once
// The fixture of the puzzle family's tests: the engine's resets, the page components registered, a journal of
// what was raised, and page parts that report to their puzzle as a tap would.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "page/IPuzzleComponent.h"
#include "page/PuzzleBase.h"
#include "page/PuzzleComponent.h"
#include "page/RegisterPageComponents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/ui/RegisterUiComponents.h"
#include "story/RegisterStoryComponents.h"
#include "tests/support/EngineFixture.h"

namespace pagetest {

// A page part: remembers the puzzle it registered with and reports its own transform when tapped.
class TapPart : public engine::ScriptBehaviour, public IPuzzleComponent {
public:
    TapPart() { OptOutOfFrameCalls(); }
    void AddListener(PuzzleBase* puzzleBase) override {
        puzzle = engine::Ref<PuzzleBase>(puzzleBase);
        ++registrations;
    }
    void AddListenerPuzzleProgression(PuzzleComponent* puzzleComponent) override {
        card = engine::Ref<PuzzleComponent>(puzzleComponent);
    }
    std::optional<bool> Tap() { return puzzle ? puzzle->CheckState(transform()) : std::optional<bool>(); }

    engine::Ref<PuzzleBase> puzzle;
    engine::Ref<PuzzleComponent> card;
    int registrations = 0;
};

class PuzzleFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterEngineComponents();
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        RegisterStoryComponents();
        RegisterPageComponents();
        StartClock();
    }

    // An object that stays inactive until Wake, so a component's fields are set before it wakes.
    template <class T>
    static T* Asleep(const std::string& name, engine::Transform* parent = nullptr) {
        auto* object = engine::GameObject::Create(name);
        if (parent) object->transform()->SetParent(parent, false);
        object->SetActive(false);
        return object->AddComponent<T>();
    }
    static void Wake(engine::Component* component) { component->gameObject()->SetActive(true); }

    // Parts "A", "B", ... on objects of their own, awake.
    static std::vector<TapPart*> Parts(const std::string& names) {
        std::vector<TapPart*> parts;
        for (char name : names)
            parts.push_back(engine::GameObject::Create(std::string(1, name))->AddComponent<TapPart>());
        return parts;
    }
    static std::vector<engine::Ref<engine::Transform>> Transforms(const std::vector<TapPart*>& parts) {
        std::vector<engine::Ref<engine::Transform>> out;
        for (auto* part : parts) out.emplace_back(part->transform());
        return out;
    }
    static std::string Name(engine::Transform* transform) { return transform ? transform->gameObject()->name() : "-"; }

    // "T", "F" or "-" for an ignored report.
    static std::string Verdict(std::optional<bool> result) { return !result ? "-" : (*result ? "T" : "F"); }

    // Every puzzle callback of `puzzle` written to the journal.
    void Watch(PuzzleBase* puzzle) {
        puzzle->OnCheck.Add([this](engine::Transform* t) { journal.push_back("check " + Name(t)); });
        puzzle->OnCorrect.Add([this](engine::Transform* t) { journal.push_back("correct " + Name(t)); });
        puzzle->OnWrong.Add([this](engine::Transform* t) { journal.push_back("wrong " + Name(t)); });
        puzzle->OnReset.Add([this] { journal.push_back("reset"); });
        puzzle->ResetEvent.AddListener([this] { journal.push_back("ResetEvent"); });
    }
    void Log(engine::CallList& event, const std::string& text) {
        event.AddListener([this, text] { journal.push_back(text); });
    }
    std::string Journal() const {
        std::string out;
        for (const auto& line : journal) out += (out.empty() ? "" : ", ") + line;
        return out;
    }

    std::vector<std::string> journal;
};

}  // namespace pagetest
