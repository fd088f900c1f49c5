#pragma once
// Every window the player meets during play, owned in one place and handed to the rooms and
// the investigation, which reach the dialogs directly, show them and poll their state.
#include "game/SpyGame/Dialogs/CDialogMessage.h"
#include "game/SpyGame/Dialogs/CDialogSpyGamePanel.h"

class CSpyGameDialogs {
public:
  CSpyGameDialogs();
  ~CSpyGameDialogs();
  CSpyGameDialogs(const CSpyGameDialogs&) = delete;
  CSpyGameDialogs& operator=(const CSpyGameDialogs&) = delete;

  // The game panel; not shown until it is created and shown.
  CDialogSpyGamePanel& GetGamePanel() { return m_GamePanel; }
  const CDialogSpyGamePanel& GetGamePanel() const { return m_GamePanel; }
  // Not shown until it is created and shown.
  CDialogMessage& GetDialogMessage() { return m_DialogMessage; }
  const CDialogMessage& GetDialogMessage() const { return m_DialogMessage; }

private:
  // Constructed in this order, destroyed in the reverse.
  CDialogSpyGamePanel m_GamePanel;
  CDialogMessage m_DialogMessage;
};
