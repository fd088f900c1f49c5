#pragma once
// A small table from names (compared without regard to ASCII case) to values, in the order
// added: the property slots and the events of GUI objects. Every widget a script creates
// fills its own tables with its classes' names, a few dozen of them, so adding must be cheap:
// names are held as views of the classes' own literals, and a mask of the names' hash bits
// answers most look-ups of absent names (every addition checks for one) without a scan.
#include "util/a_string.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace GUI {

template <class Value> class NameTable {
public:
  struct Entry {
    std::string_view name;
    Value value;
  };

  // Adds the entry; the name must outlive the table. False, adding nothing, when the name
  // is present already.
  bool Add(std::string_view name, Value value) {
    if (Find(name))
      return false;
    if (m_entries.empty())
      m_entries.reserve(kUsualCount);
    m_entries.push_back({name, std::move(value)});
    m_nameBits |= bitOf(name);
    return true;
  }

  const Entry* Find(std::string_view name) const {
    if (!(m_nameBits & bitOf(name)))
      return nullptr;
    for (const Entry& entry : m_entries)
      if (a_iequals(entry.name, name))
        return &entry;
    return nullptr;
  }
  Entry* Find(std::string_view name) {
    return const_cast<Entry*>(static_cast<const NameTable&>(*this).Find(name));
  }

  std::vector<Entry>& Entries() { return m_entries; }
  const std::vector<Entry>& Entries() const { return m_entries; }

private:
  // Most objects have fewer: one allocation holds them.
  static constexpr std::size_t kUsualCount = 48;

  // One of 64 bits, the same for names that differ only in case.
  static std::uint64_t bitOf(std::string_view name) {
    const auto lower = [](char c) { return static_cast<unsigned>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) & 0xFFu; };
    const unsigned hash = name.empty() ? 0u : name.size() * 7u + lower(name.front()) * 3u + lower(name.back());
    return std::uint64_t{1} << (hash & 63u);
  }

  std::vector<Entry> m_entries;
  std::uint64_t m_nameBits = 0;
};

} // namespace GUI
