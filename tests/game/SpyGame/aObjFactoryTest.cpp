// The class-name factories: every name of the object and room families is known in this
// binary (the game code is linked whole), names are exact, and the first registration wins.
#include "game/SpyGame/aObjFactory.h"
#include "game/SpyGame/Items/Objects/CSpyObjImage.h"
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A second class that wants the name "image".
class Impostor : public CSpyObject {
public:
  static std::string GetClassStaticName() { return "image"; }
  static CSpyObject* Create() { return new Impostor(); }
};

TEST(aObjFactory, EveryObjectAndRoomClassIsKnownByItsExactName) {
  for (const char* name : {"object", "image", "animation", "adv_animation", "particles", "strline", "text", "video"}) {
    EXPECT_TRUE(aObjFactory<CSpyObject>::IsRegistered(name)) << name;
    std::unique_ptr<CSpyObject> object(aObjFactory<CSpyObject>::Create(name));
    ASSERT_NE(object, nullptr) << name;
    EXPECT_EQ(object->GetClassName(), name);
  }
  std::unique_ptr<CRoomBase> room(aObjFactory<CRoomBase>::Create("RoomBase"));
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->GetClassName(), "RoomBase");

  EXPECT_FALSE(aObjFactory<CSpyObject>::IsRegistered("Image")) << "letter case counts";
  EXPECT_EQ(aObjFactory<CSpyObject>::Create("Image"), nullptr);
  EXPECT_EQ(aObjFactory<CSpyObject>::Create(""), nullptr);
  EXPECT_FALSE(aObjFactory<CRoomBase>::IsRegistered("image")) << "one registry per family";
}

TEST(aObjFactory, TheFirstRegistrationOfANameWins) {
  EXPECT_FALSE(aObjFactory<CSpyObject>::RegisterClass<Impostor>());
  std::unique_ptr<CSpyObject> object(aObjFactory<CSpyObject>::Create("image"));
  EXPECT_NE(dynamic_cast<CSpyObjImage*>(object.get()), nullptr);
  EXPECT_FALSE(CRoomBase::RoomTypeRegistration()) << "registered before the tests ran";
}

} // namespace
