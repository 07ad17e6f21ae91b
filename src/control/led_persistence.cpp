// Saving the control's configuration to its container's property bag and
// loading it back.
#include "control/led_control.h"

#include "common/failure.h"
#include "control/led_members.h"
#include "control/led_presets.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace orv {
namespace {

std::string Key(DispId id)
{
    return std::string(LedMemberName(id));
}

std::string Key(DispId id, std::size_t index)
{
    return Key(id) + std::to_string(index);
}

// Runs one step; a failure skips it and the procedure goes on.
template <typename Fn>
void Step(Fn&& fn)
{
    try {
        fn();
    } catch (const Failure&) {
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}

// The entries of an array a loaded count asks for; beyond what the count's
// property accepts, the array is not made, like an allocation that fails.
std::size_t CheckedCount(std::int32_t count, std::int32_t limit)
{
    if (count > limit) {
        throw Failure(FailureCode::OutOfMemory, std::to_string(count) + " entries");
    }
    return std::size_t(std::max(count, 0));
}

// The entries of `bag` named `name` followed by an index below `count` in
// plain decimal digits (any letter case), as (index, key as spelled). A bag
// of a few bytes may ask for a million LEDs; walking its entries rather than
// a million names keeps loading and saving it cheap.
std::vector<std::pair<std::size_t, std::string>> IndexedEntries(const PropertyBag& bag, std::string_view name,
                                                                std::size_t count)
{
    std::vector<std::pair<std::size_t, std::string>> found;
    for (const auto& [key, value] : bag.Entries()) {
        if (key.size() <= name.size() ||
            !std::equal(name.begin(), name.end(), key.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            continue;
        }
        const std::string_view digits = std::string_view(key).substr(name.size());
        std::size_t index = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // "LedStyleID07" is not the key of LED 7, nor "LedStyleID+7".
        if (error == std::errc() && end == digits.data() + digits.size() && index < count &&
            (digits.size() == 1 || digits[0] != '0')) {
            found.emplace_back(index, key);
        }
    }
    return found;
}

const Variant kNone;
Variant L(std::int32_t v) { return Variant::Long(v); }
Variant B(bool v) { return Variant::Boolean(v); }
Variant D(double v) { return Variant::Double(v); }
// Colours are saved as Longs with their 32 bits.
Variant C(OleColor v) { return Variant::Long(std::int32_t(v)); }

}  // namespace

void LedControl::WriteProperties(PropertyBag& bag)
{
    LedState& s = state_;
    const auto write = [&](const std::string& key, const auto& value, const Variant& fallback) {
        Step([&] { bag.Write(key, value(), fallback); });
    };

    write(Key(led_id::BackColor), [&] { return C(site_.DrawingSurface().BackColor()); }, C(kColorButtonFace));
    write(Key(led_id::MouseIcon), [&] { return Variant::Picture(site_.MouseIcon()); }, kNone);
    write(Key(led_id::MousePointer), [&] { return Variant::Integer(site_.MousePointer()); }, L(0));
    write(Key(led_id::Enabled), [&] { return B(site_.Enabled()); }, B(true));
    write(Key(led_id::AutoRedraw), [&] { return B(s.AutoRedraw); }, B(true));
    // Always present: an unset picture is written as an empty picture.
    write(Key(led_id::BackPicture), [&] { return Variant::Picture(BackPicture()); }, kNone);
    write(Key(led_id::Direction), [&] { return L(s.Direction); }, L(0));
    // Written against the integer 1, which counts as True: only False is saved.
    write(Key(led_id::MouseControl), [&] { return B(s.MouseControl); }, L(1));
    write(Key(led_id::Orientation), [&] { return L(s.Orientation); }, L(0));
    write(Key(led_id::PosX), [&] { return L(s.PosX); }, L(1));
    write(Key(led_id::PosY), [&] { return L(s.PosY); }, L(1));
    write(Key(led_id::SizeMode), [&] { return L(s.SizeMode); }, L(0));
    write(Key(led_id::Value), [&] { return L(s.Value); }, L(0));
    write(Key(led_id::ValueMode), [&] { return L(s.ValueMode); }, L(0));
    write(Key(led_id::BorderLight), [&] { return C(s.BorderLight); }, C(0xFFFFFF));
    write(Key(led_id::BorderShadow), [&] { return C(s.BorderShadow); }, C(kColorButtonShadow));
    write(Key(led_id::BorderWidth), [&] { return L(s.BorderWidth); }, L(1));
    write(Key(led_id::BorderColor), [&] { return C(s.BorderColor); }, C(kColorButtonFace));
    write(Key(led_id::InLineStyle), [&] { return L(s.InLineStyle); }, L(2));
    write(Key(led_id::InLineWidth), [&] { return L(s.InLineWidth); }, L(1));
    write(Key(led_id::OutLineStyle), [&] { return L(s.OutLineStyle); }, L(2));
    write(Key(led_id::OutLineWidth), [&] { return L(s.OutLineWidth); }, L(1));
    write(Key(led_id::LedHeight), [&] { return L(s.LedHeight); }, L(20));
    write(Key(led_id::LedNum), [&] { return L(s.LedNum); }, L(10));
    const std::size_t leds = std::min<std::size_t>(std::size_t(std::max(s.LedNum, 0)), s.LedStyleIDs.size());
    // Writing style 0, the default, only removes an entry the bag already
    // holds; with none there, those writes are skipped.
    const bool ledKeysHeld = !IndexedEntries(bag, LedMemberName(led_id::LedStyleID), leds).empty();
    for (std::size_t i = 0; i < leds; ++i) {
        if (s.LedStyleIDs[i] != 0 || ledKeysHeld) {
            write(Key(led_id::LedStyleID, i), [&] { return L(s.LedStyleIDs[i]); }, L(0));
        }
    }
    write(Key(led_id::LedSeparation), [&] { return L(s.LedSeparation); }, L(10));
    write(Key(led_id::LedWidth), [&] { return L(s.LedWidth); }, L(20));

    write(Key(led_id::CaptionNum), [&] { return L(s.CaptionNum); }, L(0));
    for (std::size_t i = 0; i < std::min<std::size_t>(std::size_t(std::max(s.CaptionNum, 0)), s.Captions.size()); ++i) {
        const CaptionEntry& c = s.Captions[i];
        write(Key(led_id::CaptionText, i), [&] { return Variant::String(c.Text); },
              Variant::String(QStringLiteral("Caption")));
        write(Key(led_id::CaptionFontID, i), [&] { return L(c.FontID); }, L(0));
        write(Key(led_id::CaptionColor, i), [&] { return C(c.Color); }, L(0));
        write(Key(led_id::CaptionX, i), [&] { return D(c.X); }, D(0.5));
        write(Key(led_id::CaptionY, i), [&] { return D(c.Y); }, D(0.5));
    }

    write(Key(led_id::FontNum), [&] { return L(s.FontNum); }, L(1));
    for (std::size_t i = 0; i < std::min<std::size_t>(std::size_t(std::max(s.FontNum, 0)), s.Fonts.size()); ++i) {
        // An empty slot is filled with a new default font first; every font is written.
        write(Key(led_id::Font, i), [&] {
            if (!s.Fonts[i]) {
                s.Fonts[i] = Font::Default();
            }
            return Variant::Font(s.Fonts[i]);
        }, kNone);
    }

    write(Key(led_id::StyleNum), [&] { return L(s.StyleNum); }, L(1));
    for (std::size_t i = 0; i < std::min<std::size_t>(std::size_t(std::max(s.StyleNum, 0)), s.Styles.size()); ++i) {
        StyleEntry& style = s.Styles[i];
        write(Key(led_id::StyleShape, i), [&] { return L(style.Shape); }, L(0));
        write(Key(led_id::StyleLibrary, i), [&] { return L(style.Library); }, L(0));
        if (style.Library != 0) {
            continue;  // a preset's look comes back from the preset
        }
        write(Key(led_id::StyleOnColor, i), [&] { return C(style.OnColor); }, L(255));
        write(Key(led_id::StyleOffColor, i), [&] { return C(style.OffColor); }, L(0));
        write(Key(led_id::StyleOnPicture, i), [&] {
            if (!style.OnPicture) {
                style.OnPicture = std::make_shared<Picture>();
            }
            return Variant::Picture(style.OnPicture);
        }, kNone);
        write(Key(led_id::StyleOffPicture, i), [&] {
            if (!style.OffPicture) {
                style.OffPicture = std::make_shared<Picture>();
            }
            return Variant::Picture(style.OffPicture);
        }, kNone);
    }
}

void LedControl::ReadProperties(const PropertyBag& bag)
{
    // A loaded control starts from the state of one just constructed, never
    // from defaults a host may have given it: a key that cannot be read keeps
    // that state's value, in every host alike.
    state_ = LedState{};
    LedState& s = state_;
    const auto read = [&](const std::string& key, const Variant& fallback, const auto& store) {
        Step([&] { store(bag.Read(key, fallback)); });
    };

    read(Key(led_id::BackColor), C(kColorButtonFace),
         [&](const Variant& v) { site_.DrawingSurface().SetBackColor(v.ToColor()); });
    read(Key(led_id::Enabled), B(true), [&](const Variant& v) { site_.SetEnabled(v.ToBool()); });
    read(Key(led_id::MouseIcon), kNone, [&](const Variant& v) { site_.SetMouseIcon(v.ToPicture()); });
    read(Key(led_id::MousePointer), L(0), [&](const Variant& v) { site_.SetMousePointer(v.ToInteger()); });

    read(Key(led_id::AutoRedraw), B(true), [&](const Variant& v) { s.AutoRedraw = v.ToBool(); });
    read(Key(led_id::Direction), L(0), [&](const Variant& v) { s.Direction = v.ToLong(); });
    read(Key(led_id::MouseControl), L(1), [&](const Variant& v) { s.MouseControl = v.ToBool(); });
    read(Key(led_id::Orientation), L(0), [&](const Variant& v) { s.Orientation = v.ToLong(); });
    read(Key(led_id::PosX), L(1), [&](const Variant& v) { s.PosX = v.ToLong(); });
    read(Key(led_id::PosY), L(1), [&](const Variant& v) { s.PosY = v.ToLong(); });
    read(Key(led_id::SizeMode), L(0), [&](const Variant& v) { s.SizeMode = v.ToLong(); });
    read(Key(led_id::ValueMode), L(0), [&](const Variant& v) { s.ValueMode = v.ToLong(); });
    read(Key(led_id::Value), L(0), [&](const Variant& v) { s.Value = v.ToLong(); });
    s.LastValue = s.Value;

    read(Key(led_id::BackPicture), kNone, [&](const Variant& v) { s.BackPicture = v.ToPicture(); });
    read(Key(led_id::BorderLight), C(0xFFFFFF), [&](const Variant& v) { s.BorderLight = v.ToColor(); });
    read(Key(led_id::BorderShadow), C(kColorButtonShadow), [&](const Variant& v) { s.BorderShadow = v.ToColor(); });
    read(Key(led_id::BorderWidth), L(1), [&](const Variant& v) { s.BorderWidth = v.ToLong(); });
    read(Key(led_id::BorderColor), C(kColorButtonFace), [&](const Variant& v) { s.BorderColor = v.ToColor(); });
    read(Key(led_id::InLineStyle), L(2), [&](const Variant& v) { s.InLineStyle = v.ToLong(); });
    read(Key(led_id::InLineWidth), L(1), [&](const Variant& v) { s.InLineWidth = v.ToLong(); });
    read(Key(led_id::OutLineStyle), L(2), [&](const Variant& v) { s.OutLineStyle = v.ToLong(); });
    read(Key(led_id::OutLineWidth), L(1), [&](const Variant& v) { s.OutLineWidth = v.ToLong(); });
    read(Key(led_id::LedHeight), L(20), [&](const Variant& v) { s.LedHeight = v.ToLong(); });

    read(Key(led_id::LedNum), L(10), [&](const Variant& v) { s.LedNum = v.ToLong(); });
    // Nothing is kept from before: the arrays are made anew, all entries 0.
    s.LedStyleIDs.clear();
    s.LedLit.clear();
    Step([&] {
        const std::size_t n = CheckedCount(s.LedNum, kMaxStateEntries);
        s.LedStyleIDs.assign(n, 0);
        s.LedLit.assign(n, 0);
    });
    // Entries of an array that could not be made fail one by one; skip them at once.
    // An absent key leaves its entry at its default, 0: only the keys the bag
    // holds are read.
    for (const auto& [i, key] : IndexedEntries(bag, LedMemberName(led_id::LedStyleID), s.LedStyleIDs.size())) {
        read(key, L(0), [&, i = i](const Variant& v) { s.LedStyleIDs[i] = v.ToLong(); });
    }
    read(Key(led_id::LedSeparation), L(10), [&](const Variant& v) { s.LedSeparation = v.ToLong(); });
    read(Key(led_id::LedWidth), L(20), [&](const Variant& v) { s.LedWidth = v.ToLong(); });

    read(Key(led_id::CaptionNum), L(0), [&](const Variant& v) { s.CaptionNum = v.ToLong(); });
    if (s.CaptionNum > 0) {
        Step([&] {
            const std::size_t n = CheckedCount(s.CaptionNum, kMaxCaptionNum);
            s.Captions.assign(n, CaptionEntry{});
        });
    }
    for (std::size_t i = 0; i < std::min<std::size_t>(std::size_t(std::max(s.CaptionNum, 0)), s.Captions.size()); ++i) {
        CaptionEntry& c = s.Captions[i];
        read(Key(led_id::CaptionText, i), Variant::String(QStringLiteral("Caption")),
             [&](const Variant& v) { c.Text = v.ToString(); });
        read(Key(led_id::CaptionColor, i), L(0), [&](const Variant& v) { c.Color = v.ToColor(); });
        read(Key(led_id::CaptionFontID, i), L(0), [&](const Variant& v) { c.FontID = v.ToLong(); });
        read(Key(led_id::CaptionX, i), D(0.5), [&](const Variant& v) { c.X = v.ToDouble(); });
        read(Key(led_id::CaptionY, i), D(0.5), [&](const Variant& v) { c.Y = v.ToDouble(); });
    }

    read(Key(led_id::FontNum), L(1), [&](const Variant& v) { s.FontNum = v.ToLong(); });
    s.Fonts.clear();
    Step([&] { s.Fonts.assign(CheckedCount(s.FontNum, kMaxFontNum), nullptr); });
    for (std::size_t i = 0; i < s.Fonts.size(); ++i) {
        Step([&] {
            const Variant v = bag.Read(Key(led_id::Font, i), kNone);
            s.Fonts[i] = v.IsEmpty() ? site_.AmbientFont() : v.ToFont();
        });
    }

    read(Key(led_id::StyleNum), L(1), [&](const Variant& v) { s.StyleNum = v.ToLong(); });
    s.Styles.clear();
    // Zero entries, not new styles: colours 0, no pictures, ellipse, custom.
    Step([&] { s.Styles.assign(CheckedCount(s.StyleNum, kMaxStyleNum), StyleEntry{}); });
    for (std::size_t i = 0; i < s.Styles.size(); ++i) {
        StyleEntry& style = s.Styles[i];
        read(Key(led_id::StyleShape, i), L(0), [&](const Variant& v) { style.Shape = v.ToLong(); });
        read(Key(led_id::StyleLibrary, i), L(0), [&](const Variant& v) { style.Library = v.ToLong(); });
        if (style.Library != 0) {
            Step([&] { ApplyStylePreset(s, std::int32_t(i), style.Library); });
            continue;
        }
        read(Key(led_id::StyleOnColor, i), L(255), [&](const Variant& v) { style.OnColor = v.ToColor(); });
        read(Key(led_id::StyleOffColor, i), L(0), [&](const Variant& v) { style.OffColor = v.ToColor(); });
        read(Key(led_id::StyleOnPicture, i), kNone, [&](const Variant& v) { style.OnPicture = v.ToPicture(); });
        read(Key(led_id::StyleOffPicture, i), kNone, [&](const Variant& v) { style.OffPicture = v.ToPicture(); });
    }

    // The selectors of a loaded control are 0.
    s.LedID = 0;
    s.StyleID = 0;
    s.FontID = 0;
    s.CaptionID = 0;
    Step([&] { Resize(); });
}

}  // namespace orv
