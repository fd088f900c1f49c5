#pragma once
// The drawable objects of one room. It reads the room's two object files — layouts.list,
// one line per placed picture, and objects.ini, one section per object with its class and
// keys — merges them into one description, creates every object through the object factory
// by its class name, finds objects by exact name, makes empty and cloned objects, and saves
// and restores the state of all of them. It owns the objects; their order is fixed at
// creation (layout order with the objects placed after them, then the rest of objects.ini,
// then created and cloned objects) and saving, loading and lookups follow it.
//
// Layout line: a name, a blank and braces holding comma-separated key=value pairs:
//   desk_lamp {X=612, Y=188}        an image object whose Image is the name
//   @desk_spot {X=300,Y=420,Width=180,Height=90}   a plain object ("@" dropped)
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Items/Objects/CSpyObject.h"
#include "game/SpyGame/aObjFactory.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class aOptionsFile;
class aStringList;

class CSpyObjManager : public aObjFactory<CSpyObject>, public SaveLoadEntity {
public:
  CSpyObjManager();
  ~CSpyObjManager() override;
  CSpyObjManager(const CSpyObjManager&) = delete;
  CSpyObjManager& operator=(const CSpyObjManager&) = delete;

  // Sets the save key ("SpyObjManager : " + room) and creates the room's objects; a missing
  // file contributes nothing, a class the factory does not know is logged and skipped. A
  // layout file that is there but describes no object, and either file where a folder or a
  // file that cannot be read stands, is logged with its path: the room would show none of
  // its pictures and make none of its items. An object whose name the record cannot hold
  // (SaveLoadEntity::NameFault) or that an object made before already bears is not made,
  // logged with the layout line or the object-file section that gives it.
  void CreateObjects(const std::string& objectsIniPath, const std::string& layoutsListPath, const std::string& roomName,
                     const std::string& roomFolder);
  // The merged description CreateObjects builds the objects from, one section per object in
  // creation order (for the rooms' tools and tests). layoutLines, when given, receives the
  // layout line of each section (as an editor numbers it), 0 for a section only the object
  // file makes. The result: how many objects the layout file describes.
  static std::size_t MergeObjectFiles(const aStringList& layouts, const aOptionsFile& objects, aOptionsFile& merged,
                                      std::vector<std::size_t>* layoutLines = nullptr);
  // Where the room's files give the object of that name ("'<layouts file>', line N", or
  // "'<object file>' [name]"), for the complaints about what the object makes; "" for an
  // object they did not make.
  std::string GetOrigin(const std::string& name) const;

  // The first object of that exact name; null and a log line when there is none.
  CSpyObject* GetObject(const std::string& name) const;
  bool HasObject(const std::string& name) const;

  // A new plain object placed and sized, appended. Its name is the given one, unless an object
  // bears that already (the record would restore it in place of the new one): then the name
  // followed by "~2" (or "~3"...: the first that no object bears), logged.
  CSpyObject* CreateEmptyObject(const std::string& name, const std::string& room, const aVector2& position,
                                std::uint32_t width, std::uint32_t height);
  // A new object of the source's class with the source's values and current state, named
  // newName (set apart as CreateEmptyObject sets a name apart), its initial position and
  // colour the given ones (null: the source's), appended. Null when the source or its class
  // is missing. The caller resets it when needed.
  CSpyObject* CloneObject(const std::string& sourceName, const std::string& newName, const aVector2* position,
                          const std::uint32_t* color);
  // Every object goes.
  void Clear();
  std::size_t GetCount() const { return m_Objects.size(); }

  // The one walk over the objects in creation order; the item manager walks them while it
  // builds the items, so nothing else may hold a walk across that.
  void BeginIteration() { m_Cursor = 0; }
  bool IsIterationEnd() const { return m_Cursor >= m_Objects.size(); }
  void NextObject() {
    if (m_Cursor < m_Objects.size())
      ++m_Cursor;
  }
  // Null at the end.
  CSpyObject* GetCurrentObject() const { return IsIterationEnd() ? nullptr : m_Objects[m_Cursor].get(); }

  // int32 count, then each object's name with its NUL and its own record.
  void SaveSelf(SaveLoadSystem& system, SaveWriter& payload) override;
  // Each saved object that exists reads its record; the plain record of an object the room
  // no longer has is read and dropped. When such a record is followed neither by the name of
  // an object of the room nor by the end of the payload, its kind wrote more than the plain
  // record: loading stops there, with a line naming the record, and the objects not yet
  // loaded keep their state. A record that ends before its count of objects fails the reader.
  void LoadSelf(SaveLoadSystem& system, SaveReader& payload) override;

private:
  // The wanted name, or, when an object bears it, the first free one of it followed by "~2",
  // "~3"..., logged for the operation with the room.
  std::string NameOfNew(const std::string& wanted, const std::string& room, const char* operation) const;
  CSpyObject* FindObject(const std::string& name) const;
  CSpyObject* Append(std::unique_ptr<CSpyObject> object);

  std::vector<std::shared_ptr<CSpyObject>> m_Objects;
  // The first object of each name, for lookups in constant time.
  std::unordered_map<std::string, CSpyObject*> m_Names;
  // GetOrigin of each object made from the files.
  std::unordered_map<std::string, std::string> m_Origins;
  // Where each name the room's files repeat is first repeated (most rooms repeat none).
  std::unordered_map<std::string, std::string> m_RepeatOrigins;
  std::size_t m_Cursor = 0;
};
