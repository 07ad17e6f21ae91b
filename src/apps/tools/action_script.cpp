#include "apps/tools/action_script.h"

#include "common/failure.h"
#include "platform/json_value.h"
#include "apps/tools/command_line.h"

#include <QImageReader>
#include <QJsonValue>
#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace orv::tools {
namespace {

// A value as a --set would write it: True, &H8000000F, "text", 12.5.
std::string SetText(const Variant& v)
{
    switch (v.Type()) {
    case VarType::Boolean: return v.ToBool() ? "True" : "False";
    case VarType::Color:
        return "&H" +
               QString::number(v.ToColor(), 16).toUpper().rightJustified(8, u'0').toStdString();
    case VarType::String: return '"' + v.ToString().toStdString() + '"';
    default: return v.ToString().toStdString();
    }
}

// "X,Y[,BUTTON[,SHIFT]]" with `required` fields at least.
std::vector<double> ParseNumbers(const std::string& option, const std::string& text,
                                 std::size_t required)
{
    std::vector<double> numbers;
    const QStringList parts = QString::fromStdString(text).split(u',');
    for (const QString& part : parts) {
        bool ok = false;
        const double v = part.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v)) {
            throw UsageError(option + " " + text + ": '" + part.toStdString() +
                             "' is not a number");
        }
        numbers.push_back(v);
    }
    if (numbers.size() < required || numbers.size() > 4) {
        throw UsageError(option + " " + text + ": expected " +
                         (required == 3 ? "X,Y,BUTTON[,SHIFT]" : "X,Y[,BUTTON[,SHIFT]]"));
    }
    return numbers;
}

std::int16_t Small(const std::string& option, const std::string& text, double v)
{
    if (v != std::floor(v) || v < INT16_MIN || v > INT16_MAX) {
        throw UsageError(option + " " + text + ": button, shift and key codes are 16-bit integers");
    }
    return std::int16_t(v);
}

void SetFontAttribute(LedControl& control, const std::string& attribute, const Variant& value)
{
    const FontPtr font = control.Font();
    const QString name = QString::fromStdString(attribute);
    if (name.compare(u"Name", Qt::CaseInsensitive) == 0) {
        font->SetName(value.ToString());
    } else if (name.compare(u"Size", Qt::CaseInsensitive) == 0) {
        font->SetSize(value.ToDouble());
    } else if (name.compare(u"Bold", Qt::CaseInsensitive) == 0) {
        font->SetBold(value.ToBool());
    } else if (name.compare(u"Italic", Qt::CaseInsensitive) == 0) {
        font->SetItalic(value.ToBool());
    } else if (name.compare(u"Underline", Qt::CaseInsensitive) == 0) {
        font->SetUnderline(value.ToBool());
    } else if (name.compare(u"Strikethrough", Qt::CaseInsensitive) == 0) {
        font->SetStrikethrough(value.ToBool());
    } else if (name.compare(u"Weight", Qt::CaseInsensitive) == 0) {
        font->SetWeight(value.ToInteger());
    } else if (name.compare(u"Charset", Qt::CaseInsensitive) == 0) {
        font->SetCharset(value.ToInteger());
    } else {
        throw Failure(FailureCode::NotSupported, "a font has no attribute '" + attribute + "'");
    }
}

// Sets the property; returns a notice when the control kept another value.
std::string RunSet(LedControl& control, const std::string& text)
{
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) {
        throw UsageError("--set " + text + ": expected NAME=VALUE");
    }
    const std::string name = text.substr(0, eq);
    const Variant value = ParseSetValue(text.substr(eq + 1));
    const auto dot = name.find('.');
    if (dot != std::string::npos) {
        if (QString::fromStdString(name.substr(0, dot)).compare(u"Font", Qt::CaseInsensitive) !=
            0) {
            throw Failure(FailureCode::NotSupported, "only Font has attributes");
        }
        SetFontAttribute(control, name.substr(dot + 1), value);
        return {};
    }
    const MemberInfo* member = control.FindMember(name);
    if (!member) {
        throw Failure(FailureCode::NotSupported, "no member named '" + name + "'");
    }
    const InvokeKind kind = member->Can(InvokeKind::PutRef) ? InvokeKind::PutRef : InvokeKind::Put;
    control.Invoke(member->id, kind, value);

    // Pictures and fonts are objects: what comes back need not be the one given.
    if (!member->Can(InvokeKind::Get) || member->type == VarType::Picture ||
        member->type == VarType::Font || member->type == VarType::Empty) {
        return {};
    }
    // The put accepted the value, so it converts to the property's type.
    const Variant asked = value.ConvertTo(member->type);
    const Variant kept = control.Invoke(member->id, InvokeKind::Get);
    if (kept == asked) {
        return {};
    }
    return std::string(member->name) + ": asked for " + text.substr(eq + 1) + ", kept " +
           SetText(kept);
}

}  // namespace

Variant ParseSetValue(const std::string& text)
{
    const QString t = QString::fromStdString(text);
    if (t.compare(u"True", Qt::CaseInsensitive) == 0) {
        return Variant::Boolean(true);
    }
    if (t.compare(u"False", Qt::CaseInsensitive) == 0) {
        return Variant::Boolean(false);
    }
    if (t == u"\"\"") {
        return Variant::String(QString());
    }
    if (t.startsWith(u'@')) {
        const QString path = t.mid(1);
        QImageReader reader(path);
        QImage image = reader.read();
        if (image.isNull()) {
            throw CommandError("cannot read picture '" + path.toStdString() +
                               "': " + reader.errorString().toStdString());
        }
        return Variant::Picture(MakePicture(std::move(image)));
    }
    static const QRegularExpression hex(QStringLiteral("^(0x|&H)([0-9A-Fa-f]{1,8})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?[0-9]*\\.[0-9]+([eE][+-]?[0-9]+)?$"));
    if (const auto m = hex.match(t); m.hasMatch()) {
        // Eight hex digits keep their bits: &HFFFFFFFF is -1, &H8000000F a system colour.
        return Variant::Long(std::int32_t(m.captured(2).toUInt(nullptr, 16)));
    }
    if (integer.match(t).hasMatch()) {
        bool ok = false;
        const int v = t.toInt(&ok);
        // Beyond 32 bits the number stays a number, so the property reports the overflow.
        return ok ? Variant::Long(v) : Variant::Double(t.toDouble());
    }
    if (decimal.match(t).hasMatch()) {
        return Variant::Double(t.toDouble());
    }
    return Variant::String(t);
}

void ScriptRecorder::OnEvent(const EventInfo& event, std::span<Variant> args)
{
    QJsonArray values;
    for (const Variant& arg : args) {
        values.append(json::FromVariant(arg, json::PictureForm::Size));
    }
    events.append(QJsonObject{{QStringLiteral("name"),
                               QString::fromUtf8(event.name.data(), qsizetype(event.name.size()))},
                              {QStringLiteral("args"), values}});
}

void ScriptRecorder::OnChanged(DispId id)
{
    const MemberInfo* member = object_.FindMember(id);
    notifications.append(
        id == kDispIdUnknown || !member
            ? QStringLiteral("*")
            : QString::fromUtf8(member->name.data(), qsizetype(member->name.size())));
}

std::vector<OptionSpec> ActionScript::ActionOptions()
{
    std::vector<OptionSpec> options;
    for (const char* name :
         {"--set", "--call", "--press", "--move", "--release", "--key", "--resize"}) {
        options.emplace_back(name, true, true);
    }
    options.emplace_back("--dblclick", false, true);
    return options;
}

ActionScript::ActionScript(const std::vector<std::pair<std::string, std::string>>& actions)
    : actions_(actions)
{}

void ActionScript::Run(HeadlessControl& led, std::ostream& notices, const std::string& prefix) const
{
    LedControl& control = led.Control();
    for (const auto& [option, value] : actions_) {
        const std::string where = option + (value.empty() ? "" : " " + value);
        try {
            if (option == "--set") {
                if (const std::string notice = RunSet(control, value); !notice.empty()) {
                    notices << prefix << notice << '\n';
                }
            } else if (option == "--call") {
                const MemberInfo* member = control.FindMember(value);
                if (!member || !member->Can(InvokeKind::Method)) {
                    throw Failure(FailureCode::NotSupported, "no method named '" + value + "'");
                }
                control.Invoke(member->id, InvokeKind::Method);
            } else if (option == "--press" || option == "--release" || option == "--move") {
                const auto n = ParseNumbers(option, value, option == "--move" ? 3 : 2);
                const std::int16_t button = n.size() > 2 ? Small(option, value, n[2]) : 1;
                const std::int16_t shift = n.size() > 3 ? Small(option, value, n[3]) : 0;
                const float x = float(n[0]);
                const float y = float(n[1]);
                if (option == "--press") {
                    control.OnMouseDown(button, shift, x, y);
                } else if (option == "--move") {
                    control.OnMouseMove(button, shift, x, y);
                } else {
                    control.OnMouseUp(button, shift, x, y);
                }
            } else if (option == "--dblclick") {
                control.OnDblClick();
            } else if (option == "--key") {
                double code = 0;
                const auto [end, error] =
                    std::from_chars(value.data(), value.data() + value.size(), code);
                if (error != std::errc() || end != value.data() + value.size()) {
                    throw UsageError(where + ": expected a key code");
                }
                const std::int16_t key = Small(option, value, code);
                control.OnKeyDown(key, 0);
                control.OnKeyPress(key);
                control.OnKeyUp(key, 0);
            } else if (option == "--resize") {
                const Size size = ParseSize(value, ImageSurface::kMaxSide);
                led.Site().SetClientSize(size.width, size.height);
            }
        } catch (const Failure& e) {
            // The control refused what the command line asked for.
            throw UsageError(where + ": " + e.what());
        }
    }
}

}  // namespace orv::tools
