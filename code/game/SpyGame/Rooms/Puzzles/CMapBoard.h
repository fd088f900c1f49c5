#pragma once
// The drawing board of the street-map rooms: the streets of one map, each a straight piece of
// road with a hit segment (clicks, crossings) and a stroke line (the drawn mark), and the
// marking of a street: a ruler flies from the table to the street's middle and fades in, then
// a pen draws a translucent stroke along it while a paint sound loops. The board tests clicks,
// takes marks back, judges the streets left unmarked against the keep list, finds wrong marks,
// picks streets for hints, solves the map and writes its whole state into the room's record.
//
// A street is unmarked (untouched, not finished), marked (finished) or claimed (touched but not
// finished: its stroke is on its way, or its twin carries the mark). The board owns neither
// images nor sounds: the room lends them and they must outlive it.
#include "gfx/aCurve.h"
#include "gfx/a_image.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class SaveReader;
class SaveWriter;
class aSound;

class CMapBoard {
public:
  struct SStreet {
    std::vector<std::string> hints;
    // x1, y1, x2, y2 in screen pixels once the board is placed.
    std::array<float, 4> hit{};
    std::array<float, 4> stroke{};
    float angle = 0.f;
    bool untouched = true;
    bool finished = false;
  };
  using StreetMap = std::map<std::string, SStreet>;

  // Where every ruler takes off, a fixed screen point that does not follow the room.
  static constexpr float kFlyOriginX = 620.f;
  static constexpr float kFlyOriginY = 730.f;
  static constexpr float kFlySpeed = 800.f;
  // Added to the stroke's speed on every update, whatever its frame time.
  static constexpr float kStrokeSpeedStep = 50.f;
  static constexpr float kPlacedTolerance = 5.f;
  static constexpr std::uint32_t kStrokeColour = 0x96FFFFFF;

  CMapBoard() = default;
  CMapBoard(const CMapBoard&) = delete;
  CMapBoard& operator=(const CMapBoard&) = delete;

  // Each setter only keeps its argument.
  void SetPenImage(aImage* image) { m_PenImage = image; }
  void SetPaintSound(aSound* sound) { m_PaintSound = sound; }
  void SetStrokeImage(aImage* image) { m_StrokeImage = image; }
  void SetBaseStrokeSpeed(float pixelsPerSecond) { m_BaseStrokeSpeed = pixelsPerSecond; }
  void SetRulerImage(aImage* image) { m_RulerImage = image; }
  void SetRulerSound(aSound* sound) { m_RulerSound = sound; }
  void SetCrossSound(aSound* sound) { m_CrossSound = sound; }
  // Streets relative to the room; they take effect with the next SetPosition.
  void SetStreets(const StreetMap& streets) { m_TemplateStreets = streets; }
  // Street -> twin, both directions present.
  void SetTwins(const std::map<std::string, std::string>& twins) { m_Twins = twins; }
  // The names of the streets that must stay unmarked, split at commas and blanks.
  void SetKeepList(const std::string& text, bool keepMode);

  // The streets copied from the template and moved by (x, y), all unmarked; no street chosen
  // or to restore, no animation, every sound stopped.
  void SetPosition(float x, float y);
  // Advances the restore, the ruler's flight or the stroke; true while busy. Paused: only the
  // paint sound follows the pause.
  bool Update(float dt, bool paused);
  // The strokes, the ruler and the pen; alpha (0..1) fades the ruler only.
  void Render(float alpha) const;

  // The click at (x, y): one unmarked street under it becomes the current street (true, its
  // name); one marked or claimed street becomes the street to restore on the next update
  // (false, its name); several streets play the cross sound (true, no name); none: false.
  bool HitTest(float x, float y, std::string& name);
  // The ruler takes off for the current street (nothing without one).
  void StartDrawing();
  // Starts marking the street unless busy, a restore is pending or no street has the name.
  bool DrawStreet(const std::string& name);

  bool IsBusy() const { return m_Drawing || m_Flying; }
  bool HasPendingRestore() const { return !m_RestoreStreet.empty(); }
  // The unmarked streets are exactly the keep list (never without keep mode).
  bool IsSolved() const;
  // A keep-list street, or its twin, carries a mark.
  bool HasWrongMark() const;
  // Streets without a finished mark; a twin pair counts once and only while neither is marked.
  std::uint16_t CountOpen() const;
  // count -1: every mark goes. Otherwise the keep-list streets are unmarked and up to count
  // other marks, drawn at random, go with them; with crossingPairs each of count rounds takes
  // back one pair of crossing marks, the first of the shuffled marks with the first mark it
  // crosses. A round with no mark left, or whose first mark crosses none, ends the rounds.
  void Erase(int count, bool crossingPairs);
  // Every street but the keep list marked, one street of each twin pair.
  void Solve();
  // A random unmarked street outside the keep list whose twin is unmarked too; "" for none.
  std::string PickHintStreet() const;
  // A random hint key of the street; "" for a street without any.
  std::string PickHintText(const std::string& street) const;

  // The board's record; Load reads it whole before it changes anything, and a record that is
  // cut, whose counts the payload cannot hold or whose curves or numbers are unusable fails the
  // reader and changes nothing. A saved street the map no longer has is passed over. Without
  // apply the record is only read and checked, for an owner whose record goes on after it.
  void Save(SaveWriter& out) const;
  void Load(SaveReader& in, bool apply = true);

  const StreetMap& GetStreets() const { return m_Streets; }
  const std::vector<std::string>& GetKeepList() const { return m_KeepList; }
  const std::string& GetCurrentStreet() const { return m_CurrentStreet; }
  const std::string& GetRestoreStreet() const { return m_RestoreStreet; }
  bool IsDrawing() const { return m_Drawing; }
  bool IsFlying() const { return m_Flying; }
  float GetStrokeSpeed() const { return m_StrokeSpeed; }
  float GetHitTolerance() const { return m_HitTolerance; }
  float GetFlyProgress() const { return m_FlyProgress; }
  aVector2 GetRulerPosition() const { return m_RulerPosition; }
  aVector2 GetPenPosition() const { return m_PenPosition; }

  // The two segments cross: each one's ends lie strictly on opposite sides of the other's line.
  static bool SegmentsCross(const std::array<float, 4>& a, const std::array<float, 4>& b);

private:
  void SetUnmarked(const std::string& name);
  void SetState(const std::string& name, bool untouched, bool finished);
  const std::string* TwinOf(const std::string& name) const;
  bool InKeepList(const std::string& name) const;
  void UpdateStroke(float dt);
  void UpdateFlight(float dt);

  StreetMap m_TemplateStreets;
  StreetMap m_Streets;
  std::map<std::string, std::string> m_Twins;
  std::vector<std::string> m_KeepList;
  bool m_KeepMode = false;

  aImage* m_PenImage = nullptr;
  aSound* m_PaintSound = nullptr;
  float m_PenAngle = 0.f;
  aCurve m_StrokeCurve;
  aVector2 m_StrokeStart;
  aVector2 m_PenPosition;
  aVector2 m_PenScale;
  aVector2 m_PenCentre;
  aImage* m_StrokeImage = nullptr;
  aVector2 m_StrokeScale;
  aVector2 m_StrokeCentre;
  float m_BaseStrokeSpeed = 0.f;
  float m_StrokeSpeed = 0.f;

  aImage* m_RulerImage = nullptr;
  aSound* m_RulerSound = nullptr;
  float m_RulerAngle = 0.f;
  aCurve m_FlyCurve;
  aVector2 m_FlyStart;
  aVector2 m_RulerPosition;
  aVector2 m_RulerScale;
  aVector2 m_RulerCentre;
  float m_FlyLength = 0.f;
  float m_FlyProgress = 0.f;

  aSound* m_CrossSound = nullptr;
  float m_HitTolerance = 10.f;
  std::string m_CurrentStreet;
  std::string m_RestoreStreet;
  bool m_Drawing = false;
  bool m_Flying = false;
};
