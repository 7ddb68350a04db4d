#pragma once
// AppSettings: what the command line chose for this run. Filled once at start-up, before the first
// frame, and read-only after that (main thread).
#include <filesystem>
#include <string>

namespace app {

// The build setting that picks the first scene.
enum class FrontEnd { Catalog, StoryMenu };

struct AppSettings {
    FrontEnd frontEnd = FrontEnd::Catalog;
    std::filesystem::path dataDir;  // empty: Application's default data folder
    std::string backendUrl;         // empty: the embedded local backend
    // The backend's administrative key: from deployment configuration (ZORLA_BACKEND_ADMIN_KEY) for a
    // remote backend, the embedded backend's own otherwise. Kept in memory; never logged.
    std::string backendAdminKey;
    // The embedded backend's SMTP receiver: its loopback port (0: none running), the certificate a mail
    // client must trust for it, and its login (the password kept in memory only, never logged).
    int smtpPort = 0;
    std::filesystem::path smtpCaFile;
    std::string smtpUsername;
    std::string smtpPassword;
    bool headless = false;
    // --development: the development-build flag on for this run (developer scenes such as the kit gallery).
    bool development = false;
    std::filesystem::path scriptFile;  // empty: no scripted driver
    std::filesystem::path shotsDir;    // where `shot NAME` writes its pictures
    int framesPerSecond = 60;
    std::filesystem::path scenesDir;  // empty: <streaming assets>/scenes
    std::string startScene;           // empty: the front end's first scene
    // Windowed runs: measure the process's own CPU over this many seconds once the screen has settled,
    // print it and quit (0: off). See IdleReport.
    double idleReportSeconds = 0.0;

    // The settings of the running app.
    static AppSettings& Current();

    // The first scene of a front end: LoadingScene for the catalog, SplashScreen for the story menu.
    static const char* FirstSceneOf(FrontEnd frontEnd);
    // The scene this run starts in: startScene when given, else the front end's.
    std::string FirstScene() const;
};

}  // namespace app
