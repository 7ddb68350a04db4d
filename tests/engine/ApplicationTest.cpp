/*
 * Exercises the static Application settings: where the data, cache and asset folders lie,
 * quitting, platform kinds, minimising and the reset to defaults. The settings are shared by the
 * whole process, so the fixture runs the reset registry before and after each test and points the
 * environment at a scratch folder. The folder tests change a variable between two reads of the
 * same getter, which shows that a path follows the environment at the time of the read. Where a
 * value has several sources, the test sets them one after another and leaves the weaker ones in
 * place, so the expected path also proves which source wins.
 */
#include "platform/engine/Application.h"
#include "platform/engine/ResetRegistry.h"

#include <cstdlib>
#include <map>
#include <optional>

#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Points HOME and the XDG variables at a fresh folder so nothing lands in the real home, and puts
// every variable back afterwards.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string that ends in them; dir_ is taken from it only afterwards.
        std::string pattern = (fs::temp_directory_path() / "zorla-app-XXXXXX").string();
        // A fatal failure here skips the test body but not TearDown, which then finds no saved
        // variables to put back.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "ZORLA_ASSETS_DIR"}) {
            const char* value = std::getenv(name);
            // The value is copied at once because the pointer from getenv may not outlive the
            // unsetenv below. An empty optional stands for "was not set", which differs from being
            // set to an empty text.
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
            ::unsetenv(name);
        }
        ::setenv("HOME", (dir_ / "home").c_str(), 1);
        // Runs after the environment is redirected, so that nothing done by the reset can see the
        // real home.
        engine::ResetRegistry::RunAll();
    }
    void TearDown() override {
        engine::ResetRegistry::RunAll();
        // A variable that was unset before must be unset again: setting it to an empty text would
        // leave it visible to getenv.
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        std::error_code ec;
        // The error_code overload reports a failed delete through ec instead of throwing out of
        // TearDown.
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
    // Filled in SetUp with one entry per redirected variable, and read back in TearDown.
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(ApplicationTest, DataFoldersFollowXdgThenHomeAndAreCreatedOnFirstUse) {
    EXPECT_EQ(Application::PersistentDataPath(), dir_ / "home/.local/share/zorla-stories");
    // SetUp names the home folder but does not create it, so this also proves that the missing
    // parent folders are made.
    EXPECT_TRUE(fs::is_directory(dir_ / "home/.local/share/zorla-stories"));
    EXPECT_EQ(Application::TemporaryCachePath(), dir_ / "home/.cache/zorla-stories");
    EXPECT_TRUE(fs::is_directory(dir_ / "home/.cache/zorla-stories"));

    ::setenv("XDG_DATA_HOME", (dir_ / "xdg-data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (dir_ / "xdg-cache").c_str(), 1);
    // HOME is still set here, so the XDG variable takes precedence over it.
    EXPECT_EQ(Application::PersistentDataPath(), dir_ / "xdg-data/zorla-stories");
    EXPECT_TRUE(fs::is_directory(dir_ / "xdg-data/zorla-stories"));
    EXPECT_EQ(Application::TemporaryCachePath(), dir_ / "xdg-cache/zorla-stories");

    // A relative XDG folder is not valid and is ignored.
    ::setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(Application::PersistentDataPath(), dir_ / "home/.local/share/zorla-stories");
}

TEST_F(ApplicationTest, OverriddenDataFolderIsAbsoluteAndHoldsTheCache) {
    fs::path previous = fs::current_path();
    fs::current_path(dir_);
    // The relative path is given while dir_ is the current folder and read after the old folder is
    // back. The result can only be dir_/run/data if the path was made absolute when it was set,
    // not when it is read.
    Application::SetPersistentDataPath("run/data");
    fs::current_path(previous);

    EXPECT_EQ(Application::PersistentDataPath(), dir_ / "run/data");
    EXPECT_TRUE(fs::is_directory(dir_ / "run/data"));
    // With the data folder overridden, the cache moves below it and no longer follows HOME.
    EXPECT_EQ(Application::TemporaryCachePath(), dir_ / "run/data/cache");

    Application::SetPersistentDataPath("");
    // Without the override the lookup goes through the environment again, with no full reset
    // needed.
    EXPECT_EQ(Application::PersistentDataPath(), dir_ / "home/.local/share/zorla-stories");
}

TEST_F(ApplicationTest, StreamingAssetsComeFromTheSetterTheEnvironmentOrTheTree) {
    // SetUp has unset ZORLA_ASSETS_DIR, so this is the path used when neither the setter nor the
    // environment gives one.
    fs::path fallback = Application::StreamingAssetsPath();
    EXPECT_EQ(fallback.filename(), "assets");
    EXPECT_TRUE(fallback.is_absolute());

    ::setenv("ZORLA_ASSETS_DIR", (dir_ / "env-assets").c_str(), 1);
    EXPECT_EQ(Application::StreamingAssetsPath(), dir_ / "env-assets");
    Application::SetStreamingAssetsPath(dir_ / "set-assets");
    // The environment variable is still set, so the setter outranks it.
    EXPECT_EQ(Application::StreamingAssetsPath(), dir_ / "set-assets");
    // DataPath is the parent of the assets folder: dir_/set-assets gives dir_.
    EXPECT_EQ(Application::DataPath(), dir_);
}

TEST_F(ApplicationTest, QuitOnlyRaisesTheRequestOnce) {
    int raised = 0;
    Application::quitRequested.Add([&] { ++raised; });
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit(3);
    // The second request changes nothing: the exit code stays 3, not 5, and the handler has run
    // once.
    Application::Quit(5);
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::QuitExitCode(), 3);
    EXPECT_EQ(raised, 1);
}

TEST_F(ApplicationTest, TheDevelopmentBuildFlagStartsFromTheBuildAndCanBeSet) {
#ifdef ZORLA_DEVELOPMENT_BUILD
    // The expected value comes from the same macro as the build, so the test holds in both kinds
    // of build.
    const bool built = true;
#else
    const bool built = false;
#endif
    EXPECT_EQ(Application::IsDevelopmentBuild(), built);
    // Setting the opposite of the built value makes the change visible whichever way the build
    // went.
    Application::SetDevelopmentBuild(!built);
    EXPECT_EQ(Application::IsDevelopmentBuild(), !built);
    Application::ResetForTests();
    EXPECT_EQ(Application::IsDevelopmentBuild(), built);
}

TEST_F(ApplicationTest, MinimiseGoesToTheSubscribedWindowOnly) {
    EXPECT_FALSE(Application::MinimizeWindow()) << "no window: nothing to minimise";
    int minimised = 0;
    Application::minimizeRequested.Add([&] { ++minimised; });
    // The result tells whether a handler was there to take the request: false before the
    // subscription, true after it.
    EXPECT_TRUE(Application::MinimizeWindow());
    EXPECT_EQ(minimised, 1);
}

TEST_F(ApplicationTest, PlatformNamesAndKinds) {
    struct Case {
        RuntimePlatform platform;
        const char* name;
        bool mobile;
        bool editor;
    };
    for (const Case& c : {Case{RuntimePlatform::LinuxPlayer, "LinuxPlayer", false, false},
                          Case{RuntimePlatform::Android, "Android", true, false},
                          Case{RuntimePlatform::IPhonePlayer, "IPhonePlayer", true, false},
                          Case{RuntimePlatform::WindowsPlayer, "WindowsPlayer", false, false},
                          Case{RuntimePlatform::OSXPlayer, "OSXPlayer", false, false},
                          Case{RuntimePlatform::LinuxEditor, "LinuxEditor", false, true}}) {
        Application::SetPlatform(c.platform);
        EXPECT_EQ(Application::PlatformName(), c.name);
        EXPECT_EQ(Application::IsMobilePlatform(), c.mobile) << c.name;
        EXPECT_EQ(Application::IsEditor(), c.editor) << c.name;
    }
}

// Every setting changed, then ResetForTests: each must be back to its default, so one test's
// settings never leak into the next.
TEST_F(ApplicationTest, ResetForTestsRestoresEveryDefault) {
    const std::string version = Application::Version();
    EXPECT_EQ(version, ZORLA_VERSION);
    // Read before the override below, as the default depends on this test's scratch home and
    // cannot be a constant.
    fs::path defaultData = Application::PersistentDataPath();

    Application::SetPersistentDataPath(dir_ / "d");
    Application::SetTemporaryCachePath(dir_ / "c");
    Application::SetStreamingAssetsPath(dir_ / "a");
    Application::SetVersion("9.9.9");
    Application::SetPlatform(RuntimePlatform::Android);
    Application::SetIdentifier("org.example");
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Application::SetTargetFrameRate(30);
    Application::SetRunInBackground(true);
    Application::SetFocused(false);
    Application::Quit(1);
    // These handlers do nothing; they are there so that the Empty checks after the reset have
    // something to prove.
    Application::logMessageReceived.Add([](const std::string&, const std::string&, LogType) {});
    Application::quitRequested.Add([] {});

    Application::ResetForTests();
    EXPECT_EQ(Application::PersistentDataPath(), defaultData);
    // For the cache and the assets only the loss of the override is checked, not the exact default
    // path.
    EXPECT_NE(Application::TemporaryCachePath(), dir_ / "c");
    EXPECT_NE(Application::StreamingAssetsPath(), dir_ / "a");
    EXPECT_EQ(Application::Version(), version);
    EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Application::Identifier(), "com.zorla.stories");
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_FALSE(Application::RunInBackground());
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_EQ(Application::QuitExitCode(), 0);
    EXPECT_TRUE(Application::logMessageReceived.Empty());
    EXPECT_TRUE(Application::quitRequested.Empty());
    EXPECT_EQ(Application::ProductName(), "Zorla Stories");
}

}  // namespace
}  // namespace engine
