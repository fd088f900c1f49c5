/*
 * Scatters books over half of the hall's cells and draws them on the bookcases. The constructor
 * collects the usable book kinds and then places them at random once; Render only reads those
 * places, so the books stay put between frames. Each place holds an index into the kinds, so that
 * list must not change after placing.
 */
#include "game/SpyGame/Rooms/Puzzles/CArchivesBooks.h"

#include "game/DataRanges.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Puzzles/ArchivesField.h"
#include "kernel/a_rand.h"
#include "util/a_string.h"

#include <algorithm>
#include <cstdlib>
#include <string>

CArchivesBooks::CArchivesBooks(CRoomBase* room, const aOptionsFile* settings) : m_Room(room) {
  const std::optional<aOptionsFile> section = ArchivesSection(settings);
  if (section) {
    const auto cells = [&](const char* key) {
      // Read as signed, so a negative count becomes 0 and leaves the grid empty.
      return std::clamp(section->getIntValue(key), 0, static_cast<int>(kArchivesMaxCells));
    };
    m_Rows = cells("Rows");
    m_Cols = cells("Cols");
    m_DisplayRect = ArchivesDisplayRect(*section);
  }
  if (!room)
    return;
  if (const CSpyItem* bookcase = ArchivesFindItem(*room, "BOOKCASE")) {
    m_BookcaseWidth = bookcase->GetWidth();
    m_BookcaseHeight = bookcase->GetHeight();
  }
  // Numbering must run from 1 without gaps, as the first missing item ends the search.
  for (int k = 1;; ++k) {
    CSpyItem* item = ArchivesFindItem(*room, a_format("#N_BOOKS%d", k));
    if (!item)
      break;
    std::vector<std::string> point;
    const std::string key = a_format("books%d_point", k);
    if (section && section->hasKey(key))
      section->getList(key, point);
    // A kind without exactly two coordinates is left out but the search goes on, so an index in
    // the list need not be k - 1. Two entries also prove that the section exists, which the next
    // line dereferences.
    if (point.size() == 2) {
      const std::string source = DataRange::Source(*section, kArchivesSection);
      m_Kinds.push_back(SBookKind{item, DataRange::FromText(point[0], 0.f, DataRange::kPosition, source, key),
                                  DataRange::FromText(point[1], 0.f, DataRange::kPosition, source, key)});
    }
  }
  PlaceBooks();
}

void CArchivesBooks::PlaceBooks() {
  if (m_Kinds.empty())
    return;
  // The free cells column by column; a taken cell leaves the list, so the order stays.
  std::vector<SBookPlace> free;
  for (std::int32_t col = 0; col < m_Cols; ++col)
    for (std::int32_t row = 0; row < m_Rows; ++row)
      free.push_back(SBookPlace{0, row, col});
  // Whole division rounds down: 5 columns by 3 rows give 7 books.
  const std::int32_t count = m_Cols * m_Rows / 2;
  for (std::int32_t i = 0; i < count; ++i) {
    const auto kind = static_cast<std::size_t>(a_rand()) % m_Kinds.size();
    if (free.empty())
      continue;
    const auto cell = static_cast<std::size_t>(a_rand()) % free.size();
    SBookPlace place = free[cell];
    place.kind = kind;
    m_Places.push_back(place);
    // Removing the cell keeps a second book from landing in it.
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(cell));
  }
}

void CArchivesBooks::Render() const {
  if (!m_Room)
    return;
  const std::uint32_t colour = ArchivesRoomColour(*m_Room);
  for (const SBookPlace& place : m_Places) {
    const SBookKind& kind = m_Kinds[place.kind];
    const aImage* image = ArchivesItemImage(kind.item);
    if (!image)
      continue;
    // The kind's point is relative to the cell's corner, past the border tile: column 2, width 64
    // and point 5 give 3 * 64 + 5 = 197. The 64-bit factor keeps the product from overflowing.
    const float x = static_cast<float>((place.col + 1) * static_cast<std::int64_t>(m_BookcaseWidth)) + kind.x;
    const float y = static_cast<float>((place.row + 1) * static_cast<std::int64_t>(m_BookcaseHeight)) + kind.y;
    const int left = static_cast<int>(static_cast<float>(m_DisplayRect.x) + m_Offset.x + x);
    const int top = static_cast<int>(static_cast<float>(m_DisplayRect.y) + m_Offset.y + y);
    ArchivesDrawClipped(*image, left, top, kind.item->GetWidth(), kind.item->GetHeight(), m_DisplayRect, colour);
  }
}
