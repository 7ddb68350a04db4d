#include "app/AppRunner.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include <fmt/format.h>

#include "app/AppComponents.h"
#include "app/EmbeddedBackend.h"
#include "platform/devserver/DevServer.h"
#include "app/IdleReport.h"
#include "app/PlatformStartup.h"
#include "app/ScriptDriver.h"
#include "backend/BackendClient.h"
#include "backend/EmailSender.h"
#include "backend/PlayFabManager.h"
#include "backend/RemoteLogs.h"
#include "framework/AppLinks.h"
#include "framework/Initializor.h"
#include "account_ui/ShareLove.h"
#include "framework/MailLink.h"
#include "framework/SceneSwitcher.h"
#include "framework/InternetChecker.h"
#include "app/UiCommands.h"
#include "platform/engine/Application.h"
#include "platform/services/CrashReporter.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/DeviceId.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/SceneDocument.h"
#include "platform/services/StoreReview.h"
#include "platform/store/AtomicFile.h"

namespace app {

namespace {

// How long a left-alone screen gets to finish its start-up work before --idle-report measures it.
constexpr double kIdleReportSettleSeconds = 4.0;

std::string Setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Log shipping and contact mail. A hosted log service comes from deployment configuration
// (ZORLA_LOG_HOST, ZORLA_LOG_TOKEN, ZORLA_LOG_TAG); otherwise the embedded backend records the lines under
// a token made for this run. Mail goes to the embedded backend's receiver with its own login and
// certificate. The secrets are also kept out of shipped log lines.
void ConfigureAppServices() {
    const AppSettings& settings = AppSettings::Current();
    std::string host = Setting("ZORLA_LOG_HOST");
    std::string token = Setting("ZORLA_LOG_TOKEN");
    std::string tag = Setting("ZORLA_LOG_TAG");
    if (host.empty() && EmbeddedBackend::running()) {
        host = settings.backendUrl;
        if (auto uuid = engine::DeviceId::GenerateUuid()) token = *uuid;
    }
    if (tag.empty()) tag = "zorla-stories";
    if (!host.empty() && !token.empty()) {
        if (auto configured = RemoteLogs::SetServiceSettings(host, token, tag); !configured)
            engine::Debug::LogWarning("AppRunner: log shipping is off: " + configured.error());
    }
    if (!settings.smtpPassword.empty()) RemoteLogs::AddSecret(settings.smtpPassword);
    if (!settings.backendAdminKey.empty()) RemoteLogs::AddSecret(settings.backendAdminKey);
    // The story menu's mailing-list sign-up after a registration: hosted endpoints and key from deployment
    // configuration, else the embedded backend, which records the sign-ups.
    PlayFabManager::MailingListSettings mailing;
    mailing.webFormEndpoint = Setting("ZORLA_MAILING_FORM_URL");
    mailing.marketingEndpoint = Setting("ZORLA_MAILING_API_URL");
    mailing.groupId = Setting("ZORLA_MAILING_GROUP_ID");
    mailing.apiKey = Setting("ZORLA_MAILING_API_KEY");
    if (mailing.webFormEndpoint.empty() && EmbeddedBackend::running()) {
        mailing.webFormEndpoint = settings.backendUrl + "/mailing";
        mailing.marketingEndpoint = settings.backendUrl + "/mailing";
        mailing.groupId = "1";
    }
    if (!mailing.apiKey.empty()) RemoteLogs::AddSecret(mailing.apiKey);
    PlayFabManager::SetMailingListSettings(std::move(mailing));
    // The story menu's contact link writes to this address (deployment configuration; none: no link).
    MailLink::SetSupportAddress(Setting("ZORLA_SUPPORT_EMAIL"));
    // The link the share-the-love scene shares (deployment configuration; none: the text goes alone).
    ShareLove::SetShareLink(Setting("ZORLA_SHARE_LINK"));
    // The settings and review screens' addresses (deployment configuration; none: the link is not opened).
    AppLinks::SetStoreListingAddress(Setting("ZORLA_STORE_LISTING_URL"));
    AppLinks::SetPackageId(Setting("ZORLA_PACKAGE_ID"));
    AppLinks::SetFeedbackAddress(Setting("ZORLA_FEEDBACK_EMAIL"));
    AppLinks::SetFeedbackSubject(Setting("ZORLA_FEEDBACK_SUBJECT"));
    AppLinks::SetFeedbackBody(Setting("ZORLA_FEEDBACK_BODY"));
    AppLinks::SetNewsletterPage(Setting("ZORLA_NEWSLETTER_URL"));
    // A run that follows a device without the store's own review prompt (the fallback to the store link).
    engine::StoreReview::SetStandInError(Setting("ZORLA_STORE_REVIEW_ERROR"));
    if (!settings.smtpCaFile.empty()) EmailSender::SetCaFile(settings.smtpCaFile);
    if (!settings.smtpUsername.empty()) EmailSender::SetLoginOverride(settings.smtpUsername, settings.smtpPassword);
}

}  // namespace

AppRunner::AppRunner(AppSettings settings) : settings_(std::move(settings)) {}

void AppRunner::RemoveTemporariesOfKilledSaves() {
    // The app's files lie in the data folder and up to two folders below it (bundles/<source>/).
    const std::filesystem::path folder = engine::Application::PersistentDataPath();
    const std::size_t removed = engine::RemoveStaleTemporaries(folder, 2).size();
    if (removed > 0)
        engine::Debug::LogFormat("AppRunner: removed {} temporary files that interrupted saves left in {}", removed,
                                 folder.string());
}

int AppRunner::Run() {
    AppSettings::Current() = settings_;
    if (!Start()) {
        BackendClient::Reset();
        EmbeddedBackend::Stop();
        PlatformStartup::Stop();
        return 1;
    }
    int code = 0;
    if (settings_.headless) {
        code = RunHeadless();
    } else {
        std::optional<IdleReport> idleReport;
        if (settings_.idleReportSeconds > 0) idleReport.emplace(kIdleReportSettleSeconds, settings_.idleReportSeconds);
        code = engine::MainLoop::RunRealtime();
        engine::Runtime::Get().Reset();
    }
    // The backend client's requests still in flight go while the network thread they sit on exists: as
    // statics they would outlive it (it is made later, so it is destroyed first).
    BackendClient::Reset();
    EmbeddedBackend::Stop();
    PlatformStartup::Stop();
    return code;
}

bool AppRunner::Start() {
    using engine::Application;
    if (!settings_.dataDir.empty()) Application::SetPersistentDataPath(settings_.dataDir);
    RemoveTemporariesOfKilledSaves();
    // A fatal crash from here on leaves its report in the data folder; one from the last run is found now.
    engine::CrashReporter::InstallFatalHandler();
    Application::SetTargetFrameRate(settings_.framesPerSecond);
    if (settings_.development) Application::SetDevelopmentBuild(true);
    // A rate asked for on the command line must survive the initialiser's memory-based choice. The
    // settings carry no "given" flag, so only a rate other than the default counts as asked for.
    if (settings_.framesPerSecond != AppSettings{}.framesPerSecond)
        Initializor::SetFrameRateOverride(settings_.framesPerSecond);

    if (auto started = PlatformStartup::Start(settings_.headless); !started) {
        engine::Debug::LogError(started.error());
        return false;
    }
    RegisterAppComponents();
    if (settings_.backendUrl.empty()) {
        if (auto backend = EmbeddedBackend::Start(); !backend) {
            // The app still runs: every backend call takes its offline path.
            engine::Debug::LogError(backend.error());
        }
    } else if (const char* key = std::getenv("ZORLA_BACKEND_ADMIN_KEY")) {
        AppSettings::Current().backendAdminKey = key;
    }
    // The managers' backend client: the embedded backend's address (filled in by its start) or --backend.
    engine::BackendSettings backend;
    // The hosted title comes from deployment configuration; the embedded backend accepts any title.
    const char* title = std::getenv("ZORLA_BACKEND_TITLE_ID");
    backend.titleId = title && *title ? title : "ZorlaStories";
    backend.baseUrl = AppSettings::Current().backendUrl;
    backend.secretKey = AppSettings::Current().backendAdminKey;
    // Connectivity polls ask the backend's health page rather than public sites the app never talks to.
    if (!backend.baseUrl.empty()) InternetChecker::SetDefaultUrlsToPing({backend.baseUrl + "/health"});
    BackendClient::Configure(std::move(backend));
    ConfigureAppServices();

    const std::filesystem::path scenes =
        settings_.scenesDir.empty() ? Application::StreamingAssetsPath() / "scenes" : settings_.scenesDir;
    if (auto registered = engine::SceneDocument::RegisterShippedScenes(scenes); !registered) {
        // Whatever did register may still be enough to start; the first scene decides.
        engine::Debug::LogError("AppRunner: " + registered.error());
    }
    const std::string first = settings_.FirstScene();
    if (!engine::SceneManager::HasScene(first)) {
        engine::Debug::LogError(
            fmt::format("AppRunner: the first scene '{}' is not among the scenes in '{}'", first, scenes.string()));
        return false;
    }
    engine::SceneManager::LoadScene(first);
    return true;
}

int AppRunner::RunHeadless() {
    engine::VirtualClock clock;
    engine::SetActiveClock(&clock);
    engine::Time::Reset();

    engine::MainLoop::StepVirtualFrames(1);
    int code = 0;
    if (settings_.scriptFile.empty()) {
        engine::MainLoop::StepVirtualFrames(kSmokeTestFrames - 1);
        code = engine::MainLoop::Shutdown();
    } else {
        ScriptDriver driver;
        UiCommands::AddTo(driver, settings_.shotsDir);
        // Stands in for the parent opening the verification mail's link: the backend marks the address
        // confirmed (the embedded backend, or --backend with its key in ZORLA_BACKEND_ADMIN_KEY).
        driver.AddCommand("confirm-email", [](const ScriptDriver::Command& c) -> engine::Status {
            if (auto usage = ScriptDriver::ExpectArgs(c, 1, "confirm-email ADDRESS"); !usage) return usage;
            const AppSettings& current = AppSettings::Current();
            if (current.backendUrl.empty()) return engine::Error("no backend is running");
            return engine::DevServer::ConfirmContactEmail(current.backendUrl, current.backendAdminKey, c.args[0]);
        });
        // Stands in for a screen's button that opens another screen (the profile screen is reached from the
        // settings, which come later): loads the scene through the navigator, back stack and all.
        driver.AddCommand("open-scene", [](const ScriptDriver::Command& c) -> engine::Status {
            if (auto usage = ScriptDriver::ExpectArgs(c, 1, "open-scene NAME"); !usage) return usage;
            SceneSwitcher* navigator = SceneSwitcher::instance.Get();
            if (!navigator) return engine::Error("no scene navigator is running");
            navigator->LoadScene(c.args[0]);
            return {};
        });
        // Makes the app's random draws (a parents' gate's direction, a shuffled order) the same on every run.
        driver.AddCommand("seed", [](const ScriptDriver::Command& c) -> engine::Status {
            if (auto usage = ScriptDriver::ExpectArgs(c, 1, "seed N"); !usage) return usage;
            auto seed = ScriptDriver::ParseCount(c.args[0]);
            if (!seed) return engine::Error(seed.error());
            engine::Random::InitState(*seed);
            return {};
        });
        engine::Status result = driver.RunFile(settings_.scriptFile);
        code = engine::MainLoop::Shutdown();
        if (!result) {
            std::fprintf(stderr, "%s\n", result.error().c_str());
            code = 1;
        }
    }
    // Objects are destroyed while the virtual clock is still installed.
    engine::Runtime::Get().Reset();
    engine::SetActiveClock(nullptr);
    engine::Time::Reset();
    return code;
}

}  // namespace app
