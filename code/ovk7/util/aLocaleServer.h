#pragma once
// The text server: every string the player sees, by key, as UTF-16 text, read from UTF-8
// text files with a byte-order mark. A file loaded under a section stores its keys as
// section + ":" + key, so rooms can reuse short keys and drop their texts on unload.
//
// File grammar (lines as aStringList reads them, a line holding a NUL byte refused there;
// line numbers as an editor shows them, from 1 with blank lines counted):
//   the first line must start with the UTF-8 byte-order mark, else
//     "Locale file '%s' does not contain UTF-8 BOM!" is logged and the file still read;
//   blank lines are skipped; a line whose first non-blank, non-tab character is ";" is a
//   comment;
//   key, then a blank, "=" or tab, then the text between the first double quote after the
//   key and the last double quote of the line (inner quotes are kept; "\n" is a newline);
//   with "file," before the first quote the quoted text names a file whose whole content
//   is the text (a name without a slash is relative to this file's folder; its BOM is
//   skipped and CR bytes dropped; no escapes).
//   A malformed line logs "aLocaleServer. Error in file %s, line %i" and is skipped; a text
//   holding a NUL character (from a NUL byte of its text file, or from a long UTF-8 form of
//   one) is refused with a line naming its key, file and line: a save would keep a copy of
//   it only up to that character.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class aLocaleServer {
public:
  // Publishes the instance (getInstance); the destructor withdraws it.
  aLocaleServer();
  ~aLocaleServer();
  aLocaleServer(const aLocaleServer&) = delete;
  aLocaleServer& operator=(const aLocaleServer&) = delete;

  static aLocaleServer* getInstance();

  // Reads the file unless the same (path, section) pair was added before. A missing file
  // adds nothing but the pair stays listed.
  void addFile(const std::string& path, const std::string& section = std::string());
  // Parses one file into the table; later lines and files overwrite earlier texts.
  void loadFile(const std::string& path, const std::string& section = std::string());
  // False when the pair was not added. Otherwise reads the file again, erases each of its
  // keys and forgets the pair (earlier texts are not restored).
  bool removeFile(const std::string& path, const std::string& section = std::string());

  // The text of section + ":" + key (the bare key for an empty section). A missing key
  // gives "" and logs "aLocaleServer. String [%s] not found" with the full key.
  std::u16string getText(const std::string& key, const std::string& section = std::string()) const;
  // The stored text or null; never logs.
  const std::u16string* findText(const std::string& key, const std::string& section = std::string()) const;
  // Whether some file was added under the section: only then does a missing key there mean
  // the text is missing, not that the section's texts are not loaded (yet).
  bool hasSection(const std::string& section) const;

  // The number of texts held.
  std::size_t getCount() const { return m_texts.size(); }

private:
  enum class Pass { Store, Erase };
  void parseFile(const std::string& path, const std::string& section, Pass pass);

  std::unordered_map<std::string, std::u16string> m_texts;
  std::vector<std::pair<std::string, std::string>> m_files;
};
