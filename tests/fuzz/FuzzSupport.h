#pragma once
// What the fuzz targets share. Each target is one LLVMFuzzerTestOneInput that feeds its
// input to one loader as a game would meet it: as a file under an assign, read through
// the file server, then used (updated, drawn) for a few frames. Built with the replay
// driver (ReplayMain.cpp) by the normal test command, or as a libFuzzer program by
// scripts/fuzz.sh.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuzz {

// Made on first use, once per process: an application object (with its file server), a
// small graphics server on the offscreen renderer, the log open (on FUZZ_LOG, or on
// /dev/null so that every log line is still formatted), and the assign "fuzz:" (with the
// game's data assigns: gamedata:, fonts:, gui:, language: ...) naming a private scratch
// folder that is emptied between inputs.
void setUp();

// The input as files: the text before the first line "@@file NAME" is the main file, and
// each such line starts another file of that name (for inputs that include, list or pack
// other files).
std::vector<std::pair<std::string, std::string>> splitFiles(std::string_view input, const std::string& mainName);

// Empties the scratch folder and writes the files into it; the engine path of the first
// ("fuzz:" + its name).
std::string writeFiles(const std::vector<std::pair<std::string, std::string>>& files);

// Empties the scratch folder; the files of the last input go.
void emptyScratch();
// Writes a file into the scratch folder, below it when the name holds folders (made as
// needed); the name comes from the target, never from an input.
void writeScratchFile(const std::string& relative, const std::string& content);

// splitFiles and writeFiles in one.
std::string writeInput(const std::uint8_t* data, std::size_t size, const std::string& mainName);

// The input as bytes.
inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Frames of the given length to run a loaded object for: enough to pass through a few
// cycles of what the data sets up, few enough to keep each input fast. Targets draw the
// last frame only: the renderer is the slowest part and the same each frame.
constexpr int kFrames = 8;
constexpr float kFrameSeconds = 0.25f;

// Draws one frame with `draw` when the graphics server is there.
template <class Draw> void drawFrame(Draw draw);

} // namespace fuzz

#include "gfx/aGraphServer.h"

template <class Draw> void fuzz::drawFrame(Draw draw) {
  aGraphServer* graphics = aGraphServer::getInstance();
  if (graphics && graphics->beginScene()) {
    draw();
    graphics->endScene();
  }
}
