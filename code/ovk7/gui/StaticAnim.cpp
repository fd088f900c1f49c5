/*
 * Plays a normal and a disabled frame animation built from one set of script properties.
 * EndFillProperties rebuilds both when a property that shapes them has changed: BuildAnimations
 * works out the mode, frame time, frame count and start frame once, and Cut applies them to each
 * animation that names an image. UpdateSelf advances both, whichever is shown, and Draw picks one
 * by the widget's enabled state. An animation without frames is the sign that there is nothing to
 * draw for that state.
 */
#include "gui/StaticAnim.h"

#include "gfx/a_drawImage.h"
#include "gui/WidgetHost.h"
#include "kernel/a_log.h"
#include "kernel/a_rand.h"
#include "util/a_string.h"

#include <utility>
#include <vector>

namespace GUI {

namespace {

// AnimType is read as at most this many words of at most this many characters.
constexpr std::size_t kModeWords = 3;
constexpr std::size_t kModeWordLength = 49;

} // namespace

StaticAnim::StaticAnim(const std::string& name) : Widget(name) {
  static constexpr std::pair<const char*, Property Slots::*> kProperties[] = {
      {"AnimType", &Slots::animType},         {"NumFrames", &Slots::numFrames},
      {"FrameSize", &Slots::frameSize},       {"FPS", &Slots::fps},
      {"StartFrame", &Slots::startFrame},     {"NormalImage", &Slots::normalImage},
      {"NormalRect", &Slots::normalRect},     {"DisabledImage", &Slots::disabledImage},
      {"DisabledRect", &Slots::disabledRect}, {"Color", &Slots::color},
      {"RotAngle", &Slots::rotAngle},         {"RotCenter", &Slots::rotCenter},
  };
  static const PropertyTable kTable(kProperties);
  AddProperties(kTable, &m_slots);
}

std::int32_t StaticAnim::ModeFromWords(const std::string& words) {
  std::vector<std::string> split;
  a_split(words, split, " \t");
  // Looping is the default, and each word touches only its own flag: "noloop back" clears LOOP and
  // leaves BACKWARDS alone, in either order.
  std::int32_t mode = aAnim::LOOP;
  for (std::size_t i = 0; i < split.size() && i < kModeWords; ++i) {
    const std::string word = split[i].substr(0, kModeWordLength);
    if (a_iequals(word, "noloop"))
      mode &= ~aAnim::LOOP;
    else if (a_iequals(word, "back"))
      mode |= aAnim::BACKWARDS;
    else if (a_iequals(word, "pingpong"))
      mode |= aAnim::PINGPONG;
  }
  return mode;
}

// Colour and rotation are left out on purpose of this list: rebuilding for them would restart the
// animation, perhaps at another random frame.
bool StaticAnim::AnimationChanged() const {
  for (const Property* slot :
       {&m_slots.animType, &m_slots.numFrames, &m_slots.frameSize, &m_slots.fps, &m_slots.startFrame,
        &m_slots.normalImage, &m_slots.normalRect, &m_slots.disabledImage, &m_slots.disabledRect})
    if (slot->IsChanged())
      return true;
  return false;
}

void StaticAnim::EndFillProperties() {
  Widget::EndFillProperties();
  if (AnimationChanged())
    BuildAnimations();
  if (m_slots.color.IsChanged())
    m_color = Color::FromArgb(m_slots.color.AsHex());
  m_rotation.Read(m_slots.rotAngle, m_slots.rotCenter);
  // The frame size is known only after the animations are cut, so this comes after
  // BuildAnimations.
  if (GetWidth() == 0)
    SetWidth(m_normal.getFrameWidth());
  if (GetHeight() == 0)
    SetHeight(m_normal.getFrameHeight());
}

void StaticAnim::BuildAnimations() {
  const std::int32_t mode = ModeFromWords(m_slots.animType.GetValue());
  const float fps = m_slots.fps.GetValue().empty() ? kDefaultFps : m_slots.fps.AsFloat();
  // A frame rate of 0 (or below) holds the start frame: scripts use it for a still picked
  // from the grid. Its frame time never runs out, and nothing is divided by zero.
  aAnim::RateCheck check = aAnim::RateCheck::Ok;
  const float frameTime = aAnim::frameTimeOfRate(fps, check);
  if (check == aAnim::RateCheck::Held)
    a_log("StaticAnim '%s': frame rate %g; the start frame is held", GetName().c_str(), static_cast<double>(fps));
  else if (check == aAnim::RateCheck::Capped)
    a_log("StaticAnim '%s': frame rate %g; %g is used", GetName().c_str(), static_cast<double>(fps),
          static_cast<double>(aAnim::kMaxFramesPerSecond));
  int frames = m_slots.numFrames.GetValue().empty() ? 1 : m_slots.numFrames.AsInt();
  // Capped before the start frame is chosen, so that a random start falls among the frames that
  // are cut.
  if (frames > aSprite::kMaxFrames) {
    a_log("StaticAnim '%s': %i frames; only %i are cut", GetName().c_str(), frames, aSprite::kMaxFrames);
    frames = aSprite::kMaxFrames;
  }
  float frameWidth = 1.f, frameHeight = 1.f;
  if (!m_slots.frameSize.GetValue().empty())
    m_slots.frameSize.AsFloat2(frameWidth, frameHeight);
  // Drawn even when StartFrame is given, so that the random sequence does not depend on it.
  const int random = a_rand();
  // Cleared before the early return and before the image names are checked, so a state that no
  // longer has an image keeps no old frames.
  m_normal.clearFrames();
  m_disabled.clearFrames();
  // This also keeps a count of 0 away from the remainder below, which would divide by zero.
  if (frames < 1) {
    a_log("StaticAnim '%s': %i frames; the animation is left empty", GetName().c_str(), frames);
    return;
  }
  // One start frame serves both animations: with 8 frames a random draw of 21 starts them at frame
  // 5.
  const int startFrame = m_slots.startFrame.GetValue().empty() ? random % frames : m_slots.startFrame.AsInt();
  const std::pair<aAnim*, std::pair<const Property*, const Property*>> anims[] = {
      {&m_normal, {&m_slots.normalImage, &m_slots.normalRect}},
      {&m_disabled, {&m_slots.disabledImage, &m_slots.disabledRect}},
  };
  for (const auto& [anim, slots] : anims)
    if (!slots.first->GetValue().empty())
      Cut(*anim, *slots.first, *slots.second, a_truncTo<std::int16_t>(frameWidth), a_truncTo<std::int16_t>(frameHeight),
          frames, frameTime, mode, startFrame);
}

void StaticAnim::Cut(aAnim& anim, const Property& imageSlot, const Property& rectSlot, int frameWidth, int frameHeight,
                     int frames, float frameTime, std::int32_t mode, int startFrame) {
  WidgetHost* host = WidgetHost::Get();
  const aImage* image = host ? host->GetImage(imageSlot.GetValue()) : nullptr;
  const aRect area = rectSlot.AsRect();
  // An empty rectangle property is passed as null, not as the rectangle AsRect makes of empty
  // text. Without a host the image is null too.
  anim.setFramesGrid(image, rectSlot.GetValue().empty() ? nullptr : &area, frameWidth, frameHeight, frames);
  anim.setFrameTime(frameTime);
  anim.setMode(mode);
  anim.setFrame(startFrame, 0);
  anim.play();
}

void StaticAnim::UpdateSelf(float dt) {
  Widget::UpdateSelf(dt);
  // Pausing stops only the two animations; the base widget has already had its update.
  if (m_paused)
    return;
  m_normal.update(dt);
  m_disabled.update(dt);
}

void StaticAnim::Draw() {
  const float alpha = GetAlpha(false);
  const aVector2* centre = m_rotation.Centre();
  const float angle = m_rotation.Radians();
  // A disabled widget without a disabled animation falls through to the normal one. The disabled
  // one is drawn in white, so the Color property does not tint it.
  if (!IsEnabled(false) && m_disabled.getFrameCount() > 0) {
    drawSpriteStretched(&m_disabled, GetAbsoluteRect(), WhiteWithAlpha(alpha), angle, centre);
    return;
  }
  if (m_normal.getFrameCount() == 0)
    return;
  Color tint = m_color;
  // The widget's alpha replaces the colour's own: a Color of 80FF0000 on a widget with alpha 1
  // draws opaque red.
  tint.a = alpha;
  drawSpriteStretched(&m_normal, GetAbsoluteRect(), tint.ToArgb(), angle, centre);
}

} // namespace GUI
