#pragma once
// OnBoardingMaster: the first-run slides of the story menu's splash scene. It reports each slide that
// arrives to analytics and offers two ways on, skip and register; both load the menu scene "Zorla".
//
// - The slides are the pages of a PagedScrollView (`pager`, numbered from 1); the master listens to its
//   page changes while enabled. SetCurrentPage is also callable directly (tests, other pagers).
// - Pages 1 to 5 send "slide_1_view" ... "slide_5_view" on every arrival, also on a return to a page seen
//   before; other pages send nothing. Events are queueable (held until the account record exists). The
//   page showing when the slides first run counts as an arrival too (the pager raises no change for it).
// - RegisterFromOnboarding is process-wide: set only by Register(), read by the start-up overlay of the menu
//   (it then opens the register screen), cleared by the register screen's back action.
// - StartZorla loads "Zorla" asynchronously (single mode); a second call while one load runs is ignored.
// - Main thread only.
#include <memory>
#include <string>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

namespace engine {
class PagedScrollView;
class Text;
}  // namespace engine

class OnBoardingMaster : public engine::ScriptBehaviour {
public:
    static constexpr const char* kMenuSceneName = "Zorla";
    static constexpr const char* kSecondaryActionLabel = "Register";

    OnBoardingMaster() { OptOutOfFrameCalls(); }

    static inline bool RegisterFromOnboarding = false;
    static void ResetForTests() { RegisterFromOnboarding = false; }

    engine::Ref<engine::Text> SecondayActionText;
    engine::Ref<engine::PagedScrollView> pager;

    void SetCurrentPage(int current, int previous);
    void SkipIntro();
    void Register();
    void OnSecondarActionClick() { Register(); }
    void StartZorla();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static void Track(const std::string& name);

    engine::Ref<engine::PagedScrollView> subscribedPager_;
    engine::Event<int, int>::Token pageToken_ = 0;
    std::shared_ptr<engine::AsyncOperation> loading_;
};
inline const engine::ResetRegistration registerOnBoardingMasterReset{
    engine::ResetStage::AppManagers, "OnBoardingMaster", &OnBoardingMaster::ResetForTests};
