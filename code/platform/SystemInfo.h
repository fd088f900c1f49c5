#pragma once
// What the start-up report says about the machine.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct MemoryStatus {
  int loadPercent;
  std::uint64_t physicalTotalKb, physicalFreeKb;
  std::uint64_t virtualTotalKb, virtualFreeKb; // address space left to the process
  std::uint64_t swapTotalKb, swapUsedKb;
};

struct DiskInfo {
  std::string mountPoint;
  std::string fileSystem;
  std::string kind; // "fixed", "removable", "remote", "ramdisk", "cdrom" or "unknown"
  std::string label;
  std::uint64_t freeMb, totalMb;
};

std::string operatingSystemName(); // "Linux 6.1.0 (Debian GNU/Linux 12 (bookworm))"
std::string computerName();
std::string userName();
MemoryStatus memoryStatus();
std::vector<DiskInfo> disks(); // real, mounted file systems only

} // namespace platform
