#pragma once
// The stand of the pause rooms' tests: one room of the class given with the items
// "PAUSE_START" and "PAUSE_END" (both hidden), the room_ext.ini text the test gives and,
// when asked, the half-second murmur "maren_wait" in the room's sounds. The mixer has no
// device: its clock moves only when the test pulls the mix (playFor).
#include "PuzzleRoomFixture.h"
#include "kernel/aSound.h"

#include <algorithm>
#include <string>
#include <vector>

namespace test {

class PauseRoomFixture : public PuzzleRoomFixture {
protected:
  static constexpr const char* kRoom = "Hall";
  // Half a second at the sounds' rate.
  static constexpr std::int64_t kSoundFrames = 11025;

  static aSound::aFModEngine& engine() { return aSound::GetEngine(); }
  // Lets the mixer play on for that long.
  void playFor(float seconds) {
    const auto frames = static_cast<std::uint32_t>(seconds * aMixer::kSampleRate);
    std::vector<float> out(std::size_t{frames} * 2);
    engine().GetSystem()->render(out.data(), frames);
  }

  template <class Room> Room& build(const std::string& className, const std::string& ext, bool withSound) {
    const std::string data = std::string("GameData/_Locations/Puzzles/") + kRoom + "/";
    if (withSound) {
      writeSound(data + "Sounds/maren_wait.wav", kSoundFrames);
      dir.write(data + "Sounds/_sounds.list", "maren_wait.wav {Volume = 1}\n");
    }
    PuzzleFiles files;
    files.className = className;
    files.roomIni = "RoomSize=600 450\n";
    files.layouts = "@desk {X=0, Y=0, Width=600, Height=450}\n@start {X=0, Y=0, Width=10, Height=10}\n"
                    "@end {X=20, Y=0, Width=10, Height=10}\n";
    files.items = "[DESK]\nObject=desk\n[PAUSE_START]\nObject=start\nVisible=0\n[PAUSE_END]\nObject=end\nVisible=0\n";
    writePuzzle(kRoom, files);
    dir.write(std::string(kCase) + "/" + kRoom + "/room_ext.ini", ext);
    return play<Room>({kRoom});
  }
  // How many log lines so far hold the text.
  std::size_t logged(const std::string& text) const {
    const std::vector<std::string> lines = log.lines();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
  }
  static bool shown(CRoomBase& room, const char* name) { return room.GetItemManager().GetItem(name)->IsVisible(); }
  static void showStart(CRoomBase& room) { room.GetItemManager().GetItem("PAUSE_START")->SetVisible(true); }
};

} // namespace test
