#pragma once
// Where the site's packed data puts the files the game reads (the build packs
// them there), and the folder the browser keeps between visits.

namespace engine::browser {

inline constexpr const char* kRegularFont = "/fonts/regular.ttf";
inline constexpr const char* kBoldFont = "/fonts/bold.ttf";
// The shipped files' folder as seen from the program's own ("/").
inline constexpr const char* kShippedDir = "share/numbricks";
// Mounted on the browser's persistent storage by the page before the game starts.
inline constexpr const char* kSaveFolder = "/saves";

}  // namespace engine::browser
