#include "library/library_codec.h"

#include "common/failure.h"
#include "library/library_error.h"
#include "library_samples.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace orv {
namespace {

using test::Golden;

// bytes with the bytes at offset replaced by with.
std::string Patched(std::string bytes, std::size_t offset, std::string_view with)
{
    bytes.replace(offset, with.size(), with);
    return bytes;
}

std::vector<LibraryRecord> ReadAll(std::string_view image)
{
    RecordScanner scanner(image, "lib.orv");
    std::vector<LibraryRecord> records;
    while (!scanner.AtEnd()) {
        records.push_back(scanner.Read());
    }
    return records;
}

template <typename Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& param)
{
    return param.param.name;
}

struct GoldenCase {
    const char* name;  // of the golden file
    LibraryRecord (*record)();
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class LibraryGoldenRecord : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(LibraryGoldenRecord, EncodesByteForByteAndDecodesBack)
{
    const std::string golden = Golden(GetParam().name);
    const LibraryRecord record = GetParam().record();
    EXPECT_EQ(EncodeRecord(record), golden);

    const std::string image = Golden("header") + golden;
    RecordScanner scanner(image, "lib.orv");
    EXPECT_EQ(scanner.Read(), record);
    EXPECT_TRUE(scanner.AtEnd());
    EXPECT_EQ(scanner.Offset(), image.size());
}

// A: the 182-byte record of two LEDs, one style, no captions and "Arial".
// B: captions, a preset style and Chinese texts at two bytes a character.
// C: a new control's look.
INSTANTIATE_TEST_SUITE_P(All, LibraryGoldenRecord,
                         ::testing::Values(GoldenCase{"record_a", &test::RecordA},
                                           GoldenCase{"record_b", &test::RecordB},
                                           GoldenCase{"record_c", &test::RecordC}),
                         NameOf<GoldenCase>);

TEST(LibraryCodec, SkipWalksTheSameRecordsAsRead)
{
    const std::string image = test::GoldenLibrary();
    RecordScanner reader(image, "lib.orv");
    RecordScanner skipper(image, "lib.orv");
    while (!reader.AtEnd()) {
        reader.Read();
        skipper.Skip();
        EXPECT_EQ(skipper.Offset(), reader.Offset());
    }
    EXPECT_TRUE(skipper.AtEnd());
    EXPECT_EQ(reader.Index(), 3u);
}

TEST(LibraryCodec, ReadsAnyNonZeroBooleanAsTrueAndWritesFFFF)
{
    // Enabled sits at offset 4 of a record.
    const std::string golden = Golden("record_a");
    const struct {
        std::string_view bytes;
        bool value;
    } cases[] = {{"\x01\x00", true}, {"\x00\x80", true}, {"\xFF\xFF", true}, {"\x00\x00", false}};
    for (const auto& c : cases) {
        const std::string image = Golden("header") + Patched(golden, 4, {c.bytes.data(), 2});
        RecordScanner scanner(image, "lib.orv");
        const LibraryRecord record = scanner.Read();
        EXPECT_EQ(record.Enabled, c.value) << testing::PrintToString(c.bytes);
        EXPECT_EQ(EncodeRecord(record).substr(4, 2), c.value ? "\xFF\xFF" : std::string(2, '\0'));
    }
}

TEST(LibraryCodec, FontSizeIsStoredInWholePointsHalvesToEven)
{
    EXPECT_EQ(LibraryFontSize(10.5), 10);
    EXPECT_EQ(LibraryFontSize(11.5), 12);
    EXPECT_EQ(LibraryFontSize(9.75), 10);
    EXPECT_EQ(LibraryFontSize(8.25), 8);
    EXPECT_EQ(LibraryFontSize(32767.0), 32767);
    EXPECT_THROW(LibraryFontSize(32768.0), Failure);

    // A 10.5-point font makes exactly the golden bytes, Size 0A 00.
    LibraryRecord record = test::RecordA();
    record.Fonts[0].Size = LibraryFontSize(10.5);
    EXPECT_EQ(EncodeRecord(record), Golden("record_a"));
}

TEST(LibraryCodec, SurplusArrayElementsAreWalkedOverAndIgnored)
{
    // Record A has CaptionNum 0 and Captions 00 00 at offset 140; give the
    // array three captions, the middle one with a text.
    const std::string caption = std::string("\x00\x00", 2) + std::string(24, '\0');
    const std::string captions = std::string("\x01\x00\x03\x00\x00\x00\x00\x00\x00\x00", 10) +
                                 caption + std::string("\x02\x00xy", 4) + std::string(24, '\0') +
                                 caption;
    std::string record = Golden("record_a");
    record.replace(140, 2, captions);
    const std::string image = Golden("header") + record + Golden("record_c");

    const std::vector<LibraryRecord> records = ReadAll(image);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], test::RecordA());
    EXPECT_TRUE(records[0].Captions.empty());
    EXPECT_EQ(records[1], test::RecordC());
}

struct RefusedCase {
    const char* name;
    std::function<void(LibraryRecord&)> change;
    std::string message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class LibraryRefusedRecord : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(LibraryRefusedRecord, NamesTheField)
{
    LibraryRecord record = test::RecordB();
    GetParam().change(record);
    try {
        EncodeRecord(record);
        FAIL() << "no error";
    } catch (const LibraryError& e) {
        EXPECT_EQ(e.kind(), LibraryErrorKind::Unwritable);
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, LibraryRefusedRecord,
    ::testing::Values(
        RefusedCase{"NotesOneByteTooLong", [](LibraryRecord& r) { r.Notes.assign(65536, u'x'); },
                    "Notes: the text takes 65536 bytes in code page 936; at most 65535 fit"},
        RefusedCase{"ChineseDescriptionTooLong",
                    [](LibraryRecord& r) { r.Description.assign(32768, u'中'); },
                    "Description: the text takes 65536 bytes in code page 936; at most 65535 "
                    "fit"},
        RefusedCase{"EmojiInCaption",
                    [](LibraryRecord& r) { r.Captions[1].Text = u"ab\U0001F600"; },
                    "Captions[1].Text: character U+1F600 at index 2 cannot be represented in "
                    "code page 936"},
        RefusedCase{"ThaiFontName", [](LibraryRecord& r) { r.Fonts[1].Name = u"\u0E01"; },
                    "Fonts[1].Name: character U+0E01 at index 0 cannot be represented in code "
                    "page 936"},
        RefusedCase{"FewerStyleIDsThanLeds", [](LibraryRecord& r) { r.LedNum = 4; },
                    "LedStyleIDs: the array holds 3 elements but LedNum is 4"},
        RefusedCase{"MoreFontsThanFontNum", [](LibraryRecord& r) { r.FontNum = 1; },
                    "Fonts: the array holds 2 elements but FontNum is 1"},
        RefusedCase{"NegativeCaptionNum",
                    [](LibraryRecord& r) {
                        r.CaptionNum = -1;
                        r.Captions.clear();
                    },
                    "Captions: CaptionNum is -1; a count cannot be negative"}),
    NameOf<RefusedCase>);

TEST(LibraryCodec, LongestTextFitsExactly)
{
    LibraryRecord record = test::RecordA();
    record.Notes.assign(65535, u'n');
    const std::string bytes = EncodeRecord(record);
    EXPECT_EQ(bytes.size(), 182u + 65535u);
    EXPECT_EQ(bytes.substr(175, 2), "\xFF\xFF");
    const std::string image = Golden("header") + bytes;
    EXPECT_EQ(ReadAll(image), std::vector<LibraryRecord>{record});
}

// A fault planted in a copy of record A that follows an intact record A, so
// the faulty record is record 1 and starts at byte 80 + 182 = 262.
struct MalformedCase {
    const char* name;
    std::size_t offset;  // in the record
    std::string bytes;   // written over the record there
    std::string message;
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class LibraryMalformedRecord : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(LibraryMalformedRecord, StopsWithFileRecordAndOffset)
{
    const MalformedCase& c = GetParam();
    const std::string image =
        Golden("header") + Golden("record_a") + Patched(Golden("record_a"), c.offset, c.bytes);
    RecordScanner scanner(image, "/libs/Led.orv");
    EXPECT_EQ(scanner.Read(), test::RecordA());
    try {
        scanner.Read();
        FAIL() << "no error";
    } catch (const LibraryError& e) {
        EXPECT_EQ(e.kind(), LibraryErrorKind::Malformed);
        EXPECT_EQ(std::string(e.what()), c.message);
    }
    // The scanner stays before the faulty record.
    EXPECT_EQ(scanner.Index(), 1u);
    EXPECT_EQ(scanner.Offset(), 262u);
    EXPECT_THROW(scanner.Skip(), LibraryError);
}

std::string Bytes(std::initializer_list<unsigned char> list)
{
    return std::string(list.begin(), list.end());
}

INSTANTIATE_TEST_SUITE_P(
    All, LibraryMalformedRecord,
    ::testing::Values(
        MalformedCase{"TwoDimensions", 88, Bytes({0x02, 0x00}),
                      "\"/libs/Led.orv\", record 1 at byte offset 350 (LedStyleIDs): the array "
                      "has 2 dimensions; only 0 or 1 are allowed"},
        MalformedCase{"NegativeElementCount", 112, Bytes({0xFF, 0xFF, 0xFF, 0xFF}),
                      "\"/libs/Led.orv\", record 1 at byte offset 374 (Styles): negative element "
                      "count -1"},
        MalformedCase{"CountBeyondTheFile", 148, Bytes({0xFF, 0xFF, 0xFF, 0x7F}),
                      "\"/libs/Led.orv\", record 1 at byte offset 408 (Fonts): cut short: the "
                      "array claims 2147483647 elements of at least 14 bytes, 26 bytes are left"},
        MalformedCase{"TextBeyondTheFile", 177, Bytes({0xFF, 0xFF}),
                      "\"/libs/Led.orv\", record 1 at byte offset 439 (Description): cut short: "
                      "the text needs 65535 bytes, 3 are left"},
        MalformedCase{"FewerElementsThanTheCount", 84, Bytes({0x03}),
                      "\"/libs/Led.orv\", record 1 at byte offset 350 (LedStyleIDs): the array "
                      "holds 2 elements but LedNum is 3"},
        MalformedCase{"NegativeCount", 136, Bytes({0xFF, 0xFF, 0xFF, 0xFF}),
                      "\"/libs/Led.orv\", record 1 at byte offset 402 (Captions): CaptionNum is "
                      "-1; a count cannot be negative"}),
    NameOf<MalformedCase>);

// Record A with its Description stored as these bytes (record A keeps a
// one-byte description at offset 177 and ends with an empty Reserved).
std::string WithDescriptionBytes(const std::string& bytes)
{
    const std::string record = Golden("record_a");
    const auto size = static_cast<unsigned char>(bytes.size());
    return record.substr(0, 177) + Bytes({size, 0x00}) + bytes + record.substr(180);
}

TEST(LibraryCodec, ATextThatIsNotCodePage936ReadsWithReplacementCharacters)
{
    // A pair with no character, and a Latin-1 "café" whose last byte is a
    // lead byte with nothing after it.
    const std::string image = Golden("header") +
                              WithDescriptionBytes("A\xA2\xE3"
                                                   "B") +
                              WithDescriptionBytes("caf\xE9") + Golden("record_b");
    const std::vector<LibraryRecord> records = ReadAll(image);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Description, u"A\uFFFDB");
    EXPECT_EQ(records[1].Description, u"caf\uFFFD");
    EXPECT_EQ(records[2], test::RecordB());
    // Writing stays strict: the replacement character has no code page 936 form.
    const auto refused = [&] { EncodeRecord(records[1]); };
    EXPECT_THROW(refused(), LibraryError);
}

TEST(LibraryCodec, EveryCutShortRecordIsAnError)
{
    const std::string prefix = Golden("header") + Golden("record_b");
    const std::string record = Golden("record_b");
    for (std::size_t length = 1; length < record.size(); ++length) {
        const std::string image = prefix + record.substr(0, length);
        for (const bool skip : {false, true}) {
            RecordScanner scanner(image, "lib.orv");
            scanner.Skip();
            try {
                skip ? scanner.Skip() : static_cast<void>(scanner.Read());
                ADD_FAILURE() << "no error at length " << length;
            } catch (const LibraryError& e) {
                EXPECT_EQ(e.kind(), LibraryErrorKind::Malformed) << length;
                EXPECT_NE(std::string(e.what()).find("\"lib.orv\", record 1 at byte offset "),
                          std::string::npos)
                    << e.what();
                EXPECT_NE(std::string(e.what()).find("cut short"), std::string::npos) << e.what();
            }
        }
    }
}

TEST(LibraryCodec, HeaderMustMatchExactly)
{
    const std::string header = Golden("header");
    EXPECT_EQ(HeaderProblem(header), "");
    EXPECT_EQ(HeaderProblem(header.substr(0, 79)),
              "it is 79 bytes long, shorter than the 80-byte header");
    EXPECT_EQ(HeaderProblem(Patched(header, 7, "l")),
              "its header differs from the library header at byte offset 7");
    EXPECT_EQ(HeaderProblem(Patched(header, 79, "\t")),
              "its header differs from the library header at byte offset 79");
    EXPECT_THROW(RecordScanner(header.substr(0, 40), "x"), LibraryError);
}

}  // namespace
}  // namespace orv
