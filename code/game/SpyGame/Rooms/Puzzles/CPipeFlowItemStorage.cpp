/*
 * Spreads a liquid over numbered pieces by clearing, pixel by pixel, the alpha of the pictures
 * that hide it, so the pictures hold what is filled and only the fronts are kept apart. Step walks
 * a copy of each piece's front; StepPoint asks the piece for open neighbours, clears a random
 * share of them and builds the next front. While a piece collects neighbours it hands points back
 * through SpreadFlow, which puts them into the fronts of other pieces. Pieces must be collected
 * before the liquid moves, as each copies its hider when built.
 */
#include "game/SpyGame/Rooms/Puzzles/CPipeFlowItemStorage.h"

#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/KitSave.h"
#include "kernel/a_rand.h"
#include "kernel/a_types.h"
#include "util/a_string.h"

#include <algorithm>

namespace {

constexpr const char* kHiderName = "#N_SLUSH_HIDER%d";
constexpr const char* kWallsName = "#N_WALLS%d";
constexpr int kWallAlpha = 255;

// A piece's record: front count, then two alpha blocks of at least their 8-byte header.
constexpr std::size_t kMinPieceBytes = 4 + 8 + 8;
constexpr std::size_t kPointBytes = 8;

// The 8 neighbours in the order the tests walk them.
constexpr int kRing[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
// The 4 neighbours a front point spreads to, in order: left, down, right, up.
constexpr int kCross[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};

CSpyItem* FindRoomItem(CRoomBase& room, const std::string& name) { return room.GetItemManager().FindItem(name); }

bool HasPieceItems(CRoomBase& room, std::int32_t number) {
  CSpyItemManager& items = room.GetItemManager();
  return items.HasItem(a_format(kHiderName, number)) && items.HasItem(a_format(kWallsName, number));
}

// The four-iterator form of std::equal also compares the lengths, and the order counts: the same
// points in another order are not the same front.
bool SamePoints(const std::vector<aVector2>& a, const std::vector<aVector2>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const aVector2& p, const aVector2& q) { return p.x == q.x && p.y == q.y; });
}

aRect Around(int x, int y) { return aRect(x - 1, y - 1, 3, 3); }

} // namespace

// ---- one piece ----

CPipeFlowItem::CPipeFlowItem(CRoomBase& room, IPipeFlowStorage& storage, std::int32_t number)
    : m_Room(&room), m_Storage(&storage), m_Number(number) {
  m_Hider = FindRoomItem(room, a_format(kHiderName, number));
  m_Walls = FindRoomItem(room, a_format(kWallsName, number));
  // The copy shows the hider as it is now, so a piece built after liquid has flowed would restore
  // to a partly filled picture; a load puts the saved copy in its place.
  m_StartingCopy = PixelCopy::Of(GetHiderImage());
}

aRect CPipeFlowItem::HiderRect() const { return m_Hider ? GetRoomLocalRect(*m_Room, *m_Hider) : aRect(); }
aRect CPipeFlowItem::WallsRect() const { return m_Walls ? GetRoomLocalRect(*m_Room, *m_Walls) : aRect(); }

// The cast cuts toward zero: with the origin at 100.5, a point at 103 gives 2, but one at 100
// gives 0 although it lies left of the item. The tests below therefore depend on ContainsPoint
// being asked first.
void CPipeFlowItem::PixelOf(const aVector2& point, int& x, int& y) const {
  const aVector2 origin = m_Hider ? GetRoomLocalPos(*m_Room, *m_Hider) : aVector2{};
  x = static_cast<int>(point.x - origin.x);
  y = static_cast<int>(point.y - origin.y);
}

void CPipeFlowItem::RestoreHider() {
  if (!m_StartingCopy.empty())
    m_StartingCopy.WriteInto(GetHiderImage());
}

bool CPipeFlowItem::ContainsPoint(const aVector2& point) const {
  return m_Hider && HiderRect().contains(static_cast<int>(point.x), static_cast<int>(point.y));
}

bool CPipeFlowItem::IsFilledAt(const aVector2& point) const {
  if (!ContainsPoint(point))
    return false;
  int x = 0, y = 0;
  PixelOf(point, x, y);
  const aRect pixel(x, y, 1, 1);
  ScopedImageLock lock(GetHiderImage(), &pixel, true);
  return lock.AlphaAt(x, y) == 0;
}

bool CPipeFlowItem::TouchesFilledAt(const aVector2& point) const {
  if (!ContainsPoint(point))
    return false;
  int x = 0, y = 0;
  PixelOf(point, x, y);
  const aRect around = Around(x, y);
  ScopedImageLock lock(GetHiderImage(), &around, true);
  return std::any_of(std::begin(kRing), std::end(kRing),
                     [&](const int* step) { return lock.AlphaAt(x + step[0], y + step[1]) == 0; });
}

bool CPipeFlowItem::IsOpenEdgeAt(const aVector2& point) const {
  if (!ContainsPoint(point) || !m_Walls)
    return false;
  const aRect rect = HiderRect();
  const int px = a_truncTo<std::int16_t>(point.x);
  const int py = a_truncTo<std::int16_t>(point.y);
  // right() and bottom() lie one past the last pixel: a rectangle at 100 that is 50 wide has its
  // border columns at 100 and 149.
  const bool onBorder = px == rect.x || py == rect.y || px == rect.right() - 1 || py == rect.bottom() - 1;
  if (!onBorder)
    return false;
  // The walls picture has its own position in the room, so PixelOf, which measures from the hider,
  // cannot be used here.
  const aVector2 origin = GetRoomLocalPos(*m_Room, *m_Walls);
  const int x = static_cast<int>(point.x - origin.x);
  const int y = static_cast<int>(point.y - origin.y);
  aImage* walls = GetItemImage(m_Walls);
  const aRect around = Around(x, y);
  ScopedImageLock lock(walls, &around, true);
  if (!lock)
    return false;
  return std::none_of(std::begin(kRing), std::end(kRing),
                      [&](const int* step) { return lock.AlphaAt(x + step[0], y + step[1]) == kWallAlpha; });
}

// Does two jobs in one pass: it returns the neighbours this piece can fill and, as a side effect,
// offers points to the others. SpreadFlow runs while this hider is locked for reading, but it
// skips the piece the offer came from and so does not ask for this picture again.
std::vector<aVector2> CPipeFlowItem::CollectCandidates(const aVector2& point) {
  std::vector<aVector2> found;
  int x = 0, y = 0;
  PixelOf(point, x, y);
  const aRect around = Around(x, y);
  ScopedImageLock lock(GetHiderImage(), &around, true);
  if (!lock)
    return found;
  const aRect hiderRect = HiderRect();
  const aRect wallsRect = WallsRect();
  for (const auto& step : kCross) {
    const aVector2 next{point.x + static_cast<float>(step[0]), point.y + static_cast<float>(step[1])};
    const int nx = static_cast<int>(next.x);
    const int ny = static_cast<int>(next.y);
    const bool inside = hiderRect.contains(nx, ny);
    if (inside && lock.AlphaAt(x + step[0], y + step[1]) > 0)
      found.push_back(next);
    // Piece 2 at its right edge offers the point beyond only if its walls rectangle does not cover
    // that point either, while piece 1 offers even points it can fill itself.
    if (m_Number == 1 || (!inside && !(m_Walls && wallsRect.contains(nx, ny))))
      m_Storage->SpreadFlow(next, m_Number);
  }
  return found;
}

void CPipeFlowItem::SaveSelf(SaveWriter& out) const {
  // A front point's coordinates are room pixels, which the inside tests take as 16-bit
  // integers: the record keeps them so (a room's offset or zoom may carry a point past them).
  out.writeInt32(static_cast<std::int32_t>(m_Front.size()));
  for (const aVector2& point : m_Front) {
    const aVector2 held = DataRange::Hold(point, DataRange::kPosition);
    out.writeFloat(held.x);
    out.writeFloat(held.y);
  }
  // LoadSelf reads the two blocks under the same condition and in this order, so a change here has
  // to be made there too.
  if (aImage* hider = GetHiderImage()) {
    SaveAlphaBlock(out, hider);
    SaveAlphaBlock(out, m_StartingCopy);
  }
}

void CPipeFlowItem::LoadSelf(SaveReader& in) {
  const std::int32_t count = in.readCount(kPointBytes);
  // The points go into a local list first, so a record that fails among them leaves the old front
  // in place.
  std::vector<aVector2> front;
  for (std::int32_t index = 0; index < count && !in.failed(); ++index) {
    const float x = DataRange::ReadSaved(in, DataRange::kPosition);
    const float y = DataRange::ReadSaved(in, DataRange::kPosition);
    front.push_back({x, y});
  }
  if (in.failed())
    return;
  m_Front = std::move(front);
  if (aImage* hider = GetHiderImage()) {
    if (LoadAlphaBlock(in, hider))
      LoadAlphaBlock(in, m_StartingCopy);
  }
}

// ---- the storage ----

void CPipeFlowItemStorage::CollectItems() {
  m_Pieces.clear();
  // The first number without both items ends the count: with items for 1, 2 and 4, only pieces 1
  // and 2 are built.
  for (std::int32_t number = 1; HasPieceItems(*m_Room, number); ++number)
    m_Pieces.push_back(std::make_unique<CPipeFlowItem>(*m_Room, *this, number));
}

void CPipeFlowItemStorage::RestoreHiders() {
  for (const auto& piece : m_Pieces)
    piece->RestoreHider();
}

void CPipeFlowItemStorage::ResetFlow(const aVector2& start) {
  RestoreHiders();
  for (const auto& piece : m_Pieces)
    piece->ClearFront();
  // The start point is only put on the front; its own pixel is not cleared here and is filled only
  // if a later step takes it as a neighbour's candidate.
  if (!m_Pieces.empty())
    m_Pieces.front()->Front().push_back(start);
}

void CPipeFlowItemStorage::StepPoint(CPipeFlowItem& piece, const aVector2& point, std::vector<aVector2>& newFront) {
  const std::vector<aVector2> candidates = piece.CollectCandidates(point);
  const std::size_t n = candidates.size();
  // With nothing left to fill, the point drops out of the front; its offers to other pieces have
  // already been made.
  if (n == 0)
    return;
  // The draw runs from 0 to n, both included. With left, down and right open, n is 3: a draw of 2
  // fills left and down and keeps the point for later, 0 fills nothing, and 3 fills all and lets
  // the point go, unless a valve steps in.
  const std::size_t count = static_cast<std::size_t>(a_rand()) % (n + 1);
  bool keep = false;
  // The write lock spans the point's 3 x 3 pixels, where its candidates lie; it is let go
  // while a valve is asked about the whole entry.
  int x = 0, y = 0;
  piece.PixelOf(point, x, y);
  aImage* image = piece.GetHiderImage();
  const aRect around = Around(x, y);
  auto lock = std::make_unique<ScopedImageLock>(image, &around, false);
  if (*lock) {
    for (std::size_t index = 0; index < count && *lock; ++index) {
      const aVector2& candidate = candidates[index];
      if (m_Locks) {
        // A candidate that a valve blocks is not cleared in either case; the valve only decides
        // whether the point has to wait beside it.
        if (const CPipeFlowLock* valve = m_Locks->FindBlockingAt(candidate)) {
          lock.reset();
          if (!valve->IsReachedIn(piece.GetHiderItem(), nullptr))
            keep = true;
          lock = std::make_unique<ScopedImageLock>(image, &around, false);
          continue;
        }
      }
      int cx = 0, cy = 0;
      piece.PixelOf(candidate, cx, cy);
      // Clearing the pixel at once keeps the next point of the same front from collecting it
      // again, so no pixel is filled twice in one step.
      lock->SetAlphaAt(cx, cy, 0);
      newFront.push_back(candidate);
    }
  }
  if (keep || count < n)
    newFront.push_back(point);
}

bool CPipeFlowItemStorage::Step() {
  bool moved = false;
  for (const auto& piece : m_Pieces) {
    std::vector<aVector2> newFront;
    // A piece never offers to itself, so its front holds still while it is walked; what it
    // hands to the others joins their fronts, walked later in this step or in the next.
    const std::vector<aVector2> front = piece->GetFront();
    for (const aVector2& point : front)
      StepPoint(*piece, point, newFront);
    // If every point draws 0 the front stays as it was, so false can be returned while open
    // neighbours remain.
    if (!SamePoints(newFront, front))
      moved = true;
    piece->Front() = std::move(newFront);
  }
  return moved;
}

bool CPipeFlowItemStorage::IsPointFilled(const aVector2& point) const {
  return std::any_of(m_Pieces.begin(), m_Pieces.end(), [&](const auto& piece) { return piece->IsFilledAt(point); });
}

bool CPipeFlowItemStorage::IsFlowStuck() const {
  if (!m_Locks)
    return true;
  for (const auto& piece : m_Pieces)
    for (const aVector2& point : piece->GetFront()) {
      const CPipeFlowLock* valve = m_Locks->FindNearPoint(point);
      // One front point away from the valves, or beside one not yet reached, is enough for false;
      // with all fronts empty the answer is true.
      if (!valve || !valve->IsReachedIn(piece->GetHiderItem(), nullptr))
        return false;
    }
  return true;
}

bool CPipeFlowItemStorage::IsLockReached(const CPipeFlowLock& lock) const {
  if (!m_Locks)
    return true;
  return std::any_of(m_Pieces.begin(), m_Pieces.end(),
                     [&](const auto& piece) { return lock.IsReachedIn(piece->GetHiderItem(), nullptr); });
}

bool CPipeFlowItemStorage::SeedInRect(const aRect& rect) {
  for (const auto& piece : m_Pieces) {
    const aRect hiderRect = piece->HiderRect();
    if (!rect.intersects(hiderRect))
      continue;
    aRect area = rect.intersection(hiderRect);
    // A single line would show only the pixels on it, so an area of 30 x 1 at (40, 20) becomes 30
    // x 3 at (40, 19), with the rows above and below.
    if (area.height == 1)
      area = aRect(area.x, area.y - 1, area.width, 3);
    else if (area.width == 1)
      area = aRect(area.x - 1, area.y, 3, area.height);
    const aRect inPicture(area.x - hiderRect.x, area.y - hiderRect.y, area.width, area.height);
    ScopedImageLock lock(piece->GetHiderImage(), &inPicture, true);
    if (!lock)
      continue;
    // The flag is kept from row to row: after a first row of 255, 0, 0 an opaque pixel at the
    // start of the second row is taken. Alphas from 1 to 254 neither set the flag nor start the
    // liquid.
    bool metClear = false;
    for (int row = 0; row < area.height; ++row)
      for (int column = 0; column < area.width; ++column) {
        const int alpha = lock.AlphaAt(inPicture.x + column, inPicture.y + row);
        if (alpha == 0)
          metClear = true;
        else if (metClear && alpha == 255) {
          piece->Front().push_back({static_cast<float>(area.x + column), static_cast<float>(area.y + row)});
          return true;
        }
      }
  }
  return false;
}

void CPipeFlowItemStorage::SeedRandom() {
  for (const auto& piece : m_Pieces) {
    const aRect rect = piece->HiderRect();
    if (rect.width == 0 || rect.height == 0)
      continue;
    const int column = a_rand() % rect.width;
    const int row = a_rand() % rect.height;
    const aRect pixel(column, row, 1, 1);
    ScopedImageLock lock(piece->GetHiderImage(), &pixel, true);
    if (lock.AlphaAt(column, row) == 255) {
      piece->Front().push_back({static_cast<float>(rect.x + column), static_cast<float>(rect.y + row)});
      return;
    }
  }
}

void CPipeFlowItemStorage::SpreadFlow(const aVector2& point, std::int32_t fromNumber) {
  for (const auto& piece : m_Pieces) {
    if (piece->GetNumber() == fromNumber || !piece->ContainsPoint(point) || piece->IsFilledAt(point))
      continue;
    // Entry is either across a wall-free border or beside pixels already reached in that piece.
    // The point is not cleared here, only queued.
    if (piece->IsOpenEdgeAt(point) || piece->TouchesFilledAt(point))
      piece->Front().push_back(point);
  }
}

void CPipeFlowItemStorage::SaveSelf(SaveWriter& out) const {
  out.writeInt32(static_cast<std::int32_t>(m_Pieces.size()));
  for (const auto& piece : m_Pieces)
    piece->SaveSelf(out);
}

void CPipeFlowItemStorage::LoadSelf(SaveReader& in) {
  const std::int32_t count = in.readCount(kMinPieceBytes);
  if (in.failed())
    return;
  CollectItems();
  for (std::int32_t index = 0; index < count && !in.failed(); ++index) {
    // With 5 records and 3 pieces, the last two records are read past, so that whatever follows
    // them in the save is still met at its start.
    if (static_cast<std::size_t>(index) < m_Pieces.size()) {
      m_Pieces[static_cast<std::size_t>(index)]->LoadSelf(in);
      continue;
    }
    // A piece this room does not have: its front and both blocks are read and dropped.
    const std::int32_t points = in.readCount(kPointBytes);
    in.skip(static_cast<std::size_t>(points) * kPointBytes);
    std::vector<std::uint8_t> dropped;
    LoadRleBlock(in, dropped);
    LoadRleBlock(in, dropped);
  }
}
