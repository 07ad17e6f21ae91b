// Fuzz target for the library record reader. The input is what follows the
// header in a library file. Whatever it holds, reading either yields records
// or stops with a Malformed error; and every record read must encode to bytes
// that read back to the same bytes (unless a text held bytes that are not
// code page 936 and reads with U+FFFD), and walking over it without decoding
// must end where reading it did.
#include "common/codepage936.h"
#include "library/library_codec.h"
#include "library/library_error.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "record fuzzer: %s\n", what);
        std::abort();
    }
}

bool HoldsReplacement(const orv::LibraryRecord& record)
{
    const auto replaced = [](const std::u16string& text) {
        return text.find(orv::kReplacementCharacter) != std::u16string::npos;
    };
    bool found =
        replaced(record.Notes) || replaced(record.Description) || replaced(record.Reserved);
    for (const orv::LibraryRecord::CaptionEntry& caption : record.Captions) {
        found = found || replaced(caption.Text);
    }
    for (const orv::LibraryFont& font : record.Fonts) {
        found = found || replaced(font.Name);
    }
    return found;
}

void CheckRoundTrip(const orv::LibraryRecord& record)
{
    // Compared as bytes: a NaN position is equal to itself only that way.
    std::string bytes;
    try {
        bytes = orv::EncodeRecord(record);
    } catch (const orv::LibraryError& e) {
        // Text bytes that are not code page 936 read as U+FFFD, which
        // writing refuses; nothing else may be refused.
        Check(e.kind() == orv::LibraryErrorKind::Unwritable && HoldsReplacement(record),
              "a record read cannot be written again");
        return;
    }
    const std::string image = std::string(orv::LibraryHeader) + bytes;
    orv::RecordScanner scanner(image, "re-encoded");
    const orv::LibraryRecord back = scanner.Read();
    Check(scanner.AtEnd(), "a re-encoded record does not end where its bytes do");
    Check(orv::EncodeRecord(back) == bytes, "a re-encoded record reads back differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string image =
        std::string(orv::LibraryHeader) + std::string(reinterpret_cast<const char*>(data), size);
    orv::RecordScanner reader(image, "input");
    orv::RecordScanner walker(image, "input");
    while (!reader.AtEnd()) {
        orv::LibraryRecord record;
        try {
            record = reader.Read();
        } catch (const orv::LibraryError& e) {
            Check(e.kind() == orv::LibraryErrorKind::Malformed, "a read failed, not as Malformed");
            Check(reader.Offset() == walker.Offset(), "a failed read moved the scanner");
            return 0;
        }
        walker.Skip();
        Check(walker.Offset() == reader.Offset(), "Skip and Read disagree on where a record ends");
        CheckRoundTrip(record);
    }
    Check(walker.AtEnd(), "Skip did not reach the end that Read reached");
    return 0;
}
