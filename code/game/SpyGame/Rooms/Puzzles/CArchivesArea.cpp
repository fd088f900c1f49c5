/*
 * Runs the archives hall: a rover steered by the player and other platforms that travel by
 * themselves along a grid of tracks. The constructor reads the settings and builds the tracks,
 * Init places the platforms and creates the route search and dispatcher, then Update moves
 * everything once per frame and Render draws it. The rover is the first platform in the list, and
 * much of the code relies on that. Keys, clicks and routes all end up in m_Steering, which lasts
 * for one Update. Positions are in hall coordinates; the view offset and display rectangle turn
 * them into screen positions. Save and Load cover the changing state, not items or tracks.
 */
#include "game/SpyGame/Rooms/Puzzles/CArchivesArea.h"

#include "game/DataRanges.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/KitRandom.h"
#include "game/SpyGame/Rooms/KitSave.h"
#include "game/SpyGame/Rooms/Puzzles/ArchivesField.h"
#include "game/SpyGame/Rooms/Puzzles/CArchivesBackground.h"
#include "game/SpyGame/Rooms/Puzzles/CPlatformDispatcher.h"
#include "game/SpyGame/Rooms/Puzzles/CRouteSearch.h"
#include "game/SpyGame/Rooms/Puzzles/IArchivesAreaRoom.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "gfx/aCurve.h"
#include "gfx/a_font.h"
#include "kernel/aSound.h"
#include "kernel/a_log.h"
#include "kernel/a_rand.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>

namespace {

// The seed of the stop-time draws.
constexpr std::uint32_t kStopTimeSeed = 10000;
// The view scrolls this much faster than the rover.
constexpr float kScrollFactor = 3.f;
// Used by SetSpeed in place of the factor above: a speed of 160 scrolls at 176 and not at 480.
constexpr float kSolvingScrollFactor = 1.1f;
// The cell labels' font.
constexpr const char* kLabelFontName = "arialnarrow20";
// Centred on whole pixels.
constexpr std::uint32_t kLabelFlags = aFont::ALIGN_CENTER | aFont::ALIGN_MIDDLE | aFont::SNAP_TO_PIXELS;
// A label over a rover on a row line stands this high above it; beside a column line it
// stands to the right.
constexpr float kLabelAbove = 70.f;
constexpr float kLabelBesideX = 80.f;
constexpr float kLabelBesideY = 2.f;
// A click selects the nearest track point closer than this.
constexpr double kFarthestClick = 1000000.0;

// Item and anchor name endings, by view.
constexpr const char* kItemViews[CArchivesArea::kViewCount] = {"LEFT", "FORWARD", "RIGHT", "BACK"};
// Both lists stand in the same order, because one index picks from both in MakePlatform and a
// platform's view later indexes the results.
constexpr const char* kAnchorViews[CArchivesArea::kViewCount] = {"Left", "Forward", "Right", "Back"};

// The least a saved platform, route step and cell label take.
constexpr std::size_t kPlatformMinBytes = 1 + 3 * 4 + 2 * 4 + 4 + 4;
// A step is saved as direction, x and y, 4 bytes each. These sizes go to readCount in Load and
// have to follow when a field is added in Save.
constexpr std::size_t kRouteStepBytes = 12;
constexpr std::size_t kLabelMinBytes = 2 * 4 + 2 + 4 + 4;

// Exact comparison works because a stopping rover is put on the entry's own coordinate, and the
// axis it does not travel along is left untouched.
bool OnLine(const CArchivesArea::TrackList& tracks, float coord) {
  return std::any_of(tracks.begin(), tracks.end(), [coord](const CArchivesArea::STrackPos& entry) {
    return entry.kind == CArchivesArea::kLine && entry.coord == coord;
  });
}

double Distance(float x1, float y1, float x2, float y2) {
  return std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
}

// A colour channel 0..1 as a byte, rounded.
std::uint32_t ChannelByte(float value) {
  // Written as a negated test so that a value that is not a number also gives 0 and does not reach
  // the cast.
  if (!(value > 0.f))
    return 0;
  if (value >= 1.f)
    return 255;
  // The half added rounds to the nearest byte: 0.5 gives 127.5 + 0.5, so 128.
  return static_cast<std::uint32_t>(value * 255.f + 0.5f);
}

// The speeds and stop times the field can run on, and what it runs on in place of a number
// outside them: the demo hall's pace, and two other platforms.
struct FieldRange {
  float minimum;
  float maximum;
};
// The rover's range starts at 1, since speed 0 is how the code recognises a standing platform: a
// rover of speed 0 could not be driven.
constexpr FieldRange kRoverSpeeds{1.f, DataRange::kSpeed.maximum};
// Here 0 is allowed and leaves the other platforms standing: UpdateStopTimer starts them with
// speed 0, and their timer, now 0, does not fire again.
constexpr FieldRange kPlatformSpeeds{0.f, DataRange::kSpeed.maximum};
constexpr FieldRange kStopTimes{0.f, DataRange::kSeconds.maximum};
constexpr float kPlayableRoverSpeed = 160.f;
constexpr float kPlayableOtherSpeed = 90.f;
constexpr float kPlayableMinStop = 1.5f;
constexpr float kPlayableMaxStop = 4.f;
constexpr int kPlayableOtherPlatforms = 2;

// The bad value is still returned; what counts is the failed reader, which makes Load drop
// everything it has read.
float ReadFinite(SaveReader& in) {
  const float value = in.readFloat();
  if (!std::isfinite(value))
    in.fail();
  return value;
}

// The platform box: its direction item's size in its view, placed by the anchor.
struct Box {
  int left, top, width, height;
};

// Both edges grow, so the size rises by twice the amount: at x 300 with anchor 40, width 80 and
// grow 1, the box starts at 259 and is 82 wide. A view without an item gives a box of size 2 *
// grow.
Box BoxOf(const CArchivesArea::SPlatform& platform, int grow) {
  const auto view = static_cast<std::size_t>(std::clamp<std::int32_t>(platform.view, 0, CArchivesArea::kViewCount - 1));
  const CSpyItem* item = platform.directionItems[view];
  const aVector2 anchor = platform.anchors[view];
  return Box{a_truncTo<int>(static_cast<double>(platform.x) - anchor.x - grow),
             a_truncTo<int>(static_cast<double>(platform.y) - anchor.y - grow),
             (item ? int{item->GetWidth()} : 0) + 2 * grow, (item ? int{item->GetHeight()} : 0) + 2 * grow};
}

} // namespace

// The ini is copied because reading it selects a section. Nothing is placed yet; Init does that,
// and it does nothing without an owner or with refused settings.
CArchivesArea::CArchivesArea(IArchivesAreaRoom* room, const aOptionsFile& roomIni, CRoomBase* owner,
                             CSpyItemManager* items)
    : m_Room(room), m_Owner(owner), m_ItemManager(items) {
  m_Settings = roomIni;
  if (!owner) {
    a_log("Room of archives area is null.");
    return;
  }
  ReadSettings();
  m_MoveSound = owner->GetSound("rover_move");
  m_CollisionSound = owner->GetSound("rover_collision");
  m_StopSound = owner->GetSound("rover_stop");
  m_LabelFont = GetGuiFont(kLabelFontName);
}

// The search and the dispatcher were built from the track and platform lists. Those lists are
// members, so they still exist while this body runs.
CArchivesArea::~CArchivesArea() {
  m_RouteSearch.reset();
  m_Dispatcher.reset();
  m_Background.reset();
}

// Stops at the first setting it refuses; values read before that stay set, but m_Valid is false
// and Init will not build a field from them.
void CArchivesArea::ReadSettings() {
  if (!m_Settings.selectSection(kArchivesSection))
    return;
  const std::string name = m_Owner->GetName();
  const auto refuse = [&](const char* format) {
    a_log(format, name.c_str());
    m_Valid = false;
  };
  m_Valid = true;
  // Only a key that is absent counts as missing. A number the field cannot run on (not a
  // number, or outside its range) gives way to a playable one, logged with what was written.
  const std::string source = DataRange::Source(m_Settings, kArchivesSection);
  // Both limits are themselves allowed values. The comparison is done in double before the value
  // is cut to float.
  const auto usable = [&](const char* key, const FieldRange& range) -> std::optional<float> {
    const double read = std::atof(m_Settings.getString(key, "").c_str());
    if (read >= range.minimum && read <= range.maximum) // false for "nan"
      return static_cast<float>(read);
    return std::nullopt;
  };
  const auto settle = [&](const char* key, const FieldRange& range, float playable) {
    if (const std::optional<float> read = usable(key, range))
      return *read;
    a_log("%s: %s = %s is not a number in %g..%g, %g used", source.c_str(), key, m_Settings.getString(key, "").c_str(),
          static_cast<double>(range.minimum), static_cast<double>(range.maximum), static_cast<double>(playable));
    return playable;
  };
  if (!m_Settings.hasKey("PlatformSpeed"))
    return refuse("%s: PlatformSpeed is not found in room.ini file.");
  m_PlatformSpeed = settle("PlatformSpeed", kRoverSpeeds, kPlayableRoverSpeed);
  m_ScrollSpeed = m_PlatformSpeed * kScrollFactor;
  if (!m_Settings.hasKey("OtherPlatformSpeed"))
    return refuse("%s: OtherPlatformSpeed is not found in room.ini file.");
  m_OtherPlatformSpeed = settle("OtherPlatformSpeed", kPlatformSpeeds, kPlayableOtherSpeed);
  if (!m_Settings.hasKey("OtherPlatformsNumber"))
    return refuse("%s: OtherPlatformsNumber is not found in room.ini file.");
  // The limit of INT16_MAX keeps the count inside the 16-bit member it is cast to.
  m_OtherPlatformsNumber = static_cast<std::int16_t>(
      DataRange::ReadCount(m_Settings, "OtherPlatformsNumber", kPlayableOtherPlatforms, {0, INT16_MAX}));
  if (!m_Settings.hasKey("MinStopTime"))
    return refuse("%s: MinStopTime is not found in room.ini file.");
  if (!m_Settings.hasKey("MaxStopTime"))
    return refuse("%s: MaxStopTime is not found in room.ini file.");
  // Both times are read before either is settled, because the replacement for one depends on the
  // other. A refused minimum beside a maximum of 1 becomes 1 and not 1.5; a refused maximum beside
  // a minimum of 6 becomes 6 and not 4.
  const std::optional<float> minStop = usable("MinStopTime", kStopTimes);
  const std::optional<float> maxStop = usable("MaxStopTime", kStopTimes);
  // The order can be judged only when both times are usable; if one was refused, its replacement
  // is chosen to fit the other.
  if (minStop && maxStop && *maxStop < *minStop)
    return refuse("%s: MaxStopTime is smaller MinStopTime.");
  // A refused time takes a playable one on its own side of the other.
  m_MinStopTime = settle("MinStopTime", kStopTimes, std::min(kPlayableMinStop, maxStop.value_or(kPlayableMinStop)));
  m_MaxStopTime = settle("MaxStopTime", kStopTimes, std::max(kPlayableMaxStop, m_MinStopTime));

  // The size of this wall tile is the size of a cell and so the spacing of the tracks. Without the
  // item no tracks are built, and Init copes with empty lists.
  const CSpyItem* tile = ArchivesFindItem(*m_Owner, "WALL_UP_LEFT");
  m_Rows = m_Settings.getUInt("Rows", 0);
  // Checked before BuildTracks, whose list grows to 2 * count + 1 entries.
  if (m_Rows > kArchivesMaxCells)
    return refuse("%s: Rows is out of range in room.ini file.");
  if (tile)
    m_RowTracks = BuildTracks(tile->GetHeight(), m_Rows);
  m_Cols = m_Settings.getUInt("Cols", 0);
  if (m_Cols > kArchivesMaxCells)
    return refuse("%s: Cols is out of range in room.ini file.");
  if (tile)
    m_ColTracks = BuildTracks(tile->GetWidth(), m_Cols);

  std::vector<std::string> rect;
  if (m_Settings.hasKey("DisplayRect"))
    m_Settings.getList("DisplayRect", rect);
  // The end pointer must be at the end of the text, so "12px" is not accepted as 12.
  std::vector<float> numbers;
  for (const std::string& text : rect) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() && *end == '\0' && std::isfinite(value))
      numbers.push_back(value);
  }
  // The first test catches a list of the wrong length, the second a list of four with an entry
  // that is not a number. Without a usable rectangle there is nothing to clip or scroll in.
  if (rect.size() != 4 || numbers.size() != 4)
    return refuse("%s: DisplayRect did not loaded from room.ini file.");
  // Position is signed and size is not, so a rectangle may start left of or above the screen.
  m_DisplayRect = aRect(a_truncTo<std::int16_t>(numbers[0]), a_truncTo<std::int16_t>(numbers[1]),
                        a_truncTo<std::uint16_t>(numbers[2]), a_truncTo<std::uint16_t>(numbers[3]));
}

// For a tile of 100 and a count of 2 the entries are 100, 150, 200, 250 and 300. Even places in
// the list are lines and odd places midpoints, which CellOf, RouteRoverToCell and ShowRoute rely
// on. The first line lies one tile in from the hall's edge, and a midpoint carries the index of
// the line before it.
CArchivesArea::TrackList CArchivesArea::BuildTracks(std::uint32_t tileSize, std::uint32_t count) {
  TrackList tracks;
  const auto tile = static_cast<float>(tileSize);
  const auto half = static_cast<float>(tileSize / 2);
  for (std::uint32_t line = 0; line <= count; ++line) {
    const float coord = tile * static_cast<float>(line + 1);
    tracks.push_back(STrackPos{static_cast<std::int16_t>(line), kLine, coord});
    if (line < count)
      tracks.push_back(STrackPos{static_cast<std::int16_t>(line), kMidpoint, coord + half});
  }
  return tracks;
}

// Finds a coordinate only when it lies exactly on an entry; a platform on its way between two
// entries gives -1.
int CArchivesArea::FindEntry(const TrackList& tracks, float coord) {
  for (std::size_t i = 0; i < tracks.size(); ++i)
    if (tracks[i].coord == coord)
      return static_cast<int>(i);
  return -1;
}

// The key is the name plus "Point", as in "PlatformLeftPoint". A missing key or value leaves the
// default of the vector in place.
aVector2 CArchivesArea::ReadAnchor(const std::string& name) const {
  const std::optional<aOptionsFile> section = ArchivesSection(&m_Settings);
  const std::string key = name + "Point";
  if (!section || !section->hasKey(key))
    return {};
  std::vector<std::string> values;
  section->getList(key, values);
  aVector2 anchor;
  const std::string source = DataRange::Source(m_Settings, kArchivesSection);
  if (!values.empty())
    anchor.x = DataRange::FromText(values[0], 0.f, DataRange::kPosition, source, key);
  if (values.size() > 1)
    anchor.y = DataRange::FromText(values[1], 0.f, DataRange::kPosition, source, key);
  return anchor;
}

// For the left view of the rover this fetches "#N_PLATFORM_LEFT" as the box used for collisions,
// "#N_PLATFORM_VIEW_LEFT" as the picture that is drawn, and the anchor "PlatformLeft".
CArchivesArea::SPlatform CArchivesArea::MakePlatform(const std::string& itemPrefix,
                                                     const std::string& anchorPrefix) const {
  SPlatform platform;
  for (std::size_t view = 0; view < kViewCount; ++view) {
    platform.directionItems[view] = m_Owner->GetItem(itemPrefix + kItemViews[view]);
    platform.viewItems[view] = m_Owner->GetItem(itemPrefix + "VIEW_" + kItemViews[view]);
    platform.anchors[view] = ReadAnchor(anchorPrefix + kAnchorViews[view]);
  }
  return platform;
}

// The draw is spread evenly between the two times: half of A_RAND_MAX with times 1.5 and 4 gives
// 2.75 seconds. Equal times give that time whatever is drawn.
float CArchivesArea::RandomStopTime() const {
  const auto draw = static_cast<float>(RandomWithSeed(kStopTimeSeed));
  return m_MinStopTime + draw / static_cast<float>(A_RAND_MAX) * (m_MaxStopTime - m_MinStopTime);
}

// A start place has a midpoint on exactly one axis, so it lies halfway along a cell's edge;
// crossings and cell centres are left out. A grid of 2 by 2 cells has 3 * 2 + 2 * 3 = 12 such
// places before the taken ones are removed.
std::vector<aVector2> CArchivesArea::FreeStartPositions() const {
  std::set<std::pair<float, float>> taken;
  for (const SPlatform& platform : m_Platforms)
    taken.emplace(platform.x, platform.y);
  std::vector<aVector2> free;
  for (const STrackPos& col : m_ColTracks)
    for (const STrackPos& row : m_RowTracks)
      if ((col.kind == kMidpoint) != (row.kind == kMidpoint) && !taken.count({col.coord, row.coord}))
        free.push_back(aVector2{col.coord, row.coord});
  return free;
}

// Can be called again to start the field afresh. The settings and tracks from the constructor are
// used again, while platforms, route search and dispatcher are rebuilt.
void CArchivesArea::Init() {
  if (!m_Owner || !m_Valid)
    return;
  m_Stopped = false;
  m_CurrentScrollSpeed = 0.f;
  // Built once and kept for later calls.
  if (!m_Background)
    m_Background = std::make_unique<CArchivesBackground>(m_Owner, &m_Settings);
  const auto hallWidth = static_cast<float>(m_Background->GetWidth());
  const auto hallHeight = static_cast<float>(m_Background->GetHeight());
  // Both size checks come before the platform list is cleared, so a grid that does not fit the
  // hall leaves the earlier platforms and search as they were.
  if (!m_RowTracks.empty() && hallHeight < m_RowTracks.back().coord) {
    a_log("Rows tracks are out of background.");
    return;
  }
  if (!m_ColTracks.empty() && hallWidth < m_ColTracks.back().coord) {
    a_log("Cols tracks are out of background.");
    return;
  }

  const auto displayWidth = static_cast<float>(m_DisplayRect.width);
  const auto displayHeight = static_cast<float>(m_DisplayRect.height);
  // A hall narrower than the display is centred: 800 against 600 gives an offset of 100. A wider
  // one starts with its left edge on the display's left edge.
  m_ViewOffset.x = displayWidth > hallWidth ? (displayWidth - hallWidth) * 0.5f : 0.f;
  // With a display 600 high and the last row line at 900, the offset is -300, which brings the
  // rover's starting row into view.
  if (displayHeight > hallHeight)
    m_ViewOffset.y = (displayHeight - hallHeight) * 0.5f;
  else // the last row line on the display's lower edge
    m_ViewOffset.y = displayHeight - (m_RowTracks.empty() ? 0.f : m_RowTracks.back().coord);
  // Equal offsets mean no scroll is pending when the first frame comes.
  m_TargetViewOffset = m_ViewOffset;
  m_Background->SetOffset(m_ViewOffset);

  m_Platforms.clear();
  SPlatform rover = MakePlatform("#N_PLATFORM_", "Platform");
  rover.rover = true;
  // The rover starts on the crossing at the lower left of the grid. A crossing is not among the
  // free start places, so no other platform is put on it.
  if (!m_RowTracks.empty() && !m_ColTracks.empty()) {
    rover.x = m_ColTracks.front().coord;
    rover.y = m_RowTracks.back().coord;
  }
  // Has to be added first, as the rest of the class takes m_Platforms.front() for the rover.
  m_Platforms.push_back(std::move(rover));
  // A taken place leaves the list and the others keep their order, as if the free places
  // were listed afresh for every platform.
  std::vector<aVector2> free = FreeStartPositions();
  for (std::int16_t i = 0; i < m_OtherPlatformsNumber; ++i) {
    if (free.empty()) {
      a_log("Number of platforms is very large.");
      break;
    }
    const auto pick = free.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(a_rand()) % free.size());
    SPlatform platform = MakePlatform("#N_OTHERPLATFORM_", "OtherPlatform");
    platform.x = pick->x;
    platform.y = pick->y;
    // The coordinates are copied before this, because erasing makes pick invalid.
    free.erase(pick);
    // A time above 0 is what later starts the platform: UpdateStopTimer acts when it runs out.
    platform.stopTimer = RandomStopTime();
    m_Platforms.push_back(std::move(platform));
  }
  // Created after the platforms are in place, as both are given the finished lists.
  m_RouteSearch = std::make_unique<CRouteSearch>(m_RowTracks, m_ColTracks, m_Platforms);
  m_Dispatcher = std::make_unique<CPlatformDispatcher>(m_RowTracks, m_ColTracks, m_Platforms);

  m_HintRoute.clear();
  StopSounds();
  m_CellLabels.clear();
}

void CArchivesArea::StopSounds() {
  for (aSound* sound : {m_MoveSound, m_CollisionSound, m_StopSound})
    if (sound && sound->IsPlaying())
      sound->Stop();
}

// Update returns at once from now on, while Render still draws the field as it stands. Init starts
// it again.
void CArchivesArea::Stop() {
  m_Stopped = true;
  StopSounds();
}

void CArchivesArea::SetSpeed(float speed) {
  m_PlatformSpeed = speed;
  m_ScrollSpeed = speed * kSolvingScrollFactor;
}

// The order matters: steering sets the rover's speed and direction, then platforms move one after
// another, then the view follows the new rover position, and labels and the stop sound judge the
// result.
void CArchivesArea::Update(float dt) {
  if (m_Stopped)
    return;
  m_Collided = false;
  // Noted before steering and movement, so a run that ends in this very frame is still reported
  // below.
  const bool roverWasMoving = !m_Platforms.empty() && m_Platforms.front().speed > 0.f;
  if (!m_Platforms.empty()) {
    SPlatform& rover = m_Platforms.front();
    if (m_Steering != kSteerNone) // keys and clicks override a route
      rover.route.clear();
    bool routeEnded = false;
    if (!rover.route.empty()) {
      // The route acts through the same steering value as the keys, so SteerRover and MoveStep
      // need no separate case for it.
      m_Steering = RouteSteer(rover, dt);
      routeEnded = rover.route.empty();
    }
    SteerRover(rover);
    // MoveStep halts the rover at a track entry only when no steering is set. Clearing it after
    // SteerRover lets the rover keep moving to its last step and stop there.
    if (routeEnded) // halt at the next track entry
      m_Steering = kSteerNone;
  }
  m_RoverMoving = false;
  for (std::size_t i = 0; i < m_Platforms.size(); ++i) {
    UpdateStopTimer(m_Platforms[i], dt);
    if (m_Platforms[i].speed > 0.f)
      MoveAndCollide(i, dt);
    FaceCell(m_Platforms[i]);
    if (m_Platforms[i].rover)
      UpdateRoverSound(m_Platforms[i]);
  }
  // Said once a run ends, whether at a track stop, at the hall's edge or against a platform:
  // a player's input that moves the rover always ends in this line.
  if ((roverWasMoving || m_RoverMoving) && m_Platforms.front().speed == 0.f)
    a_log("CArchivesArea: the rover stands at %.0f %.0f.", m_Platforms.front().x, m_Platforms.front().y);
  // Follow chooses the target, Scroll moves toward it and only then does the background get the
  // offset; in another order the background would lag a frame behind the platforms.
  Follow();
  Scroll(dt);
  if (m_Background)
    m_Background->SetOffset(m_ViewOffset);
  UpdateLabels(dt);
  UpdateStopSound();
  // A request lasts one frame, so a held key has to be set again before every update.
  m_Steering = kSteerNone;
}

// Tells whether this frame's travel gets to the step. At speed 160 and 0.05 s the reach is 8, so
// from x 296 a step at 300 counts as reached and is removed. The same direction is still returned,
// since the rover has yet to cover the last 4 pixels in MoveStep.
std::int32_t CArchivesArea::RouteSteer(SPlatform& rover, float dt) {
  const float reach = m_PlatformSpeed * dt;
  // A copy, because the front entry may be removed before the method ends.
  const SRouteStep step = rover.route.front();
  bool reached = false;
  std::int32_t request = kSteerNone;
  switch (step.direction) {
  case kLeft:
    reached = step.x >= rover.x - reach;
    request = kSteerLeft;
    break;
  case kRight:
    reached = step.x <= rover.x + reach;
    request = kSteerRight;
    break;
  case kUp:
    reached = step.y >= rover.y - reach;
    request = kSteerUp;
    break;
  case kDown:
    reached = step.y <= rover.y + reach;
    request = kSteerDown;
    break;
  default:
    break;
  }
  if (reached)
    rover.route.pop_front();
  return request;
}

// Left and right work only on a row line, up and down only on a column line. On any other spot the
// request is ignored and the rover keeps its speed and direction.
void CArchivesArea::SteerRover(SPlatform& rover) {
  if (m_RowTracks.empty() || m_ColTracks.empty())
    return;
  // At the outermost line the way on is closed, and the rover is made to stand, with speed 0 as
  // well as no direction.
  const auto go = [&](bool can, std::int32_t direction) {
    rover.direction = can ? direction : kStanding;
    rover.speed = can ? m_PlatformSpeed : 0.f;
  };
  switch (m_Steering) {
  case kSteerLeft:
    if (OnLine(m_RowTracks, rover.y))
      go(rover.x > m_ColTracks.front().coord, kLeft);
    break;
  case kSteerRight:
    if (OnLine(m_RowTracks, rover.y))
      go(rover.x < m_ColTracks.back().coord, kRight);
    break;
  case kSteerUp:
    if (OnLine(m_ColTracks, rover.x))
      go(rover.y > m_RowTracks.front().coord, kUp);
    break;
  case kSteerDown:
    if (OnLine(m_ColTracks, rover.x))
      go(rover.y < m_RowTracks.back().coord, kDown);
    break;
  default: // not on the needed line: it goes on and turns at the next crossing
    break;
  }
}

void CArchivesArea::UpdateStopTimer(SPlatform& platform, float dt) {
  // Compared as "at most 0": a wait of 0.1 s in two frames of 0.05 s ends exactly on 0.
  if (!(platform.stopTimer > 0.f && platform.stopTimer - dt <= 0.f)) {
    // The timer goes on falling below 0 while a platform travels, and the test above needs a value
    // above 0, so each wait fires once.
    platform.stopTimer -= dt;
    return;
  }
  platform.stopTimer = 0.f;
  // Without a dispatcher the goal is the platform's own place.
  const aVector2 goal = m_Dispatcher ? m_Dispatcher->PickDestination(platform) : aVector2{platform.x, platform.y};
  if (m_RouteSearch)
    m_RouteSearch->FindRoute(platform, goal, platform.route, false);
  else
    platform.route.clear();
  // With no way to go the platform stays put and asks again after kRetrySeconds; the places of the
  // others may have changed by then.
  if (platform.route.empty()) {
    platform.stopTimer = kRetrySeconds;
    return;
  }
  // MoveStep moves along the platform's direction and measures against the front of its route, so
  // the two have to agree before the speed is set.
  platform.direction = platform.route.front().direction;
  platform.speed = m_OtherPlatformSpeed;
}

// Moves one platform and takes the move back if it runs into another. Returns true only for a
// contact that involves the rover; while solving, platforms pass through one another.
bool CArchivesArea::MoveAndCollide(std::size_t index, float dt) {
  SPlatform& platform = m_Platforms[index];
  if (platform.rover)
    m_RoverMoving = true;
  const float oldX = platform.x, oldY = platform.y;
  MoveStep(platform, dt * platform.speed);
  if (m_Solving)
    return false;
  for (std::size_t other = 0; other < m_Platforms.size(); ++other) {
    if (other == index || !Overlap(platform, m_Platforms[other]))
      continue;
    // The whole step is undone first. For a contact with the rover ResolveContact then closes the
    // remaining gap pixel by pixel, so the two end up touching and not a frame's travel apart.
    platform.x = oldX;
    platform.y = oldY;
    const bool roverHit = platform.rover || m_Platforms[other].rover;
    if (roverHit) {
      ResolveContact(platform, m_Platforms[other]);
      m_Collided = true;
      if (m_MoveSound && m_MoveSound->IsPlaying())
        m_MoveSound->Stop();
      if (m_CollisionSound) {
        // A sound still playing is stopped first so that each new hit is heard from its start.
        if (m_CollisionSound->IsPlaying())
          m_CollisionSound->Stop();
        m_CollisionSound->Play(false, false);
      }
    }
    // Only the platform whose turn it is gets cleared here. The wait set on it gives it a new
    // route later, and the first overlap found ends the search.
    platform.route.clear();
    platform.speed = 0.f;
    platform.direction = kStanding;
    platform.stopTimer = kRetrySeconds;
    return roverHit;
  }
  return false;
}

// Turns a standing platform toward the cell it can reach. The test on CellOf also guarantees that
// both FindEntry calls below find an entry, so the casts to an index hold.
void CArchivesArea::FaceCell(SPlatform& platform) {
  if (platform.speed != 0.f || CellOf(platform) == std::make_pair(-1, -1))
    return;
  const STrackPos& row = m_RowTracks[static_cast<std::size_t>(FindEntry(m_RowTracks, platform.y))];
  const STrackPos& col = m_ColTracks[static_cast<std::size_t>(FindEntry(m_ColTracks, platform.x))];
  // Index 0 is the top line, which has no cell above it; in the same way the column line with
  // index m_Cols has no cell on its right. There the platform keeps its view.
  if (col.kind == kMidpoint && row.kind == kLine && row.index != 0)
    platform.view = kViewForward; // the cell above
  else if (row.kind == kMidpoint && col.kind == kLine && static_cast<std::uint32_t>(col.index) < m_Cols)
    platform.view = kViewRight; // the cell on the right
}

void CArchivesArea::UpdateRoverSound(const SPlatform& rover) {
  if (!m_MoveSound)
    return;
  // Started again whenever it has run out while the rover still moves.
  if (rover.speed > 0.f && !m_MoveSound->IsPlaying())
    m_MoveSound->Play(false, false);
  else if (rover.speed == 0.f && m_MoveSound->IsPlaying())
    m_MoveSound->Stop();
}

// Moves a platform along its direction and turns its view to match; y grows downward, so up counts
// as backwards. The rover is caught by every track entry it reaches, while the others run to the
// next step of their route.
void CArchivesArea::MoveStep(SPlatform& platform, float distance) {
  const bool alongX = platform.direction == kLeft || platform.direction == kRight;
  const bool backwards = platform.direction == kLeft || platform.direction == kUp;
  switch (platform.direction) {
  case kLeft:
    platform.view = kViewLeft;
    break;
  case kRight:
    platform.view = kViewRight;
    break;
  case kUp:
    platform.view = kViewForward;
    break;
  case kDown:
    platform.view = kViewBack;
    break;
  default:
    return;
  }
  // A reference to the one coordinate that changes; the other stays exactly on its track.
  float& coord = alongX ? platform.x : platform.y;
  const float moved = backwards ? coord - distance : coord + distance;

  if (platform.rover) {
    const TrackList& tracks = alongX ? m_ColTracks : m_RowTracks;
    if (tracks.empty()) {
      coord = moved;
      return;
    }
    // The first entry on the way: strictly ahead of the old coordinate, at or behind the new one.
    const STrackPos* reached = nullptr;
    // From 140 by 70 to the right past entries at 150 and 200, the nearer one, 150, is taken and
    // the rest of the distance is dropped. A rover can therefore not skip a crossing on a long
    // frame.
    for (const STrackPos& entry : tracks) {
      const bool crossed = backwards ? coord > entry.coord && moved <= entry.coord
                                     : coord < entry.coord && moved >= entry.coord;
      if (crossed && (!reached || (backwards ? entry.coord > reached->coord : entry.coord < reached->coord)))
        reached = &entry;
    }
    // A rover already on the outermost entry crosses nothing when driven outward; this and the
    // next test hold it at the edge.
    if (!reached && backwards && moved < tracks.front().coord)
      reached = &tracks.front();
    if (!reached && !backwards && moved > tracks.back().coord)
      reached = &tracks.back();
    if (!reached) {
      coord = moved;
      return;
    }
    coord = reached->coord;
    // With steering set the rover keeps its speed and goes on from this entry in the next frame;
    // without it, this is where it stops.
    if (m_Steering == kSteerNone) {
      platform.direction = kStanding;
      platform.speed = 0.f;
    }
    return;
  }

  if (platform.route.empty()) { // sent without a route: nowhere to go
    platform.speed = 0.f;
    platform.direction = kStanding;
    platform.stopTimer = kRetrySeconds;
    return;
  }
  coord = moved;
  const SRouteStep& step = platform.route.front();
  const float target = alongX ? step.x : step.y;
  // Overshoot is cut back to the step, so the platform stands exactly on its track before it
  // turns.
  if (backwards ? moved <= target : moved >= target) {
    coord = target;
    NextStep(platform);
  }
}

// The route must not be empty. If a step follows, the platform changes direction and keeps its
// speed; otherwise it stands for a random time before UpdateStopTimer sends it off again.
void CArchivesArea::NextStep(SPlatform& platform) {
  platform.route.pop_front();
  if (!platform.route.empty()) {
    platform.direction = platform.route.front().direction;
    return;
  }
  platform.speed = 0.f;
  platform.direction = kStanding;
  platform.stopTimer = RandomStopTime();
}

// The moved box is one pixel larger on each side, so boxes that merely touch count as overlapping:
// a right edge at 300 becomes 301 and passes a left edge at 300.
bool CArchivesArea::Overlap(const SPlatform& moved, const SPlatform& other) const {
  const Box a = BoxOf(moved, 1), b = BoxOf(other, 0);
  return a.left < b.left + b.width && a.top < b.top + b.height && b.left < a.left + a.width &&
         b.top < a.top + a.height;
}

void CArchivesArea::ResolveContact(SPlatform& a, SPlatform& b) {
  // With neither moving there would be nobody to step forward, and the loop below could not make
  // progress.
  if (!(a.speed > 0.f || b.speed > 0.f))
    return;
  SPlatform& mover = a.speed > 0.f ? a : b;
  while (!Overlap(a, b)) {
    // The rover stops at every track entry it reaches; it may never get there.
    if (!(mover.speed > 0.f))
      return;
    const float x = mover.x, y = mover.y;
    MoveStep(mover, 1.f);
    // A steered rover held at the edge of the tracks keeps its speed but no longer changes place,
    // so this test is what ends the loop there.
    if (mover.x == x && mover.y == y)
      return;
  }
}

// Gives the row and column of the cell a platform stands at, or {-1, -1} when it is between
// entries. At an outer edge a single part can be -1, as in {0, -1} on the last column line, so
// both parts must be checked before they are used as an index.
std::pair<int, int> CArchivesArea::CellOf(const SPlatform& platform) const {
  const int i = FindEntry(m_RowTracks, platform.y);
  const int j = FindEntry(m_ColTracks, platform.x);
  if (i < 0 || j < 0)
    return {-1, -1};
  const bool rowMidpoint = m_RowTracks[static_cast<std::size_t>(i)].kind == kMidpoint;
  const bool colMidpoint = m_ColTracks[static_cast<std::size_t>(j)].kind == kMidpoint;
  // Two lines make a crossing and two midpoints a cell's centre; neither belongs to one cell's
  // edge.
  if (rowMidpoint == colMidpoint)
    return {-1, -1};
  // Row line 2m faces row m - 1 above it, row midpoint 2m + 1 lies in row m; column line 2m
  // faces column m on its right, column midpoint 2m + 1 lies in column m.
  const int row = i == 0 ? -1 : static_cast<int>((i - 0.5) * 0.5);
  // Row entries 3 and 4 give 1.25 and 1.75 and both become row 1; column entries 2 and 3 both
  // become column 1. The last column line has no cell on its right.
  const int col = j == static_cast<int>(m_ColTracks.size()) - 1 ? -1 : j / 2;
  return {row, col};
}

std::pair<int, int> CArchivesArea::GetRoverCell() const {
  if (m_Platforms.empty())
    return {-1, -1};
  return CellOf(m_Platforms.front());
}

// Sends the rover to the track point nearest to the click. This only fills the route; the
// following updates drive it, and any key pressed meanwhile clears it.
void CArchivesArea::ClickAt(const aVector2& screenPoint) {
  const int px = a_truncTo<std::int16_t>(screenPoint.x), py = a_truncTo<std::int16_t>(screenPoint.y);
  if (!m_DisplayRect.contains(px, py))
    return;
  // The reverse of ScreenOf: from screen to hall coordinates.
  const float x = screenPoint.x - static_cast<float>(m_DisplayRect.x) - m_ViewOffset.x;
  const float y = screenPoint.y - static_cast<float>(m_DisplayRect.y) - m_ViewOffset.y;
  double nearest = kFarthestClick;
  std::optional<aVector2> target;
  const auto consider = [&](const STrackPos& col, const STrackPos& row) {
    const double distance = Distance(x, y, col.coord, row.coord);
    if (distance < nearest) {
      nearest = distance;
      target = aVector2{col.coord, row.coord};
    }
  };
  // The first pass takes the points on column lines, the second those on row lines, so only cell
  // centres are left out. Crossings come up twice, which changes nothing as an equal distance does
  // not replace the first find.
  for (const STrackPos& col : m_ColTracks)
    if (col.kind == kLine)
      for (const STrackPos& row : m_RowTracks)
        consider(col, row);
  for (const STrackPos& col : m_ColTracks)
    for (const STrackPos& row : m_RowTracks)
      if (row.kind == kLine)
        consider(col, row);
  if (target && !m_Platforms.empty() && m_RouteSearch)
    m_RouteSearch->FindRoute(m_Platforms.front(), *target, m_Platforms.front().route, false);
}

void CArchivesArea::RouteRoverToCell(int row, int col) {
  if (m_Platforms.empty() || !m_RouteSearch)
    return;
  // Counted in 64 bits so that doubling a large row or column cannot overflow before the range
  // check.
  const std::int64_t below = 2 * static_cast<std::int64_t>(row) + 2;
  const std::int64_t beside = 2 * static_cast<std::int64_t>(col) + 1;
  // The spot on the left uses the entries one lower than these, so this check covers all four
  // indexes.
  if (row < 0 || col < 0 || below >= static_cast<std::int64_t>(m_RowTracks.size()) ||
      beside >= static_cast<std::int64_t>(m_ColTracks.size())) {
    a_log("CArchivesArea::RouteRoverToCell(). Cell (%d, %d) is outside the grid.", row, col);
    return;
  }
  SPlatform& rover = m_Platforms.front();
  // For row 1 and column 0 below is 4 and beside is 1: the left spot is column entry 0 with row
  // entry 3, the spot under the cell column entry 1 with row entry 4.
  const aVector2 left{m_ColTracks[static_cast<std::size_t>(beside - 1)].coord,
                      m_RowTracks[static_cast<std::size_t>(below - 1)].coord};
  const aVector2 under{m_ColTracks[static_cast<std::size_t>(beside)].coord,
                       m_RowTracks[static_cast<std::size_t>(below)].coord};
  // Distance is measured in a straight line, not along the tracks; at equal distance the left spot
  // is taken.
  const bool underNearer =
      Distance(rover.x, rover.y, under.x, under.y) < Distance(rover.x, rover.y, left.x, left.y);
  m_RouteSearch->FindRoute(rover, underNearer ? under : left, rover.route, true);
}

// Load reads these values in the same order. Items, anchors and tracks come from the settings and
// are not written, and neither is the hint route.
void CArchivesArea::Save(SaveWriter& out) const {
  out.writeFloat(m_CurrentScrollSpeed);
  for (const float value : {m_ViewOffset.x, m_ViewOffset.y, m_TargetViewOffset.x, m_TargetViewOffset.y})
    out.writeFloat(value);
  for (const bool flag : {m_Valid, m_Stopped, m_Collided, m_Solving})
    out.writeBool(flag);
  out.writeFloat(m_PlatformSpeed);
  out.writeFloat(m_ScrollSpeed);
  out.writeInt32(static_cast<std::int32_t>(m_Platforms.size()));
  for (const SPlatform& platform : m_Platforms) {
    out.writeBool(platform.rover);
    out.writeFloat(platform.speed);
    out.writeFloat(platform.x);
    out.writeFloat(platform.y);
    out.writeInt32(platform.view);
    out.writeInt32(platform.direction);
    out.writeFloat(platform.stopTimer);
    out.writeInt32(static_cast<std::int32_t>(platform.route.size()));
    for (const SRouteStep& step : platform.route) {
      out.writeInt32(step.direction);
      out.writeFloat(step.x);
      out.writeFloat(step.y);
    }
  }
  out.writeInt32(static_cast<std::int32_t>(m_CellLabels.size()));
  for (const SCellLabel& label : m_CellLabels) {
    out.writeFloat(label.x);
    out.writeFloat(label.y);
    out.writeWString(label.text);
    out.writeFloat(label.time);
    // Colours are packed as alpha, red, green and blue from the highest byte down, so a loaded
    // label may differ slightly: an alpha of 0.5 comes back as 128 / 255.
    out.writeUInt32(ChannelByte(label.alpha) << 24 | ChannelByte(label.red) << 16 | ChannelByte(label.green) << 8 |
                    ChannelByte(label.blue));
  }
}

// Reads everything into local values first and takes them over only if the reader has not failed,
// so a broken save leaves the field unchanged. Init has to run before, since it makes the
// platforms that the saved values are put into.
void CArchivesArea::Load(SaveReader& in) {
  const float currentScrollSpeed = ReadFinite(in);
  aVector2 view, target;
  view.x = ReadFinite(in);
  view.y = ReadFinite(in);
  target.x = ReadFinite(in);
  target.y = ReadFinite(in);
  const bool valid = in.readBool(), stopped = in.readBool(), collided = in.readBool(), solving = in.readBool();
  const float platformSpeed = ReadFinite(in);
  const float scrollSpeed = ReadFinite(in);

  PlatformList platforms;
  const std::int32_t platformCount = in.readCount(kPlatformMinBytes);
  for (std::int32_t i = 0; i < platformCount && !in.failed(); ++i) {
    SPlatform platform;
    platform.rover = in.readBool();
    platform.speed = ReadFinite(in);
    platform.x = ReadFinite(in);
    platform.y = ReadFinite(in);
    platform.view = in.readInt32();
    platform.direction = in.readInt32();
    platform.stopTimer = ReadFinite(in);
    // The view indexes the item and anchor arrays, so a number outside them fails the load.
    if (platform.view < 0 || platform.view >= kViewCount || platform.direction < kStanding ||
        platform.direction > kDown)
      in.fail();
    const std::int32_t steps = in.readCount(kRouteStepBytes);
    for (std::int32_t s = 0; s < steps && !in.failed(); ++s) {
      SRouteStep step;
      step.direction = in.readInt32();
      step.x = ReadFinite(in);
      step.y = ReadFinite(in);
      // Standing is a valid state for a platform but not for a step of a route, so the lower limit
      // here is kLeft.
      if (step.direction < kLeft || step.direction > kDown)
        in.fail();
      platform.route.push_back(step);
    }
    platforms.push_back(std::move(platform));
  }

  std::vector<SCellLabel> labels;
  const std::int32_t labelCount = in.readCount(kLabelMinBytes);
  for (std::int32_t i = 0; i < labelCount && !in.failed(); ++i) {
    SCellLabel label;
    label.x = ReadFinite(in);
    label.y = ReadFinite(in);
    label.text = in.readWString();
    label.time = ReadFinite(in);
    const std::uint32_t colour = in.readUInt32();
    label.alpha = static_cast<float>(colour >> 24 & 0xFF) / 255.f;
    label.red = static_cast<float>(colour >> 16 & 0xFF) / 255.f;
    label.green = static_cast<float>(colour >> 8 & 0xFF) / 255.f;
    label.blue = static_cast<float>(colour & 0xFF) / 255.f;
    labels.push_back(std::move(label));
  }
  if (in.failed())
    return;

  m_CurrentScrollSpeed = currentScrollSpeed;
  m_ViewOffset = view;
  m_TargetViewOffset = target;
  m_Valid = valid;
  m_Stopped = stopped;
  m_Collided = collided;
  m_Solving = solving;
  m_PlatformSpeed = platformSpeed;
  m_ScrollSpeed = scrollSpeed;
  // With a different number of platforms the saved ones are dropped and those from Init stay,
  // while the rest of the state is still taken over. Only the changing fields are copied, so items
  // and anchors are kept.
  if (platformCount != 0 && static_cast<std::size_t>(platformCount) == m_Platforms.size()) {
    for (std::size_t i = 0; i < m_Platforms.size(); ++i) {
      SPlatform& platform = m_Platforms[i];
      SPlatform& saved = platforms[i];
      platform.rover = saved.rover;
      platform.speed = saved.speed;
      platform.x = saved.x;
      platform.y = saved.y;
      platform.view = saved.view;
      platform.direction = saved.direction;
      platform.stopTimer = saved.stopTimer;
      platform.route = std::move(saved.route);
    }
  }
  m_CellLabels = std::move(labels);
}

// Picks a new view target when the rover comes near an edge of the display. Nothing is chosen
// while a scroll is running.
void CArchivesArea::Follow() {
  if (m_Platforms.empty() || m_CurrentScrollSpeed != 0.f || !m_Background)
    return;
  const SPlatform& rover = m_Platforms.front();
  const auto view = static_cast<std::size_t>(std::clamp<std::int32_t>(rover.view, 0, kViewCount - 1));
  const aVector2 anchor = rover.anchors[view];
  const CSpyItem* box = rover.directionItems[view];
  const int displayWidth = m_DisplayRect.width, displayHeight = m_DisplayRect.height;
  const auto hallWidth = static_cast<int>(m_Background->GetWidth());
  const auto hallHeight = static_cast<int>(m_Background->GetHeight());
  // One axis: the display's start and size, the rover's screen coordinate and its box size.
  const auto follow = [](float& target, float view, int start, int size, float screen, int boxSize, int hall) {
    // The offset that shows the hall's far edge: a display of 800 and a hall of 1500 give -700. A
    // hall that fits has 0.
    const auto lowest = static_cast<float>(hall > size ? size - hall : 0);
    // The outer quarters of the display trigger a scroll of a third of its size. With a display
    // from 0 to 800 the far side starts at 600: a box reaching past it moves the target from 0 to
    // -266, and the limits 0 and lowest keep the hall from being scrolled too far.
    if (screen <= static_cast<float>(start + size / 4))
      target = std::min(view + static_cast<float>(size / 3), 0.f);
    if (static_cast<float>(start + size - size / 4) <= screen + static_cast<float>(boxSize))
      target = std::max(view - static_cast<float>(size / 3), lowest);
  };
  const float screenX = static_cast<float>(m_DisplayRect.x) + rover.x + m_TargetViewOffset.x - anchor.x;
  const float screenY = static_cast<float>(m_DisplayRect.y) + rover.y + m_TargetViewOffset.y - anchor.y;
  follow(m_TargetViewOffset.x, m_ViewOffset.x, m_DisplayRect.x, displayWidth, screenX, box ? box->GetWidth() : 0,
         hallWidth);
  follow(m_TargetViewOffset.y, m_ViewOffset.y, m_DisplayRect.y, displayHeight, screenY, box ? box->GetHeight() : 0,
         hallHeight);
  if (m_TargetViewOffset.x != m_ViewOffset.x || m_TargetViewOffset.y != m_ViewOffset.y)
    m_CurrentScrollSpeed = m_ScrollSpeed;
}

void CArchivesArea::Scroll(float dt) {
  if (!(m_CurrentScrollSpeed > 0.f))
    return;
  const float step = m_CurrentScrollSpeed * dt;
  // Both axes move by the same step, also when the first has just arrived.
  for (auto [view, target] : {std::pair{&m_ViewOffset.x, m_TargetViewOffset.x},
                              std::pair{&m_ViewOffset.y, m_TargetViewOffset.y}}) {
    // Within one step the offset is set to the target itself, so it cannot swing back and forth
    // around it.
    if (std::fabs(target - *view) <= step) {
      *view = target;
      // One axis in place is enough to clear the speed. If the other is still away from its
      // target, Follow sees the difference in the next frame and sets the speed again.
      m_CurrentScrollSpeed = 0.f;
    } else {
      *view += target > *view ? step : -step;
    }
  }
}

// Ages and raises the labels on show, then adds one for the cell text the room reports, unless
// that text is already there or has just been shown.
void CArchivesArea::UpdateLabels(float dt) {
  for (SCellLabel& label : m_CellLabels) {
    label.time = std::max(label.time - dt, 0.f);
    if (label.time <= 0.f)
      continue;
    // y grows downward, so the label rises. In its last kLabelFadeSeconds it also loses alpha, one
    // full unit per second.
    label.y -= kLabelRise * dt;
    if (label.time <= kLabelFadeSeconds)
      label.alpha = std::max(label.alpha - dt, 0.f);
  }
  std::erase_if(m_CellLabels, [](const SCellLabel& label) { return label.time <= 0.f; });

  if (m_Platforms.empty() || !m_Room)
    return;
  const std::u16string text = m_Room->GetCellText();
  if (text.empty())
    return;
  const bool shown = std::any_of(m_CellLabels.begin(), m_CellLabels.end(),
                                 [&text](const SCellLabel& label) { return label.text == text; });
  // After a label has expired, a rover that stays where it is does not get the same text again; it
  // has to be moving or the text has to change.
  if (shown || (text == m_LastLabelText && !m_RoverMoving))
    return;
  const SPlatform& rover = m_Platforms.front();
  SCellLabel label;
  // On a row line the cell faced lies above the rover, so the label goes there; otherwise the cell
  // is to the right and the label stands on that side.
  if (OnLine(m_RowTracks, rover.y)) {
    label.x = rover.x;
    label.y = rover.y - kLabelAbove;
  } else {
    label.x = rover.x + kLabelBesideX;
    label.y = rover.y + kLabelBesideY;
  }
  label.text = text;
  label.time = kLabelSeconds;
  m_CellLabels.push_back(std::move(label));
  m_LastLabelText = text;
}

void CArchivesArea::UpdateStopSound() {
  if (!m_StopSound || m_Platforms.empty())
    return;
  // Plays only while the rover stands at a cell's edge. At a crossing CellOf gives {-1, -1} and
  // the sound is stopped.
  const bool standing = m_Platforms.front().speed == 0.f && GetRoverCell() != std::make_pair(-1, -1);
  if (standing && !m_StopSound->IsPlaying())
    m_StopSound->Play(false, false);
  else if (!standing && m_StopSound->IsPlaying())
    m_StopSound->Stop();
}

// With the display at x 100 and a view offset of -200, hall x 500 appears at 400.
aVector2 CArchivesArea::ScreenOf(float x, float y) const {
  return aVector2{static_cast<float>(m_DisplayRect.x) + m_ViewOffset.x + x,
                  static_cast<float>(m_DisplayRect.y) + m_ViewOffset.y + y};
}

void CArchivesArea::DrawCentred(const CSpyItem* item, const aVector2& point, std::uint32_t colour) const {
  const aImage* image = ArchivesItemImage(item);
  if (!image)
    return;
  const int width = item->GetWidth(), height = item->GetHeight();
  const aVector2 screen = ScreenOf(point.x, point.y);
  ArchivesDrawClipped(*image, a_truncTo<int>(screen.x - static_cast<float>(width / 2)),
                      a_truncTo<int>(screen.y - static_cast<float>(height / 2)), width, height, m_DisplayRect, colour);
}

// Horizontal travel is tested first, so a slanting pair of points gets a left or right arrow.
// Equal points have no direction and give null, and no arrow is drawn.
const char* CArchivesArea::RouteArrowName(const aVector2& from, const aVector2& to) {
  if (to.x > from.x)
    return "#N_ROUTE_RIGHT_ARROW";
  if (to.x < from.x)
    return "#N_ROUTE_LEFT_ARROW";
  if (to.y > from.y)
    return "#N_ROUTE_DOWN_ARROW";
  if (to.y < from.y)
    return "#N_ROUTE_UP_ARROW";
  return nullptr;
}

void CArchivesArea::RenderRoute(std::uint32_t colour) const {
  if (m_HintRoute.empty() || !m_Owner)
    return;
  const CSpyItem* dot = ArchivesFindItem(*m_Owner, "#N_ROUTE_VISUALIZER");
  // The dots stop one short of the end, where the arrow goes. Written as i + 1 < size so that
  // nothing is subtracted from an unsigned size.
  for (std::size_t i = 0; i + 1 < m_HintRoute.size(); ++i)
    if (dot)
      DrawCentred(dot, m_HintRoute[i], colour);
  // A route of one point has nothing to turn its arrow by.
  if (m_HintRoute.size() < 2)
    return;
  const aVector2& last = m_HintRoute.back();
  if (const char* arrow = RouteArrowName(m_HintRoute[m_HintRoute.size() - 2], last))
    if (const CSpyItem* item = ArchivesFindItem(*m_Owner, arrow))
      DrawCentred(item, last, colour);
}

void CArchivesArea::RenderPlatforms(std::uint32_t colour) const {
  if (m_Platforms.empty() || !m_Background)
    return;
  // The nearer a platform stands to the hall's lower-left corner, the later it is drawn;
  // equal distances keep the list's order.
  const auto corner = static_cast<float>(m_Background->GetHeight());
  // Pointers are sorted and not the platforms themselves, because the rover has to stay first in
  // m_Platforms.
  std::vector<const SPlatform*> order;
  for (const SPlatform& platform : m_Platforms)
    order.push_back(&platform);
  std::stable_sort(order.begin(), order.end(), [corner](const SPlatform* a, const SPlatform* b) {
    return Distance(0.f, corner, a->x, a->y) > Distance(0.f, corner, b->x, b->y);
  });
  for (const SPlatform* platform : order) {
    const auto view = static_cast<std::size_t>(std::clamp<std::int32_t>(platform->view, 0, kViewCount - 1));
    const CSpyItem* picture = platform->viewItems[view];
    const CSpyItem* box = platform->directionItems[view];
    const aImage* image = ArchivesItemImage(picture);
    if (!image)
      continue;
    // The picture keeps its place beside the box as the room's layout has it.
    aVector2 shift;
    // With the box at x 50 and the picture at 30 the shift is 20, and the picture is drawn 20
    // pixels left of where the anchor puts the box.
    if (box) {
      shift.x = box->GetPosition().x - picture->GetPosition().x;
      shift.y = box->GetPosition().y - picture->GetPosition().y;
    }
    const aVector2 screen = ScreenOf(platform->x, platform->y);
    const aVector2 anchor = platform->anchors[view];
    ArchivesDrawClipped(*image, a_truncTo<int>(screen.x - anchor.x - shift.x),
                        a_truncTo<int>(screen.y - anchor.y - shift.y), picture->GetWidth(), picture->GetHeight(),
                        m_DisplayRect, colour);
  }
}

void CArchivesArea::RenderLabels() const {
  if (!m_LabelFont || !m_Owner)
    return;
  // A copy, so that size and colour set here do not change the font for others who use it.
  aFont font = *m_LabelFont;
  font.setSize(1.f);
  const float roomAlpha = static_cast<float>(ArchivesRoomColour(*m_Owner) >> 24) / 255.f;
  for (const SCellLabel& label : m_CellLabels) {
    // What the room lacks in opacity is taken off the label as well: a room at 0.6 turns a label
    // of 0.8 into 0.4, and the label is gone before the room is.
    const float alpha = std::max(label.alpha - (1.f - roomAlpha), 0.f);
    font.setColor(ChannelByte(alpha) << 24 | ChannelByte(label.red) << 16 | ChannelByte(label.green) << 8 |
                  ChannelByte(label.blue));
    const aVector2 screen = ScreenOf(label.x, label.y);
    font.drawText(screen.x, screen.y, label.text, kLabelFlags);
  }
}

// Drawn from back to front: the route lies under the platforms, the foreground covers both, and
// labels stay readable on top.
void CArchivesArea::Render() {
  if (!m_Owner)
    return;
  const std::uint32_t colour = ArchivesRoomColour(*m_Owner);
  if (m_Background)
    m_Background->Render();
  RenderRoute(colour);
  RenderPlatforms(colour);
  if (m_Background)
    m_Background->RenderForeground();
  RenderLabels();
}

// Lays out dots from the rover to the nearest spot beside any of the given cells, each a row and a
// column. The rover's own route is not touched; this is only a picture for RenderRoute.
void CArchivesArea::ShowRoute(const std::vector<std::pair<int, int>>& cells) {
  if (m_Platforms.empty())
    return;
  const auto rover = std::find_if(m_Platforms.begin(), m_Platforms.end(), [](const SPlatform& p) { return p.rover; });
  const SPlatform& start = rover != m_Platforms.end() ? *rover : m_Platforms.front();
  double nearest = kFarthestClick;
  std::optional<aVector2> goal;
  const auto consider = [&](std::size_t col, std::size_t row) {
    const aVector2 point{m_ColTracks[col].coord, m_RowTracks[row].coord};
    const double distance = Distance(start.x, start.y, point.x, point.y);
    if (distance < nearest) {
      nearest = distance;
      goal = point;
    }
  };
  for (const auto& [row, col] : cells) {
    // Negative numbers must go before the cast, which would turn them into huge unsigned ones.
    if (row < 0 || col < 0)
      continue;
    const auto r = static_cast<std::size_t>(row), c = static_cast<std::size_t>(col);
    // Tests the largest indexes used below, so both spots of the cell lie inside the lists.
    if (2 * r + 2 >= m_RowTracks.size() || 2 * c + 1 >= m_ColTracks.size())
      continue;
    consider(2 * c, 2 * r + 1);     // left of the cell
    consider(2 * c + 1, 2 * r + 2); // below it
  }
  if (!goal || !m_RouteSearch)
    return;
  Route route;
  m_RouteSearch->FindRoute(start, *goal, route, true);
  // Every return up to here leaves the route shown earlier in place; it is cleared only once a new
  // one exists.
  if (route.empty())
    return;
  const SRouteStep& first = route.front();
  // The start point is put in front so that the dots begin at the rover, and its direction is
  // worked out from where the first step lies.
  std::int32_t direction = kStanding;
  if (start.x < first.x)
    direction = kRight;
  else if (start.x > first.x)
    direction = kLeft;
  else if (start.y < first.y)
    direction = kDown;
  else if (start.y > first.y)
    direction = kUp;
  route.push_front(SRouteStep{direction, start.x, start.y});

  // Straight lines between the steps: the dots stay on the tracks round every corner.
  aCurve curve;
  curve.clear();
  curve.setType(aTrajectory::TYPE_POLYLINE);
  for (const SRouteStep& step : route)
    curve.addNode(step.x, step.y);
  m_HintRoute.clear();
  curve.reset();
  curve.advance(0.f);
  // A dot every spacing; the walk's end itself gets none.
  do {
    // The position is read before advancing, so the first dot is the start itself. On a walk of
    // 100 with a spacing of 30 the dots would be at 0, 30, 60 and 90.
    aVector2 point;
    curve.getPosition(point.x, point.y);
    m_HintRoute.push_back(point);
  } while (curve.advance(kRouteDotSpacing) == aCurve::ADVANCE_MOVING);
}
