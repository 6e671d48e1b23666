/*
 * Turns a program's arguments into a CommandLine, which holds an exit status and the text for the
 * two streams, and then writes that text. Reading touches no stream, so the decision is complete
 * before a byte goes out. Arguments are taken left to right, and the first that settles the matter
 * ends the reading; platform options are stepped over with their values.
 */
#include "commandline.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

std::string usage(const ProgramInfo &program)
{
    const std::string name = program.name;
    return "Usage: " + name + " [--help | --version]\n" + program.summary
           + "\nIt opens its window and takes no other argument.\n";
}

CommandLine refuse(const ProgramInfo &program, std::string why)
{
    const std::string name = program.name;
    return {false, 2, {}, name + ": " + why + "\nTry '" + name + " --help' for more information.\n"};
}

// An argument as the refusal shows it: quoted, and cut after 80 characters
// with an ellipsis, never inside a character's UTF-8 bytes, so that a
// pasted page does not come back whole.
std::string shown(std::string_view argument)
{
    constexpr std::size_t most = 80;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        const bool starts = (static_cast<unsigned char>(argument[i]) & 0xC0) != 0x80;
        // The count reaches 80 at the first byte of the 81st character, so 80 characters are kept
        // and a text of exactly 80 comes back whole. With 81 two-byte characters the cut falls at
        // byte 160.
        if (starts && characters++ == most)
            return "'" + std::string(argument.substr(0, i)) + "…'";
    }
    return "'" + std::string(argument) + "'";
}

} // namespace

CommandLine readCommandLine(const ProgramInfo &program, std::span<const std::string_view> arguments,
                            std::span<const std::string_view> platformOptions)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help")
            return {false, 0, usage(program), {}};
        if (argument == "--version")
            return {false, 0, std::string(program.name) + " " + program.version + "\n", {}};
        if (std::find(platformOptions.begin(), platformOptions.end(), argument) != platformOptions.end()) {
            // Steps onto the option's value, so a value that reads "--help" is not taken for a
            // request.
            if (++i == arguments.size())
                return refuse(program, "option " + shown(argument) + " needs a value");
            continue;
        }
        return refuse(program, "unknown argument " + shown(argument));
    }
    return {};
}

int writeAnswer(const ProgramInfo &program, const CommandLine &commandLine, std::FILE *output, std::FILE *error)
{
    if (!commandLine.standardOutput.empty()) {
        // A buffered write only fails once it is flushed.
        errno = 0;
        if (std::fputs(commandLine.standardOutput.c_str(), output) < 0 || std::fflush(output) != 0) {
            // Saved at once, since the fprintf below may itself change errno.
            const int why = errno;
            std::fprintf(error, "%s: cannot write to standard output: %s\n", program.name,
                         why ? std::strerror(why) : "write error");
            return 1;
        }
    }
    std::fputs(commandLine.standardError.c_str(), error);
    return commandLine.exitStatus;
}

std::optional<int> answerCommandLine(const ProgramInfo &program, std::span<const std::string_view> arguments,
                                     std::span<const std::string_view> platformOptions, std::FILE *output,
                                     std::FILE *error)
{
    const CommandLine commandLine = readCommandLine(program, arguments, platformOptions);
    // Nothing means carry on, which keeps it apart from status 0, the answer to --help.
    if (commandLine.run)
        return std::nullopt;
    return writeAnswer(program, commandLine, output, error);
}
