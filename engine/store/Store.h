#pragma once
// The preferences store: the game's lasting state, text keys to 32-bit integers or texts.
//
// Reads come from an in-memory mirror loaded at open, so a frame never waits on the disk.
// Writes go to the mirror at once and are queued; CommitFrame() (called by the engine at the
// end of each frame) writes the queue as one SQLite transaction in WAL mode. A process killed
// at any moment therefore keeps every frame that ended and nothing of the frame it was in.
// A damaged or unreadable file is never overwritten or deleted: it is moved aside with a
// timestamp and the last good backup (or an empty store) takes its place.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Store {
 public:
  // One stored value: a key holds an integer or a text, never both.
  using Value = std::variant<int32_t, std::string>;

  // Where log lines about recovery go (the engine passes its debug log).
  using LogSink = std::function<void(const std::string&)>;

  // Opens (or creates) the store file. Never throws for a bad file: it recovers as described
  // above and reports what it did through `log`. Throws std::runtime_error only when not even
  // an empty store can be created (for example an unwritable folder).
  static std::unique_ptr<Store> Open(const std::filesystem::path& file, LogSink log = {});

  ~Store();  // commits what is pending, then closes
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
  bool HasPending() const;

  // True when Open found the file damaged or unreadable and put the backup or an empty store in
  // its place, so the game can tell the player.
  bool Recovered() const;

  const std::filesystem::path& File() const;

 private:
  struct Impl;
  explicit Store(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
