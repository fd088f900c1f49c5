#pragma once
// The comics player: a comic is a series of full pictures ("pages") of one scene, the files
// "<folder><scene>_p1.jpg", "_p2.jpg" ... numbered from 1 without gaps, shown one by one in
// the window "Comics" with cross-fades, previous and next buttons (their "Tag" is the step),
// a skip button and a finish button on the last page. The buttons fade away after two
// seconds without input on a fully shown page. A comic may play its own music; the track
// that played before comes back when it ends.
#include "game/CDialogBase.h"

#include <cstdint>
#include <memory>
#include <string>

class CResManager;
class aImage;

class ScenePlayer {
public:
  // Input-free seconds after which the buttons fade away, and their fade steps per second.
  static constexpr float kButtonsIdleSeconds = 2.f;
  static constexpr float kButtonsFadeSpeed = 2.f;

  ScenePlayer();
  ~ScenePlayer();
  ScenePlayer(const ScenePlayer&) = delete;
  ScenePlayer& operator=(const ScenePlayer&) = delete;

  // Finds the window and its parts (a missing one is logged and skipped) and hides it. Once.
  void Create();
  // Counts the pages and shows the first; a scene without a first page is logged and not shown.
  void PlayScene(const std::string& folder, const std::string& scene, bool skippable, const std::string& musicTrack,
                 const std::string& musicList);
  // Page changes, the shown page's fade-in and the buttons' fade. Only while playing.
  void Update(float dt);
  // Hides the comic and brings back the music that played before its own.
  void Stop();

  bool IsPlaying() const { return m_Playing; }
  std::int32_t GetPageCount() const { return m_PageCount; }
  std::int32_t GetShownPage() const { return m_ShownPage; }
  std::int32_t GetWantedPage() const { return m_WantedPage; }
  float GetIdleTime() const { return m_IdleTime; }
  // The file of a page, counted from 0.
  std::string PagePath(std::int32_t page) const;

private:
  bool OnSkip(const GUI::EventArgs& args);
  bool OnPageButton(const GUI::EventArgs& args);
  void UpdateButtons();
  void ShowPage();

  CResManager* m_ResManager = nullptr;
  GUI::Widget* m_Window = nullptr;
  GUI::Widget* m_Skip = nullptr;
  GUI::Widget* m_Prev = nullptr;
  GUI::Widget* m_Next = nullptr;
  GUI::Widget* m_Finish = nullptr;
  GUI::Widget* m_Picture = nullptr;
  std::string m_SavedMusic;
  std::string m_SavedMusicList;
  std::string m_Folder;
  std::string m_Scene;
  std::string m_MusicTrack;
  std::string m_MusicList;
  bool m_Created = false;
  bool m_Playing = false;
  bool m_Skippable = false;
  std::int32_t m_PageCount = 0;
  std::int32_t m_ShownPage = -1;
  std::int32_t m_WantedPage = 0;
  float m_IdleTime = -1.f;
  // The picture of the shown page (the picture widget shares its texture).
  std::unique_ptr<aImage> m_Page;
  // The widget events, dropped with the player.
  CDialogBase m_Events;
};
