#pragma once
// A city map on a table with a list of clues, a blue marker and an eraser. A click on a street
// of the map ("MAP_AREA") sends the ruler to it and draws a stroke along it (CMapBoard); a click
// on a marked street takes its mark back; the eraser ("ERASER") clears the map. After every
// animation or restore the room checks the map: exactly the keep list left unmarked shows
// "STREET_WIN" and withdraws Solve; a keep-list street marked while few streets are left open
// shows "MAREN_ERROR" and takes marks back.
//
// The streets come from room_ext.ini: [STREETS] name (prefix of the street sections), count,
// win (the keep list); sections <name>1 .. <name><count> with v (hit segment x1 y1 x2 y2), m
// (stroke line, the same), a (stroke angle, radians) and h (hint text keys), relative to the
// room. The pen, stroke and ruler pictures are "marker2", "mrk2" and "liner" of the room's
// images; the sounds "marker_liner", "marker_paint", "marker_erase", "marker_cross" and
// "marker_paper". CMapPuzzle2 is the same room with twin streets and its own error rule.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Puzzles/CMapBoard.h"

#include <array>
#include <cstdint>
#include <string>

class aSound;

class CMapPuzzle : public CRoomBase {
public:
  // A map reads at most this many street sections.
  static constexpr std::int32_t kMaxStreets = 256;
  static constexpr float kStrokeSpeed = 500.f;

  CMapPuzzle() : CMapPuzzle(kFirstMapRules) {}
  ~CMapPuzzle() override = default;

  static std::string GetClassStaticName() { return "MapPuzzle"; }
  static CRoomBase* Create() { return new CMapPuzzle(); }
  static bool RoomTypeRegistration();

  // After the room record: the board's record, the check-pending, solved and reserved bytes,
  // then the five marker sounds' records. A cut or unusable record changes nothing.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // The sounds, the streets of room_ext.ini and the board's pictures and sounds.
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // Unsolved and Solve offered; the marks stay until the room is placed or erased.
  void Reset() override;
  // The board moves on and, once it is idle and the room not frozen, the map is checked;
  // then the base.
  std::int32_t Update(float dt, bool passive) override;
  void SetPosition(const aVector2& point, const aRect* view) override;
  // Every street but the keep list marked (one of each twin pair), checked on the next update.
  void Solve() override;
  // A random open street is marked (with one of its hint texts in the first map), then the
  // base's hint rings what it would in the room; nothing when no street is left.
  void ShowHint() override;
  bool HasHints() override;
  // The map and the eraser while the board is idle; any other click goes to the base.
  void OnMouseClick(float dt) override;
  // Background, map, clue list, the board, the marker (only while the board is idle), the
  // eraser, the win marker and the compass.
  void RenderItems() override;

  CMapBoard& GetBoard() { return m_Board; }
  const CMapBoard& GetBoard() const { return m_Board; }
  bool IsCheckPending() const { return m_CheckPending; }
  bool IsMapSolved() const { return m_Solved; }

protected:
  // What sets the two map rooms apart.
  struct Rules {
    const char* listItem;
    bool twins;
    std::uint16_t errorThreshold;
    bool erasesCrossingPairs;
    bool hintText;
  };
  static constexpr Rules kFirstMapRules{"LIST_01", false, 3, false, true};
  explicit CMapPuzzle(const Rules& rules);

private:
  void ReadStreets();
  void CheckMap();

  Rules m_Rules;
  bool m_CheckPending = false;
  bool m_Solved = false;
  std::uint8_t m_Reserved = 0;
  CMapBoard m_Board;
  // "marker_liner", "marker_paint", "marker_erase", "marker_cross", "marker_paper": the sound
  // manager's.
  std::array<aSound*, 5> m_Sounds{};
};
