#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "common/codepage936.h"

namespace orv {
namespace {

std::string Printable(std::u16string_view text)
{
    std::string out;
    for (const char16_t ch : text) {
        if (ch >= 0x20 && ch < 0x7F) {
            out += static_cast<char>(ch);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(ch));
            out += code;
        }
    }
    return out;
}

struct RoundTripCase {
    std::u16string text;
    std::string bytes;
};

std::ostream& operator<<(std::ostream& os, const RoundTripCase& c)
{
    return os << Printable(c.text);
}

class CodePage936RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(CodePage936RoundTripTest, EncodesAndDecodes)
{
    EXPECT_EQ(ToCodePage936(GetParam().text), GetParam().bytes);
    EXPECT_EQ(FromCodePage936(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CodePage936RoundTripTest,
    ::testing::Values(
        RoundTripCase{u"", ""}, RoundTripCase{u"Hello, LED 123!\r\n", "Hello, LED 123!\r\n"},
        RoundTripCase{u"宋体", "\xCB\xCE\xCC\xE5"},
        RoundTripCase{u"不能识别文件格式！",
                      "\xB2\xBB\xC4\xDC\xCA\xB6\xB1\xF0\xCE\xC4\xBC\xFE\xB8\xF1\xCA\xBD\xA3\xA1"},
        RoundTripCase{u"€", "\x80"},
        RoundTripCase{u"A宋B€", "A\xCB\xCE"
                                "B\x80"},
        RoundTripCase{std::u16string(u"a\0b", 3), std::string("a\0b", 3)}));

// Large enough that the output buffer has to be right first time or grow.
TEST(CodePage936Test, LongMixedText)
{
    std::u16string text;
    std::string bytes;
    for (int i = 0; i < 20000; ++i) {
        text += u"x宋€体 ";
        bytes += "x\xCB\xCE\x80\xCC\xE5 ";
    }
    EXPECT_EQ(ToCodePage936(text), bytes);
    EXPECT_EQ(FromCodePage936(bytes), text);
}

struct UnrepresentableCase {
    std::u16string text;
    const char* character;  // as the message names it
    std::size_t index;
};

std::ostream& operator<<(std::ostream& os, const UnrepresentableCase& c)
{
    return os << Printable(c.text);
}

class CodePage936UnrepresentableTest : public ::testing::TestWithParam<UnrepresentableCase> {};

TEST_P(CodePage936UnrepresentableTest, NamesTheCharacterAndItsIndex)
{
    const auto& param = GetParam();
    try {
        ToCodePage936(param.text);
        FAIL() << "no error";
    } catch (const CodecError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(param.character), std::string::npos) << message;
        EXPECT_NE(message.find("index " + std::to_string(param.index)), std::string::npos)
            << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, CodePage936UnrepresentableTest,
                         ::testing::Values(UnrepresentableCase{u"ab\U0001F600", "U+1F600", 2},
                                           UnrepresentableCase{u"\U0001F600宋", "U+1F600", 0},
                                           UnrepresentableCase{u"宋体한", "U+D55C", 2},
                                           UnrepresentableCase{u"宋\u30FB", "U+30FB", 1},
                                           // Surrogates that do not form a pair.
                                           UnrepresentableCase{u"x\xD800y", "U+D800", 1},
                                           UnrepresentableCase{u"x\xDC00", "U+DC00", 1},
                                           UnrepresentableCase{u"abc\xD83D", "U+D83D", 3}));

struct InvalidBytesCase {
    std::string bytes;
    std::size_t offset;
};

std::ostream& operator<<(std::ostream& os, const InvalidBytesCase& c)
{
    for (const char ch : c.bytes) {
        char code[4];
        std::snprintf(code, sizeof code, "%02X", static_cast<unsigned char>(ch));
        os << code << ' ';
    }
    return os;
}

class CodePage936InvalidBytesTest : public ::testing::TestWithParam<InvalidBytesCase> {};

TEST_P(CodePage936InvalidBytesTest, NamesTheByteOffset)
{
    const auto& param = GetParam();
    try {
        FromCodePage936(param.bytes);
        FAIL() << "no error";
    } catch (const CodecError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("byte offset " + std::to_string(param.offset)), std::string::npos)
            << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, CodePage936InvalidBytesTest,
    ::testing::Values(InvalidBytesCase{"\xFF", 0},
                      InvalidBytesCase{"ab\xFF"
                                       "cd",
                                       2},
                      InvalidBytesCase{"\xCB\xCE\xA2\xE3",
                                       2},  // a lead byte with a trail outside the table
                      InvalidBytesCase{"\xCB\xCE\xCB\x20", 2},  // a lead byte followed by a space
                      // Cut off after a lead byte.
                      InvalidBytesCase{"\xCB", 0}, InvalidBytesCase{"abc\xCB\xCE\xCC", 5}));

struct ReplacingCase {
    const char* name;
    std::string bytes;
    std::u16string text;
};

void PrintTo(const ReplacingCase& c, std::ostream* os) { *os << c.name; }

class CodePage936ReplacingTest : public ::testing::TestWithParam<ReplacingCase> {};

TEST_P(CodePage936ReplacingTest, ReplacesEachInvalidSequenceOnce)
{
    EXPECT_EQ(Printable(FromCodePage936Replacing(GetParam().bytes)), Printable(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, CodePage936ReplacingTest,
    ::testing::Values(
        ReplacingCase{"Valid", "A\xCB\xCE\x80", u"A宋€"},
        ReplacingCase{"ByteNeverValid",
                      "a\xFF"
                      "b",
                      u"a\uFFFDb"},
        // A lead and a trail byte with no character between them: one pair, one replacement.
        ReplacingCase{"UnmappedPair", "\xCB\xCE\xA2\xE3\xCB\xCE", u"宋\uFFFD宋"},
        // A lead byte before a byte that cannot trail: the lead alone is replaced.
        ReplacingCase{"LeadBeforeSpace", "\xCB \xCB\xCE", u"\uFFFD 宋"},
        ReplacingCase{"LeadBeforeLineEnd", "x\xCB\r\n", u"x\uFFFD\r\n"},
        ReplacingCase{"LeadAtTheEnd", "abc\xCB", u"abc\uFFFD"},
        ReplacingCase{"OnlyInvalid", "\xFF\xFF\xFF", u"\uFFFD\uFFFD\uFFFD"},
        ReplacingCase{"Empty", "", u""}),
    [](const ::testing::TestParamInfo<ReplacingCase>& param) {
        return std::string(param.param.name);
    });

// Writing stays strict: a replaced text is refused, never written as "?".
TEST(CodePage936Test, AReplacedTextCannotBeWrittenBack)
{
    EXPECT_THROW(ToCodePage936(FromCodePage936Replacing("a\xFF")), CodecError);
}

}  // namespace
}  // namespace orv
