// The game on a web page: the same runtime, content and SDL window as the
// desktop build, driven by the browser's frames instead of a blocking loop,
// with its saves in the browser's persistent storage. The page talks to the
// game through the few functions at the end (saves out and in, the scene for
// tests).

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "app/activity.h"
#include "app/game_loop.h"
#include "app/save_commands.h"
#include "app/scene_dump.h"
#include "content/content.h"
#include "engine/ads/ad_service.h"
#include "engine/ads/ad_settings.h"
#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/browser/frame_loop.h"
#include "engine/platform/browser/packed_files.h"
#include "engine/platform/browser/page_kept_preferences.h"
#include "engine/platform/browser/page_history.h"
#include "engine/platform/browser/save_sync.h"
#include "engine/platform/sdl/sdl_app.h"
#include "engine/platform/sdl/sdl_audio.h"
#include "engine/storage/late_opened_store.h"
#include "engine/storage/sqlite_preferences.h"
#include "hud/escape_key.h"
#include "progress/user_progress.h"

namespace numbricks::app {

namespace {

using engine::browser::FrameRequest;
using Clock = std::chrono::steady_clock;

// Paused with work waiting: a few frames a second serve what runs on
// unscaled time (as on the desktop).
constexpr int kFrozenWaitMs = 100;

// The page has gone (the game quit): back to where the player came from,
// past the page's own history entry for an open view.
EM_JS(void, LeavePage, (), {
  if (history.length <= 1) return window.close();
  history.go(history.state && history.state.numbricks === "view" ? -2 : -1);
});

// Tells the page the first frame is up (the page hides its loading card).
EM_JS(void, ShowFirstFrame, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});

bool SomethingSaved() {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::path(engine::browser::kSaveFolder) /
                                     engine::SqlitePreferences::kFileName,
                                 ignored);
}

std::uint64_t TimeSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<std::uint64_t>(now) ^ (static_cast<std::uint64_t>(std::random_device{}()) << 32);
}

// Everything one page runs, alive until the page goes.
class BrowserGame {
 public:
  BrowserGame()
      : store_([this] { return OpenSaveStore(); }, SomethingSaved()),
        prefs_(store_, &engine::browser::SaveSync::Problem),
        runtime_(prefs_, TimeSeed()),
        saves_(engine::browser::kSaveFolder, [this] { EmptyStoreLog(); }) {
    content::RegisterContent(runtime_, content::ShippedGames());
    engine::AdService::Current(runtime_).Configure(
        engine::LoadAdSettings(std::string("/") + engine::browser::kShippedDir + "/ads.json", runtime_.GetLog()));
    // The browser's canvas is drawn by WebGL: the software renderer's frame
    // would be in CSS pixels, blurred on a 3x screen, and slower to send.
    setenv("NUMBRICKS_RENDERER", "accelerated", 0);
    engine::sdl::WindowOptions window;
    // The page's stylesheet sizes the canvas to the viewport; SDL follows it.
    window.width = 390;
    window.height = 844;
    app_ = std::make_unique<engine::sdl::SdlApp>(runtime_, window);
    engine::AudioSystem::Use(runtime_, engine::MakeSdlAudio(runtime_.GetLog()));
    runtime_.LoadScene(content::kMainScene);
    loop_ = std::make_unique<GameLoop>(runtime_, *app_);
    last_ = Clock::now();
  }

  FrameRequest Frame() {
    if (presented_) app_->PumpEvents();
    const auto now = Clock::now();
    const float elapsed = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    runtime_.Frame(std::clamp(elapsed, 0.0f, GameLoop::kMaxFrame));
    if (runtime_.QuitRequested()) return Quit();
    app_->Render();
    if (!presented_) {
      presented_ = true;
      ShowFirstFrame();
      // A new player's store opens once the frame is on its way to the screen.
      if (!store_.IsOpen())
        emscripten_async_call([](void* self) { static_cast<BrowserGame*>(self)->OpenStore(); }, this, 0);
    }
    saves_.Persist();
    TellRefusedStorage();
    engine::browser::ShowOpenViews(OpenViews());
    switch (SceneActivity(runtime_)) {
      case Activity::Moving: return {FrameRequest::Kind::NextFrame};
      case Activity::Frozen: return {FrameRequest::Kind::After, kFrozenWaitMs};
      case Activity::Idle: return {FrameRequest::Kind::OnInput};
    }
    return {};
  }

  // Opens the store of a player who had nothing saved (the file is made with
  // what the first frames wrote) and sends it to the browser's storage. One
  // the browser cannot open leaves the saves in the page's memory.
  void OpenStore() {
    try {
      store_.Open();
    } catch (const std::exception& error) {
      runtime_.GetLog().Error(std::string("saves: ") + error.what());
      return;
    }
    saves_.Persist();
  }

  std::string Export() const { return ExportSaves(store_); }

  // What the back gesture would close: the scene's panels and a shown ad.
  int OpenViews() {
    int open = engine::AdService::Current(runtime_).IsShowing() ? 1 : 0;
    for (const engine::GameObject* root : runtime_.ActiveScene().Roots())
      if (const auto* keys = root->GetComponent<EscapeKey>()) return open + keys->OpenPanels();
    return open;
  }

  // The store takes the whole file or nothing; the page reloads after a
  // successful import, so the boards on screen are the imported ones.
  std::string Import(const std::string& text) {
    if (text.size() > kMaxImportBytes) return "the file is too large to be a save";
    OpenStore();
    if (auto problem = ImportSaves(store_, text)) return *problem;
    saves_.Persist();
    return {};
  }

  std::string Dump() {
    DumpGeometry geometry;
    geometry.canvasSize = runtime_.ReferenceResolution();
    geometry.windowWidth = app_->PixelWidth();
    geometry.windowHeight = app_->PixelHeight();
    geometry.canvasToWindow = [this](engine::Vec2 p) { return app_->CanvasToWindow(p); };
    return DumpScene(runtime_.ActiveScene(), geometry).dump();
  }

 private:
  std::unique_ptr<engine::PreferencesStore> OpenSaveStore() {
    auto store = std::make_unique<engine::SqlitePreferences>(engine::browser::kSaveFolder);
    sqlite_ = store.get();
    return store;
  }

  // The browser keeps the folder as it is sent: with the store's log emptied
  // into its file, the next visit opens the file without first checking, on
  // copies of both, that the log is the file's own.
  void EmptyStoreLog() {
    if (sqlite_) sqlite_->EmptyLog();
  }

  // The browser refused its storage (when the page started, or at a sync
  // since): a save now says so, as a refused write does, so the save notice
  // shows before the next move.
  void TellRefusedStorage() {
    const engine::WriteOutcome problem = engine::browser::SaveSync::Problem();
    if (problem == storageProblem_) return;
    storageProblem_ = problem;
    if (problem != engine::WriteOutcome::Written) UserProgress::Current(runtime_).Save();
  }

  FrameRequest Quit() {
    OpenStore();
    loop_->FinishMoving();
    UserProgress::Current(runtime_).SaveUnsaved();
    saves_.Persist();
    LeavePage();
    return {FrameRequest::Kind::Stop};
  }

  // The file store once it is open (store_ owns it); declared first, as
  // store_ may open it while being made.
  engine::SqlitePreferences* sqlite_ = nullptr;
  engine::LateOpenedStore store_;
  engine::browser::PageKeptPreferences prefs_;
  engine::Runtime runtime_;
  engine::browser::SaveSync saves_;
  std::unique_ptr<engine::sdl::SdlApp> app_;
  std::unique_ptr<GameLoop> loop_;
  Clock::time_point last_;
  bool presented_ = false;
  engine::WriteOutcome storageProblem_ = engine::WriteOutcome::Written;
};

// The one game of this page, reached by the page's calls below.
BrowserGame* game = nullptr;

char* CopyOut(const std::string& text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

}  // namespace

}  // namespace numbricks::app

// The page's calls; each answer is a string the page frees.
extern "C" {

EMSCRIPTEN_KEEPALIVE char* numbricks_export_saves() {
  return numbricks::app::CopyOut(numbricks::app::game ? numbricks::app::game->Export() : "");
}

// Empty on success, else why the file was refused (nothing is changed then).
EMSCRIPTEN_KEEPALIVE char* numbricks_import_saves(const char* text) {
  if (!numbricks::app::game) return numbricks::app::CopyOut("the game has not started");
  return numbricks::app::CopyOut(numbricks::app::game->Import(text));
}

EMSCRIPTEN_KEEPALIVE char* numbricks_scene_dump() {
  return numbricks::app::CopyOut(numbricks::app::game ? numbricks::app::game->Dump() : "{}");
}

}  // extern "C"

int main() {
  try {
    numbricks::app::game = new numbricks::app::BrowserGame();
  } catch (const std::exception& error) {
    std::cerr << "numbricks: " << error.what() << '\n';
    return 1;
  }
  engine::browser::RunFrames([] { return numbricks::app::game->Frame(); });
  return 0;
}
