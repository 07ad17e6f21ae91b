#include "tools/render_command.h"

#include "control/headless_control.h"
#include "platform/image_surface.h"
#include "tools/action_script.h"
#include "tools/command_line.h"
#include "tools/control_dump.h"
#include "tools/png_output.h"

#include <QJsonDocument>

#include <optional>

namespace orv::tools {
namespace {

struct RenderRequest {
    Size size{298, 28};
    ActionScript script;
    std::optional<std::string> bag;
    std::optional<std::string> out;
    std::optional<std::string> saveBag;
    bool dump = false;
};

RenderRequest Parse(const std::vector<std::string>& args)
{
    RenderRequest request;
    bool sized = false;
    const auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size()) {
            throw UsageError("option '" + args[i] + "' needs a value");
        }
        return args[++i];
    };
    for (std::size_t i = 0; i < args.size();) {
        const std::string& word = args[i];
        if (ActionScript::IsAction(word)) {
            request.script.ParseAt(args, i);
            continue;
        }
        if (word == "--size") {
            if (sized) {
                throw UsageError("option '--size' given twice");
            }
            request.size = ParseSize(value(i), ImageSurface::kMaxSide);
            sized = true;
        } else if (word == "--out") {
            if (request.out) {
                throw UsageError("option '--out' given twice");
            }
            request.out = value(i);
        } else if (word == "--bag" || word == "--save-bag") {
            std::optional<std::string>& slot = word == "--bag" ? request.bag : request.saveBag;
            if (slot) {
                throw UsageError("option '" + word + "' given twice");
            }
            slot = value(i);
        } else if (word == "--dump") {
            request.dump = true;
        } else {
            throw UsageError("unknown option '" + word + "'");
        }
        ++i;
    }
    return request;
}

}  // namespace

int RunRender(const std::vector<std::string>& args, std::ostream& out)
{
    const RenderRequest request = Parse(args);

    HeadlessControl led(request.size.width, request.size.height);
    ScriptRecorder recorder(led.Control());
    led.Control().ConnectEvents(&recorder);
    led.Control().ConnectNotifications(&recorder);
    if (request.bag) {
        PropertyBag bag;
        try {
            bag = PropertyBag::Load(*request.bag);
        } catch (const BagError& e) {
            throw UsageError(std::string("--bag: ") + e.what());
        }
        led.Control().ReadProperties(bag);
    } else {
        led.StartNew();
    }
    request.script.Run(led);

    // Outputs only once every action has succeeded.
    if (request.saveBag) {
        PropertyBag bag;
        led.Control().WriteProperties(bag);
        try {
            bag.Save(*request.saveBag);
        } catch (const BagError& e) {
            throw CommandError(e.what());
        }
    }
    if (request.out) {
        WritePng(led.Surface().image(), *request.out);
    }
    if (request.dump) {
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
