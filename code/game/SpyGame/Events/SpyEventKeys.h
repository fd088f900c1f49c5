/*
 * Gives each key name a typed constant that ties an event class's table to the code reading its
 * values. A KeySpec table in SpyEvents.cpp sets a constant beside a type, a policy and a default,
 * and getters such as GetInt later ask for the value with the same constant. A constant here gives
 * no class the key; only a table row does, and several classes may share one with different
 * policies and defaults.
 */
#pragma once
// The names of the event classes' own keys. The tables of the classes and everything that
// reads an event's values name a key by one of these constants, never by a text, so a
// misspelt key does not build.

namespace SpyEvents {

// The text is not owned, so it must outlive the key, as the string literals below do.
struct EventKey {
  const char* name;
};

namespace Key {
inline constexpr EventKey ActionType{"ActionType"};
// Required by the class of the same name; the other classes that list it take 0 when it is
// missing.
inline constexpr EventKey AddScore{"AddScore"};
inline constexpr EventKey BackDisable{"BackDisable"};
inline constexpr EventKey CloseUpMode{"CloseUpMode"};
inline constexpr EventKey ComicsMusic{"ComicsMusic"};
inline constexpr EventKey ComicsName{"ComicsName"};
inline constexpr EventKey DelItems{"DelItems"};
inline constexpr EventKey DialogWithPersonages{"DialogWithPersonages"};
inline constexpr EventKey Disable{"Disable"};
inline constexpr EventKey DisableOnMap{"DisableOnMap"};
inline constexpr EventKey FadeEnd{"FadeEnd"};
inline constexpr EventKey FlashFile{"FlashFile"};
inline constexpr EventKey ForPersonage{"ForPersonage"};
inline constexpr EventKey HideInvTasks{"HideInvTasks"};
inline constexpr EventKey HideItem{"HideItem"};
inline constexpr EventKey HideOnMap{"HideOnMap"};
inline constexpr EventKey HideRoomTasks{"HideRoomTasks"};
inline constexpr EventKey ISpyCount{"ISpyCount"};
inline constexpr EventKey IsDelItem{"IsDelItem"};
inline constexpr EventKey IsEndGame{"IsEndGame"};
// The default depends on the class: on for ChangePersonages, off for SearchFinish and
// InvestigationWin.
inline constexpr EventKey IsGoToMap{"IsGoToMap"};
inline constexpr EventKey Item{"Item"};
inline constexpr EventKey Items{"Items"};
inline constexpr EventKey JumpRoomName{"JumpRoomName"};
inline constexpr EventKey MapDisable{"MapDisable"};
inline constexpr EventKey MoveShowTaskToBottom{"MoveShowTaskToBottom"};
inline constexpr EventKey MusicName{"MusicName"};
inline constexpr EventKey NPC_Image{"NPC_Image"};
inline constexpr EventKey NameId{"NameId"};
inline constexpr EventKey NewInfo{"NewInfo"};
inline constexpr EventKey NewPersonages{"NewPersonages"};
inline constexpr EventKey OpenItem{"OpenItem"};
inline constexpr EventKey QuitPersonages{"QuitPersonages"};
inline constexpr EventKey Ringtone{"Ringtone"};
inline constexpr EventKey SendFinishedTasks{"SendFinishedTasks"};
inline constexpr EventKey SendItemsList{"SendItemsList"};
inline constexpr EventKey ShowInvTasks{"ShowInvTasks"};
inline constexpr EventKey ShowItem{"ShowItem"};
inline constexpr EventKey ShowRoomTasks{"ShowRoomTasks"};
inline constexpr EventKey ShowStars{"ShowStars"};
inline constexpr EventKey Sound{"Sound"};
inline constexpr EventKey TaskItem{"TaskItem"};
// Required by NpcItemIdent and ShowMessage, optional in the other classes that list it.
inline constexpr EventKey TextId{"TextId"};
inline constexpr EventKey TextIdPrefix{"TextIdPrefix"};
inline constexpr EventKey TitleId{"TitleId"};
inline constexpr EventKey TypeInfo{"TypeInfo"};
inline constexpr EventKey Visible{"Visible"};
} // namespace Key

} // namespace SpyEvents
