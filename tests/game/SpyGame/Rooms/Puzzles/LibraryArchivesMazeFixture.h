#pragma once
// The archive maze room on a small maze of its own files: six archive rooms, each with the
// doors 1, 2 and 3 and both stairs, every room on the route by its door 1 (so door 1 always
// leads on, the others astray). Route images 600 x 3 with their lines at y 200 and 500; door
// 1 (120, 350) and door 2 (400, 350) meet the lower line at x 150 and 430, door 3 (600, 50)
// the upper line at 630; the stairs ends at x 100 and 699. Both floors are clickable items.
// The walkers' animations are plain items (each ends at once) but the companion's door
// animations, block animations of a second that run on while he is unseen. Check signs
// 1-6, "#N_LOST", "WINPUZZLE", the room's texts and sounds, and a tip balloon to show the
// tips in. Both modes; the heroine walks 400 px/s, the companion 400 px/s.
#include "PuzzleRoomFixture.h"
#include "game/SpyGame/CTipManager.h"
#include "game/SpyGame/Rooms/Puzzles/CArchiveKell.h"
#include "game/SpyGame/Rooms/Puzzles/CArchiveMaren.h"
#include "game/SpyGame/Rooms/Puzzles/CArchiveMazeMap.h"
#include "game/SpyGame/Rooms/Puzzles/CLibraryArchivesMaze.h"
#include "support/TgaWriter.h"

#include <string>

namespace test {

class LibraryArchivesMazeFixture : public PuzzleRoomFixture {
public:
  static constexpr const char* kMaze = "ArchiveMaze";
  static constexpr int kRooms = 6;
  static constexpr float kFrame = 0.05f;
  // Ten seconds at the fixture's rate.
  static constexpr std::int64_t kSoundFrames = 220500;

protected:
  void SetUp() override {
    PuzzleRoomFixture::SetUp();
    addBlockFont("ten", 6, 10);
    gui->load(dir.write("gui/tip.agui", "style tip_style0\n{\n}\nstyle tip_style1\n{\n}\nstyle tip_style2\n{\n}\n"
                                        "style tip_style3\n{\n}\nwindow ToolTip\n{\n  AreaRect 0 0 1024 768\n  Visible 0\n"
                                        "  window balloon\n  {\n    AreaRect 30 20 300 100\n"
                                        "    statictext text\n    {\n      AreaRect 12 12 276 20\n      Font ten\n"
                                        "    }\n    widget dont_show\n    {\n      AreaRect 12 40 24 24\n    }\n    widget close\n    {\n      AreaRect 260 40 24 24\n    }\n"
                                        "  }\n}\n"));
    dir.write("GameData/tips.ini", "[General]\nFadeTime = 0.5\nCloseAnywhereTime = 2\n");
    dialogs.GetTipManager().Init("gamedata:tips.ini");
    startInvestigation();
  }
  // The test investigation started before the maze is built: its complaints (it has no rooms
  // of its own, the fixture's GUI and sounds are bare), and the bare balloon's, are not the
  // maze's.
  void startInvestigation() {
    loadResources();
    investigation->Build();
    investigation->Start(false);
    log.clear();
  }

  // The maze's files; extraExt goes into room_ext.ini's PuzzleData.
  void writeMaze(bool withCompanion, const std::string& extraExt = std::string()) {
    const std::string data = std::string("GameData/_Locations/Puzzles/") + kMaze + "/";
    const auto routeImage = [](std::vector<int> attachments) {
      return [attachments](int x, int y) -> std::uint32_t {
        if (y == 0)
          return std::find(attachments.begin(), attachments.end(), x) != attachments.end() ? 0xFF000000u : 0u;
        if (y == 2)
          return x == 0 || x == 599 ? 0xFF000000u : 0u;
        return 0xFF000000u;
      };
    };
    dir.write(data + "Images/route_top.tga", makeTga(600, 3, routeImage({530})));
    dir.write(data + "Images/route_bottom.tga", makeTga(600, 3, routeImage({50, 330})));
    dir.write(data + "Images/strip.tga", makeTga(40, 8, [](int, int) { return 0xFFFFFFFFu; }));
    dir.write(data + "Images/_images.list", "route_top.tga 8888 8888\nroute_bottom.tga 8888 8888\nstrip.tga 8888 8888\n");
    // Ten frames at ten a second, once.
    for (const char* anim : {"kell_in", "kell_out"})
      dir.write(data + "AdvAnims/" + anim + ".ini",
                "[_General_]\nWidth=4\nHeight=8\nAutoStart=0\n[_Play_]\nstep=(Fps=10)(NLoops=1)\n"
                "[step]\nTexture=strip\nAutoFrames=10\n");
    dir.write(data + "AdvAnims/_animations.list", "kell_in\nkell_out\n");
    std::string sounds;
    // Long enough to be still playing when a test looks.
    for (const char* sound : {"maze_door_open", "maze_door_close", "maze_wrong_way", "drip"}) {
      writeSound(data + "Sounds/" + sound + ".wav", kSoundFrames);
      sounds += std::string(sound) + ".wav {Volume = 1}\n";
    }
    dir.write(data + "Sounds/_sounds.list", sounds);

    PuzzleFiles files;
    files.className = "LibraryArchivesMaze";
    files.roomIni = "RoomSize=800 600\n";
    files.layouts = "@floor_top {X=100, Y=90, Width=600, Height=120}\n"
                    "@floor_bottom {X=100, Y=390, Width=600, Height=120}\n"
                    "@door1 {X=120, Y=350, Width=60, Height=150}\n@door2 {X=400, Y=350, Width=60, Height=150}\n"
                    "@door3 {X=600, Y=50, Width=60, Height=150}\n@lost {X=700, Y=20, Width=40, Height=40}\n"
                    "@win {X=0, Y=0, Width=10, Height=10}\n@steps_left {X=100, Y=200, Width=20, Height=300}\n"
                    "@steps_right {X=680, Y=200, Width=20, Height=300}\n";
    files.objects = "[route_top]\nClass=image\nImage=route_top\nX=100\nY=199\n"
                    "[route_bottom]\nClass=image\nImage=route_bottom\nX=100\nY=499\n"
                    "[kell_in]\nClass=adv_animation\nX=0\nY=0\n[kell_out]\nClass=adv_animation\nX=0\nY=0\n";
    files.items = "[FLOOR_TOP]\nObject=floor_top\n[FLOOR_BOTTOM]\nObject=floor_bottom\n"
                  "[#N_ROUTE_TOP]\nObject=route_top\n[#N_ROUTE_BOTTOM]\nObject=route_bottom\n"
                  "[#N_RI_STEPS_LEFT]\nObject=steps_left\n[#N_RI_STEPS_RIGHT]\nObject=steps_right\n"
                  "[#N_LOST]\nObject=lost\nVisible=0\n[WINPUZZLE]\nObject=win\nVisible=0\n"
                  "[COME_FROM_DOOR_ANIM_Kell]\nObject=kell_in\nVisible=0\n"
                  "[OUT_TO_DOOR_ANIM_Kell]\nObject=kell_out\nVisible=0\n";
    for (int door = 1; door <= 3; ++door) {
      files.layouts += a_format("@door%d_bk {X=%d, Y=560, Width=10, Height=10}\n", door, 100 + 20 * door);
      files.items += a_format("[#N_RI_DOOR%d]\nObject=door%d\n[#N_RI_DOOR%d_BKGND]\nObject=door%d_bk\n", door, door,
                              door, door);
    }
    for (int sign = 1; sign <= kRooms; ++sign) {
      files.layouts += a_format("@check%d {X=%d, Y=10, Width=10, Height=10}\n", sign, 200 + 20 * sign);
      files.items += a_format("[#N_CHECKED%d]\nObject=check%d\nVisible=0\n", sign, sign);
    }
    int word = 0;
    for (const char* suffix : {"MAREN", "Kell"})
      for (const char* animation : kWalkerAnimations) {
        const std::string name = std::string(animation) + "_" + suffix;
        if (name == "COME_FROM_DOOR_ANIM_Kell" || name == "OUT_TO_DOOR_ANIM_Kell")
          continue;
        files.layouts += a_format("@walker%d {X=0, Y=0, Width=40, Height=80}\n", word);
        files.items += a_format("[%s]\nObject=walker%d\nVisible=0\n", name.c_str(), word++);
      }
    files.texts = "lostWithKell = \"Lost with him\"\nKellhint = \"Follow Kell\"\nlostWithoutKell = \"Lost alone\"\n"
                  "backToRightRoom = \"Back on the way\"\nRoom4Msg = \"Room four\"\nRoom5Msg = \"Room five\"\n"
                  "Room6Msg1 = \"Room six\"\nRoom6Msg2 = \"Room six again\"\nRoom10Msg = \"Room ten\"\n";
    writePuzzle(kMaze, files);

    std::string ext;
    for (int number = 1; number <= kRooms; ++number)
      ext += a_format("[Room%d]\ndoors=123\nleftSteps=1\nrightSteps=1\nforeGndItems=\n", number);
    ext += std::string("[PuzzleData]\ncorrectRoute=111111\ndisplayedRoomId=1\nspeedMaren=400\nspeedKell=400\n") +
           "withKell=" + (withCompanion ? "1" : "0") + "\n" + extraExt +
           "[RoomSounds]\nroom1=drip\nroom2=drip\nwaitBeforeFirstPlay=30\nwaitDownRange=1\nwaitUpRange=3\n";
    dir.write(std::string(kCase) + "/" + kMaze + "/room_ext.ini", ext);
    dir.write(std::string(kCase) + "/" + kMaze + "/items_ext.ini", "[#N_LOST]\nIsQuestItem=Inventory\n");
  }

  CLibraryArchivesMaze& build(bool withCompanion, const std::string& extraExt = std::string()) {
    writeMaze(withCompanion, extraExt);
    return play<CLibraryArchivesMaze>({kMaze});
  }

  // ---- playing ----
  CArchiveMaren& heroine(CLibraryArchivesMaze& maze) { return *maze.GetHeroine(); }
  int displayed(CLibraryArchivesMaze& maze) { return maze.GetMap()->m_CurrentRoom; }
  // Frames until she stands (at most ten seconds).
  void settle(CLibraryArchivesMaze& maze) {
    for (int i = 0; i < 200 && heroine(maze).HasSteps(); ++i)
      frame(maze, kFrame);
  }
  // Past her start: the companion's lead of four seconds (with him) and her entrance.
  void start(CLibraryArchivesMaze& maze) {
    if (maze.IsWithCompanion())
      run(maze, CArchiveMaren::kStartWaitSeconds, kFrame);
    settle(maze);
  }
  // A click on the door, then frames until she has passed through it; the room she is in.
  int walkThrough(CLibraryArchivesMaze& maze, int door) {
    click(maze, a_format("#N_RI_DOOR%d", door));
    EXPECT_TRUE(heroine(maze).HasSteps()) << "door " << door;
    settle(maze);
    return heroine(maze).GetArchiveRoom();
  }
  // A click on the door, then frames until the displayed room changes (at most ten seconds).
  void enter(CLibraryArchivesMaze& maze, int door) {
    const int before = displayed(maze);
    click(maze, a_format("#N_RI_DOOR%d", door));
    for (int i = 0; i < 200 && displayed(maze) == before; ++i)
      frame(maze, kFrame);
  }
  // Out of the room by a door off the route (neither the route door 1 nor the one she came in by).
  int stray(CLibraryArchivesMaze& maze) {
    const int entry = heroine(maze).GetEntryDoor();
    return walkThrough(maze, entry == 2 ? 3 : 2);
  }
  void closeMessage() {
    dialogs.GetDialogMessage().Update(1.f);
    dialogs.GetDialogMessage().Hide();
  }
  std::string messageKey() const {
    return dialogs.GetDialogMessage().IsShown() ? dialogs.GetDialogMessage().GetTextKey() : std::string();
  }
  // The text of the tip balloon shown, "" for none.
  std::u16string tipText() {
    if (!dialogs.GetTipManager().IsTipShown())
      return u"";
    return gui->GetRoot()->FindChild("ToolTip", true)->FindChild("text", true)->GetText();
  }

  static constexpr const char* kWalkerAnimations[] = {
      "STAY_LEFT_ANIM",    "STAY_RIGHT_ANIM",    "MAN_MOVE_LEFT_ANIM",        "MAN_MOVE_RIGHT_ANIM",
      "ROTATE_LEFT_TO_RIGHT_ANIM", "ROTATE_RIGHT_TO_LEFT_ANIM", "LEFT_TO_FACE_ANIM", "RIGHT_TO_FACE_ANIM",
      "BACK_TO_LEFT_ANIM", "BACK_TO_RIGHT_ANIM", "LEFT_TO_BACK_ANIM",         "RIGHT_TO_BACK_ANIM",
      "FACE_TO_LEFT_ANIM", "FACE_TO_RIGHT_ANIM", "OUT_TO_DOOR_ANIM",          "COME_FROM_DOOR_ANIM"};
};

} // namespace test
