/*
 * Plays one movie at a time: PlayFlash loads it, swaps the music and shows the dialog, and Update,
 * called regularly, notices the end and hides it. Drawing runs apart from that, on the render
 * widget's own event. m_Player ties the parts together: Hide resets it, and the other methods take
 * a null there as no movie. Create has to come first, since PlayFlash refuses a dialog that was
 * not created.
 */
#include "game/SpyGame/Dialogs/CDlgFlashPlayer.h"

#include "game/CResManager.h"
#include "gfx/aFlashPlayer.h"
#include "gui/Widget.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"

#include <algorithm>
#include <cstdlib>

CDlgFlashPlayer::CDlgFlashPlayer() = default;

CDlgFlashPlayer::~CDlgFlashPlayer() = default;

void CDlgFlashPlayer::Create() {
  if (m_State != kNotCreated)
    return;
  m_Window = FindUnderRoot("FlashPlayer");
  m_Skip = FindInWindow("skip");
  Subscribe(m_Skip, GUI::Widget::EventClick, &CDlgFlashPlayer::OnSkip);
  m_Finish = FindInWindow("finish");
  Subscribe(m_Finish, GUI::Widget::EventClick, &CDlgFlashPlayer::OnFinish);
  m_Render = FindInWindow("FlashRender");
  // OnRenderMovie draws the movie on this widget's end-of-render event, hence the request for
  // render notifications.
  if (m_Render)
    m_Render->SetNotifyRender(true);
  Subscribe(m_Render, GUI::Widget::EventEndRender, &CDlgFlashPlayer::OnRenderMovie);
  CDialogBase::Create();
}

void CDlgFlashPlayer::ReadKeyFrames(const std::string& movieName) {
  // Cleared before the early returns, so a movie without a list does not keep the frames of the
  // one before.
  m_KeyFrames.clear();
  if (!file_exists(kKeyFramesFile))
    return;
  aOptionsFile file(kKeyFramesFile);
  if (!file.hasSectionKey(kKeyFramesSection, movieName))
    return;
  std::vector<std::string> frames;
  aOptionsFile::splitList(file.getSectionValue(kKeyFramesSection, movieName), frames);
  for (const std::string& frame : frames)
    m_KeyFrames.push_back(static_cast<std::int32_t>(std::atoi(frame.c_str())));
}

bool CDlgFlashPlayer::PlayFlash(const std::string& movieName, const std::string& musicTrack,
                                const std::string& musicList) {
  if (m_State == kNotCreated)
    return false;
  if (!m_Player)
    m_Player = std::make_shared<aFlashPlayer>();
  const std::string path = "flash:" + movieName;
  if (!m_Player->loadMovie(path, kMovieWidth, kMovieHeight)) {
    a_log("CDlgFlashPlayer::PlayFlash(). Error play flash '%s'!", path.c_str());
    return false;
  }
  ReadKeyFrames(movieName);
  if (CResManager* resources = aSingleton<CResManager>::getSingleton()) {
    aMusicManager& music = resources->GetMusicManager();
    m_SavedMusic = music.GetCurrentTrack(m_SavedMusicList);
    music.Pause(true);
    music.PlayTrack(musicTrack, musicList, true, true);
  }
  // Without looping the movie stops at its end, and Update takes that stop as the cue to hide.
  m_Player->setLoop(false);
  m_Player->play();
  m_Paused = false;
  ShowButtons();
  Show();
  return true;
}

void CDlgFlashPlayer::Update(float) {
  if (!IsShown() || !m_Player)
    return;
  // The pause test keeps a movie that stands still on purpose from being taken for one that has
  // ended.
  if (!m_Paused && !m_Player->isPlaying()) {
    Hide();
    return;
  }
  ShowButtons();
}

const std::int32_t* CDlgFlashPlayer::NextKeyFrame() const {
  if (!m_Player)
    return nullptr;
  const int current = m_Player->getCurrentFrame();
  // Strictly past the current frame: with 100 and 250 listed, frame 100 already gives 250. The
  // pointer goes into m_KeyFrames and lasts until the list is read again.
  const auto next = std::find_if(m_KeyFrames.begin(), m_KeyFrames.end(),
                                 [current](std::int32_t frame) { return frame > current; });
  return next == m_KeyFrames.end() ? nullptr : &*next;
}

bool CDlgFlashPlayer::IsButtonAt(int x, int y) const {
  for (const GUI::Widget* button : {m_Skip, m_Finish})
    if (button && button->IsVisible(true) && button->GetAbsoluteRect().contains(x, y))
      return true;
  return false;
}

void CDlgFlashPlayer::ShowButtons() {
  const std::int32_t* next = NextKeyFrame();
  // A key frame is only found with a player, so m_Player needs no test of its own here. A listed
  // frame 300 in a movie of 300 frames does not count, and "finish" shows.
  const bool skipApplies = next && m_Player->getTotalFrames() > *next;
  if (m_Skip)
    m_Skip->SetVisible(skipApplies);
  if (m_Finish)
    m_Finish->SetVisible(!skipApplies);
}

void CDlgFlashPlayer::SetPaused(bool paused) {
  m_Paused = paused;
  if (m_Player)
    m_Player->setPause(paused);
}

void CDlgFlashPlayer::Hide() {
  // Resetting the player makes a second Hide skip this block, so the saved track is not started
  // again.
  if (IsShown() && m_Player) {
    m_Player.reset();
    if (!m_SavedMusic.empty())
      if (CResManager* resources = aSingleton<CResManager>::getSingleton())
        resources->GetMusicManager().PlayTrack(m_SavedMusic, m_SavedMusicList, true, true);
  }
  CDialogBase::Hide();
}

bool CDlgFlashPlayer::OnSkip(const GUI::EventArgs&) {
  if (!m_Player)
    return true;
  const std::int32_t* target = NextKeyFrame();
  if (!target) {
    Hide();
    return true;
  }
  if (m_Player->getTotalFrames() > *target)
    m_Player->gotoAndPlay(*target);
  else
    a_log("Error jump to non-existent frame %i in flash!", *target);
  ShowButtons();
  return true;
}

bool CDlgFlashPlayer::OnFinish(const GUI::EventArgs&) {
  Hide();
  return true;
}

bool CDlgFlashPlayer::OnRenderMovie(const GUI::EventArgs&) {
  if (!m_Player || !m_Render || !m_Window)
    return true;
  const aRect& area = m_Render->GetRect();
  // A render area of 400 x 300 gives a scale of 0.5 on both axes.
  const aVector2 scale{static_cast<float>(area.width) / kMovieWidth, static_cast<float>(area.height) / kMovieHeight};
  m_Player->draw(static_cast<float>(m_Window->GetRect().x + area.x), static_cast<float>(m_Window->GetRect().y + area.y),
                 aRect(0, 0, m_Player->getWidth(), m_Player->getHeight()), 0xFFFFFFFF, &scale);
  return true;
}
