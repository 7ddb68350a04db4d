/*
 * Drives the microphone permission window through one opening after another and checks the stored
 * answer between them. Check() asks the window and returns what its callback delivered during that
 * call, so an unset result means the window is still waiting for OnNextPressed(). The press then
 * delivers the answer into answer_, and PermissionsController answers later openings without the
 * window. Where a case needs a system permission, it is set before the press, because the press
 * settles the answer.
 */
#include <gtest/gtest.h>

#include <optional>

#include "minigames/MicPermissionWindow.h"
#include "minigames/PermissionsController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "tests/minigames/MinigamesFixture.h"

namespace minigamestest {
namespace {

using QX::WordFun::MicPermissionWindow;
using QX::WordFun::PermissionsController;

class MicPermissionTest : public MinigamesFixture {
protected:
    void SetUp() override {
        MinigamesFixture::SetUp();
        OpenWindow();
    }
    // The window starts inactive, so a later activeSelf() of true shows that CheckPermissions()
    // opened it.
    void OpenWindow() {
        window_ = engine::GameObject::Create("MicPermissionWindow")->AddComponent<MicPermissionWindow>();
        window_->gameObject()->SetActive(false);
    }
    // One opening of a book: what the check answers, and whether the window showed.
    std::optional<bool> Check() {
        answer_.reset();
        // The callback writes to a member, not a local, because it may run after Check() has
        // returned, when the button is pressed.
        window_->CheckPermissions([this](bool granted) { answer_ = granted; });
        return answer_;
    }

    MicPermissionWindow* window_ = nullptr;
    std::optional<bool> answer_;
};

TEST_F(MicPermissionTest, TheQuestionIsAskedOnceAndEitherAnswerIsRemembered) {
    struct Case {
        const char* what;
        std::optional<bool> system;  // the desktop setting before the question; unset is undecided
        bool granted;
    };
    for (const Case c :
         {Case{"undecided", std::nullopt, true}, Case{"granted", true, true}, Case{"denied", false, false}}) {
        // Forgets the answer of the previous row; otherwise the second row would be answered at
        // once and show no window.
        engine::Preferences::DeleteAll();
        if (c.system) PermissionsController::SetSystemPermission(*c.system);
        // This holds for the "granted" row too: a system grant does not count until the question
        // has been put.
        EXPECT_FALSE(PermissionsController::HasMicPermissions()) << c.what << ": not before the first answer";

        EXPECT_EQ(Check(), std::nullopt) << c.what << ": the window waits for its button";
        EXPECT_TRUE(window_->gameObject()->activeSelf()) << c.what;
        window_->OnNextPressed();
        EXPECT_EQ(answer_, std::optional<bool>(c.granted)) << c.what;
        EXPECT_FALSE(window_->gameObject()->activeSelf()) << c.what;
        // The key is 1 in the "denied" row as well, so it records that the question was answered,
        // not how.
        EXPECT_EQ(engine::Preferences::GetInt(PermissionsController::HAS_GIVEN_CONSENT_KEY), 1) << c.what;
        EXPECT_EQ(PermissionsController::HasMicPermissions(), c.granted) << c.what;

        // The next opening: no window, the same answer at once.
        EXPECT_EQ(Check(), std::optional<bool>(c.granted)) << c.what;
        EXPECT_FALSE(window_->gameObject()->activeSelf()) << c.what;
    }
}

TEST_F(MicPermissionTest, ADenialIsNeverAskedAgainButALaterGrantCountsAtOnce) {
    PermissionsController::SetSystemPermission(false);
    Check();
    window_->OnNextPressed();
    ASSERT_EQ(answer_, std::optional<bool>(false));

    std::optional<bool> again;
    // Goes past the window to the controller, which also repeats the stored denial at once.
    PermissionsController::RequestMicPermission([&again](bool granted) { again = granted; });
    EXPECT_EQ(again, std::optional<bool>(false)) << "asked once only";

    PermissionsController::SetSystemPermission(true);  // changed in the settings later
    EXPECT_TRUE(PermissionsController::HasMicPermissions());
    EXPECT_EQ(Check(), std::optional<bool>(true));
}

}  // namespace
}  // namespace minigamestest
