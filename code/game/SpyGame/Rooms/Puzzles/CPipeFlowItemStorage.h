#pragma once
// The liquid of the pipe-flow room. The pipes are split into numbered pieces; each piece has
// a hider item "#N_SLUSH_HIDER<k>" whose picture covers the liquid drawn beneath it, and a
// walls item "#N_WALLS<k>" whose picture is opaque on the walls where liquid may not pass
// between pieces. The hider's alpha channel is the whole fill state: alpha 0 is reached
// (also where it was transparent from the start), anything else is not. Each piece keeps a
// front of points from which the liquid spreads one random share of the neighbours per step;
// points leaving a piece are offered to the others through IPipeFlowStorage. Closed valve
// entries (CLockPairs) hold the front until the liquid has reached their valve.
//
// Points are in the room's own pixels (see CLockPairs.h); a piece's picture pixel of a point
// is the point less the item's position, cut toward zero. Every test locks the picture it
// reads, read-only, for the area it reads; a fill locks for writing only around the point.
#include "game/SpyGame/Rooms/Puzzles/CLockPairs.h"
#include "game/SpyGame/Rooms/Puzzles/ItemPixels.h"

#include <cstdint>
#include <memory>
#include <vector>

class CRoomBase;
class CSpyItem;
class SaveReader;
class SaveWriter;

class IPipeFlowStorage {
public:
  virtual ~IPipeFlowStorage() = default;
  // A point a piece's liquid reaches outside its own pixels, offered to every other piece.
  virtual void SpreadFlow(const aVector2& point, std::int32_t fromNumber) = 0;
};

class CPipeFlowItem {
public:
  // Looks its two items up and copies the hider's picture as the starting state.
  CPipeFlowItem(CRoomBase& room, IPipeFlowStorage& storage, std::int32_t number);

  aImage* GetHiderImage() const { return GetItemImage(m_Hider); }
  CSpyItem* GetHiderItem() const { return m_Hider; }
  CSpyItem* GetWallsItem() const { return m_Walls; }
  std::int32_t GetNumber() const { return m_Number; }
  const std::vector<aVector2>& GetFront() const { return m_Front; }
  std::vector<aVector2>& Front() { return m_Front; }
  const PixelCopy& GetStartingCopy() const { return m_StartingCopy; }

  // The hider's picture as the piece was built.
  void RestoreHider();
  void ClearFront() { m_Front.clear(); }
  bool ContainsPoint(const aVector2& point) const;
  // Inside the hider and transparent there.
  bool IsFilledAt(const aVector2& point) const;
  // Inside the hider and one of the point's 8 neighbours in the picture is transparent.
  bool TouchesFilledAt(const aVector2& point) const;
  // On the hider rectangle's 1-pixel border, with no wall pixel (alpha 255) among the 8
  // neighbours of its pixel in the walls picture.
  bool IsOpenEdgeAt(const aVector2& point) const;
  // The neighbours left, down, right, up that lie inside and are not yet reached; every
  // neighbour is offered to the other pieces by piece 1, only those outside both its
  // rectangles by any other piece. Nothing when the hider cannot be locked.
  std::vector<aVector2> CollectCandidates(const aVector2& point);

  // Front (int32 count, float32 pairs), then the hider's and the starting copy's alpha blocks.
  // A point that is no room pixel (not finite, or beyond 16 bits) or an alpha that is not a
  // finite number fails the reader.
  void SaveSelf(SaveWriter& out) const;
  void LoadSelf(SaveReader& in);

  aRect HiderRect() const;
  // The point's pixel in the hider picture.
  void PixelOf(const aVector2& point, int& x, int& y) const;

private:
  aRect WallsRect() const;

  CRoomBase* m_Room;
  IPipeFlowStorage* m_Storage;
  CSpyItem* m_Hider = nullptr; // the room's
  CSpyItem* m_Walls = nullptr; // the room's
  PixelCopy m_StartingCopy;
  std::vector<aVector2> m_Front;
  std::int32_t m_Number;
};

class CPipeFlowItemStorage : public IPipeFlowStorage {
public:
  explicit CPipeFlowItemStorage(CRoomBase& room) : m_Room(&room) { CollectItems(); }

  // Pieces 1, 2, ... while the room has both items of the number.
  void CollectItems();
  // Every hider as it was built, every front emptied, the start point in piece 1's front.
  void ResetFlow(const aVector2& start);
  void RestoreHiders();
  // One step of every piece's front in number order; true when some front changed.
  bool Step();
  bool IsPointFilled(const aVector2& point) const;
  // Every front point waits beside a valve the liquid has reached (or there are none);
  // always true without valves.
  bool IsFlowStuck() const;
  // Some hider shows the liquid at the valve; true without a valve set.
  bool IsLockReached(const CPipeFlowLock& lock) const;
  // Starts the liquid inside the rectangle (a valve entry): in the first piece that overlaps
  // it, the first opaque pixel after a transparent one, rows from the top. A rectangle one
  // pixel high (else wide) is grown to three around it first.
  bool SeedInRect(const aRect& rect);
  // One random pixel per piece tried, until one is opaque; it joins that piece's front.
  void SeedRandom();
  void SpreadFlow(const aVector2& point, std::int32_t fromNumber) override;

  // The room's valves (not owned; may be null).
  void SetLocks(CLockPairs* locks) { m_Locks = locks; }
  CLockPairs* GetLocks() const { return m_Locks; }
  const std::vector<std::unique_ptr<CPipeFlowItem>>& GetPieces() const { return m_Pieces; }

  // Piece count, then each piece's record.
  void SaveSelf(SaveWriter& out) const;
  // Pieces 1 to the saved count are built afresh (their starting copies from the hiders as
  // they are now) and read their records; a piece the room lacks still reads its record
  // and is dropped.
  void LoadSelf(SaveReader& in);

private:
  // One front point's share of this step; the new front gets what it filled (and the point
  // itself when it must wait).
  void StepPoint(CPipeFlowItem& piece, const aVector2& point, std::vector<aVector2>& newFront);

  CRoomBase* m_Room;
  std::vector<std::unique_ptr<CPipeFlowItem>> m_Pieces; // piece k at k - 1
  CLockPairs* m_Locks = nullptr;
};
