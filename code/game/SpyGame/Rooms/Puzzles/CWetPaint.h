#pragma once
// The house close-ups of the Victorian street ("WetPaintH2721" ... "WetPaintH2791"): steps
// ("STEP1" .. "STEP<count>" of [STEPS] count) freshly painted over the house number "HNUM",
// which lies in "HNUM_RECT" somewhere on one step. Holding the rag (WetItem: an item of this
// room, or "Room:item"; the street's "#N_RAG" is handed back to the inventory whenever a wet
// object of this room has been taken and the rag is lost) the player wipes the paint away
// (CWetEraser); once the paint over the number's rectangle has a mean alpha at most
// HomeNumberTransparency the puzzle is won ("WINPUZZLE"). Until the street's
// "ALL_SPY_ITEMS_FOUND" shows, pressing the rag on a step says "CannotRemovePaint" and wipes
// nothing, hints say "FindAllISpyBefore", and Solve is not offered. Solve sweeps the rag over
// the number's rectangle by itself, band by band.
//
// room.ini [PuzzleData]: HomeNumberTransparency (0.05), EraseSpeed (0.002 of alpha per
// wipe), WetItems (words naming this room's wet objects), WetSound, HomeNumberClearedSound,
// WetItem; [STEPS] count. Texts "CannotRemovePaint", "Hint", "FindAllISpyBefore".
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Puzzles/CVictorianSpyTasks.h"
#include "game/SpyGame/Rooms/Puzzles/CWetEraser.h"
#include "game/SpyGame/Rooms/Puzzles/ItemPixels.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class aSound;

class CWetPaint : public CRoomBase {
public:
  static constexpr const char* kRag = "#N_RAG";
  // The rag shows the number this long after the room is entered.
  static constexpr float kNumberShowSeconds = 0.01f;
  static constexpr float kAutoWipeSeconds = 0.03f;
  static constexpr float kWetSoundTailSeconds = 0.2f;

  CWetPaint() = default;
  ~CWetPaint() override;

  static std::string GetClassStaticName() { return "WetPaint"; }
  static CRoomBase* Create() { return new CWetPaint(); }
  static bool RoomTypeRegistration();

  // After the room record: "HNUM" and "HNUM_RECT" positions (float pairs), the number's step
  // name, the step count, the step names, then one alpha block per step. A block of another
  // size, or for a step the room lacks, is read and dropped; a damaged record (a position or
  // an alpha that is not a finite number, a position beyond 16 bits) fails the reader and
  // leaves the room as it was.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // A new rag and tracker, the number placed on a random step, the paint as loaded; Solve
  // withdrawn until the street's signal shows.
  void Reset() override;
  void Enter(CSpyItem* entryItem) override;
  void Leave() override;
  std::int32_t Update(float dt, bool passive) override;
  // The rag sweeps the number clear by itself; a house without the number's rectangle, its
  // step or the rag is won at once.
  void Solve() override;
  void ShowHint() override;
  bool HasHints() override;
  // Clicks with an item held are the rag's.
  void OnMouseClickWithItem(float dt) override {}

  void PlaceNumber();
  void SnapshotStepImages();
  void RestoreStepImages();
  // Mean alpha / 255 of the number's step over the number's rectangle; 1 when either is missing.
  float GetPaintAlpha() const;
  void CheckNumberCleared();
  void OnNumberCleared();
  void AutoWipeTick(float dt);
  void UpdateWetSound(bool erased, float dt);
  // Some item of this room whose name holds a wet word is hidden (taken).
  bool IsWetItemHidden();

  CWetEraser* GetEraser() const { return m_Eraser.get(); }
  CSpyItem* GetRag() const { return m_Rag; }
  const std::vector<CSpyItem*>& GetSteps() const { return m_Steps; }
  CSpyItem* GetNumberRect() const { return m_NumberRect; }
  CSpyItem* GetNumberStep() const { return m_NumberStep; }
  bool IsWon() const { return m_Won; }
  bool IsAutoSolving() const { return m_AutoSolving; }
  const aVector2& GetRagTarget() const { return m_RagTarget; }
  double GetEraseAmount() const { return m_EraseAmount; }
  float GetClearThreshold() const { return m_ClearThreshold; }
  // One value for every wet-paint room: the sweep's step between bands.
  static float GetVerticalStep() { return s_VerticalStep; }

private:
  CSpyItem* StreetItem(const std::string& name) const;
  CVictorianSpyTasks* StreetTasks() const;
  // The street's signal exists and is hidden.
  bool IsSignalHidden() const;
  void HandBackRag();
  // The WetItem's item: this room's, or "Room:item" through the rooms manager.
  void ResolveRag();
  void SaveOwn(SaveWriter& out);
  void LoadOwn(SaveReader& in);

  std::unique_ptr<CWetEraser> m_Eraser;
  CSpyItem* m_Rag = nullptr; // the rooms'
  std::string m_RagName;
  std::unique_ptr<CVictorianSpyTasks> m_Tracker;
  std::map<std::string, PixelCopy> m_StepCopies;
  double m_EraseAmount = 0.002;
  std::vector<CSpyItem*> m_Steps;
  std::vector<std::string> m_WetWords;
  float m_ClearThreshold = 0.05f;
  bool m_Won = false;
  bool m_AutoSolving = false;
  float m_AutoWipeTimer = 0.f;
  CSpyItem* m_NumberRect = nullptr;
  CSpyItem* m_NumberStep = nullptr;
  aVector2 m_RagTarget;
  aSound* m_WetSound = nullptr;     // the sound manager's
  aSound* m_ClearedSound = nullptr; // the sound manager's
  float m_WetSoundTimer = 0.f;
  float m_NumberShowTimer = 0.f;

  static float s_VerticalStep;
};
