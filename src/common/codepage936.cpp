#include "common/codepage936.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace orv {

namespace {

// iconv wants UTF-16 in a named byte order; use the machine's own so that a
// char16_t buffer can be handed over as it is.
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
constexpr const char* kCodePage = "CP936";

const auto kInvalidHandle = reinterpret_cast<iconv_t>(-1);
constexpr auto kConversionError = static_cast<std::size_t>(-1);

// One conversion direction. Opened on first use in a thread and kept for the
// thread's life, so a call costs one iconv() and not an iconv_open().
class Converter {
public:
    Converter(const char* to, const char* from) : to_(to), from_(from) {}
    ~Converter()
    {
        if (handle_ != kInvalidHandle) {
            iconv_close(handle_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // A handle in its initial shift state.
    iconv_t get()
    {
        if (handle_ == kInvalidHandle) {
            handle_ = iconv_open(to_, from_);
            if (handle_ == kInvalidHandle) {
                throw CodecError(std::string("no converter from ") + from_ + " to " + to_ +
                                 " is available");
            }
        } else {
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        return handle_;
    }

private:
    const char* to_;
    const char* from_;
    iconv_t handle_ = kInvalidHandle;
};

Converter& encoder()
{
    thread_local Converter converter(kCodePage, kUtf16);
    return converter;
}

Converter& decoder()
{
    thread_local Converter converter(kUtf16, kCodePage);
    return converter;
}

std::string hex(std::uint32_t value, int width)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", width, value);
    return text;
}

// The character that starts at text[index], joining a surrogate pair.
std::uint32_t codePointAt(std::u16string_view text, std::size_t index)
{
    const char16_t first = text[index];
    if (first >= 0xD800 && first <= 0xDBFF && index + 1 < text.size()) {
        const char16_t second = text[index + 1];
        if (second >= 0xDC00 && second <= 0xDFFF) {
            return 0x10000u + ((static_cast<std::uint32_t>(first) - 0xD800u) << 10) +
                   (static_cast<std::uint32_t>(second) - 0xDC00u);
        }
    }
    return first;
}

// Runs iconv over the whole input, growing the output as needed. Returns the
// number of input bytes converted: all of them, or the offset where iconv
// stopped with errorCode set.
template <typename Out>
std::size_t convert(iconv_t handle, const char* input, std::size_t inputSize, Out& output,
                    std::size_t initialUnits, int& errorCode)
{
    using Unit = typename Out::value_type;
    output.resize(initialUnits > 0 ? initialUnits : 1);
    // glibc declares the input as char** but never writes through it.
    char* in = const_cast<char*>(input);
    std::size_t inLeft = inputSize;
    std::size_t produced = 0;  // bytes
    errorCode = 0;
    while (inLeft > 0) {
        char* out = reinterpret_cast<char*>(output.data()) + produced;
        std::size_t outLeft = output.size() * sizeof(Unit) - produced;
        const std::size_t before = outLeft;
        const std::size_t result = iconv(handle, &in, &inLeft, &out, &outLeft);
        produced += before - outLeft;
        if (result != kConversionError) {
            break;
        }
        if (errno != E2BIG) {
            errorCode = errno;
            break;
        }
        output.resize(output.size() * 2);
    }
    output.resize(produced / sizeof(Unit));
    return inputSize - inLeft;
}

}  // namespace

std::string ToCodePage936(std::u16string_view text)
{
    std::string bytes;
    if (text.empty()) {
        return bytes;
    }
    int errorCode = 0;
    // Every character code page 936 can carry takes at most two bytes.
    const std::size_t done =
        convert(encoder().get(), reinterpret_cast<const char*>(text.data()),
                text.size() * sizeof(char16_t), bytes, text.size() * 2, errorCode);
    if (errorCode != 0) {
        // EILSEQ: no mapping (or a lone surrogate); EINVAL: a high surrogate
        // cut off at the end. Either way the character at the stop is at fault.
        const std::size_t index = done / sizeof(char16_t);
        const std::uint32_t codePoint = codePointAt(text, index);
        throw CodecError("character U+" + hex(codePoint, 4) + " at index " + std::to_string(index) +
                         " cannot be represented in code page 936");
    }
    return bytes;
}

std::u16string FromCodePage936(std::string_view bytes)
{
    std::u16string text;
    if (bytes.empty()) {
        return text;
    }
    int errorCode = 0;
    // Each one- or two-byte sequence gives a single UTF-16 unit.
    const std::size_t offset =
        convert(decoder().get(), bytes.data(), bytes.size(), text, bytes.size(), errorCode);
    if (errorCode == EINVAL) {
        throw CodecError("truncated code page 936 sequence at byte offset " +
                         std::to_string(offset));
    }
    if (errorCode != 0 && offset < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[offset]);
        throw CodecError("invalid code page 936 byte 0x" + hex(byte, 2) + " at byte offset " +
                         std::to_string(offset));
    }
    if (errorCode != 0) {
        throw CodecError("code page 936 conversion failed at byte offset " +
                         std::to_string(offset));
    }
    return text;
}

std::u16string FromCodePage936Replacing(std::string_view bytes)
{
    // Every byte gives at most one unit, and so does every replaced
    // sequence, so the output never has to grow.
    std::u16string text(bytes.size(), u'\0');
    if (bytes.empty()) {
        return text;
    }
    const iconv_t handle = decoder().get();
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* out = reinterpret_cast<char*>(text.data());
    std::size_t outLeft = text.size() * sizeof(char16_t);
    while (inLeft > 0) {
        if (iconv(handle, &in, &inLeft, &out, &outLeft) != kConversionError) {
            break;
        }
        // EILSEQ or EINVAL (cut off at the end): one replacement, then on.
        const auto lead = static_cast<unsigned char>(in[0]);
        const auto trail = inLeft > 1 ? static_cast<unsigned char>(in[1]) : 0u;
        const bool isLead = lead >= 0x81 && lead <= 0xFE;
        const bool canTrail = (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFE);
        const std::size_t skip = isLead && inLeft > 1 && canTrail ? 2 : 1;
        std::memcpy(out, &kReplacementCharacter, sizeof(char16_t));
        out += sizeof(char16_t);
        outLeft -= sizeof(char16_t);
        in += skip;
        inLeft -= skip;
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
    }
    text.resize(text.size() - outLeft / sizeof(char16_t));
    return text;
}

}  // namespace orv
