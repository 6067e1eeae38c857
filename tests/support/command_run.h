#pragma once
// A subcommand of the executable run in the test's process, as main runs it: the arguments are
// parsed by a fresh command line with that one subcommand, and standard output and error are
// captured.

#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace Testing {

struct CommandRun {
    int exitCode = 0;
    std::string output;  // standard output
    std::string errors;  // standard error
};

// add puts the subcommand on the app and is given the exit code the command sets; arguments
// start with the subcommand's name. A parse error gives the command line's own exit code.
CommandRun RunCommand(const std::function<void(CLI::App&, int&)>& add,
                      std::vector<std::string> arguments);

}  // namespace Testing
