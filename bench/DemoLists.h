#pragma once
// The demo's own resource lists in the program folder, with the assigns the shell makes, and
// the floor of loading them: every picture and sound they name decoded directly (pictures with
// SDL2_image, JNG, which it cannot read, through the engine's own reader; sounds decoded
// whole, streams only opened).
#include "gfx/a_image.h"
#include "kernel/aFileServer.h"
#include "kernel/a_file.h"
#include "platform/SoundFile.h"
#include "util/aStringList.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct DemoLists {
  struct List {
    const char* file;
    const char* group;
  };
  // The menu-time pictures: the loading screen's, then the menu's.
  static constexpr List kMenuImages[] = {
      {"images:LoadingScreen/_images.list", "LoadingScreen"},
      {"language:Images/LoadingScreen/_images.list", "LoadingScreen"},
      {"images:Particles/_images.list", "Particles"},
      {"images:_images.list", ""},
      {"language:Images/_images.list", ""},
      {"images:Menu/_images.list", "Menu"},
      {"language:Images/Menu/_images.list", "Menu"},
  };
  static constexpr List kMenuSounds[] = {{"sounds:_sounds.list", "~SFX~"}, {"ambients:_sounds.list", "~Ambients~"}};
  // Everything the program loads before its first main-menu frame: the menu-time lists and
  // the game's panel, dialog and phone pictures, and the music, whose tracks are streams.
  static constexpr List kStartImages[] = {
      {"images:LoadingScreen/_images.list", "LoadingScreen"},
      {"language:Images/LoadingScreen/_images.list", "LoadingScreen"},
      {"images:Particles/_images.list", "Particles"},
      {"images:NpcDialogs/_images.list", "NpcDialogs"},
      {"language:Images/NpcDialogs/_images.list", "NpcDialogs"},
      {"images:PhoneRings/_images.list", "PhoneRings"},
      {"language:Images/PhoneRings/_images.list", "PhoneRings"},
      {"images:_images.list", ""},
      {"language:Images/_images.list", ""},
      {"images:GamePanel/_images.list", "GamePanel"},
      {"language:Images/GamePanel/_images.list", "GamePanel"},
      {"images:Menu/_images.list", "Menu"},
      {"language:Images/Menu/_images.list", "Menu"},
  };
  static constexpr const char* kMusicList = "music:playlist.txt";

  struct File {
    std::string path;
    bool streamed; // a sound played as a stream: only opened when loaded
  };

  std::unique_ptr<aFileServer> files = std::make_unique<aFileServer>();

  DemoLists() {
    const std::string data = std::string(OVK_PROGRAM_DIR) + "/GameData/";
    const std::pair<const char*, std::string> assigns[] = {{"gamedata", data},
                                                           {"images", "gamedata:Images/"},
                                                           {"sounds", "gamedata:Sounds/"},
                                                           {"ambients", "sounds:Ambient/"},
                                                           {"music", "gamedata:Music/"},
                                                           {"language", "gamedata:Language/English/"}};
    for (const auto& [name, folder] : assigns)
      files->setAssign(name, folder);
  }

  // Every file the lists name, with its list's folder.
  template <std::size_t N> static std::vector<File> filesOf(const List (&lists)[N]) {
    std::vector<File> found;
    for (const List& list : lists)
      append(list.file, false, found);
    return found;
  }
  // A list's files; every one a stream when the list is a playlist.
  static void append(const std::string& listFile, bool allStreamed, std::vector<File>& found) {
    const aStringList lines(listFile);
    for (const std::string& line : lines.getLines()) {
      if (line.find_first_not_of(" \t") == std::string::npos)
        continue;
      found.push_back({file_getDirectory(listFile) + line.substr(0, line.find_first_of(" \t")),
                       allStreamed || line.find("StreamPlay = 1") != std::string::npos});
    }
  }

  // The floor's work on pictures: each decoded and converted to the stored format.
  static void decodePictures(const std::vector<File>& pictures) {
    for (const File& picture : pictures) {
      if (file_getExtension(picture.path) == "jng") {
        aImage image(picture.path, A_FMT_A4R4G4B4, A_FMT_A8R8G8B8);
        benchmark::DoNotOptimize(image.getWidth());
        continue;
      }
      SDL_Surface* decoded = IMG_Load(picture.path.c_str());
      SDL_Surface* argb = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
      benchmark::DoNotOptimize(argb);
      SDL_FreeSurface(argb);
      SDL_FreeSurface(decoded);
    }
  }

  // The floor's work on sounds: each decoded whole, or only opened when it is a stream.
  static void decodeSounds(const std::vector<File>& sounds) {
    std::vector<float> frames(4096 * 2);
    for (const File& sound : sounds) {
      std::size_t size = 0;
      auto bytes = file_readFullAndMalloc(sound.path, size);
      auto decoder = platform::SoundDecoder::open(bytes.get(), size, nullptr);
      while (decoder && !sound.streamed && decoder->read(frames.data(), 4096) > 0) {
      }
    }
  }
};

} // namespace bench
