#include "apps/tools/render_command.h"

#include "control/headless_control.h"
#include "platform/image_surface.h"
#include "apps/tools/action_script.h"
#include "apps/tools/bag_file.h"
#include "apps/tools/command_line.h"
#include "apps/tools/control_dump.h"
#include "apps/tools/image_output.h"

#include <QJsonDocument>

#include <optional>

namespace orv::tools {
namespace {

const std::string_view kUsage =
    "usage: orvled render [--bag FILE] [--size WxH] [--scale F] [ACTION ...] [--out FILE] "
    "[--dump]\n"
    "                     [--save-bag FILE]\n"
    "  A new or saved control (298x28 unless given), the actions in order, then its\n"
    "  picture in the format FILE's extension names (png, bmp, jpg, ppm ...), drawn at\n"
    "  F device pixels to a pixel (1 to 8; the picture is F times the size), its saved\n"
    "  properties and, with --dump, its properties, state and events as JSON on\n"
    "  standard output. A --set that the control refuses or changes is reported.\n"
    "  actions: --set NAME=VALUE  --call NAME  --press X,Y[,BUTTON[,SHIFT]]\n"
    "           --move X,Y,BUTTON[,SHIFT]  --release X,Y[,BUTTON[,SHIFT]]\n"
    "           --dblclick  --key CODE  --resize WxH\n";

CommandSpec Spec()
{
    CommandSpec spec{kUsage, ActionScript::ActionOptions()};
    for (const OptionSpec& option :
         {OptionSpec("--bag"), OptionSpec("--size"), OptionSpec("--scale"), OptionSpec("--out"),
          OptionSpec("--save-bag"), OptionSpec("--dump", false)}) {
        spec.options.push_back(option);
    }
    return spec;
}

}  // namespace

std::string RenderUsage() { return std::string(kUsage); }

int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& notices)
{
    const Options options(args, Spec());
    const ActionScript script(options.Sequence());
    Size size{298, 28};
    if (const auto text = options.Get("--size")) {
        size = ParseSize(*text, ImageSurface::kMaxSide);
    }
    double scale = 1.0;
    if (const auto text = options.Get("--scale")) {
        scale = ParseScale(*text, ImageSurface::kMaxRatio);
    }
    const std::optional<std::string> bagPath = options.Get("--bag");
    const std::optional<std::string> picture = options.Get("--out");
    const std::optional<std::string> saveBag = options.Get("--save-bag");
    if (picture) {
        OutputFormat(*picture);  // refused before anything is written
    }

    HeadlessControl led(size.width, size.height);
    led.Surface().SetDevicePixelRatio(scale);
    ScriptRecorder recorder(led.Control());
    led.Control().ConnectEvents(&recorder);
    led.Control().ConnectNotifications(&recorder);
    if (bagPath) {
        led.Control().ReadProperties(LoadBagArgument(*bagPath));
    } else {
        led.StartNew();
    }
    script.Run(led, notices, "orvled render: ");
    RequireDrawn(led.Control());

    // Outputs only once every action has succeeded.
    if (saveBag) {
        PropertyBag bag;
        led.Control().WriteProperties(bag);
        SaveBagArgument(bag, *saveBag);
    }
    if (picture) {
        WriteImage(led.Surface().image(), *picture);
    }
    if (options.Has("--dump")) {
        QJsonObject dump = DumpControl(led.Control());
        dump.insert(QStringLiteral("events"), recorder.events);
        dump.insert(QStringLiteral("notifications"), recorder.notifications);
        out << QJsonDocument(dump).toJson(QJsonDocument::Indented).toStdString();
    }
    led.Control().DisconnectEvents(&recorder);
    led.Control().DisconnectNotifications(&recorder);
    return 0;
}

}  // namespace orv::tools
