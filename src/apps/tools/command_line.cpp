#include "apps/tools/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace orv::tools {
namespace {

int ParseSide(std::string_view text, std::string_view whole, int maxSide)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > maxSide) {
        throw UsageError("invalid size '" + std::string(whole) +
                         "': expected WxH with sides from 1 to " + std::to_string(maxSide));
    }
    return value;
}

}  // namespace

std::string UsageEntry(std::string_view usage)
{
    if (usage.starts_with("usage: ")) {
        usage.remove_prefix(std::string_view("usage: ").size());
    }
    std::string entry;
    for (std::size_t start = 0; start < usage.size();) {
        const std::size_t end = std::min(usage.find('\n', start), usage.size());
        entry += "  ";
        entry += usage.substr(start, end - start);
        entry += '\n';
        start = end + 1;
    }
    return entry;
}

Size ParseSize(std::string_view text, int maxSide)
{
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        throw UsageError("invalid size '" + std::string(text) + "': expected WxH, such as 298x28");
    }
    return {ParseSide(text.substr(0, x), text, maxSide),
            ParseSide(text.substr(x + 1), text, maxSide)};
}

double ParseScale(std::string_view text, double maxScale)
{
    // Digits with at most one point; no sign, exponent or spaces.
    const std::string word(text);
    const bool plain = !word.empty() &&
                       word.find_first_not_of("0123456789.") == std::string::npos &&
                       std::count(word.begin(), word.end(), '.') <= 1 && word != ".";
    double value = 0.0;
    if (plain) {
        value = std::strtod(word.c_str(), nullptr);
    }
    if (!plain || !(value >= 1.0 && value <= maxScale)) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g", maxScale);
        throw UsageError("invalid scale '" + word + "': expected a number from 1 to " + limit +
                         ", such as 1.5");
    }
    return value;
}

namespace {

const OptionSpec* Find(const std::vector<OptionSpec>& options, std::string_view word)
{
    const auto it = std::find_if(options.begin(), options.end(),
                                 [&](const OptionSpec& o) { return o.name == word; });
    return it == options.end() ? nullptr : &*it;
}

bool IsHelp(std::string_view word) { return word == "--help" || word == "-h"; }

}  // namespace

Options::Options(const std::vector<std::string>& args, const CommandSpec& spec)
{
    // Help first, wherever it stands: a mistake elsewhere must not hide the usage.
    if (std::any_of(args.begin(), args.end(),
                    [](const std::string& word) { return IsHelp(word); })) {
        throw HelpRequest(spec.usage);
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (!word.starts_with("--")) {
            operands_.push_back(word);
            continue;
        }
        const OptionSpec* option = Find(spec.options, word);
        if (!option) {
            throw UsageError("unknown option '" + word + "'");
        }
        std::string value;
        if (option->takesValue) {
            // A following option is a forgotten value, not the value.
            if (i + 1 >= args.size() || Find(spec.options, args[i + 1])) {
                throw UsageError("option '" + word + "' needs a value");
            }
            value = args[++i];
        }
        if (option->repeats) {
            sequence_.emplace_back(word, std::move(value));
            continue;
        }
        if (Has(word)) {
            throw UsageError("option '" + word + "' given twice");
        }
        values_.emplace_back(word, std::move(value));
    }
    if (operands_.size() < spec.minOperands || operands_.size() > spec.maxOperands) {
        const std::string_view synopsis = spec.usage.substr(0, spec.usage.find('\n'));
        if (operands_.size() > spec.maxOperands) {
            throw UsageError("unexpected argument '" + operands_[spec.maxOperands] + "'; " +
                             std::string(synopsis));
        }
        throw UsageError("missing arguments; " + std::string(synopsis));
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

bool Options::Has(std::string_view flag) const
{
    return std::any_of(values_.begin(), values_.end(),
                       [&](const auto& entry) { return entry.first == flag; });
}

std::string Options::Require(std::string_view name) const
{
    if (auto value = Get(name)) {
        return *value;
    }
    throw UsageError("missing option '" + std::string(name) + "'");
}

}  // namespace orv::tools
