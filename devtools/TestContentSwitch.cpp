#include "devtools/TestContentSwitch.h"

#include "devtools/AllInOneCheats.h"
#include "platform/engine/MethodRegistry.h"

void TestContentSwitch::Apply() { AllInOneCheats::SetTestContent(entries); }

void TestContentSwitch::Clear() { AllInOneCheats::ClearTestContent(); }

void TestContentSwitch::RegisterMethods() {
    // Registered on first use rather than in a static initialiser, which a static library may drop.
    static const bool registered =
        engine::MethodRegistry::Register<TestContentSwitch>("Apply", &TestContentSwitch::Apply) &&
        engine::MethodRegistry::Register<TestContentSwitch>("Clear", &TestContentSwitch::Clear);
    (void)registered;
}

void TestContentSwitch::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("entries", entries);
}
