#pragma once
// The one object that plays an investigation: a folder under "gamedata:_Investigations/"
// naming its rooms, personages, events and texts. The game driver binds it once to the
// shared managers (Create), then for every investigation loads its files and its rooms
// (Load), builds what the loaded resources allow (Build), starts it (Start) and enters its
// first room (Entry). Every frame it runs at most one ready event, the current room's before
// its own. Its record follows those of its children: its tip events, the tip manager, the
// game panel, the message dialog, the personages, the rooms and its own events.
//
// States: 0 constructed, 1 bound to the managers, 2 files loaded, 3 built or left,
// 4 started; from 5 on the play states of FrameMove (State below).
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/CTipEvents.h"
#include "game/SpyGame/Events/CSpyEventsManager.h"
#include "kernel/a_types.h"
#include "util/aOptionsFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPersonagesManager;
class CResManager;
class CRoomBase;
class CRoomsManager;
class CSpyEventBase;
class CSpyGameDialogs;
class CSpyItem;
class aFont;
class aImage;
class aSound;

namespace GUI {
class Style;
class Window;
} // namespace GUI

class CInvestigation : public SaveLoadEntity {
public:
  enum State : std::int32_t {
    kConstructed = 0,
    kBound = 1,
    kLoaded = 2,
    kBuilt = 3,
    kStarted = 4,
    kIntro = 5,
    kFadeFromBlack = 6, // after an intro that ends with a fade
    kPlay = 7,
    kCloseUpAppearing = 8,
    kGoingBack = 9,
    kPhoneChangePersonages = 10,
    kPickItemDialog = 11,
    kPickEvidenceDialog = 12,
    kCardDialog = 13,
    kEvidenceBox = 14,
    kCardsRoom = 15,
    kIdentifyDialog = 16,
    kEventForItemDialog = 17,
    kConversation = 18,
    kPhoneConversation = 19,
    kComics = 20,
    kFlashMovie = 21,
    kSkipFlashQuestion = 22,
    kToolTip = 23,    // the room waits for the tip
    kBalloonTip = 24, // play goes on under the tip
    kHelpTip = 25,
    kSearchFinished = 26,
    kLocationFinished = 27,
    kSolveQuestion = 28,
    kInvestigationComplete = 29,
    kFinished = 30, // the driver starts the next investigation
    kLocationMap = 31,
    kInGameMenu = 32, // saved so when the player left through the in-game menu
  };
  // Close-ups appear and rooms fade away at this many units of the fade factor a second.
  static constexpr float kRoomFadeSpeed = 4.f;
  // A click in the room view cuts a longer message to this many seconds.
  static constexpr float kMessageCutSeconds = 0.5f;
  // The rooms under a close-up are dimmed with black of this alpha.
  static constexpr int kDimAlpha = 176;
  // The developer command arrives as this window message.
  static constexpr int kDebugMessage = 1024;

  static constexpr const char* kKeyPrefix = "Investigation : ";
  static constexpr const char* kIniName = "_investigation.ini";
  // The name a jump uses to go back instead of to a room.
  static constexpr const char* kBackRoomName = "_BACK";
  // Rooms are shown right of the game panel, in a view this wide and the screen's height.
  static constexpr int kRoomViewWidth = 845;
  static constexpr int kRoomViewHeight = 768;
  // Centres the room in the room view, as every start places the rooms of the case.
  static void PlaceInRoomView(CRoomBase& room, const aRect& roomView);
  // The game panel's hints at every start.
  static constexpr int kStartHints = 5;
  // After an intro that ends with a fade, the black over the room thins this much a second.
  static constexpr float kFadeFromBlackSpeed = 0.6f;

  // The captions shown when the investigation starts, as its [Intro] section gives them;
  // saved with the investigation.
  struct Intro {
    std::int32_t phase = 0;
    bool defined = false;
    bool skipped = false;
    float pauseTimer = 0.f;
    bool running = false;
    std::string fontName = "sys_b";
    std::string titleKey = "_INV_TITLE";
    std::u16string titleText;
    float titleRate = 1.f; // 1 / TitleTime
    float titleAlpha = 0.f;
    std::string nameKey = "_INV_NAME";
    std::u16string nameText;
    float nameRate = 1.f; // 1 / NameTime
    float nameAlpha = 0.f;
    float pauseTime = 1.f;
    std::string soundName;
    bool fadeEnd = false;
  };

  CInvestigation();
  // Unload first: the managers it was bound to are still there, or it was unloaded before.
  ~CInvestigation() override;
  CInvestigation(const CInvestigation&) = delete;
  CInvestigation& operator=(const CInvestigation&) = delete;

  // The record (state, room, history, intro); a damaged record fails the reader, and a room
  // of the record the rooms manager does not hold is left out.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  void SaveChildren(SaveLoadSystem& system) override;
  void LoadChildren(SaveLoadSystem& system) override;

  // Only when constructed: keeps the managers and the resource manager, owns its events
  // manager and its tip events; the room view at the right of the screen, the frame for
  // smaller rooms; state 1.
  virtual void Create(CSpyGameDialogs* dialogs, CRoomsManager* roomsManager, CPersonagesManager* personagesManager);
  // Not when constructed: Unload, then the name, the folder (base folder + name + "/"), its
  // "_investigation.ini" with the start room and the intro, the rooms its rooms list names
  // (added to the rooms manager, their resource lists queued) and its texts; state 2.
  virtual void Load(const std::string& baseFolder, const std::string& name);
  // Only when loaded and every queued resource is loaded: the frame's style, the location
  // map, evidence box and cards rooms found, the personages of the investigation file with
  // their behaviour on the map ("GlobalMap.AI/") and in every room, every room of the
  // investigation initialised with the evidence box and cards rooms, the investigation's own
  // events ("_events.ini" in its folder; one missing or unreadable is logged, and so is a case
  // no event closes), its sounds and the intro's font, sound and captions; state 3.
  virtual void Build();
  // Only when started: the panel shown (Clues only with a cards room, Map only with the
  // location map), the start room entered (state 7), or without a start room the map
  // (state 31); the investigation's music played and the first ready event run. Without
  // the start room, or without either, it is logged and the state stays.
  virtual void Entry();
  // Not before Build: the current room left, none current, the investigation's music
  // faded out; state 3.
  virtual void Leave();
  // Not when constructed or bound: left, the investigation's rooms removed, no personages,
  // no texts and no events of the investigation, no name; state 1.
  virtual void Unload();
  // Not before Build: no current room, an empty room history, every dialog hidden, the
  // personages started, every room of the investigation reset (the cards room for the start)
  // and every initialised room centred in the room view, every event of the investigation
  // not done, the panel's hints 5, the first active personage selected, a shared mouse;
  // state 4. continued: the next investigation follows a finished one (the tip events keep
  // what was shown).
  virtual void Start(bool continued);
  // The room [Main] InvDocketsRoom names, found by Build; null without one.
  virtual CRoomBase* GetEvidenceBoxRoom() const { return m_EvidenceBox; }
  // Only the pointer changes.
  virtual void SetCurrentRoom(CRoomBase* room) { m_CurrentRoom = room; }
  virtual CRoomBase* GetCurrentRoom() const { return m_CurrentRoom; }

  // Only in the in-game menu state: the investigation's music again, and the state play
  // was in before the menu.
  virtual void ResumeFromMenu();
  // Play held for a save that continues it where it stands, as the in-game menu holds it:
  // what is in flight ends first as its way on would end it (a dialog as its Continue, Ok
  // or Done, the solve question as No, a close-up's or a room's fade, a comic, a cut-scene,
  // a tip, the intro as a click skips it, the fade after it), without running the events
  // that wait (they run once play resumes); then the menu state over the state of play,
  // which ResumeFromMenu returns to. True in the menu state; false, nothing changed, where no
  // case is played (before its start, once it is finished).
  virtual bool HoldForSave();

  // ---- event execution ----
  // Runs at most one ready event: the current room's first, else the investigation's own.
  // The event becomes the current one and is marked done before it is executed, so it never
  // runs twice, not even when it fails or opens a dialog. True when an event ran.
  virtual bool ProcessNextEvent();
  // Performs the event by its class name; its texts are looked up in the owner's section
  // (the room or investigation whose file it comes from). False for a class that is none
  // of the 24 and for a conversation or movie that did not start.
  virtual bool ExecuteEvent(CSpyEventBase* event, const std::string& ownerName);
  // The change of personages of the current event, once its call (if any) has ended.
  virtual void OnEventChangePersonages();
  // The current event's items hidden and shown once its dialog is closed, and its score.
  virtual void OnEventForItemClosed();
  // The event being executed, or whose dialog is open; null before the first.
  CSpyEventBase* GetCurrentEvent() const { return m_CurrentEvent; }
  // The item the identify dialog shows; null when none was found.
  CSpyItem* GetIdentifiedItem() const { return m_IdentifiedItem; }

private:
  // Score from an event counts only in a room the player did not have solved.
  void AddEventScore(std::int32_t score);
  bool ExecuteChangePersonages(CSpyEventBase& event, const std::string& ownerName);
  bool ExecuteNpcItemIdent(CSpyEventBase& event, const std::string& ownerName);
  bool ExecuteChangePersonageInfo(CSpyEventBase& event);
  bool ExecuteConversation(CSpyEventBase& event, const std::string& ownerName, bool byPhone);
  bool ExecuteEventForItem(CSpyEventBase& event, const std::string& ownerName);
  // One line naming the event's file and class, and what in its values stops it.
  void LogEventFault(const CSpyEventBase& event, const std::string& fault) const;
  bool ExecuteEventForComics(CSpyEventBase& event);
  bool ExecutePlayFlash(CSpyEventBase& event);
  bool ExecuteTaskChange(CSpyEventBase& event, std::size_t classIndex);
  bool ExecuteFinish(CSpyEventBase& event, const std::string& ownerName, bool location);
  bool ExecuteInvestigationEnd(CSpyEventBase& event, bool close);
  bool ExecuteShowIntro(CSpyEventBase& event, const std::string& ownerName);
  bool ExecuteVisibility(CSpyEventBase& event, std::size_t classIndex);
  bool ExecuteJumpToRoom(CSpyEventBase& event);
  // Saved state = state, then the new one: a dialog or scene holds the screen.
  void EnterEventState(std::int32_t state);

public:
  // The panel's Back, Continue and Solve controls as the current room's flags ask.
  virtual void UpdatePanelForRoom();

  // ---- play ----
  // One step of the play state machine (5 to 32); the state after the step. Any other
  // state does nothing. The first step that leaves play going on in another room than the
  // one logged last (a close-up once it has appeared, a room gone back to once the one left
  // has faded, the room of a continued game) logs "Room '<name>' shown"; Start and Leave
  // forget the room logged.
  virtual std::int32_t FrameMove(float dt);
  // Draws what the state shows: the rooms, the dialogs, the held or picked item, the intro.
  virtual void Render();
  // The developer room command: window message 1024 only, in play and with EnableCheatKeys.
  // parameter 0 empties the command, 1 appends the character, 2 goes to the room the
  // command names (the text before its first ".").
  virtual void OnDebugInput(int message, int parameter, char16_t character);
  // Plain play: the GUI, the inventory, the tips, one event, the panel's result, the room.
  virtual void UpdatePlay(float dt);
  // Makes an active personage current and shows it on the panel and the message dialog.
  virtual void SelectPersonage(const std::string& name);
  // Leaves the current room, to the room history's last room or, with none, to the map.
  virtual void GoBack();
  // Only in states 4, 7, 15 and 31 and with an evidence box: the box is entered (from the
  // cards room without a history entry); state 14.
  virtual bool OpenEvidenceBox();
  // The same for the cards room, from states 4, 7, 14 and 31; state 15.
  virtual bool OpenInvCards();
  // Only with a location map: the history emptied, the map entered; state 31. False, with
  // nothing changed, without a map.
  virtual bool OpenGlobalMap();
  // The current room's item under the mouse; null without one.
  virtual CSpyItem* GetItemUnderMouse();
  // The current room over the rooms of the history it does not cover, each smaller room
  // framed, the ones below dimmed.
  virtual void RenderRooms();
  // The card's big picture in the card dialog; state 13. False (logged) without the card.
  virtual bool ShowInvCard(const std::string& cardName);
  // The message dialog with the text of the investigation's section, closing by itself.
  virtual void ShowTimedMessage(const std::string& textKey);
  virtual void UpdateIntro(float dt);
  virtual void RenderIntro();
  // Leaves the current room for the named one; "_BACK" goes back. closeUp: the room is
  // pushed on the history and the new one fades in (state 8). False, with the current room
  // kept, when there is no such room or it is the current one.
  bool JumpToRoom(const std::string& roomName, bool closeUp);

  std::string GetName() const { return m_Name; }
  std::int32_t GetState() const { return m_State; }
  std::int32_t GetSavedState() const { return m_SavedState; }
  const std::string& GetFolder() const { return m_Folder; }
  const std::string& GetStartRoom() const { return m_StartRoom; }
  const aOptionsFile& GetIni() const { return m_Ini; }
  const aRect& GetRoomView() const { return m_RoomView; }
  const Intro& GetIntro() const { return m_Intro; }

  // What the events read.
  CSpyGameDialogs* GetDialogs() const { return m_Dialogs; }
  CRoomsManager* GetRoomsManager() const { return m_RoomsManager; }
  CPersonagesManager* GetPersonagesManager() const { return m_PersonagesManager; }
  // The rooms to go back to from close-ups, oldest first; empty in a room entered directly.
  virtual const std::vector<CRoomBase*>& GetRoomHistory() const { return m_RoomHistory; }
  CSpyEventsManager& GetEventsManager() { return m_EventsManager; }
  CTipEvents& GetTipEvents() { return m_TipEvents; }
  CRoomBase* GetGlobalMapRoom() const { return m_MapRoom; }
  CRoomBase* GetCardsRoom() const { return m_CardsRoom; }
  const std::string& GetCurrentLocation() const { return m_CurrentLocation; }
  float GetFadeFactor() const { return m_FadeFactor; }
  bool IsMapVisible() const { return m_MapVisible; }
  CSpyItem* GetPickedItem() const { return m_PickedItem; }
  const std::u16string& GetDebugCommand() const { return s_DebugCommand; }

private:
  // The shared investigation texts and the investigation's own (from its "Locale/" folder
  // when its InternalLanguage is the game's), in the section of its name, when they exist.
  void AddTexts();
  void RemoveTexts();
  void ReadIntro();
  // The investigation's events manager and those of its listed rooms.
  std::vector<const CSpyEventsManager*> AllEvents() const;
  // Only InvestigationClose ends a case and brings the next: a case whose events, its own or
  // its rooms', hold none (a file cut short, a missing file) is named with its events file.
  void ReportNoClose() const;
  // A personage's tasks in a room that WinItemsList asks for ("@who:room:TASK" or ":ISPY")
  // while the room's behaviour file of that personage is missing would count as done from the
  // start: the file is named and the tasks held as not done.
  void HoldTasksWithoutBehaviour();
  // The text of an intro caption's key.
  std::u16string IntroText(const std::string& key, const std::string& sharedKey) const;
  // The investigation's music, when it has one, fading in over what plays; logged when it
  // takes over.
  void PlayMusic();
  // The named control of the game panel shown or hidden, enabled or disabled; nothing
  // without the panel or the control.
  static void SetPanelVisible(const char* name, bool visible);
  static void SetPanelEnabled(const char* name, bool enabled);
  // The BlockWidget over the panel and no hints; unblocking hides the widget only (the next
  // plain-play frame allows hints again).
  void BlockPanel();
  void UnblockPanel();
  // The state before the dialog or transition; play when there was none.
  void ReturnToSavedState();
  // A room left for a jump or the map that did not happen is entered again, and play goes on.
  void ReenterCurrentRoom();
  // The pick of the room's waiting item (room state 8) and the drag of inventory items.
  void StartPick();
  void DragInventoryItem();
  // The answer of the panel's result in plain play; true when play stops for this frame.
  bool HandlePanelResult(std::int32_t result);
  // The frame-by-frame steps of the dialog and transition states.
  void UpdateCloseUpAppearing(float dt);
  void UpdateGoingBack(float dt);
  void UpdateDialogState(float dt);
  void UpdateFadeFromBlack(float dt);
  // FrameMove's log line for a room newly shown with play going on in it.
  void LogRoomShown();
  // The states where the in-game menu may open: play goes on in the room.
  static bool IsPlayState(std::int32_t state);
  // Ends what holds the state now, as its way on would (HoldForSave).
  void EndForSave();
  // The room under the history's last name (rooms may have gone since); null when none.
  CRoomBase* PopHistoryRoom();
  // A room smaller than the room view stands framed in it; the frame's screen rectangle.
  bool IsFramed(const CRoomBase& room) const;
  aRect GetRoomFrameRect(const CRoomBase& room) const;
  // The frame of a room smaller than the room view.
  void RenderRoomFrame(CRoomBase& room, float alpha);
  // What a message must leave clear: the panel's controls over the room and the current
  // room's clues, all of a framed close-up.
  std::vector<aRect> GetOccupiedByPlay() const;

  aOptionsFile m_Ini;
  std::string m_Folder;
  std::string m_Name;
  std::string m_StartRoom;
  std::string m_Music;
  std::string m_TextsPath;
  CResManager* m_Resources = nullptr;
  CSpyGameDialogs* m_Dialogs = nullptr;
  aRect m_RoomView;
  // The shared rooms the rooms manager holds, found by Build.
  CRoomBase* m_MapRoom = nullptr;
  CRoomBase* m_EvidenceBox = nullptr;
  CRoomBase* m_CardsRoom = nullptr;
  std::int32_t m_State = kConstructed;
  std::int32_t m_SavedState = -1;
  CRoomsManager* m_RoomsManager = nullptr;
  std::string m_CurrentLocation;
  CRoomBase* m_CurrentRoom = nullptr;
  // The room FrameMove logged as shown last; empty once play has left the rooms.
  std::string m_ShownRoom;
  CSpyEventsManager m_EventsManager;
  std::vector<CRoomBase*> m_RoomHistory;
  CPersonagesManager* m_PersonagesManager = nullptr;
  float m_FadeFactor = 1.f;
  bool m_MapVisible = true;
  Intro m_Intro;
  CTipEvents m_TipEvents;
  // The frame drawn around rooms smaller than the room view, with its style.
  GUI::Style* m_FrameStyle = nullptr;
  std::shared_ptr<GUI::Window> m_FrameWindow;
  // Lives as long as this investigation: the message dialog, which may outlive it, asks
  // GetOccupiedByPlay only while it does.
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
  aSound* m_DialogSound = nullptr;
  aSound* m_ZoomInSound = nullptr;
  aSound* m_ZoomOutSound = nullptr;
  aFont* m_IntroFont = nullptr;
  aSound* m_IntroSound = nullptr;
  // The item of the pick dialogs, and the one the identify dialog shows.
  CSpyItem* m_PickedItem = nullptr;
  CSpyItem* m_IdentifiedItem = nullptr;
  // The event being executed: the dialog states read how it ends.
  CSpyEventBase* m_CurrentEvent = nullptr;
  // The big picture the card dialog shows, held while it is shown.
  std::shared_ptr<aImage> m_CardPicture;
  // State 6: the black over the room, 1 to 0.
  float m_FadeInCountdown = 1.f;
  float m_FadeInRate = kFadeFromBlackSpeed;
  // HoldForSave ends what is in flight: dialogs answer with their way on, no event runs.
  bool m_Settling = false;
  // The developer command typed so far; one for the whole game.
  static inline std::u16string s_DebugCommand;
};
