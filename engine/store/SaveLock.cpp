#include "engine/store/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>

#include "engine/store/Store.h"

namespace engine::savefile {

namespace fs = std::filesystem;

namespace {

fs::path LockFile(const fs::path& where) {
  return fs::path(where.string() + ".lock");
}

// Where in the folder the mark of this save lies: a byte named by the file's name (FNV-1a).
off_t MarkOffset(const fs::path& where) {
  uint64_t hash = 1469598103934665603ull;
  for (const char c : where.filename().string()) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return static_cast<off_t>(hash % (uint64_t{1} << 62)) + 1;
}

enum class Got { kHeld, kTaken, kNone };

// kTaken when another copy of the game holds it, kNone when it cannot be opened or locked at all
// (a folder without rights, a file system without locks): then the game plays unguarded.
Got LockTheFile(const fs::path& file, int& out) {
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Got::kNone;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? Got::kTaken : Got::kNone;
  }
  out = fd;
  return Got::kHeld;
}

// The lock file is held first, so two copies starting together cannot both find the mark free.
Got MarkFolder(const fs::path& where, int& out) {
  const int fd = ::open(where.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Got::kNone;
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = MarkOffset(where);
  probe.l_len = 1;
  if (::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK) {
    ::close(fd);
    return Got::kTaken;
  }
  struct flock mark {};
  mark.l_type = F_RDLCK;
  mark.l_whence = SEEK_SET;
  mark.l_start = MarkOffset(where);
  mark.l_len = 1;
  if (::fcntl(fd, F_OFD_SETLK, &mark) != 0) {
    ::close(fd);
    return Got::kNone;
  }
  out = fd;
  return Got::kHeld;
}

}  // namespace

void SaveLock::Release(Held& held) {
  if (held.fd >= 0) ::close(held.fd);
  held = {};
}

SaveLock::~SaveLock() {
  Release(folder_);
  Release(file_);
}

std::unique_ptr<SaveLock> SaveLock::Take(const fs::path& where) {
  std::unique_ptr<SaveLock> lock(new SaveLock());
  const bool inUse =
      LockTheFile(LockFile(where), lock->file_.fd) == Got::kTaken || MarkFolder(where, lock->folder_.fd) == Got::kTaken;
  if (inUse) {
    throw Store::InUse("the game is already running with the save in " + where.parent_path().string() +
                       "; close it first");
  }
  lock->folder_.id = files::IdOfOpen(lock->folder_.fd);
  lock->file_.id = files::IdOfOpen(lock->file_.fd);
  return lock;
}

bool SaveLock::Renew(const fs::path& where) {
  if (folder_.fd >= 0 && IdOf(where.parent_path()) != folder_.id) {
    std::error_code ec;
    fs::create_directories(where.parent_path(), ec);
  }
  // What cannot be locked again yet (no folder to lock in) keeps the old lock and is tried again.
  if (file_.fd >= 0 && IdOf(LockFile(where)) != file_.id) {
    // The lock file was deleted (with the folder, perhaps): made and held again.
    Held fresh;
    const Got got = LockTheFile(LockFile(where), fresh.fd);
    if (got == Got::kTaken) return false;
    if (got == Got::kHeld) {
      Release(file_);
      fresh.id = files::IdOfOpen(fresh.fd);
      file_ = fresh;
    }
  }
  if (folder_.fd >= 0 && IdOf(where.parent_path()) != folder_.id) {
    // The folder was deleted and made anew: the mark is on a folder nobody sees any more.
    Held fresh;
    const Got got = MarkFolder(where, fresh.fd);
    if (got == Got::kTaken) return false;
    if (got == Got::kHeld) {
      Release(folder_);
      fresh.id = files::IdOfOpen(fresh.fd);
      folder_ = fresh;
    }
  }
  return true;
}

}  // namespace engine::savefile
