#include "apps/tools/command_line.h"
#include "apps/tools/design_command.h"
#include "apps/tools/gallery_command.h"
#include "apps/tools/library_command.h"
#include "apps/tools/members_command.h"
#include "apps/tools/render_command.h"
#include "apps/tools/stream_messages.h"
#include "platform/translation.h"

#include <QGuiApplication>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string Overview()
{
    return "usage: orvled COMMAND [options]    ('orvled COMMAND --help' for one command)\n"
           "       orvled --version\n" +
           orv::tools::UsageEntry(orv::tools::RenderUsage()) +
           orv::tools::UsageEntry(orv::tools::MembersUsage()) +
           orv::tools::UsageEntry(orv::tools::LibraryUsage()) +
           orv::tools::UsageEntry(orv::tools::GalleryUsage()) +
           orv::tools::UsageEntry(orv::tools::DesignUsage()) +
           "Errors are one line on standard error; the exit status is 2 for a mistake in the\n"
           "command line and 1 for a failure doing the job.\n";
}

// Qt's own chatter (a missing runtime folder, font fallbacks) would break the
// rule that a failure is one line on standard error; only its critical
// messages get through.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << message.toStdString() << '\n';
    }
}

int RunHeadless(const std::string& command, const std::vector<std::string>& args, int argc,
                char** argv)
{
    // The tool draws off screen; it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    orv::translation::InstallHostTranslations(orv::translation::UserLanguage());
    // No box can be shown here: what the control would say in one goes to stderr.
    orv::tools::StreamMessages messages(std::cerr, "orvled " + command + ": ");
    const orv::services::Scoped<orv::MessageBoxService> messagesInstalled(messages);
    if (command == "render") {
        return orv::tools::RunRender(args, std::cout, std::cerr);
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
}

}  // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(QuietMessages);
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty()) {
        std::cerr << "orvled: expected a command (try 'orvled --help')\n";
        return 2;
    }
    if (words[0] == "--help" || words[0] == "-h") {
        std::cout << Overview();
        return 0;
    }
    if (words[0] == "--version") {
        std::cout << "orvled " ORVLED_VERSION "\n";
        return 0;
    }
    const std::string& command = words[0];
    try {
        // The design host is a desktop window: it runs on the real display.
        if (command == "design") {
            return orv::tools::RunDesign(argc, argv);
        }
        return RunHeadless(command, {words.begin() + 1, words.end()}, argc, argv);
    } catch (const orv::tools::HelpRequest& help) {
        std::cout << help.Usage();
        return 0;
    } catch (const orv::tools::UsageError& e) {
        std::cerr << "orvled " << command << ": " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        // Library, file and any other failures while doing the job.
        std::cerr << "orvled " << command << ": " << e.what() << '\n';
        return 1;
    }
}
