/*
 * Gathers facts about the Linux machine from system calls and from text files under /etc, /proc
 * and /sys. Each public function reads afresh and keeps no state between calls. A source that
 * cannot be read does not raise an error: names come back empty or shortened, figures fall back to
 * zero or a default, and a disk that cannot be queried is left out.
 */
#include "platform/SystemInfo.h"

#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace platform {
namespace {

std::string osReleasePrettyName() {
  std::ifstream in("/etc/os-release");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("PRETTY_NAME=", 0) == 0) {
      // 12 is the length of PRETTY_NAME=; the value is usually quoted, and the quotes are dropped
      // only as a pair.
      std::string value = line.substr(12);
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      return value;
    }
  }
  return {};
}

// Finds the key and reads the number after it: "MemTotal:   16316412 kB" gives 16316412, as
// extraction skips the blanks and stops before the unit. A missing key gives 0.
std::uint64_t meminfoKb(const std::string& text, const char* key) {
  auto pos = text.find(key);
  if (pos == std::string::npos)
    return 0;
  std::istringstream in(text.substr(pos + std::char_traits<char>::length(key)));
  std::uint64_t value = 0;
  in >> value;
  return value;
}

const char* diskKind(const std::string& device, const std::string& fs) {
  static const char* const kRemote[] = {"nfs", "nfs4", "cifs", "smbfs", "sshfs", "fuse.sshfs", "9p", "afs"};
  for (const char* remote : kRemote)
    if (fs == remote)
      return "remote";
  if (fs == "tmpfs" || fs == "ramfs")
    return "ramdisk";
  // Tested before the device path, since an optical drive is also a /dev/ node and would otherwise
  // count as removable or fixed.
  if (fs == "iso9660" || fs == "udf")
    return "cdrom";
  if (device.rfind("/dev/", 0) == 0) {
    std::string name = device.substr(5);
    std::ifstream removable("/sys/class/block/" + name + "/removable");
    int flag = 0;
    // A flag file that is missing or unreadable fails the extraction, and the disk counts as
    // fixed.
    if (removable >> flag && flag == 1)
      return "removable";
    return "fixed";
  }
  return "unknown";
}

} // namespace

std::string operatingSystemName() {
  utsname info{};
  std::string name = "Linux";
  if (uname(&info) == 0)
    name = std::string(info.sysname) + " " + info.release;
  std::string pretty = osReleasePrettyName();
  if (!pretty.empty())
    name += " (" + pretty + ")";
  return name;
}

std::string computerName() {
  char buffer[256] = {};
  // The last byte is kept out of the call, so the zeroed buffer stays terminated even if a long
  // name is cut.
  if (gethostname(buffer, sizeof buffer - 1) != 0)
    return {};
  return buffer;
}

std::string userName() {
  if (passwd* entry = getpwuid(getuid()); entry && entry->pw_name)
    return entry->pw_name;
  return {};
}

MemoryStatus memoryStatus() {
  std::ifstream in("/proc/meminfo");
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  MemoryStatus status{};
  status.physicalTotalKb = meminfoKb(text, "MemTotal:");
  status.physicalFreeKb = meminfoKb(text, "MemAvailable:");
  status.swapTotalKb = meminfoKb(text, "SwapTotal:");
  // The min keeps the unsigned subtraction from wrapping below zero.
  status.swapUsedKb = status.swapTotalKb - std::min(status.swapTotalKb, meminfoKb(text, "SwapFree:"));
  if (status.physicalTotalKb > 0)
    status.loadPercent = static_cast<int>(100 - status.physicalFreeKb * 100 / status.physicalTotalKb);
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    status.virtualTotalKb = limit.rlim_cur / 1024;
  else
    status.virtualTotalKb = (std::uint64_t{1} << 47) / 1024; // user address space of x86-64
  status.virtualFreeKb = status.virtualTotalKb;
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  if (statm >> pages) {
    // The first field of statm is the process's whole address space in pages: 5000 pages of 4096
    // bytes are 20000 kB.
    std::uint64_t usedKb = pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) / 1024;
    status.virtualFreeKb = status.virtualTotalKb > usedKb ? status.virtualTotalKb - usedKb : 0;
  }
  return status;
}

std::vector<DiskInfo> disks() {
  std::vector<DiskInfo> result;
  std::ifstream mounts("/proc/mounts");
  std::string device, mountPoint, fs, rest;
  // getline swallows the mount options and the rest of the line, so the next round starts at a new
  // device.
  while (mounts >> device >> mountPoint >> fs && std::getline(mounts, rest)) {
    std::string kind = diskKind(device, fs);
    if (kind == "unknown" || (kind == "ramdisk" && mountPoint != "/tmp"))
      continue;
    struct statvfs st {};
    if (statvfs(mountPoint.c_str(), &st) != 0)
      continue;
    DiskInfo disk;
    disk.mountPoint = mountPoint;
    disk.fileSystem = fs;
    disk.kind = kind;
    disk.label = device;
    // f_bavail leaves out the blocks reserved for root. The product is taken before the shift:
    // 262144 blocks of 4096 bytes give 1024 MB.
    disk.freeMb = static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize >> 20;
    disk.totalMb = static_cast<std::uint64_t>(st.f_blocks) * st.f_frsize >> 20;
    result.push_back(disk);
  }
  return result;
}

} // namespace platform
