#include "tools/render_command.h"

#include "control/headless_control.h"
#include "platform/image_surface.h"
#include "tools/command_line.h"
#include "tools/png_output.h"

namespace orv::tools {

int RunRender(const std::vector<std::string>& args)
{
    const Options options(args, {"--size", "--out"});
    const Size size = ParseSize(options.Require("--size"), ImageSurface::kMaxSide);
    const std::string out = options.Require("--out");

    HeadlessControl led(size.width, size.height);
    led.StartNew();
    WritePng(led.Surface().image(), out);
    return 0;
}

}  // namespace orv::tools
