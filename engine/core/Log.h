#pragma once
// The debug log: plain lines to standard error and to a log file in the save folder, and kept in
// memory so scenarios can check what the game wrote.
//
// The file copy survives a full disk or a folder that goes away for a while: a line that cannot
// be written is held (up to a bound, the rest are counted) and written, each on a line of its
// own, once the file can be written again. The file rotates so hours of play never fill the disk.
// When the player deletes the file (or the whole save folder) during play, the log sees it within
// kCheckInterval and starts the file again at its place, making the folder again if need be.
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  // A log file past this size is moved to NAME.1 (NAME.1 to NAME.2, and so on) and a new one
  // starts: ten hours of advert lines stay a few megabytes.
  static constexpr uint64_t kMaxFileBytes = 1 << 20;
  // How many moved-away files are kept (NAME.1 to NAME.3); the oldest is dropped.
  static constexpr int kKeptFiles = 3;
  // Lines held in memory while the file cannot be written; later ones are only counted.
  static constexpr size_t kHeldLines = 200;
  // How often a file that failed is tried again (a full disk must not cost a reopen per line).
  static constexpr std::chrono::milliseconds kRetryInterval{2000};
  // How often the log looks whether its file is still the one at its name.
  static constexpr std::chrono::milliseconds kCheckInterval{1000};

  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Opens (appends to) the log file; a file that cannot be opened is tried again later, and only
  // the file copy waits for it.
  void OpenFile(const std::filesystem::path& file);
  void SetEcho(bool echo) { echo_ = echo; }
  // Whether lines are also kept in memory (for scenarios). Long runs switch it off, so hours of
  // play do not pile up every line ever written.
  void KeepLines(bool keep) { keep_ = keep; }
  // Writes one line. Control characters in it are written as escapes (to the file, the echo and
  // the kept lines alike), so no text can start a line of its own or reach the terminal as a
  // command; a line without them is written exactly as given.
  void Write(std::string_view line);
  const std::vector<std::string>& Lines() const { return lines_; }
  const std::filesystem::path& File() const { return file_; }
  // Where the moved-away file number `n` (1 is the newest) lives.
  std::filesystem::path RotatedFile(int n) const;

  // For tests: a smaller size cap and retry interval.
  void SetLimits(uint64_t maxFileBytes, std::chrono::milliseconds retryInterval) {
    maxFileBytes_ = maxFileBytes;
    retryInterval_ = retryInterval;
  }
  void SetCheckInterval(std::chrono::milliseconds checkInterval) { checkInterval_ = checkInterval; }

  // `line` with its control characters (C0, DEL, C1) escaped and nothing else changed.
  static std::string OneLine(std::string_view line);

 private:
  using Clock = std::chrono::steady_clock;
  bool Reopen();
  void FollowDeletedFile();
  void Rotate();
  bool WriteWhole(const std::string& text);
  bool WriteStamped(const std::string& stamped);
  void Recover();
  void Hold(std::string stamped);
  void Close();

  std::vector<std::string> lines_;
  std::filesystem::path file_;
  int fd_ = -1;
  uint64_t size_ = 0;         // running size of the open file, so no line needs a stat
  bool failing_ = false;      // the last write or open failed; lines are held until a retry
  bool endsMidLine_ = false;  // the file may end in a half line (a write cut short)
  Clock::time_point nextTry_{};
  Clock::time_point nextRotate_{};  // a rotation the folder refused waits as long as a retry
  Clock::time_point nextCheck_{};   // when to look again whether the file is still at its name
  std::deque<std::string> held_;    // stamped lines waiting for the file, oldest first
  uint64_t lost_ = 0;               // lines dropped because the holding was full
  uint64_t maxFileBytes_ = kMaxFileBytes;
  std::chrono::milliseconds retryInterval_ = kRetryInterval;
  std::chrono::milliseconds checkInterval_ = kCheckInterval;
  bool echo_ = true;
  bool keep_ = true;
};

}  // namespace engine
