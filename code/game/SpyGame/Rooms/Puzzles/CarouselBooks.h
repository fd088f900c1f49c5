#pragma once
// The carousel's shelves. Each shelf runs its books round an endless loop (the books one
// spacing apart, spacing = window width / BottleView) and shows a book only while its place
// on the loop lies within the shelf's window widened by L (LeftInflate) on both sides; a book
// taken off keeps its place when it has a companion ("#N_" + name + "_", e.g. a price tag),
// which runs on alone. Under the books a belt picture scrolls. Speeds ramp at 10 px/s per
// second towards their target; a shelf that comes to rest while the room is stopped shows
// the room's "WINPUZZLE".
//
// room.ini [Settings] BottleView (1), LeftInflate (0), BookISpy, otherISpy; [SHELF1] ..
// [SHELF3] Bottles (the shelf exists when above 0), Rect "x y width height", Item (the belt
// item), Books (book item names), Move (1: books run right), Speed (1). The sections are
// numbered without gaps.
#include "game/SpyGame/Rooms/Puzzles/Carousel.h"
#include "kernel/a_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CResManager;
class CRoomBase;
class CSpyItem;
class SaveReader;
class SaveWriter;
class aOptionsFile;

class Carousel::CBooks {
public:
  static constexpr float kRamp = 10.f;
  static constexpr float kBeltAccel = 10.f;
  static constexpr int kMaxShelves = 3;

  struct SScroll {
    float offset = 0.f;
    float targetSpeed = 0.f;
    float speed = 0.f;
    float accel = kBeltAccel;
    bool reverse = false;
    CSpyItem* item = nullptr;

    // Only with a belt item: the picture scrolls on, wrapping at the belt's width, and the
    // speed steps towards its target (it may overshoot by one step and come back).
    void Update(float dt);
    // The room's picture named like the belt item, tiled over the belt and scrolled by the
    // offset taken within the picture's width (the belt may be many pictures wide).
    void Render(CResManager& resources, const std::string& roomName, std::uint32_t colour) const;
    void Save(SaveWriter& out) const;
    // False (the reader failed) for a damaged record or a number that is not finite.
    bool Load(SaveReader& in, const CRoomBase& room);
  };

  struct SBook {
    float offset = 0.f;
    float companionDx = 0.f;
    CSpyItem* item = nullptr;
    CSpyItem* shadow = nullptr;
    CSpyItem* companion = nullptr;
    aVector2 position;

    // Runs the book distance along a loop of length, wrapping once either way; unless skip,
    // shows it (with shadow and companion) when its place lies in the window and puts it at
    // shelfX + offset - inflate.
    void Move(float distance, bool forward, const aRect& window, int shelfX, int inflate, float length, bool skip);
  };

  struct SShelf {
    float length = 0.f;
    float speed = 0.f;
    float targetSpeed = 0.f;
    float currentSpeed = 0.f;
    bool move = false;
    aRect rect;
    std::vector<SBook> books;
    SScroll scroll;
    std::int32_t index = 0;

    // Ramp, belt, books; the needed books in the window go to the room's hint items.
    void Update(float dt, Carousel& room);
    SBook* FindBook(const CSpyItem* item);
    // The book of that item leaves the loop, or, with a companion, only loses its item and
    // shadow. False when no book here has that item.
    bool RemoveItem(const CSpyItem* item);
    void Save(SaveWriter& out) const;
    bool Load(SaveReader& in, const CRoomBase& room);
  };

  using ShelfList = std::vector<std::shared_ptr<SShelf>>;

  // The shelves from the room.ini sections SHELF1 .. SHELFn; hands BookISpy and otherISpy to
  // the room. Book items, their shadows and companions start hidden. A key missing from
  // [Settings] or from a shelf section that exists is logged by the options file (once a
  // build; the settings read again later are not).
  void Build(int shelfCount, Carousel& room);
  // Asks the options file for a missing key of the current section, so that its own line
  // names it; a present key is not touched.
  static void NoteIfMissing(const aOptionsFile& ini, const char* key);
  // Windows, places, directions and speeds of the built shelves from room.ini again.
  void ApplySettings(CRoomBase& room);
  void Update(float dt, Carousel& room);
  void SetTargetSpeed(float speed);
  void RenderScrolls(CResManager& resources, const std::string& roomName, std::uint32_t colour) const;
  // The first book over all shelves whose item, shadow or companion is the item.
  SBook* FindBook(const CSpyItem* item);
  SShelf* FindShelf(const CSpyItem* item);
  bool RemoveItem(const CSpyItem* item);
  // Every window moves by the whole parts of the point.
  void MoveBy(const aVector2& point);
  void Clear() { m_Shelves.clear(); }

  // int32 shelf count, then per shelf: length, speed, target and current speed (floats), move
  // byte, window (4 x int16), int32 book count, per book its offset, item reference, position
  // (2 floats), companion distance, shadow and companion references; the belt's offset,
  // target speed, speed, acceleration, reverse byte and item reference; int32 index.
  void Save(SaveWriter& out) const;
  // The shelves rebuilt from the record. More shelves than kMaxShelves, a count the record
  // cannot hold, a number that is not finite or a cut record fail the reader and change
  // nothing.
  void Load(SaveReader& in, const CRoomBase& room);

  const ShelfList& GetShelves() const { return m_Shelves; }
  float GetBottleView() const { return m_BottleView; }

private:
  ShelfList m_Shelves;
  float m_BottleView = 1.f;
};
