/*
 * Cross-fades one side of a conversation between a coloured and a grey photo with their name
 * plates. SetSpeaking and SetSilent choose the photo that fades in as m_Fading, UpdateFade raises
 * its alpha step by step, and ApplyFade sets the other three widgets from it. A null m_Fading
 * means that no fade runs.
 */
#include "game/SpyGame/Dialogs/CDialogPortrait.h"

#include "game/CDialogBase.h"
#include "game/CResManager.h"
#include "gui/Widget.h"
#include "kernel/a_log.h"

#include <algorithm>

namespace {

// Portraits and name plates of conversations are in this image group.
constexpr const char* kImageGroup = "PhoneRings";

GUI::Widget* findPart(GUI::Widget* window, const std::string& name) {
  GUI::Widget* widget = window ? window->FindChild(name, true) : nullptr;
  if (!widget)
    a_log("CDialogPortrait::Init(). Widget '%s' not found", name.c_str());
  return widget;
}

void showImage(GUI::Widget* widget, const std::string& name) {
  if (!widget)
    return;
  CResManager* resources = aSingleton<CResManager>::getSingleton();
  CDialogBase::SetWidgetImage(widget, resources ? resources->GetImageManager().GetImage(name, kImageGroup) : nullptr);
}

void setAlpha(GUI::Widget* widget, float alpha) {
  if (widget)
    widget->SetAlpha(alpha);
}

} // namespace

void CDialogPortrait::Init(GUI::Widget* window, const std::string& side) {
  m_Side = side;
  m_Photo = findPart(window, side + "PersPhoto");
  m_PhotoGray = findPart(window, side + "PersPhotoGray");
  m_Name = findPart(window, side + "PersName");
  m_NameGray = findPart(window, side + "PersNameGray");
  // A fade left from an earlier window must not go on with that window's widget.
  m_Fading = nullptr;
}

void CDialogPortrait::SetSpeaking(const std::string& name, bool animate) {
  m_Speaking = true;
  m_Fading = m_Photo;
  // Just the coloured pair gets new images; the grey pair keeps its last ones while it fades out.
  showImage(m_Photo, name + "_" + m_Side + "_1");
  showImage(m_Name, name + "_name");
  if (!animate)
    FinishFade();
}

void CDialogPortrait::SetSilent(const std::string& name, bool animate) {
  m_Speaking = false;
  m_Fading = m_PhotoGray;
  showImage(m_PhotoGray, name + "_" + m_Side + "_0");
  showImage(m_NameGray, name + "_name_gray");
  if (!animate)
    FinishFade();
}

void CDialogPortrait::ApplyFade(float alpha) {
  if (m_Speaking) {
    setAlpha(m_PhotoGray, 1.f - alpha);
    setAlpha(m_NameGray, 1.f - alpha);
    setAlpha(m_Name, alpha);
  } else {
    setAlpha(m_Photo, 1.f - alpha);
    setAlpha(m_Name, 1.f - alpha);
    setAlpha(m_NameGray, alpha);
  }
}

void CDialogPortrait::UpdateFade(float dt) {
  if (!m_Fading)
    return;
  // The fade starts from the widget's present alpha, so a turn halfway does not jump: if the grey
  // photo had reached 0.3, the coloured one stands at 0.7 and needs another tenth of a second.
  const float alpha = std::min(m_Fading->GetAlpha(true) + dt * kFadeSpeed, 1.f);
  m_Fading->SetAlpha(alpha);
  ApplyFade(alpha);
  if (alpha >= 1.f)
    m_Fading = nullptr;
}

void CDialogPortrait::FinishFade() {
  if (!m_Fading)
    return;
  m_Fading->SetAlpha(1.f);
  ApplyFade(1.f);
  m_Fading = nullptr;
}

void CDialogPortrait::ClearPhotos() {
  // The alphas, the name plates and a running fade stay as they are.
  CDialogBase::SetWidgetImage(m_Photo, nullptr);
  CDialogBase::SetWidgetImage(m_PhotoGray, nullptr);
}

float CDialogPortrait::GetFadingAlpha() const { return m_Fading ? m_Fading->GetAlpha(true) : 1.f; }
