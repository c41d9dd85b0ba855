#pragma once
// Scenes with a single lines game, for playing and checking the game before
// the game carousel exists: "Lines" (square board) and "LinesHexagonal".

namespace engine {
class Runtime;
}

namespace numbricks::content {

inline constexpr const char* kLinesScene = "Lines";
inline constexpr const char* kLinesHexagonalScene = "LinesHexagonal";

void RegisterLinesScene(engine::Runtime& runtime);

}  // namespace numbricks::content
