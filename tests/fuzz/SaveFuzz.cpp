// Save files and the profile file: the bytes as they are, and the bytes as the records of a
// container whose version, checksum and scrambling are right, so the records themselves
// are reached.
#include "FuzzSupport.h"
#include "game/ProfilesManager.h"
#include "game/SaveLoadSystem.h"
#include "game/SpyGame/CSpyMain.h"

#include <cstring>

namespace {

// Version, the bytes, checksum; scrambled.
std::string container(std::int32_t version, std::string_view records) {
  std::string file(4, '\0');
  for (int i = 0; i < 4; ++i)
    file[static_cast<std::size_t>(i)] = static_cast<char>(static_cast<std::uint32_t>(version) >> (8 * i));
  file.append(records);
  const std::uint32_t sum = SaveLoadSystem::Checksum(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
  for (int i = 0; i < 4; ++i)
    file += static_cast<char>(sum >> (8 * i));
  SaveLoadSystem::Scramble(reinterpret_cast<std::uint8_t*>(file.data()), file.size());
  return file;
}

void loadGame(const std::string& path) {
  SaveLoadSystem system;
  CSpyMain game;
  if (system.BeginLoad(path, CSpyMain::kSaveVersion))
    system.LoadEntity(game);
  system.Close();
}

void loadProfiles() {
  saveFilePrefix() = "fuzz";
  ProfilesManager profiles;
  profiles.SetFolders("fuzz:", "fuzz:");
  profiles.Load();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const std::string_view bytes = fuzz::bytesOf(data, size);
  loadGame(fuzz::writeFiles({{"raw.save", std::string(bytes)}}));
  loadGame(fuzz::writeFiles({{"game.save", container(CSpyMain::kSaveVersion, bytes)}}));
  fuzz::writeFiles({{"fuzz_profiles.dat", std::string(bytes)}});
  loadProfiles();
  fuzz::writeFiles({{"fuzz_profiles.dat", container(ProfilesManager::kFileVersion, bytes)}});
  loadProfiles();
  return 0;
}
