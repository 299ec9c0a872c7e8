#pragma once
// A content file that is missing, unreadable or wrong. The message reads
// "<file>: <entry>: <what is wrong>", for example "cars.json: cars[12].price: missing".
#include <stdexcept>

namespace portlot::content {

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace portlot::content
