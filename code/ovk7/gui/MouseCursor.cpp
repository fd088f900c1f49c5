/*
 * Turns the property slots of a cursor into an animated sprite and hands that sprite to the input
 * server on request. EndFillProperties expects the slots to be filled: it works out the tick
 * length, lets CutFrames rebuild the sprite, then applies the hot spot. Show records its state in
 * m_shown, which SetHotSpot reads to decide whether the input server must be told again. Without
 * an application there is no input server, and only the stored state changes.
 */
#include "gui/MouseCursor.h"

#include "gui/WidgetHost.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "kernel/a_log.h"

#include <utility>

namespace GUI {

namespace {

constexpr int kDefaultFrames = 1;
constexpr float kDefaultFps = 40.f;

aInputServer* inputServer() { return g_application ? g_application->getInputServer() : nullptr; }

// Truncated toward zero and bounded to 16 bits first: a float beyond the int range (or not
// a number) has no int value.
int truncateBounded(float value) {
  // Written as a negated comparison so that NaN, which fails every comparison, also ends here and
  // gives -32768.
  if (!(value > -32768.f))
    return -32768;
  if (value > 32767.f)
    return 32767;
  return static_cast<int>(value);
}

} // namespace

MouseCursor::MouseCursor() {
  static constexpr std::pair<const char*, Property Slots::*> kProperties[] = {
      {"NumFrames", &Slots::numFrames}, {"FrameSize", &Slots::frameSize}, {"FPS", &Slots::fps},
      {"Image", &Slots::image},         {"ImageRect", &Slots::imageRect}, {"HotSpot", &Slots::hotSpot},
  };
  // Built once and shared by all cursors; the member pointers are resolved against each cursor's
  // own m_slots.
  static const PropertyTable kTable(kProperties);
  AddProperties(kTable, &m_slots);
}

void MouseCursor::EndFillProperties() {
  const int frames = m_slots.numFrames.IsChanged() ? m_slots.numFrames.AsInt() : kDefaultFrames;
  const float fps = m_slots.fps.IsChanged() ? m_slots.fps.AsFloat() : kDefaultFps;
  aAnim::RateCheck check = aAnim::RateCheck::Ok;
  const float frameTime = aAnim::frameTimeOfRate(fps, check);
  if (check == aAnim::RateCheck::Held)
    a_log("MouseCursor::EndFillProperties - invalid FPS = '%s'", m_slots.fps.GetValue().c_str());
  else if (check == aAnim::RateCheck::Capped)
    a_log("MouseCursor::EndFillProperties - FPS = '%s' capped at %g", m_slots.fps.GetValue().c_str(),
          static_cast<double>(aAnim::kMaxFramesPerSecond));
  float frameWidth = 1.f, frameHeight = 1.f;
  if (m_slots.frameSize.IsChanged())
    m_slots.frameSize.AsFloat2(frameWidth, frameHeight);
  // Without an Image the sprite keeps the frames it had.
  if (m_slots.image.IsChanged())
    CutFrames(frames, frameTime, frameWidth, frameHeight);
  // Comes after the cutting because SetHotSpot shows a shown cursor again, and Show picks sprite
  // or arrow by the new frame count.
  if (m_slots.hotSpot.IsChanged()) {
    float x = 0.f, y = 0.f;
    m_slots.hotSpot.AsFloat2(x, y);
    SetHotSpot(truncateBounded(x), truncateBounded(y));
  }
}

void MouseCursor::CutFrames(int frames, float frameTime, float frameWidth, float frameHeight) {
  // Cleared before any check, so each early return below leaves an empty sprite, for which Show
  // falls back to the system arrow.
  m_sprite.clearFrames();
  WidgetHost* host = WidgetHost::Get();
  const aImage* image = host ? host->GetImage(m_slots.image.GetValue()) : nullptr;
  if (!image)
    return;
  if (frames < 1 || frames > kMaxFrames) {
    a_log("MouseCursor::EndFillProperties - invalid NumFrames = '%s'", m_slots.numFrames.GetValue().c_str());
    return;
  }
  const bool hasArea = m_slots.imageRect.IsChanged();
  const aRect area = hasArea ? m_slots.imageRect.AsRect() : aRect();
  const int width = truncateBounded(frameWidth);
  const int height = truncateBounded(frameHeight);
  const int available = hasArea ? area.width : image->getWidth();
  // The width test comes first and guards the division. An area 64 wide with frames 20 wide gives
  // 3 columns; frames 100 wide give 0 and are refused.
  if (width < 1 || height < 1 || available / width < 1) {
    a_log("MouseCursor::EndFillProperties - invalid FrameSize = '%s'", m_slots.frameSize.GetValue().c_str());
    return;
  }
  m_sprite.setFramesGrid(image, hasArea ? &area : nullptr, width, height, frames);
  m_sprite.setFrameTime(frameTime);
}

void MouseCursor::Show(bool on) {
  // Stored even when there is no input server, so IsShown reports the last request.
  m_shown = on;
  aInputServer* input = inputServer();
  if (!input)
    return;
  if (on && m_sprite.getFrameCount() > 0) {
    // The input server takes the sprite of its previous call as a request to drop the
    // custom cursor; clearing first makes showing the same cursor again (a new hot spot, a
    // repeated Show) keep it on screen.
    input->setCursorImage(nullptr, 0, 0);
    input->setCursorImage(&m_sprite, m_hotSpotX, m_hotSpotY);
  } else if (on) {
    input->setSystemCursor(platform::SystemCursor::Arrow);
  } else {
    input->setCursorImage(nullptr, 0, 0);
  }
}

void MouseCursor::SetHotSpot(int x, int y) {
  m_hotSpotX = x;
  m_hotSpotY = y;
  if (m_shown)
    Show(true);
}

} // namespace GUI
