#pragma once

#include "common/orvled_export.h"
#include "platform/variant.h"

#include <QByteArray>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orv {

/// A bag file that is not a bag: what() names the file (when known), the
/// position and the reason.
class ORVLED_EXPORT BagError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The container's property bag: named values a control saves and loads.
/// Names match without regard to letter case; of several entries whose names
/// differ only in case the first one is read: the first written, or in a bag
/// read from a file the one whose key sorts first (by UTF-16 code unit, so
/// "LedNum" before "ledNum"). A value written equal to its
/// default leaves no entry (an object is never equal to a default, except that
/// no object equals an empty default).
///
/// File form: one JSON object, one member per entry in the order written, each
/// key spelled as written. Long, Integer, Boolean, Double and String values are
/// JSON values (colours as their Long bits); a picture is {"png": base64} or
/// {"empty": true}; a font is an object of its attributes. JSON has no NaN or
/// infinity: a Double or a font size that is not finite is written as the
/// string "NaN", "Infinity" or "-Infinity".
///
/// A bag is outside input: the LED control makes an array a count asks for
/// only up to what the count's property accepts (LedNum 1048576 LEDs,
/// CaptionNum 1000, FontNum 20, StyleNum 100; control/led_state.h) and skips
/// a larger one, so a bag of a few bytes cannot ask for gigabytes.
class ORVLED_EXPORT PropertyBag {
public:
    /// The stored value, or `defaultValue` when the name is absent. A stored
    /// value that has no bag form (null, an array, an object that is neither
    /// picture nor font, a picture that does not decode, an Empty) throws
    /// Failure(TypeMismatch): the reader skips it and keeps what it had. When
    /// `defaultValue` is a Double or Single, the strings "NaN", "Infinity" and
    /// "-Infinity" read as those numbers.
    Variant Read(std::string_view name, const Variant& defaultValue) const;
    /// Stores `value` under `name`, replacing an entry of any letter case, or
    /// removes the entry when `value` equals `defaultValue`.
    void Write(std::string_view name, const Variant& value, const Variant& defaultValue);

    /// True when an entry of that name (any letter case) exists.
    bool Contains(std::string_view name) const;
    /// The entries in the order written.
    const std::vector<std::pair<std::string, Variant>>& Entries() const noexcept
    {
        return entries_;
    }

    /// The file form (see the class description), UTF-8.
    QByteArray ToJson() const;
    /// Throws BagError with the parser's position for text that is not a JSON
    /// object. Members whose value has no bag form are kept as Empty, which
    /// Read refuses.
    static PropertyBag FromJson(const QByteArray& json);

    /// The longest bag file Load reads: 16 MiB.
    static constexpr std::size_t kMaxFileBytes = std::size_t(16) << 20;

    ///@{
    /// The file forms; `path` is the file name's bytes as given. Load reads
    /// only a regular file of at most kMaxFileBytes (a folder, device, FIFO or
    /// longer file is a BagError, and a FIFO never blocks). Save writes
    /// through a temporary file beside the target, checks every write and the
    /// flush to disk, and renames it over the target only when all succeeded,
    /// so a failure leaves an earlier file as it was; a symbolic link is
    /// followed to the file it names, and a character device or FIFO (such as
    /// /dev/stdout) is written into in place, never replaced. Errors name the
    /// path and the reason.
    static PropertyBag Load(const std::string& path);
    void Save(const std::string& path) const;
    ///@}

    /// The same file form: the same entries, spellings and order.
    bool operator==(const PropertyBag& other) const;

private:
    // The entry of `name` (any letter case), or npos.
    std::size_t Find(std::string_view name) const;
    void Reindex();

    std::vector<std::pair<std::string, Variant>> entries_;
    /// Lower-case name -> position in entries_: a control writes thousands of
    /// indexed keys, so look-ups must not walk the list.
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace orv
