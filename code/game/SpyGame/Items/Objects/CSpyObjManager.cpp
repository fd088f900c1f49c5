#include "game/SpyGame/Items/Objects/CSpyObjManager.h"

#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"
#include "util/aStringList.h"
#include "util/a_string.h"

#include <utility>

namespace {

constexpr const char* kKeyPrefix = "SpyObjManager : ";
constexpr const char* kUtf8Bom = "\xEF\xBB\xBF";

// One object of the layout file.
struct LayoutEntry {
  std::string name;
  bool plain = false; // "@name": a plain object, else an image named like the object
  std::vector<std::pair<std::string, std::string>> keys;
};

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos)
    return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// False for a line without "{" and a "}" after it, and for a line without a name. The name
// runs up to the last blank before "{" (untrimmed; without such a blank it is the whole
// line); the braces hold key=value pairs separated by commas, each side trimmed.
bool ParseLayoutLine(const std::string& line, LayoutEntry& entry) {
  const std::size_t open = line.find('{');
  if (open == std::string::npos)
    return false;
  const std::size_t close = line.find('}', open);
  if (close == std::string::npos)
    return false;
  const std::size_t blank = line.rfind(' ', open);
  entry.name = blank == std::string::npos ? line : line.substr(0, blank);
  entry.plain = !entry.name.empty() && entry.name.front() == '@';
  if (entry.plain)
    entry.name.erase(0, 1);
  if (entry.name.empty())
    return false;
  std::vector<std::string> pieces;
  a_split(line.substr(open + 1, close - open - 1), pieces, ",");
  for (const std::string& piece : pieces) {
    const std::size_t equals = piece.find('=');
    if (equals == std::string::npos)
      continue;
    std::string key = Trimmed(piece.substr(0, equals));
    if (!key.empty())
      entry.keys.emplace_back(std::move(key), Trimmed(piece.substr(equals + 1)));
  }
  return true;
}

bool HasSection(const aOptionsFile& ini, const std::string& name) {
  for (const aOptionsFile::Section& section : ini.getSections())
    if (section.name == name)
      return true;
  return false;
}

} // namespace

CSpyObjManager::CSpyObjManager() : SaveLoadEntity(kKeyPrefix) {}
CSpyObjManager::~CSpyObjManager() = default;

void CSpyObjManager::MergeObjectFiles(const aStringList& layouts, const aOptionsFile& objects, aOptionsFile& merged) {
  merged.clear();
  for (std::size_t i = 0; i < layouts.getLines().size(); ++i) {
    std::string line = layouts.getLines()[i];
    // A text editor's byte-order mark would otherwise begin the first object's name.
    if (i == 0 && line.rfind(kUtf8Bom, 0) == 0)
      line.erase(0, 3);
    LayoutEntry entry;
    if (!ParseLayoutLine(line, entry))
      continue;
    merged.addSection(entry.name);
    merged.setSectionValue(entry.name, "Class", entry.plain ? "object" : "image");
    if (!entry.plain)
      merged.setSectionValue(entry.name, "Image", entry.name);
    for (const auto& [key, value] : entry.keys)
      merged.setSectionValue(entry.name, key, value);
    // Object-file sections placed after this layout object come right after it.
    for (const aOptionsFile::Section& section : objects.getSections()) {
      const std::string* previous = section.find("PrevObject");
      if (previous && *previous == entry.name)
        merged.addSection(section.name);
    }
  }
  // The object file's keys override the layout's; its other sections follow in file order.
  for (const aOptionsFile::Section& section : objects.getSections()) {
    for (const aOptionsFile::KeyValue& pair : section.keys) {
      if (!HasSection(merged, section.name))
        merged.addSection(section.name);
      merged.setSectionValue(section.name, pair.key, pair.value);
    }
  }
}

void CSpyObjManager::CreateObjects(const std::string& objectsIniPath, const std::string& layoutsListPath,
                                   const std::string& roomName, const std::string& roomFolder) {
  SetKey(kKeyPrefix + roomName);
  aStringList layouts;
  if (file_exists(layoutsListPath))
    layouts.loadFile(layoutsListPath);
  aOptionsFile objects;
  if (file_exists(objectsIniPath))
    objects.load(objectsIniPath);
  aOptionsFile merged;
  MergeObjectFiles(layouts, objects, merged);

  for (merged.firstSection(); !merged.isSectionEnd(); merged.nextSection()) {
    const std::string name = merged.getSectionName();
    const std::string className = merged.getValue("Class");
    std::unique_ptr<CSpyObject> object(Create(className));
    if (!object) {
      a_log("CSpyObjManager::CreateObjects(). Not find class '%s' for object '%s'", className.c_str(), name.c_str());
      continue;
    }
    object->Init(name, roomName, merged, roomFolder);
    CheckClassName(className, *Append(std::move(object)));
  }
}

CSpyObject* CSpyObjManager::Append(std::unique_ptr<CSpyObject> object) {
  m_Objects.push_back(std::move(object));
  return m_Objects.back().get();
}

CSpyObject* CSpyObjManager::FindObject(const std::string& name) const {
  for (const auto& object : m_Objects)
    if (object->GetName() == name)
      return object.get();
  return nullptr;
}

CSpyObject* CSpyObjManager::GetObject(const std::string& name) const {
  CSpyObject* object = FindObject(name);
  if (!object)
    a_log("CSpyObjManager::GetObject(). Cannot find object: %s", name.c_str());
  return object;
}

bool CSpyObjManager::HasObject(const std::string& name) const { return FindObject(name) != nullptr; }

CSpyObject* CSpyObjManager::CreateEmptyObject(const std::string& name, const std::string& room,
                                              const aVector2& position, std::uint32_t width, std::uint32_t height) {
  auto object = std::make_unique<CSpyObject>();
  object->InitEmpty(name, room, position, width, height);
  return Append(std::move(object));
}

CSpyObject* CSpyObjManager::CloneObject(const std::string& sourceName, const std::string& newName,
                                        const aVector2* position, const std::uint32_t* color) {
  const CSpyObject* source = GetObject(sourceName);
  if (!source)
    return nullptr;
  std::unique_ptr<CSpyObject> copy(Create(source->GetClassName()));
  if (!copy)
    return nullptr;
  copy->CopyFrom(*source);
  copy->SetName(newName);
  copy->SetInitialPosition(position ? *position : source->GetInitialPosition());
  copy->SetInitialColor(color ? *color : source->GetInitialColor());
  return Append(std::move(copy));
}

void CSpyObjManager::Clear() {
  m_Objects.clear();
  m_Cursor = 0;
}

void CSpyObjManager::SaveSelf(SaveLoadSystem& system, SaveWriter& out) {
  out.writeInt32(static_cast<std::int32_t>(m_Objects.size()));
  for (const auto& object : m_Objects) {
    out.writeString(object->GetName());
    object->SaveSelf(system, out);
  }
}

void CSpyObjManager::LoadSelf(SaveLoadSystem& system, SaveReader& in) {
  const std::int32_t count = in.readCount(1 + CSpyObject::kRecordBytes);
  for (std::int32_t i = 0; i < count && !in.failed(); ++i) {
    const std::string name = in.readString();
    if (in.failed())
      return;
    if (CSpyObject* object = FindObject(name)) {
      object->LoadSelf(system, in);
      continue;
    }
    CSpyObject dropped;
    dropped.LoadSelf(system, in);
    if (in.failed() || in.remaining() == 0)
      return;
    // Only a plain record can be skipped by its length: anything else after it means the
    // lost object wrote more, and the bytes that follow belong to no object.
    SaveReader next = in;
    if (!HasObject(next.readString()) || next.failed()) {
      a_log("CSpyObjManager::LoadSelf(). Object '%s' is not in room '%s' any more; its record ends the load",
            name.c_str(), GetKey().substr(std::string(kKeyPrefix).size()).c_str());
      return;
    }
  }
}
