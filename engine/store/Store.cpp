#include "engine/store/Store.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/store/SaveFile.h"
#include "engine/store/Sqlite.h"

namespace engine {

namespace fs = std::filesystem;
using namespace sqlite;

namespace {

// At a clean exit waiting a little for another program is better than losing the last changes.
constexpr int kCloseBusyTimeoutMs = 2000;

std::chrono::steady_clock::duration Seconds(double seconds) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

const char* Reason(Store::Problem problem) {
  switch (problem) {
    case Store::Problem::kNone:
      return "saving works";
    case Store::Problem::kDiskFull:
      return "the disk is full";
    case Store::Problem::kReadOnly:
      return "the save file or its folder is read-only";
    case Store::Problem::kLocked:
      return "another program holds the save locked";
    case Store::Problem::kFailing:
      return "the save cannot be written";
  }
  return "";
}

std::string Detail(const SqlError& error) {
  std::string detail = error.what();
  if (error.systemErrno != 0) detail += ", " + std::string(std::strerror(error.systemErrno));
  return detail + " [" + std::to_string(error.code) + "]";
}

void BindText(sqlite3* db, sqlite3_stmt* statement, int index, std::string_view text) {
  // The text lives in the mirror or the change list until the statement has run.
  const int code = sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (code != SQLITE_OK) throw SqlError(db, code);
}

}  // namespace

struct Store::Impl {
  fs::path file;   // as the caller named it
  fs::path where;  // absolute, for SQLite and the log
  LogSink log;
  StoreOptions options;
  bool recovered = false;

  // The mirror: every key the game holds, with its bookkeeping beside its value so that a change
  // looks its key up once. A deleted key stays as an empty slot until its deletion is committed.
  struct Slot {
    std::optional<Value> value;  // empty: deleted, the deletion not yet on disk
    bool dirty = false;          // listed in `dirty`
    bool remembered = false;     // its state before this frame is in `frameBefore`
  };
  using Slots = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;
  using Entry = Slots::value_type;  // its address holds while it is in the mirror
  Slots mirror;
  std::vector<Entry*> dirty;  // entries changed since the last commit, each once
  bool clearAll = false;      // DeleteAll was called since the last commit

  // What the frame in progress changed, so that a frame that fails half way can be undone:
  // each entry's value and pending state before its first change in the frame, or the whole
  // state before a DeleteAll. Kept across frames so that a frame allocates nothing for it.
  struct Before {
    Entry* entry;
    std::optional<Value> value;
    bool wasDirty;
  };
  std::vector<Before> frameBefore;
  struct Whole {
    Slots mirror;
    std::vector<Entry*> dirty;
    bool clearAll = false;
  };
  std::optional<Whole> frameWhole;

  // Saving state: why commits fail, and when the next attempt is due.
  Problem problem = Problem::kNone;
  bool reconnect = false;  // the connection is to be made afresh before the next attempt
  bool lowSpace = false;   // the disk has little room: the log is kept short from then on
  std::chrono::steady_clock::time_point nextAttempt{};
  mutable KeySet toldWrongType;

  // The file's identity in the save folder, checked at most every checkSeconds: a save deleted
  // or replaced during play is written anew from the mirror.
  savefile::Watched watched;
  bool lost = false;  // the save folder no longer holds the file the connection writes to
  bool toldLockTaken = false;
  uint32_t writtenAnew = 0;
  uint64_t writes = 0;                   // times anything reached the files
  Problem copyProblem = Problem::kNone;  // the browser's lasting copy of the files
  bool storageMayBeCleared = false;
  std::chrono::steady_clock::time_point nextLook{};

  std::unique_ptr<savefile::SaveLock> lock;
  // Declared before the statements so that they are finalized before it closes.
  Db db;
  Statement begin, commit, rollback, upsert, erase, eraseAll;

  void Log(const std::string& line) const {
    if (log) {
      log(line);
    } else {
      std::fprintf(stderr, "%s\n", line.c_str());
    }
  }

  void Use(Db connection);
  void CloseConnection();
  bool Reconnect();
  void Look(bool force);
  void WriteAnew();
  std::optional<SqlError> TryWrite();
  bool MakeRoom();
  void Commit(bool force);
  void Failed(Problem now, const std::string& detail);

  // The entry under `key`, made (empty) when there is none.
  Entry& EntryOf(std::string_view key) {
    if (const auto found = mirror.find(key); found != mirror.end()) return *found;
    return *mirror.emplace(std::string(key), Slot{}).first;
  }

  // Keeps the entry's state before its first change in this frame, then lists it as changed.
  void Change(Entry& entry) {
    Slot& slot = entry.second;
    if (!frameWhole && !slot.remembered) {
      frameBefore.push_back({&entry, slot.value, slot.dirty});
      slot.remembered = true;
    }
    if (!slot.dirty) {
      slot.dirty = true;
      dirty.push_back(&entry);
    }
  }

  // Puts every entry the frame changed back as it was before the frame (not for a DeleteAll).
  void UndoChanges() {
    for (Before& before : frameBefore) {
      Slot& slot = before.entry->second;
      slot.value = std::move(before.value);
      slot.dirty = before.wasDirty;
      slot.remembered = false;
    }
    std::erase_if(dirty, [](const Entry* entry) { return !entry->second.dirty; });
    // Keys the frame made, with no deletion waiting for them, are no part of the mirror.
    for (const Before& before : frameBefore) {
      if (!before.entry->second.value && !before.entry->second.dirty) mirror.erase(mirror.find(before.entry->first));
    }
    frameBefore.clear();
  }

  void Undo() {
    if (frameWhole) {
      mirror = std::move(frameWhole->mirror);
      dirty = std::move(frameWhole->dirty);
      clearAll = frameWhole->clearAll;
      frameWhole.reset();
    } else {
      UndoChanges();
    }
  }

  void EndFrame() {
    for (const Before& before : frameBefore)
      before.entry->second.remembered = false;
    frameBefore.clear();
    frameWhole.reset();
  }

  // Everything pending reached the disk: deleted keys leave the mirror.
  void Saved() {
    ++writes;
    for (Entry* entry : dirty) {
      entry->second.dirty = false;
      if (!entry->second.value) mirror.erase(mirror.find(entry->first));
    }
    dirty.clear();
    clearAll = false;
  }

  std::vector<std::pair<std::string, Value>> Values() const {
    std::vector<std::pair<std::string, Value>> values;
    values.reserve(mirror.size());
    for (const auto& [key, slot] : mirror)
      if (slot.value) values.emplace_back(key, *slot.value);
    std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return values;
  }
};

void Store::Impl::CloseConnection() {
  begin.reset();
  commit.reset();
  rollback.reset();
  upsert.reset();
  erase.reset();
  eraseAll.reset();
  db.reset();
}

void Store::Impl::Use(Db connection) {
  CloseConnection();
  db = std::move(connection);
  begin = Prepare(db.get(), "BEGIN IMMEDIATE");
  commit = Prepare(db.get(), "COMMIT");
  rollback = Prepare(db.get(), "ROLLBACK");
  upsert = Prepare(db.get(), "INSERT OR REPLACE INTO prefs (key, int_value, text_value) VALUES (?1, ?2, ?3)");
  erase = Prepare(db.get(), "DELETE FROM prefs WHERE key = ?1");
  eraseAll = Prepare(db.get(), "DELETE FROM prefs");
}

// After a failure the connection is made afresh: a read-only one becomes writable once the
// file is, and one that met a full disk starts clean. The old one is closed first, so that
// closing folds its log into the save and gives the log's room back before the new one opens.
bool Store::Impl::Reconnect() {
  CloseConnection();
  try {
    Use(savefile::Connect(where));
    if (lowSpace) savefile::KeepLogShort(db.get());
    watched = savefile::Watch(where);
    reconnect = false;
    return true;
  } catch (const SqlError& error) {
    Failed(ProblemOf(error), Detail(error));
    return false;
  }
}

void Store::Impl::Failed(Problem now, const std::string& detail) {
  if (now != problem) {
    Log("store: could not save " + where.string() + ": " + Reason(now) + " (" + detail +
        "); the changes are kept and saving is tried again");
  }
  problem = now;
  reconnect = true;
  nextAttempt = std::chrono::steady_clock::now() + Seconds(options.retrySeconds);
}

// Sees whether the save folder still holds the file the game writes to (two stats, at most every
// checkSeconds). A deleted save is otherwise written on into a file nobody will read, and the
// next start would bring back an old backup.
void Store::Impl::Look(bool force) {
  if (lost || !watched.save) return;
  const auto now = std::chrono::steady_clock::now();
  if (!force && now < nextLook) return;
  nextLook = now + Seconds(options.checkSeconds);
  // SQLite makes the log at the connection's first read: until then there is none to watch.
  if (!watched.log) watched = savefile::Watch(where, watched.save);
  if (savefile::Look(where, watched) != savefile::Found::kOurs) {
    lost = true;
    return;
  }
  if (lock && !lock->Renew(where) && !toldLockTaken) {
    toldLockTaken = true;
    Log("store: the lock of " + where.string() +
        " was deleted and another copy of the game has taken it; close one of them");
  }
}

// Puts the save back from the mirror, which holds all of it: the whole save, not only the
// pending frame, reaches the new file.
void Store::Impl::WriteAnew() {
  // The connection writes to files nobody reads any more: closed without a checkpoint, which
  // would clear the log that now stands at the save's name.
  if (db) sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  CloseConnection();
  reconnect = true;
  if (lock && !lock->Renew(where)) {
    Failed(Problem::kLocked, "another copy of the game started on the save in the meantime");
    return;
  }
  std::string line;
  try {
    line = savefile::WriteAnew(where, Values(), watched, [this](const std::string& text) { Log(text); });
  } catch (const savefile::NotWritten& error) {
    Failed(error.problem, error.what());
    return;
  }
  Saved();
  lost = false;
  ++writtenAnew;
  problem = Problem::kNone;
  Log(line);
  // Said on the console as well: the player may wonder where the file went.
  if (log) std::fprintf(stderr, "portlot: %s\n", line.c_str());
  Reconnect();
}

// One transaction with every pending change; on failure nothing of it is written.
std::optional<SqlError> Store::Impl::TryWrite() {
  sqlite3* handle = db.get();
  try {
    StepDone(handle, begin.get());
    if (clearAll) StepDone(handle, eraseAll.get());
    for (const Entry* entry : dirty) {
      const std::string& key = entry->first;
      const std::optional<Value>& value = entry->second.value;
      if (!value) {
        BindText(handle, erase.get(), 1, key);
        StepDone(handle, erase.get());
        continue;
      }
      BindText(handle, upsert.get(), 1, key);
      if (const auto* number = std::get_if<int32_t>(&*value)) {
        sqlite3_bind_int(upsert.get(), 2, *number);
        sqlite3_bind_null(upsert.get(), 3);
      } else {
        sqlite3_bind_null(upsert.get(), 2);
        BindText(handle, upsert.get(), 3, std::get<std::string>(*value));
      }
      StepDone(handle, upsert.get());
    }
    StepDone(handle, commit.get());
  } catch (const SqlError& error) {
    if (sqlite3_get_autocommit(handle) == 0) {
      sqlite3_step(rollback.get());
      sqlite3_reset(rollback.get());
    }
    return error;
  }
  return std::nullopt;
}

// A commit met a full disk: the log is folded into the save and cut to nothing, which gives its
// room back for the retry, and is kept short for the rest of the session.
bool Store::Impl::MakeRoom() {
  lowSpace = true;
  savefile::KeepLogShort(db.get());
  return sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

// Writes the pending changes as one transaction. When that fails nothing of them is written,
// and they stay queued for a later attempt, made at most every retrySeconds so that a save that
// keeps failing never slows the frames.
void Store::Impl::Commit(bool force) {
  if (lost) {
    if (problem == Problem::kNone || force || std::chrono::steady_clock::now() >= nextAttempt) WriteAnew();
    return;
  }
  if (!clearAll && dirty.empty()) return;
  if (problem != Problem::kNone && !force && std::chrono::steady_clock::now() < nextAttempt) return;
  if ((reconnect || !db) && !Reconnect()) return;
  if (force) sqlite3_busy_timeout(db.get(), kCloseBusyTimeoutMs);
  std::optional<SqlError> error = TryWrite();
  if (error && ProblemOf(*error) == Problem::kDiskFull && MakeRoom()) error = TryWrite();
  if (error) {
    Failed(ProblemOf(*error), Detail(*error));
    return;
  }
  Saved();
  if (problem != Problem::kNone) {
    problem = Problem::kNone;
    Log("store: saving " + where.string() + " works again; everything is saved");
  }
}

std::unique_ptr<Store> Store::Open(const fs::path& file, LogSink log, StoreOptions options) {
  auto impl = std::make_unique<Impl>();
  impl->file = file;
  impl->log = std::move(log);
  impl->options = options;
  std::error_code ec;
  impl->where = fs::absolute(file, ec);
  if (ec) throw std::runtime_error("cannot open the store " + file.string() + ": " + ec.message());
  fs::create_directories(impl->where.parent_path(), ec);
  if (ec) {
    throw std::runtime_error("cannot create the folder of the store " + impl->where.string() + ": " + ec.message());
  }
  impl->lock = savefile::SaveLock::Take(impl->where);
  const LogSink sink = [&impl](const std::string& line) { impl->Log(line); };
  savefile::Opened opened = savefile::OpenSave(impl->where, sink, impl->options);
  impl->recovered = opened.recovered;
  while (!opened.entries.empty()) {
    auto node = opened.entries.extract(opened.entries.begin());
    impl->mirror.emplace(std::move(node.key()), Impl::Slot{std::move(node.mapped())});
  }
  impl->problem = opened.problem;
  impl->lowSpace = savefile::LittleRoom(impl->where);
  if (opened.problem == Problem::kNone) {
    try {
      impl->Use(std::move(opened.db));
      if (impl->lowSpace) savefile::KeepLogShort(impl->db.get());
    } catch (const SqlError& error) {
      impl->problem = ProblemOf(error);
      impl->reconnect = true;
    }
  } else {
    impl->reconnect = true;
  }
  impl->watched = savefile::Watch(impl->where);
  return std::unique_ptr<Store>(new Store(std::move(impl)));
}

Store::Store(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Store::~Store() {
  Impl& s = *impl_;
  s.EndFrame();
  s.Look(true);
  s.Commit(true);
  if (!HasPending()) return;
  // Said on the console as well as in the log: the player closing the game must see it.
  std::vector<std::string> keys;
  for (const Impl::Entry* entry : s.dirty)
    keys.push_back(entry->first);
  std::sort(keys.begin(), keys.end());
  std::string list;
  for (size_t n = 0; n < keys.size() && n < 12; ++n)
    list += (n ? ", " : "") + Escaped(keys[n]);
  if (keys.size() > 12) list += " and " + std::to_string(keys.size() - 12) + " more";
  if (s.clearAll) list = "the clearing of the whole save" + (list.empty() ? "" : ", " + list);
  if (s.lost) list = "the whole save, whose file was deleted" + (list.empty() ? "" : ", " + list);
  const std::string line = "store: the last changes to " + s.where.string() + " could not be saved before closing (" +
                           Reason(s.problem) + "); not saved: " + list;
  s.Log(line);
  if (s.log) std::fprintf(stderr, "portlot: %s\n", line.c_str());
}

int32_t Store::GetInt(std::string_view key, int32_t defaultValue) const {
  const Value* value = Find(key);
  if (value == nullptr) return defaultValue;
  if (const auto* number = std::get_if<int32_t>(value)) return *number;
  if (impl_->toldWrongType.emplace(key).second) {
    impl_->Log("store: the value under \"" + Escaped(key) +
               "\" is a text where a number is read; the game reads its default");
  }
  return defaultValue;
}

void Store::SetInt(std::string_view key, int32_t value) {
  Impl& s = *impl_;
  Impl::Entry& entry = s.EntryOf(key);
  std::optional<Value>& stored = entry.second.value;
  if (stored) {
    if (const auto* number = std::get_if<int32_t>(&*stored); number && *number == value) return;
  }
  s.Change(entry);
  stored = value;
}

std::string Store::GetString(std::string_view key) const {
  return GetString(key, {});
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* value = Find(key);
  const auto* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
  return text != nullptr ? *text : std::string(defaultValue);
}

void Store::SetString(std::string_view key, std::string_view value) {
  Impl& s = *impl_;
  Impl::Entry& entry = s.EntryOf(key);
  std::optional<Value>& stored = entry.second.value;
  auto* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
  if (text && *text == value) return;
  s.Change(entry);
  if (text) {
    text->assign(value);
  } else {
    stored.emplace(std::in_place_type<std::string>, value);
  }
}

bool Store::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

void Store::DeleteKey(std::string_view key) {
  Impl& s = *impl_;
  const auto found = s.mirror.find(key);
  if (found == s.mirror.end() || !found->second.value) return;
  s.Change(*found);
  found->second.value.reset();
}

void Store::DeleteAll() {
  Impl& s = *impl_;
  if (!s.frameWhole) {
    // The whole state before this frame: the frame's changes undone, then kept as it stands.
    s.UndoChanges();
    s.frameWhole = Impl::Whole{std::move(s.mirror), std::move(s.dirty), s.clearAll};
  }
  s.mirror.clear();
  s.dirty.clear();
  s.clearAll = true;
}

const Store::Value* Store::Find(std::string_view key) const {
  const auto found = impl_->mirror.find(key);
  if (found == impl_->mirror.end() || !found->second.value) return nullptr;
  return &*found->second.value;
}

std::vector<std::pair<std::string, Store::Value>> Store::Entries() const {
  return impl_->Values();
}

void Store::CommitFrame() {
  impl_->EndFrame();
  impl_->Look(false);
  impl_->Commit(false);
}

bool Store::HasPending() const {
  return impl_->lost || impl_->clearAll || !impl_->dirty.empty();
}

void Store::DiscardFrame() {
  impl_->Undo();
}

Store::Problem Store::SaveProblem() const {
  return impl_->problem != Problem::kNone ? impl_->problem : impl_->copyProblem;
}

void Store::SetCopyProblem(Problem problem) {
  impl_->copyProblem = problem;
}

void Store::SetStorageMayBeCleared(bool mayBe) {
  impl_->storageMayBeCleared = mayBe;
}

bool Store::StorageMayBeCleared() const {
  return impl_->storageMayBeCleared;
}

bool Store::Recovered() const {
  return impl_->recovered;
}

uint32_t Store::TimesWrittenAnew() const {
  return impl_->writtenAnew;
}

uint64_t Store::Writes() const {
  return impl_->writes;
}

const fs::path& Store::File() const {
  return impl_->file;
}

}  // namespace engine
