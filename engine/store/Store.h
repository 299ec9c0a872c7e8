#pragma once
// The preferences store: the game's lasting state, text keys to 32-bit integers or texts.
//
// Reads come from an in-memory mirror loaded at open, so a frame never waits on the disk.
// Writes go to the mirror at once and are queued; CommitFrame() (called by the engine at the
// end of each frame) writes the queue as one SQLite transaction in WAL mode. A process killed
// at any moment therefore keeps every frame that ended and nothing of the frame it was in, and a
// frame that fails half way is dropped with DiscardFrame() instead of being saved.
//
// When a commit fails (full disk, read-only file or folder, another program's lock) the changes
// stay queued and are retried at later frames without stalling them; SaveProblem() says why, so
// the game can tell the player, and nothing is counted as saved until a commit succeeds.
//
// The file's life (SaveFile.cpp): only one copy of the game uses a save at a time; the last three
// good saves are kept as backups; a damaged or missing save comes back from the newest good
// backup, in steps that each survive a kill; a file that cannot be used for any reason other than
// damage (a lock, a full disk, missing rights) is never moved aside or replaced. One unreadable
// value reads as absent, with a log line naming its key; the rest of the save is kept. A save
// holds the game's one table and nothing else: a trigger, a view, an index or another table
// makes it damaged, and nothing a save holds ever runs.
//
// During play the game looks, at most once a second, whether the save folder still holds the
// file it writes to. When the save (or its write-ahead log, or the whole folder) was deleted, the
// whole save is written anew from the mirror, with a backup, under a temporary name renamed into
// place; a file of someone else's that took the save's name is kept aside like a damaged one
// first. TimesWrittenAnew() counts this, so the game can tell the player. The lock that keeps a
// second copy out is held on the save folder as well as its lock file, so deleting the lock file
// lets no second copy in. A full disk never stops saving for good: on a disk with little room the log is
// kept short, and a commit that meets a full disk folds the log into the save, keeps it short
// from then on and tries again at once.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

struct StoreOptions {
  // How long Open waits for another program that holds the save locked before giving up.
  double lockWaitSeconds = 30.0;
  // How long after a failed commit the next attempt is made.
  double retrySeconds = 0.25;
  // How often the game looks whether its save is still in the save folder.
  double checkSeconds = 1.0;
};

class Store {
 public:
  // One stored value: a key holds an integer or a text, never both.
  using Value = std::variant<int32_t, std::string>;

  // Where log lines about recovery go (the engine passes its debug log).
  using LogSink = std::function<void(const std::string&)>;

  // Opens (or creates) the store file. Never throws for a damaged file: it recovers as described
  // above and reports what it did through `log`. Throws InUse or Unavailable as below, and
  // std::runtime_error when not even an empty store can be created (for example an unwritable
  // folder with no save in it).
  static std::unique_ptr<Store> Open(const std::filesystem::path& file, LogSink log = {}, StoreOptions options = {});

  // Thrown by Open when another copy of the game is running with this save.
  struct InUse : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  // Thrown by Open when the save cannot be read now for a reason that is not damage (another
  // program keeps it locked, the system refuses to read it). Nothing was changed on disk.
  struct Unavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  ~Store();  // commits what is pending, says on standard error what could not be saved, closes
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  int32_t GetInt(std::string_view key, int32_t defaultValue) const;
  void SetInt(std::string_view key, int32_t value);
  std::string GetString(std::string_view key) const;  // empty text when absent
  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // The value under a key, or nullptr when absent (for dumps and tests).
  const Value* Find(std::string_view key) const;
  // Every key and value, sorted by key (for dumps).
  std::vector<std::pair<std::string, Value>> Entries() const;

  // Writes every change since the last commit as one transaction. Cheap when nothing changed.
  void CommitFrame();
  // True while something is not on disk yet: changes, or the whole save when its file was lost.
  bool HasPending() const;
  // Drops every change made since the last CommitFrame: a frame that failed half way.
  void DiscardFrame();

  // Why changes are not reaching the disk at the moment (kNone while saving works).
  enum class Problem { kNone, kDiskFull, kReadOnly, kLocked, kFailing };
  Problem SaveProblem() const;

  // True when Open found the file damaged or unreadable and put the backup or an empty store in
  // its place, so the game can tell the player.
  bool Recovered() const;

  // How many times this session the save was found deleted or replaced and written anew from
  // memory (the game tells the player when this grows).
  uint32_t TimesWrittenAnew() const;

  // The browser build keeps the save's files in memory and copies them into the browser's lasting
  // storage; how that copy goes counts as saving: a full quota reads as a full disk, and the
  // player is told as for the files themselves.
  void SetCopyProblem(Problem problem);
  // Whether the browser refused to keep its storage for good (it may clear it when short of room).
  void SetStorageMayBeCleared(bool mayBe);
  bool StorageMayBeCleared() const;

  // How many times this session changes reached the save's files (commits, a save written anew):
  // the browser build copies the files into the browser's lasting storage when this grows.
  uint64_t Writes() const;

  const std::filesystem::path& File() const;

 private:
  struct Impl;
  explicit Store(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
