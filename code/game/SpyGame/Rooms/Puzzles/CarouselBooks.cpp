/*
 * Runs the carousel's books round their loops, scrolls the belts and carries the shelves to and
 * from the save record. Build or Load fills the shelf list, and ApplySettings lays the shelves out
 * again from room.ini. On each Update the time step goes to every shelf, which ramps its speed,
 * steps its belt, moves its books, then hands the needed ones in its window to the room as hints.
 * SetTargetSpeed only sets where the speeds are heading; the next Updates bring them there. Items
 * are held as plain pointers owned by the room's item manager, so a picked item has to be taken
 * out through RemoveItem.
 */
#include "game/SpyGame/Rooms/Puzzles/CarouselBooks.h"

#include "game/CResManager.h"
#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/ItemPath.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "gfx/a_drawImage.h"
#include "gfx/a_image.h"
#include "kernel/a_types.h"
#include "util/aOptionsFile.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kShelfPrefix = "SHELF";
// The smallest saved book: offset, two empty references, position, companion distance and
// the shadow's and companion's empty references.
constexpr std::size_t kMinBookBytes = 4 + 2 + 8 + 4 + 2 + 2;
// The smallest saved shelf: four speeds, move, window, book count, the belt with an empty
// item reference, index.
constexpr std::size_t kMinShelfBytes = 16 + 1 + 8 + 4 + 16 + 1 + 2 + 4;

std::string ShelfSection(int number) { return kShelfPrefix + std::to_string(number); }

// The section of a shelf that exists: Bottles above 0.
bool IsShelfSection(const aOptionsFile& ini, const std::string& section) {
  // Build calls this between selecting a section and reading its keys, so it must leave the
  // selected section as it is.
  return ini.getSectionInt(section, "Bottles", 0) > 0;
}

// Takes null because a book may lack a shadow or companion, and lacks its item once that was taken
// off beside a companion.
void ShowBook(CSpyItem* item, bool shown) {
  if (item)
    item->SetVisible(shown);
}

// A NaN from a record would fail every comparison in the wrap and ramp code, so an offset would
// never wrap and a speed never arrive; the loaders refuse such numbers here.
bool AllFinite(std::initializer_list<float> values) {
  return std::all_of(values.begin(), values.end(), [](float value) { return std::isfinite(value); });
}

float BottleViewOf(aOptionsFile& ini) {
  if (!ini.selectSection(kSettings))
    return 1.f;
  return DataRange::Read(ini, "BottleView", 1.f, DataRange::kSize);
}

// Window width / BottleView; a BottleView of 0 or less lays the books at one window's width.
// However small the BottleView, the books lie no further apart than a screen can place them.
float Spacing(const aRect& rect, float bottleView) {
  const auto width = static_cast<float>(rect.width);
  // A window 800 wide with BottleView 4 puts the books 200 apart. The upper bound matters for tiny
  // values: 0.001 would otherwise ask for 800000.
  return bottleView > 0.f ? std::min(width / bottleView, DataRange::kSize.maximum) : width;
}

} // namespace

// ---- the belt ----

void Carousel::CBooks::SScroll::Update(float dt) {
  if (!item)
    return;
  // The offset is wrapped once per step, so it stays within the belt as long as a step is shorter
  // than the belt is wide.
  offset += dt * speed;
  const float width = item->GetScaledWidth();
  if (offset > width)
    offset -= width;
  // With accel 10 and a step of 0.1 s the speed changes by 1. It is not clamped, so from 0.5
  // towards 0 it goes to -0.5 and then back to 0.5, and the offset can dip just below 0.
  if (targetSpeed < speed)
    speed -= dt * accel;
  else if (targetSpeed > speed)
    speed += dt * accel;
}

void Carousel::CBooks::SScroll::Render(CResManager& resources, const std::string& roomName,
                                       std::uint32_t colour) const {
  if (!item || !resources.GetImageManager().HasImage(item->GetName(), roomName))
    return;
  const aImage* image = resources.GetImageManager().GetImage(item->GetName(), roomName);
  if (!image)
    return;
  const auto belt = item->GetObjectRect();
  const aRect source(0, 0, image->getWidth(), image->getHeight());
  const aRect destination(belt.x, belt.y, belt.width, belt.height);
  // Reversing mirrors the offset instead of counting down: on a belt 800 wide, offsets 10 and 20
  // give 790 and 780.
  const float scroll = reverse ? item->GetScaledWidth() - offset : offset;
  // The offset wraps at the belt's width, the tiles at the picture's: a picture narrower than
  // the belt is drawn from within itself, or its tiles would stop showing once the offset
  // passed its width.
  const float tile = static_cast<float>(image->getWidth());
  // Floor, unlike a plain remainder, also brings negative values into the picture: with a tile of
  // 200, 450 becomes 50 and -5 becomes 195. An empty picture or a scroll that is not finite gives
  // 0.
  float wrapped = tile > 0.f && std::isfinite(scroll) ? scroll - std::floor(scroll / tile) * tile : 0.f;
  if (!(wrapped < tile)) // a step just below 0 rounds up to the whole width
    wrapped = 0.f;
  drawImageTiledScrolled(image, source, destination, colour, 0.f, wrapped, false);
}

// The order of the fields is the record's format; Load reads them back in the same order, and
// kMinShelfBytes counts them.
void Carousel::CBooks::SScroll::Save(SaveWriter& out) const {
  out.writeFloat(offset);
  out.writeFloat(targetSpeed);
  out.writeFloat(speed);
  out.writeFloat(accel);
  out.writeBool(reverse);
  CRoomBase::SaveItemRef(out, item);
}

bool Carousel::CBooks::SScroll::Load(SaveReader& in, const CRoomBase& room) {
  // Read into a local first, so a damaged record leaves this belt untouched.
  SScroll read;
  read.offset = in.readFloat();
  read.targetSpeed = in.readFloat();
  read.speed = in.readFloat();
  read.accel = in.readFloat();
  read.reverse = in.readBool();
  read.item = room.LoadItemRef(in);
  if (in.failed() || !AllFinite({read.offset, read.targetSpeed, read.speed, read.accel})) {
    in.fail();
    return false;
  }
  *this = read;
  return true;
}

// ---- a book ----

void Carousel::CBooks::SBook::Move(float distance, bool forward, const aRect& window, int shelfX, int inflate,
                                   float length, bool skip) {
  // Covers the ordinary frame with one wrap. Forward on a loop of 800, offset 790 plus 20 becomes
  // 810 and then 10; an offset exactly at the length is left there until the next step.
  if (forward) {
    offset += distance;
    if (offset > length)
      offset -= length;
  } else {
    offset -= distance;
    if (offset < 0.f)
      offset += length;
  }
  // A step longer than the loop (a long frame) still lands on it.
  if (length > 0.f && (offset < 0.f || offset > length))
    offset = std::fmod(std::fmod(offset, length) + length, length);
  // With skip the place on the loop still advances, but the items are neither shown, hidden nor
  // moved.
  if (skip)
    return;
  // The loop's place 0 lies inflate pixels left of the shelf, so books slide in from outside the
  // window. With the shelf at 100, 600 wide, and inflate 50, the visible places 0 to 699 put books
  // at 50 to 749.
  const float x = static_cast<float>(shelfX) + offset - static_cast<float>(inflate);
  const float whole = std::floor(offset);
  // The window is in loop places, not screen coordinates, and is tested at the fixed height 1, so
  // a shelf less than 2 pixels high shows no books.
  const bool shown = whole >= static_cast<float>(window.x) && whole < static_cast<float>(window.right()) &&
                     window.y <= 1 && 1 < window.bottom();
  ShowBook(item, shown);
  ShowBook(shadow, shown);
  ShowBook(companion, shown);
  if (item) {
    // Only x is driven by the loop; the item keeps its own y. The position is read back from the
    // item afterwards, so it holds what the item took.
    item->SetPosition({x, item->GetPosition().y}, true);
    position = item->GetPosition();
  }
  if (companion)
    companion->SetPosition({x + companionDx, companion->GetPosition().y}, false);
}

// ---- a shelf ----

void Carousel::CBooks::SShelf::Update(float dt, Carousel& room) {
  // From speed 25 towards 0 the ramp takes 2.5 s. A last step past the target, say 0.4 to -0.6, is
  // clamped to 0.
  if (targetSpeed != currentSpeed) {
    const bool down = targetSpeed < currentSpeed;
    currentSpeed += down ? -kRamp * dt : kRamp * dt;
    // Reaching the target exactly counts as arriving: a ramp that lands on it would otherwise
    // never be clamped and a stopped carousel never complete.
    if (down ? currentSpeed <= targetSpeed : currentSpeed >= targetSpeed) {
      currentSpeed = targetSpeed;
      CSpyItem* marker = room.GetItemManager().FindItem(Carousel::kMarker);
      // This is reached only on the step that arrives, and only counts while the room is stopped.
      // The first shelf to arrive shows the marker; later ones find it visible.
      if (room.IsStopped() && marker && !marker->IsVisible())
        marker->SetVisible(true);
    }
  }
  scroll.Update(dt);
  const int inflate = room.GetLeftInflate();
  // Starts at 0 because it is compared with loop offsets; the shelf's x is added only when a book
  // is placed.
  const aRect window(0, 0, 2 * inflate + rect.width, rect.height);
  for (SBook& book : books)
    book.Move(dt * currentSpeed, move, window, rect.x, inflate, length, false);
  // Books are already moved by now, so a room without a personage still runs and merely gathers no
  // hints.
  CPersonage* personage = room.GetPersonage();
  if (!personage)
    return;
  for (SBook& book : books) {
    if (!book.item || !personage->IsItemNeeded(ItemPath(room.GetName(), book.item->GetName())))
      continue;
    const auto object = book.item->GetObjectRect();
    // Tested against the real window, not the widened one, so a book still wholly in the margin is
    // not hinted. Items are only appended here; emptying the list is up to the room.
    if (aRect(object.x, object.y, object.width, object.height).intersects(rect))
      room.AddHintItem(book.item);
  }
}

Carousel::CBooks::SBook* Carousel::CBooks::SShelf::FindBook(const CSpyItem* item) {
  // Without this check a null would match the first book that lacks a shadow or companion.
  if (!item)
    return nullptr;
  for (SBook& book : books)
    if (book.item == item || book.shadow == item || book.companion == item)
      return &book;
  return nullptr;
}

bool Carousel::CBooks::SShelf::RemoveItem(const CSpyItem* item) {
  // A book whose item was taken off holds null, so a null argument would otherwise find it.
  if (!item)
    return false;
  const auto found = std::find_if(books.begin(), books.end(), [item](const SBook& book) { return book.item == item; });
  if (found == books.end())
    return false;
  // Either way the length stays, so the other books keep their distances and a gap runs round
  // where the book was. Erasing invalidates SBook pointers obtained earlier from FindBook.
  if (found->companion) {
    found->item = nullptr;
    found->shadow = nullptr;
  } else {
    books.erase(found);
  }
  return true;
}

void Carousel::CBooks::SShelf::Save(SaveWriter& out) const {
  out.writeFloat(length);
  out.writeFloat(speed);
  out.writeFloat(targetSpeed);
  out.writeFloat(currentSpeed);
  out.writeBool(move);
  out.writeInt16(rect.x);
  out.writeInt16(rect.y);
  out.writeInt16(static_cast<std::int16_t>(rect.width));
  out.writeInt16(static_cast<std::int16_t>(rect.height));
  out.writeInt32(static_cast<std::int32_t>(books.size()));
  for (const SBook& book : books) {
    out.writeFloat(book.offset);
    CRoomBase::SaveItemRef(out, book.item);
    out.writeFloat(book.position.x);
    out.writeFloat(book.position.y);
    out.writeFloat(book.companionDx);
    CRoomBase::SaveItemRef(out, book.shadow);
    CRoomBase::SaveItemRef(out, book.companion);
  }
  scroll.Save(out);
  out.writeInt32(index);
}

bool Carousel::CBooks::SShelf::Load(SaveReader& in, const CRoomBase& room) {
  SShelf read;
  read.length = in.readFloat();
  read.speed = in.readFloat();
  read.targetSpeed = in.readFloat();
  read.currentSpeed = in.readFloat();
  read.move = in.readBool();
  const std::int16_t x = in.readInt16();
  const std::int16_t y = in.readInt16();
  // Sizes pass through the signed 16-bit field and come back unsigned: a width of 40000 is stored
  // as -25536 and read as 40000.
  const auto width = static_cast<std::uint16_t>(in.readInt16());
  const auto height = static_cast<std::uint16_t>(in.readInt16());
  read.rect = aRect(x, y, width, height);
  // The smallest book size lets the reader refuse a count that the remaining bytes cannot hold,
  // before the loop starts adding books.
  const std::int32_t count = in.readCount(kMinBookBytes);
  for (std::int32_t i = 0; i < count && !in.failed(); ++i) {
    SBook book;
    book.offset = in.readFloat();
    book.item = room.LoadItemRef(in);
    book.position.x = in.readFloat();
    book.position.y = in.readFloat();
    book.companionDx = in.readFloat();
    book.shadow = room.LoadItemRef(in);
    book.companion = room.LoadItemRef(in);
    if (!AllFinite({book.offset, book.position.x, book.position.y, book.companionDx}))
      in.fail();
    read.books.push_back(book);
  }
  // The belt comes before the index in the record, so it must be read here even though it is a
  // separate structure.
  if (in.failed() || !read.scroll.Load(in, room))
    return false;
  read.index = in.readInt32();
  if (in.failed() || !AllFinite({read.length, read.speed, read.targetSpeed, read.currentSpeed})) {
    in.fail();
    return false;
  }
  *this = std::move(read);
  return true;
}

// ---- the shelves ----

void Carousel::CBooks::NoteIfMissing(const aOptionsFile& ini, const char* key) {
  if (!ini.hasKey(key))
    ini.getValue(key);
}

void Carousel::CBooks::Build(int shelfCount, Carousel& room) {
  m_Shelves.clear();
  aOptionsFile ini = room.GetRoomIni();
  CSpyItemManager& items = room.GetItemManager();
  for (int number = 1; number <= std::min(shelfCount, kMaxShelves); ++number) {
    const std::string section = ShelfSection(number);
    // A shelf the room does not have is no miss; a key missing from one it has is.
    if (!ini.selectSection(section))
      continue;
    NoteIfMissing(ini, "Bottles");
    if (!IsShelfSection(ini, section))
      continue;
    for (const char* key : {"Rect", "Item", "Books", "Move", "Speed"})
      NoteIfMissing(ini, key);
    auto shelf = std::make_shared<SShelf>();
    shelf->rect = ini.getRect("Rect", aRect());
    const float spacing = Spacing(shelf->rect, m_BottleView);
    const std::string belt = ini.getString("Item", "");
    CSpyItem* beltItem = belt.empty() ? nullptr : items.FindItem(belt);
    std::vector<std::string> names;
    aOptionsFile::splitList(ini.getString("Books", ""), names);
    float running = 0.f;
    // Walks the room's items rather than the Books list, so the books follow each other in the
    // room's item order and a name listed twice still gives one book.
    for (const auto& owned : items.GetItems()) {
      CSpyItem* item = owned.get();
      if (std::find(names.begin(), names.end(), item->GetName()) == names.end())
        continue;
      SBook book;
      book.offset = running;
      running += spacing;
      book.item = item;
      book.shadow = items.FindItem("#S_" + item->GetName());
      book.companion = items.FindItem("#N_" + item->GetName() + "_");
      // The distance comes from the initial positions, as the current ones change while the shelf
      // runs. An item at 120 with its companion at 150 gives 30, which Move adds to the book's x
      // each step.
      if (book.companion)
        book.companionDx = book.companion->GetInitialPosition().x - item->GetInitialPosition().x;
      // Hidden until the first Move finds their place in the window.
      ShowBook(book.item, false);
      ShowBook(book.shadow, false);
      ShowBook(book.companion, false);
      shelf->books.push_back(book);
    }
    // One spacing more than the last book's offset, so the gap across the wrap equals the others:
    // four books 200 apart sit at 0, 200, 400 and 600 on a loop of 800.
    shelf->length = static_cast<float>(shelf->books.size()) * spacing;
    shelf->move = ini.getInt("Move", 0) == 1;
    // Current and target start equal, so a fresh shelf runs at full speed without a ramp and
    // without counting as an arrival.
    shelf->speed = shelf->targetSpeed = shelf->currentSpeed = DataRange::Read(ini, "Speed", 1.f, DataRange::kVelocity);
    shelf->scroll.offset = 0.f;
    shelf->scroll.targetSpeed = shelf->scroll.speed = shelf->speed;
    shelf->scroll.accel = kBeltAccel;
    shelf->scroll.reverse = shelf->move;
    shelf->scroll.item = beltItem;
    shelf->index = number - 1;
    m_Shelves.push_back(shelf);
  }
  m_BottleView = BottleViewOf(ini);
  if (ini.selectSection(kSettings)) {
    for (const char* key : {"BottleView", "BookISpy", "otherISpy"})
      NoteIfMissing(ini, key);
    room.SetISpyCounts(ini.getInt("BookISpy", 0), ini.getInt("otherISpy", 0));
  }
}

void Carousel::CBooks::ApplySettings(CRoomBase& room) {
  aOptionsFile ini = room.GetRoomIni();
  m_BottleView = BottleViewOf(ini);
  int number = 1;
  for (const auto& shelf : m_Shelves) {
    // Shelves are paired with sections by order, skipping sections that do not exist, as Build
    // does. With only SHELF1 and SHELF3 present, the second shelf takes SHELF3. If the sections
    // run out, the remaining shelves keep their values.
    while (number <= kMaxShelves && !IsShelfSection(ini, ShelfSection(number)))
      ++number;
    if (number > kMaxShelves || !ini.selectSection(ShelfSection(number)))
      break;
    ++number;
    shelf->rect = ini.getRect("Rect", aRect());
    const float spacing = Spacing(shelf->rect, m_BottleView);
    float running = 0.f;
    // Puts every book back to its starting place, so calling this after Load discards the saved
    // offsets. A book reduced to its companion still takes a place.
    for (SBook& book : shelf->books) {
      book.offset = running;
      running += spacing;
    }
    // Counted from the books still here: a shelf of four, 200 apart, that has lost one now loops
    // at 600 instead of 800.
    shelf->length = running;
    shelf->move = ini.getInt("Move", 0) == 1;
    shelf->speed = DataRange::Read(ini, "Speed", 1.f, DataRange::kVelocity);
    shelf->targetSpeed = shelf->currentSpeed = shelf->speed;
    shelf->scroll.targetSpeed = shelf->speed;
    shelf->scroll.offset = 0.f;
  }
}

void Carousel::CBooks::Update(float dt, Carousel& room) {
  for (const auto& shelf : m_Shelves)
    shelf->Update(dt, room);
}

// The configured speed and the current speeds stay; only Update moves the current ones. With a
// target of 0 and the room stopped, the shelf's arrival is what shows the marker.
void Carousel::CBooks::SetTargetSpeed(float speed) {
  for (const auto& shelf : m_Shelves) {
    shelf->targetSpeed = speed;
    shelf->scroll.targetSpeed = speed;
  }
}

void Carousel::CBooks::RenderScrolls(CResManager& resources, const std::string& roomName, std::uint32_t colour) const {
  for (const auto& shelf : m_Shelves)
    shelf->scroll.Render(resources, roomName, colour);
}

Carousel::CBooks::SBook* Carousel::CBooks::FindBook(const CSpyItem* item) {
  for (const auto& shelf : m_Shelves)
    if (SBook* book = shelf->FindBook(item))
      return book;
  return nullptr;
}

Carousel::CBooks::SShelf* Carousel::CBooks::FindShelf(const CSpyItem* item) {
  for (const auto& shelf : m_Shelves)
    if (shelf->FindBook(item))
      return shelf.get();
  return nullptr;
}

bool Carousel::CBooks::RemoveItem(const CSpyItem* item) {
  for (const auto& shelf : m_Shelves)
    if (shelf->RemoveItem(item))
      return true;
  return false;
}

void Carousel::CBooks::MoveBy(const aVector2& point) {
  // Each step cut to whole pixels; a shelf moved past the 16-bit screen stays at its edge.
  const int dx = a_truncTo<int>(point.x);
  // Cut towards zero, so 2.7 moves by 2 and -2.7 by -2. The point is a distance, not a place; the
  // books follow at their next Move, which starts from the shelf's x.
  const int dy = a_truncTo<int>(point.y);
  for (const auto& shelf : m_Shelves) {
    shelf->rect.x = a_truncTo<std::int16_t>(static_cast<double>(shelf->rect.x) + dx);
    shelf->rect.y = a_truncTo<std::int16_t>(static_cast<double>(shelf->rect.y) + dy);
  }
}

void Carousel::CBooks::Save(SaveWriter& out) const {
  out.writeInt32(static_cast<std::int32_t>(m_Shelves.size()));
  for (const auto& shelf : m_Shelves)
    shelf->Save(out);
}

void Carousel::CBooks::Load(SaveReader& in, const CRoomBase& room) {
  const std::int32_t count = in.readCount(kMinShelfBytes);
  // Failing the reader here also keeps the loop below from running.
  if (count > kMaxShelves)
    in.fail();
  ShelfList shelves;
  for (std::int32_t i = 0; i < count && !in.failed(); ++i) {
    auto shelf = std::make_shared<SShelf>();
    if (shelf->Load(in, room))
      shelves.push_back(shelf);
  }
  // The current shelves are replaced only after the whole record was read. BottleView is not part
  // of the record and stays as it was.
  if (in.failed())
    return;
  m_Shelves = std::move(shelves);
}
