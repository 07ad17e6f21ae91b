// Saving the control's configuration to its container's property bag and
// loading it back.
#include "control/led_control.h"

#include "common/failure.h"
#include "control/led_control_private.h"
#include "control/led_members.h"
#include "control/led_presets.h"
#include "control/logging.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <new>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace orv {
namespace {

// Bag keys are the member-table names; an indexed key appends the index in decimal, so LED 3's
// style key is the LedStyleID name followed by 3.
std::string Key(DispId id) { return std::string(LedMemberName(id)); }

std::string Key(DispId id, std::size_t index) { return Key(id) + std::to_string(index); }

void Skipped(const std::exception& e)
{
    // Skipped steps only reach the debug log; nothing is reported to the host.
    qCDebug(ControlLog) << "property bag step skipped:" << e.what();
}

// Runs one step; a failure skips it and the procedure goes on.
template <typename Fn>
void Step(Fn&& fn)
{
    // Only Failure, std::bad_alloc and std::length_error are absorbed; any other exception leaves
    // the procedure.
    try {
        fn();
    } catch (const Failure& e) {
        Skipped(e);
    } catch (const std::bad_alloc& e) {
        Skipped(e);
    } catch (const std::length_error& e) {
        Skipped(e);
    }
}

// The entries of `bag` named `name` followed by an index below `count` in
// plain decimal digits (any letter case), as (index, key as spelled). A bag
// of a few bytes may ask for a million LEDs; walking its entries rather than
// a million names keeps loading and saving it cheap.
std::vector<std::pair<std::size_t, std::string>> IndexedEntries(const PropertyBag& bag,
                                                                std::string_view name,
                                                                std::size_t count)
{
    // The order follows the bag's own entry order, not the index.
    std::vector<std::pair<std::size_t, std::string>> found;
    for (const auto& [key, value] : bag.Entries()) {
        // The name is compared without regard to letter case, and a key no longer than the name
        // has no digits to read.
        if (key.size() <= name.size() ||
            !std::equal(name.begin(), name.end(), key.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            })) {
            continue;
        }
        const std::string_view digits = std::string_view(key).substr(name.size());
        std::size_t index = 0;
        // std::from_chars takes no sign and no spaces, and reports a number too large for size_t
        // as an error, so such keys are dropped.
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // "LedStyleID07" is not the key of LED 7, nor "LedStyleID+7".
        if (error == std::errc() && end == digits.data() + digits.size() && index < count &&
            (digits.size() == 1 || digits[0] != '0')) {
            // The key keeps the bag's spelling, so the later read finds the entry even when its
            // case differs from the member name.
            found.emplace_back(index, key);
        }
    }
    return found;
}

// The default-constructed Variant, used as the fallback for pictures and fonts, which have no
// default value of their own.
const Variant kNone;
Variant L(std::int32_t v) { return Variant::Long(v); }
Variant B(bool v) { return Variant::Boolean(v); }
Variant D(double v) { return Variant::Double(v); }
// Colours are saved as Longs with their 32 bits.
Variant C(OleColor v) { return Variant::Long(std::int32_t(v)); }

// A stored property as the bag holds it, and back.
Variant ToBag(bool v) { return B(v); }
Variant ToBag(std::int32_t v) { return L(v); }
Variant ToBag(OleColor v) { return C(v); }
template <typename T>
T FromBag(const Variant& v)
{
    // Chosen at compile time by the field's C++ type; any type other than bool, OleColor or int32
    // fails the static_assert.
    if constexpr (std::is_same_v<T, bool>) {
        return v.ToBool();
    } else if constexpr (std::is_same_v<T, OleColor>) {
        return v.ToColor();
    } else {
        static_assert(std::is_same_v<T, std::int32_t>);
        return v.ToLong();
    }
}

}  // namespace

void LedControl::WriteProperties(PropertyBag& bag)
{
    // Each place is written once, in bag order; the compile-time check in the member table
    // guarantees each place belongs to exactly one member.
    for (int place = 1; place <= kLedBagPlaces; ++place) {
        WriteBagPlace(place, bag);
    }
}

void LedControl::WriteBagPlace(int place, PropertyBag& bag)
{
    LedState& s = d->state;
    // The value is a callable run inside Step, so a failure while building it, not only while
    // writing it, skips just that entry. The fallback passed with it is the member's default.
    const auto write = [&](const std::string& key, const auto& value, const Variant& fallback) {
        Step([&] { bag.Write(key, value(), fallback); });
    };

    switch (place) {
// Generates one case per saved member from the member list. Plain and stored members write their
// state field, and counts write the count accessor's value.
#define ORV_WRITE(Name, CppT, Default, BagAt)                                                      \
    case BagAt:                                                                                    \
        write(                                                                                     \
            Key(led_id::Name), [&] { return ToBag(s.Name); }, ToBag(CppT(Default)));               \
        break;
#define ORV_WRITE_PLAIN(Name, K, VarT, CppT, Default, Check, After, BagAt)                         \
    ORV_WRITE(Name, CppT, Default, BagAt)
#define ORV_WRITE_STORED(Name, K, Flags, Default, BagAt)                                           \
    ORV_WRITE(Name, std::int32_t, Default, BagAt)
#define ORV_WRITE_COUNT(Name, K, Default, BagAt)                                                   \
    case BagAt:                                                                                    \
        write(                                                                                     \
            Key(led_id::Name), [&] { return ToBag(s.Name()); }, ToBag(std::int32_t(Default)));     \
        break;
        // Two members sharing a place would give duplicate case labels, which does not compile.
        ORV_LED_MEMBERS(ORV_LED_SKIP, ORV_WRITE_PLAIN, ORV_WRITE_STORED, ORV_WRITE_COUNT,
                        ORV_LED_SKIP, ORV_LED_SKIP)
#undef ORV_WRITE
#undef ORV_WRITE_PLAIN
#undef ORV_WRITE_STORED
#undef ORV_WRITE_COUNT

    // What the site holds.
    case LedBagPlace(led_id::BackColor):
        // LedBagPlace is constexpr, so it can label cases. These five members are read from the
        // site or an accessor rather than from a state field.
        write(
            Key(led_id::BackColor), [&] { return C(d->site.DrawingSurface().BackColor()); },
            C(kColorButtonFace));
        break;
    case LedBagPlace(led_id::MouseIcon):
        write(
            Key(led_id::MouseIcon), [&] { return Variant::Picture(d->site.MouseIcon()); }, kNone);
        break;
    case LedBagPlace(led_id::MousePointer):
        write(
            Key(led_id::MousePointer), [&] { return Variant::Integer(d->site.MousePointer()); },
            L(0));
        break;
    case LedBagPlace(led_id::Enabled):
        write(
            Key(led_id::Enabled), [&] { return B(d->site.Enabled()); }, B(true));
        break;
    case LedBagPlace(led_id::BackPicture):
        // Always present: an unset picture is written as an empty picture.
        write(
            Key(led_id::BackPicture), [&] { return Variant::Picture(BackPicture()); }, kNone);
        break;
    // Members with no case here are the arrays, handled below, or places with nothing of their own
    // to write.
    default: break;
    }

    // Each array right after its count.
    if (place == LedBagPlace(led_id::LedNum)) {
        // Written right after LedNum, so a reader meets the count before the entries it sizes.
        const std::size_t leds = LiveLeds(s);
        // Writing style 0, the default, only removes an entry the bag already
        // holds; with none there, those writes are skipped.
        const bool ledKeysHeld =
            !IndexedEntries(bag, LedMemberName(led_id::LedStyleID), leds).empty();
        for (std::size_t i = 0; i < leds; ++i) {
            // A control whose styles are all 0 and whose bag holds no LedStyleID key writes no
            // style entries. Once any such key exists, every entry is written, so a 0 replaces an
            // older nonzero value.
            if (s.LedStyleIDs()[i] != 0 || ledKeysHeld) {
                write(
                    Key(led_id::LedStyleID, i), [&] { return L(s.LedStyleIDs()[i]); }, L(0));
            }
        }
    } else if (place == LedBagPlace(led_id::CaptionNum)) {
        // Five keys per caption, each with the same default that ReadBagPlace uses.
        for (std::size_t i = 0; i < LiveCaptions(s); ++i) {
            const CaptionEntry& c = s.Captions()[i];
            write(
                Key(led_id::CaptionText, i), [&] { return Variant::String(c.Text); },
                Variant::String(QStringLiteral("Caption")));
            write(
                Key(led_id::CaptionFontID, i), [&] { return L(c.FontID); }, L(0));
            write(
                Key(led_id::CaptionColor, i), [&] { return C(c.Color); }, L(0));
            write(
                Key(led_id::CaptionX, i), [&] { return D(c.X); }, D(0.5));
            write(
                Key(led_id::CaptionY, i), [&] { return D(c.Y); }, D(0.5));
        }
    } else if (place == LedBagPlace(led_id::FontNum)) {
        for (std::size_t i = 0; i < LiveFonts(s); ++i) {
            // An empty slot is filled with a new default font first; every font is written.
            write(
                Key(led_id::Font, i),
                [&] {
                    // Saving changes the state itself: the new default font stays in the slot
                    // afterwards.
                    if (!s.Fonts()[i]) {
                        s.FontAt(i) = Font::Default();
                    }
                    return Variant::Font(s.Fonts()[i]);
                },
                kNone);
        }
    } else if (place == LedBagPlace(led_id::StyleNum)) {
        for (std::size_t i = 0; i < LiveStyles(s); ++i) {
            StyleEntry& style = s.StyleAt(i);
            write(
                Key(led_id::StyleShape, i), [&] { return L(style.Shape); }, L(0));
            write(
                Key(led_id::StyleLibrary, i), [&] { return L(style.Library); }, L(0));
            if (style.Library != 0) {
                continue;  // a preset's look comes back from the preset
            }
            write(
                Key(led_id::StyleOnColor, i), [&] { return C(style.OnColor); }, L(255));
            write(
                Key(led_id::StyleOffColor, i), [&] { return C(style.OffColor); }, L(0));
            write(
                Key(led_id::StyleOnPicture, i),
                [&] {
                    // As with fonts, saving gives a custom style empty pictures in place of
                    // missing ones, and they stay in the state.
                    if (!style.OnPicture) {
                        style.OnPicture = std::make_shared<Picture>();
                    }
                    return Variant::Picture(style.OnPicture);
                },
                kNone);
            write(
                Key(led_id::StyleOffPicture, i),
                [&] {
                    if (!style.OffPicture) {
                        style.OffPicture = std::make_shared<Picture>();
                    }
                    return Variant::Picture(style.OffPicture);
                },
                kNone);
        }
    }
}

void LedControl::ReadProperties(const PropertyBag& bag)
{
    // A loaded control starts from the state of one just constructed, never
    // from defaults a host may have given it: a key that cannot be read keeps
    // that state's value, in every host alike.
    d->state = LedState{};
    for (int place = 1; place <= kLedBagPlaces; ++place) {
        ReadBagPlace(place, bag);
    }
    // The previous value starts equal to the loaded Value, so the two do not differ right after
    // loading.
    d->state.LastValue = d->state.Value;
    // The selectors of a loaded control are 0.
#define ORV_CURSOR_ZERO(Name, ...) d->state.Name = 0;
    ORV_LED_MEMBERS(ORV_LED_SKIP, ORV_LED_SKIP, ORV_LED_SKIP, ORV_LED_SKIP, ORV_CURSOR_ZERO,
                    ORV_LED_SKIP)
#undef ORV_CURSOR_ZERO
    d->state.Initialised = true;
    // Resize runs last, after every size and count is in place; if it fails, the load still
    // finishes.
    Step([&] { Resize(); });
}

void LedControl::ReadBagPlace(int place, const PropertyBag& bag)
{
    LedState& s = d->state;
    // The bag gives the fallback for an absent key. store runs inside Step, so a failed conversion
    // leaves the field as the fresh state set it.
    const auto read = [&](const std::string& key, const Variant& fallback, const auto& store) {
        Step([&] { store(bag.Read(key, fallback)); });
    };

    switch (place) {
#define ORV_READ(Name, CppT, Default, BagAt)                                                       \
    case BagAt:                                                                                    \
        read(Key(led_id::Name), ToBag(CppT(Default)),                                              \
             [&](const Variant& v) { s.Name = FromBag<CppT>(v); });                                \
        break;
#define ORV_READ_PLAIN(Name, K, VarT, CppT, Default, Check, After, BagAt)                          \
    ORV_READ(Name, CppT, Default, BagAt)
#define ORV_READ_STORED(Name, K, Flags, Default, BagAt) ORV_READ(Name, std::int32_t, Default, BagAt)
// A count is not assigned directly: it goes to KeepOversizedCount with its StateCount tag.
#define ORV_READ_COUNT(Name, K, Default, BagAt)                                                    \
    case BagAt:                                                                                    \
        read(Key(led_id::Name), ToBag(std::int32_t(Default)), [&](const Variant& v) {              \
            KeepOversizedCount(s, StateCount::Name, FromBag<std::int32_t>(v));                     \
        });                                                                                        \
        break;
        ORV_LED_MEMBERS(ORV_LED_SKIP, ORV_READ_PLAIN, ORV_READ_STORED, ORV_READ_COUNT, ORV_LED_SKIP,
                        ORV_LED_SKIP)
#undef ORV_READ
#undef ORV_READ_PLAIN
#undef ORV_READ_STORED
#undef ORV_READ_COUNT

    case LedBagPlace(led_id::BackColor):
        read(Key(led_id::BackColor), C(kColorButtonFace),
             [&](const Variant& v) { d->site.DrawingSurface().SetBackColor(v.ToColor()); });
        break;
    case LedBagPlace(led_id::MouseIcon):
        read(Key(led_id::MouseIcon), kNone,
             [&](const Variant& v) { d->site.SetMouseIcon(v.ToPicture()); });
        break;
    case LedBagPlace(led_id::MousePointer):
        read(Key(led_id::MousePointer), L(0),
             [&](const Variant& v) { d->site.SetMousePointer(v.ToInteger()); });
        break;
    case LedBagPlace(led_id::Enabled):
        read(Key(led_id::Enabled), B(true),
             [&](const Variant& v) { d->site.SetEnabled(v.ToBool()); });
        break;
    case LedBagPlace(led_id::BackPicture):
        read(Key(led_id::BackPicture), kNone,
             [&](const Variant& v) { s.BackPicture = v.ToPicture(); });
        break;
    default: break;
    }

    // The arrays are rebuilt right after their count is read, so the entries read next fit the new
    // size.
    if (place == LedBagPlace(led_id::LedNum)) {
        // Nothing is kept from before: the arrays are made anew, all entries 0.
        Step([&] { MakeLoadedArrays(s, StateCount::LedNum, kMaxStateEntries); });
        // Entries of an array that could not be made fail one by one; skip them at once.
        // An absent key leaves its entry at its default, 0: only the keys the bag
        // holds are read.
        for (const auto& [i, key] :
             IndexedEntries(bag, LedMemberName(led_id::LedStyleID), s.LedStyleIDs().size())) {
            // The index is copied into the lambda through an init-capture rather than captured as
            // a structured binding.
            read(key, L(0), [&, i = i](const Variant& v) { s.LedStyleIDAt(i) = v.ToLong(); });
        }
    } else if (place == LedBagPlace(led_id::CaptionNum)) {
        // With no captions the arrays are not made again.
        if (s.CaptionNum() > 0) {
            Step([&] { MakeLoadedArrays(s, StateCount::CaptionNum, kMaxCaptionNum); });
        }
        for (std::size_t i = 0; i < LiveCaptions(s); ++i) {
            CaptionEntry& c = s.CaptionAt(i);
            read(Key(led_id::CaptionText, i), Variant::String(QStringLiteral("Caption")),
                 [&](const Variant& v) { c.Text = v.ToString(); });
            read(Key(led_id::CaptionColor, i), L(0),
                 [&](const Variant& v) { c.Color = v.ToColor(); });
            read(Key(led_id::CaptionFontID, i), L(0),
                 [&](const Variant& v) { c.FontID = v.ToLong(); });
            read(Key(led_id::CaptionX, i), D(0.5), [&](const Variant& v) { c.X = v.ToDouble(); });
            read(Key(led_id::CaptionY, i), D(0.5), [&](const Variant& v) { c.Y = v.ToDouble(); });
        }
    } else if (place == LedBagPlace(led_id::FontNum)) {
        Step([&] { MakeLoadedArrays(s, StateCount::FontNum, kMaxFontNum); });
        // The loop runs over the fonts array as made, not the count read, so every index is within
        // the array.
        for (std::size_t i = 0; i < s.Fonts().size(); ++i) {
            Step([&] {
                const Variant v = bag.Read(Key(led_id::Font, i), kNone);
                // A missing key returns the empty fallback and takes the site's ambient font, not
                // Font::Default as saving does.
                s.FontAt(i) = v.IsEmpty() ? d->site.AmbientFont() : v.ToFont();
            });
        }
    } else if (place == LedBagPlace(led_id::StyleNum)) {
        // Zero entries, not new styles: colours 0, no pictures, ellipse, custom.
        Step([&] { MakeLoadedArrays(s, StateCount::StyleNum, kMaxStyleNum); });
        for (std::size_t i = 0; i < s.Styles().size(); ++i) {
            StyleEntry& style = s.StyleAt(i);
            // Shape and Library are read before anything else, because Library decides whether the
            // rest is read.
            read(Key(led_id::StyleShape, i), L(0),
                 [&](const Variant& v) { style.Shape = v.ToLong(); });
            read(Key(led_id::StyleLibrary, i), L(0),
                 [&](const Variant& v) { style.Library = v.ToLong(); });
            if (style.Library != 0) {
                // A preset's look comes from ApplyStylePreset rather than the bag. This mirrors
                // WriteBagPlace, which saves no colours or pictures for presets.
                Step([&] { ApplyStylePreset(s, std::int32_t(i), style.Library); });
                continue;
            }
            read(Key(led_id::StyleOnColor, i), L(255),
                 [&](const Variant& v) { style.OnColor = v.ToColor(); });
            read(Key(led_id::StyleOffColor, i), L(0),
                 [&](const Variant& v) { style.OffColor = v.ToColor(); });
            read(Key(led_id::StyleOnPicture, i), kNone,
                 [&](const Variant& v) { style.OnPicture = v.ToPicture(); });
            read(Key(led_id::StyleOffPicture, i), kNone,
                 [&](const Variant& v) { style.OffPicture = v.ToPicture(); });
        }
    }
}

}  // namespace orv
