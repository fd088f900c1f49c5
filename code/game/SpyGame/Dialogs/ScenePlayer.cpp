/*
 * Steps through a comic by keeping two page numbers apart: the page buttons change only
 * m_WantedPage, and Update brings m_ShownPage to it by fading the picture out, loading the new
 * page and fading it in. PlayScene counts the pages and sets both numbers so that the first Update
 * loads page 0. m_IdleTime, also kept by Update, decides whether the buttons fade in or out.
 * Create must run before PlayScene for anything to be visible, and Update has to be called
 * steadily while the comic plays.
 */
#include "game/SpyGame/Dialogs/ScenePlayer.h"

#include "game/CResManager.h"
#include "game/Profile.h"
#include "gfx/a_image.h"
#include "gui/Server.h"
#include "gui/Widget.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "util/a_string.h"

#include <algorithm>

namespace {

GUI::Widget* findSceneWidget(const GUI::Widget* parent, const char* name) {
  GUI::Widget* widget = parent ? parent->FindChild(name, true) : nullptr;
  if (!widget)
    a_log("ScenePlayer::Create(). Widget '%s' not found", name);
  return widget;
}

// The player acts on any movement, button or key of this frame.
bool anyInputThisFrame() {
  const aInputServer* input = g_application ? g_application->getInputServer() : nullptr;
  if (!input)
    return false;
  const platform::MouseState& mouse = input->getMouseRawState();
  return mouse.dx != 0 || mouse.dy != 0 || input->isAnyMouseButtonPressed() || input->isAnyKeyPressed();
}

} // namespace

ScenePlayer::ScenePlayer() = default;

ScenePlayer::~ScenePlayer() = default;

void ScenePlayer::Create() {
  if (m_Created)
    return;
  m_Created = true;
  m_ResManager = aSingleton<CResManager>::getSingleton();
  const GUI::Server* gui = dynamic_cast<GUI::Server*>(GUI::WidgetHost::Get());
  m_Window = findSceneWidget(gui ? gui->GetRoot() : nullptr, "Comics");
  if (m_Window)
    m_Window->SetVisible(false);
  m_Skip = findSceneWidget(m_Window, "skip");
  m_Prev = findSceneWidget(m_Window, "prev");
  m_Next = findSceneWidget(m_Window, "next");
  m_Finish = findSceneWidget(m_Window, "finish");
  m_Picture = findSceneWidget(m_Window, "picture");
  for (GUI::Widget* button : {m_Skip, m_Finish})
    m_Events.SubscribeCall(button, GUI::Widget::EventClick,
                           [this](const GUI::EventArgs& args) { return OnSkip(args); });
  for (GUI::Widget* button : {m_Prev, m_Next})
    m_Events.SubscribeCall(button, GUI::Widget::EventClick,
                           [this](const GUI::EventArgs& args) { return OnPageButton(args); });
  m_Playing = false;
}

std::string ScenePlayer::PagePath(std::int32_t page) const {
  // Pages count from 0 but files from 1: page 0 of scene "a" in folder "b/" is "b/a_p1.jpg". The
  // folder must bring its own separator.
  return a_format("%s%s_p%i.jpg", m_Folder.c_str(), m_Scene.c_str(), page + 1);
}

void ScenePlayer::PlayScene(const std::string& folder, const std::string& scene, bool skippable,
                            const std::string& musicTrack, const std::string& musicList) {
  m_Folder = folder;
  m_Scene = scene;
  m_MusicTrack = musicTrack;
  m_MusicList = musicList;
  m_PageCount = 0;
  // The first gap ends the count: _p1, _p2 and _p4 make two pages.
  while (file_exists(PagePath(m_PageCount)))
    ++m_PageCount;
  if (m_PageCount == 0) {
    a_log("ScenePlayer::PlayScene - scene '%s' has 0 pages!", scene.c_str());
    return;
  }
  m_Playing = true;
  if (m_Window) {
    m_Window->SetVisible(true);
    m_Window->BringToFront();
  }
  m_Skippable = skippable;
  // -1 differs from the wanted page 0, so the first Update goes through the page change; the
  // picture's alpha of 0 leaves nothing to fade out.
  m_ShownPage = -1;
  m_WantedPage = 0;
  if (m_Picture)
    m_Picture->SetAlpha(0.f);
  UpdateButtons();
  // Stop tests the same m_MusicTrack, so a comic without a track of its own neither replaces nor
  // restores the music.
  if (!m_MusicTrack.empty() && m_ResManager) {
    aMusicManager& music = m_ResManager->GetMusicManager();
    m_SavedMusic = music.GetCurrentTrack(m_SavedMusicList);
    music.Pause(true);
    music.PlayTrack(m_MusicTrack, m_MusicList, true, true);
  }
}

void ScenePlayer::Stop() {
  if (!m_Playing)
    return;
  m_Playing = false;
  if (m_Window)
    m_Window->SetVisible(false);
  if (!m_MusicTrack.empty() && m_ResManager)
    m_ResManager->GetMusicManager().Play(m_SavedMusic, currentProfile().musicVolume, false, true, m_SavedMusicList);
}

bool ScenePlayer::OnSkip(const GUI::EventArgs&) {
  Stop();
  return true;
}

bool ScenePlayer::OnPageButton(const GUI::EventArgs& args) {
  // Clicks count only on a fully shown page. The step starts from m_ShownPage, so two clicks on a
  // button before the next Update still make one step.
  if (!m_Picture || m_Picture->GetAlpha(true) != 1.f)
    return true;
  const auto* clicked = dynamic_cast<const GUI::WidgetEventArgs*>(&args);
  if (clicked && clicked->widget)
    m_WantedPage = std::min(m_ShownPage + clicked->widget->GetTag(), m_PageCount - 1); // past the last: stays on it
  return true;
}

void ScenePlayer::UpdateButtons() {
  // A comic of one page is first and last at once: only "finish" shows, even when it is skippable.
  const bool last = m_WantedPage == m_PageCount - 1;
  const std::pair<GUI::Widget*, bool> buttons[] = {{m_Finish, last},
                                                   {m_Skip, m_Skippable && !last},
                                                   {m_Prev, m_WantedPage > 0},
                                                   {m_Next, m_WantedPage < m_PageCount - 1}};
  for (const auto& [button, visible] : buttons)
    if (button)
      button->SetVisible(visible);
}

void ScenePlayer::ShowPage() {
  m_Page = std::make_unique<aImage>(PagePath(m_ShownPage), A_FMT_R5G6B5, A_FMT_R5G6B5);
  CDialogBase::SetWidgetImage(m_Picture, m_Page->getWidth() > 0 ? m_Page.get() : nullptr);
}

void ScenePlayer::Update(float dt) {
  if (!m_Playing)
    return;
  float alpha = m_Picture ? m_Picture->GetAlpha(true) : 1.f;
  if (m_ShownPage != m_WantedPage) {
    const float fadeOut = m_Picture ? m_Picture->GetFadeOutTime() : 0.f;
    // A fade time of 0 means no fade and must not be divided by. With dt 0.1 and a fade time of
    // 0.5, alpha drops by 0.2 per call.
    if (fadeOut != 0.f)
      alpha -= dt / fadeOut;
    if (fadeOut != 0.f && alpha > 0.f) {
      if (m_Picture)
        m_Picture->SetAlpha(alpha);
    } else {
      if (m_Picture)
        m_Picture->SetAlpha(0.f);
      m_ShownPage = m_WantedPage;
      // A step back from page 0 would give a negative page, which ends the comic instead of being
      // loaded.
      if (m_ShownPage < 0) {
        Stop();
        return;
      }
      UpdateButtons();
      ShowPage();
    }
    m_IdleTime = -1.f;
  } else {
    const float fadeIn = m_Picture ? m_Picture->GetFadeInTime() : 0.f;
    alpha = fadeIn != 0.f ? std::min(alpha + dt / fadeIn, 1.f) : 1.f;
    if (m_Picture)
      m_Picture->SetAlpha(alpha);
    // The cap above gives exactly 1, so the test for equality holds once the fade-in ends.
    if (alpha == 1.f && !anyInputThisFrame())
      m_IdleTime += dt;
    else
      m_IdleTime = 0.f;
  }
  // During a page change (-1) the step of 1 makes the buttons fully opaque at once. Otherwise a dt
  // of 0.1 moves them by 0.2, up while the idle time is below two seconds and down after that.
  const float step = m_IdleTime == -1.f                 ? 1.f
                     : m_IdleTime < kButtonsIdleSeconds ? kButtonsFadeSpeed * dt
                                                        : -kButtonsFadeSpeed * dt;
  for (GUI::Widget* button : {m_Skip, m_Prev, m_Next, m_Finish})
    if (button)
      button->SetAlpha(std::clamp(button->GetAlpha(true) + step, 0.f, 1.f));
}
