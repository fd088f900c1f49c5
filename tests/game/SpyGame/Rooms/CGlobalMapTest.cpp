// The location map: which locations a personage sees (UseTo and the target room), the
// background that goes with them, switching personages on the map, taking a location off,
// the hover sound once across locations, the tooltip, and the panel's Map and Back.
#include "game/SpyGame/Rooms/CGlobalMap.h"
#include "GlobalRoomsFixture.h"

#include "game/SpyGame/Items/CSpyItem.h"
#include "gui/Widget.h"
#include "kernel/aSound.h"

#include <gtest/gtest.h>

namespace {

using Map = test::FocusingRoom<CGlobalMap>;
// Checks how the map turns each personage's own item info into visible pins and a matching
// background. Every test writes its room files first, builds the rooms, sets UseTo values on a
// personage and then enters the map, and it calls BindPersonage whenever a later change has to
// show. Mouse behaviour is driven by handing the map a focused item, so cursor positions don't
// decide which pin is hovered. The constant is initialised before any test runs, which registers
// the room class under the name the room file asks for.
const bool kMapRegistered = Map::RoomTypeRegistration();

// Two backgrounds, the club's with its own group; pins to the club (group CLUB), the office,
// the station (twice) and the docks, whose room the investigation lacks; first of all a
// close-up spot that leads to the office but is no location.
const test::SharedRoomFiles kMapRoom{
    "FocusingGlobalMap",
    "@spot {X=10, Y=10, Width=30, Height=30}\n@global {X=0, Y=0, Width=845, Height=768}\n@club_map {X=0, Y=0, "
    "Width=845, Height=768}\n"
    "@pin_club {X=545, Y=240, Width=30, Height=52}\n@pin_office {X=241, Y=418, Width=30, Height=52}\n"
    "@pin_station {X=400, Y=600, Width=30, Height=52}\n@pin_attic {X=440, Y=600, Width=30, Height=52}\n"
    "@pin_docks {X=700, Y=100, Width=30, Height=52}\n",
    "[SPOT]\nClass=ZoomRoom\nObject=spot\nUseRoom=Office\n"
    "[GLOBAL]\nObject=global\nUserData=BACKGROUND\nGroup=GLOBAL\n"
    "[CLUB_MAP]\nObject=club_map\nUserData=BACKGROUND\nGroup=CLUB\nVisible=0\n"
    "[PIN_CLUB]\nClass=Door\nObject=pin_club\nUseRoom=Club\nGroup=CLUB\n"
    "[PIN_OFFICE]\nClass=Door\nObject=pin_office\nUseRoom=Office\n"
    "[PIN_STATION]\nClass=Door\nObject=pin_station\nUseRoom=Station\n"
    "[PIN_ATTIC]\nClass=Door\nObject=pin_attic\nUseRoom=Station\n"
    "[PIN_DOCKS]\nClass=Door\nObject=pin_docks\nUseRoom=Docks\n",
    "PIN_CLUB = \"The Lamplight Club\"\n"};

// The target rooms only have to exist for a pin to lead somewhere, so they carry no items or
// texts.
const test::SharedRoomFiles kPlainRoom{"RoomBase", "", "", ""};

class GlobalMapRoomTest : public test::GlobalRoomsFixture {
protected:
  void SetUp() override {
    GlobalRoomsFixture::SetUp();
    writeSharedRoom("GlobalMap", kMapRoom);
    // No files are written for Docks and it is missing from the build list too, which is what
    // leaves PIN_DOCKS without a room to lead to.
    for (const char* name : {"Office", "Club", "Station"})
      writeSharedRoom(name, kPlainRoom);
  }
  // Kept out of SetUp so that a test can add files, such as the hover sound, before the rooms are
  // loaded.
  void build() { buildRooms({"GlobalMap", "Office", "Club", "Station"}); }
  Map& map() { return room<Map>("GlobalMap"); }
  CSpyItem* item(const char* name) { return map().GetItem(name); }
  // Changes what the personage knows about the item, not the item itself, so a pin keeps its look
  // until the map is entered or bound again.
  void useTo(const char* personageName, const char* itemName, const char* value) {
    personage(personageName).ChangeItemInfo(ItemPath("GlobalMap", itemName), "UseTo", value);
  }
  // The item under the mouse this frame, without a button.
  void hover(const char* itemName) {
    // Input is read first so the click handler sees a frame of its own with no button down. The
    // handler then runs on the focused item, which is what updates the hover state, the sound and
    // the tooltip.
    readInput();
    map().Focus(itemName ? item(itemName) : nullptr);
    map().OnMouseClick(0.f);
  }
};

TEST_F(GlobalMapRoomTest, ALocationShowsForUseToOneselfAndAnExistingRoom) {
  build();
  useTo("Maren", "PIN_OFFICE", "ONESELF");
  useTo("Maren", "PIN_CLUB", "NONE");
  useTo("Maren", "PIN_STATION", "");
  useTo("Maren", "PIN_DOCKS", "ONESELF");
  map().Enter(nullptr);
  const struct {
    const char* item;
    bool visible;
    bool disabled;
  } cases[] = {
      {"PIN_OFFICE", true, false},   // ONESELF
      {"PIN_CLUB", false, true},     // NONE: taken off and disabled
      {"PIN_STATION", false, false}, // an empty UseTo
      {"PIN_ATTIC", false, false},   // no entry for the personage
      {"PIN_DOCKS", false, false},   // ONESELF, but the investigation has no such room
  };
  // Visibility and the disabled flag are compared separately because NONE is the one value here
  // that also disables a pin; the other unavailable pins are merely hidden.
  for (const auto& c : cases) {
    EXPECT_EQ(item(c.item)->IsVisible(), c.visible) << c.item;
    EXPECT_EQ(item(c.item)->IsDisabled(), c.disabled) << c.item;
  }
  EXPECT_TRUE(item("SPOT")->IsVisible()) << "a close-up spot is no location";
}

// The background follows the last visible pin in item order. Maren sees PIN_CLUB (group CLUB) and
// then PIN_OFFICE (no group), so GLOBAL shows; Brynn is left with PIN_CLUB alone, so CLUB_MAP
// shows.
TEST_F(GlobalMapRoomTest, SwitchingPersonagesOnTheMapShowsEachOnesLocationsAndBackground) {
  build();
  useTo("Maren", "PIN_CLUB", "ONESELF");
  useTo("Maren", "PIN_OFFICE", "ONESELF");
  useTo("Brynn", "PIN_CLUB", "ONESELF");
  useTo("Brynn", "PIN_OFFICE", "NONE");
  map().Enter(nullptr);
  EXPECT_TRUE(item("PIN_CLUB")->IsVisible());
  EXPECT_TRUE(item("PIN_OFFICE")->IsVisible());
  EXPECT_TRUE(item("GLOBAL")->IsVisible()) << "the office pin, last, has no group";
  EXPECT_FALSE(item("CLUB_MAP")->IsVisible());

  personages.SelectPersonage("Brynn");
  map().BindPersonage();
  EXPECT_TRUE(item("PIN_CLUB")->IsVisible());
  EXPECT_FALSE(item("PIN_OFFICE")->IsVisible());
  EXPECT_TRUE(item("PIN_OFFICE")->IsDisabled());
  EXPECT_TRUE(item("CLUB_MAP")->IsVisible()) << "the club pin's group";
  EXPECT_FALSE(item("GLOBAL")->IsVisible());

  // Going back to Maren proves that binding undoes what the previous personage left behind: the
  // office pin was disabled for Brynn and must be enabled again, not just made visible.
  personages.SelectPersonage("Maren");
  map().BindPersonage();
  EXPECT_TRUE(item("PIN_OFFICE")->IsVisible());
  EXPECT_FALSE(item("PIN_OFFICE")->IsDisabled()) << "enabled again for the personage that may go";
  EXPECT_TRUE(item("GLOBAL")->IsVisible());
}

TEST_F(GlobalMapRoomTest, TakingLocationsOffShowsAtTheNextBindingAndLeavesTheGlobalBackground) {
  build();
  useTo("Maren", "PIN_CLUB", "ONESELF");
  useTo("Maren", "PIN_OFFICE", "ONESELF");
  map().Enter(nullptr);
  // After entering, GLOBAL is already up because the office pin comes last. Showing the club's
  // background by hand makes the final check on GLOBAL prove that the binding switched it back.
  map().ShowBackground("CLUB");
  map().DisableLocationForCurrPersonage("Club", false);
  // The flag picks between the two ways of taking a location off: false hides and disables the
  // pin, as NONE does, while true hides it and leaves it enabled.
  map().DisableLocationForCurrPersonage("Office", true);
  EXPECT_TRUE(item("PIN_CLUB")->IsVisible()) << "no rebinding yet";
  map().BindPersonage();
  EXPECT_FALSE(item("PIN_CLUB")->IsVisible());
  EXPECT_TRUE(item("PIN_CLUB")->IsDisabled());
  EXPECT_FALSE(item("PIN_OFFICE")->IsVisible());
  EXPECT_FALSE(item("PIN_OFFICE")->IsDisabled()) << "hidden only";
  EXPECT_TRUE(item("GLOBAL")->IsVisible()) << "no location left: the default background";
  EXPECT_FALSE(item("CLUB_MAP")->IsVisible());

  log.clear();
  // Docks counts as a location because it has a pin, even though no such room was built. A
  // location is found by its pin's target room, not by the rooms that exist.
  map().DisableLocationForCurrPersonage("Docks", false);
  map().DisableLocationForCurrPersonage("office", false);
  EXPECT_TRUE(log.contains("CGlobalMap::DisableLocationForCurrPersonage(). Not exist location with name 'office'"));
  EXPECT_TRUE(map().HasLocation("Docks"));
  EXPECT_FALSE(map().HasLocation("office")) << "names compare exactly";
  // PIN_STATION and PIN_ATTIC both lead to Station, and PIN_STATION stands earlier in the room
  // file.
  EXPECT_EQ(map().FindLocation("Station"), item("PIN_STATION")) << "the first in item order";
}

TEST_F(GlobalMapRoomTest, TheHoverSoundPlaysOnceAcrossLocationsAndTheTooltipNeedsItsText) {
  writeSound("GameData/_Locations/Global/GlobalMap/Sounds/cursor_hover_icon.wav", 22050);
  dir.write("GameData/_Locations/Global/GlobalMap/Sounds/_sounds.list", "cursor_hover_icon.wav {Volume = 1}\n");
  build();
  aSound* sound = map().GetHoverSound();
  ASSERT_NE(sound, nullptr);
  useTo("Maren", "PIN_CLUB", "ONESELF");
  useTo("Maren", "PIN_OFFICE", "ONESELF");
  map().Enter(nullptr);

  hover("PIN_CLUB");
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_TRUE(map().IsHovering());
  // Stopped by hand so that a sound playing after the next hover could only come from a new start.
  sound->Stop();
  hover("PIN_OFFICE");
  EXPECT_FALSE(sound->IsPlaying()) << "from one location to the next: once only";
  // The background is an item but no location, so focusing it ends the hover and lets the sound
  // start again on the next pin.
  hover("GLOBAL");
  EXPECT_FALSE(map().IsHovering());
  hover("PIN_OFFICE");
  EXPECT_TRUE(sound->IsPlaying()) << "back on a location";

  // The tooltip: after the mouse has rested, for a location with a text.
  CDialogHint& hint = dialogs.GetDialogHint();
  // The point (300, 440) lies outside both pins, as the office pin spans x 241 to 271. The cursor
  // only has to stay still for the 0.6 seconds; which location the tooltip is for comes from the
  // focused item.
  source.placeCursor(300, 440);
  readInput();
  hint.Update(0.f);
  hint.Update(0.6f);
  hover("PIN_OFFICE");
  EXPECT_FALSE(hint.IsShown()) << "no text for the office";
  hover("PIN_CLUB");
  EXPECT_TRUE(hint.IsShown());
  map().Leave();
  EXPECT_FALSE(hint.IsShown()) << "leaving hides it";
}

TEST_F(GlobalMapRoomTest, TheMapTakesThePanelsMapAndBackWhileOpenAndHasNoSoundWithoutItsFile) {
  build();
  EXPECT_EQ(map().GetHoverSound(), nullptr);
  EXPECT_FALSE(map().GetPropertys()->Get(CRoomPropertys::kInventoryShown));
  map().Enter(nullptr);
  EXPECT_FALSE(panelControl("Map")->IsEnabled(true));
  EXPECT_FALSE(panelControl("BackBtnPanel")->IsVisible(true));
  // No UseTo was set in this test, so the pin is hidden, yet focusing it directly still counts as
  // a hover. That keeps the check about the missing sound alone.
  hover("PIN_CLUB");
  EXPECT_TRUE(map().IsHovering()) << "silent, yet hovered";
  map().Leave();
  EXPECT_TRUE(panelControl("Map")->IsEnabled(true));
  // The map was left while a pin was hovered, so this second entry shows that the old hover
  // doesn't carry over.
  map().Enter(nullptr);
  EXPECT_FALSE(map().IsHovering()) << "every entry starts unhovered";
}

} // namespace
