#pragma once
// The archive hall under the archives field, built from room items used as tiles: a floor
// everywhere, a ring of wall tiles round the border, a bookcase in every interior cell with
// its books, and, drawn after the platforms, the bookcase tops and a shadow, so that the
// platforms pass behind the tops. The hall is (cols + 2) x (rows + 2) floor tiles; interior
// cell (row, col) is tile (col + 1, row + 1). Everything is drawn in field space, shifted by
// the field's view offset, clipped to its display rectangle and faded with the room. Main
// thread only.
#include "gfx/a_image.h"
#include "kernel/a_types.h"

#include <cstdint>
#include <memory>
#include <vector>

class CArchivesBooks;
class CRoomBase;
class CSpyItem;
class aOptionsFile;

class CArchivesBackground {
public:
  // The wall items in the order they are looked up.
  static constexpr const char* kWallNames[] = {"WALL_UP_LEFT",    "WALL_UP",   "WALL_UP_RIGHT",  "WALL_RIGHT",
                                               "WALL_DOWN_RIGHT", "WALL_DOWN", "WALL_DOWN_LEFT", "WALL_LEFT"};

  // Reads Rows, Cols and DisplayRect of the settings' ArchivesArea section, looks the tiles
  // up (each may be missing) and builds the books. The settings are the field's; they are
  // only read here.
  CArchivesBackground(CRoomBase* room, const aOptionsFile* settings);
  virtual ~CArchivesBackground();
  CArchivesBackground(const CArchivesBackground&) = delete;
  CArchivesBackground& operator=(const CArchivesBackground&) = delete;

  // Floor, walls (only when all eight exist), bookcases, books.
  void Render() const;
  // Bookcase tops, then the shadow whole and unclipped at the room's position.
  void RenderForeground() const;
  // The field's view offset; the books follow it.
  void SetOffset(const aVector2& offset);

  // Floor tile size x (cols + 2) by (rows + 2); 0 without a floor.
  std::uint32_t GetWidth() const { return m_Width; }
  std::uint32_t GetHeight() const { return m_Height; }
  const std::vector<CSpyItem*>& GetWalls() const { return m_Walls; }
  const CArchivesBooks* GetBooks() const { return m_Books.get(); }
  const aRect& GetDisplayRect() const { return m_DisplayRect; }
  aVector2 GetOffset() const { return m_Offset; }

private:
  // The picture of the item drawn as a tile of the given size at the field point.
  void DrawTile(const CSpyItem* item, int x, int y, int width, int height) const;
  void RenderWalls() const;

  CRoomBase* m_Room;
  std::vector<CSpyItem*> m_Walls;
  CSpyItem* m_Floor = nullptr;
  CSpyItem* m_Bookcase = nullptr;
  CSpyItem* m_BookcaseTop = nullptr;
  CSpyItem* m_Shadow = nullptr;
  std::unique_ptr<CArchivesBooks> m_Books;
  std::uint32_t m_Rows = 0;
  std::uint32_t m_Cols = 0;
  std::uint32_t m_Width = 0;
  std::uint32_t m_Height = 0;
  aRect m_DisplayRect;
  aVector2 m_Offset;
};
