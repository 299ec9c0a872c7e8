// Every test, and every game a test starts, plays on the tests' own content: the shipped one with
// promo codes of the tests' own (tests/content/), whose hashes are quick to check.
#include <cstdlib>

namespace {
const bool kTestContent = setenv("PORTLOT_CONTENT_DIR", PORTLOT_TEST_CONTENT_DIR, 1) == 0;
}  // namespace
