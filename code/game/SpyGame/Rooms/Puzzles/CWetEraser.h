#pragma once
// The rag of the wet-paint close-ups. Held on the cursor, it wipes the step pictures under it:
// every wipe lowers the alpha of the pixels where its dither mask holds 1 by the erase amount
// (a fraction of 255). The mask is drawn afresh at each press (about half of the rag's opaque
// pixels, from a seed that rises by 10 each time); a drag wipes along the way, one wipe per
// whole pixel of the longer axis, with the mask of the press.
//
// Positions are the items' own (the mouse's frame); the rag's rectangle at p is (p, the rag's
// size), and a step's pixels are its picture's.
#include "gfx/a_image.h"
#include "kernel/a_types.h"

#include <array>
#include <cstdint>
#include <vector>

class CSpyItem;
class ScopedImageLock;

class CWetEraser {
public:
  CWetEraser(CSpyItem* rag, double eraseAmount);
  virtual ~CWetEraser() = default;

  // A new mask, then one wipe at p on every step the rag overlaps; false without a rag or
  // when it overlaps none.
  bool StartAt(const aVector2& p, const std::vector<CSpyItem*>& steps);
  // Wipes from the last point towards p (not at p), one wipe per whole pixel of the longer
  // axis; nothing without a rag or mask, or when p is the last point. True when some step
  // was wiped.
  bool DragTo(const aVector2& p, const std::vector<CSpyItem*>& steps);
  // The rag at p overlaps some step (edges that only touch do not).
  bool TouchesSteps(const aVector2& p, const std::vector<CSpyItem*>& steps) const;
  // One wipe of the step under the rag at p; false when they do not overlap or the picture
  // cannot be locked. The write lock spans the overlap alone.
  bool EraseOn(const aVector2& p, CSpyItem& step);
  // From the rag's picture (read-only): each opaque pixel, rows from the top, gets 1 when
  // the seeded generator draws 16384 or more. Nothing changes when it cannot be locked.
  void BuildMask();

  // Mask columns of rows; 1 wipes.
  const std::vector<std::vector<std::uint8_t>>& GetMask() const { return m_Mask; }
  std::int32_t GetSeed() const { return m_Seed; }
  const aVector2& GetLastPoint() const { return m_Last; }
  CSpyItem* GetRag() const { return m_Rag; }

private:
  aRect RagRect(const aVector2& p) const;
  // An area of the room in the step's picture.
  static aRect InPicture(const aRect& area, const aRect& stepRect);
  // One wipe of the step's picture area under the rag at p, through a lock that holds it.
  void Wipe(ScopedImageLock& lock, const aVector2& p, const aRect& stepRect, const aRect& inPicture) const;
  // EraseOn every step the rag at p overlaps.
  bool EraseOnAll(const aVector2& p, const std::vector<CSpyItem*>& steps);

  CSpyItem* m_Rag; // not owned
  double m_EraseAmount;
  aVector2 m_Last;
  std::vector<std::vector<std::uint8_t>> m_Mask;
  std::int32_t m_Seed = 0;
  // What one wipe makes of each alpha byte.
  std::array<std::uint8_t, 256> m_Faded{};
};
