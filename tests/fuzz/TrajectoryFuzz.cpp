// Trajectory files and saved curve blocks: read, tessellated and walked.
#include "FuzzSupport.h"
#include "gfx/aCurve.h"
#include "gfx/aTrajectory.h"

// One input feeds three loads: a trajectory file, a curve file and a curve's saved block taken
// straight from the raw bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string path = fuzz::writeInput(data, size, "trajectory_0.data");
  aTrajectory trajectory;
  trajectory.loadFromFile(path);
  aCurve fromFile;
  fromFile.loadFromFile(path);
  aCurve fromSave;
  fromSave.deserialize(data, size);
  for (aCurve* curve : {&fromFile, &fromSave}) {
    for (int step = 0; step < fuzz::kFrames; ++step) {
      // A curve that is not moving ends its walk, so a position is asked only after a step that
      // moved.
      if (curve->advance(37.f) != aCurve::ADVANCE_MOVING)
        break;
      float x = 0.f, y = 0.f;
      curve->getPosition(x, y);
    }
  }
  return 0;
}
