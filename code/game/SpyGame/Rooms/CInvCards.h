#pragma once
// The investigation-cards screen: a room holding a thumbnail item for every card the
// investigation can hand out, grouped into pages. A room opens a card when the player picks
// an item whose click use is "INVCARD" (a puzzle room when it grants one): the thumbnail
// learns the investigation it was opened in, shows when its page is open, and the panel's
// Clues button glows until the room is entered. In the room a click on a page's tab opens
// the page, a "CLOSE" item shuts it, and a click on a thumbnail picks it, which shows the
// card's big picture (GetBigImage) in the card dialog. The game adds it to every
// investigation under the room key "InvCards".
//
// Items by role (items_ext.ini of the room's own folder):
//   thumbnails       "ICO_" + card name, inventory items; Group = their page; UserData =
//                    the investigation the card was opened in (empty while closed)
//   open pages       page + "_OPENED", visible while the page is open
//   tabs and clips   any clickable item whose UserData names a page: it opens the page,
//                    unless its name begins with "CLOSE", when it shuts it
//   big pictures     "BigImages/" + card + ".jng", ".jpg" or ".png" in the room's image
//                    folder or its localized image folder (not items)
//
// Record: the base room's, then the new-card, not-left and card-opened bytes.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class aImage;

class CInvCards : public CRoomBase {
public:
  static constexpr std::size_t kOwnRecordBytes = 3;
  static constexpr const char* kThumbnailPrefix = "ICO_";
  static constexpr const char* kOpenPageSuffix = "_OPENED";
  static constexpr const char* kCloseItemPrefix = "CLOSE";

  // The inventory stays off while the cards are shown.
  CInvCards();
  ~CInvCards() override;

  static std::string GetClassStaticName() { return "InvCards"; }
  static CRoomBase* Create();
  static bool RoomTypeRegistration();

  // The base room record, then the three flags; a damaged record fails the reader and
  // leaves the flags as they were.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  std::string GetClassName() const override { return GetClassStaticName(); }
  // The base Enter; Clues disabled and Back shown while the cards are open; the glow ends.
  void Enter(CSpyItem* entryItem) override;
  // The base Leave; Clues enabled again.
  void Leave() override;
  // A picked thumbnail goes nowhere: the waiting pick just ends (state 9).
  void PutPickedItemToInventory() override;
  // A press on a thumbnail picks it; on another item that click-uses, opens or shuts the
  // page its UserData names; anything else is the base room's click.
  void OnMouseClick(float dt) override;
  // Not in states 0 to 2. The new-card flag drops; a continued game closes again the cards
  // opened in that investigation, a new game resets the whole room.
  virtual void ResetForStart(bool continueGame, const std::string& investigationName);

  // Only while active or in state 4: the card's thumbnail remembers the investigation, shows
  // at once when its page is open, and the Clues button glows. False (logged) without a
  // thumbnail, and false in any other state; nothing changes then.
  bool OpenNewCard(const std::string& cardName, const std::string& investigationName);
  // The card's big picture, loaded anew; none without a file or outside active and state 4.
  // A leading "ICO_" of a longer name is dropped. Extensions are tried in the order jng,
  // jpg, png, each first in the room's image folder, then in its localized one.
  std::shared_ptr<aImage> GetBigImage(const std::string& cardName) const;
  // Every item of the page shows exactly when show is set and it holds UserData; an empty
  // page name does nothing.
  void ShowGroup(const std::string& pageName, bool show);

  bool IsNewCard() const { return m_NewCard; }
  bool IsNotLeft() const { return m_NotLeft; }
  bool IsCardOpened() const { return m_CardOpened; }

private:
  bool m_NotLeft = false;
  bool m_CardOpened = false;
  bool m_NewCard = false;
};
