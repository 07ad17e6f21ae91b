#include "apps/tools/library_command.h"

#include "common/failure.h"
#include "control/headless_control.h"
#include "library/library_error.h"
#include "library/library_file.h"
#include "library/library_location.h"
#include "library/record_transfer.h"
#include "platform/json_value.h"
#include "apps/tools/bag_file.h"
#include "apps/tools/command_line.h"
#include "apps/tools/image_output.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <filesystem>
#include <optional>

namespace orv::tools {
namespace {

namespace fs = std::filesystem;

// The page's own messages, in the user's language.
std::string Message(const char* text)
{
    return QCoreApplication::translate("orv::tools::library", text).toStdString();
}

std::size_t ParseIndex(const std::string& text)
{
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw UsageError("invalid record number '" + text + "': expected 0, 1, 2 ...");
    }
    return index;
}

// Whether something is there: a name the system cannot look at (a loop of
// links, a folder that may not be read) counts as there, and the operation
// on it then says why it fails.
bool Exists(const fs::path& file)
{
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    return status.type() != fs::file_type::not_found;
}

// The existing library, checked to be one.
void RequireLibrary(const fs::path& library)
{
    if (!Exists(library)) {
        throw CommandError("'" + library.string() + "': no such file");
    }
    if (!VerifyHeader(library)) {
        throw CommandError("'" + library.string() + "' is not a library file");
    }
}

void RequireRecord(const fs::path& library, std::size_t index)
{
    const std::size_t count = ReadAllRecords(library).size();
    if (index >= count) {
        throw CommandError("'" + library.string() + "' has no record " + std::to_string(index) +
                           " (it holds " + std::to_string(count) + ")");
    }
}

// A control made from the bag, or a new one.
void StartControl(HeadlessControl& led, const std::optional<std::string>& bag)
{
    if (!bag) {
        led.StartNew();
        return;
    }
    led.Control().ReadProperties(LoadBagArgument(*bag));
}

LibraryRecord Capture(const Options& a)
{
    const std::string description = a.Get("--description").value_or("");
    if (description.empty()) {
        throw UsageError("--description: " +
                         Message(QT_TRANSLATE_NOOP("orv::tools::library", "描述不能为空！")));
    }
    HeadlessControl led(298, 28);
    StartControl(led, a.Get("--bag"));
    LibraryRecord record = CaptureControl(led.Control());
    record.Description = QString::fromStdString(description).toStdU16String();
    record.Notes = QString::fromStdString(a.Get("--notes").value_or("")).toStdU16String();
    return record;
}

// Colours in the bag's form, as their signed Long bits.
QJsonValue SettingJson(bool v) { return v; }
QJsonValue SettingJson(std::int16_t v) { return int(v); }
QJsonValue SettingJson(std::int32_t v) { return int(v); }
QJsonValue SettingJson(std::uint32_t v) { return json::FromColor(v); }

QJsonObject RecordJson(const LibraryRecord& r)
{
    const auto text = [](const std::u16string& s) { return QString::fromStdU16String(s); };
    QJsonArray ids;
    for (std::int32_t id : r.LedStyleIDs) {
        ids.append(id);
    }
    QJsonArray styles;
    for (const LibraryStyle& s : r.Styles) {
        styles.append(QJsonObject{{QStringLiteral("OnColor"), json::FromColor(s.OnColor)},
                                  {QStringLiteral("OffColor"), json::FromColor(s.OffColor)},
                                  {QStringLiteral("Shape"), s.Shape},
                                  {QStringLiteral("Library"), s.Library}});
    }
    QJsonArray captions;
    for (const auto& c : r.Captions) {
        captions.append(QJsonObject{{QStringLiteral("Text"), text(c.Text)},
                                    {QStringLiteral("FontID"), c.FontID},
                                    {QStringLiteral("X"), c.X},
                                    {QStringLiteral("Color"), json::FromColor(c.Color)},
                                    {QStringLiteral("Y"), c.Y}});
    }
    QJsonArray fonts;
    for (const LibraryFont& f : r.Fonts) {
        fonts.append(QJsonObject{{QStringLiteral("Bold"), f.Bold},
                                 {QStringLiteral("Italic"), f.Italic},
                                 {QStringLiteral("Name"), text(f.Name)},
                                 {QStringLiteral("Size"), f.Size},
                                 {QStringLiteral("Strikethrough"), f.Strikethrough},
                                 {QStringLiteral("Underline"), f.Underline},
                                 {QStringLiteral("Weight"), f.Weight}});
    }
    QJsonObject json{{QStringLiteral("LedNum"), r.LedNum},
                     {QStringLiteral("LedStyleIDs"), ids},
                     {QStringLiteral("StyleNum"), r.StyleNum},
                     {QStringLiteral("Styles"), styles},
                     {QStringLiteral("CaptionNum"), r.CaptionNum},
                     {QStringLiteral("Captions"), captions},
                     {QStringLiteral("FontNum"), r.FontNum},
                     {QStringLiteral("Fonts"), fonts},
                     {QStringLiteral("Notes"), text(r.Notes)},
                     {QStringLiteral("Description"), text(r.Description)},
                     {QStringLiteral("Reserved"), text(r.Reserved)}};
#define ORV_SETTING_JSON(Name, OrvType, CppT, Apply)                                               \
    json.insert(QStringLiteral(#Name), SettingJson(r.Name));
    ORV_RECORD_SETTINGS(ORV_SETTING_JSON)
#undef ORV_SETTING_JSON
    return json;
}

// Adds the record, creating a missing library.
void Append(const fs::path& library, const LibraryRecord& record)
{
    if (Exists(library)) {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(library, error);
        if (!error && size > 0 && !VerifyHeader(library)) {
            // Never append to a file that is not a library.
            throw CommandError("'" + library.string() + "' is not a library file");
        }
        AppendRecord(library, record);
    } else {
        CreateLibrary(library, record);
    }
}

// One operation: its usage (the first line is its synopsis), options and operands.
struct Verb {
    std::string_view name;
    CommandSpec spec;
    int (*run)(const Options& a, std::ostream& out);
};

int List(const Options& a, std::ostream& out)
{
    const fs::path library = a.Operands()[0];
    RequireLibrary(library);
    // Numbered, because show, modify, delete and apply take the number.
    std::size_t k = 0;
    for (const LibraryRecord& r : ReadAllRecords(library)) {
        out << k++ << '\t' << QString::fromStdU16String(r.Description).toStdString() << '\n';
    }
    return 0;
}

int Show(const Options& a, std::ostream& out)
{
    const fs::path library = a.Operands()[0];
    const std::size_t k = ParseIndex(a.Operands()[1]);
    RequireLibrary(library);
    RequireRecord(library, k);
    out << QJsonDocument(RecordJson(ReadRecord(library, k))).toJson().toStdString();
    return 0;
}

int Add(const Options& a, std::ostream&)
{
    Append(a.Operands()[0], Capture(a));
    return 0;
}

int Modify(const Options& a, std::ostream&)
{
    const fs::path library = a.Operands()[0];
    const std::size_t k = ParseIndex(a.Operands()[1]);
    const LibraryRecord record = Capture(a);
    RequireLibrary(library);
    RequireRecord(library, k);
    ReplaceRecord(library, k, record);
    return 0;
}

int Delete(const Options& a, std::ostream&)
{
    const fs::path library = a.Operands()[0];
    const std::size_t k = ParseIndex(a.Operands()[1]);
    RequireLibrary(library);
    RequireRecord(library, k);
    DeleteRecord(library, k);
    return 0;
}

int Apply(const Options& a, std::ostream&)
{
    const fs::path library = a.Operands()[0];
    const std::size_t k = ParseIndex(a.Operands()[1]);
    const std::string saveBag = a.Require("--save-bag");
    const std::optional<std::string> picture = a.Get("--out");
    if (picture) {
        OutputFormat(*picture);  // refused before anything is written
    }
    RequireLibrary(library);
    RequireRecord(library, k);
    const LibraryRecord record = ReadRecord(library, k);
    HeadlessControl led(298, 28);
    StartControl(led, a.Get("--bag"));
    ApplyToControl(led.Control(), record);
    RequireDrawn(led.Control());
    PropertyBag bag;
    led.Control().WriteProperties(bag);
    SaveBagArgument(bag, saveBag);
    if (picture) {
        WriteImage(led.Surface().image(), *picture);
    }
    return 0;
}

int Import(const Options& a, std::ostream&)
{
    const fs::path library = a.Operands()[0];
    const fs::path from = a.Operands()[1];
    if (IsSameFile(library, from)) {
        throw UsageError("'" + from.string() + "': " +
                         Message(QT_TRANSLATE_NOOP("orv::tools::library", "不能导入相同的库文件")));
    }
    RequireLibrary(from);
    if (Exists(library) && !VerifyHeader(library)) {
        throw CommandError("'" + library.string() + "' is not a library file");
    }
    // Read everything first: a bad record in FROM must not leave half an import.
    for (const LibraryRecord& r : ReadAllRecords(from)) {
        Append(library, r);
    }
    return 0;
}

int Export(const Options& a, std::ostream&)
{
    const fs::path target = a.Operands()[0];
    const fs::path library = DefaultLibraryLocation().LibraryPath;
    // The default library's folder may be out of reach (an unreadable home):
    // then the target cannot be it.
    std::error_code error;
    if (fs::exists(library, error) && IsSameFile(target, library)) {
        throw UsageError("'" + target.string() + "': " +
                         Message(QT_TRANSLATE_NOOP("orv::tools::library", "不能覆盖库文件！")));
    }
    // The page's save dialog asks before it replaces a file; the tool cannot ask.
    if (Exists(target) && !a.Has("--force")) {
        throw CommandError("'" + target.string() + "' exists; give --force to replace it");
    }
    CreateLibrary(target, Capture(a));
    return 0;
}

const std::vector<Verb>& Verbs()
{
    static const std::vector<Verb> verbs = {
        {"list",
         {"usage: orvled library list LIB.orv\n"
          "  each record's number (0, 1, 2 ...) and description, in file order\n",
          {},
          1,
          1},
         List},
        {"show",
         {"usage: orvled library show LIB.orv K\n"
          "  record K as JSON\n",
          {},
          2,
          2},
         Show},
        {"add",
         {"usage: orvled library add LIB.orv [--bag BAG] --description TEXT [--notes TEXT]\n"
          "  appends the configuration of the bag (or a new control); creates a missing library\n",
          {{"--bag"}, {"--description"}, {"--notes"}},
          1,
          1},
         Add},
        {"modify",
         {"usage: orvled library modify LIB.orv K [--bag BAG] --description TEXT [--notes TEXT]\n"
          "  replaces record K with the configuration of the bag (or a new control)\n",
          {{"--bag"}, {"--description"}, {"--notes"}},
          2,
          2},
         Modify},
        {"delete",
         {"usage: orvled library delete LIB.orv K\n"
          "  removes record K\n",
          {},
          2,
          2},
         Delete},
        {"apply",
         {"usage: orvled library apply LIB.orv K [--bag BAG] --save-bag OUT [--out FILE]\n"
          "  record K applied to the bag (or a new control), saved to OUT; its picture to FILE\n",
          {{"--bag"}, {"--save-bag"}, {"--out"}},
          2,
          2},
         Apply},
        {"import",
         {"usage: orvled library import LIB.orv FROM.orv\n"
          "  appends every record of FROM.orv; creates a missing library\n",
          {},
          2,
          2},
         Import},
        {"export",
         {"usage: orvled library export OUT.orv [--bag BAG] --description TEXT [--notes TEXT] "
          "[--force]\n"
          "  a new library holding one record; an existing OUT.orv only with --force\n",
          {{"--bag"}, {"--description"}, {"--notes"}, {"--force", false}},
          1,
          1},
         Export},
    };
    return verbs;
}

}  // namespace

std::string LibraryUsage()
{
    std::string usage =
        "usage: orvled library OPERATION ...   manage configuration library files\n";
    for (const Verb& verb : Verbs()) {
        usage += UsageEntry(verb.spec.usage);
    }
    return usage;
}

int RunLibrary(const std::vector<std::string>& args, std::ostream& out)
{
    const auto verb = std::find_if(Verbs().begin(), Verbs().end(), [&](const Verb& v) {
        return !args.empty() && v.name == args[0];
    });
    if (verb != Verbs().end()) {
        return verb->run(Options({args.begin() + 1, args.end()}, verb->spec), out);
    }
    // No operation named: help is about them all.
    [[maybe_unused]] const Options options(args, {LibraryUsage(), {}, 0, args.size()});
    if (args.empty()) {
        throw UsageError(
            "expected an operation: list, show, add, modify, delete, apply, import, export");
    }
    throw UsageError("unknown operation '" + args[0] +
                     "' (list, show, add, modify, delete, apply, import, export)");
}

}  // namespace orv::tools
