#pragma once
// What every puzzle room does the same way with the game around it: the message dialog it
// waits for, the panel's solve offer it withdraws when solved, the tip balloon its hint texts
// go to, and the GUI fonts it draws with. The mouse and the keys come from the kit's input.
#include "game/SpyGame/Rooms/KitInput.h"

#include <cstdint>
#include <functional>
#include <string>

class aFont;
class CRoomBase;

// The game's message dialog is open over the room (false for a room without dialogs).
bool IsMessageShown(const CRoomBase& room);
// Solve no longer offered: the room's solve flag cleared and the panel's "SolveBtnPanel"
// hidden (when the GUI has one).
void WithdrawSolve(CRoomBase& room);
// Solve offered again: the room's solve flag set and the panel's "SolveBtnPanel" shown.
void OfferSolve(CRoomBase& room);
// The GUI's widget of that name shown or hidden (nothing when the GUI has none).
void ShowPanelWidget(const std::string& name, bool shown);
// A room's hint text in the balloon of its dialogs' tip manager at (160, 60), the balloon's
// own width and corner (nothing for a room without dialogs).
void ShowRoomHint(CRoomBase& room, const std::u16string& text);
// The font the GUI scripts define under the name; null (logged by the GUI) when none.
aFont* GetGuiFont(const std::string& name);
// The text of the key in the section of the resource manager's table ("" without one).
std::u16string GetRoomText(const std::string& key, const std::string& section);
// The table has a text of that key in the section that is not empty; a miss logs nothing.
bool HasRoomText(const std::string& key, const std::string& section);

class CSpyItem;
// The text colour of an item showing a text object of either kind; an item showing anything
// else has none: setting changes nothing and reading gives 0.
void SetItemTextColor(const CSpyItem& item, std::uint32_t argb);
std::uint32_t GetItemTextColor(const CSpyItem& item);

class SaveReader;
class SaveWriter;
// Reads a room's own record with load; when the reader fails part way, the room's state as
// save wrote it just before is read back, so a damaged record changes nothing.
void LoadOrKeep(SaveReader& in, const std::function<void(SaveWriter&)>& save,
                const std::function<void(SaveReader&)>& load);
