/*
 * Runs the loading screen as a small state machine around the resource manager. Init loads the
 * screen's own pictures and widgets and leads to kReady; Show, Start and Update then carry it
 * through kShown, kLoading and kFinished back to kReady. Update does one loading step per call, so
 * the caller must keep calling Update and Render in turn for the bar to move. Calls made in the
 * wrong state are ignored.
 */
#include "game/CResLoader.h"

#include "game/CResManager.h"
#include "gfx/aGraphServer.h"
#include "gui/Server.h"
#include "gui/Widget.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "kernel/a_log.h"

#include <algorithm>

namespace {

GUI::Server* guiServer() { return aSingleton<GUI::Server>::getSingleton(); }

} // namespace

// A null parent is logged like a missing child, so callers may pass on a root that was not found.
GUI::Widget* CResLoader::FindWidget(GUI::Widget* parent, const char* name) const {
  GUI::Widget* widget = parent ? parent->FindChild(name, true) : nullptr;
  if (!widget)
    a_log("CResLoader::Init(). Cannot find widget: %s", name);
  return widget;
}

void CResLoader::Init(CResManager* resources) {
  if (m_State != kNotInitialised || !resources)
    return;
  m_ResManager = resources;
  aImageManager& images = resources->GetImageManager();
  // Emptied before, so that only this screen's lists load now, and again after, so that they are
  // not left queued for the main load.
  images.ClearTasks();
  for (const char* list : kImageLists)
    images.AddListToTask(list, "LoadingScreen", "");
  images.LoadAllTasks();
  images.ClearTasks();

  GUI::Server* gui = guiServer();
  if (gui) {
    gui->load("gui:LoadingScreen.agui");
    gui->InitializeWidgets();
    m_Window = FindWidget(gui->GetRoot(), "LoadingScreen");
  }

  m_ProgressImage = images.GetImage("progress_bar", "LoadingScreen");
  if (m_ProgressImage) {
    m_BarWidth = static_cast<std::uint16_t>(m_ProgressImage->getWidth());
    m_BarHeight = static_cast<std::uint16_t>(m_ProgressImage->getHeight());
    // The centre is kept instead of the left edge because the bar grows both ways from its middle.
    m_BarCentreX = static_cast<std::int16_t>(m_BarWidth / 2 + kBarLeftPx);
    m_BarTopY = kBarTopPx;
  }
  if (m_Window) {
    m_CaptionText = FindWidget(m_Window, "LoadInvText");
    m_NumberText = FindWidget(m_Window, "InvNumber");
    m_Window->SetVisible(false);
  }
  m_State = kReady;
}

void CResLoader::SetTextsAlpha(float alpha) {
  for (GUI::Widget* text : {m_NumberText, m_CaptionText})
    if (text)
      text->SetAlpha(alpha);
}

void CResLoader::Show(int investigationNumber) {
  // kFinished is accepted too, so a new load can be shown without waiting for the Update that
  // returns to kReady.
  if (m_State != kReady && m_State != kFinished)
    return;
  // -1 stands for a load without an investigation number; caption and number are then both hidden.
  const bool withNumber = investigationNumber != -1;
  if (m_CaptionText)
    m_CaptionText->SetVisible(withNumber);
  if (m_NumberText) {
    m_NumberText->SetVisible(withNumber);
    if (withNumber) {
      if (GUI::Server* gui = guiServer())
        m_NumberText->SetFont(gui->GetFont(kNumberFont));
      m_NumberText->SetTextFormat(u"%d", investigationNumber);
      // No GUI update runs while a case loads: the text lays itself out now or never shows.
      m_NumberText->Update(0.f);
    }
  }
  if (m_Window)
    m_Window->SetVisible(true);
  if (GUI::Server* gui = guiServer())
    gui->SetMouseOverWidget(nullptr);
  // The texts start fully transparent and fade in once Update runs in kLoading.
  m_Fade = 0.f;
  SetTextsAlpha(0.f);
  m_State = kShown;
}

void CResLoader::Start() {
  if (m_State != kShown)
    return;
  if (GUI::Server* gui = guiServer())
    gui->EnableCustomCursor(false);
  m_ResManager->StartLoading();
  m_State = kLoading;
}

// While loading, the pointer is shared in a window and confined in full screen; afterwards it is
// shared in both. The mode is set only when it differs from the wanted one.
void CResLoader::UpdateMouseMode(bool loading) {
  aInputServer* input = g_application ? g_application->getInputServer() : nullptr;
  if (!input)
    return;
  if (!loading) {
    if (!input->isMouseShared())
      input->setMouseMode(true, false);
    return;
  }
  const aDisplay* display = g_application->getGraphServer();
  // Without a display the game counts as windowed.
  const bool fullscreen = display && display->isFullscreen();
  // Full screen confines the pointer to the game; a window lets it go.
  if (fullscreen == input->isMouseShared())
    input->setMouseMode(!fullscreen, false);
}

std::int32_t CResLoader::Update(float dt) {
  if (m_State == kLoading) {
    UpdateMouseMode(true);
    m_ResManager->LoadStep();
    // Four per second gives a full fade in a quarter second: steps of 0.1 s give 0.4, 0.8, then 1.
    m_Fade = std::min(m_Fade + 4.f * dt, 1.f);
    SetTextsAlpha(m_Fade);
    if (m_ResManager->IsLoaded()) {
      if (GUI::Server* gui = guiServer())
        gui->EnableCustomCursor(true);
      UpdateMouseMode(false);
      m_State = kFinished;
    }
  } else if (m_State == kFinished) {
    // kFinished is returned by one Update and replaced at the next, so a caller must act on it
    // when it sees it.
    m_State = kReady;
  }
  return m_State;
}

// For a 400 px bar centred at 500 and progress 0.5, the width is 200 and the left edge 400.
// Fractions are cut off by the casts.
void CResLoader::GetBarSpan(float progress, int& leftPx, int& widthPx) const {
  widthPx = static_cast<int>(m_BarWidth * progress);
  leftPx = static_cast<int>(m_BarCentreX - m_BarWidth * progress / 2.f);
}

void CResLoader::Render() {
  if (m_State != kShown && m_State != kLoading && m_State != kFinished)
    return;
  if (m_Window)
    m_Window->Render();
  if (m_State == kShown || !m_ProgressImage || !m_Window || !m_Window->IsVisible())
    return;
  // The finished frame is drawn full whatever progress the manager reports.
  const float progress = m_State == kFinished ? 1.f : m_ResManager->GetProgress();
  int leftPx = 0;
  int widthPx = 0;
  GetBarSpan(progress, leftPx, widthPx);
  // The strip is cut from the picture's middle to match the span on screen: in a 400 px picture, a
  // 200 px strip starts at 100. The picture is thus uncovered from its centre, not stretched.
  const aRect source((m_BarWidth - widthPx) / 2, 0, widthPx, m_BarHeight);
  m_ProgressImage->drawPartAt(static_cast<std::int16_t>(leftPx), m_BarTopY, source);
}
