/*
 * Tests a key-value store kept in an SQLite file: what it holds in memory, what reaches the disk,
 * and what becomes of a save that is damaged, locked, read-only or out of space. The fixture opens
 * stores in a temporary folder of its own and collects their log lines, while a second SQLite
 * connection reads or locks the same file from outside. Small functions put a ruined file in
 * place, and the tests then compare the reopened store, the files set aside and the log with what
 * they expect. A save can be open in one store at a time and closing a store saves its pending
 * changes, so many tests close one in an inner block before opening the file again.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/Store.h"

namespace {

namespace fs = std::filesystem;
using engine::Store;

// Owns one new folder for as long as it lives and deletes it with everything inside. The fixture
// holds one, so tests can leave stores, backups and files set aside lying there.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the six X characters in place with a unique ending. The pattern is
    // therefore a writable string, and path_ is taken from it only after the call.
    std::string pattern = (fs::temp_directory_path() / "portlot-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    // The overload with an error code keeps a failed deletion from throwing out of the destructor,
    // which would end the whole test program.
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Appends to the full file name instead of replacing its extension: "portlot.db" with ".bak" gives
// "portlot.db.bak".
fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  return fs::path(file.string() + suffix);
}

// A file that cannot be opened reads as an empty string, the same as an empty file. Callers that
// need the difference must check it themselves, as the journal test does with its ASSERT_FALSE on
// the log.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // bytes are in the file before the next step opens it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Everything under a path: the bytes of a file, or of each file in a folder by relative name.
std::map<std::string, std::string> ReadTree(const fs::path& path) {
  std::map<std::string, std::string> tree;
  if (!fs::is_directory(path)) {
    // A single file goes under the empty key, and a folder's files go under names relative to it.
    // No key holds the path itself, so the tree taken before a move compares equal to the one
    // taken after it.
    tree[""] = ReadFile(path);
    return tree;
  }
  for (const auto& entry : fs::recursive_directory_iterator(path)) {
    if (entry.is_regular_file()) tree[fs::relative(entry.path(), path).string()] = ReadFile(entry);
  }
  return tree;
}

// Makes noise that is the same on every run: the seed is fixed, so a given size gives the same
// bytes, and a shorter result is the start of a longer one. The first byte comes out as 0xD3, so
// the result cannot begin with the "SQLite format 3" header.
std::string Garbage(size_t size) {
  std::string bytes(size, '\0');
  uint32_t state = 12345;
  for (char& byte : bytes) {
    state = state * 1103515245u + 12345u;
    // Takes the top byte of the state because the low bits of such a generator repeat after a
    // short cycle.
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

// A second, plain SQLite connection, to see the file as another program would.
class Sql {
 public:
  explicit Sql(const fs::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("cannot open");
    // Lets a statement wait up to one second for another connection's lock before it fails as
    // busy.
    sqlite3_busy_timeout(db_, 1000);
  }
  ~Sql() { sqlite3_close(db_); }
  // Copying is off because two objects holding the same handle would both close it.
  Sql(const Sql&) = delete;
  Sql& operator=(const Sql&) = delete;

  void Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      // The message belongs to SQLite, so it is copied into a string before sqlite3_free releases
      // it. It can be null, and then "?" stands for it.
      std::string message = error != nullptr ? error : "?";
      sqlite3_free(error);
      throw std::runtime_error(std::string(sql) + ": " + message);
    }
  }
  // Returns the first column of the first row. No row, a NULL value and a statement that does not
  // compile all give an empty string: a failed prepare leaves the statement null, which step
  // rejects and finalize ignores.
  std::string Text(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    std::string result;
    if (sqlite3_step(statement) == SQLITE_ROW) {
      const auto* text = sqlite3_column_text(statement, 0);
      // The text is copied here because finalizing the statement ends the life of the pointer.
      if (text != nullptr) result = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(statement);
    return result;
  }
  // The integer stored under a key, or -1 when the file has no such row.
  int64_t StoredInt(const std::string& key) {
    // The key is bound with its length, so quotes or zero bytes in it cannot change the query. A
    // row whose int_value is NULL reads as 0, not -1. Finalizing at the end closes the read, so
    // the next call sees whatever has been committed since.
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, "SELECT int_value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int64_t result = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    return result;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Describes a value for a failure message. A text of up to 60 bytes is shown in quotes; from 61
// bytes on only its size is given.
std::string Show(const Store::Value& value) {
  if (const auto* number = std::get_if<int32_t>(&value)) return "int " + std::to_string(*number);
  const auto& text = std::get<std::string>(value);
  if (text.size() <= 60) return "text \"" + text + "\"";
  return "text of " + std::to_string(text.size()) + " bytes";
}

// Compares values without printing a megabyte when they differ.
::testing::AssertionResult SameValue(const Store::Value* actual, const Store::Value& expected) {
  if (actual == nullptr) return ::testing::AssertionFailure() << "absent, expected " << Show(expected);
  // The comparison covers the type as well as the content, so the number 5 and the text "5" are
  // different values.
  if (*actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Show(*actual) << ", expected " << Show(expected);
}

// "portlot.db.damaged-YYYYMMDD-HHMMSS", with "-N" when that name was taken.
bool IsAsideName(const std::string& name) {
  // The prefix must match from the first character, so a damaged backup, named
  // "portlot.db.bak.damaged-...", is not counted as a damaged store.
  const std::string prefix = "portlot.db.damaged-";
  if (name.rfind(prefix, 0) != 0) return false;
  std::string shape;  // the rest of the name with each digit as 'd'
  for (char c : name.substr(prefix.size())) {
    shape += std::isdigit(static_cast<unsigned char>(c)) != 0 ? 'd' : c;
  }
  const std::string stamp = "dddddddd-dddddd";
  if (shape == stamp) return true;
  // The shape must be longer than the 15-character stamp plus its dash, so a bare trailing dash is
  // refused. For "20240102-030405-1" the shape is "dddddddd-dddddd-d" and the check from index 16
  // finds only digits. A journal moved aside ends in "-wal", whose letters fail that check.
  return shape.size() > stamp.size() + 1 && shape.rfind(stamp + "-", 0) == 0 &&
         shape.find_first_not_of('d', stamp.size() + 1) == std::string::npos;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Gives each test a fresh folder, a store path in it, a log and the options used for opening. Open
// reads options_ at the time of the call, so a test can change them between two opens.
class StoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<Store> Open(const fs::path& file) {
    return Store::Open(
        file, [this](const std::string& line) { log_.push_back(line); }, options_);
  }
  std::unique_ptr<Store> Open() { return Open(file_); }

  // A store that has been opened cleanly once, so its backup holds these values.
  void MakeStoreWithBackup() {
    {
      auto store = Open();
      store->SetInt("coins", 250);
      store->SetString("name", "Привет");
    }
    // The first open found no store and so had nothing to back up; its closing saved the two
    // values. Only this second open, finding a sound file, writes the backup.
    Open().reset();
    // A failed ASSERT returns from this helper alone, and the calling test goes on.
    ASSERT_TRUE(fs::exists(WithSuffix(file_, ".bak")));
  }

  // What was moved aside for the store itself (not its companions, not the backup).
  std::vector<fs::path> MovedAside() const {
    std::vector<fs::path> found;
    // Looks only at the top level of the folder and judges by name alone, so a folder that was
    // moved aside counts as well as a file.
    for (const auto& entry : fs::directory_iterator(folder_.Path())) {
      if (IsAsideName(entry.path().filename().string())) found.push_back(entry.path());
    }
    return found;
  }

  // Must stay above file_, whose initializer reads it: members are initialized in the order they
  // are declared.
  TempFolder folder_;
  fs::path file_ = folder_.Path() / "portlot.db";
  std::vector<std::string> log_;
  // The lock wait of 2.0 seconds has to outlast the 400 milliseconds for which one test holds a
  // lock. The retry time is zero because tests remove an obstacle and expect the very next
  // CommitFrame to save.
  engine::StoreOptions options_{/*lockWaitSeconds=*/2.0, /*retrySeconds=*/0.0};
};

struct Entry {
  std::string key;
  Store::Value value;
};

// Keys and values picked to upset a careless text or SQL path: empty, control characters, quotes,
// SQL statements, parameter marks, bytes that are not UTF-8, the limits of int32_t and a text of
// 1048576 bytes. Keys must stay distinct, because the round trip test counts entries against a
// map, which holds one value per key.
std::vector<Entry> TrickyEntries() {
  std::string big;
  while (big.size() < (1u << 20))
    big += "Порт 🚢 'quoted' \"double\"\n\t\\ ";
  big.resize(1u << 20);
  big.back() = 'x';  // a megabyte exactly, without a cut character at the end
  return {
      {"", std::string()},
      {"coins", 0},
      {"lowest", INT32_MIN},
      {"highest", INT32_MAX},
      {"minus one", -1},
      {"it's \"quoted\"", std::string("O'Brien said \"hi\"")},
      {"line\nbreak\r\n", std::string("first\nsecond\r\n\ttab")},
      {"машина", std::string("Привет, мир")},
      {"🚢 ship", std::string("🚗💨")},
      {"'); DROP TABLE prefs; --", std::string("'; DELETE FROM prefs; --")},
      {"?1 :name @x $y %s", std::string("?2 ?3 %d")},
      {"\xff\xfe\x80 raw bytes", std::string("\xc3\x28 \xa0\xa1 not utf-8")},
      {"  spaces  ", std::string("   ")},
      {"big", big},
  };
}

// Chooses the setter by the type the value holds, so an entry is stored as a number or as a text
// just as it was listed.
void Put(Store& store, const Entry& entry) {
  if (const auto* number = std::get_if<int32_t>(&entry.value)) {
    store.SetInt(entry.key, *number);
  } else {
    store.SetString(entry.key, std::get<std::string>(entry.value));
  }
}

TEST_F(StoreTest, TrickyKeysAndValuesRoundTripExactly) {
  const std::vector<Entry> entries = TrickyEntries();
  {
    auto store = Open();
    for (const Entry& entry : entries)
      Put(*store, entry);
    for (const Entry& entry : entries) {
      EXPECT_TRUE(SameValue(store->Find(entry.key), entry.value)) << "before saving: " << entry.key;
    }
    store->CommitFrame();
  }
  auto store = Open();
  // The map supplies the expected order. std::string compares characters as unsigned bytes, so the
  // empty key comes first and the key starting with 0xff comes last.
  std::map<std::string, Store::Value> expected;
  for (const Entry& entry : entries) {
    EXPECT_TRUE(SameValue(store->Find(entry.key), entry.value)) << "after reopening: " << entry.key;
    expected.emplace(entry.key, entry.value);
  }
  const auto listed = store->Entries();
  // Stops the test on a different count, since the loop below advances want once per listed entry
  // and could otherwise run past the end of the map.
  ASSERT_EQ(listed.size(), expected.size());
  auto want = expected.begin();
  for (const auto& [key, value] : listed) {
    EXPECT_EQ(key, want->first) << "entries are listed sorted by key";
    EXPECT_TRUE(SameValue(&value, want->second)) << key;
    ++want;
  }
  EXPECT_TRUE(log_.empty());
}

TEST_F(StoreTest, AKeyHoldsOneTypeAndReadingTheOtherGivesTheDefault) {
  {
    auto store = Open();
    EXPECT_EQ(store->GetInt("absent", 7), 7);
    EXPECT_EQ(store->GetString("absent"), "");
    EXPECT_EQ(store->GetString("absent", "none"), "none");

    // A text of digits is not converted: reading "5" as an integer gives the caller's default of
    // 7.
    store->SetString("count", "5");
    EXPECT_EQ(store->GetInt("count", 7), 7);
    EXPECT_EQ(store->GetString("count"), "5");

    store->SetInt("count", 5);
    EXPECT_EQ(store->GetInt("count", 7), 5);
    EXPECT_EQ(store->GetString("count"), "");
    EXPECT_EQ(store->GetString("count", "none"), "none");

    // "count" changes type within one frame, while "label" is committed as a number first and
    // changes afterwards. The second change is left to the closing store, so the reopened file
    // shows whether a row already saved under the old type is really replaced.
    store->SetInt("label", 3);
    store->CommitFrame();
    store->SetString("label", "three");
  }
  // The change of type reached the file too: no stale value of the old type remains.
  auto store = Open();
  EXPECT_TRUE(SameValue(store->Find("count"), Store::Value(5)));
  EXPECT_TRUE(SameValue(store->Find("label"), Store::Value(std::string("three"))));
  EXPECT_EQ(store->GetInt("label", -1), -1);
}

// What one frame does, starting from a saved store holding a = 1, b = "two", c = 3.
struct FrameCase {
  const char* name;
  std::function<void(Store&)> frame;
  // The whole content expected after the frame. The tests of discarded frames leave it empty and
  // state what they expect in their own bodies.
  std::map<std::string, Store::Value> expected;
};

TEST_F(StoreTest, AFrameSavesItsLastWritePerKeyAndItsDeletes) {
  using V = Store::Value;
  const V one = 1, two = std::string("two"), three = 3;
  const std::vector<FrameCase> cases = {
      {"set then delete a new key",
       [](Store& s) {
         s.SetInt("n", 1);
         s.DeleteKey("n");
       },
       {{"a", one}, {"b", two}, {"c", three}}},
      {"delete then set again",
       [](Store& s) {
         s.DeleteKey("a");
         s.SetString("a", "back");
       },
       {{"a", V(std::string("back"))}, {"b", two}, {"c", three}}},
      {"last write wins",
       [](Store& s) {
         s.SetInt("c", 4);
         s.SetString("c", "x");
         s.SetInt("c", 5);
       },
       {{"a", one}, {"b", two}, {"c", V(5)}}},
      {"delete a key", [](Store& s) { s.DeleteKey("b"); }, {{"a", one}, {"c", three}}},
      {"delete a missing key", [](Store& s) { s.DeleteKey("zz"); }, {{"a", one}, {"b", two}, {"c", three}}},
      {"delete all", [](Store& s) { s.DeleteAll(); }, {}},
      {"delete all then set",
       [](Store& s) {
         s.DeleteAll();
         s.SetInt("d", 4);
       },
       {{"d", V(4)}}},
      {"set then delete all",
       [](Store& s) {
         s.SetInt("n", 1);
         s.DeleteAll();
       },
       {}},
  };
  int index = 0;
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own file, so the starting values of one are not mixed with what another
    // left behind.
    const fs::path file = folder_.Path() / ("case" + std::to_string(index++) + ".db");
    {
      auto store = Open(file);
      store->SetInt("a", 1);
      store->SetString("b", "two");
      store->SetInt("c", 3);
      store->CommitFrame();
      c.frame(*store);
      for (const auto& [key, value] : c.expected)
        EXPECT_TRUE(SameValue(store->Find(key), value));
      // The loop above proves only that the expected keys are there. The count shows that nothing
      // else is, such as a key the frame should have deleted.
      EXPECT_EQ(store->Entries().size(), c.expected.size());
      store->CommitFrame();
      EXPECT_FALSE(store->HasPending());
    }
    auto store = Open(file);
    for (const auto& [key, value] : c.expected)
      EXPECT_TRUE(SameValue(store->Find(key), value));
    EXPECT_EQ(store->Entries().size(), c.expected.size());
    // Checks absence too: these are the three starting keys and the two new ones that the frames
    // set. For "delete a key", b must be gone while a and c remain.
    for (const char* key : {"a", "b", "c", "d", "n"}) {
      EXPECT_EQ(store->HasKey(key), c.expected.count(key) == 1) << key;
    }
  }
}

TEST_F(StoreTest, WritesReachTheFileOnlyAtCommitFrame) {
  auto store = Open();
  store->SetInt("coins", 5);
  EXPECT_EQ(store->GetInt("coins", 0), 5);
  EXPECT_TRUE(store->HasPending());

  Sql other(file_);
  // The store already answers 5 from memory, but the outside connection finds no row, hence -1.
  EXPECT_EQ(other.StoredInt("coins"), -1);
  store->CommitFrame();
  EXPECT_FALSE(store->HasPending());
  EXPECT_EQ(other.StoredInt("coins"), 5);

  store->DeleteKey("coins");
  EXPECT_FALSE(store->HasKey("coins"));
  // A delete waits like a write: the key is gone for the store's readers while the file still
  // holds 5 until the next CommitFrame.
  EXPECT_EQ(other.StoredInt("coins"), 5);
  store->CommitFrame();
  EXPECT_EQ(other.StoredInt("coins"), -1);
}

// No CommitFrame is called here, so the values can reach the file only through the closing of the
// store.
TEST_F(StoreTest, ClosingSavesWhatIsPending) {
  {
    auto store = Open();
    store->SetInt("coins", 9);
    store->SetString("name", "yard");
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("coins", 0), 9);
  EXPECT_EQ(store->GetString("name"), "yard");
}

TEST_F(StoreTest, AFailedCommitKeepsTheChangesForALaterFrame) {
  auto store = Open();
  store->SetInt("coins", 1);
  store->CommitFrame();

  Sql other(file_);
  // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so the
  // store's next commit is certain to meet it.
  other.Exec("BEGIN IMMEDIATE");  // another program holds the write lock
  store->SetInt("coins", 2);
  store->SetString("name", "kept");
  store->CommitFrame();
  EXPECT_TRUE(store->HasPending());
  EXPECT_EQ(store->GetInt("coins", 0), 2);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_TRUE(Contains(log_[0], "could not save")) << log_[0];
  store->CommitFrame();
  EXPECT_EQ(log_.size(), 1u) << "a failing save is reported once, not every frame";

  other.Exec("ROLLBACK");
  store->CommitFrame();
  EXPECT_FALSE(store->HasPending());
  EXPECT_EQ(other.StoredInt("coins"), 2);
  // The second line comes when saving works again, so the log marks both the start and the end of
  // the trouble.
  EXPECT_EQ(log_.size(), 2u);
}

TEST_F(StoreTest, EachCleanOpenWritesACompleteBackup) {
  {
    auto store = Open();
    store->SetInt("coins", 7);
  }
  EXPECT_FALSE(fs::exists(WithSuffix(file_, ".bak"))) << "a new game has nothing to back up";
  {
    auto store = Open();
    EXPECT_FALSE(store->Recovered());
    store->SetInt("coins", 8);
  }
  // The backup holds the store as this open found it.
  const fs::path copy = folder_.Path() / "copy.db";
  // Examines a copy, so that opening it with SQLite can neither change the backup nor leave
  // journal files beside it.
  fs::copy_file(WithSuffix(file_, ".bak"), copy);
  Sql backup(copy);
  EXPECT_EQ(backup.Text("PRAGMA integrity_check"), "ok");
  // The backup holds 7 and not 8: it was taken when the second open began, before that session
  // wrote its own value.
  EXPECT_EQ(backup.StoredInt("coins"), 7);
  EXPECT_FALSE(fs::exists(WithSuffix(file_, ".bak.new")));
  EXPECT_TRUE(log_.empty());
}

// A way the store file can be unusable. `make` puts it in place of the store and may return
// something that must stay alive while the store opens (another program's connection).
struct Damage {
  // Becomes part of a test name, so it must be unique in the table and made of letters, digits or
  // underscores only, as GoogleTest demands.
  const char* name;
  std::function<std::shared_ptr<void>(const fs::path& file)> make;
};

// GoogleTest finds this function by its name and argument type and uses it to print a parameter.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
  *out << damage.name;
}

// The bytes of a real, closed store with some pages of data.
std::string RealStoreBytes(const fs::path& scratchFolder) {
  fs::create_directories(scratchFolder);
  const fs::path file = scratchFolder / "real.db";
  {
    auto store = Store::Open(file);
    // 300 texts of 100 bytes are at least 30000 bytes of data, so the file is long enough for the
    // case that overwrites bytes 8192 to 12287. The bytes are read only after the inner block has
    // closed the store and saved them.
    for (int i = 0; i < 300; ++i) {
      store->SetString("car_" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
    }
  }
  return ReadFile(file);
}

// A real store with something added to its schema.
std::function<std::shared_ptr<void>(const fs::path&)> WithSchema(std::string sql) {
  // The statement is captured by value because the returned function runs long after the argument
  // is gone. The Sql object is a temporary, so its connection is closed before the store under
  // test opens the file.
  return [sql](const fs::path& file) {
    WriteFile(file, RealStoreBytes(file.parent_path() / "scratch"));
    Sql(file).Exec(sql.c_str());
    return std::shared_ptr<void>();
  };
}

const Damage kDamages[] = {
    {"GarbageBytes",
     [](const fs::path& file) {
       WriteFile(file, Garbage(5000));
       return std::shared_ptr<void>();
     }},
    {"TruncatedDatabase",
     [](const fs::path& file) {
       const std::string bytes = RealStoreBytes(file.parent_path() / "scratch");
       // Half the file plus 100 bytes always ends inside a page, since SQLite pages are powers of
       // two of at least 512 bytes. The header at the front survives and still describes the
       // longer file.
       WriteFile(file, bytes.substr(0, bytes.size() / 2 + 100));
       return std::shared_ptr<void>();
     }},
    {"OverwrittenPage",
     [](const fs::path& file) {
       std::string bytes = RealStoreBytes(file.parent_path() / "scratch");
       // Replaces the third block of 4096 bytes and leaves the header alone, so the file still
       // looks like a database until its content is checked.
       bytes.replace(2 * 4096, 4096, Garbage(4096));
       WriteFile(file, bytes);
       return std::shared_ptr<void>();
     }},
    {"EmptyFile",
     [](const fs::path& file) {
       // SQLite itself accepts a file of no bytes as a new, empty database. The store must notice
       // the case on its own and treat it as a lost save.
       WriteFile(file, "");
       return std::shared_ptr<void>();
     }},
    {"FolderInPlace",
     [](const fs::path& file) {
       fs::create_directory(file);
       // The file inside lets the test see that the folder was moved with its content, as ReadTree
       // compares every file under it.
       WriteFile(file / "note.txt", "someone's files");
       return std::shared_ptr<void>();
     }},
    {"ForeignDatabase",
     [](const fs::path& file) {
       Sql other(file);
       other.Exec("CREATE TABLE scores (name TEXT, points INTEGER)");
       other.Exec("INSERT INTO scores VALUES ('ann', 10)");
       return std::shared_ptr<void>();
     }},
    {"NewerStoreFormat",
     [](const fs::path& file) {
       WriteFile(file, RealStoreBytes(file.parent_path() / "scratch"));
       // Everything else in the file is a sound store. Only the version number that SQLite keeps
       // for programs in the header is raised.
       Sql(file).Exec("PRAGMA user_version = 2");
       return std::shared_ptr<void>();
     }},
    // A save holds the game's table and nothing else; anything more is hostile or foreign.
    {"TriggerThatEmptiesTheSave", WithSchema("CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END")},
    {"View", WithSchema("CREATE VIEW everything AS SELECT * FROM prefs")},
    {"ExtraTable", WithSchema("CREATE TABLE notes (note TEXT)")},
    {"ExtraIndex", WithSchema("CREATE INDEX by_number ON prefs (int_value)")},
};

// Runs one test body over each damage paired with true or false for having a backup: 11 damages
// give 22 tests.
class StoreDamageTest : public StoreTest, public ::testing::WithParamInterface<std::tuple<Damage, bool>> {};

TEST_P(StoreDamageTest, TheGameGetsAWorkingStoreAndTheFileIsKeptAside) {
  const auto& [damage, withBackup] = GetParam();
  if (withBackup) {
    MakeStoreWithBackup();
    // The sound store has to go first. Otherwise the folder could not be created in its place, and
    // the foreign table would be added to a real store instead of forming a foreign database.
    fs::remove(file_);
  }
  std::shared_ptr<void> holder = damage.make(file_);
  // Taken before the store opens, because opening moves the file away and puts a new one under its
  // name.
  const auto before = ReadTree(file_);

  std::unique_ptr<Store> store;
  ASSERT_NO_THROW(store = Open());
  holder.reset();
  EXPECT_TRUE(store->Recovered());

  const std::vector<fs::path> aside = MovedAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(ReadTree(aside[0]) == before) << "the damaged file must be kept as it was";

  if (withBackup) {
    EXPECT_EQ(store->GetInt("coins", 0), 250);
    EXPECT_EQ(store->GetString("name"), "Привет");
  } else {
    EXPECT_TRUE(store->Entries().empty());
  }
  ASSERT_EQ(log_.size(), 1u);
  // The space after the path matters: the moved file's name starts with the same path, and without
  // the space that name alone would satisfy the check.
  EXPECT_TRUE(Contains(log_[0], file_.string() + " ")) << log_[0];
  EXPECT_TRUE(Contains(log_[0], aside[0].string())) << log_[0];
  EXPECT_TRUE(Contains(log_[0], withBackup ? "restored the backup" : "started an empty store")) << log_[0];

  // From here on the store is an ordinary sound file.
  store->SetInt("after", 1);
  store.reset();
  // The second open proves that the repair lasts: no recovery, no new log line and no second file
  // set aside.
  auto again = Open();
  EXPECT_FALSE(again->Recovered());
  EXPECT_EQ(again->GetInt("after", 0), 1);
  EXPECT_EQ(log_.size(), 1u);
  EXPECT_EQ(MovedAside().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreDamageTest, ::testing::Combine(::testing::ValuesIn(kDamages), ::testing::Bool()),
                         [](const auto& test) {
                           // Builds names such as "GarbageBytesWithBackup", so a failing case can
                           // be found and run by name.
                           return std::string(std::get<0>(test.param).name) +
                                  (std::get<1>(test.param) ? "WithBackup" : "WithoutBackup");
                         });

TEST_F(StoreTest, ADamagedBackupIsKeptAsideTooAndAnEmptyStoreStarts) {
  MakeStoreWithBackup();
  WriteFile(file_, Garbage(3000));
  // Both files come from the same sequence, so the 3000 bytes of the store are the start of these
  // 7000. The length is what shows that the file found aside is the backup and not the store.
  const std::string badBackup = Garbage(7000);
  WriteFile(WithSuffix(file_, ".bak"), badBackup);

  auto store = Open();
  EXPECT_TRUE(store->Entries().empty());
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_TRUE(Contains(log_[0], "backups are unusable")) << log_[0];
  EXPECT_TRUE(Contains(log_[1], "the backup " + WithSuffix(file_, ".bak").string())) << log_[1];

  std::vector<fs::path> backupsAside;
  for (const auto& entry : fs::directory_iterator(folder_.Path())) {
    if (Contains(entry.path().filename().string(), "portlot.db.bak.damaged-")) {
      backupsAside.push_back(entry.path());
    }
  }
  ASSERT_EQ(backupsAside.size(), 1u);
  EXPECT_TRUE(ReadFile(backupsAside[0]) == badBackup);
  EXPECT_EQ(MovedAside().size(), 1u);
}

TEST_F(StoreTest, JournalFilesWithoutTheirStoreAreMovedAsideBeforeANewStoreStarts) {
  // A write-ahead log full of committed pages of another database, left without it.
  const fs::path scratch = folder_.Path() / "scratch.db";
  std::string log;
  {
    Sql other(scratch);
    other.Exec("PRAGMA journal_mode = WAL");
    // Turns off automatic checkpoints, so the committed pages stay in the log and are not moved
    // into the database file.
    other.Exec("PRAGMA wal_autocheckpoint = 0");
    other.Exec("CREATE TABLE scores (name TEXT, points INTEGER)");
    other.Exec("INSERT INTO scores VALUES ('ann', 10)");
    // Must be read while the connection is open: when the last connection closes, SQLite normally
    // checkpoints the log and deletes it.
    log = ReadFile(WithSuffix(scratch, "-wal"));
  }
  ASSERT_FALSE(log.empty());
  WriteFile(WithSuffix(file_, "-wal"), log);

  auto store = Open();
  EXPECT_TRUE(store->Entries().empty());
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_TRUE(Contains(log_[0], "journal files")) << log_[0];
  bool kept = false;
  for (const auto& entry : fs::directory_iterator(folder_.Path())) {
    const std::string name = entry.path().filename().string();
    // The moved log keeps its "-wal" ending after the stamp, so MovedAside would pass it over and
    // the test looks for it by name here.
    if (Contains(name, "portlot.db.damaged-") && name.ends_with("-wal")) {
      kept = ReadFile(entry.path()) == log;
    }
  }
  EXPECT_TRUE(kept) << "the stray log must be kept aside unchanged";
  store->SetInt("coins", 3);
  store.reset();
  Sql check(file_);
  EXPECT_EQ(check.Text("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(check.StoredInt("coins"), 3);
}

// Writes local time in the form the store uses for files set aside, for example "20240102-030405".
// If the store's form changes, this and IsAsideName must change with it, or the names made in
// advance no longer collide.
std::string TimestampAt(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

TEST_F(StoreTest, AMoveAsideNeverReplacesAnEarlierOne) {
  // Earlier damaged files under the names this second and the next would give.
  const std::time_t now = std::time(nullptr);
  std::vector<fs::path> earlier;
  // The clock may tick between this point and the open, so both possible names are taken.
  // Whichever second the store uses, it must fall back to the name with "-1", and the checks below
  // accept either one.
  for (std::time_t when : {now, now + 1}) {
    earlier.push_back(WithSuffix(file_, ".damaged-" + TimestampAt(when)));
    WriteFile(earlier.back(), "earlier " + TimestampAt(when));
  }
  const std::string garbage = Garbage(2000);
  WriteFile(file_, garbage);

  auto store = Open();
  EXPECT_TRUE(fs::exists(WithSuffix(earlier[0], "-1")) || fs::exists(WithSuffix(earlier[1], "-1")));
  for (const fs::path& file : earlier) {
    EXPECT_TRUE(Contains(ReadFile(file), "earlier")) << file;
    if (fs::exists(WithSuffix(file, "-1"))) {
      // The suffixed file must hold the new garbage, while the earlier file of that name still
      // holds its own text.
      EXPECT_TRUE(ReadFile(WithSuffix(file, "-1")) == garbage);
    }
  }
}

TEST_F(StoreTest, OpenMakesMissingFoldersAndThrowsOnlyWhenNoStoreCanBeMade) {
  const fs::path nested = folder_.Path() / "save" / "slot" / "portlot.db";
  EXPECT_NO_THROW(Open(nested));
  EXPECT_TRUE(fs::is_regular_file(nested));

  // A regular file stands where the folder would have to be, so no folder can be created under
  // that path and no store either.
  WriteFile(folder_.Path() / "blocker", "a file where the save folder should be");
  const fs::path impossible = folder_.Path() / "blocker" / "portlot.db";
  try {
    Open(impossible);
    ADD_FAILURE() << "expected an exception";
  } catch (const std::runtime_error& error) {
    // The message must name the path, so that the player can tell which place could not be used.
    EXPECT_TRUE(Contains(error.what(), impossible.string())) << error.what();
  }
  EXPECT_TRUE(ReadFile(folder_.Path() / "blocker") == "a file where the save folder should be");
}

// ---- Progress is never lost around the store: the save's outcome for the player, case by case.

// Everything in the folder whose name says it was put aside.
std::vector<std::string> AsideNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // Wider than MovedAside: backups and journals set aside match as well, whatever the store is
    // called. An empty result therefore means that nothing at all was moved.
    if (Contains(name, ".damaged-")) names.push_back(name);
  }
  return names;
}

// A save with a game in it, and its backup from a clean start: what the player must get back.
void MakeSavedGame(const fs::path& file, int32_t coins) {
  {
    auto store = Store::Open(file);
    store->SetInt("Coins", coins);
    store->SetString("CarNumber781", "A123BC");
    store->SetInt("CarQuantity78", 1);
  }
  Store::Open(file).reset();  // a clean start: the backup now holds the game
}

void ExpectSavedGame(Store& store, int32_t coins) {
  // The defaults differ from the expected values here and below, so a lost key cannot pass for a
  // saved one.
  EXPECT_EQ(store.GetInt("Coins", 10000000), coins);
  EXPECT_EQ(store.GetString("CarNumber781"), "A123BC");
  EXPECT_EQ(store.GetInt("CarQuantity78", 0), 1);
}

// A save that is missing or cannot be read comes back from the newest good backup; nothing is
// thrown away, and the next start keeps that game (it never overwrites a backup with a new one).
struct MissingCase {
  const char* name;
  std::function<void(const fs::path& file)> make;
};

TEST_F(StoreTest, AMissingOrDamagedSaveComesBackFromItsBackupAndStaysBack) {
  const MissingCase cases[] = {
      {"deleted", [](const fs::path& file) { fs::remove(file); }},
      {"dangling link",
       [](const fs::path& file) {
         fs::remove(file);
         // A link to nowhere counts as absent to checks that follow it, yet its name is taken, so
         // a restored file cannot simply be treated as going into an empty place.
         fs::create_symlink(file.parent_path() / "nowhere.db", file);
       }},
      {"journal beside no file",
       [](const fs::path& file) {
         fs::remove(file);
         WriteFile(WithSuffix(file, "-wal"), Garbage(4000));
       }},
      {"garbage", [](const fs::path& file) { WriteFile(file, Garbage(6000)); }},
      {"newest backup damaged too",
       [](const fs::path& file) {
         fs::remove(file);
         // The good backup is copied to the older place before the newest is ruined, so recovery
         // has to go past the first candidate to find the game.
         fs::copy_file(WithSuffix(file, ".bak"), WithSuffix(file, ".bak.2"));
         WriteFile(WithSuffix(file, ".bak"), Garbage(3000));
       }},
      {"newest backup holds a trigger",
       [](const fs::path& file) {
         fs::remove(file);
         fs::copy_file(WithSuffix(file, ".bak"), WithSuffix(file, ".bak.2"));
         // Its coins tell it apart: the backup before it must come back instead.
         Sql(WithSuffix(file, ".bak"))
             .Exec(
                 "UPDATE prefs SET int_value = 1 WHERE key = 'Coins';"
                 "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
       }},
  };
  int index = 0;
  for (const MissingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = folder_.Path() / ("case" + std::to_string(index++));
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.sqlite3";
    MakeSavedGame(file, 4321);
    c.make(file);
    {
      auto store = Open(file);
      EXPECT_TRUE(store->Recovered());
      ExpectSavedGame(*store, 4321);
    }
    auto again = Open(file);
    // The first open reported a recovery and this one must not: the restored file has to be an
    // ordinary save, with no working files of the recovery left beside it.
    EXPECT_FALSE(again->Recovered());
    ExpectSavedGame(*again, 4321);
    EXPECT_TRUE(fs::exists(WithSuffix(file, ".bak")));
    EXPECT_FALSE(fs::exists(WithSuffix(file, ".restore")));
    EXPECT_FALSE(fs::exists(WithSuffix(file, ".restoring")));
  }
}

TEST_F(StoreTest, TheLastThreeGoodSavesAreKeptAndANewGameOverwritesNone) {
  // Each open backs up what the previous round saved: the second open backs up 1, the third 2 and
  // the fourth 3. The extra open after the loop backs up 4, and with three places kept the backup
  // holding 1 drops out.
  for (int32_t coins : {1, 2, 3, 4}) {
    auto store = Open();
    store->SetInt("Coins", coins);
  }
  Open().reset();
  // Each clean start backs up the save as it found it: the newest three of 1..4 remain.
  const std::pair<const char*, int32_t> expected[] = {{".bak", 4}, {".bak.2", 3}, {".bak.3", 2}};
  for (const auto& [suffix, coins] : expected) {
    const fs::path copy = folder_.Path() / "look.db";
    // copy_file fails when its target exists, so the copy from the previous round is removed
    // first.
    fs::remove(copy);
    fs::copy_file(WithSuffix(file_, suffix), copy);
    EXPECT_EQ(Sql(copy).StoredInt("Coins"), coins) << suffix;
  }
  const std::string newest = ReadFile(WithSuffix(file_, ".bak"));
  // With every backup damaged, a new game starts, and starting it again backs up nothing.
  for (const char* suffix : {".bak", ".bak.2", ".bak.3"})
    WriteFile(WithSuffix(file_, suffix), Garbage(2000));
  WriteFile(file_, Garbage(2000));
  Open().reset();
  Open().reset();
  EXPECT_FALSE(fs::exists(WithSuffix(file_, ".bak")));
}

// A kill between the steps of a recovery: the copy of the backup is complete before anything is
// moved, and the next start finishes what was begun.
TEST_F(StoreTest, ARecoveryCutShortIsFinishedAtTheNextStart) {
  MakeSavedGame(file_, 777);
  const std::string damaged = Garbage(5000);
  // The damaged save is still in its place, so the staged state is the moment after the copy was
  // finished and before anything was moved.
  WriteFile(file_, damaged);
  // As a kill would leave it after the copy and its mark were written.
  fs::copy_file(WithSuffix(file_, ".bak"), WithSuffix(file_, ".restore"));
  WriteFile(WithSuffix(file_, ".restoring"), "");
  {
    auto store = Open();
    ExpectSavedGame(*store, 777);
  }
  // One file aside means that the damaged save was moved exactly once when the interrupted
  // recovery was completed.
  ASSERT_EQ(AsideNames(folder_.Path()).size(), 1u);
  EXPECT_TRUE(ReadFile(folder_.Path() / AsideNames(folder_.Path())[0]) == damaged);
  // A copy without its mark may be half made: it is cleared, and the save itself decides.
  WriteFile(WithSuffix(file_, ".restore"), Garbage(100));
  auto store = Open();
  EXPECT_FALSE(store->Recovered());
  ExpectSavedGame(*store, 777);
  EXPECT_FALSE(fs::exists(WithSuffix(file_, ".restore")));
}

// One unreadable value reads as its key's default, with a log line naming the key; the rest of
// the save is kept as it is.
TEST_F(StoreTest, OneBadValueReadsAsItsDefaultAndTheRestOfTheSaveIsKept) {
  // Each pair is an SQL literal and the reason the log must give for it. 3000000000 is above
  // 2147483647, the largest int32_t, and the next number is the largest 64-bit integer, so it must
  // be refused and not cut down to 32 bits.
  const std::pair<const char*, const char*> bad[] = {
      {"3000000000", "out of the 32-bit range"},
      {"9223372036854775807", "out of the 32-bit range"},
      {"1.5", "not a whole number"},
      {"x'00ff'", "neither a 32-bit integer nor a text"},
      {"'lots'", "neither a 32-bit integer nor a text"},
  };
  int index = 0;
  for (const auto& [literal, why] : bad) {
    SCOPED_TRACE(literal);
    const fs::path file = folder_.Path() / ("bad" + std::to_string(index++) + ".db");
    MakeSavedGame(file, 500);
    {
      // Written the way a hand-edited save or another program would.
      Sql other(file);
      other.Exec(("UPDATE prefs SET int_value = " + std::string(literal) + " WHERE key = 'Coins'").c_str());
      // A second bad row whose key contains a line break. It accounts for the second of the two
      // log lines expected below and shows that text from the file cannot start a log line of its
      // own.
      other.Exec("INSERT INTO prefs VALUES ('Coins\nstore: forged line', 3e9, NULL)");
    }
    log_.clear();
    auto store = Open(file);
    // A bad value is not a damaged file: no backup is restored, so the other values stay as the
    // save has them.
    EXPECT_FALSE(store->Recovered());
    EXPECT_EQ(store->GetInt("Coins", 10000000), 10000000);
    EXPECT_EQ(store->GetString("CarNumber781"), "A123BC");
    EXPECT_EQ(store->GetInt("CarQuantity78", 0), 1);
    ASSERT_EQ(log_.size(), 2u) << ::testing::PrintToString(log_);
    // The two lines are joined because the test does not depend on their order. The closing quote
    // and the space after it tell this key from the longer one that also begins with Coins.
    EXPECT_TRUE(Contains(log_[0] + log_[1], "\"Coins\" ")) << log_[0];
    EXPECT_TRUE(Contains(log_[0] + log_[1], why));
    for (const std::string& line : log_)
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // The line break has to appear as a backslash and an n, which keeps the whole key on one line.
    EXPECT_TRUE(Contains(log_[0] + log_[1], "Coins\\nstore: forged line"));
    EXPECT_TRUE(AsideNames(folder_.Path()).empty());
    // The game's next write of the key replaces the bad value.
    store->SetInt("Coins", 42);
    // The save has to be closed before the next line opens it, since a second open of the same
    // save is refused.
    store.reset();
    EXPECT_EQ(Open(file)->GetInt("Coins", 0), 42);
  }
  // A number stored as a text reads as the default too, and says so once.
  auto store = Open();
  store->SetString("Coins", "lots");
  log_.clear();
  EXPECT_EQ(store->GetInt("Coins", 10000000), 10000000);
  // Read twice on purpose: both reads give the default, but only one line is logged, so a value
  // read every frame does not flood the log.
  EXPECT_EQ(store->GetInt("Coins", 10000000), 10000000);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_TRUE(Contains(log_[0], "\"Coins\"")) << log_[0];
}

TEST_F(StoreTest, ASecondCopyOfTheGameOnTheSameSaveIsRefused) {
  auto first = Open();
  first->SetInt("Coins", 5);
  try {
    Open();
    ADD_FAILURE() << "a second copy opened the save";
  } catch (const Store::InUse& error) {
    EXPECT_TRUE(Contains(error.what(), "already running")) << error.what();
  }
  EXPECT_EQ(first->GetInt("Coins", 0), 5);
  // Closing the first store gives up its claim, and the save can be opened again with its value
  // intact.
  first.reset();
  EXPECT_EQ(Open()->GetInt("Coins", 0), 5);
}

// Another program's lock is waited for, never answered by moving the save aside.
TEST_F(StoreTest, AnotherProgramsLockIsWaitedForAndTheSaveStaysInPlace) {
  MakeSavedGame(file_, 900);
  {
    auto locker = std::make_unique<Sql>(file_);
    // Leaves write-ahead logging, under which readers can go on beside a writer. With a rollback
    // journal, the exclusive lock below keeps readers out as well.
    locker->Exec("PRAGMA journal_mode = DELETE");
    // In this mode SQLite keeps its file locks after a commit. That is why the thread below also
    // destroys the connection, as COMMIT alone would not let the store in.
    locker->Exec("PRAGMA locking_mode = EXCLUSIVE");
    locker->Exec("BEGIN EXCLUSIVE");
    std::thread release([&locker] {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      locker->Exec("COMMIT");
      locker.reset();
    });
    std::unique_ptr<Store> store;
    // EXPECT and not ASSERT, so that a failure still reaches the join. Leaving the block with the
    // thread unjoined would end the whole program, and the thread uses locker by reference.
    EXPECT_NO_THROW(store = Open());
    release.join();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->Recovered());
    ExpectSavedGame(*store, 900);
  }
  // A lock that is never let go stops the start with a clear message, changing nothing.
  Sql locker(file_);
  locker.Exec("PRAGMA journal_mode = DELETE");
  locker.Exec("PRAGMA locking_mode = EXCLUSIVE");
  locker.Exec("BEGIN EXCLUSIVE");
  // Shortens the wait, because this lock is held until after the open has given up.
  options_.lockWaitSeconds = 0.3;
  EXPECT_THROW(Open(), Store::Unavailable);
  EXPECT_TRUE(AsideNames(folder_.Path()).empty());
  locker.Exec("COMMIT");
}

TEST_F(StoreTest, ALockDuringPlayKeepsTheChangesAndSaysWhyUntilTheyAreSaved) {
  auto store = Open();
  store->SetInt("Coins", 1);
  store->CommitFrame();
  Sql other(file_);
  other.Exec("BEGIN IMMEDIATE");
  store->SetInt("Coins", 2);
  store->CommitFrame();
  // The cause is given as a value beside the log, so a caller can tell a lock from a full disk or
  // a read-only file.
  EXPECT_EQ(store->SaveProblem(), Store::Problem::kLocked);
  EXPECT_TRUE(store->HasPending());
  other.Exec("ROLLBACK");
  store->CommitFrame();
  EXPECT_EQ(store->SaveProblem(), Store::Problem::kNone);
  EXPECT_EQ(other.StoredInt("Coins"), 2);
}

// A full disk: the save and its backups are never taken for damage, changes wait for space.
// The limit on file sizes stands in for the full disk: writes that grow a file fail as they would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default this signal kills the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the store can handle. The setting stays in force after the
    // object is gone.
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    // Lowers only the soft limit. The hard limit stays as it was, so the destructor may raise the
    // soft one again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

TEST_F(StoreTest, AFullDiskNeverMovesTheSaveAsideAndChangesWaitForSpace) {
  MakeSavedGame(file_, 3100);
  const auto before = ReadFile(file_);
  {
    const FileSizeLimit full(0);
    // Two outcomes are accepted: the store opens and reports that it cannot save, or it refuses to
    // open and says that the file is left as it is. Either way the save must survive.
    try {
      auto store = Open();
      ExpectSavedGame(*store, 3100);
      // The store closes while the limit still holds, so this value cannot be saved on closing
      // either. That is why the next open expects 3100.
      store->SetInt("Coins", 3200);
      store->CommitFrame();
      EXPECT_NE(store->SaveProblem(), Store::Problem::kNone);
    } catch (const Store::Unavailable& error) {
      EXPECT_TRUE(Contains(error.what(), "left as it is")) << error.what();
    }
  }
  EXPECT_TRUE(AsideNames(folder_.Path()).empty());
  {
    auto store = Open();
    EXPECT_FALSE(store->Recovered());
    ExpectSavedGame(*store, 3100);
    // The disk fills during play: the frame's changes stay pending and are saved once it can.
    store->SetInt("Coins", 3300);
    {
      // The inner block ends the limit before the next CommitFrame, which then has to save the
      // change that was kept.
      const FileSizeLimit full(0);
      store->CommitFrame();
      EXPECT_EQ(store->SaveProblem(), Store::Problem::kDiskFull) << ::testing::PrintToString(log_);
      EXPECT_TRUE(store->HasPending());
    }
    store->CommitFrame();
    EXPECT_EQ(store->SaveProblem(), Store::Problem::kNone);
    EXPECT_FALSE(store->HasPending());
  }
  EXPECT_EQ(Open()->GetInt("Coins", 0), 3300);
}

// Read-only save file or folder. Root may write anything, so the game runs as another user.
int PlayReadOnly(const fs::path& file, int go, int done) {
  // The group is changed first, because once the user is no longer root the process may not change
  // its group.
  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 20;
  try {
    auto store =
        Store::Open(file, [](const std::string& line) { fprintf(stderr, "child: %s\n", line.c_str()); }, {2.0, 0.0});
    if (store->Recovered()) return 21;
    if (store->GetInt("Coins", 0) != 3100) return 22;
    store->SetInt("Coins", 3400);
    store->CommitFrame();
    if (store->SaveProblem() != Store::Problem::kReadOnly || !store->HasPending()) return 23;
    char byte = 0;
    // Tells the parent with one byte that the read-only part is done, then blocks until the parent
    // has restored the permissions and answers. Without this exchange the second commit could run
    // too early.
    if (write(done, &byte, 1) != 1 || read(go, &byte, 1) != 1) return 24;
    store->CommitFrame();  // the player made the save writable again
    if (store->SaveProblem() != Store::Problem::kNone || store->HasPending()) return 25;
    return 0;
  } catch (const std::exception& error) {
    fprintf(stderr, "child: %s\n", error.what());
    return 26;
  }
}

TEST_F(StoreTest, AReadOnlySaveOrFolderPlaysOnAndSavesOnceItCan) {
  for (const bool folderToo : {false, true}) {
    SCOPED_TRACE(folderToo ? "read-only folder" : "read-only file");
    const fs::path folder = folder_.Path() / (folderToo ? "folder" : "file");
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.sqlite3";
    MakeSavedGame(file, 3100);
    // Removes the lock file that the setup left, so the child meets a save without one.
    fs::remove(WithSuffix(file, ".lock"));
    // mkdtemp makes a folder that only its owner can enter. Other users need the execute right on
    // it to reach the save inside.
    fs::permissions(folder_.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(file, fs::perms::owner_read | fs::perms::others_read);
    fs::permissions(folder, folderToo ? fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                            fs::perms::others_exec
                                      : fs::perms::all);
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t child = fork();
    // _exit ends the child without running destructors or the rest of the test program. A normal
    // return would let the child delete the temporary folder that the parent still uses.
    if (child == 0) _exit(PlayReadOnly(file, toChild[0], toParent[1]));
    // With the parent's copy of the write end closed, a child that dies early makes the read below
    // return 0. If it stayed open, the parent would wait forever.
    close(toParent[1]);
    close(toChild[0]);
    char byte = 0;
    if (read(toParent[0], &byte, 1) == 1) {
      fs::permissions(folder, fs::perms::all);
      fs::permissions(file, fs::perms::all);
      ASSERT_EQ(write(toChild[1], &byte, 1), 1);
    }
    int status = 0;
    // Waits for the child to end, which also closes its store, before the parent opens the same
    // save below.
    waitpid(child, &status, 0);
    close(toChild[1]);
    close(toParent[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    EXPECT_TRUE(AsideNames(folder).empty());
    EXPECT_EQ(Open(file)->GetInt("Coins", 0), 3400);
  }
}

// A frame that fails half way is dropped: the store is as the last ended frame left it.
TEST_F(StoreTest, AFrameThatFailsHalfWayIsDroppedWhole) {
  const std::vector<FrameCase> cases = {
      {"sets and deletes",
       [](Store& s) {
         s.SetInt("a", 9);
         s.DeleteKey("b");
         s.SetString("n", "new");
       },
       {}},
      {"delete all then set",
       [](Store& s) {
         s.SetInt("a", 9);
         s.DeleteAll();
         s.SetInt("d", 4);
       },
       {}},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Names the file after the first four characters of the case, "sets" or "dele", so cases in
    // this table must differ there.
    const fs::path file = folder_.Path() / (std::string(c.name).substr(0, 4) + ".db");
    {
      auto store = Open(file);
      store->SetInt("a", 1);
      store->SetString("b", "two");
      store->CommitFrame();
      store->SetInt("c", 3);  // an ended frame whose commit has not happened yet
      store->DiscardFrame();
      EXPECT_FALSE(store->HasKey("c"));
      store->SetInt("c", 3);
      store->CommitFrame();
      c.frame(*store);
      // Undoes the whole frame, deletes included, back to the last CommitFrame. In the second case
      // even the values removed by DeleteAll return.
      store->DiscardFrame();
      EXPECT_EQ(store->GetInt("a", 0), 1);
      EXPECT_EQ(store->GetString("b"), "two");
      EXPECT_EQ(store->GetInt("c", 0), 3);
      // Exactly a, b and c remain, so the keys n and d that the dropped frames added are gone.
      EXPECT_EQ(store->Entries().size(), 3u);
      EXPECT_FALSE(store->HasPending());
    }
    auto store = Open(file);
    EXPECT_EQ(store->Entries().size(), 3u);
    EXPECT_EQ(store->GetInt("a", 0), 1);
  }
}

// Changes that earlier frames could not save (another program held the save) are still saved
// when a later frame is dropped, whatever that frame did to the same keys.
TEST_F(StoreTest, ADroppedFrameKeepsWhatEarlierFramesLeftUnsaved) {
  const std::vector<FrameCase> cases = {
      {"sets again what waits",
       [](Store& s) {
         s.SetInt("a", 7);
         s.SetInt("gone", 5);
       },
       {}},
      {"deletes what waits",
       [](Store& s) {
         s.DeleteKey("a");
         s.DeleteKey("new");
       },
       {}},
      {"sets and deletes others",
       [](Store& s) {
         s.SetInt("c", 8);
         s.DeleteKey("b");
       },
       {}},
      {"delete all",
       [](Store& s) {
         s.SetInt("a", 7);
         s.DeleteAll();
         s.SetInt("gone", 1);
       },
       {}},
  };
  int index = 0;
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder_.Path() / ("waits" + std::to_string(index++) + ".db");
    {
      auto store = Open(file);
      store->SetInt("a", 1);
      store->SetString("b", "two");
      store->SetInt("c", 3);
      store->SetInt("gone", 4);
      store->CommitFrame();
      Sql other(file);
      other.Exec("BEGIN IMMEDIATE");
      // These three changes belong to a frame that ends but cannot be saved. They wait in memory
      // while the file still holds a = 1 and gone = 4, so a discard that simply went back to the
      // file's content would lose them.
      store->SetInt("a", 2);
      store->DeleteKey("gone");
      store->SetInt("new", 6);
      store->CommitFrame();
      ASSERT_EQ(store->SaveProblem(), Store::Problem::kLocked);
      c.frame(*store);
      // Takes back only the frame just run. The answers must return to the waiting state, where a
      // is 2, gone is deleted and new is 6, even after a DeleteAll.
      store->DiscardFrame();
      EXPECT_EQ(store->GetInt("a", 0), 2);
      EXPECT_FALSE(store->HasKey("gone"));
      EXPECT_EQ(store->GetInt("new", 0), 6);
      // The four entries are a, b, c and new.
      EXPECT_EQ(store->Entries().size(), 4u);
      EXPECT_TRUE(store->HasPending());
      other.Exec("ROLLBACK");
      // With the lock released, this commit must write what waited from the earlier frame and
      // nothing from the dropped one. The reopened file below is checked for both.
      store->CommitFrame();
      EXPECT_FALSE(store->HasPending());
    }
    auto store = Open(file);
    EXPECT_EQ(store->GetInt("a", 0), 2);
    EXPECT_EQ(store->GetString("b"), "two");
    EXPECT_EQ(store->GetInt("c", 0), 3);
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetInt("new", 0), 6);
    EXPECT_EQ(store->Entries().size(), 4u);
  }
}

}  // namespace
