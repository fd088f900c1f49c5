#pragma once
// A Flash cut-scene in the window "FlashPlayer", drawn into "FlashRender" scaled from the
// movie's 800 x 600. "skip" jumps to the movie's next key frame (listed per movie in
// "flash:key_frames.ini", section [KeyFrames]) and ends the movie after the last one;
// "finish" ends it. Only the button that applies shows: "skip" while a key frame of the movie
// lies ahead, "finish" once none does (the last act, or a movie without key frames). The movie
// has its own music; the track that played before comes back when the dialog hides.
#include "game/CDialogBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aFlashPlayer;

class CDlgFlashPlayer : public CDialogBase {
public:
  static constexpr int kMovieWidth = 800;
  static constexpr int kMovieHeight = 600;
  static constexpr const char* kKeyFramesFile = "flash:key_frames.ini";
  static constexpr const char* kKeyFramesSection = "KeyFrames";

  CDlgFlashPlayer();
  ~CDlgFlashPlayer() override;

  void Create() override;
  // Releases the movie and brings back the music that played before it.
  void Hide() override;

  // Loads "flash:<movieName>" and its key frames, switches the music and plays the movie
  // once. False (logged, nothing shown, the music untouched) when it cannot be loaded.
  bool PlayFlash(const std::string& movieName, const std::string& musicTrack, const std::string& musicList);
  // Hides the dialog once the movie has ended, unless it is paused; otherwise shows the
  // button that applies to the frame the movie stands at.
  void Update(float dt);
  void SetPaused(bool paused);

  // A shown "skip" or "finish" covers the screen point: a press there is the button's.
  bool IsButtonAt(int x, int y) const;

  bool IsPaused() const { return m_Paused; }
  const std::vector<std::int32_t>& GetKeyFrames() const { return m_KeyFrames; }
  // The movie while the dialog has one.
  aFlashPlayer* GetPlayer() const { return m_Player.get(); }

private:
  bool OnSkip(const GUI::EventArgs& args);
  bool OnFinish(const GUI::EventArgs& args);
  bool OnRenderMovie(const GUI::EventArgs& args);
  void ReadKeyFrames(const std::string& movieName);
  // The first key frame in list order past the movie's current frame; null when none is
  // (or there is no movie).
  const std::int32_t* NextKeyFrame() const;
  // "skip" while a key frame inside the movie lies ahead, "finish" otherwise.
  void ShowButtons();

  GUI::Widget* m_Render = nullptr;
  GUI::Widget* m_Skip = nullptr;
  GUI::Widget* m_Finish = nullptr;
  std::shared_ptr<aFlashPlayer> m_Player;
  std::vector<std::int32_t> m_KeyFrames;
  std::string m_SavedMusic;
  std::string m_SavedMusicList;
  bool m_Paused = false;
};
