#include "kernel/aSoundManager.h"

#include "SoundTestFixture.h"
#include "kernel/aDeferredDecoding.h"
#include "kernel/aMusicManager.h"

using SoundManagerTest = SoundEngineTest;

TEST_F(SoundManagerTest, FileNameNeedsABlankAfterTheName) {
  aSoundManager manager;
  struct Case {
    std::string line, file;
    bool logged;
  } cases[] = {
      {"click.ogg {Volume = 0.5, SoundGroup = ui}", "click.ogg", false},
      {"door.open.ogg ", "door.open.ogg", false},
      {"my door.wav {Priority=3}", "my door.wav", false},
      {"click.ogg", "", true},
      {"noextension {Volume = 1}", "", true},
  };
  for (const Case& c : cases) {
    log.clear();
    EXPECT_EQ(manager.GetFileName(c.line), c.file) << c.line;
    EXPECT_EQ(log.contains("aSoundManager: Error in line: " + c.line), c.logged) << c.line;
  }
}

// A list's sounds and a playlist's tracks opened before they load: the files their lines name,
// as the loads name them, and nothing logged for what the loads will report.
TEST_F(SoundManagerTest, PrefetchedListsOpenTheFilesTheirLinesNameForTheirLoad) {
  writeLevel("click.wav", 4410);
  writeLevel("theme.wav", 4410);
  const std::string list =
      dir.write("_sounds.list", "click.wav {Volume = 0.5}\r\nno settings.wav\n\nmissing.wav {Volume = 1}\n");
  const std::string playlist = dir.write("playlist.txt", "theme.wav\n");
  aSoundManager::PrefetchList(dir.str() + "absent.list");
  aSoundManager::PrefetchList(list);
  EXPECT_EQ(aSound::prefetchedCount(), 2u);
  aMusicManager::PrefetchPlaylist(playlist);
  EXPECT_EQ(aSound::prefetchedCount(), 3u);
  EXPECT_TRUE(log.lines().empty());

  aSoundManager manager;
  aDeferredDecoding::setDeferring(true);
  manager.LoadList(list, "");
  aDeferredDecoding::setDeferring(false);
  EXPECT_EQ(aSound::prefetchedCount(), 2u) << "the click's taken; the missing file's and the track's left";
  ASSERT_TRUE(manager.GetSound("click", ""));
  EXPECT_NEAR(manager.GetSound("click", "")->GetLength(), 100.0, 1.0);
  aSound::dropPrefetched();
  while (aDeferredDecoding::decodeNext()) {
  }
}

TEST_F(SoundManagerTest, LineSettingsApplyAndKeysIgnoreCase) {
  aSoundManager manager;
  writeLevel("click.wav", 4410);
  writeLevel("theme.wav", 4410);
  manager.LoadFile(dir.str(), "click.wav {Volume = 0.5 , SoundGroup = ui, Priority = 300}", "");
  manager.LoadFile(dir.str(), "theme.wav { StreamPlay=1,Bogus=2, noequals }", "");
  // A priority is a byte: 300 is refused for the default.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             dir.str() + "click.wav: Priority = 300 is not an integer in 0..255, 128 used",
                             "aSoundManager. Error in line: theme.wav { StreamPlay=1,Bogus=2, noequals }"}));
  aSound* click = manager.GetSound("Click", "");
  ASSERT_TRUE(click);
  EXPECT_FLOAT_EQ(click->GetVolume(), 0.5f);
  EXPECT_EQ(click->GetSubGroup(), "ui");
  EXPECT_EQ(click->GetPriority(), 128);
  ASSERT_TRUE(manager.GetSound("THEME", ""));
  EXPECT_FLOAT_EQ(manager.GetSound("theme", "")->GetVolume(), 1.f);

  log.clear();
  manager.LoadFile(dir.str(), "CLICK.wav ", "");
  EXPECT_TRUE(log.contains("aSoundManager. Sound with name \"CLICK.wav\" already loaded!"));
  EXPECT_FALSE(manager.GetSound("nothing", "room"));
  EXPECT_TRUE(log.contains("aSoundManager. Cannot find sound \"nothing:room\""));
  EXPECT_FALSE(manager.IsSoundExist("click", "room"));
  // A line without a usable file name loads nothing.
  manager.LoadFile(dir.str(), "click.wav", "");
  EXPECT_FALSE(manager.IsSoundExist("", ""));
  manager.PlaySound("missing", "", false); // logged, nothing plays
  EXPECT_EQ(playingChannels(), 0);
}

// A setting's value that the setting does not take is read as the setting's default, logged
// with the sound, the value and the list's line, as a list is loaded for the game; a decimal
// comma stays in its value, and the commas between settings still part them.
TEST_F(SoundManagerTest, AValueItsSettingDoesNotTakeIsTheDefaultLoggedWithTheListsLine) {
  struct Case {
    const char* settings;
    float volume;
    const char* subGroup;
    std::uint8_t priority;
    const char* logged; // after the sound's path and ": "; null for none
  };
  const Case cases[] = {
      {"Volume = 0,8", 1.f, "", 128, "Volume = 0,8 is not a number, 1 used"},
      {"Volume = 0,8, SoundGroup = ui", 1.f, "ui", 128, "Volume = 0,8 is not a number, 1 used"},
      {"SoundGroup=ui,Volume=0,25,Priority=7", 1.f, "ui", 7, "Volume = 0,25 is not a number, 1 used"},
      {"Volume = 0, 8", 1.f, "", 128, "Volume = 0, 8 is not a number, 1 used"},
      {"Volume = 0.8 loud", 1.f, "", 128, "Volume = 0.8 loud is not a number, 1 used"},
      {"Volume = ", 1.f, "", 128, "Volume =  is not a number, 1 used"},
      {"Volume = 1.5", 1.f, "", 128, "Volume = 1.5 is not a number in 0..1, 1 used"},
      {"Volume = -0.2", 1.f, "", 128, "Volume = -0.2 is not a number in 0..1, 1 used"},
      {"Volume = 0.25, Priority = 1,5", 0.25f, "", 128, "Priority = 1,5 is not an integer in 0..255, 128 used"},
      {"Volume = 0, SoundGroup = ui", 0.f, "ui", 128, nullptr},
      {"Volume = 0.25,Priority = 64", 0.25f, "", 64, nullptr},
  };
  std::string lines;
  std::vector<std::string> expected;
  const std::string list = dir.str() + "_sounds.list";
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    const std::string file = "s" + std::to_string(index) + ".wav";
    writeLevel(file, 441);
    lines += file + " {" + cases[index].settings + "}\n";
    if (cases[index].logged)
      expected.push_back(dir.str() + file + " (" + list + ", line " + std::to_string(index + 1) +
                         "): " + cases[index].logged);
  }
  dir.write("_sounds.list", lines);
  aSoundManager manager;
  manager.AddListToTask(list, "", "~SFX~");
  manager.LoadAllTasks();
  EXPECT_EQ(log.lines(), expected);
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    SCOPED_TRACE(cases[index].settings);
    const aSound* sound = manager.GetSound("s" + std::to_string(index), "");
    ASSERT_TRUE(sound);
    EXPECT_FLOAT_EQ(sound->GetVolume(), cases[index].volume);
    EXPECT_EQ(sound->GetSubGroup(), cases[index].subGroup);
    EXPECT_EQ(sound->GetPriority(), cases[index].priority);
  }
}

TEST_F(SoundManagerTest, ListNamesAndTaskExtraChooseKeyAndGroup) {
  writeLevel("room/knock.wav", 4410);
  const std::string list =
      dir.write("room/_sounds.list", "knock.wav {SoundGroup = doors}\nmissing.wav \nbroken.wav\n");
  aSoundManager manager;
  std::vector<std::string> progress;
  manager.SetProgressCallback([&](const std::string& file) { progress.push_back(file); });
  manager.AddListToTask(list, "Room1", "~SFX~");
  manager.LoadAllTasks();
  // Every entry reports its progress, a line without a usable file name too.
  EXPECT_EQ(progress, (std::vector<std::string>{"knock.wav", "missing.wav", ""}));
  EXPECT_FALSE(manager.IsSoundExist("knock", ""));
  ASSERT_TRUE(manager.IsSoundExist("knock", "room1"));
  EXPECT_FALSE(manager.IsSoundExist("missing", "Room1"));
  manager.PlaySound("KNOCK", "Room1", false);
  EXPECT_TRUE(manager.GetSound("knock", "Room1")->IsPlaying());
  aSound::aFmodMainChannelsGroup* sfx = aSound::GetMainChannelsGroup("~SFX~");
  ASSERT_TRUE(sfx);
  EXPECT_EQ(manager.GetSound("knock", "Room1")->GetChannelsGroup(), sfx->GetGroup("doors"));
  sfx->SetVolume(0.5f);
  EXPECT_FLOAT_EQ(pull(1)[0], 0.25f);
  manager.UnloadList(list, "Room1");
  EXPECT_FALSE(manager.IsSoundExist("knock", "Room1"));
}

// Unloading uses the loading key, so a stem with dots is found and a shorter sound of the
// same first word is left alone.
TEST_F(SoundManagerTest, UnloadUsesTheLoadingKey) {
  writeLevel("door.wav", 4410);
  writeLevel("door.open.wav", 4410);
  aSoundManager manager;
  manager.LoadFile(dir.str(), "door.wav ", "~Ambients~");
  manager.LoadFile(dir.str(), "door.open.wav ", "~Ambients~");
  ASSERT_TRUE(manager.IsSoundExist("door.open", "~Ambients~"));
  EXPECT_TRUE(manager.UnloadFile("door.open.wav {Volume = 1}", "~Ambients~"));
  EXPECT_FALSE(manager.IsSoundExist("door.open", "~Ambients~"));
  EXPECT_TRUE(manager.IsSoundExist("door", "~Ambients~"));
  EXPECT_FALSE(manager.UnloadFile("door.open.wav", "~Ambients~"));
  EXPECT_TRUE(manager.UnloadFile("door.wav", "~Ambients~")); // a bare file name, as the ambient system passes
  EXPECT_FALSE(manager.IsSoundExist("door", "~Ambients~"));
}
