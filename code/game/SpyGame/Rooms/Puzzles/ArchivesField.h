#pragma once
// What the archives field, its hall background and its books share: their settings section,
// the bound on the grid, and the clipped drawing of room pictures in field space.
#include "gfx/a_image.h"
#include "kernel/a_types.h"
#include "util/aOptionsFile.h"

#include <cstdint>
#include <optional>
#include <string>

class CRoomBase;
class CSpyItem;

// The room.ini section of the field.
constexpr const char* kArchivesSection = "ArchivesArea";
// Rows and Cols beyond this are refused: no hall of the game comes near it, and every frame
// draws each tile.
constexpr std::uint32_t kArchivesMaxCells = 128;

// A copy of the settings' ArchivesArea section as the current section of its own file; none
// when the settings are null or have no such section.
std::optional<aOptionsFile> ArchivesSection(const aOptionsFile* settings);
// The section's "DisplayRect" when it lists exactly four integers; all 0 otherwise.
aRect ArchivesDisplayRect(const aOptionsFile& section);
// The room's item of that name; null, quietly, when it has none.
CSpyItem* ArchivesFindItem(CRoomBase& room, const std::string& name);
// The picture an item shows through its image object; null without one.
aImage* ArchivesItemImage(const CSpyItem* item);
// Opaque white faded by the room's items alpha (0xFFFFFF with the alpha byte on top).
std::uint32_t ArchivesRoomColour(const CRoomBase& room);
// The part of a width x height picture placed at (left, top) that lies inside the display:
// nothing when the two do not overlap, else the overlapping part of the picture (and never
// more than the picture holds) at its own place.
void ArchivesDrawClipped(const aImage& image, int left, int top, int width, int height, const aRect& display,
                         std::uint32_t argb);
