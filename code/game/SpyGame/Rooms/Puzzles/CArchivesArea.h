#pragma once
// The playing field of the law archives: a grid of tracks over a tiled archive hall, one
// rover the player steers and a number of other platforms that wait, drive to a point the
// dispatcher picks along a route the route search finds, and wait again. Platforms move
// along one track line at a time; the rover stops at track positions and faces the archive
// cell beside it. A platform that touches another stops; when the rover takes part the
// field reports a collision for that frame.
//
// Coordinates are floats in field space, whose origin is the hall's top-left corner; a field
// point (x, y) shows at (display x + view offset x + x, display y + view offset y + y).
//
// The hall is usually larger than its display, so the view scrolls to keep the rover inside
// the display's middle; a floating label names the cell the rover reaches.
//
// The owning room builds the field on its reset, writes the steering request before each
// Update and stops and resumes the field around modal dialogs. Main thread only.
#include "gfx/a_image.h"
#include "kernel/a_types.h"
#include "util/aOptionsFile.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CArchivesBackground;
class CPlatformDispatcher;
class CRoomBase;
class CRouteSearch;
class CSpyItem;
class CSpyItemManager;
class IArchivesAreaRoom;
class SaveReader;
class SaveWriter;
class aFont;
class aSound;

class CArchivesArea {
public:
  // Kinds of track entries.
  enum TrackKind : std::uint8_t { kLine = 0, kMidpoint = 1 };
  // Platform directions (also the directions of route steps).
  enum Direction : std::int32_t { kStanding = 1, kLeft = 2, kRight = 3, kUp = 4, kDown = 5 };
  // Steering requests of the room.
  enum Steering : std::int32_t { kSteerNone = 0, kSteerLeft = 1, kSteerRight = 2, kSteerUp = 3, kSteerDown = 4 };
  // Views of a platform; they index its items and anchors.
  enum View : std::int32_t { kViewLeft = 0, kViewForward = 1, kViewRight = 2, kViewBack = 3, kViewCount = 4 };

  // One entry of a track list.
  struct STrackPos {
    std::int16_t index = 0; // the line's number; a midpoint has the number of the line before it
    std::uint8_t kind = kLine;
    float coord = 0.f; // y for rows, x for columns
  };
  using TrackList = std::vector<STrackPos>;

  // Move in the direction until the point.
  struct SRouteStep {
    std::int32_t direction = kStanding;
    float x = 0.f;
    float y = 0.f;
  };
  using Route = std::deque<SRouteStep>;

  struct SPlatform {
    // By view; their size is the platform's collision box. Borrowed from the room.
    std::array<CSpyItem*, kViewCount> directionItems{};
    // By view; their pictures are drawn.
    std::array<CSpyItem*, kViewCount> viewItems{};
    // By view: the point of the direction item that sits on the platform's position.
    std::array<aVector2, kViewCount> anchors{};
    bool rover = false;
    float speed = 0.f; // pixels per second; 0 stands
    float x = 0.f;
    float y = 0.f;
    std::int32_t view = kViewForward;
    std::int32_t direction = kStanding;
    float stopTimer = 0.f; // seconds to wait before the next trip; 0 does not wait
    Route route;
  };
  using PlatformList = std::vector<SPlatform>;

  // A floating label over the field.
  struct SCellLabel {
    float x = 0.f;
    float y = 0.f;
    std::u16string text;
    float time = 0.f;
    float red = 1.f, green = 1.f, blue = 1.f, alpha = 1.f;
  };

  // A platform that cannot go where it was sent waits this long before it asks again.
  static constexpr float kRetrySeconds = 0.1f;

  // Copies the room.ini and reads its ArchivesArea section; a null owner is logged and leaves
  // the field without settings. A missing speed, stop time or platform number leaves the field
  // without settings too; one the field cannot run on (not a number, a rover that cannot move,
  // a negative time or count) is logged and replaced by a playable value. The items are kept
  // for the room's view.
  CArchivesArea(IArchivesAreaRoom* room, const aOptionsFile& roomIni, CRoomBase* owner, CSpyItemManager* items);
  // The route search, the dispatcher and the background go.
  ~CArchivesArea();
  CArchivesArea(const CArchivesArea&) = delete;
  CArchivesArea& operator=(const CArchivesArea&) = delete;

  // Starts the field afresh: the view, the rover at the lower-left track corner, the other
  // platforms at free places beside cells, a new route search and dispatcher. Nothing
  // without an owner or with incomplete settings; the background is built once and kept.
  void Init();
  // One frame: the rover's steering, every platform's wait, move and collisions, the view
  // following the rover, the cell labels and the idle sound; then the steering request is
  // cleared. Nothing while stopped.
  void Update(float dt);
  // Also stops the field's sounds.
  void Stop();
  void Resume() { m_Stopped = false; }
  bool IsStopped() const { return m_Stopped; }
  // Whether a collision with the rover happened in the last Update.
  bool HasCollided() const { return m_Collided; }
  // The rover's speed; the view scrolls a little faster.
  void SetSpeed(float speed);
  void SetSteering(std::int32_t request) { m_Steering = request; }
  std::int32_t GetSteering() const { return m_Steering; }
  // While set, platforms pass through each other.
  void SetSolving(bool solving) { m_Solving = solving; }
  bool IsSolving() const { return m_Solving; }

  // Sends the rover to the track point nearest to a screen point inside the display; platforms
  // waiting in the way are avoided.
  void ClickAt(const aVector2& screenPoint);
  // The archive cell the rover faces; (-1, -1) when none or without platforms.
  std::pair<int, int> GetRoverCell() const;
  // Sends the rover, ignoring the other platforms, to the nearer of the two track points
  // beside the cell: left of it or below it. A cell outside the grid is logged and ignored.
  void RouteRoverToCell(int row, int col);
  void ClearRoute() { m_HintRoute.clear(); }

  // Floor layer, hint route, platforms from the farthest to the nearest (seen from the hall's
  // lower-left corner), bookcase tops and shadow, then the floating cell labels; everything
  // clipped to the display and faded with the room.
  void Render();
  // The dotted hint route from the rover, along the tracks and ignoring the platforms, to the
  // nearest of the track points beside the cells (left of or below each). A cell outside the
  // grid is skipped; when no route is found the old one stays.
  void ShowRoute(const std::vector<std::pair<int, int>>& cells);
  // The arrow item that ends a hint route coming from `from` to `to`; null when both are
  // the same point.
  static const char* RouteArrowName(const aVector2& from, const aVector2& to);

  // Moves the platform by distance along its direction, turning its view that way. The rover
  // stops at the first track entry it reaches (standing there when no key is held); another
  // platform stops at its route's next point and turns to the step after it.
  void MoveStep(SPlatform& platform, float distance);
  // The boxes of the platforms in their current views touch or overlap; the moved one's box
  // is one pixel larger on every side.
  bool Overlap(const SPlatform& moved, const SPlatform& other) const;
  // Brings the moving one of two platforms forward a pixel at a time until they touch, or
  // until it can go no further.
  void ResolveContact(SPlatform& a, SPlatform& b);
  // The archive cell beside a position: the cell above a row line, to the right of a column
  // line. -1 for the side that has no cell; (-1, -1) unless exactly one coordinate is a
  // midpoint of its track list.
  std::pair<int, int> CellOf(const SPlatform& platform) const;

  // Current scroll speed, view, flags, speeds, the platforms and the cell labels.
  void Save(SaveWriter& out) const;
  // Reads the whole record before it changes anything. The platforms are taken only when
  // as many were saved as the field has now (and more than none). A cut record or a value
  // the field cannot hold fails the reader and leaves the field as it was.
  void Load(SaveReader& in);

  bool IsValid() const { return m_Valid; }
  const TrackList& GetRowTracks() const { return m_RowTracks; }
  const TrackList& GetColTracks() const { return m_ColTracks; }
  PlatformList& GetPlatforms() { return m_Platforms; }
  const PlatformList& GetPlatforms() const { return m_Platforms; }
  std::int16_t GetOtherPlatformsNumber() const { return m_OtherPlatformsNumber; }
  float GetPlatformSpeed() const { return m_PlatformSpeed; }
  float GetOtherPlatformSpeed() const { return m_OtherPlatformSpeed; }
  float GetMinStopTime() const { return m_MinStopTime; }
  float GetMaxStopTime() const { return m_MaxStopTime; }
  float GetScrollSpeed() const { return m_ScrollSpeed; }
  float GetCurrentScrollSpeed() const { return m_CurrentScrollSpeed; }
  const aRect& GetDisplayRect() const { return m_DisplayRect; }
  aVector2 GetViewOffset() const { return m_ViewOffset; }
  aVector2 GetTargetViewOffset() const { return m_TargetViewOffset; }
  bool IsRoverMoving() const { return m_RoverMoving; }
  aFont* GetLabelFont() const { return m_LabelFont; }
  CArchivesBackground* GetBackground() const { return m_Background.get(); }
  CRouteSearch* GetRouteSearch() const { return m_RouteSearch.get(); }
  CPlatformDispatcher* GetDispatcher() const { return m_Dispatcher.get(); }
  CSpyItemManager* GetItemManager() const { return m_ItemManager; }
  const std::vector<aVector2>& GetHintRoute() const { return m_HintRoute; }
  const std::vector<SCellLabel>& GetCellLabels() const { return m_CellLabels; }

  // Hint route dots lie this many pixels apart along the route.
  static constexpr float kRouteDotSpacing = 14.f;
  // A cell label lives this long, fades over its last two seconds and rises meanwhile.
  static constexpr float kLabelSeconds = 3.f;
  static constexpr float kLabelFadeSeconds = 2.f;
  static constexpr float kLabelRise = 15.f;

  // The 2N+1 entries of N cells of a tile size: line 0 at one tile, midpoint 0 half a tile
  // (whole pixels) on, line 1 at two tiles, ..., line N at N+1 tiles.
  static TrackList BuildTracks(std::uint32_t tileSize, std::uint32_t count);
  // Index of the first entry at exactly that coordinate; -1 when none.
  static int FindEntry(const TrackList& tracks, float coord);

private:
  // The settings of the ArchivesArea section; the first failure is logged and stops reading.
  void ReadSettings();
  // The anchor of a name, from the section's "<name>Point" list; (0, 0) without the key.
  aVector2 ReadAnchor(const std::string& name) const;
  // A platform of the items named prefix + LEFT/FORWARD/RIGHT/BACK and prefix + VIEW_...,
  // anchored at anchorPrefix + Left/Forward/Right/Back.
  SPlatform MakePlatform(const std::string& itemPrefix, const std::string& anchorPrefix) const;
  // The places beside a cell (never a crossing or a cell centre) that no platform takes,
  // column by column.
  std::vector<aVector2> FreeStartPositions() const;
  // A random wait between the shortest and the longest stop.
  float RandomStopTime() const;
  // The route's first step as a steering request; the step goes once reached this frame.
  std::int32_t RouteSteer(SPlatform& rover, float dt);
  // The steering request turns the rover when it stands on the line the turn needs.
  void SteerRover(SPlatform& rover);
  // The platform's wait runs down; at its end it is sent somewhere.
  void UpdateStopTimer(SPlatform& platform, float dt);
  // Moves the platform and stops it at the first platform it touches; true on a collision
  // with the rover.
  bool MoveAndCollide(std::size_t index, float dt);
  // A standing platform beside a cell turns to it.
  void FaceCell(SPlatform& platform);
  void UpdateRoverSound(const SPlatform& rover);
  // The first route step goes; at the route's end the platform stands and waits.
  void NextStep(SPlatform& platform);
  void StopSounds();
  // The view's targets move so that the rover stays out of the display's outer quarters.
  void Follow();
  // The view moves toward its targets.
  void Scroll(float dt);
  // Labels age, rise and fade; a new one shows the text of the cell the rover reaches.
  void UpdateLabels(float dt);
  void UpdateStopSound();
  // The field point on the screen.
  aVector2 ScreenOf(float x, float y) const;
  // The item's picture centred on the field point, clipped to the display.
  void DrawCentred(const CSpyItem* item, const aVector2& point, std::uint32_t colour) const;
  void RenderRoute(std::uint32_t colour) const;
  void RenderPlatforms(std::uint32_t colour) const;
  void RenderLabels() const;

  IArchivesAreaRoom* m_Room;
  std::int32_t m_Steering = kSteerNone;
  TrackList m_RowTracks;
  TrackList m_ColTracks;
  PlatformList m_Platforms;
  std::unique_ptr<CArchivesBackground> m_Background;
  std::int16_t m_OtherPlatformsNumber = 0;
  float m_PlatformSpeed = 0.f;
  float m_OtherPlatformSpeed = 0.f;
  float m_MinStopTime = 0.f;
  float m_MaxStopTime = 0.f;
  float m_ScrollSpeed = 0.f;
  float m_CurrentScrollSpeed = 0.f;
  aRect m_DisplayRect;
  aVector2 m_ViewOffset;
  aVector2 m_TargetViewOffset;
  CRoomBase* m_Owner;
  aOptionsFile m_Settings;
  std::uint32_t m_Rows = 0;
  std::uint32_t m_Cols = 0;
  bool m_Valid = false;
  bool m_Stopped = false;
  bool m_Collided = false;
  bool m_Solving = false;
  std::unique_ptr<CRouteSearch> m_RouteSearch;
  std::unique_ptr<CPlatformDispatcher> m_Dispatcher;
  CSpyItemManager* m_ItemManager;
  std::vector<aVector2> m_HintRoute;
  std::vector<SCellLabel> m_CellLabels;
  aSound* m_MoveSound = nullptr;
  aSound* m_CollisionSound = nullptr;
  aSound* m_StopSound = nullptr;
  aFont* m_LabelFont = nullptr; // the GUI's
  std::u16string m_LastLabelText;
  bool m_RoverMoving = false;
};
