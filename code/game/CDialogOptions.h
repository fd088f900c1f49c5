#pragma once
// The options dialog: the window "OptionsMenu" with the effects, music and ambient volume
// sliders (heard live while they move), the full-screen and tips check boxes, apply (stored
// in the current profile and written to the profile file) and cancel (the live volumes go
// back to the profile's).
#include "game/CDialogBase.h"

class CResManager;
class ProfilesManager;
class aSound;
namespace GUI {
class Checkbox;
class Slider;
} // namespace GUI

class CDialogOptions : public CDialogBase {
public:
  static constexpr std::int32_t kCancelled = 3;
  static constexpr std::int32_t kApplied = 4;
  static constexpr const char* kTestSound = "test_volume";
  // The main channel group of the sound effects.
  static constexpr const char* kEffectsGroup = "~SFX~";

  CDialogOptions() = default;
  ~CDialogOptions() override;

  void Create() override;
  // The controls take the current profile's values (the live volumes follow), then the
  // dialog shows.
  void Show() override;

  // The current profile's volumes and display mode become live.
  void ApplyProfileSettings();
  // The full-screen box is enabled exactly when the application may switch the mode now.
  void UpdateFullscreenEnabled();
  // The profiles that apply writes, telling a failure; none: apply changes the current
  // profile alone.
  void SetProfiles(ProfilesManager* profiles) { m_Profiles = profiles; }

private:
  bool OnMusicVolume(const GUI::EventArgs& args);
  bool OnSoundVolume(const GUI::EventArgs& args);
  bool OnTestSound(const GUI::EventArgs& args);
  bool OnAmbientVolume(const GUI::EventArgs& args);
  bool OnApply(const GUI::EventArgs& args);
  bool OnCancel(const GUI::EventArgs& args);
  GUI::Slider* FindSlider(const char* name) const;
  GUI::Checkbox* FindCheckbox(const char* name) const;

  CResManager* m_ResManager = nullptr;
  ProfilesManager* m_Profiles = nullptr;
  aSound* m_TestSound = nullptr; // owned by the sound manager
  GUI::Slider* m_SoundVolume = nullptr;
  GUI::Slider* m_AmbientVolume = nullptr;
  GUI::Slider* m_MusicVolume = nullptr;
  GUI::Checkbox* m_Fullscreen = nullptr;
  GUI::Checkbox* m_ShowTips = nullptr;
};
