/*
 * Takes one block of the credits through its delay, its movement and its end. Finish must supply
 * the settings and the trajectory before Start; Update then counts down the delay, measures the
 * elements, lets the trajectory alter them and places them, and Render draws them only after that.
 * The flags from Update tell the caller when following blocks may start.
 */
#include "game/Credits/UCBlock.h"

#include "gfx/aGraphServer.h"

#include <algorithm>

namespace UC {

Block::Block() : m_GraphServer(aGraphServer::getInstance()) {}

Block::~Block() = default;

void Block::Finish(const BlockSettings& settings, std::unique_ptr<TrajectoryBase> trajectory) {
  m_Settings = settings;
  m_Trajectory = std::move(trajectory);
}

// Clearing the finished flag matters too: Start ignores a finished block until Stop has been
// called.
void Block::Stop() {
  m_Active = 0;
  m_Finished = 0;
}

void Block::Start() {
  if (m_Active || m_Finished)
    return;
  m_Delay = m_Settings.startTime;
  m_Active = 1;
  m_Placed = 0;
  for (auto element = m_Elements.rbegin(); element != m_Elements.rend(); ++element)
    (*element)->Reset();
  Layout();
  if (m_Trajectory) {
    m_Trajectory->SetBlockSize(m_Width, m_Height);
    m_Trajectory->Reset();
  }
}

// As a factor, 1.25 after an element of size 40 gives 40 * 0.25 = 10 pixels, and 1 gives no gap.
float Block::Gap(float size) const {
  return m_Settings.intervalAsPix ? m_Settings.interval : size * (m_Settings.interval - 1.f);
}

void Block::Layout() {
  const bool row = m_Settings.direction == kRow;
  float along = 0.f, across = 0.f;
  for (std::size_t i = 0; i < m_Elements.size(); ++i) {
    float width = 0.f, height = 0.f;
    m_Elements[i]->GetSize(width, height);
    const float size = row ? width : height;
    along += size;
    // No gap follows the last element: two of height 20 at factor 1.5 make a column of 20 + 10 +
    // 20 = 50.
    if (i + 1 < m_Elements.size())
      along += Gap(size);
    across = std::max(across, row ? height : width);
  }
  m_Width = row ? along : across;
  m_Height = row ? across : along;
}

// The trajectory's position is an anchor. Along the layout direction the whole block is aligned to
// it, across it each element by itself: a right-aligned row 100 wide at x 400 starts at 300.
void Block::PlaceElements() {
  float x = 0.f, y = 0.f;
  m_Trajectory->GetPosition(x, y);
  if (m_Settings.direction == kRow) {
    if (m_Settings.alignH == kAlignRight)
      x -= m_Width;
    else if (m_Settings.alignH == kAlignCenter)
      x -= m_Width / 2.f;
    for (const auto& element : m_Elements) {
      float width = 0.f, height = 0.f;
      element->GetSize(width, height);
      float top = y;
      if (m_Settings.alignV == kAlignBottom)
        top -= height;
      else if (m_Settings.alignV == kAlignCenter)
        top -= height / 2.f;
      element->SetPosition(x, top);
      x += width + Gap(width);
    }
    return;
  }
  if (m_Settings.alignV == kAlignBottom)
    y -= m_Height;
  else if (m_Settings.alignV == kAlignCenter)
    y -= m_Height / 2.f;
  for (const auto& element : m_Elements) {
    float width = 0.f, height = 0.f;
    element->GetSize(width, height);
    float left = x;
    if (m_Settings.alignH == kAlignRight)
      left -= width;
    else if (m_Settings.alignH == kAlignCenter)
      left -= width / 2.f;
    element->SetPosition(left, y);
    y += height + Gap(height);
  }
}

int Block::Update(float dt) {
  if (!m_Active)
    return TrajectoryBase::kAlreadyDone;
  if (m_Delay > 0.f) {
    m_Delay -= dt;
    if (m_Delay > 0.f)
      return TrajectoryBase::kRunning;
    // The rest of dt is dropped; movement begins with the next update.
    m_Delay = 0.f;
    return kDelayOver;
  }
  if (!m_Trajectory) {
    m_Active = 0;
    m_Finished = 1;
    return TrajectoryBase::kNextMayStart | TrajectoryBase::kDone;
  }
  for (const auto& element : m_Elements)
    element->Update(dt);
  // Measured again each frame because an element's size can change, as a floating text's does
  // while its copy drifts.
  Layout();
  m_Trajectory->SetBlockSize(m_Width, m_Height);
  const int flags = m_Trajectory->Update(dt);
  for (std::size_t i = 0; i < m_Elements.size(); ++i) {
    ElementBase& element = *m_Elements[i];
    m_Trajectory->SetItemIndex(static_cast<int>(i));
    // Starting from the base colour and angle keeps the trajectory's changes from piling up over
    // the frames.
    element.SetColour(m_Trajectory->ModifyColour(element.GetBaseColour()));
    element.SetAngle(m_Trajectory->ModifyAngle(element.GetBaseAngle()));
    float width = 0.f, height = 0.f;
    element.GetSize(width, height);
    m_Trajectory->ModifySize(width, height);
    element.SetSize(width, height);
  }
  PlaceElements();
  m_Placed = 1;
  if (flags & TrajectoryBase::kDone) {
    m_Active = 0;
    m_Finished = 1;
  }
  return flags;
}

void Block::Render() {
  if (!m_Active || m_Delay > 0.f || !m_Placed)
    return;
  if (m_GraphServer)
    m_GraphServer->setBlendMode(m_Settings.blendMode);
  // Drawn last to first, so earlier elements cover later ones.
  for (auto element = m_Elements.rbegin(); element != m_Elements.rend(); ++element)
    (*element)->Render();
}

} // namespace UC
