/*
 * Shows a circular part of a picture by switching pixels between two prepared forms, revealed and
 * hidden, and copying the result into the texture. Init reads the texture once and builds the
 * buffers; after that RevealAt changes only m_Current, and Upload brings the change to the
 * texture. Upload belongs after each RevealAt, because the next RevealAt starts by clearing the
 * dirty flag.
 */
#include "game/SpyGame/Rooms/cRevealMask.h"

#include "gfx/a_image.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kAlphaMask = 0xFF000000u;
constexpr int kAlphaShift = 24;

std::uint32_t WithAlphaLowered(std::uint32_t argb, std::uint8_t reduction) {
  const std::uint32_t alpha = argb >> kAlphaShift;
  // The alpha is unsigned, so it is compared first and cannot wrap: 0xFF less 0x40 gives 0xBF,
  // while 0x30 less 0x40 gives 0.
  const std::uint32_t lowered = alpha > reduction ? alpha - reduction : 0u;
  return (argb & ~kAlphaMask) | lowered << kAlphaShift;
}

std::uint32_t Hidden(std::uint32_t argb) { return argb & ~kAlphaMask; }

} // namespace

bool cRevealMask::Init(aImage* image, std::uint8_t reduction, float left, float top) {
  aImage::LockInfo info;
  if (!image || !image->lock(info, nullptr, true))
    return false;
  m_Image = image;
  m_Width = info.rect.width;
  m_Height = info.rect.height;
  auto initial = std::make_shared<Pixels>(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height));
  for (int row = 0; row < m_Height; ++row) {
    // The pitch counts pixels, not bytes, and may exceed the width, so rows are copied singly into
    // a buffer without gaps.
    const std::uint32_t* from = info.pixels + static_cast<std::ptrdiff_t>(row) * info.pitch;
    std::copy(from, from + m_Width, initial->begin() + static_cast<std::ptrdiff_t>(row) * m_Width);
  }
  // Released before Upload below, which locks the image again for writing.
  image->unlock();
  m_Initial = initial;
  m_Revealed = std::make_shared<Pixels>(*initial);
  m_Current = std::make_shared<Pixels>(*initial);
  std::transform(m_Revealed->begin(), m_Revealed->end(), m_Revealed->begin(),
                 [reduction](std::uint32_t argb) { return WithAlphaLowered(argb, reduction); });
  std::transform(m_Current->begin(), m_Current->end(), m_Current->begin(), Hidden);
  m_Left = left;
  m_Top = top;
  m_Dirty = true;
  Upload();
  return true;
}

void cRevealMask::RevealAt(float x, float y, float radius) {
  m_Dirty = false;
  if (!m_Current)
    return;
  // Squared distances against the squared radius: the same circle without a square root per
  // pixel. No pixel lies inside a circle whose radius is not above 0.
  const float radiusSquared = radius > 0.f ? radius * radius : -1.f;
  Pixels& current = *m_Current;
  const Pixels& revealed = *m_Revealed;
  for (int row = 0; row < m_Height; ++row) {
    const float dy = m_Top + static_cast<float>(row) - y;
    const float dySquared = dy * dy;
    const std::size_t rowStart = static_cast<std::size_t>(row) * static_cast<std::size_t>(m_Width);
    for (int column = 0; column < m_Width; ++column) {
      const float dx = m_Left + static_cast<float>(column) - x;
      const std::size_t at = rowStart + static_cast<std::size_t>(column);
      // The edge is outside: a pixel 3 across and 4 down from the point has 25, which is shown at
      // radius 6 but not at radius 5.
      if (dx * dx + dySquared < radiusSquared) {
        if (current[at] != revealed[at]) {
          current[at] = revealed[at];
          m_Dirty = true;
        }
      } else if (current[at] == revealed[at]) {
        // Equality with the revealed pixel marks one shown earlier; hiding clears its alpha and
        // keeps its colour.
        current[at] = Hidden(current[at]);
        m_Dirty = true;
      }
    }
  }
}

bool cRevealMask::WriteTexture(const Pixels& pixels) {
  aImage::LockInfo info;
  if (!m_Image || !m_Image->lock(info, nullptr, false))
    return false;
  // The smaller size of the two keeps the copy inside both the buffer and the locked area.
  const int width = std::min<int>(m_Width, info.rect.width);
  const int height = std::min<int>(m_Height, info.rect.height);
  for (int row = 0; row < height; ++row) {
    const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(row) * m_Width;
    std::copy(from, from + width, info.pixels + static_cast<std::ptrdiff_t>(row) * info.pitch);
  }
  m_Image->unlock();
  return true;
}

void cRevealMask::Upload() {
  if (m_Dirty && m_Current)
    WriteTexture(*m_Current);
  m_Dirty = false;
}

void cRevealMask::Restore() {
  // Neither m_Current nor the dirty flag changes, so the full picture stays until the next write
  // to the texture.
  if (m_Initial)
    WriteTexture(*m_Initial);
}

void cRevealMask::HideAll() {
  if (!m_Current)
    return;
  std::transform(m_Current->begin(), m_Current->end(), m_Current->begin(), Hidden);
  // Written directly, whatever the dirty flag says.
  WriteTexture(*m_Current);
}
