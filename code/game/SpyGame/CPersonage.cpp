#include "game/SpyGame/CPersonage.h"

#include "kernel/a_log.h"

namespace {

constexpr const char* kKeyPrefix = "<Personage:";

} // namespace

CPersonage::CPersonage(const std::string& name) : SaveLoadEntity(kKeyPrefix + name), m_Name(name) {}

CPersonage::~CPersonage() = default;

// No behaviour file is read yet, so the personage has no record of any room or item.
const CPersonage::RoomInfo* CPersonage::GetRoomInfoConst(const std::string& roomName) const {
  a_log("%s(): Error, personage '%s', info for room '%s' not exist!", "CPersonage::GetRoomInfoConst",
        m_Name.c_str(), roomName.c_str());
  return nullptr;
}

bool CPersonage::LoadRoomAiData(const std::string&, const std::string&) { return false; }

void CPersonage::Reset() { m_Inventory.Clear(); }

bool CPersonage::IsRoomTaskDone(const std::string& roomName) const {
  return GetRoomInfoConst(roomName) == nullptr;
}

bool CPersonage::IsRoomISpyTaskDone(const std::string& roomName) const {
  return GetRoomInfoConst(roomName) == nullptr;
}

bool CPersonage::IsItemUseToOneself(const ItemPath&) const { return false; }

std::int32_t CPersonage::GetItemState(const ItemPath&) const { return 0; }

std::int32_t CPersonage::GetItemExamineCount(const ItemPath&) const { return 0; }

void CPersonage::LoadSelf(SaveLoadSystem&, SaveReader&) {}

void CPersonage::SaveSelf(SaveLoadSystem&, SaveWriter&) {}
