#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::tools {

// A mistake in the command line; main prints what() as one line and exits 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failure while doing the job (a file that cannot be read or written, say);
// main prints what() as one line and exits 1. Any other exception is a
// failure too.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "--help" or "-h" among a command's options: main prints the usage and exits 0.
class HelpRequest : public std::exception {
public:
    explicit HelpRequest(std::string_view usage) : usage_(usage) {}
    const char* what() const noexcept override { return "help requested"; }
    const std::string& Usage() const noexcept { return usage_; }

private:
    std::string usage_;
};

struct Size {
    int width = 0;
    int height = 0;
};

// A command's usage as an entry of a longer list: without "usage: ", every
// line indented by two spaces.
std::string UsageEntry(std::string_view usage);

// Reads "WxH" with both sides from 1 to `maxSide` pixels.
Size ParseSize(std::string_view text, int maxSide);

// Reads a device pixel ratio such as "2" or "1.25", from 1 to `maxScale`.
double ParseScale(std::string_view text, double maxScale);

// One option of a command: "--name value", or "--name" alone for a flag. A
// repeating option may be given any number of times; its occurrences are kept
// in command-line order together with those of the other repeating options.
struct OptionSpec {
    OptionSpec(std::string_view optionName, bool optionTakesValue = true,
               bool optionRepeats = false)
        : name(optionName), takesValue(optionTakesValue), repeats(optionRepeats)
    {}
    std::string_view name;
    bool takesValue;
    bool repeats;
};

// What one command accepts: its options, how many operands (words that are
// not options), and the usage text printed for --help.
struct CommandSpec {
    std::string_view usage;
    std::vector<OptionSpec> options;
    std::size_t minOperands = 0;
    std::size_t maxOperands = 0;
};

// The words after a command, read against its spec. Options start with "--";
// every other word is an operand. A value option followed by nothing or by
// another option of the command lacks its value. Throws HelpRequest when
// any word is "--help" or "-h", before looking for mistakes;
// throws UsageError for an unknown option, a missing value, a non-repeating
// option given twice or the wrong number of operands.
class Options {
public:
    Options(const std::vector<std::string>& args, const CommandSpec& spec);

    std::optional<std::string> Get(std::string_view name) const;
    std::string Require(std::string_view name) const;
    bool Has(std::string_view flag) const;
    const std::vector<std::string>& Operands() const noexcept { return operands_; }
    // The repeating options as given: (option, value); the value of a flag is empty.
    const std::vector<std::pair<std::string, std::string>>& Sequence() const noexcept
    {
        return sequence_;
    }

private:
    std::vector<std::pair<std::string, std::string>> values_;
    std::vector<std::pair<std::string, std::string>> sequence_;
    std::vector<std::string> operands_;
};

}  // namespace orv::tools
