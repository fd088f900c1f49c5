/*
 * Draws and moves a patch of light in a dark picture by rewriting the alpha of its pixels, and
 * runs the search that goes on under it. Update calls UpdateSearch, which swaps between the dark
 * and the searched view and ends the search; when that returns true, UpdateLight places the light
 * and MoveLight closes the old hole and cuts the new one. m_LitRect ties the frames together: it
 * records where alpha was taken away, so it must still hold the old rectangle while MoveLight
 * runs. The saved record carries that rectangle together with the alphas, so that a loaded hole
 * can still be closed.
 */
#include "game/SpyGame/Rooms/Puzzles/CTreeHollow.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/Puzzles/ItemPixels.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/a_log.h"
#include "kernel/a_types.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The constant exists for its initialiser, which registers the class before the room factory is
// asked for it by name.
const bool kTreeHollowRegistered = CTreeHollow::RoomTypeRegistration();

bool SameRect(const aRect& a, const aRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The picture's size when it can be locked for reading; 0 x 0 otherwise.
aRect LockableArea(aImage* image) {
  // The null rectangle asks for the whole picture; the last argument is true where pixels are just
  // read and false where they are written.
  ScopedImageLock lock(image, nullptr, true);
  return lock ? lock.Area() : aRect();
}

// The loops over a run of darkness pixels, each colour kept. Every pixel is written, without
// a test, so that the loops are vectorised; a clear mask pixel takes nothing away.
// The run at the darkness level (an alpha in the top byte).
void HollowRestoreRun(std::uint32_t* dark, int count, std::uint32_t level) {
  for (int column = 0; column < count; ++column)
    dark[column] = (dark[column] & 0x00FFFFFFu) | level;
}

// The mask's alpha taken off each pixel's own.
void HollowCutRun(std::uint32_t* dark, const std::uint32_t* mask, int count) {
  for (int column = 0; column < count; ++column) {
    // The subtraction is done in signed ints so that a mask stronger than the darkness stops at 0
    // instead of wrapping: 200 less 60 leaves 140, 200 less 255 leaves 0.
    const int alpha = std::max(0, static_cast<int>(dark[column] >> 24) - static_cast<int>(mask[column] >> 24));
    dark[column] = (dark[column] & 0x00FFFFFFu) | static_cast<std::uint32_t>(alpha) << 24;
  }
}

// The mask's alpha taken off the darkness level, whatever the pixel's own.
void HollowCutLevelRun(std::uint32_t* dark, const std::uint32_t* mask, int count, std::uint32_t level) {
  // Starting from the level instead of the pixel's own alpha closes the old hole and cuts the new
  // one in a single write.
  const int from = static_cast<int>(level >> 24);
  for (int column = 0; column < count; ++column) {
    const int alpha = std::max(0, from - static_cast<int>(mask[column] >> 24));
    dark[column] = (dark[column] & 0x00FFFFFFu) | static_cast<std::uint32_t>(alpha) << 24;
  }
}

} // namespace

bool CTreeHollow::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CTreeHollow>(); }

void CTreeHollow::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  // When HIDER has no picture the pointer from before is kept.
  if (aImage* image = GetItemImage(GetItem(kHider)))
    m_HiderImage = image;
  // The level is kept as a fraction, so an alpha of 204 becomes 0.8. It has to be read before
  // RestoreDarkness, which writes this level back into the picture.
  m_BaseAlpha = m_HiderImage ? static_cast<float>(m_HiderImage->getPixel(0, 0) >> 24) / 255.f : 0.f;
  RestoreDarkness();
  m_FlashlightMessageShown = false;
  m_EndMessageShown = false;
  m_Reserved = 0;
  m_SearchDone = false;
  // Set directly and not through SetLampLit, so a reset writes no line about the lamp to the log.
  m_LampLit = false;
}

// ---- the light ----

void CTreeHollow::SetDark(bool dark) {
  // Items are hidden by alpha and keep their own visible flags, so the switch back to the lit view
  // does not reveal an item that the room had hidden for another reason.
  for (const auto& item : GetItemManager().GetItems())
    if (!item->IsName(kHider))
      item->SetAlpha(dark ? 0.f : 1.f, false);
  // HIDER's visible flag doubles as the record of which view is on: UpdateSearch reads it to
  // switch on a change, and RenderItems reads it to decide who draws the darkness.
  if (CSpyItem* hider = OwnItem(kHider))
    hider->SetVisible(dark);
}

void CTreeHollow::RestoreDarkness() {
  // Locks no more than the lit rectangle. The rectangle itself is left as it was, and a caller
  // that wants it forgotten clears it afterwards.
  ScopedImageLock lock(m_HiderImage, &m_LitRect, false);
  RestoreDarkness(lock);
}

void CTreeHollow::RestoreDarkness(ScopedImageLock& darkness) {
  if (!darkness)
    return;
  // The lock may cover more or less than the lit rectangle, so writing is confined to what both
  // share.
  const aRect lit = m_LitRect.intersection(darkness.Area());
  if (lit.width == 0 || lit.height == 0)
    return;
  const std::uint32_t level = std::uint32_t{AlphaByte(m_BaseAlpha)} << 24;
  // Row(y) takes a row of the picture but points at the first locked column. With a lock starting
  // at x 40 and a lit rectangle at 46, the run begins 6 pixels in.
  const int skip = lit.x - darkness.Area().x;
  for (int y = lit.y; y < lit.bottom(); ++y)
    HollowRestoreRun(darkness.Row(y) + skip, lit.width, level);
}

void CTreeHollow::MoveLight(const aRect& area, const aRect& light) {
  aImage* mask = GetItemImage(OwnItem(kFlashMask));
  // The rectangles are the items' sizes, zoom included, while the pixels are the pictures':
  // only the part inside both pictures is touched.
  const aRect maskArea(light.x, light.y, mask ? mask->getWidth() : 0, mask ? mask->getHeight() : 0);
  // An empty hole is a valid result, for a missing mask or a light beside the darkness; what
  // follows then just closes the old one.
  const aRect hole = area.intersection(maskArea);
  const auto pixels = [](const aRect& rect) { return int{rect.width} * int{rect.height}; };
  // The old hole closed and the new one cut under one lock of the rectangle round both when
  // they lie close (the lamp moved a little, as it does from frame to frame): the texture
  // takes one upload, of about one hole, instead of two, and the pixels of both holes are
  // written once.
  const aRect both = pixels(m_LitRect) == 0 ? hole : pixels(hole) == 0 ? m_LitRect : m_LitRect.unite(hole);
  // Two 100 x 100 holes 10 pixels apart span 110 x 100 = 11000 pixels, less than their sum of
  // 20000, so one lock serves both. At 300 pixels apart they span 40000, and two separate locks
  // are cheaper. If either hole is empty the sizes are equal and the single lock is taken.
  if (pixels(both) <= pixels(m_LitRect) + pixels(hole)) {
    ScopedImageLock darkness(m_HiderImage, &both, false);
    CloseAndCut(darkness, hole, light, mask);
    return;
  }
  // This still closes the old hole, because the caller stores the new rectangle in m_LitRect after
  // MoveLight returns.
  RestoreDarkness();
  ScopedImageLock darkness(m_HiderImage, &hole, false);
  CutHole(darkness, hole, light, mask);
}

void CTreeHollow::CutHole(ScopedImageLock& darkness, const aRect& hole, const aRect& light, aImage* mask) {
  if (!darkness)
    return;
  const aRect cut = hole.intersection(darkness.Area());
  if (cut.width == 0 || cut.height == 0)
    return;
  // The same pixels counted from the mask's own corner: with the light at x -20 and the cut
  // starting at 0, reading begins at mask column 20.
  const aRect inMask(cut.x - light.x, cut.y - light.y, cut.width, cut.height);
  ScopedImageLock shape(mask, &inMask, true);
  // The runs below read cut.width mask pixels per row with no offset, so a mask lock of any other
  // size is refused and nothing is cut.
  if (!shape || shape.Area().width != cut.width || shape.Area().height != cut.height)
    return;
  const int skip = cut.x - darkness.Area().x;
  for (int row = 0; row < cut.height; ++row)
    HollowCutRun(darkness.Row(cut.y + row) + skip, shape.Row(inMask.y + row), cut.width);
}

void CTreeHollow::CloseAndCut(ScopedImageLock& darkness, const aRect& hole, const aRect& light, aImage* mask) {
  if (!darkness)
    return;
  const aRect cut = hole.intersection(darkness.Area());
  if (cut.width == 0 || cut.height == 0) {
    // With nothing to cut, the old hole must still be closed, or the previous light would stay in
    // the picture. The same holds below when the mask cannot be locked.
    RestoreDarkness(darkness);
    return;
  }
  const aRect inMask(cut.x - light.x, cut.y - light.y, cut.width, cut.height);
  ScopedImageLock shape(mask, &inMask, true);
  if (!shape || shape.Area().width != cut.width || shape.Area().height != cut.height) {
    RestoreDarkness(darkness);
    return;
  }
  const aRect& area = darkness.Area();
  const aRect old = m_LitRect.intersection(area);
  const bool closing = old.width > 0 && old.height > 0;
  const std::uint32_t level = std::uint32_t{AlphaByte(m_BaseAlpha)} << 24;
  // The rows run over both holes and any gap between them. Without an old hole they are just the
  // rows of the cut.
  const int top = closing ? std::min<int>(old.y, cut.y) : cut.y;
  const int bottom = closing ? std::max(old.bottom(), cut.bottom()) : cut.bottom();
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* row = darkness.Row(y);
    // Turns a picture column into a pointer within the locked row.
    const auto at = [row, &area](int x) { return row + (x - area.x); };
    const bool inOld = closing && y >= old.y && y < old.bottom();
    // Outside the new hole's rows the old hole is closed if it reaches here; a row in a gap
    // between the two is left alone.
    if (y < cut.y || y >= cut.bottom()) {
      if (inOld)
        HollowRestoreRun(at(old.x), old.width, level);
      continue;
    }
    // The row of the new hole: the old hole's pixels beside it back at the level, those of both
    // the level less the mask, the rest their own alpha less the mask.
    int bothFrom = cut.x;
    // An empty middle part is the default, so a row that the old hole does not reach is cut wholly
    // from the pixels' own alpha by the last run.
    int bothTo = cut.x;
    if (inOld) {
      // Example with the old hole at columns 10 to 49 and the new one at 30 to 69: columns 10 to
      // 29 go back to the level, nothing remains to restore on the right, 30 to 49 are cut from
      // the level and 50 to 69 from their own alpha. The clamps turn parts that do not exist into
      // runs of length 0.
      HollowRestoreRun(at(old.x), std::clamp(cut.x - old.x, 0, int{old.width}), level);
      const int rightFrom = std::max(int{old.x}, cut.right());
      HollowRestoreRun(at(rightFrom), std::max(0, old.right() - rightFrom), level);
      bothFrom = std::clamp(int{old.x}, int{cut.x}, cut.right());
      bothTo = std::clamp(old.right(), bothFrom, cut.right());
    }
    // The mask row that lies on picture row y; its first pixel belongs to column cut.x, which is
    // why the runs below offset it by their distance from there.
    const std::uint32_t* lit = shape.Row(inMask.y + (y - cut.y));
    HollowCutRun(at(cut.x), lit, bothFrom - cut.x);
    HollowCutLevelRun(at(bothFrom), lit + (bothFrom - cut.x), bothTo - bothFrom, level);
    HollowCutRun(at(bothTo), lit + (bothTo - cut.x), cut.right() - bothTo);
  }
}

// Reached from Solve and, until the search is marked done, from UpdateSearch on each frame, so
// every step tests whether it still has something to do.
void CTreeHollow::FinishSearch() {
  if (CSpyItem* hider = GetItem(kHider))
    hider->SetVisible(true);
  // Null without a personage; the inventory steps below are then skipped, while a lamp on the
  // cursor is still taken.
  CInventory* inventory = GetPersonage() ? &GetPersonage()->GetInventory() : nullptr;
  if (m_PickedItem && m_PickedItem->IsName(kFlash)) {
    // The pointer is copied because the cursor is emptied before the lamp is hidden.
    CSpyItem* lamp = m_PickedItem;
    SetPickedItem(nullptr, nullptr, nullptr);
    lamp->SetVisible(false);
    a_log("CTreeHollow::FinishSearch(). Room '%s': the hollow keeps the lamp", GetName().c_str());
  } else if (inventory && inventory->HasItem(kFlash)) {
    inventory->RemoveItem(kFlash);
    a_log("CTreeHollow::FinishSearch(). Room '%s': the hollow keeps the lamp", GetName().c_str());
  }
  SetLampLit(false);
  if (inventory && !inventory->HasItem(kNote) && GetItemManager().HasItem(kNote)) {
    inventory->AddItem(GetItem(kNote));
    a_log("CTreeHollow::FinishSearch(). Room '%s': '%s' goes into the inventory", GetName().c_str(), kNote);
  }
}

void CTreeHollow::SetLampLit(bool lit) {
  if (lit == m_LampLit)
    return;
  m_LampLit = lit;
  a_log("CTreeHollow::Update(). Room '%s': %s", GetName().c_str(),
        lit ? "the lamp lights the hollow" : "the lamp is out");
}

std::int32_t CTreeHollow::Update(float dt, bool passive) {
  const std::int32_t status = CRoomBase::Update(dt, passive);
  // The order matters: UpdateSearch returns false once the task is done, so no new hole is cut in
  // the frame that has just restored the darkness.
  if (!passive && !m_SearchDone && UpdateSearch())
    UpdateLight();
  return status;
}

bool CTreeHollow::UpdateSearch() {
  if (m_PickedItem && !m_FlashlightMessageShown) {
    m_FlashlightMessageShown = true;
    ShowMessage(kFlashlightText);
  }
  const CSpyItem* hider = OwnItem(kHider);
  // Comparing what is held with HIDER's visibility means SetDark runs on a change of view and not
  // on every frame.
  if (m_PickedItem && hider && hider->IsVisible())
    SetDark(false);
  else if (!m_PickedItem && hider && !hider->IsVisible())
    SetDark(true);
  if (!GetPersonage() || !GetPersonage()->IsRoomISpyTaskDone(GetName()))
    return true;
  WithdrawSolve(*this);
  // The lamp is taken away before the darkness is closed; from here on this function returns
  // false, so the light is not cut again.
  FinishSearch();
  RestoreDarkness();
  CSpyItem* message = OwnItem(kEndMessage);
  if (!m_EndMessageShown) {
    if (message)
      message->SetVisible(true);
    m_EndMessageShown = true;
    a_log("CTreeHollow::Update(). Room '%s': the search is done, '%s' shows", GetName().c_str(), kEndMessage);
  }
  // In the frame that shows the message it is still visible, so the search stays open until a
  // later frame finds it hidden. Without a message item the search is done at once.
  if (!message || !message->IsVisible()) {
    m_SearchDone = true;
    a_log("CTreeHollow::Update(). Room '%s': '%s' is put away, nothing more to do", GetName().c_str(), kEndMessage);
  }
  return false;
}

void CTreeHollow::UpdateLight() {
  int mouseX = 0;
  int mouseY = 0;
  GetMousePosition(mouseX, mouseY);
  const aVector2 room = GetPosition();
  const aRect roomRect(static_cast<int>(room.x), static_cast<int>(room.y), GetWidth(), GetHeight());
  if (!roomRect.contains(mouseX, mouseY)) {
    RestoreDarkness();
    // The hole is closed, so the rectangle is emptied too; the first frame back inside then
    // differs from it and cuts afresh.
    m_LitRect = aRect();
    SetLampLit(false);
    return;
  }
  CSpyItem* hider = OwnItem(kHider);
  CSpyItem* mask = OwnItem(kFlashMask);
  if (!m_PickedItem || !m_PickedItem->IsName(kFlash) || !hider || !m_HiderImage) {
    SetLampLit(false);
    return;
  }
  SetLampLit(true);
  CSpyItem& lamp = *m_PickedItem;
  const bool wasInInventory = lamp.IsInInventory();
  // The lamp is measured with its inventory flag off, and the last line puts the flag back. A
  // return added in between would lose it.
  lamp.SetInInventory(false);
  const aVector2 zoom = GetZoom();
  const aVector2 at = lamp.GetPosition();
  // From screen to room-local coordinates, then to the lamp's middle. With the room at 100, zoom 2
  // and a lamp 41 wide at 300, the centre is 200 / 2 + 20 = 120; a mask 61 wide then starts at
  // 89.5, cut to 89.
  const float centreX = (at.x - room.x) / zoom.x + static_cast<float>(lamp.GetWidth() / 2);
  const float centreY = (at.y - room.y) / zoom.y + static_cast<float>(lamp.GetHeight() / 2);
  const int maskWidth = mask ? mask->GetWidth() : 0;
  const int maskHeight = mask ? mask->GetHeight() : 0;
  const aRect light(static_cast<int>(centreX - static_cast<float>(maskWidth) / 2.f),
                    static_cast<int>(centreY - static_cast<float>(maskHeight) / 2.f), maskWidth, maskHeight);
  const aVector2 hiderAt = hider->GetPosition();
  const aRect darkness(static_cast<int>((hiderAt.x - room.x) / zoom.x), static_cast<int>((hiderAt.y - room.y) / zoom.y),
                       hider->GetWidth(), hider->GetHeight());
  const aRect area = light.intersects(darkness) ? light.intersection(darkness) : aRect();
  // While the lit area stays the same the picture is not locked or uploaded at all.
  if (!SameRect(area, m_LitRect)) {
    MoveLight(area, light);
    m_LitRect = area;
  }
  lamp.SetInInventory(wasInInventory);
}

void CTreeHollow::OnMouseClickWithItem(float dt) {
  if (!IsLeftButtonPressed() || !m_PickedItem)
    return;
  CSpyItem* held = m_PickedItem;
  // Both are noted before the click is handled: an item that was enabled before it and disabled
  // after it is reported as found.
  CSpyItem* clicked = m_FocusedItem;
  const bool open = clicked && !clicked->IsDisabled();
  const bool wasInInventory = held->IsInInventory();
  held->SetInInventory(false);
  OnMouseClick(dt);
  held->SetInInventory(wasInInventory);
  if (open && clicked->IsDisabled())
    a_log("CTreeHollow::OnMouseClickWithItem(). Room '%s': '%s' found %s", GetName().c_str(),
          clicked->GetName().c_str(), held->IsName(kFlash) ? "in the light" : "in the dark");
}

void CTreeHollow::Solve() {
  CRoomBase::Solve();
  FinishSearch();
}

void CTreeHollow::RenderItems() {
  CRoomBase::RenderItems();
  const CSpyItem* hider = OwnItem(kHider);
  // A visible HIDER has been drawn by the base already; drawing it again would lay the darkness
  // over itself.
  if (!m_HiderImage || !hider || hider->IsVisible())
    return;
  const aVector2 room = GetPosition();
  m_HiderImage->drawAt(a_truncTo<std::int16_t>(room.x), a_truncTo<std::int16_t>(room.y), 0xFFFFFFFF);
}

// ---- record ----

void CTreeHollow::SaveOwn(SaveWriter& out) const {
  out.writeInt16(m_LitRect.x);
  out.writeInt16(m_LitRect.y);
  // The unsigned size travels as the same 16 bits: 40000 is written as -25536, and LoadOwn casts
  // it back to 40000.
  out.writeInt16(static_cast<std::int16_t>(m_LitRect.width));
  out.writeInt16(static_cast<std::int16_t>(m_LitRect.height));
  out.writeBool(m_FlashlightMessageShown);
  out.writeBool(m_EndMessageShown);
  out.writeInt32(m_Reserved);
  out.writeBool(m_SearchDone);
  ScopedImageLock lock(m_HiderImage, nullptr, true);
  if (!lock)
    return;
  const aRect& area = lock.Area();
  // Room for four bytes per pixel is taken in one step and filled below, row after row.
  std::uint8_t* bytes = out.extend(static_cast<std::size_t>(area.width) * area.height * 4);
  if (!bytes)
    return;
  for (int y = 0; y < area.height; ++y) {
    const std::uint32_t* row = lock.Row(y);
    for (int x = 0; x < area.width; ++x) {
      const std::uint32_t bits = std::bit_cast<std::uint32_t>(static_cast<float>(row[x] >> 24) / 255.f);
      // The float's bytes go out lowest first, so 1.0 (0x3F800000) is stored as 00 00 80 3F.
      for (int shift = 0; shift < 32; shift += 8)
        *bytes++ = static_cast<std::uint8_t>(bits >> shift);
    }
  }
}

void CTreeHollow::LoadOwn(SaveReader& in) {
  aRect lit;
  lit.x = in.readInt16();
  lit.y = in.readInt16();
  lit.width = static_cast<std::uint16_t>(in.readInt16());
  lit.height = static_cast<std::uint16_t>(in.readInt16());
  const bool flashlightShown = in.readBool();
  const bool endShown = in.readBool();
  const std::int32_t reserved = in.readInt32();
  const bool searchDone = in.readBool();
  const aRect picture = LockableArea(m_HiderImage);
  // The count comes from the present picture, not from the record, so the record must have been
  // saved with a picture of the same size.
  const std::size_t pixelCount = static_cast<std::size_t>(picture.width) * picture.height;
  std::vector<std::uint8_t> alphas;
  if (!in.failed() && pixelCount > 0) {
    // Checked before any alpha is read, so a record cut short is refused without reserving memory
    // or reading part of the way.
    if (in.remaining() < pixelCount * 4) {
      in.fail();
      return;
    }
    alphas.reserve(pixelCount);
    for (std::size_t pixel = 0; pixel < pixelCount; ++pixel) {
      const float fraction = in.readFloat();
      // Clamping does not remove a NaN, so anything that is not a finite number fails the record
      // first.
      if (!std::isfinite(fraction)) {
        in.fail();
        return;
      }
      alphas.push_back(AlphaByte(std::clamp(fraction, 0.f, 1.f)));
    }
  }
  if (in.failed())
    return;
  // Members change from here on, when everything has been read. The rectangle and the alphas
  // belong together: the alphas contain the hole, and the rectangle says where to close it later.
  m_LitRect = lit;
  m_FlashlightMessageShown = flashlightShown;
  m_EndMessageShown = endShown;
  m_Reserved = reserved;
  m_SearchDone = searchDone;
  if (alphas.empty())
    return;
  ScopedImageLock lock(m_HiderImage, nullptr, false);
  if (!lock)
    return;
  for (int y = 0; y < picture.height; ++y) {
    std::uint32_t* row = lock.Row(y);
    for (int x = 0; x < picture.width; ++x) {
      // Alphas lie row by row: in a picture 800 wide, pixel (5, 2) is entry 2 * 800 + 5 = 1605.
      // The colour bits stay the picture's own.
      const std::uint8_t alpha = alphas[static_cast<std::size_t>(y) * picture.width + static_cast<std::size_t>(x)];
      row[x] = (row[x] & 0x00FFFFFFu) | std::uint32_t{alpha} << 24;
    }
  }
}

void CTreeHollow::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  CRoomBase::SaveSelf(system, payload);
  SaveOwn(payload);
}

void CTreeHollow::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  // The base's part comes first in the record; if it failed, the reader's position means nothing
  // to LoadOwn.
  if (!payload.failed())
    LoadOwn(payload);
}
