#pragma once
// Class-name factories: one registry per family base class (rooms, items, drawable objects,
// events) from the class name the data files give to a creator of that class. Every
// concrete class registers itself from a static initialiser, so a manager never names a
// class in code: adding a class is enough to make its name usable in the data files. The
// game library is linked whole into every program (code/CMakeLists.txt), so a source file
// that only registers a class is never dropped by the linker.
//
// A manager that creates objects by name lists aObjFactory<T> as its first base and
// SaveLoadEntity as its second. Names are compared byte by byte, case-sensitively.
#include "kernel/a_log.h"

#include <map>
#include <string>

template <class T> class aObjFactory {
public:
  // Makes a new, default-constructed instance of one concrete class; the caller owns it.
  using Creator = T* (*)();
  using Registry = std::map<std::string, Creator>;

  // Built on the first call, whichever registration or lookup comes first, so the order in
  // which the static initialisers of different files run does not matter.
  static Registry& GetRegistry() {
    static Registry registry;
    return registry;
  }
  static bool IsRegistered(const std::string& name) { return GetRegistry().count(name) != 0; }
  // Null for a name nobody registered (the empty name included); nothing is logged: each
  // manager reports the miss in its own words.
  static T* Create(const std::string& name) {
    const auto found = GetRegistry().find(name);
    return found == GetRegistry().end() ? nullptr : found->second();
  }
  // The first registration of a name wins: a later one returns false and changes nothing.
  static bool Register(const std::string& name, Creator creator) {
    if (IsRegistered(name))
      return false;
    GetRegistry().emplace(name, creator);
    return true;
  }
  // The check every manager makes after creating an instance by name: an instance whose
  // GetClassName differs from that name is kept and used, but where its class is looked up
  // again by GetClassName (cloning, executing an event) it will not be found.
  static void CheckClassName(const std::string& name, const T& instance) {
    if (instance.GetClassName() != name)
      a_log("Warning, class '%s' return difference names in methods GetClassStaticName() and GetClassName().",
            name.c_str());
  }
  // The registration of a class C with the static members GetClassStaticName and Create.
  template <class C> static bool RegisterClass() { return Register(C::GetClassStaticName(), &C::Create); }
};
