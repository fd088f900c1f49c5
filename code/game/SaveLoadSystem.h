#pragma once
// The keyed-record save file: version, record count, records (key, NUL, int32 payload length,
// payload), checksum; every byte scrambled with its position and a fixed constant.
#include "game/SaveLoadEntity.h"
#include "platform/AtomicFile.h"
#include "platform/UninitialisedAllocator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class SaveLoadSystem {
public:
  enum Mode : std::int32_t { ModeSave = 0, ModeLoad = 1, ModeIdle = 2 };

  // The one-byte constant every byte of a file is scrambled with. Changing it makes every
  // existing save and profile file unreadable.
  static constexpr std::uint8_t kScrambleKey = 0xA7;
  // No save is written and no file is read beyond this size; a save that would pass it fails.
  static constexpr std::size_t kMaxFileBytes = 256u * 1024u * 1024u;
  // Version, record count and checksum.
  static constexpr std::size_t kFrameBytes = 12;

  SaveLoadSystem() = default;
  virtual ~SaveLoadSystem() = default;
  SaveLoadSystem(const SaveLoadSystem&) = delete;
  SaveLoadSystem& operator=(const SaveLoadSystem&) = delete;

  // Paths may begin with an assign ("userprof:Saved Games/...").
  // Starts a save (abandoning a save or load in progress).
  void BeginSave(const std::string& path, std::int32_t version);
  // Appends the entity's children's records, then its own. Only while saving.
  void SaveEntity(SaveLoadEntity& entity);
  // Ends a save by writing the file in place of the old one, or ends a load. False only when
  // a save could not be written (logged with why): the old file is then left as it was. A
  // save in place whose folder could not be synced afterwards is written (and logged).
  bool Close();
  // Why the last save Close ended could not be written; None after one that was.
  platform::WriteError GetSaveError() const { return m_saveError; }
  // The size in bytes of the file the last save Close wrote or tried to write (the room a full
  // disk must make for it: a save is written beside the old file before it replaces it).
  std::size_t GetSaveBytes() const { return m_lastSaveBytes; }
  // Reads and checks the whole file and indexes its records; false (logged) when the file is
  // missing, damaged or of another version.
  bool BeginLoad(const std::string& path, std::int32_t version);
  // Loads the entity's children, then the entity from its record. False when not loading,
  // when its key is not in the file, or when its payload was too short for it.
  bool LoadEntity(SaveLoadEntity& entity);
  // Whether a record read since BeginLoad was damaged (its payload too short for its entity,
  // or refused by it), children's records included.
  bool HasDamagedRecords() const { return m_damaged; }

  Mode GetMode() const { return m_mode; }
  // Lowers (or restores) the size limit of saves and loads; kMaxFileBytes unless set.
  void SetMaxFileBytes(std::size_t bytes) { m_maxFileBytes = std::max(bytes, kFrameBytes); }

  // The disk form of a save path: assigns expanded through the file server (when one exists)
  // and backslashes read as slashes.
  static std::string DiskPath(const std::string& path);
  // After a load that failed: moves the file at the save path (when there is one) aside, to
  // the first free name of path + ".old", ".old2", ..., so the next save cannot replace what
  // this run could not read, and logs "<owner>: unreadable <what> ..." with where it went.
  // The disk path it went to; "" when there was no file or it could not be moved.
  static std::string KeepUnreadable(const std::string& path, const char* owner, const char* what);

  // The file's checksum: from the last byte back to the first, x ^= byte, sum += x.
  static std::uint32_t Checksum(const std::uint8_t* data, std::size_t size);
  // byte ^= (position mod 255) ^ kScrambleKey for every byte; applying it twice restores the bytes.
  static void Scramble(std::uint8_t* data, std::size_t size);
  // The blocks the one-pass form below may work in: the widest the processor has, up to this.
  enum class Blocks { Bytes, Sse2, Avx2, Avx512 };
  // Scramble and Checksum in one pass over the bytes, from the end to the start: returns the
  // checksum of the bytes as given when `plainIn` (saving), of the bytes as left otherwise
  // (loading).
  static std::uint32_t ScrambleWithChecksum(std::uint8_t* data, std::size_t size, bool plainIn,
                                            Blocks widest = Blocks::Avx512);

  // The same pass taken in pieces, from the end towards the start, each going on from where
  // the last one stopped: a save runs it over each piece of the file just before the piece
  // is written, while its bytes are in the processor's cache.
  class ScrambleRun {
  public:
    ScrambleRun(std::uint8_t* data, std::size_t size, bool plainIn, Blocks widest = Blocks::Avx512)
        : m_data(data), m_position(size), m_plainIn(plainIn), m_widest(widest) {}
    // Takes the bytes from stop up to where the run stands; nothing when it stands at or below stop.
    void DownTo(std::size_t stop);
    // Where the run stands: every byte from here to the end has been taken.
    std::size_t Position() const { return m_position; }
    // The checksum of the bytes taken so far.
    std::uint32_t Checksum() const { return m_sum; }

  private:
    std::uint8_t* m_data;
    std::size_t m_position;
    bool m_plainIn;
    Blocks m_widest;
    std::uint8_t m_x = 0;
    std::uint32_t m_sum = 0;
  };

private:
  struct Record {
    const std::uint8_t* payload;
    std::size_t length;
  };

  bool indexRecords();
  void release();

  std::map<std::string, Record> m_keys; // points into m_file while loading
  Mode m_mode = ModeIdle;
  std::vector<std::uint8_t> m_buffer; // the save being built
  platform::ByteBuffer m_file;         // the loaded file (read without zeroing it first)
  std::string m_path;
  std::uint32_t m_recordCount = 0;
  bool m_overflow = false;
  bool m_damaged = false; // a record read since BeginLoad failed
  platform::WriteError m_saveError = platform::WriteError::None;
  std::size_t m_maxFileBytes = kMaxFileBytes;
  std::size_t m_lastSaveBytes = 0; // sizes the next save's buffer
};
