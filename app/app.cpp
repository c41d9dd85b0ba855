#include "app/app.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>

#include "app/command_line.h"
#include "app/game_loop.h"
#include "app/save_commands.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "app/shipped_files.h"
#include "progress/reduced_motion.h"
#include "content/content.h"
#include "engine/ads/ad_service.h"
#include "engine/ads/ad_settings.h"
#include "engine/audio/audio.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/instance_lock.h"
#include "engine/core/runtime.h"
#include "engine/platform/sdl/sdl_app.h"
#include "engine/platform/sdl/sdl_audio.h"
#include "engine/storage/sqlite_preferences.h"
#include "engine/core/quoted_text.h"
#include "engine/core/scene.h"
#include "progress/user_progress.h"
#include "shell/game_selector.h"

namespace numbricks::app {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitCannotStart = 1;
constexpr int kExitBadInput = 2;
constexpr int kExitNotSaved = 3;
constexpr int kExitAlreadyRunning = 4;

// Drawn at build time from a brick of the game, like the desktop icons.
constexpr const char* kWindowIconFile = "window-icon.bmp";

// The game's lines go out through C's streams. With the C++ ones anywhere in
// the game, its start set up the standard streams and the whole C++ locale
// machinery before main (about 400 KB of code brought into memory at every
// start, for a few lines of output).
bool Print(std::FILE* to, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), to) == text.size() && std::fflush(to) == 0;
}

int Complain(const std::string& message, int status) {
  Print(stderr, "numbricks: " + message + "\n");
  return status;
}

// A variable that is set but empty counts as unset. No connection is tried, so a stale value still
// counts as a display.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// SDL's per-user directory; asked only when nothing else names one, because
// asking creates it.
std::string PlatformDataDir() {
  // SDL allocates the path and the caller must release it with SDL_free, hence the copy first. A
  // null result becomes an empty string.
  char* path = SDL_GetPrefPath("numbricks", "numbricks");
  if (!path) return {};
  std::string result = path;
  SDL_free(path);
  return result;
}

// The random device fills only the upper 32 bits, on top of the clock, so two runs started in the
// same clock tick still get different seeds in all likelihood.
std::uint64_t TimeSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<std::uint64_t>(now) ^ (static_cast<std::uint64_t>(std::random_device{}()) << 32);
}

// The ad settings file: NUMBRICKS_AD_SETTINGS, else the shipped one.
std::filesystem::path AdSettingsPath() {
  if (const char* path = std::getenv("NUMBRICKS_AD_SETTINGS"); path && *path) return path;
  return ShippedFile("ads.json");
}

// Steps the carousel to the named game, as the player would with Next.
std::optional<std::string> OpenGame(engine::Runtime& runtime, const std::string& name) {
  GameSelector* selector = nullptr;
  runtime.ActiveScene().Visit([&](engine::GameObject& object) {
    // Visit has no early exit here, so the test keeps the first selector found and ignores later
    // ones.
    if (!selector) selector = object.GetComponent<GameSelector>();
  });
  if (!selector) return "this scene has no game carousel";
  // Looks before it steps, so a game that is already current costs no click. With three games
  // there are at most three looks. With no games the body never runs and gamePresets is not
  // indexed.
  for (std::size_t step = 0; step < selector->gamePresets.size(); ++step) {
    if (selector->gamePresets[static_cast<std::size_t>(selector->CurrentGameIndex())].name == name) return std::nullopt;
    selector->OnNextClick();
  }
  return "unknown game '" + name + "' (the games are: " + content::GameIds(selector->gamePresets) + ")";
}

int ExportTo(std::FILE* out, const engine::PreferencesStore& prefs) {
  return Print(out, ExportSaves(prefs)) ? kExitOk : Complain("cannot write the export to standard output", kExitCannotStart);
}

int Import(const std::string& source, engine::PreferencesStore& prefs) {
  std::string text;
  std::optional<std::string> problem;
  if (source == "-") {
    problem = ReadImportText(stdin, text);
  } else {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(source.c_str(), "rb"), std::fclose);
    if (!file) return Complain("cannot read " + engine::Quoted(source, engine::kQuotedPathBytes), kExitBadInput);
    problem = ReadImportText(file.get(), text);
  }
  if (!problem) problem = ImportSaves(prefs, text);
  return problem ? Complain(*problem, kExitBadInput) : kExitOk;
}

std::string AlreadyRunning(const std::filesystem::path& dataDir, const engine::InstanceLock::Held& held) {
  const std::string who = held.processId > 0 ? " (process " + std::to_string(held.processId) + ")" : "";
  return "the game is already running on the data directory " + engine::Quoted(dataDir.string(), engine::kQuotedPathBytes) +
         who + "; it was asked to bring its window forward";
}

int Play(const Options& options, const std::optional<Script>& script, engine::PreferencesStore& prefs,
         const content::GameCatalogue& catalogue, engine::InstanceLock& lock) {
  engine::Runtime runtime(prefs, options.seed.value_or(TimeSeed()));
  if (options.reducedMotion) ReducedMotion::SetOn(prefs, *options.reducedMotion);
  content::RegisterContent(runtime, catalogue);
  engine::AdService::Current(runtime).Configure(engine::LoadAdSettings(AdSettingsPath(), runtime.GetLog()));

  engine::sdl::WindowOptions window;
  window.width = options.windowWidth;
  window.height = options.windowHeight;
  window.fullscreen = options.fullscreen;
  window.iconFile = ShippedFile(kWindowIconFile).string();
  // The desktop entry finds its windows by this class.
  window.windowClass = NUMBRICKS_APP_ID;
  // A script is the one way to run without a display: tests and CI.
  const bool headless = script.has_value() && !HasDisplay();
  window.offscreen = headless;
  std::unique_ptr<engine::sdl::SdlApp> app;
  try {
    app = std::make_unique<engine::sdl::SdlApp>(runtime, window);
  } catch (const std::runtime_error& error) {
    return Complain(error.what(), kExitCannotStart);
  }
  engine::AudioSystem::Use(runtime, engine::MakeSdlAudio(runtime.GetLog()));
  // Played by hand, the start's saves wait for the first frame (see
  // GameLoop); a script sees the store as every frame leaves it.
  SaveBatch startSaves;
  if (!script) startSaves = UserProgress::Current(runtime).BeginBatch();
  runtime.LoadScene(content::kMainScene);
  if (options.game) {
    if (auto problem = OpenGame(runtime, *options.game)) return Complain(*problem, kExitBadInput);
  }

  GameLoop loop(runtime, *app, &lock);
  loop.HoldSavesUntilFirstFrame(std::move(startSaves));
  int status = kExitOk;
  bool interactive = true;
  if (script) {
    const ScriptOutcome outcome = ScriptRunner(runtime, loop).Run(*script);
    if (outcome.end == ScriptOutcome::End::Failed) {
      status = Complain(outcome.error, outcome.exitStatus);
      interactive = false;
    } else if (outcome.end != ScriptOutcome::End::Finished || headless) {
      loop.FinishMoving();
      interactive = false;
    }
  }
  if (interactive) loop.RunInteractive();
  // The sound device goes before the window layer shuts SDL down.
  engine::AudioSystem::Use(runtime, std::make_unique<engine::AudioSystem>());
  // The last chance for saves the store refused while the game ran.
  if (const auto outcome = UserProgress::Current(runtime).SaveUnsaved(); outcome != engine::WriteOutcome::Written) {
    return Complain(std::string("the last progress could not be saved: ") + engine::DescribeWriteProblem(outcome),
                    kExitNotSaved);
  }
  return status;
}

}  // namespace

int RunApp(const std::vector<std::string>& arguments, const content::GameCatalogue& catalogue) {
  const ParseResult parsed = ParseCommandLine(arguments);
  if (!parsed.error.empty()) {
    return Complain(parsed.error + "\nTry 'numbricks --help' for more information.", kExitBadInput);
  }
  const Options& options = parsed.options;
  if (options.help) {
    Print(stdout, UsageText("numbricks", catalogue));
    return kExitOk;
  }
  if (options.version) {
    Print(stdout, VersionText());
    return kExitOk;
  }
  // A script is read whole first, so its mistakes show before anything runs.
  std::optional<Script> script;
  if (options.script) {
    ScriptParseResult loaded = LoadScript(*options.script);
    if (!loaded.error.empty()) return Complain(loaded.error, kExitBadInput);
    script = std::move(loaded.script);
  }
  try {
    if (options.exportSaves) {
      // Reading only: a read-only medium, a missing directory or a damaged
      // file are read as they are and left so.
      const auto dataDir = engine::FindDataDir(options.dataDir.value_or(""), PlatformDataDir);
      const engine::SqlitePreferences prefs(dataDir, {}, engine::SqlitePreferences::Access::ReadOnly);
      return ExportTo(stdout, prefs);
    }
    const auto dataDir = engine::ResolveDataDir(options.dataDir.value_or(""), PlatformDataDir);
    // The store is opened, created or repaired only under the lock, so two
    // launches in the same instant never both repair it.
    engine::InstanceLock::Held held;
    std::optional<engine::InstanceLock> lock = engine::InstanceLock::Take(dataDir, &held);
    if (!lock) {
      engine::InstanceLock::AskToComeForward(dataDir);
      return Complain(AlreadyRunning(dataDir, held), kExitAlreadyRunning);
    }
    if (!lock->Locked()) Print(stderr, "numbricks: " + lock->Why() + "; running without a lock\n");
    engine::SqlitePreferences prefs(dataDir);
    if (options.importSaves) return Import(*options.importSaves, prefs);
    return Play(options, script, prefs, catalogue, *lock);
  } catch (const std::exception& error) {
    return Complain(error.what(), kExitCannotStart);
  }
}

}  // namespace numbricks::app
