// The control's automation interface: one table of members in slot order,
// from which name look-up, dispatch by id, the member listing of the tool and
// the property-bag keys are all made.
#include "control/led_control.h"
#include "control/led_members.h"

#include <array>

namespace orv {
namespace {

using LedMember = Member<LedControl>;

constexpr std::uint8_t G = std::uint8_t(InvokeKind::Get);
constexpr std::uint8_t P = std::uint8_t(InvokeKind::Put);
constexpr std::uint8_t R = std::uint8_t(InvokeKind::PutRef);
constexpr std::uint8_t M = std::uint8_t(InvokeKind::Method);

Variant L(std::int32_t v) { return Variant::Long(v); }
Variant C(OleColor v) { return Variant::Color(v); }
Variant B(bool v) { return Variant::Boolean(v); }

const std::array<LedMember, 49> kMembers = {{
    {{"ShowAbout", led_id::ShowAbout, M, VarType::Empty, 0}, nullptr, nullptr,
     [](LedControl& c) { c.ShowAbout(); }},
    {{"Refresh", led_id::Refresh, M, VarType::Empty, 0}, nullptr, nullptr,
     [](LedControl& c) { c.Refresh(); }},
    {{"Enabled", led_id::Enabled, G | P, VarType::Boolean, 0},
     [](LedControl& c) { return B(c.Enabled()); },
     [](LedControl& c, const Variant& v) { c.SetEnabled(v.ToBool()); }},
    {{"MouseControl", led_id::MouseControl, G | P, VarType::Boolean, 0},
     [](LedControl& c) { return B(c.MouseControl()); },
     [](LedControl& c, const Variant& v) { c.SetMouseControl(v.ToBool()); }},
    {{"MouseIcon", led_id::MouseIcon, G | R, VarType::Picture, 0},
     [](LedControl& c) { return Variant::Picture(c.MouseIcon()); },
     [](LedControl& c, const Variant& v) { c.SetMouseIcon(v.ToPicture()); }},
    {{"MousePointer", led_id::MousePointer, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.MousePointer()); },
     [](LedControl& c, const Variant& v) { c.SetMousePointer(v.ToLong()); }},
    {{"AutoRedraw", led_id::AutoRedraw, G | P, VarType::Boolean, 0},
     [](LedControl& c) { return B(c.AutoRedraw()); },
     [](LedControl& c, const Variant& v) { c.SetAutoRedraw(v.ToBool()); }},
    {{"SizeMode", led_id::SizeMode, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.SizeMode()); },
     [](LedControl& c, const Variant& v) { c.SetSizeMode(v.ToLong()); }},
    {{"ValueMode", led_id::ValueMode, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.ValueMode()); },
     [](LedControl& c, const Variant& v) { c.SetValueMode(v.ToLong()); }},
    {{"Orientation", led_id::Orientation, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.Orientation()); },
     [](LedControl& c, const Variant& v) { c.SetOrientation(v.ToLong()); }},
    {{"Direction", led_id::Direction, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.Direction()); },
     [](LedControl& c, const Variant& v) { c.SetDirection(v.ToLong()); }},
    {{"BorderWidth", led_id::BorderWidth, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.BorderWidth()); },
     [](LedControl& c, const Variant& v) { c.SetBorderWidth(v.ToLong()); }},
    {{"BorderColor", led_id::BorderColor, G | P, VarType::Color, 0},
     [](LedControl& c) { return C(c.BorderColor()); },
     [](LedControl& c, const Variant& v) { c.SetBorderColor(v.ToColor()); }},
    {{"OutLineStyle", led_id::OutLineStyle, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.OutLineStyle()); },
     [](LedControl& c, const Variant& v) { c.SetOutLineStyle(v.ToLong()); }},
    {{"InLineStyle", led_id::InLineStyle, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.InLineStyle()); },
     [](LedControl& c, const Variant& v) { c.SetInLineStyle(v.ToLong()); }},
    {{"BorderLight", led_id::BorderLight, G | P, VarType::Color, 0},
     [](LedControl& c) { return C(c.BorderLight()); },
     [](LedControl& c, const Variant& v) { c.SetBorderLight(v.ToColor()); }},
    {{"BorderShadow", led_id::BorderShadow, G | P, VarType::Color, 0},
     [](LedControl& c) { return C(c.BorderShadow()); },
     [](LedControl& c, const Variant& v) { c.SetBorderShadow(v.ToColor()); }},
    {{"OutLineWidth", led_id::OutLineWidth, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.OutLineWidth()); },
     [](LedControl& c, const Variant& v) { c.SetOutLineWidth(v.ToLong()); }},
    {{"InLineWidth", led_id::InLineWidth, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.InLineWidth()); },
     [](LedControl& c, const Variant& v) { c.SetInLineWidth(v.ToLong()); }},
    {{"PosX", led_id::PosX, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.PosX()); },
     [](LedControl& c, const Variant& v) { c.SetPosX(v.ToLong()); }},
    {{"PosY", led_id::PosY, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.PosY()); },
     [](LedControl& c, const Variant& v) { c.SetPosY(v.ToLong()); }},
    {{"BackColor", led_id::BackColor, G | P, VarType::Color, 0},
     [](LedControl& c) { return C(c.BackColor()); },
     [](LedControl& c, const Variant& v) { c.SetBackColor(v.ToColor()); }},
    {{"BackPicture", led_id::BackPicture, G | R, VarType::Picture, 0},
     [](LedControl& c) { return Variant::Picture(c.BackPicture()); },
     [](LedControl& c, const Variant& v) { c.SetBackPicture(v.ToPicture()); }},
    {{"LedWidth", led_id::LedWidth, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.LedWidth()); },
     [](LedControl& c, const Variant& v) { c.SetLedWidth(v.ToLong()); }},
    {{"LedHeight", led_id::LedHeight, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.LedHeight()); },
     [](LedControl& c, const Variant& v) { c.SetLedHeight(v.ToLong()); }},
    {{"LedSeparation", led_id::LedSeparation, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.LedSeparation()); },
     [](LedControl& c, const Variant& v) { c.SetLedSeparation(v.ToLong()); }},
    {{"Value", led_id::Value, G | P, VarType::Long, kBindable | kDefaultBind},
     [](LedControl& c) { return L(c.Value()); },
     [](LedControl& c, const Variant& v) { c.SetValue(v.ToLong()); }},
    {{"FontNum", led_id::FontNum, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.FontNum()); },
     [](LedControl& c, const Variant& v) { c.SetFontNum(v.ToLong()); }},
    {{"FontID", led_id::FontID, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.FontID()); },
     [](LedControl& c, const Variant& v) { c.SetFontID(v.ToLong()); }},
    {{"Font", led_id::Font, G | R, VarType::Font, 0},
     [](LedControl& c) { return Variant::Font(c.Font()); },
     [](LedControl& c, const Variant& v) { c.SetFont(v.ToFont()); }},
    {{"StyleNum", led_id::StyleNum, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.StyleNum()); },
     [](LedControl& c, const Variant& v) { c.SetStyleNum(v.ToLong()); }},
    {{"StyleID", led_id::StyleID, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.StyleID()); },
     [](LedControl& c, const Variant& v) { c.SetStyleID(v.ToLong()); }},
    {{"StyleLibrary", led_id::StyleLibrary, G | P, VarType::Long, kPutFirst},
     [](LedControl& c) { return L(c.StyleLibrary()); },
     [](LedControl& c, const Variant& v) { c.SetStyleLibrary(v.ToLong()); }},
    {{"StyleShape", led_id::StyleShape, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.StyleShape()); },
     [](LedControl& c, const Variant& v) { c.SetStyleShape(v.ToLong()); }},
    {{"StyleOffPicture", led_id::StyleOffPicture, G | R, VarType::Picture, kPutFirst},
     [](LedControl& c) { return Variant::Picture(c.StyleOffPicture()); },
     [](LedControl& c, const Variant& v) { c.SetStyleOffPicture(v.ToPicture()); }},
    {{"StyleOnPicture", led_id::StyleOnPicture, G | R, VarType::Picture, kPutFirst},
     [](LedControl& c) { return Variant::Picture(c.StyleOnPicture()); },
     [](LedControl& c, const Variant& v) { c.SetStyleOnPicture(v.ToPicture()); }},
    {{"StyleOffColor", led_id::StyleOffColor, G | P, VarType::Color, kPutFirst},
     [](LedControl& c) { return C(c.StyleOffColor()); },
     [](LedControl& c, const Variant& v) { c.SetStyleOffColor(v.ToColor()); }},
    {{"StyleOnColor", led_id::StyleOnColor, G | P, VarType::Color, kPutFirst},
     [](LedControl& c) { return C(c.StyleOnColor()); },
     [](LedControl& c, const Variant& v) { c.SetStyleOnColor(v.ToColor()); }},
    {{"LedNum", led_id::LedNum, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.LedNum()); },
     [](LedControl& c, const Variant& v) { c.SetLedNum(v.ToLong()); }},
    {{"LedID", led_id::LedID, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.LedID()); },
     [](LedControl& c, const Variant& v) { c.SetLedID(v.ToLong()); }},
    {{"LedStyleID", led_id::LedStyleID, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.LedStyleID()); },
     [](LedControl& c, const Variant& v) { c.SetLedStyleID(v.ToLong()); }},
    {{"CaptionNum", led_id::CaptionNum, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.CaptionNum()); },
     [](LedControl& c, const Variant& v) { c.SetCaptionNum(v.ToLong()); }},
    {{"CaptionID", led_id::CaptionID, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.CaptionID()); },
     [](LedControl& c, const Variant& v) { c.SetCaptionID(v.ToLong()); }},
    {{"CaptionText", led_id::CaptionText, G | P, VarType::String, 0},
     [](LedControl& c) { return Variant::String(c.CaptionText()); },
     [](LedControl& c, const Variant& v) { c.SetCaptionText(v.ToString()); }},
    {{"CaptionColor", led_id::CaptionColor, G | P, VarType::Color, 0},
     [](LedControl& c) { return C(c.CaptionColor()); },
     [](LedControl& c, const Variant& v) { c.SetCaptionColor(v.ToColor()); }},
    {{"CaptionFontID", led_id::CaptionFontID, G | P, VarType::Long, 0},
     [](LedControl& c) { return L(c.CaptionFontID()); },
     [](LedControl& c, const Variant& v) { c.SetCaptionFontID(v.ToLong()); }},
    {{"CaptionX", led_id::CaptionX, G | P, VarType::Double, 0},
     [](LedControl& c) { return Variant::Double(c.CaptionX()); },
     [](LedControl& c, const Variant& v) { c.SetCaptionX(v.ToDouble()); }},
    {{"CaptionY", led_id::CaptionY, G | P, VarType::Double, 0},
     [](LedControl& c) { return Variant::Double(c.CaptionY()); },
     [](LedControl& c, const Variant& v) { c.SetCaptionY(v.ToDouble()); }},
    {{"hWnd", led_id::hWnd, G, VarType::Long, 0},
     [](LedControl& c) { return L(c.hWnd()); }},
}};

constexpr ParamInfo kKeyParams[] = {{"KeyCode", VarType::Integer}, {"Shift", VarType::Integer}};
constexpr ParamInfo kKeyPressParams[] = {{"KeyAscii", VarType::Integer}};
constexpr ParamInfo kMouseParams[] = {{"Button", VarType::Integer},
                                      {"Shift", VarType::Integer},
                                      {"X", VarType::Single},
                                      {"Y", VarType::Single}};

const std::array<EventInfo, 8> kEvents = {{
    {"Change", 1, {}, ""},
    {"DblClick", 2, {}, "当用户在一个对象上按下并释放鼠标按钮后再次按下并释放鼠标按钮时发生。"},
    {"KeyDown", 3, kKeyParams, "当用户在拥有焦点的对象上按下任意键时发生。"},
    {"KeyPress", 4, kKeyPressParams, "当用户按下和释放 ANSI 键时发生。"},
    {"KeyUp", 5, kKeyParams, "当用户在拥有焦点的对象上释放键时发生。"},
    {"MouseDown", 6, kMouseParams, "当用户在拥有焦点的对象上按下鼠标按钮时发生。"},
    {"MouseMove", 7, kMouseParams, "当用户移动鼠标时发生。"},
    {"MouseUp", 8, kMouseParams, "当用户在拥有焦点的对象上释放鼠标发生。"},
}};

}  // namespace

std::string_view LedMemberName(DispId id)
{
    for (const LedMember& member : kMembers) {
        if (member.info.id == id) {
            return member.info.name;
        }
    }
    return {};
}

std::size_t LedControl::MemberTableSize()
{
    return kMembers.size();
}

const MemberInfo& LedControl::MemberTableAt(std::size_t slot)
{
    return kMembers.at(slot).info;
}

std::size_t LedControl::MemberCount() const
{
    return MemberTableSize();
}

const MemberInfo& LedControl::MemberAt(std::size_t slot) const
{
    return MemberTableAt(slot);
}

Variant LedControl::Invoke(DispId id, InvokeKind kind, const Variant& value)
{
    Variant result = InvokeMember<LedControl>(kMembers, *this, id, kind, value);
    if (kind != InvokeKind::Get) {
        RunChangeHook();
    }
    return result;
}

std::span<const EventInfo> LedControl::Events()
{
    return kEvents;
}

}  // namespace orv
