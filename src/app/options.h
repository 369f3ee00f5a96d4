#pragma once
// The command line of the game.
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct PrefSeed {
    std::string key;
    bool isInt = true;
    int intValue = 0;
    std::string textValue;
};

// --services test[:ready=S][:loaded]: the scriptable test backends instead of the desktop ones.
struct TestServicesOption {
    std::optional<double> readyAt;  // the advert SDK is ready S seconds into the run (never without)
    bool loaded = false;            // it has an advert loaded once ready
};

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> scene;  // default: build position 0
    std::optional<double> seconds;
    std::optional<long> frames;
    double fps = 60;
    int screenWidth = 1280;
    int screenHeight = 800;
    bool screenGiven = false;  // --screen was given
    bool fullscreen = false;
    int msaa = -1;           // antialiasing samples of the window's 3D view; 0: none; -1: as the driver suits
    double renderScale = 1;  // the 3D view's size against the window's
    std::optional<std::string> prefsPath;  // default: the player's progress file
    std::vector<PrefSeed> prefs;
    std::vector<std::pair<std::string, std::string>> sets;  // CLASS.MEMBER, VALUE
    std::optional<std::string> inputFile;
    bool autopilot = false;
    int laps = 2;
    bool checkLevels = false;
    bool dump = false;
    bool dumpGui = false;
    bool summary = false;
    bool frameStats = false;
    std::optional<std::string> screenshot;
    std::optional<unsigned long> seed;
    std::optional<std::string> logFile;
    std::optional<std::string> contentDir;  // default: a build folder's source tree, else installed beside the binary
    std::optional<TestServicesOption> testServices;
};

// Fills options from argv; false with one clear message when an argument is wrong.
[[nodiscard]] bool parseOptions(int argc, const char* const* argv, Options& options, std::string& error);
// The --help text, made from the option definitions.
std::string helpText();
// Prints "cargovane: message" on stderr and returns 2, the status of bad arguments or files.
int badInput(const std::string& message);
// Where a window run writes its log unless --log says otherwise.
std::string windowLogPath();
