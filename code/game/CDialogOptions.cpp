/*
 * Lets the player change volumes, full screen and tips, using the current profile as the stored
 * truth. Show copies the profile into the controls, and slider events push volumes straight to the
 * sound systems without touching the profile. OnApply copies the controls back, makes the settings
 * live and saves them; OnCancel puts the live volumes back from the profile. Either way the answer
 * is left in m_State. The check boxes have no live effect before apply, so cancelling has nothing
 * to undo for them.
 */
#include "game/CDialogOptions.h"

#include "game/CResManager.h"
#include "game/Profile.h"
#include "game/ProfilesManager.h"
#include "gui/Checkbox.h"
#include "gui/Slider.h"
#include "gui/Widget.h"
#include "kernel/aAmbientSoundSystem.h"
#include "kernel/aApplication.h"
#include "kernel/aDisplay.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"

namespace {

// The group is looked up at each call, so no pointer to it is kept; while there is no such group
// the volume is dropped.
void setEffectsVolume(float volume) {
  if (aSound::aFmodMainChannelsGroup* group = aSound::GetMainChannelsGroup(CDialogOptions::kEffectsGroup))
    group->SetVolume(volume);
}

void setMusicVolume(CResManager* resources, float volume) {
  if (resources)
    resources->GetMusicManager().SetVolume(volume);
}

// A missing slider reads as 0, which is silence. The handlers using this are subscribed to the
// very slider they read.
float positionOf(const GUI::Slider* slider) { return slider ? slider->GetPosition() : 0.f; }

} // namespace

CDialogOptions::~CDialogOptions() = default;

// Null means either no such widget or one of another kind; only the second is logged here. Callers
// therefore test the pointer before use.
GUI::Slider* CDialogOptions::FindSlider(const char* name) const {
  GUI::Widget* widget = FindInWindow(name);
  auto* slider = dynamic_cast<GUI::Slider*>(widget);
  if (widget && !slider)
    a_log("CDialogOptions: widget \"%s\" is not a slider", name);
  return slider;
}

GUI::Checkbox* CDialogOptions::FindCheckbox(const char* name) const {
  GUI::Widget* widget = FindInWindow(name);
  auto* checkbox = dynamic_cast<GUI::Checkbox*>(widget);
  if (widget && !checkbox)
    a_log("CDialogOptions: widget \"%s\" is not a check box", name);
  return checkbox;
}

void CDialogOptions::Create() {
  if (m_State != kNotCreated)
    return;
  m_ResManager = aSingleton<CResManager>::getSingleton();
  m_TestSound = m_ResManager ? m_ResManager->GetSoundManager().GetSound(kTestSound, "") : nullptr;
  m_Window = FindUnderRoot("OptionsMenu");
  if (m_Window)
    m_Window->SetNotifyRender(true);
  BindResult(m_Window, GUI::Widget::EventBeginRender, kShown);
  // The sliders must be found before the subscriptions below, which take these pointers.
  m_SoundVolume = FindSlider("sound_vol");
  m_AmbientVolume = FindSlider("ambient_vol");
  m_MusicVolume = FindSlider("music_vol");
  m_Fullscreen = FindCheckbox("fullscreen");
  m_ShowTips = FindCheckbox("show_tips");

  Subscribe(FindInWindow("btn_apply"), GUI::Widget::EventClick, &CDialogOptions::OnApply);
  Subscribe(m_MusicVolume, GUI::Slider::EventPositionChanged, &CDialogOptions::OnMusicVolume);
  Subscribe(m_SoundVolume, GUI::Slider::EventPositionChanged, &CDialogOptions::OnSoundVolume);
  // The test sound waits for the end of a thumb drag, so it is heard once at the chosen volume and
  // not at each step of the movement.
  Subscribe(m_SoundVolume, GUI::Slider::EventThumbTrackFinished, &CDialogOptions::OnTestSound);
  Subscribe(m_AmbientVolume, GUI::Slider::EventPositionChanged, &CDialogOptions::OnAmbientVolume);
  Subscribe(FindInWindow("btn_cancel"), GUI::Widget::EventClick, &CDialogOptions::OnCancel);
  CDialogBase::Create();
}

bool CDialogOptions::OnMusicVolume(const GUI::EventArgs&) {
  setMusicVolume(m_ResManager, positionOf(m_MusicVolume));
  return true;
}

bool CDialogOptions::OnSoundVolume(const GUI::EventArgs&) {
  setEffectsVolume(positionOf(m_SoundVolume));
  return true;
}

bool CDialogOptions::OnTestSound(const GUI::EventArgs&) {
  if (m_TestSound)
    m_TestSound->Play(false, false);
  return true;
}

bool CDialogOptions::OnAmbientVolume(const GUI::EventArgs&) {
  aAmbientSoundSystem::SetVolume(positionOf(m_AmbientVolume));
  return true;
}

// A control that was not found leaves its profile field as it was, so an incomplete window cannot
// overwrite stored settings with zeros.
bool CDialogOptions::OnApply(const GUI::EventArgs&) {
  Profile& profile = currentProfile();
  if (m_SoundVolume)
    profile.soundVolume = m_SoundVolume->GetPosition();
  if (m_MusicVolume)
    profile.musicVolume = m_MusicVolume->GetPosition();
  if (m_AmbientVolume)
    profile.ambientVolume = m_AmbientVolume->GetPosition();
  if (m_Fullscreen)
    profile.fullScreen = m_Fullscreen->IsChecked();
  if (m_ShowTips)
    profile.showTips = m_ShowTips->IsChecked();
  // The profile must be filled first, as this reads from it. The volumes were mostly live already;
  // the display mode changes only now.
  ApplyProfileSettings();
  if (m_Profiles)
    m_Profiles->SaveAndTell();
  m_State = kApplied;
  return true;
}

// Only a volume whose slider has left the profile's value is set back: with 0.8 stored and the
// slider at 0.3, the live volume returns to 0.8. The sliders themselves stay where they are until
// the next Show resets them.
bool CDialogOptions::OnCancel(const GUI::EventArgs&) {
  const Profile& profile = currentProfile();
  if (m_MusicVolume && profile.musicVolume != m_MusicVolume->GetPosition())
    setMusicVolume(m_ResManager, profile.musicVolume);
  if (m_AmbientVolume && profile.ambientVolume != m_AmbientVolume->GetPosition())
    aAmbientSoundSystem::SetVolume(profile.ambientVolume);
  if (m_SoundVolume && profile.soundVolume != m_SoundVolume->GetPosition())
    setEffectsVolume(profile.soundVolume);
  m_State = kCancelled;
  return true;
}

void CDialogOptions::Show() {
  const Profile& profile = currentProfile();
  if (m_SoundVolume)
    m_SoundVolume->SetPosition(profile.soundVolume);
  if (m_MusicVolume)
    m_MusicVolume->SetPosition(profile.musicVolume);
  if (m_AmbientVolume)
    m_AmbientVolume->SetPosition(profile.ambientVolume);
  if (m_Fullscreen)
    m_Fullscreen->SetChecked(profile.fullScreen);
  if (m_ShowTips)
    m_ShowTips->SetChecked(profile.showTips);
  CDialogBase::Show();
  // Checked at each showing, because whether the mode can be switched may have changed since the
  // last one.
  UpdateFullscreenEnabled();
}

void CDialogOptions::UpdateFullscreenEnabled() {
  if (m_State == kNotCreated || !m_Fullscreen)
    return;
  // With no application to ask, the box is disabled.
  m_Fullscreen->SetEnabled(g_application && g_application->canToggleFullscreen());
}

void CDialogOptions::ApplyProfileSettings() {
  const Profile& profile = currentProfile();
  setEffectsVolume(profile.soundVolume);
  aAmbientSoundSystem::SetVolume(profile.ambientVolume);
  // This can run before Create has stored the manager, for instance to bring a profile's settings
  // live at start, so it falls back to the singleton.
  setMusicVolume(m_ResManager ? m_ResManager : aSingleton<CResManager>::getSingleton(), profile.musicVolume);
  aDisplay* display = g_application ? g_application->getGraphServer() : nullptr;
  // The mode is set only when it differs, so applying a mere volume change leaves the display
  // alone.
  if (display && display->isFullscreen() != profile.fullScreen)
    display->setFullscreen(profile.fullScreen);
}
