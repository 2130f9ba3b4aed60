#pragma once

#include <cstdint>
#include <string>

// What to send for a Range header on a file of `size` bytes. Only the first range
// of a list is served (several would let a client make us send a file many times
// over); a header we cannot read is ignored, as HTTP allows.
struct ByteRange {
    enum Kind { Whole, Part, Unsatisfiable } kind = Whole;
    std::uint64_t first = 0;  // for Part: inclusive, last < size
    std::uint64_t last = 0;

    static ByteRange of(const std::string &header, std::uint64_t size);
    std::uint64_t length() const { return last - first + 1; }
};
