// The store's keys: store set, store delete, store clear.
#include <climits>

#include <fmt/format.h>

#include "app/scenario/Runner.h"

namespace portlot::app::scenario {

namespace {

// The quotes decide the stored type: 5 is stored as an integer, "5" as a text.
void StoreSet(const Line& l) {
  l.Need(4);
  const auto& t = l.t;
  if (t[3].quoted) {
    l.run.Game().store().SetString(t[2].text, t[3].text);
  } else {
    int64_t v = l.Integer(t[3]);
    // Checked while still 64 bits wide, so 2147483648 is refused and not wrapped by the cast.
    if (v < INT32_MIN || v > INT32_MAX) throw SyntaxError{"a stored integer must fit in 32 bits"};
    l.run.Game().store().SetInt(t[2].text, static_cast<int32_t>(v));
  }
}

void StoreDelete(const Line& l) {
  l.Need(3);
  l.run.Game().store().DeleteKey(l.t[2].text);
}

// The exact count matters here: a stray key after clear is refused before anything is deleted.
void StoreClear(const Line& l) {
  l.Need(2);
  l.run.Game().store().DeleteAll();
}

// "store" alone, or with a second word that is none of set, delete, clear.
void StoreOther(const Line& l) {
  // The bare word has no second token, so it must be caught before the message below reads one.
  if (l.t.size() < 2) throw SyntaxError{"store is written: store set KEY VALUE, store delete KEY or store clear"};
  throw SyntaxError{fmt::format("unknown store command \"{}\"", l.t[1].text)};
}

// StoreOther stands in every entry, so each form leads to the same fallback for an unknown second
// word.
const Command kStoreCommands[] = {
    {"store", "set", "store set KEY VALUE", "VALUE: an integer or a \"quoted text\"", StoreSet, StoreOther},
    {"store", "delete", "store delete KEY", "the key is gone, as if never set", StoreDelete, StoreOther},
    {"store", "clear", "store clear", "every key is gone", StoreClear, StoreOther},
};

}  // namespace

std::span<const Command> StoreCommands() {
  return kStoreCommands;
}

}  // namespace portlot::app::scenario
