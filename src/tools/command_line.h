#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orv::tools {

// A mistake in the command line; main prints what() as one line and exits 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failure while doing the job (a file that cannot be written, say); main
// prints what() as one line and exits 1.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Size {
    int width = 0;
    int height = 0;
};

// Reads "WxH" with both sides from 1 to `maxSide` pixels.
Size ParseSize(std::string_view text, int maxSide);

// Options of the form "--name value", in any order. Unknown options, missing
// values and repeated options are usage errors.
class Options {
public:
    Options(const std::vector<std::string>& args, const std::vector<std::string_view>& known);

    std::optional<std::string> Get(std::string_view name) const;
    std::string Require(std::string_view name) const;

private:
    std::vector<std::pair<std::string, std::string>> values_;
};

}  // namespace orv::tools
