/*
 * Draws the hall in two passes, Render for what lies under the platforms and RenderForeground for
 * what covers them. The constructor reads the grid and looks up the items once; afterwards only
 * the offset changes, and it has to be set before both passes of a frame so that they scroll
 * together. Tiles are given as field points to DrawTile, which shifts, clips and fades them. A
 * missing item leaves out its own layer, and a missing floor leaves out the walls too.
 */
#include "game/SpyGame/Rooms/Puzzles/CArchivesBackground.h"

#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Puzzles/ArchivesField.h"
#include "game/SpyGame/Rooms/Puzzles/CArchivesBooks.h"

#include <algorithm>

namespace {

// Indices into the wall list when all eight exist (the order of kWallNames).
enum Wall : std::size_t { kUpLeft, kUp, kUpRight, kRight, kDownRight, kDown, kDownLeft, kLeft, kWallCount };

} // namespace

CArchivesBackground::CArchivesBackground(CRoomBase* room, const aOptionsFile* settings) : m_Room(room) {
  if (const std::optional<aOptionsFile> section = ArchivesSection(settings)) {
    m_Rows = std::min(section->getUInt("Rows", 0), kArchivesMaxCells);
    m_Cols = std::min(section->getUInt("Cols", 0), kArchivesMaxCells);
    m_DisplayRect = ArchivesDisplayRect(*section);
  }
  if (room) {
    // Missing walls are skipped, not stored as null, so later ones move down a place. The Wall
    // indices therefore fit only a list of all eight.
    for (const char* name : kWallNames)
      if (CSpyItem* wall = ArchivesFindItem(*room, name))
        m_Walls.push_back(wall);
    m_Floor = ArchivesFindItem(*room, "FLOOR");
    m_Bookcase = ArchivesFindItem(*room, "BOOKCASE");
    m_BookcaseTop = ArchivesFindItem(*room, "BOOKCASE_UP");
    m_Shadow = ArchivesFindItem(*room, "#N_SHADOW");
  }
  if (m_Floor) {
    // The two extra tiles are the border ring: 10 columns of 64 pixel tiles give 64 * 12 = 768.
    m_Width = m_Floor->GetWidth() * (m_Cols + 2);
    m_Height = m_Floor->GetHeight() * (m_Rows + 2);
  }
  // Built even without a room or settings, because SetOffset and Render use the books without a
  // null check.
  m_Books = std::make_unique<CArchivesBooks>(room, settings);
}

CArchivesBackground::~CArchivesBackground() = default;

void CArchivesBackground::SetOffset(const aVector2& offset) {
  m_Offset = offset;
  m_Books->SetOffset(offset);
}

void CArchivesBackground::DrawTile(const CSpyItem* item, int x, int y, int width, int height) const {
  const aImage* image = ArchivesItemImage(item);
  if (!image || !m_Room)
    return;
  // The fraction is cut after the sum: display 100, offset -30.5 and x 64 give 133.5, so the tile
  // is drawn at 133.
  const int left = static_cast<int>(static_cast<float>(m_DisplayRect.x) + m_Offset.x + static_cast<float>(x));
  const int top = static_cast<int>(static_cast<float>(m_DisplayRect.y) + m_Offset.y + static_cast<float>(y));
  ArchivesDrawClipped(*image, left, top, width, height, m_DisplayRect, ArchivesRoomColour(*m_Room));
}

void CArchivesBackground::Render() const {
  if (m_Floor) {
    const int tileWidth = m_Floor->GetWidth(), tileHeight = m_Floor->GetHeight();
    for (std::uint32_t row = 0; row < m_Rows + 2; ++row)
      for (std::uint32_t col = 0; col < m_Cols + 2; ++col)
        DrawTile(m_Floor, static_cast<int>(col) * tileWidth, static_cast<int>(row) * tileHeight, tileWidth, tileHeight);
  }
  // The order matters: walls cover the floor's border tiles, and the books go on top of the
  // bookcases.
  RenderWalls();
  if (m_Bookcase) {
    // Cells are spaced by the bookcase's own size, so they line up with the floor only when both
    // items are equally large.
    const int width = m_Bookcase->GetWidth(), height = m_Bookcase->GetHeight();
    for (std::uint32_t row = 0; row < m_Rows; ++row)
      for (std::uint32_t col = 0; col < m_Cols; ++col)
        DrawTile(m_Bookcase, static_cast<int>(col + 1) * width, static_cast<int>(row + 1) * height, width, height);
  }
  m_Books->Render();
}

void CArchivesBackground::RenderWalls() const {
  // A partial ring would leave gaps in the border; the floor covers it instead.
  if (m_Walls.size() != kWallCount || !m_Floor)
    return;
  const int tileWidth = m_Floor->GetWidth(), tileHeight = m_Floor->GetHeight();
  // The last column and row start one tile before the hall's far edge, at 768 - 64 = 704 for a 768
  // pixel hall.
  const int right = static_cast<int>(m_Width) - tileWidth, bottom = static_cast<int>(m_Height) - tileHeight;
  for (std::uint32_t i = 0; i < m_Rows; ++i) {
    const int y = static_cast<int>(i + 1) * tileHeight;
    DrawTile(m_Walls[kLeft], 0, y, tileWidth, tileHeight);
  }
  for (std::uint32_t i = 0; i < m_Cols; ++i)
    DrawTile(m_Walls[kUp], static_cast<int>(i + 1) * tileWidth, 0, tileWidth, tileHeight);
  for (std::uint32_t i = 0; i < m_Rows; ++i)
    DrawTile(m_Walls[kRight], right, static_cast<int>(i + 1) * tileHeight, tileWidth, tileHeight);
  for (std::uint32_t i = 0; i < m_Cols; ++i)
    DrawTile(m_Walls[kDown], static_cast<int>(i + 1) * tileWidth, bottom, tileWidth, tileHeight);
  // The side loops start at tile 1 and leave out the corners, which are drawn here.
  DrawTile(m_Walls[kUpLeft], 0, 0, tileWidth, tileHeight);
  DrawTile(m_Walls[kUpRight], right, 0, tileWidth, tileHeight);
  DrawTile(m_Walls[kDownRight], right, bottom, tileWidth, tileHeight);
  DrawTile(m_Walls[kDownLeft], 0, bottom, tileWidth, tileHeight);
}

void CArchivesBackground::RenderForeground() const {
  if (m_BookcaseTop && m_Bookcase) {
    // The bookcase sets the spacing and the top keeps its own size, so both start at the same cell
    // corner even when their sizes differ.
    const int width = m_Bookcase->GetWidth(), height = m_Bookcase->GetHeight();
    for (std::uint32_t row = 0; row < m_Rows; ++row)
      for (std::uint32_t col = 0; col < m_Cols; ++col)
        DrawTile(m_BookcaseTop, static_cast<int>(col + 1) * width, static_cast<int>(row + 1) * height,
                 m_BookcaseTop->GetWidth(), m_BookcaseTop->GetHeight());
  }
  if (const aImage* shadow = ArchivesItemImage(m_Shadow); shadow && m_Room) {
    // The view offset is left out, so the shadow stays still while the hall scrolls.
    const aVector2 position = m_Room->GetPosition();
    shadow->drawAtF(position.x, position.y, ArchivesRoomColour(*m_Room));
  }
}
