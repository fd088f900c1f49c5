/*
 * Runs a street-map room: it reads the streets from the room's settings, turns clicks and hints
 * into marks on m_Board and judges the map once the board has finished its work. AfterLoadInit
 * fetches the sounds and then the streets, and SetPosition afterwards puts those streets in place.
 * Update drives the board and raises m_CheckPending when it is done; CheckMap then either ends the
 * puzzle or takes marks back after an error. Once m_Solved is set, the board is no longer updated
 * and clicks go to the base room.
 */
#include "game/SpyGame/Rooms/Puzzles/CMapPuzzle.h"

#include "game/CResManager.h"
#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/SoundState.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/a_log.h"
#include "util/a_string.h"

#include <cstdlib>

namespace {

// The initialiser matters, not the value: it registers the room type with the factory at start-up.
const bool kMapPuzzleRegistered = CMapPuzzle::RoomTypeRegistration();

constexpr const char* kStreetsSection = "STREETS";
constexpr const char* kTwinsSection = "EQUAL";
constexpr const char* kMap = "MAP_AREA";
constexpr const char* kEraser = "ERASER";
constexpr const char* kStreetWinMarker = "STREET_WIN";
constexpr const char* kCrossClickText = "MAREN_CROSSCLICK";
constexpr const char* kErrorText = "MAREN_ERROR";

// The sounds in the order of the record; the board takes the ruler's, the paint's and the cross's.
constexpr const char* kMapSoundNames[] = {"marker_liner", "marker_paint", "marker_erase", "marker_cross",
                                          "marker_paper"};
// These values index both kMapSoundNames and m_Sounds, so names and enumerators have to stay in
// the same order.
enum SoundIndex : std::size_t { kRulerSound, kPaintSound, kEraseSound, kCrossSound, kPaperSound };

// The stroke is drawn this far left of and below the line the settings give.
constexpr float kStrokeShiftX = -4.f;
constexpr float kStrokeShiftY = 4.f;

// Exactly four whole numbers, or false.
bool ReadFour(const aOptionsFile& settings, const char* key, std::array<float, 4>& out) {
  // The text "10, 20, 30" gives three parts, so the answer is false and out stays untouched. A
  // part that is no number becomes 0 through atoi.
  std::vector<std::string> parts;
  a_split(settings.getString(key, ""), parts, ", ");
  if (parts.size() != 4)
    return false;
  for (std::size_t i = 0; i < 4; ++i)
    out[i] = static_cast<float>(std::atoi(parts[i].c_str()));
  return true;
}

} // namespace

bool CMapPuzzle::RoomTypeRegistration() { return aObjFactory<CRoomBase>::RegisterClass<CMapPuzzle>(); }

CMapPuzzle::CMapPuzzle(const Rules& rules) : m_Rules(rules) {}

// ---- set-up ----

void CMapPuzzle::AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) {
  // The state is taken before the base call, so the test sees the one the room had on entry.
  const CResManager* resources = GetState() == kListsMade ? CResManager::getSingleton() : nullptr;
  const bool ready = resources && resources->IsLoaded();
  CRoomBase::AfterLoadInit(evidenceBox, investigationCards);
  if (!ready)
    return;
  // The sounds must be there before ReadStreets, which lends three of them to the board.
  for (std::size_t i = 0; i < m_Sounds.size(); ++i)
    m_Sounds[i] = GetSound(kMapSoundNames[i]);
  ReadStreets();
}

void CMapPuzzle::ReadStreets() {
  aOptionsFile settings = GetRoomExtIni();
  if (!settings.selectSection(kStreetsSection))
    return;
  // All three values are read before another section is selected, because getString and getInt
  // read from the selected one.
  const std::string prefix = settings.getString("name", "");
  std::int32_t count = settings.getInt("count", 0);
  const std::string keepList = settings.getString("win", "");
  if (count < 0 || count > kMaxStreets) {
    a_log("CMapPuzzle::AfterLoadInit(). Room '%s', street count %d is not 0..%d", GetName().c_str(), count,
          kMaxStreets);
    count = count < 0 ? 0 : kMaxStreets;
  }
  CMapBoard::StreetMap streets;
  // Numbering starts at 1: the prefix "s" with a count of 2 gives the sections "s1" and "s2".
  // These section names are also the street names that the win list and the twins must use.
  for (std::int32_t number = 1; number <= count; ++number) {
    const std::string section = prefix + std::to_string(number);
    // A missing section would read the previous street again under another name: a second
    // street on the same road that no click could tell apart.
    if (!settings.selectSection(section)) {
      a_log("CMapPuzzle::AfterLoadInit(). Room '%s', no street section '%s'", GetName().c_str(), section.c_str());
      continue;
    }
    CMapBoard::SStreet street;
    std::array<float, 4> stroke{};
    if (!ReadFour(settings, "v", street.hit) || !ReadFour(settings, "m", stroke)) {
      a_log("CMapPuzzle::AfterLoadInit(). Room '%s', street '%s' needs four numbers in v and m", GetName().c_str(),
            section.c_str());
      continue;
    }
    // A line from (100, 200) is drawn from (96, 204). The hit segment is not shifted, so clicks
    // follow the settings' own line.
    street.stroke = {stroke[0] + kStrokeShiftX, stroke[1] + kStrokeShiftY, stroke[2] + kStrokeShiftX,
                     stroke[3] + kStrokeShiftY};
    // The angle is read, not worked out from the line, so the settings must make the two agree for
    // the stroke to lie along its street.
    street.angle = DataRange::Read(settings, "a", 0.f, DataRange::kAngle);
    a_split(settings.getString("h", ""), street.hints, ", ");
    streets[section] = std::move(street);
  }
  std::map<std::string, std::string> twins;
  if (m_Rules.twins && settings.selectSection(kTwinsSection))
    for (settings.firstKey(); !settings.isKeyEnd(); settings.nextKey()) {
      // One line stores both directions, as the board looks a twin up by either name.
      twins[settings.getKeyName()] = settings.getKeyValue();
      twins[settings.getKeyValue()] = settings.getKeyName();
    }

  // No null check is needed here: AfterLoadInit calls this only after it has found the manager
  // present and loaded.
  CResManager* resources = CResManager::getSingleton();
  aImageManager& images = resources->GetImageManager();
  m_Board.SetPenImage(images.GetImage("marker2", GetName()));
  m_Board.SetPaintSound(m_Sounds[kPaintSound]);
  m_Board.SetStrokeImage(images.GetImage("mrk2", GetName()));
  m_Board.SetBaseStrokeSpeed(kStrokeSpeed);
  m_Board.SetRulerImage(images.GetImage("liner", GetName()));
  m_Board.SetRulerSound(m_Sounds[kRulerSound]);
  m_Board.SetCrossSound(m_Sounds[kCrossSound]);
  if (!twins.empty())
    m_Board.SetTwins(twins);
  m_Board.SetKeepList(keepList, true);
  m_Board.SetStreets(streets);
}

void CMapPuzzle::Reset() {
  if (GetState() < kInitialised)
    return;
  CRoomBase::Reset();
  m_CheckPending = false;
  m_Solved = false;
  m_Reserved = 0;
  OfferSolve(*this);
}

void CMapPuzzle::SetPosition(const aVector2& point, const aRect* view) {
  CRoomBase::SetPosition(point, view);
  // The place is read back from the base instead of using point, so the board sits wherever the
  // base has put the room.
  const aVector2 placed = GetPosition();
  m_Board.SetPosition(placed.x, placed.y);
}

// ---- play ----

std::int32_t CMapPuzzle::Update(float dt, bool passive) {
  if (!m_Solved) {
    // A passive call also makes the board return false and so raises the flag, but the check below
    // waits for an active call. By then the board, still busy, has set the flag anew.
    if (m_Board.IsBusy() || m_Board.HasPendingRestore())
      m_CheckPending = !m_Board.Update(dt, passive);
    if (m_CheckPending && !passive) {
      CheckMap();
      m_CheckPending = false;
    }
  }
  return CRoomBase::Update(dt, passive);
}

void CMapPuzzle::CheckMap() {
  if (m_Board.IsSolved()) {
    if (CSpyItem* marker = OwnItem(kStreetWinMarker))
      marker->SetVisible(true);
    m_Solved = true;
    // An error is reported only when few streets are left open. With a threshold of 3, a wrong
    // mark passes in silence while 5 are open and is reported at 3.
    WithdrawSolve(*this);
  } else if (m_Board.CountOpen() <= m_Rules.errorThreshold && m_Board.HasWrongMark()) {
    ShowMessage(kErrorText);
    // The 2 means two marks, or two rounds of crossing pairs under the other rule; marks on
    // keep-list streets go in addition.
    m_Board.Erase(2, m_Rules.erasesCrossingPairs);
  }
}

void CMapPuzzle::OnMouseClick(float dt) {
  // While the board animates or has a street to restore, even clicks on the map and the eraser go
  // to the base, so no mark changes under a running stroke.
  if (m_Solved || !IsLeftButtonPressed() || !m_FocusedItem || m_Board.IsBusy() || m_Board.HasPendingRestore()) {
    CRoomBase::OnMouseClick(dt);
    return;
  }
  if (m_FocusedItem->IsName(kMap)) {
    int x = 0;
    int y = 0;
    GetMousePosition(x, y);
    std::string street;
    // False needs no action here: either nothing was hit, or the board has noted a street that the
    // next Update takes back.
    if (m_Board.HitTest(static_cast<float>(x), static_cast<float>(y), street)) {
      if (street.empty())
        ShowMessage(kCrossClickText);
      else
        m_Board.StartDrawing();
    }
  } else if (m_FocusedItem->IsName(kEraser)) {
    m_Board.Erase(-1, false);
  } else {
    CRoomBase::OnMouseClick(dt);
  }
}

void CMapPuzzle::Solve() {
  CRoomBase::Solve();
  if (!m_Solved) {
    m_Board.Solve();
    // Solving sets the marks at once, without animation. The next active Update then runs
    // CheckMap, which shows the win marker and sets m_Solved.
    m_CheckPending = true;
  }
  WithdrawSolve(*this);
}

void CMapPuzzle::ShowHint() {
  const std::string street = m_Board.PickHintStreet();
  if (street.empty())
    return;
  if (m_Rules.hintText)
    if (const std::string key = m_Board.PickHintText(street); !key.empty())
      ShowMessage(key);
  // The hint does more than point: it marks the street with the full animation, and the map is
  // judged when the stroke ends.
  m_Board.DrawStreet(street);
  // The base's hint too: an item the personage still needs here rings beside the street.
  CRoomBase::ShowHint();
}

bool CMapPuzzle::HasHints() { return !m_Solved && !m_Board.IsBusy(); }

// ---- drawing ----

void CMapPuzzle::RenderItems() {
  const float alpha = GetItemsAlpha();
  const auto draw = [this, alpha](const char* name) {
    if (CSpyItem* item = OwnItem(name); item && item->IsVisible()) {
      item->SetAlpha(alpha, false);
      item->Render();
    }
  };
  // The order of drawing is the order of layers: the map lies under the strokes, while the
  // markers, eraser and win marker come on top. Items that are absent or hidden are skipped.
  for (const char* name : {"BACKGROUND", kMap, m_Rules.listItem})
    draw(name);
  m_Board.Render(alpha);
  // These two are left out while the board is busy and draws its own moving ruler and pen.
  if (!m_Board.IsBusy())
    for (const char* name : {"#S_MARKER_BLUE", "MARKER_BLUE"})
      draw(name);
  for (const char* name : {"#S_ERASER", kEraser, kStreetWinMarker, "COMPASS"})
    draw(name);
}

// ---- record ----

void CMapPuzzle::SaveSelf(SaveLoadSystem& system, SaveWriter& payload) {
  // LoadSelf reads in this same order, and its trial run must match too. The ruler, paint and
  // cross sounds are written twice, once in the board's record and once in the list below.
  CRoomBase::SaveSelf(system, payload);
  m_Board.Save(payload);
  payload.writeBool(m_CheckPending);
  payload.writeBool(m_Solved);
  payload.writeByte(m_Reserved);
  for (aSound* sound : m_Sounds)
    SaveSoundState(payload, sound);
}

void CMapPuzzle::LoadSelf(SaveLoadSystem& system, SaveReader& payload) {
  CRoomBase::LoadSelf(system, payload);
  if (payload.failed())
    return;
  // The whole record is read once on a copy before anything of it applies.
  SaveReader probe = payload;
  m_Board.Load(probe, false);
  // Three bytes stand for the two flags and m_Reserved; their values do not matter in the trial
  // run.
  probe.readByte();
  probe.readByte();
  probe.readByte();
  for (std::size_t i = 0; i < m_Sounds.size(); ++i)
    LoadSoundState(probe, nullptr);
  if (probe.failed()) {
    // The trial ran on a copy, so its failure has to be passed on to the real reader. Board, flags
    // and sounds keep their state, though the base part has already been loaded.
    payload.fail();
    return;
  }
  m_Board.Load(payload);
  m_CheckPending = payload.readBool();
  m_Solved = payload.readBool();
  m_Reserved = payload.readByte();
  for (aSound* sound : m_Sounds)
    LoadSoundState(payload, sound);
}
