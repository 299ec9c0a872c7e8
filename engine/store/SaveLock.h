#pragma once
// One copy of the game per save. Internal to engine/store.
//
// The lock is held twice. On the small lock file beside the save (copies of the game that only
// know that file respect it too), and as a mark on the save folder itself, which cannot be
// taken away without emptying the folder first (and then the store notices its save is gone).
// The mark is a shared lock on one byte of the folder, at a place named by the save's file name:
// shared locks keep nobody out, so the folder stays free for every other use (the log, other
// saves); a starting copy asks whether the mark of its save is held and refuses to start if so.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Files.h"

namespace engine::savefile {

using files::FileId;
using files::IdOf;

class SaveLock {
 public:
  // Takes the lock of the save at `where` (an absolute path). Throws Store::InUse when another
  // copy of the game holds it.
  static std::unique_ptr<SaveLock> Take(const std::filesystem::path& where);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  // Holds the lock again on what stands at the save's place now, when the lock file or the
  // folder was deleted (the folder is made anew). False when another copy of the game took the
  // save in the meantime.
  bool Renew(const std::filesystem::path& where);

 private:
  SaveLock() = default;
  struct Held {
    int fd = -1;
    std::optional<FileId> id;
  };
  static void Release(Held& held);
  Held folder_, file_;
};

}  // namespace engine::savefile
