#pragma once
// Book pictures scattered over half of the archive hall's bookcases at random, once, when
// the hall is built. Drawn in field space, shifted by the field's view offset and clipped to
// its display rectangle. Main thread only.
#include "gfx/a_image.h"
#include "kernel/a_types.h"

#include <cstdint>
#include <vector>

class CRoomBase;
class CSpyItem;
class aOptionsFile;

class CArchivesBooks {
public:
  // A book picture and its place inside a bookcase tile.
  struct SBookKind {
    CSpyItem* item = nullptr;
    float x = 0.f;
    float y = 0.f;
  };
  struct SBookPlace {
    std::size_t kind = 0; // index into the kinds
    std::int32_t row = 0;
    std::int32_t col = 0;
  };

  // Reads the section's Rows, Cols and DisplayRect, takes the kinds "#N_BOOKS1", "#N_BOOKS2",
  // ... (up to the first the room lacks; one without a two-number "books<k>_point" is
  // skipped) and places cols x rows / 2 books, each of a random kind in a random free cell.
  // The settings are not kept.
  CArchivesBooks(CRoomBase* room, const aOptionsFile* settings);

  void Render() const;
  void SetOffset(const aVector2& offset) { m_Offset = offset; }

  const std::vector<SBookKind>& GetKinds() const { return m_Kinds; }
  const std::vector<SBookPlace>& GetPlaces() const { return m_Places; }

private:
  void PlaceBooks();

  CRoomBase* m_Room;
  std::vector<SBookKind> m_Kinds;
  std::vector<SBookPlace> m_Places;
  aRect m_DisplayRect;
  aVector2 m_Offset;
  std::int32_t m_Rows = 0;
  std::int32_t m_Cols = 0;
  std::uint32_t m_BookcaseWidth = 0;
  std::uint32_t m_BookcaseHeight = 0;
};
