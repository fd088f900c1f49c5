#pragma once
// A frame animation cut from a grid in an image, stretched over the widget, tinted and
// rotated, with a second animation for the disabled state. It starts playing as soon as its
// properties are applied, from StartFrame or else from a random frame.
#include "gfx/a_anim.h"
#include "gui/Color.h"
#include "gui/Rotation.h"
#include "gui/Widget.h"

namespace GUI {

class StaticAnim : public Widget {
public:
  static constexpr float kDefaultFps = 40.f;

  explicit StaticAnim(const std::string& name);

  // After the widget's own: when any animation property changed, both animations are cut
  // anew and started; then the colour and the rotation; a widget width or height of 0 takes
  // the normal animation's frame size. A frame rate not above 0 is logged and holds the
  // start frame, one above aAnim::kMaxFramesPerSecond is logged and capped; fewer than one
  // frame is logged and leaves both animations empty.
  void EndFillProperties() override;
  std::string GetClassName() const override { return "StaticAnim"; }
  bool IsKindOf(const std::string& className) const override { return className == "StaticAnim"; }
  void Draw() override;
  // Both animations advance unless paused.
  void UpdateSelf(float dt) override;

  const aAnim& GetNormalAnim() const { return m_normal; }
  const aAnim& GetDisabledAnim() const { return m_disabled; }
  bool IsPaused() const { return m_paused; }
  void SetPaused(bool paused) { m_paused = paused; }

  // The aAnim mode of an AnimType value: loop unless "noloop"; "back" and "pingpong" add
  // their flags; other words change nothing. Only the first three words count.
  static std::int32_t ModeFromWords(const std::string& words);

private:
  struct Slots {
    Property animType, numFrames, frameSize, fps, startFrame, normalImage, normalRect, disabledImage, disabledRect,
        color, rotAngle, rotCenter;
  } m_slots;

  bool AnimationChanged() const;
  void BuildAnimations();
  void Cut(aAnim& anim, const Property& imageSlot, const Property& rectSlot, int frameWidth, int frameHeight,
           int frames, float frameTime, std::int32_t mode, int startFrame);

  aAnim m_normal;
  aAnim m_disabled;
  bool m_paused = false;
  Color m_color;
  Rotation m_rotation;
};

} // namespace GUI
