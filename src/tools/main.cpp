#include "tools/command_line.h"
#include "tools/gallery_command.h"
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
    "  render --size WxH --out FILE.png   draw a new control of that client size\n"
    "  gallery --out DIR [--zoom N]       draw a new control and three configured ones\n";

}  // namespace

int main(int argc, char** argv)
{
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
            return orv::tools::RunRender(args);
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
