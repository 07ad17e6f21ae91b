#include "tools/command_line.h"
#include "tools/design_command.h"
#include "tools/gallery_command.h"
#include "tools/library_command.h"
#include "tools/members_command.h"
#include "tools/render_command.h"

#include "common/failure.h"

#include <QGuiApplication>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: orvled <command> [options]\n"
    "  render [--bag FILE] [--size WxH] [ACTION ...] [--out FILE.png] [--dump] [--save-bag FILE]\n"
    "         a new or saved control (298x28 unless given), the actions in order, then its\n"
    "         picture, its saved properties and, with --dump, its properties, state and\n"
    "         events as JSON on standard output\n"
    "         actions: --set NAME=VALUE  --call NAME  --press X,Y[,BUTTON[,SHIFT]]\n"
    "                  --move X,Y,BUTTON[,SHIFT]  --release X,Y[,BUTTON[,SHIFT]]\n"
    "                  --dblclick  --key CODE  --resize WxH\n"
    "  members                            list the control's members and events\n"
    "  library list LIB.orv | show LIB.orv K | delete LIB.orv K | import LIB.orv FROM.orv\n"
    "          add LIB.orv [--bag BAG] --description TEXT [--notes TEXT]\n"
    "          modify LIB.orv K [--bag BAG] --description TEXT [--notes TEXT]\n"
    "          apply LIB.orv K [--bag BAG] --save-bag OUT [--out FILE.png]\n"
    "          export OUT.orv [--bag BAG] --description TEXT [--notes TEXT]\n"
    "                                     manage configuration library files\n"
    "  gallery --out DIR [--zoom N]       draw a new control and three configured ones\n"
    "  design [BAG]                       a window to edit a new or saved control on its\n"
    "                                     property pages and save its bag (needs a display)\n";

// Qt's own chatter (a missing runtime folder, font fallbacks) would break the
// rule that a failure is one line on standard error; only its critical
// messages get through.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << message.toStdString() << '\n';
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(QuietMessages);
    // The design host is a desktop window: it runs on the real display.
    if (argc >= 2 && std::string(argv[1]) == "design") {
        return orv::tools::RunDesign(argc, argv);
    }
    // The tool draws off screen; it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);

    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty() || words[0] == "--help" || words[0] == "-h") {
        std::cout << kUsage;
        return words.empty() ? 2 : 0;
    }
    const std::string& command = words[0];
    const std::vector<std::string> args(words.begin() + 1, words.end());
    try {
        if (command == "render") {
            return orv::tools::RunRender(args, std::cout);
        }
        if (command == "library") {
            return orv::tools::RunLibrary(args, std::cout);
        }
        if (command == "members") {
            return orv::tools::RunMembers(args, std::cout);
        }
        if (command == "gallery") {
            return orv::tools::RunGallery(args);
        }
        throw orv::tools::UsageError("unknown command '" + command + "' (try 'orvled --help')");
    } catch (const orv::tools::UsageError& e) {
        std::cerr << "orvled " << command << ": " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "orvled " << command << ": " << e.what() << '\n';
        return 1;
    }
}
