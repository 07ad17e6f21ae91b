#pragma once

#include "library/library_record.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace orv {

inline constexpr std::size_t kLibraryHeaderSize = 80;

// The first 80 bytes of every library file: the text, then spaces, no terminator.
inline constexpr std::string_view LibraryHeader =
    "Orvane Led ActiveX Config File, Ver 3.0                                         ";
static_assert(LibraryHeader.size() == kLibraryHeaderSize);

// Why image does not start with LibraryHeader, byte for byte; empty when it does.
std::string HeaderProblem(std::string_view image);

// The record's bytes: little-endian, no padding, Booleans as FF FF or 00 00,
// texts as a 16-bit byte count and code page 936 bytes, arrays with their
// dimension descriptor (none for an empty array). Throws LibraryError
// (Unwritable) naming the field when a text has no code page 936 form or
// takes more than 65,535 bytes in it, or when an array's size differs from
// its count field.
std::string EncodeRecord(const LibraryRecord& record);

// Walks the records of a whole library file held in memory, one after the
// other from byte 80 to the end. Text bytes that are not valid code page 936
// read as U+FFFD (FromCodePage936Replacing); such a record cannot be encoded
// again unchanged, but rewrites copy it as the bytes it is. Every count is checked against the
// bytes that are left before anything is sized from it. A fault throws LibraryError (Malformed)
// naming the source, the record index, the byte offset and the field; the scanner then stays before
// that record.
class RecordScanner {
public:
    // Throws LibraryError (NotALibrary) when image does not start with the
    // header. image must outlive the scanner; source names it in errors.
    RecordScanner(std::string_view image, std::string source);

    bool AtEnd() const noexcept { return offset_ >= image_.size(); }
    // Index of the next record, counted from 0; after the end, the number of records.
    std::size_t Index() const noexcept { return index_; }
    // Byte offset of the next record in the image.
    std::size_t Offset() const noexcept { return offset_; }

    // Decodes the next record. Array elements beyond a count field are
    // checked for shape and then dropped.
    LibraryRecord Read();
    // Walks over the next record, checking its shape as Read does, without
    // decoding texts or keeping elements.
    void Skip();

private:
    std::string_view image_;
    std::string source_;
    std::size_t offset_ = kLibraryHeaderSize;
    std::size_t index_ = 0;
    LibraryRecord scratch_;  // Skip's target: its numbers are overwritten, its arrays stay empty
};

}  // namespace orv
