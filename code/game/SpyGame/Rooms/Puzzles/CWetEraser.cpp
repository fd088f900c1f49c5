/*
 * Fades paint off step pictures by lowering the alpha of their own pixels in place, where a random
 * mask laid over the rag holds 1. A press enters through StartAt, which draws the mask, wipes once
 * and notes the point; DragTo then reuses that mask and walks on from the noted point, so it does
 * nothing before a press has made a mask. Both end in Wipe, which writes through a picture lock
 * its caller holds. Room rectangles are cut against each other first and then shifted into picture
 * coordinates.
 */
#include "game/SpyGame/Rooms/Puzzles/CWetEraser.h"

#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/Puzzles/ItemPixels.h"
#include "kernel/a_rand.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kSeedStep = 10;

aRect ItemRect(const CSpyItem& item) {
  const aVector2 position = item.GetPosition();
  return aRect(static_cast<int>(position.x), static_cast<int>(position.y), item.GetWidth(), item.GetHeight());
}

} // namespace

// Precondition: m_Rag is set, since it is dereferenced here; StartAt, DragTo and TouchesSteps test
// it first. Fractions of the position are cut off.
aRect CWetEraser::RagRect(const aVector2& p) const {
  return aRect(static_cast<int>(p.x), static_cast<int>(p.y), m_Rag->GetWidth(), m_Rag->GetHeight());
}

bool CWetEraser::TouchesSteps(const aVector2& p, const std::vector<CSpyItem*>& steps) const {
  if (!m_Rag)
    return false;
  const aRect rag = RagRect(p);
  return std::any_of(steps.begin(), steps.end(), [&](const CSpyItem* step) { return rag.intersects(ItemRect(*step)); });
}

void CWetEraser::BuildMask() {
  aImage* image = GetItemImage(m_Rag);
  ScopedImageLock lock(image, nullptr, true);
  if (!lock)
    return;
  const int width = lock.Area().width;
  const int height = lock.Area().height;
  // Indexed column first, then row. Starting from zeros leaves the rag's transparent pixels unable
  // to wipe.
  m_Mask.assign(static_cast<std::size_t>(width), std::vector<std::uint8_t>(static_cast<std::size_t>(height), 0));
  // Seeds run 0, 10, 20 and so on; a failed lock returned above, so it uses none up.
  a_srand(static_cast<std::uint32_t>(m_Seed));
  m_Seed += kSeedStep;
  // Adding 0.5 before the cut to a byte turns a draw of 0.3 of the maximum into 0 and one of 0.5
  // or more into 1.
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
      if (lock.AlphaAt(column, row) > 0)
        m_Mask[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] =
            static_cast<std::uint8_t>(static_cast<double>(a_rand()) / A_RAND_MAX + 0.5);
}

aRect CWetEraser::InPicture(const aRect& area, const aRect& stepRect) {
  return aRect(area.x - stepRect.x, area.y - stepRect.y, area.width, area.height);
}

CWetEraser::CWetEraser(CSpyItem* rag, double eraseAmount) : m_Rag(rag), m_EraseAmount(eraseAmount) {
  // The amount is fixed for the eraser's life, so fading a pixel is one table lookup. With 0.002,
  // alpha 255 aims at 254.49 before AlphaByte makes a byte of it.
  for (int alpha = 0; alpha < 256; ++alpha)
    m_Faded[static_cast<std::size_t>(alpha)] = AlphaByte(alpha / 255.0 - m_EraseAmount);
}

void CWetEraser::Wipe(ScopedImageLock& lock, const aVector2& p, const aRect& stepRect, const aRect& inPicture) const {
  // Where the rag hangs over the step's left or top edge, the mask is entered further in: rag at
  // 90 and step at 100 start at mask column 10.
  const int maskColumn = std::max(static_cast<int>(stepRect.x - p.x), 0);
  const int maskRow = std::max(static_cast<int>(stepRect.y - p.y), 0);
  const aRect& locked = lock.Area();
  for (int j = 0; j < inPicture.height; ++j) {
    std::uint32_t* row = lock.Row(inPicture.y + j);
    if (!row)
      continue;
    const auto maskAt = static_cast<std::size_t>(maskRow + j);
    for (int i = 0; i < inPicture.width; ++i) {
      const auto column = static_cast<std::size_t>(maskColumn + i);
      const int x = inPicture.x + i;
      // The mask has the size of the rag's locked picture, the overlap that of the items, so both
      // indices are checked, as is the column against the locked area.
      if (column >= m_Mask.size() || maskAt >= m_Mask[column].size() || m_Mask[column][maskAt] != 1 ||
          x < locked.x || x >= locked.right())
        continue;
      // Row pointers begin at the locked area's left edge, not at the picture's.
      std::uint32_t& pixel = row[x - locked.x];
      pixel = (pixel & 0x00FFFFFFu) | std::uint32_t{m_Faded[pixel >> 24]} << 24;
    }
  }
}

bool CWetEraser::EraseOn(const aVector2& p, CSpyItem& step) {
  const aRect stepRect = ItemRect(step);
  const aRect overlap = RagRect(p).intersection(stepRect);
  if (overlap.width == 0 || overlap.height == 0)
    return false;
  const aRect inPicture = InPicture(overlap, stepRect);
  ScopedImageLock lock(GetItemImage(&step), &inPicture, false);
  if (!lock)
    return false;
  Wipe(lock, p, stepRect, inPicture);
  return true;
}

bool CWetEraser::EraseOnAll(const aVector2& p, const std::vector<CSpyItem*>& steps) {
  bool wiped = false;
  const aRect rag = RagRect(p);
  // EraseOn stands left of the || so that an earlier success does not short-circuit the remaining
  // steps.
  for (CSpyItem* step : steps)
    if (rag.intersects(ItemRect(*step)))
      wiped = EraseOn(p, *step) || wiped;
  return wiped;
}

bool CWetEraser::StartAt(const aVector2& p, const std::vector<CSpyItem*>& steps) {
  if (!m_Rag)
    return false;
  BuildMask();
  const bool wiped = EraseOnAll(p, steps);
  // Set even when nothing was wiped: a drag may begin off the steps and run onto them.
  m_Last = p;
  return wiped;
}

bool CWetEraser::DragTo(const aVector2& p, const std::vector<CSpyItem*>& steps) {
  if (!m_Rag || m_Mask.empty() || (p.x == m_Last.x && p.y == m_Last.y))
    return false;
  const float dx = p.x - m_Last.x;
  const float dy = p.y - m_Last.y;
  // A move of 3.7 by -8.2 gives 8 wipes. Under one pixel on both axes gives 0, and the n > 0 test
  // below keeps along from dividing by it.
  const int n = std::max(static_cast<int>(std::fabs(dx)), static_cast<int>(std::fabs(dy)));
  const auto along = [&](int i) {
    return aVector2{m_Last.x + dx * static_cast<float>(i) / static_cast<float>(n),
                    m_Last.y + dy * static_cast<float>(i) / static_cast<float>(n)};
  };
  bool wiped = false;
  // Every wipe of the way lies inside the rag's rectangles at its two ends together: each
  // step is locked once over that area, so a drag uploads each step's changes once.
  const aRect way = n > 0 ? RagRect(m_Last).unite(RagRect(along(n - 1))) : aRect();
  for (CSpyItem* step : steps) {
    const aRect stepRect = ItemRect(*step);
    const aRect reached = way.intersection(stepRect);
    if (reached.width == 0 || reached.height == 0)
      continue;
    const aRect inPicture = InPicture(reached, stepRect);
    ScopedImageLock lock(GetItemImage(step), &inPicture, false);
    if (!lock)
      continue;
    // Stops short of p, which becomes the next drag's first point and is wiped then.
    for (int i = 0; i < n; ++i) {
      const aVector2 q = along(i);
      const aRect overlap = RagRect(q).intersection(stepRect);
      if (overlap.width == 0 || overlap.height == 0)
        continue;
      Wipe(lock, q, stepRect, InPicture(overlap, stepRect));
      wiped = true;
    }
  }
  m_Last = p;
  return wiped;
}
