// The in-place sort of an array of fixed-length records, used for the lines of a packing list and
// for the entries of the file chooser.
#pragma once

#include <cstdint>
#include <span>

namespace packing {

// Sorts count records of recordLength bytes in ascending order of their key: the record's
// characters firstKey to lastKey (counted from 1 within the record), compared byte by byte as
// signed 8-bit values, so codes 128 to 255 sort before code 0 and 127 sorts last. Records are
// exchanged whole; records with equal keys end up in no defined order. The quicksort keeps the
// parts still to be sorted on a small fixed stack, the smaller part of each split first.
void SortRecords(std::span<uint8_t> records, int recordLength, int firstKey, int lastKey, int count);

}  // namespace packing
