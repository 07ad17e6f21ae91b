#include "library/library_codec.h"

#include "common/codepage936.h"
#include "library/library_error.h"

#include <bit>
#include <cstdint>
#include <utility>

namespace orv {

namespace {

constexpr std::size_t kLongBytes = 4;
constexpr std::size_t kStyleBytes = 4 * kLongBytes;
// The fewest bytes an element can take: its texts empty.
constexpr std::size_t kCaptionMinBytes = 2 + 4 + 8 + 4 + 8;
constexpr std::size_t kFontMinBytes = 2 + 2 + 2 + 2 + 2 + 2 + 2;
constexpr std::uint64_t kMaxTextBytes = 0xFFFF;

// The record's layout, written once: every field in file order with its
// encoding. The writer and the reader both walk it, so they cannot disagree.
template <typename Io, typename Record>
void TransferRecord(Io& io, Record& r)
{
#define ORV_TRANSFER(Name, OrvType, CppT, Apply) io.OrvType(#Name, r.Name);
    ORV_RECORD_SETTINGS(ORV_TRANSFER)
#undef ORV_TRANSFER
    io.Long("LedNum", r.LedNum);
    io.Array("LedStyleIDs", r.LedStyleIDs, "LedNum", r.LedNum, kLongBytes,
             [](auto& e, auto& id) { e.Long("", id); });
    io.Long("StyleNum", r.StyleNum);
    io.Array("Styles", r.Styles, "StyleNum", r.StyleNum, kStyleBytes, [](auto& e, auto& s) {
        e.Long("OnColor", s.OnColor);
        e.Long("OffColor", s.OffColor);
        e.Long("Shape", s.Shape);
        e.Long("Library", s.Library);
    });
    io.Long("CaptionNum", r.CaptionNum);
    io.Array("Captions", r.Captions, "CaptionNum", r.CaptionNum, kCaptionMinBytes,
             [](auto& e, auto& c) {
                 e.Text("Text", c.Text);
                 e.Long("FontID", c.FontID);
                 e.Double("X", c.X);
                 e.Long("Color", c.Color);
                 e.Double("Y", c.Y);
             });
    io.Long("FontNum", r.FontNum);
    io.Array("Fonts", r.Fonts, "FontNum", r.FontNum, kFontMinBytes, [](auto& e, auto& f) {
        e.Boolean("Bold", f.Bold);
        e.Boolean("Italic", f.Italic);
        e.Text("Name", f.Name);
        e.Integer("Size", f.Size);
        e.Boolean("Strikethrough", f.Strikethrough);
        e.Boolean("Underline", f.Underline);
        e.Integer("Weight", f.Weight);
    });
    io.Text("Notes", r.Notes);
    io.Text("Description", r.Description);
    io.Text("Reserved", r.Reserved);
}

// Names a field in messages: "Notes", "Captions[2].Text", "LedStyleIDs[0]".
class FieldNames {
public:
    std::string Name(const char* field) const
    {
        if (array_ == nullptr) {
            return field;
        }
        std::string name = std::string(array_) + "[" + std::to_string(element_) + "]";
        if (*field != '\0') {
            name += ".";
            name += field;
        }
        return name;
    }

protected:
    void EnterElement(const char* array, std::size_t element)
    {
        array_ = array;
        element_ = element;
    }
    void LeaveArray() { array_ = nullptr; }

private:
    const char* array_ = nullptr;
    std::size_t element_ = 0;
};

class Writer : public FieldNames {
public:
    explicit Writer(std::string& out) : out_(out) {}

    template <typename T>
    void Long(const char*, const T& value)
    {
        static_assert(sizeof(T) == kLongBytes);
        Put(static_cast<std::uint32_t>(value), 4);
    }
    void Integer(const char*, std::int16_t value) { Put(static_cast<std::uint16_t>(value), 2); }
    void Boolean(const char*, bool value) { Put(value ? 0xFFFFu : 0u, 2); }
    void Double(const char*, double value) { Put(std::bit_cast<std::uint64_t>(value), 8); }

    void Text(const char* field, const std::u16string& value)
    {
        std::string bytes;
        try {
            bytes = ToCodePage936(value);
        } catch (const CodecError& e) {
            Fail(field, e.what());
        }
        // Cutting the text to fit would lose the user's words without a word.
        if (bytes.size() > kMaxTextBytes) {
            Fail(field, "the text takes " + std::to_string(bytes.size()) +
                            " bytes in code page 936; at most 65535 fit");
        }
        Put(bytes.size(), 2);
        out_ += bytes;
    }

    template <typename Element, typename Fn>
    void Array(const char* field, const std::vector<Element>& values, const char* countField,
               std::int32_t count, std::size_t, Fn transfer)
    {
        if (count < 0) {
            Fail(field, std::string(countField) + " is " + std::to_string(count) +
                            "; a count cannot be negative");
        }
        if (values.size() != static_cast<std::size_t>(count)) {
            Fail(field, "the array holds " + std::to_string(values.size()) + " elements but " +
                            countField + " is " + std::to_string(count));
        }
        if (count == 0) {
            Put(0, 2);  // no dimensions: an array never given elements
            return;
        }
        Put(1, 2);
        Put(static_cast<std::uint32_t>(count), 4);
        Put(0, 4);  // lower bound
        for (std::size_t i = 0; i < values.size(); ++i) {
            EnterElement(field, i);
            transfer(*this, values[i]);
        }
        LeaveArray();
    }

private:
    void Put(std::uint64_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i) {
            out_.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
        }
    }

    [[noreturn]] void Fail(const char* field, const std::string& what) const
    {
        throw LibraryError(LibraryErrorKind::Unwritable, Name(field) + ": " + what);
    }

    std::string& out_;
};

// Reads one record from an image. With keep off it walks the record without
// decoding texts or storing array elements; numbers are always read, since
// the counts decide the shape.
class Reader : public FieldNames {
public:
    Reader(std::string_view image, std::size_t offset, const std::string& source,
           std::size_t record, bool keep)
        : image_(image), pos_(offset), source_(source), record_(record), keep_(keep)
    {}

    std::size_t Offset() const noexcept { return pos_; }

    template <typename T>
    void Long(const char* field, T& value)
    {
        static_assert(sizeof(T) == kLongBytes);
        value = static_cast<T>(static_cast<std::uint32_t>(Get<4>(field)));
    }
    void Integer(const char* field, std::int16_t& value)
    {
        value = static_cast<std::int16_t>(static_cast<std::uint16_t>(Get<2>(field)));
    }
    // Any non-zero value is true; other writers used 1.
    void Boolean(const char* field, bool& value) { value = Get<2>(field) != 0; }
    void Double(const char* field, double& value) { value = std::bit_cast<double>(Get<8>(field)); }

    void Text(const char* field, std::u16string& value)
    {
        const std::size_t at = pos_;
        const std::uint64_t size = Get<2>(field);
        if (size > Left()) {
            Fail(field, at,
                 "cut short: the text needs " + std::to_string(size) + " bytes, " +
                     std::to_string(Left()) + " are left");
        }
        const std::string_view bytes = image_.substr(pos_, static_cast<std::size_t>(size));
        if (keep_) {
            // A text written under another code page costs its odd
            // characters, not the whole library.
            try {
                value = FromCodePage936Replacing(bytes);
            } catch (const CodecError& e) {
                Fail(field, at, std::string("text: ") + e.what());
            }
        }
        pos_ += bytes.size();
    }

    template <typename Element, typename Fn>
    void Array(const char* field, std::vector<Element>& values, const char* countField,
               std::int32_t count, std::size_t minElementBytes, Fn transfer)
    {
        const std::size_t at = pos_;
        const std::uint64_t dimensions = Get<2>(field);
        std::int64_t elements = 0;
        if (dimensions == 1) {
            const std::size_t countAt = pos_;
            elements = static_cast<std::int32_t>(static_cast<std::uint32_t>(Get<4>(field)));
            // The lower bound: elements are stored in index order whatever it is.
            Get<4>(field);
            if (elements < 0) {
                Fail(field, countAt, "negative element count " + std::to_string(elements));
            }
        } else if (dimensions != 0) {
            Fail(field, at,
                 "the array has " + std::to_string(dimensions) +
                     " dimensions; only 0 or 1 are allowed");
        }
        const auto claimed = static_cast<std::uint64_t>(elements);
        if (claimed > Left() / minElementBytes) {
            Fail(field, at,
                 "cut short: the array claims " + std::to_string(claimed) +
                     " elements of at least " + std::to_string(minElementBytes) + " bytes, " +
                     std::to_string(Left()) + " bytes are left");
        }
        if (count < 0) {
            Fail(field, at,
                 std::string(countField) + " is " + std::to_string(count) +
                     "; a count cannot be negative");
        }
        if (elements < count) {
            Fail(field, at,
                 "the array holds " + std::to_string(elements) + " elements but " + countField +
                     " is " + std::to_string(count));
        }
        const std::size_t used = keep_ ? static_cast<std::size_t>(count) : 0;
        values.clear();
        values.reserve(used);
        const bool keep = keep_;
        for (std::size_t i = 0; i < claimed; ++i) {
            EnterElement(field, i);
            if (i < used) {
                transfer(*this, values.emplace_back());
            } else {
                // Surplus elements are walked over for their length and dropped.
                Element surplus{};
                keep_ = false;
                transfer(*this, surplus);
                keep_ = keep;
            }
        }
        LeaveArray();
    }

private:
    std::size_t Left() const noexcept { return image_.size() - pos_; }

    // Called for every field of every record a rewrite walks over, so the
    // error text is built out of line and this stays small enough to inline.
    template <std::size_t bytes>
    std::uint64_t Get(const char* field)
    {
        if (bytes > Left()) [[unlikely]] {
            CutShort(field, bytes);
        }
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            value |= std::uint64_t{static_cast<unsigned char>(image_[pos_ + i])} << (8 * i);
        }
        pos_ += bytes;
        return value;
    }

    [[noreturn, gnu::noinline, gnu::cold]] void CutShort(const char* field, std::size_t bytes) const
    {
        Fail(field, pos_,
             "cut short: " + std::to_string(bytes) + " bytes needed, " + std::to_string(Left()) +
                 " left");
    }

    [[noreturn]] void Fail(const char* field, std::size_t at, const std::string& what) const
    {
        throw LibraryError(LibraryErrorKind::Malformed,
                           Quoted(source_) + ", record " + std::to_string(record_) +
                               " at byte offset " + std::to_string(at) + " (" + Name(field) +
                               "): " + what);
    }

    std::string_view image_;
    std::size_t pos_;
    const std::string& source_;
    std::size_t record_;
    bool keep_;
};

}  // namespace

std::string HeaderProblem(std::string_view image)
{
    if (image.size() < kLibraryHeaderSize) {
        return "it is " + std::to_string(image.size()) + " bytes long, shorter than the " +
               std::to_string(kLibraryHeaderSize) + "-byte header";
    }
    for (std::size_t i = 0; i < kLibraryHeaderSize; ++i) {
        if (image[i] != LibraryHeader[i]) {
            return "its header differs from the library header at byte offset " + std::to_string(i);
        }
    }
    return {};
}

std::string EncodeRecord(const LibraryRecord& record)
{
    std::string out;
    out.reserve(256);
    Writer writer(out);
    TransferRecord(writer, record);
    return out;
}

RecordScanner::RecordScanner(std::string_view image, std::string source)
    : image_(image), source_(std::move(source))
{
    if (const std::string problem = HeaderProblem(image_); !problem.empty()) {
        throw LibraryError(LibraryErrorKind::NotALibrary,
                           Quoted(source_) + " is not a library file: " + problem);
    }
}

LibraryRecord RecordScanner::Read()
{
    LibraryRecord record;
    Reader reader(image_, offset_, source_, index_, true);
    TransferRecord(reader, record);
    offset_ = reader.Offset();
    ++index_;
    return record;
}

void RecordScanner::Skip()
{
    Reader reader(image_, offset_, source_, index_, false);
    TransferRecord(reader, scratch_);
    offset_ = reader.Offset();
    ++index_;
}

}  // namespace orv
