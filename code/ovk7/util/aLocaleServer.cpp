/*
 * Fills one hash table of UTF-16 texts from UTF-8 text files and answers lookups in it by full
 * key. Adding a file records its (path, section) pair and parses it in the Store pass. Removing it
 * drops the pair and runs the same parser over the file again in the Erase pass, so the keys that
 * go are those the file holds at that moment. Storing, erasing and finding build the key with the
 * same helper and have to keep doing so.
 */
#include "util/aLocaleServer.h"

#include "kernel/aFile.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "util/aStringList.h"
#include "util/a_string.h"

#include <algorithm>

namespace {

aLocaleServer* g_localeServer = nullptr;

// Key "door" in section "hall" becomes "hall:door", the same entry as the key "hall:door" with no
// section.
std::string fullKey(const std::string& key, const std::string& section) {
  return section.empty() ? key : section + ":" + key;
}

// The whole content of a text named by a "file," line: a bare name lies beside the text
// file. The byte-order mark is skipped and CR bytes dropped; no escapes apply.
std::string readTextFile(const std::string& tablePath, const std::string& name) {
  // A slash of either kind makes the name count as a path and be used as written. A bare name is
  // joined to the directory with no separator added here.
  const bool bare = name.find_first_of("/\\") == std::string::npos;
  const aFile file(bare ? file_getDirectory(tablePath) + name : name);
  const char* data = file.getData();
  std::size_t size = file.getSize();
  aStringList::skipByteOrderMark(data, size);
  std::string text;
  text.reserve(size);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] != '\r')
      text += data[i];
  }
  return text;
}

// A backslash before anything but "n" is kept, and so is one that ends the text. There is no
// escape for the backslash itself: two backslashes and an "n" give one backslash and a newline.
std::string unescapeNewlines(const std::string& quoted) {
  std::string text;
  text.reserve(quoted.size());
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    if (quoted[i] == '\\' && i + 1 < quoted.size() && quoted[i + 1] == 'n') {
      text += '\n';
      ++i;
    } else {
      text += quoted[i];
    }
  }
  return text;
}

} // namespace

aLocaleServer::aLocaleServer() { g_localeServer = this; }

aLocaleServer::~aLocaleServer() {
  // A server constructed later has taken the pointer over and must stay published when an older
  // one goes.
  if (g_localeServer == this)
    g_localeServer = nullptr;
}

aLocaleServer* aLocaleServer::getInstance() { return g_localeServer; }

void aLocaleServer::addFile(const std::string& path, const std::string& section) {
  const auto pair = std::make_pair(path, section);
  if (std::find(m_files.begin(), m_files.end(), pair) != m_files.end())
    return;
  m_files.push_back(pair);
  loadFile(path, section);
}

// Leaves m_files alone: a file loaded only this way is unknown to hasSection, and removeFile
// refuses it.
void aLocaleServer::loadFile(const std::string& path, const std::string& section) {
  parseFile(path, section, Pass::Store);
}

bool aLocaleServer::removeFile(const std::string& path, const std::string& section) {
  auto found = std::find(m_files.begin(), m_files.end(), std::make_pair(path, section));
  if (found == m_files.end())
    return false;
  m_files.erase(found);
  parseFile(path, section, Pass::Erase);
  return true;
}

std::u16string aLocaleServer::getText(const std::string& key, const std::string& section) const {
  if (const std::u16string* text = findText(key, section))
    return *text;
  a_log("aLocaleServer. String [%s] not found", fullKey(key, section).c_str());
  return {};
}

// The pointer holds until its key is erased, since unordered_map leaves its elements in place when
// it grows. Storing the key again changes the text behind it.
const std::u16string* aLocaleServer::findText(const std::string& key, const std::string& section) const {
  auto found = m_texts.find(fullKey(key, section));
  return found == m_texts.end() ? nullptr : &found->second;
}

bool aLocaleServer::hasSection(const std::string& section) const {
  return std::any_of(m_files.begin(), m_files.end(), [&section](const auto& file) { return file.second == section; });
}

// The erase pass reads the same lines silently: its errors were logged when it was loaded.
void aLocaleServer::parseFile(const std::string& path, const std::string& section, Pass pass) {
  const aStringList list(path);
  const std::vector<std::string>& lines = list.getLines();
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    // Tested inside the loop, so a file that gives no lines gets no warning.
    if (index == 0 && !list.hadByteOrderMark() && pass == Pass::Store)
      a_log("Locale file '%s' does not contain UTF-8 BOM!", path.c_str());
    const std::size_t keyStart = line.find_first_not_of(" \t");
    if (keyStart == std::string::npos || line[keyStart] == ';')
      continue;
    const std::size_t keyEnd = line.find_first_of(" =\t", keyStart);
    // For greet = "Say "hi"" the key ends at 5, open is 8 and close is 17, so the 8 characters
    // from 9 on are the text, inner quotes included.
    const std::size_t open = keyEnd == std::string::npos ? std::string::npos : line.find('"', keyEnd);
    const std::size_t close = line.rfind('"');
    // The two are equal when the line has a single quote, and open is npos when no quote follows
    // the key.
    if (open == std::string::npos || open == close) {
      if (pass == Pass::Store)
        a_log("aLocaleServer. Error in file %s, line %zu", path.c_str(), list.getLineNumber(index));
      continue;
    }
    const std::string key = fullKey(line.substr(keyStart, keyEnd - keyStart), section);
    // Comes before the text is worked out, so erasing never opens the files named by "file,"
    // lines.
    if (pass == Pass::Erase) {
      m_texts.erase(key);
      continue;
    }
    const std::string quoted = line.substr(open + 1, close - open - 1);
    // Only the stretch between key and first quote is searched: a text that itself contains
    // "file," stays a plain text.
    const bool fromFile = line.substr(keyEnd, open - keyEnd).find("file,") != std::string::npos;
    std::u16string text = a_utf8ToWide(fromFile ? readTextFile(path, quoted) : unescapeNewlines(quoted));
    // A text file's NUL byte, or a NUL written as a long UTF-8 form, would end any copy of the
    // text a save keeps (a name, a word of a puzzle) short of the rest.
    if (text.find(u'\0') != std::u16string::npos) {
      a_log("aLocaleServer. Text [%s] of file %s, line %zu holds a NUL character: refused", key.c_str(), path.c_str(),
            list.getLineNumber(index));
      continue;
    }
    m_texts[key] = std::move(text);
  }
}
