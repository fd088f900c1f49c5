// What the investigation draws in each state: the stack of rooms (a close-up over the rooms
// it was opened from, framed and dimmed), the dialogs over them, the item of a pick; the
// intro's captions; and the developer command that jumps to a room.
#include "game/SpyGame/CInvestigation.h"

#include "game/CGameIni.h"
#include "game/CResManager.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "gfx/aGDI.h"
#include "gfx/a_font.h"
#include "gui/Server.h"
#include "gui/Style.h"
#include "gui/Window.h"
#include "gui/WidgetHost.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "kernel/aSound.h"

#include <algorithm>

namespace {

// The intro's captions: the title above, the name below at half its size.
constexpr float kTitleX = 512.f;
// Captions are centred on their point in both directions, so this is the middle of the title's
// line and not its top edge.
constexpr float kTitleY = 250.f;
constexpr float kNameY = 400.f;
constexpr float kNameSize = 0.5f;
constexpr std::uint32_t kCaptionFlags = aFont::ALIGN_CENTER | aFont::ALIGN_MIDDLE | aFont::SNAP_TO_PIXELS;
// A frame is this much wider and taller than the room it surrounds.
constexpr int kFrameMargin = 10;
// What a state the drawing does not know shows instead.
constexpr const char* kUnknownStateText = "Error - unknown state!";
constexpr const char* kUnknownStateFont = "sys_s";
constexpr std::uint32_t kUnknownStateColor = 0xFFFF0000;
constexpr std::uint32_t kUnknownStateFlags = aFont::SNAP_TO_PIXELS;
// The whole screen the black of the fade from black covers.
constexpr float kScreenWidth = 1024.f;
constexpr float kScreenHeight = 768.f;
// The developer command's parameters, and where its room name ends.
constexpr int kDebugClear = 0;
constexpr int kDebugAppend = 1;
constexpr int kDebugExecute = 2;
constexpr char16_t kDebugNameEnd = u'.';

// Null when the widget host is not a GUI::Server or there is no host at all; the caller then draws
// nothing.
GUI::Server* hostGui() { return dynamic_cast<GUI::Server*>(GUI::WidgetHost::Get()); }

aGDI* gdi() {
  CResManager* resources = CResManager::getSingleton();
  return resources ? &resources->GetGDI() : nullptr;
}

// The colour is alpha in the top byte over zero red, green and blue, so 128 gives 0x80000000. The
// clamp keeps a value outside 0 to 255 from spilling over that byte. Without a resource manager
// nothing is painted.
void fillBlack(const aRect& rect, int alpha) {
  if (aGDI* painter = gdi()) {
    painter->setColor(static_cast<std::uint32_t>(std::clamp(alpha, 0, 255)) << 24);
    painter->drawRect(rect, true);
  }
}

// Reads as not pressed while there is no application or no input server, so the intro then simply
// runs its course.
bool mouseLeftPressed() {
  const aInputServer* input = g_application ? g_application->getInputServer() : nullptr;
  return input && input->getMouseButtonState(0) == A_KEY_PRESSED;
}

// Alpha 0.5 gives 127.5, cut to 127, so the result is 0x7FFFFFFF. The shift binds tighter than the
// OR, so the white bits stay below the alpha byte.
std::uint32_t white(float alpha) { return static_cast<std::uint32_t>(std::clamp(alpha, 0.f, 1.f) * 255.f) << 24 | 0xFFFFFF; }

} // namespace

// Picks the layers by m_State; later calls paint over earlier ones, so the order inside each case
// is the stacking order on screen. An item that a dialog shows is altered just for its own draw.
void CInvestigation::Render() {
  auto roomsAndDialogs = [this] {
    RenderRooms();
    if (m_Dialogs)
      m_Dialogs->Render();
  };
  switch (m_State) {
  case kIntro:
    RenderIntro();
    break;
  case kFadeFromBlack:
    roomsAndDialogs();
    // Painted last, so the black lies over rooms and dialogs alike. UpdateIntro starts the
    // countdown at 1, which is alpha 255; at 0.25 it is 63.75, cut to 63.
    fillBlack(aRect(0, 0, static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight)),
              a_truncTo<int>(m_FadeInCountdown * 255.f));
    break;
  case kPlay:
  case kCloseUpAppearing:
  case kGoingBack:
  case kEvidenceBox:
  case kCardsRoom:
  case kToolTip:
  case kBalloonTip:
  case kInvestigationComplete:
  case kLocationMap:
    // The picked item comes after the dialogs here, so it is drawn over them.
    roomsAndDialogs();
    if (m_CurrentRoom)
      m_CurrentRoom->RenderPickedItem();
    break;
  case kPhoneChangePersonages:
  case kCardDialog:
  case kEventForItemDialog:
  case kConversation:
  case kPhoneConversation:
  case kHelpTip:
  case kSearchFinished:
  case kLocationFinished:
  case kSolveQuestion:
  case kInGameMenu:
    roomsAndDialogs();
    break;
  // These states do not draw the rooms, only what the dialogs show.
  case kComics:
  case kFlashMovie:
  case kSkipFlashQuestion:
    if (m_Dialogs)
      m_Dialogs->Render();
    break;
  case kPickItemDialog:
    roomsAndDialogs();
    if (m_PickedItem)
      m_PickedItem->RenderIcon();
    break;
  case kPickEvidenceDialog:
    // The item lies on top of the dialog, not under it in the room.
    if (m_PickedItem)
      m_PickedItem->SetVisible(false);
    roomsAndDialogs();
    if (m_PickedItem) {
      m_PickedItem->SetVisible(true);
      m_PickedItem->Render();
    }
    break;
  case kIdentifyDialog:
    roomsAndDialogs();
    // The dialog borrows the real item: its position, zoom and visibility are noted, changed for
    // one draw and put back. Any further property changed here has to be restored as well, or the
    // item would come back to its room altered.
    if (m_IdentifiedItem && m_Dialogs) {
      CSpyItem& item = *m_IdentifiedItem;
      const aVector2 position = item.GetPosition();
      const aVector2 zoom = item.GetZoom();
      const bool visible = item.IsVisible();
      // Set before the item is measured, since the centring below uses its width and height. With
      // an area at x 100 and 300 wide, an item 120 wide goes to 100 + (300 - 120) / 2 = 190.
      item.SetZoom({1.f, 1.f}, false, true);
      const aRect area = m_Dialogs->GetDialogItemIdent().GetIdentItemRect();
      item.SetPositionXY(static_cast<std::int16_t>(area.x + (area.width - static_cast<int>(item.GetWidth())) / 2),
                         static_cast<std::int16_t>(area.y + (area.height - static_cast<int>(item.GetHeight())) / 2),
                         true);
      item.SetVisible(true);
      item.Render();
      item.SetPosition(position, true);
      item.SetZoom(zoom, false, true);
      item.SetVisible(visible);
    }
    break;
  default:
    if (GUI::Server* gui = hostGui())
      if (aFont* font = gui->GetFont(kUnknownStateFont)) {
        font->setColor(kUnknownStateColor);
        font->drawText(0.f, 0.f, kUnknownStateText, kUnknownStateFlags);
      }
    break;
  }
}

// Collects the rooms from the current one down through the history, newest first, then paints them
// from the deepest up. The history must hold no null, because each room reached is dereferenced.
void CInvestigation::RenderRooms() {
  if (!m_CurrentRoom)
    return;
  std::vector<CRoomBase*> stack{m_CurrentRoom};
  for (auto below = m_RoomHistory.rbegin(); below != m_RoomHistory.rend(); ++below) {
    const CRoomBase& top = *stack.back();
    // The walk down ends at a room that hides everything below it. A room still growing at zoom
    // 0.5 hides nothing whatever its size, so the room under it is drawn too.
    const bool covers = top.GetZoom().x >= 1.f && top.GetZoom().y >= 1.f && top.GetWidth() >= m_RoomView.width &&
                        top.GetHeight() >= m_RoomView.height;
    if (covers)
      break;
    stack.push_back(*below);
  }
  // The test comes before the decrement, which lets an unsigned counter stop at zero: a stack of
  // three is painted at depths 2, 1 and 0.
  for (std::size_t depth = stack.size(); depth-- > 0;) {
    CRoomBase& room = *stack[depth];
    room.Render();
    if (IsFramed(room))
      RenderRoomFrame(room, depth == 0 ? m_FadeFactor : 1.f);
    // The room right under the current one darkens as the close-up appears; deeper ones
    // stay dark.
    if (depth == 1)
      fillBlack(m_RoomView, a_truncTo<int>(m_FadeFactor * kDimAlpha));
    else if (depth > 1)
      fillBlack(m_RoomView, kDimAlpha);
  }
}

// Both sides must be smaller than the view. A room as wide as the view but lower gets no frame,
// and it does not count as covering in RenderRooms either.
bool CInvestigation::IsFramed(const CRoomBase& room) const {
  return room.GetWidth() < m_RoomView.width && room.GetHeight() < m_RoomView.height;
}

// Keeps the frame centred on the room. A room 400 wide at x 200 gets a frame 410 wide at x 195; if
// the style needs at least 500, the frame is 500 wide and starts at 150.
aRect CInvestigation::GetRoomFrameRect(const CRoomBase& room) const {
  const int width = room.GetWidth();
  const int height = room.GetHeight();
  int frameWidth = width + kFrameMargin;
  int frameHeight = height + kFrameMargin;
  if (m_FrameStyle) {
    frameWidth = std::max(frameWidth, m_FrameStyle->GetMinWidth());
    frameHeight = std::max(frameHeight, m_FrameStyle->GetMinHeight());
  }
  const aVector2 at = room.GetPosition();
  return aRect(a_truncTo<std::int16_t>(at.x) - (frameWidth - width) / 2,
               a_truncTo<std::int16_t>(at.y) - (frameHeight - height) / 2, frameWidth, frameHeight);
}

void CInvestigation::RenderRoomFrame(CRoomBase& room, float alpha) {
  if (!m_FrameWindow)
    return;
  // One window serves every framed room, so the rectangle and alpha of the room drawn before are
  // still in it and both must be set before each draw.
  m_FrameWindow->SetRect(GetRoomFrameRect(room));
  m_FrameWindow->SetAlpha(alpha);
  m_FrameWindow->Render();
}

// ---- the intro ----

void CInvestigation::UpdateIntro(float dt) {
  // Phase 0 fades the title in, 1 the name, 2 waits and 3 fades both out. Clearing running only
  // marks the end: the change of state follows at the top of the next call.
  Intro& intro = m_Intro;
  if (!intro.running) {
    if (m_IntroSound && m_IntroSound->IsPlaying())
      m_IntroSound->Stop();
    // A skipped intro goes straight to play, as does one without fadeEnd; otherwise the black
    // starts full and counts down from 1.
    m_State = intro.skipped || !intro.fadeEnd ? kPlay : kFadeFromBlack;
    if (m_State == kFadeFromBlack) {
      m_FadeInCountdown = 1.f;
      m_FadeInRate = kFadeFromBlackSpeed;
    }
    ProcessNextEvent();
    return;
  }
  if (mouseLeftPressed()) {
    intro.skipped = true;
    intro.running = false;
    return;
  }
  switch (intro.phase) {
  case 0:
    // With no text at all this phase still takes the title's time: a rate of 0.5 needs two seconds
    // to reach 1. A name without a title goes on at once. The sound starts when a finished title
    // is followed by a name.
    if (!intro.titleText.empty() || intro.nameText.empty()) {
      intro.titleAlpha += intro.titleRate * dt;
      if (intro.titleAlpha < 1.f)
        break;
      intro.titleAlpha = 1.f;
      if (intro.nameText.empty()) {
        intro.phase = 2;
        break;
      }
      if (m_IntroSound)
        m_IntroSound->Play(false, false);
    }
    intro.phase = 1;
    break;
  case 1:
    if (intro.nameText.empty()) {
      intro.phase = 3;
      intro.running = false;
      break;
    }
    intro.nameAlpha += intro.nameRate * dt;
    if (intro.nameAlpha >= 1.f) {
      intro.nameAlpha = 1.f;
      intro.phase = 2;
    }
    break;
  case 2:
    intro.pauseTimer += dt;
    if (intro.pauseTimer > intro.pauseTime)
      intro.phase = 3;
    break;
  // The name copies the title's alpha, so both captions vanish together at the title's rate.
  case 3:
    intro.titleAlpha -= intro.titleRate * dt;
    intro.nameAlpha = intro.titleAlpha;
    if (intro.titleAlpha <= 0.f) {
      intro.titleAlpha = intro.nameAlpha = 0.f;
      intro.running = false;
    }
    break;
  default:
    intro.running = false;
    break;
  }
}

void CInvestigation::RenderIntro() {
  if (m_State != kIntro || !m_IntroFont)
    return;
  aFont& font = *m_IntroFont;
  if (!m_Intro.titleText.empty()) {
    font.setSize(1.f);
    font.setColor(white(m_Intro.titleAlpha));
    font.drawText(kTitleX, kTitleY, m_Intro.titleText, kCaptionFlags);
  }
  if (!m_Intro.nameText.empty()) {
    font.setSize(kNameSize);
    font.setColor(white(m_Intro.nameAlpha));
    font.drawText(kTitleX, kNameY, m_Intro.nameText, kCaptionFlags);
    // The font object outlives this call, so the half size is taken back before anything else
    // draws with it.
    font.setSize(1.f);
  }
}

// ---- the developer command ----

void CInvestigation::OnDebugInput(int message, int parameter, char16_t character) {
  // Takes the command piece by piece: clear, one message per character, then execute. Executing
  // does not empty the buffer, so a new name has to begin with a clear.
  const CGameIni* settings = CGameIni::getSingleton();
  if (m_State != kPlay || message != kDebugMessage || !settings || !settings->enableCheatKeys)
    return;
  switch (parameter) {
  case kDebugClear:
    s_DebugCommand.clear();
    break;
  case kDebugAppend:
    s_DebugCommand.push_back(character);
    break;
  case kDebugExecute: {
    // "HALL." gives "HALL". Without the full stop find returns npos and the whole buffer is the
    // name.
    const std::u16string name16 = s_DebugCommand.substr(0, s_DebugCommand.find(kDebugNameEnd));
    // Room names are plain ASCII.
    const std::string name(name16.begin(), name16.end());
    if (!m_RoomsManager || !m_RoomsManager->HasRoom(name))
      break;
    CRoomBase* room = m_RoomsManager->GetRoom(name);
    // The map, the evidence box and the cards have openers of their own. Comparing with the room
    // noted here shows whether an opener has already switched rooms; the plain switch below runs
    // only if none did.
    CRoomBase* before = m_CurrentRoom;
    if (room != m_CurrentRoom) {
      if (room == m_MapRoom)
        OpenGlobalMap();
      else if (room == m_EvidenceBox)
        OpenEvidenceBox();
      else if (room == m_CardsRoom)
        OpenInvCards();
    }
    if (m_CurrentRoom == before && room != m_CurrentRoom) {
      if (m_CurrentRoom) {
        // The room being left goes on the history before m_CurrentRoom is replaced, so that
        // RenderRooms can find it under a smaller room.
        m_RoomHistory.push_back(m_CurrentRoom);
        m_CurrentRoom->Leave();
      }
      m_CurrentRoom = room;
      room->Enter(nullptr);
      UpdatePanelForRoom();
    }
    break;
  }
  default:
    break;
  }
}
