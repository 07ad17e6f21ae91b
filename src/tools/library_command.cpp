#include "tools/library_command.h"

#include "common/failure.h"
#include "control/headless_control.h"
#include "library/library_error.h"
#include "library/library_file.h"
#include "library/library_location.h"
#include "library/record_transfer.h"
#include "tools/command_line.h"
#include "tools/png_output.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <filesystem>
#include <optional>

namespace orv::tools {
namespace {

namespace fs = std::filesystem;

// The page's own message for an empty description.
const char* const kEmptyDescription = "描述不能为空！";

struct Arguments {
    std::vector<std::string> positional;
    std::optional<std::string> bag;
    std::optional<std::string> description;
    std::optional<std::string> notes;
    std::optional<std::string> saveBag;
    std::optional<std::string> out;
};

Arguments Parse(const std::vector<std::string>& args, const std::vector<std::string_view>& allowed)
{
    Arguments a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (!word.starts_with("--")) {
            a.positional.push_back(word);
            continue;
        }
        if (std::find(allowed.begin(), allowed.end(), word) == allowed.end()) {
            throw UsageError("unknown option '" + word + "'");
        }
        if (i + 1 >= args.size()) {
            throw UsageError("option '" + word + "' needs a value");
        }
        std::optional<std::string>& slot = word == "--bag"           ? a.bag
                                           : word == "--description" ? a.description
                                           : word == "--notes"       ? a.notes
                                           : word == "--save-bag"    ? a.saveBag
                                                                     : a.out;
        if (slot) {
            throw UsageError("option '" + word + "' given twice");
        }
        slot = args[++i];
    }
    return a;
}

void ExpectPositional(const Arguments& a, std::size_t count, const char* usage)
{
    if (a.positional.size() != count) {
        throw UsageError(std::string("expected ") + usage);
    }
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

// The existing library, checked to be one.
void RequireLibrary(const fs::path& library)
{
    if (!fs::exists(library)) {
        throw UsageError("'" + library.string() + "': no such file");
    }
    if (!VerifyHeader(library)) {
        throw UsageError("'" + library.string() + "' is not a library file");
    }
}

void RequireRecord(const fs::path& library, std::size_t index)
{
    const std::size_t count = ReadAllRecords(library).size();
    if (index >= count) {
        throw UsageError("'" + library.string() + "' has no record " + std::to_string(index) + " (it holds " +
                         std::to_string(count) + ")");
    }
}

// A control made from the bag, or a new one.
void StartControl(HeadlessControl& led, const std::optional<std::string>& bag)
{
    if (!bag) {
        led.StartNew();
        return;
    }
    try {
        led.Control().ReadProperties(PropertyBag::Load(*bag));
    } catch (const BagError& e) {
        throw UsageError(e.what());
    }
}

LibraryRecord Capture(const Arguments& a)
{
    if (!a.description || a.description->empty()) {
        throw UsageError(std::string("--description: ") + kEmptyDescription);
    }
    HeadlessControl led(298, 28);
    StartControl(led, a.bag);
    LibraryRecord record = CaptureControl(led.Control());
    record.Description = QString::fromStdString(*a.description).toStdU16String();
    record.Notes = QString::fromStdString(a.notes.value_or("")).toStdU16String();
    return record;
}

QJsonObject RecordJson(const LibraryRecord& r)
{
    const auto text = [](const std::u16string& s) { return QString::fromStdU16String(s); };
    QJsonArray ids;
    for (std::int32_t id : r.LedStyleIDs) {
        ids.append(id);
    }
    QJsonArray styles;
    for (const LibraryStyle& s : r.Styles) {
        styles.append(QJsonObject{{QStringLiteral("OnColor"), double(s.OnColor)},
                                  {QStringLiteral("OffColor"), double(s.OffColor)},
                                  {QStringLiteral("Shape"), s.Shape},
                                  {QStringLiteral("Library"), s.Library}});
    }
    QJsonArray captions;
    for (const auto& c : r.Captions) {
        captions.append(QJsonObject{{QStringLiteral("Text"), text(c.Text)},
                                    {QStringLiteral("FontID"), c.FontID},
                                    {QStringLiteral("X"), c.X},
                                    {QStringLiteral("Color"), double(c.Color)},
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
    return {{QStringLiteral("BackColor"), double(r.BackColor)},
            {QStringLiteral("Enabled"), r.Enabled},
            {QStringLiteral("MousePointer"), r.MousePointer},
            {QStringLiteral("AutoRedraw"), r.AutoRedraw},
            {QStringLiteral("LedHeight"), r.LedHeight},
            {QStringLiteral("LedWidth"), r.LedWidth},
            {QStringLiteral("LedSeparation"), r.LedSeparation},
            {QStringLiteral("MouseControl"), r.MouseControl},
            {QStringLiteral("Orientation"), r.Orientation},
            {QStringLiteral("Direction"), r.Direction},
            {QStringLiteral("PosX"), r.PosX},
            {QStringLiteral("PosY"), r.PosY},
            {QStringLiteral("SizeMode"), r.SizeMode},
            {QStringLiteral("ValueMode"), r.ValueMode},
            {QStringLiteral("Value"), r.Value},
            {QStringLiteral("BorderWidth"), r.BorderWidth},
            {QStringLiteral("BorderColor"), double(r.BorderColor)},
            {QStringLiteral("BorderLight"), double(r.BorderLight)},
            {QStringLiteral("BorderShadow"), double(r.BorderShadow)},
            {QStringLiteral("InLineStyle"), r.InLineStyle},
            {QStringLiteral("OutLineStyle"), r.OutLineStyle},
            {QStringLiteral("OutLineWidth"), r.OutLineWidth},
            {QStringLiteral("InLineWidth"), r.InLineWidth},
            {QStringLiteral("LedNum"), r.LedNum},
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
}

// Adds the record, creating a missing library.
void Append(const fs::path& library, const LibraryRecord& record)
{
    if (fs::exists(library)) {
        if (fs::file_size(library) > 0 && !VerifyHeader(library)) {
            // Never append to a file that is not a library.
            throw UsageError("'" + library.string() + "' is not a library file");
        }
        AppendRecord(library, record);
    } else {
        CreateLibrary(library, record);
    }
}

int Run(const std::string& operation, const std::vector<std::string>& rest, std::ostream& out)
{
    if (operation == "list") {
        const Arguments a = Parse(rest, {});
        ExpectPositional(a, 1, "library list LIB.orv");
        RequireLibrary(a.positional[0]);
        for (const LibraryRecord& r : ReadAllRecords(a.positional[0])) {
            out << QString::fromStdU16String(r.Description).toStdString() << '\n';
        }
        return 0;
    }
    if (operation == "show") {
        const Arguments a = Parse(rest, {});
        ExpectPositional(a, 2, "library show LIB.orv K");
        const std::size_t k = ParseIndex(a.positional[1]);
        RequireLibrary(a.positional[0]);
        RequireRecord(a.positional[0], k);
        out << QJsonDocument(RecordJson(ReadRecord(a.positional[0], k))).toJson().toStdString();
        return 0;
    }
    if (operation == "add") {
        const Arguments a = Parse(rest, {"--bag", "--description", "--notes"});
        ExpectPositional(a, 1, "library add LIB.orv --bag BAG --description TEXT [--notes TEXT]");
        Append(a.positional[0], Capture(a));
        return 0;
    }
    if (operation == "modify") {
        const Arguments a = Parse(rest, {"--bag", "--description", "--notes"});
        ExpectPositional(a, 2, "library modify LIB.orv K --bag BAG --description TEXT [--notes TEXT]");
        const std::size_t k = ParseIndex(a.positional[1]);
        const LibraryRecord record = Capture(a);
        RequireLibrary(a.positional[0]);
        RequireRecord(a.positional[0], k);
        ReplaceRecord(a.positional[0], k, record);
        return 0;
    }
    if (operation == "delete") {
        const Arguments a = Parse(rest, {});
        ExpectPositional(a, 2, "library delete LIB.orv K");
        const std::size_t k = ParseIndex(a.positional[1]);
        RequireLibrary(a.positional[0]);
        RequireRecord(a.positional[0], k);
        DeleteRecord(a.positional[0], k);
        return 0;
    }
    if (operation == "apply") {
        const Arguments a = Parse(rest, {"--bag", "--save-bag", "--out"});
        ExpectPositional(a, 2, "library apply LIB.orv K [--bag BAG] --save-bag OUT [--out FILE.png]");
        if (!a.saveBag) {
            throw UsageError("missing option '--save-bag'");
        }
        const std::size_t k = ParseIndex(a.positional[1]);
        RequireLibrary(a.positional[0]);
        RequireRecord(a.positional[0], k);
        const LibraryRecord record = ReadRecord(a.positional[0], k);
        HeadlessControl led(298, 28);
        StartControl(led, a.bag);
        ApplyToControl(led.Control(), record);
        PropertyBag bag;
        led.Control().WriteProperties(bag);
        try {
            bag.Save(*a.saveBag);
        } catch (const BagError& e) {
            throw UsageError(e.what());
        }
        if (a.out) {
            WritePng(led.Surface().image(), *a.out);
        }
        return 0;
    }
    if (operation == "import") {
        const Arguments a = Parse(rest, {});
        ExpectPositional(a, 2, "library import LIB.orv FROM.orv");
        const fs::path library = a.positional[0];
        const fs::path from = a.positional[1];
        if (IsSameFile(library, from)) {
            throw UsageError("'" + from.string() + "': 不能导入相同的库文件");
        }
        RequireLibrary(from);
        if (fs::exists(library) && !VerifyHeader(library)) {
            throw UsageError("'" + library.string() + "' is not a library file");
        }
        // Read everything first: a bad record in FROM must not leave half an import.
        for (const LibraryRecord& r : ReadAllRecords(from)) {
            Append(library, r);
        }
        return 0;
    }
    if (operation == "export") {
        const Arguments a = Parse(rest, {"--bag", "--description", "--notes"});
        ExpectPositional(a, 1, "library export OUT.orv --bag BAG --description TEXT [--notes TEXT]");
        const fs::path target = a.positional[0];
        const LibraryRecord record = Capture(a);
        const fs::path library = DefaultLibraryLocation().LibraryPath;
        if (fs::exists(library) && IsSameFile(target, library)) {
            throw UsageError("'" + target.string() + "': 不能覆盖库文件！");
        }
        CreateLibrary(target, record);
        return 0;
    }
    throw UsageError("unknown operation '" + operation + "' (list, show, add, modify, delete, apply, import, export)");
}

}  // namespace

int RunLibrary(const std::vector<std::string>& args, std::ostream& out)
{
    if (args.empty()) {
        throw UsageError("expected an operation: list, show, add, modify, delete, apply, import, export");
    }
    try {
        return Run(args[0], {args.begin() + 1, args.end()}, out);
    } catch (const LibraryError& e) {
        throw UsageError(e.what());
    } catch (const std::filesystem::filesystem_error& e) {
        throw UsageError(e.what());
    } catch (const Failure& e) {
        throw UsageError(e.what());
    }
}

}  // namespace orv::tools
