#include "engine/core/Log.h"

#include "engine/core/Escape.h"
#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace engine {

namespace {

// Each line in the file starts with the local time it was written.
std::string Stamp() {
  return files::LocalStamp(files::StampFormat::kLogLine) + ' ';
}

}  // namespace

std::string Log::OneLine(std::string_view line) {
  return ControlsEscaped(line);
}

Log::~Log() {
  // One last try for lines still waiting, whatever the retry interval says.
  if (!file_.empty() && (failing_ || !held_.empty() || lost_)) Recover();
  Close();
}

std::filesystem::path Log::RotatedFile(int n) const {
  std::string suffix = ".";
  suffix += std::to_string(n);
  return files::WithSuffix(file_, suffix);
}

void Log::OpenFile(const std::filesystem::path& file) {
  Close();
  file_ = file;
  Recover();
}

void Log::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool Log::Reopen() {
  Close();
  // Read and write, so the last byte can be checked; appending keeps every write at the end.
  fd_ = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return false;
  struct stat info {};
  size_ = ::fstat(fd_, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
  nextCheck_ = Clock::now() + checkInterval_;
  endsMidLine_ = false;
  if (size_ > 0) {
    char last = '\n';
    if (::pread(fd_, &last, 1, static_cast<off_t>(size_ - 1)) == 1) endsMidLine_ = last != '\n';
  }
  return true;
}

void Log::Rotate() {
  // Older files move down one place first (the oldest is overwritten), then the full one becomes
  // NAME.1 and a new file starts under NAME.
  for (int n = kKeptFiles - 1; n >= 1; --n)
    ::rename(RotatedFile(n).c_str(), RotatedFile(n + 1).c_str());
  if (::rename(file_.c_str(), RotatedFile(1).c_str()) != 0) {
    // The folder refuses: the file grows past the cap for now rather than lose lines.
    nextRotate_ = Clock::now() + retryInterval_;
    return;
  }
  Reopen();
}

bool Log::WriteWhole(const std::string& text) {
  // A half line left by a write cut short must not be glued to this one.
  const std::string joined = endsMidLine_ ? "\n" + text : std::string();
  const std::string& out = endsMidLine_ ? joined : text;
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::write(fd_, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
    size_ += static_cast<uint64_t>(n);
    endsMidLine_ = out[done - 1] != '\n';
  }
  return true;
}

// A file the player deleted (alone or with the save folder) takes lines nobody will read: the
// log starts it again at its place, with the folder made again when the store has not yet.
void Log::FollowDeletedFile() {
  if (fd_ < 0 || Clock::now() < nextCheck_) return;
  nextCheck_ = Clock::now() + checkInterval_;
  if (files::StillAt(fd_, file_)) return;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  Reopen();  // when it fails, the line is held as for any file that cannot be written
}

bool Log::WriteStamped(const std::string& stamped) {
  FollowDeletedFile();
  if (fd_ >= 0 && size_ > 0 && size_ + stamped.size() > maxFileBytes_ && Clock::now() >= nextRotate_) Rotate();
  if (fd_ < 0 || !WriteWhole(stamped)) {
    failing_ = true;
    nextTry_ = Clock::now() + retryInterval_;
    return false;
  }
  return true;
}

void Log::Recover() {
  failing_ = false;
  if (!Reopen()) {
    failing_ = true;
    nextTry_ = Clock::now() + retryInterval_;
    return;
  }
  while (!held_.empty()) {
    if (!WriteStamped(held_.front())) return;
    held_.pop_front();
  }
  if (lost_ > 0) {
    const std::string note =
        Stamp() + "log: " + std::to_string(lost_) + " lines could not be written to this file and are lost\n";
    if (!WriteStamped(note)) return;
    lost_ = 0;
  }
}

void Log::Hold(std::string stamped) {
  // The first lines of a failure say what went wrong: they are kept, later ones only counted.
  if (held_.size() < kHeldLines) {
    held_.push_back(std::move(stamped));
  } else {
    ++lost_;
  }
}

void Log::Write(std::string_view line) {
  std::string safe = OneLine(line);
  if (echo_) {
    safe += '\n';
    std::fwrite(safe.data(), 1, safe.size(), stderr);
    safe.pop_back();
  }
  if (!file_.empty()) {
    std::string stamped = Stamp() + safe + '\n';
    if (failing_ && Clock::now() >= nextTry_) Recover();
    if (failing_ || !WriteStamped(stamped)) Hold(std::move(stamped));
  }
  if (keep_) lines_.push_back(std::move(safe));
}

}  // namespace engine
