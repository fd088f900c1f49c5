/*
 * Reads and changes the pixels of item pictures through a scoped lock, and moves their alpha
 * channel to and from save records. ScopedImageLock takes picture coordinates and converts them to
 * the locked area's own; PixelCopy uses it to take a picture and locks the image directly to put
 * one back. Both kinds of alpha block, from a picture or from a copy, pass through the same two
 * helpers, which hold the values as floats. Loading accepts or rejects the whole block before it
 * touches a pixel.
 */
#include "game/SpyGame/Rooms/Puzzles/ItemPixels.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/Objects/CSpyObjImage.h"
#include "game/SpyGame/Rooms/KitSave.h"

#include <algorithm>
#include <cmath>
#include <cstring>

aImage* GetItemImage(const CSpyItem* item) {
  const auto* object = item ? dynamic_cast<const CSpyObjImage*>(item->GetMainObject()) : nullptr;
  return object ? object->GetImage() : nullptr;
}

// m_Image is set only once the lock has succeeded, so a non-null m_Image means there is a lock to
// undo. A null image, an empty area or a failed lock leaves an object that tests false and whose
// accessors do nothing.
ScopedImageLock::ScopedImageLock(aImage* image, const aRect* area, bool readOnly) {
  if (!image)
    return;
  aRect wanted(0, 0, image->getWidth(), image->getHeight());
  if (area)
    wanted = wanted.intersection(*area);
  if (wanted.width == 0 || wanted.height == 0)
    return;
  if (image->lock(m_Info, &wanted, readOnly))
    m_Image = image;
}

// Clearing m_Image makes a second call, including the one from the destructor, do nothing.
void ScopedImageLock::Release() {
  if (m_Image)
    m_Image->unlock();
  m_Image = nullptr;
}

bool ScopedImageLock::Inside(int x, int y) const { return m_Image && m_Info.rect.contains(x, y); }

int ScopedImageLock::AlphaAt(int x, int y) const {
  return Inside(x, y) ? static_cast<int>(ColorAt(x, y) >> 24) : -1;
}

std::uint32_t ScopedImageLock::ColorAt(int x, int y) const {
  if (!Inside(x, y))
    return 0;
  // The locked pixels count from the area's corner: with an area starting at x = 10, picture
  // column 12 is column 2 of the lock.
  return m_Info.GetColorAt(x - m_Info.rect.x, y - m_Info.rect.y);
}

std::uint32_t* ScopedImageLock::Row(int y) {
  if (!m_Image || y < m_Info.rect.y || y >= m_Info.rect.bottom())
    return nullptr;
  // The pitch is added to a 32-bit pixel pointer, so it counts pixels and not bytes.
  return m_Info.pixels + static_cast<std::ptrdiff_t>(y - m_Info.rect.y) * m_Info.pitch;
}

void ScopedImageLock::SetAlphaAt(int x, int y, std::uint8_t alpha) {
  if (!Inside(x, y))
    return;
  const std::uint32_t colour = ColorAt(x, y) & 0x00FFFFFFu;
  m_Info.SetColorAt(x - m_Info.rect.x, y - m_Info.rect.y, colour | std::uint32_t{alpha} << 24);
}

PixelCopy PixelCopy::Of(aImage* image) {
  PixelCopy copy;
  ScopedImageLock lock(image, nullptr, true);
  if (!lock)
    return copy;
  copy.width = lock.Area().width;
  copy.height = lock.Area().height;
  copy.pixels.resize(static_cast<std::size_t>(copy.width) * copy.height);
  for (int y = 0; y < copy.height; ++y)
    for (int x = 0; x < copy.width; ++x)
      copy.pixels[static_cast<std::size_t>(y) * copy.width + x] = lock.ColorAt(x, y);
  return copy;
}

bool PixelCopy::WriteInto(aImage* image) const {
  if (!image)
    return false;
  // Only the top left part that both have is written. An empty copy shares nothing and reports
  // success without locking.
  const aRect shared(0, 0, std::min(width, image->getWidth()), std::min(height, image->getHeight()));
  if (shared.width == 0 || shared.height == 0)
    return true;
  aImage::LockInfo info;
  if (!image->lock(info, &shared, false))
    return false;
  // The source row is stepped by the copy's own width, not the shared one, so a copy wider than
  // the picture still reads the right rows.
  for (int y = 0; y < shared.height; ++y)
    for (int x = 0; x < shared.width; ++x)
      info.SetColorAt(x, y, pixels[static_cast<std::size_t>(y) * width + x]);
  image->unlock();
  return true;
}

std::uint8_t AlphaByte(double fraction) {
  if (fraction >= 1.0)
    return 255;
  if (!(fraction > 0.0)) // 0 or less, or not a number
    return 0;
  // Adding 0.5 rounds to the nearest byte, so a saved alpha comes back unchanged: 128 is stored as
  // about 0.50196, which gives 128.5 here and truncates to 128.
  return static_cast<std::uint8_t>(fraction * 255.0 + 0.5);
}

namespace {

// The floats go out as their raw memory bytes, and LoadAlphas copies them back the same way.
void SaveAlphas(SaveWriter& out, const std::vector<float>& alphas) {
  SaveRleBlock(out, reinterpret_cast<const std::uint8_t*>(alphas.data()), alphas.size() * sizeof(float));
}

// The block's values when it holds exactly count of them; nothing for another size. A value
// that is not a finite number is a damaged block: the reader fails.
bool LoadAlphas(SaveReader& in, std::size_t count, std::vector<float>& alphas) {
  std::vector<std::uint8_t> bytes;
  if (!LoadRleBlock(in, bytes))
    return false;
  // Another size leaves alphas as the caller passed it, empty in both uses, and still returns
  // true; the callers take empty as nothing to apply.
  if (bytes.size() == count * sizeof(float)) {
    alphas.resize(count);
    std::memcpy(alphas.data(), bytes.data(), bytes.size());
  }
  if (!std::all_of(alphas.begin(), alphas.end(), [](float alpha) { return std::isfinite(alpha); })) {
    alphas.clear();
    in.fail();
    return false;
  }
  return true;
}

} // namespace

void SaveAlphaBlock(SaveWriter& out, aImage* image) {
  ScopedImageLock lock(image, nullptr, true);
  if (!lock)
    return;
  std::vector<float> alphas;
  alphas.reserve(static_cast<std::size_t>(lock.Area().width) * lock.Area().height);
  for (int y = 0; y < lock.Area().height; ++y)
    for (int x = 0; x < lock.Area().width; ++x)
      alphas.push_back(static_cast<float>(lock.AlphaAt(x, y)) / 255.f);
  SaveAlphas(out, alphas);
}

void SaveAlphaBlock(SaveWriter& out, const PixelCopy& copy) {
  std::vector<float> alphas;
  alphas.reserve(copy.pixels.size());
  for (const std::uint32_t pixel : copy.pixels)
    alphas.push_back(static_cast<float>(pixel >> 24) / 255.f);
  SaveAlphas(out, alphas);
}

bool LoadAlphaBlock(SaveReader& in, aImage* image) {
  const int width = image ? image->getWidth() : 0;
  const int height = image ? image->getHeight() : 0;
  std::vector<float> alphas;
  // A null image expects 0 values, but its block is still read, so the reader moves past it.
  if (!LoadAlphas(in, static_cast<std::size_t>(width) * height, alphas))
    return false;
  if (alphas.empty())
    return true;
  // The write lock is taken only after the block has been accepted. If it fails, the loop ends at
  // once and the result is still true, since the record itself was good.
  ScopedImageLock lock(image, nullptr, false);
  for (int y = 0; lock && y < height; ++y)
    for (int x = 0; x < width; ++x)
      lock.SetAlphaAt(x, y, AlphaByte(alphas[static_cast<std::size_t>(y) * width + x]));
  return true;
}

bool LoadAlphaBlock(SaveReader& in, PixelCopy& copy) {
  std::vector<float> alphas;
  if (!LoadAlphas(in, copy.pixels.size(), alphas))
    return false;
  for (std::size_t at = 0; at < alphas.size(); ++at)
    copy.pixels[at] = (copy.pixels[at] & 0x00FFFFFFu) | std::uint32_t{AlphaByte(alphas[at])} << 24;
  return true;
}
