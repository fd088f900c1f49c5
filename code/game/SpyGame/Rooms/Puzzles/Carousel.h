#pragma once
// The book carousel: books run past on up to three moving shelves (CBooks, CarouselBooks.h)
// and the player clicks the ones the personage's find list asks for while they go by. I-spy
// books ("BOOK_ISP_...") leave their shelf when clicked; decoys ("#N_BOOK...") only draw the
// remark "NOT_ISPY_BOOK". Once the events show "ALL_ISPY_FAOUND" the shelves slow to a halt
// and "WINPUZZLE" shows when they stand. The looped sound "book_move" runs while the shelves
// do and is paused while the room is frozen behind a dialog.
//
// room.ini: [Settings] BottleView, LeftInflate, BookISpy, otherISpy; [SHELF1] .. [SHELF3]
// (see CBooks). Each shelf's books are drawn clipped to its window.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aSound;

class Carousel : public CRoomBase {
public:
  class CBooks;

  static constexpr int kShelfCount = 3;
  // The shelves take their places once, by this step, when the room is reset.
  static constexpr float kPlacingSeconds = 0.1f;
  static constexpr const char* kMarker = "WINPUZZLE";
  static constexpr const char* kAllFound = "ALL_ISPY_FAOUND";
  static constexpr const char* kDecoyPrefix = "#N_BOOK";
  static constexpr const char* kISpyPrefix = "BOOK_ISP_";
  static constexpr const char* kDecoyRemark = "NOT_ISPY_BOOK";
  static constexpr const char* kMoveSound = "book_move";

  Carousel();
  ~Carousel() override;

  static std::string GetClassStaticName() { return "Carousel"; }
  static CRoomBase* Create() { return new Carousel(); }
  static bool RoomTypeRegistration();

  // After the room record: the shelves' record (CBooks), stopped and sound-on bytes, the
  // I-spy books and other books left (int32 each). A damaged record fails the reader and
  // leaves the room as it was.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  void AfterLoadInit(CRoomBase* evidenceBox, CRoomBase* investigationCards) override;
  // The shelves built from room.ini, moving again, and advanced once into their places.
  void Reset() override;
  void Enter(CSpyItem* entryItem) override;
  void Leave() override;
  // The sound follows the frozen flag; unfrozen and active, the shelves move and collect the
  // needed books in sight for the hints; then the base.
  std::int32_t Update(float dt, bool passive) override;
  // The shelves' windows move with the room.
  void SetPosition(const aVector2& point, const aRect* view) override;
  // Every needed book is taken off its shelf at its own place and picked; the shelves stop.
  void Solve() override;
  // The first needed book in sight is hinted; with none in sight the hint is given back.
  void ShowHint() override;
  bool HasHints() override;
  void OnMouseClick(float dt) override;
  // The background, the belts over it, then every item; a shelf's items clipped to its window.
  void RenderItems() override;

  // ---- what the shelves read and tell ----
  bool IsStopped() const { return m_Stopped; }
  bool IsSoundOn() const { return m_SoundOn; }
  std::int32_t GetLeftInflate() const { return m_LeftInflate; }
  void SetISpyCounts(std::int32_t books, std::int32_t others) {
    m_BookISpyCount = books;
    m_OtherISpyCount = others;
  }
  void AddHintItem(CSpyItem* item) { m_HintItems.push_back(item); }
  const std::vector<CSpyItem*>& GetHintItems() const { return m_HintItems; }
  std::int32_t GetBookISpyLeft() const { return m_BookISpyLeft; }
  std::int32_t GetOtherISpyLeft() const { return m_OtherISpyLeft; }
  CBooks& GetBooks() { return *m_Books; }
  aSound* GetMoveSound() const { return m_MoveSound; }

private:
  // The shelves head for 0; Solve is withdrawn.
  void Stop();
  void ReadLeftInflate();
  // An item of the room is being picked (flying to the panel or waiting) under that name.
  bool IsBeingPicked(const std::string& name) const;

  std::unique_ptr<CBooks> m_Books;
  std::int32_t m_LeftInflate = 0;
  std::int32_t m_BookISpyCount = 0;
  std::int32_t m_OtherISpyCount = 0;
  std::int32_t m_BookISpyLeft = 0;
  std::int32_t m_OtherISpyLeft = 0;
  bool m_SoundOn = true;
  bool m_Stopped = false;
  aSound* m_MoveSound = nullptr; // the sound manager's
  std::vector<CSpyItem*> m_HintItems;
};
