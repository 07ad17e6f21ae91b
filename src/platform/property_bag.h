#pragma once

#include "platform/variant.h"

#include <QByteArray>

#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orv {

// A bag file that is not a bag: what() names the file (when known), the
// position and the reason.
class BagError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The container's property bag: named values a control saves and loads.
// Names match without regard to letter case. A value written equal to its
// default leaves no entry (an object is never equal to a default, except that
// no object equals an empty default).
//
// File form: one JSON object, one member per entry in the order written, each
// key spelled as written. Long, Integer, Boolean, Double and String values are
// JSON values (colours as their Long bits); a picture is {"png": base64} or
// {"empty": true}; a font is an object of its attributes.
class PropertyBag {
public:
    // The stored value, or `defaultValue` when the name is absent.
    Variant Read(std::string_view name, const Variant& defaultValue) const;
    void Write(std::string_view name, const Variant& value, const Variant& defaultValue);

    bool Contains(std::string_view name) const;
    const std::vector<std::pair<std::string, Variant>>& Entries() const noexcept { return entries_; }

    QByteArray ToJson() const;
    // Throws BagError with the parser's position for text that is not a JSON
    // object. Members whose value has no bag form are kept as Empty, so that
    // reading them fails as a skipped step.
    static PropertyBag FromJson(const QByteArray& json);

    // The file forms, written through a temporary file and renamed over the
    // target. Errors name the path and the reason.
    static PropertyBag Load(const std::string& path);
    void Save(const std::string& path) const;

    bool operator==(const PropertyBag& other) const;

private:
    // The entry of `name` (any letter case), or npos.
    std::size_t Find(std::string_view name) const;
    void Reindex();

    std::vector<std::pair<std::string, Variant>> entries_;
    // Lower-case name -> position in entries_: a control writes thousands of
    // indexed keys, so look-ups must not walk the list.
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace orv
