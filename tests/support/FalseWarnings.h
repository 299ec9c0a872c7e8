#pragma once

// GCC 12, optimising, warns once it has inlined a string concatenation such as
// `"i" + std::to_string(n)`, that the copy inside may overlap itself (-Wrestrict). The copy
// never overlaps: it is a known false alarm of that compiler. These two bracket the lines where
// it is raised, so that the warning stays on everywhere else.
#if defined(__GNUC__) && !defined(__clang__)
#define PORTLOT_FALSE_WRESTRICT_BEGIN _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define PORTLOT_FALSE_WRESTRICT_END _Pragma("GCC diagnostic pop")
#else
#define PORTLOT_FALSE_WRESTRICT_BEGIN
#define PORTLOT_FALSE_WRESTRICT_END
#endif
