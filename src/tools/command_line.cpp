/*
 * Parses the tool's command-line text. ParseSize splits "WxH" at its first x or X and checks each
 * side through ParseSide. Options collects "--name value" pairs in the order given, rejecting
 * unknown, valueless or repeated names, and Get and Require read them back. Every bad input throws
 * UsageError quoting the offending text.
 */
#include "tools/command_line.h"

#include <algorithm>
#include <charconv>

namespace orv::tools {
namespace {

int ParseSide(std::string_view text, std::string_view whole, int maxSide)
{
    int value = 0;
    // from_chars takes no plus sign or leading space, so "+5" and " 5" fail here, and the end
    // check rejects "5px"; a minus sign parses but fails the lower bound of 1.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > maxSide) {
        throw UsageError("invalid size '" + std::string(whole) + "': expected WxH with sides from 1 to " +
                         std::to_string(maxSide));
    }
    return value;
}

}  // namespace

Size ParseSize(std::string_view text, int maxSide)
{
    // For "12x3x4" the split is at the first x, leaving "3x4" as the height, which ParseSide
    // rejects at its end check; "x28" gives an empty width, which fails to parse.
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        throw UsageError("invalid size '" + std::string(text) + "': expected WxH, such as 298x28");
    }
    return {ParseSide(text.substr(0, x), text, maxSide), ParseSide(text.substr(x + 1), text, maxSide)};
}

Options::Options(const std::vector<std::string>& args, const std::vector<std::string_view>& known)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            throw UsageError("unknown option '" + name + "'");
        }
        // The next word is always taken as the value, even one that starts with "--", so "--out
        // --scale" stores "--scale" as the folder.
        if (i + 1 >= args.size()) {
            throw UsageError("option '" + name + "' needs a value");
        }
        if (Get(name)) {
            throw UsageError("option '" + name + "' given twice");
        }
        values_.emplace_back(name, args[++i]);
    }
}

std::optional<std::string> Options::Get(std::string_view name) const
{
    for (const auto& [key, value] : values_) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

std::string Options::Require(std::string_view name) const
{
    if (auto value = Get(name)) {
        return *value;
    }
    throw UsageError("missing option '" + std::string(name) + "'");
}

}  // namespace orv::tools
