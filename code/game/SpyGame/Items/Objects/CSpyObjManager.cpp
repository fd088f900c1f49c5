#include "game/SpyGame/Items/Objects/CSpyObjManager.h"

#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"
#include "util/aStringList.h"
#include "util/a_string.h"

#include <list>
#include <unordered_map>
#include <utility>

namespace {

constexpr const char* kObjectsKeyPrefix = "SpyObjManager : ";
// Between a name an object made in play wants and the number that sets it apart.
constexpr const char* kRenamedInfix = "~";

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

// The merged description, in which setting a key writes it into every section of that
// name made so far. Built in time linear in the writes and in the keys the sections end
// with, however often a name repeats: each name keeps the list of its writes and each
// section the point of that list at which it was made; a section's keys are then the
// writes from its point on, each with its last value, in the order of their first writes.
class MergedSections {
public:
  bool Has(const std::string& name) const { return m_Names.count(name) != 0; }

  // A section of that name, made by the layout line (from 1; 0 for the object file).
  void Add(const std::string& name, std::size_t layoutLine) {
    const auto [found, added] = m_Names.emplace(name, m_Groups.size());
    if (added)
      m_Groups.push_back({name, {}, {}});
    Group& group = m_Groups[found->second];
    group.sections.push_back(m_Sections.size());
    m_Sections.push_back({found->second, group.writes.size(), layoutLine});
  }

  // Into every section of that name made so far (none: nothing).
  void Set(const std::string& name, const std::string& key, const std::string& value) {
    const auto found = m_Names.find(name);
    if (found != m_Names.end())
      m_Groups[found->second].writes.emplace_back(key, value);
  }

  // The layout line of each section, in order.
  std::vector<std::size_t> LayoutLines() const {
    std::vector<std::size_t> lines;
    lines.reserve(m_Sections.size());
    for (const Made& made : m_Sections)
      lines.push_back(made.layoutLine);
    return lines;
  }

  // Leaves this description empty.
  void MoveInto(aOptionsFile& out) {
    std::vector<aOptionsFile::Section> sections(m_Sections.size());
    for (Group& group : m_Groups)
      if (!MoveSimple(group, sections))
        Materialise(group, sections);
    m_Groups.clear();
    m_Names.clear();
    m_Sections.clear();
    out.clear();
    for (aOptionsFile::Section& section : sections)
      out.addSection(std::move(section));
  }

private:
  struct Group {
    std::string name;
    std::vector<std::pair<std::string, std::string>> writes;
    std::vector<std::size_t> sections; // indices into m_Sections, in order
  };
  struct Made {
    std::size_t group;
    std::size_t firstWrite;
    std::size_t layoutLine;
  };

  // The usual group, a name made once whose few keys are each written once, is its writes as
  // they stand: moved, without the maps of the general case. False for any other group.
  bool MoveSimple(Group& group, std::vector<aOptionsFile::Section>& sections) const {
    constexpr std::size_t kMostKeys = 16;
    if (group.sections.size() != 1 || m_Sections[group.sections.front()].firstWrite != 0 ||
        group.writes.size() > kMostKeys)
      return false;
    for (std::size_t i = 0; i < group.writes.size(); ++i)
      for (std::size_t j = i + 1; j < group.writes.size(); ++j)
        if (group.writes[i].first == group.writes[j].first)
          return false;
    aOptionsFile::Section& section = sections[group.sections.front()];
    section.name = std::move(group.name);
    section.keys.reserve(group.writes.size());
    for (auto& [key, value] : group.writes)
      section.keys.push_back({std::move(key), std::move(value)});
    return true;
  }

  // The group's sections from the last to the first: each earlier one adds the writes made
  // between it and the next, whose keys move to the front of the key order.
  void Materialise(const Group& group, std::vector<aOptionsFile::Section>& sections) const {
    std::unordered_map<std::string, const std::string*> last;
    for (const auto& [key, value] : group.writes)
      last[key] = &value;
    std::list<std::string> order;
    std::unordered_map<std::string, std::list<std::string>::iterator> placed;
    std::size_t write = group.writes.size();
    for (auto index = group.sections.rbegin(); index != group.sections.rend(); ++index) {
      for (const std::size_t first = m_Sections[*index].firstWrite; write > first;) {
        const std::string& key = group.writes[--write].first;
        const auto found = placed.find(key);
        if (found != placed.end())
          order.splice(order.begin(), order, found->second);
        else
          placed.emplace(key, order.insert(order.begin(), key));
      }
      aOptionsFile::Section& section = sections[*index];
      section.name = group.name;
      section.keys.reserve(order.size());
      for (const std::string& key : order)
        section.keys.push_back({key, *last.at(key)});
    }
  }

  std::unordered_map<std::string, std::size_t> m_Names;
  std::vector<Group> m_Groups;
  std::vector<Made> m_Sections;
};

} // namespace

CSpyObjManager::CSpyObjManager() : SaveLoadEntity(kObjectsKeyPrefix) {}
CSpyObjManager::~CSpyObjManager() = default;

std::size_t CSpyObjManager::MergeObjectFiles(const aStringList& layouts, const aOptionsFile& objects,
                                             aOptionsFile& merged, std::vector<std::size_t>* layoutLines) {
  // The object-file sections to place after each layout object, in file order.
  std::unordered_map<std::string, std::vector<const std::string*>> placedAfter;
  for (const aOptionsFile::Section& section : objects.getSections())
    if (const std::string* previous = section.find("PrevObject"))
      placedAfter[*previous].push_back(&section.name);
  MergedSections sections;
  std::size_t described = 0;
  for (std::size_t i = 0; i < layouts.getLines().size(); ++i) {
    const std::string& line = layouts.getLines()[i];
    LayoutEntry entry;
    if (!ParseLayoutLine(line, entry))
      continue;
    ++described;
    sections.Add(entry.name, layouts.getLineNumber(i));
    sections.Set(entry.name, "Class", entry.plain ? "object" : "image");
    if (!entry.plain)
      sections.Set(entry.name, "Image", entry.name);
    for (const auto& [key, value] : entry.keys)
      sections.Set(entry.name, key, value);
    // Object-file sections placed after this layout object come right after it.
    if (const auto placed = placedAfter.find(entry.name); placed != placedAfter.end())
      for (const std::string* name : placed->second)
        sections.Add(*name, 0);
  }
  // The object file's keys override the layout's; its other sections follow in file order.
  for (const aOptionsFile::Section& section : objects.getSections()) {
    for (const aOptionsFile::KeyValue& pair : section.keys) {
      if (!sections.Has(section.name))
        sections.Add(section.name, 0);
      sections.Set(section.name, pair.key, pair.value);
    }
  }
  if (layoutLines)
    *layoutLines = sections.LayoutLines();
  sections.MoveInto(merged);
  return described;
}

void CSpyObjManager::CreateObjects(const std::string& objectsIniPath, const std::string& layoutsListPath,
                                   const std::string& roomName, const std::string& roomFolder) {
  SetKey(kObjectsKeyPrefix + roomName);
  // Either file may be absent; one that stands there but cannot be read is named.
  constexpr const char* kReader = "CSpyObjManager::CreateObjects()";
  aStringList layouts;
  const bool layoutsFound = file_canRead(layoutsListPath, aFileNeed::Optional, kReader);
  if (layoutsFound)
    layouts.loadFile(layoutsListPath);
  aOptionsFile objects;
  if (file_canRead(objectsIniPath, aFileNeed::Optional, kReader))
    objects.load(objectsIniPath);
  aOptionsFile merged;
  std::vector<std::size_t> layoutLines;
  if (MergeObjectFiles(layouts, objects, merged, &layoutLines) == 0 && layoutsFound)
    a_log("CSpyObjManager::CreateObjects(). '%s' describes no object: room '%s' shows none of its pictures",
          layoutsListPath.c_str(), roomName.c_str());
  merged.setName(layoutsListPath + ", " + objectsIniPath);

  std::size_t index = 0;
  for (merged.firstSection(); !merged.isSectionEnd(); merged.nextSection(), ++index) {
    const std::string name = merged.getSectionName();
    const std::string origin = layoutLines[index] > 0
                                   ? "'" + layoutsListPath + "', line " + std::to_string(layoutLines[index])
                                   : "'" + objectsIniPath + "' [" + LogName(name) + "]";
    // The record names each object; a name it cannot hold whole, or one that a lookup finds
    // in an object made before, would give this object's state to another one, or to none.
    if (const char* fault = NameFault(name)) {
      a_log("CSpyObjManager::CreateObjects(). %s: object name '%s' %s, which a save cannot keep: refused",
            origin.c_str(), LogName(name).c_str(), fault);
      continue;
    }
    if (HasObject(name)) {
      // Every repeat of a name is logged as its first one, so that a line copied many times
      // is one line and a count.
      const std::string& first = m_RepeatOrigins.emplace(name, origin).first->second;
      a_log("CSpyObjManager::CreateObjects(). %s: object '%s' is given again: the repeat is refused", first.c_str(),
            name.c_str());
      continue;
    }
    const std::string className = merged.getValue("Class");
    std::unique_ptr<CSpyObject> object(Create(className));
    if (!object) {
      a_log("CSpyObjManager::CreateObjects(). Not find class '%s' for object '%s'", className.c_str(), name.c_str());
      continue;
    }
    object->Init(name, roomName, merged, roomFolder);
    CheckClassName(className, *Append(std::move(object)));
    m_Origins.emplace(name, origin);
  }
}

std::string CSpyObjManager::GetOrigin(const std::string& name) const {
  const auto found = m_Origins.find(name);
  return found == m_Origins.end() ? std::string() : found->second;
}

CSpyObject* CSpyObjManager::Append(std::unique_ptr<CSpyObject> object) {
  m_Objects.push_back(std::move(object));
  CSpyObject* added = m_Objects.back().get();
  m_Names.emplace(added->GetName(), added); // a repeated name keeps the first object
  return added;
}

CSpyObject* CSpyObjManager::FindObject(const std::string& name) const {
  const auto found = m_Names.find(name);
  return found == m_Names.end() ? nullptr : found->second;
}

CSpyObject* CSpyObjManager::GetObject(const std::string& name) const {
  CSpyObject* object = FindObject(name);
  if (!object)
    a_log("CSpyObjManager::GetObject(). Cannot find object: %s", name.c_str());
  return object;
}

bool CSpyObjManager::HasObject(const std::string& name) const { return FindObject(name) != nullptr; }

std::string CSpyObjManager::NameOfNew(const std::string& wanted, const std::string& room, const char* operation) const {
  if (!HasObject(wanted))
    return wanted;
  std::size_t number = 2;
  while (HasObject(wanted + kRenamedInfix + std::to_string(number)))
    ++number;
  const std::string name = wanted + kRenamedInfix + std::to_string(number);
  a_log("%s(). Room '%s' has an object '%s' already, which the record would restore in place of the new one: the new "
        "one is named '%s'",
        operation, room.c_str(), LogName(wanted).c_str(), LogName(name).c_str());
  return name;
}

CSpyObject* CSpyObjManager::CreateEmptyObject(const std::string& name, const std::string& room,
                                              const aVector2& position, std::uint32_t width, std::uint32_t height) {
  auto object = std::make_unique<CSpyObject>();
  object->InitEmpty(NameOfNew(name, room, "CSpyObjManager::CreateEmptyObject"), room, position, width, height);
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
  copy->SetName(NameOfNew(newName, source->GetRoomName(), "CSpyObjManager::CloneObject"));
  copy->SetInitialPosition(position ? *position : source->GetInitialPosition());
  copy->SetInitialColor(color ? *color : source->GetInitialColor());
  return Append(std::move(copy));
}

void CSpyObjManager::Clear() {
  m_Names.clear();
  m_Origins.clear();
  m_RepeatOrigins.clear();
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
    // A record cut short fails the reader here, and the save system names it as damaged.
    const std::string name = in.readString();
    if (in.failed())
      return;
    if (CSpyObject* object = FindObject(name)) {
      object->LoadSelf(system, in);
      continue;
    }
    CSpyObject dropped;
    dropped.LoadSelf(system, in);
    if (in.failed() || i + 1 == count || in.remaining() == 0)
      continue;
    // Only a plain record can be skipped by its length: anything else after it means the
    // lost object wrote more, and the bytes that follow belong to no object.
    SaveReader next = in;
    if (!HasObject(next.readString()) || next.failed()) {
      const std::int32_t left = count - i - 1;
      a_log("CSpyObjManager::LoadSelf(). Object '%s' is not in room '%s' any more; its record ends the load of "
            "record '%s': the %d saved object%s after it %s not read",
            LogName(name).c_str(), GetKey().substr(std::string(kObjectsKeyPrefix).size()).c_str(), GetKey().c_str(),
            left, left == 1 ? "" : "s", left == 1 ? "is" : "are");
      return;
    }
  }
}
