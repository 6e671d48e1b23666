#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What a program tells the desktop, and its user, about itself.
struct ProgramInfo
{
    const char *name;    // "tilldesk"; also the WM_CLASS its desktop entry names
    const char *version; // "1.00"
    const char *appId;   // the reverse-DNS id its desktop entry is named after
    const char *summary; // one line for --help
};

// What the command line asks of a program that takes no arguments of its
// own: to run, or to answer --help or --version, or to refuse anything else,
// as any program with a manual page does.
struct CommandLine
{
    bool run = true;
    int exitStatus = 0;
    std::string standardOutput;
    std::string standardError;
};

// `arguments` leaves out the program's own name. `platformOptions` are the
// toolkit's options that take one value each and are left for it to read.
CommandLine readCommandLine(const ProgramInfo &program, std::span<const std::string_view> arguments,
                            std::span<const std::string_view> platformOptions);

// Writes what the command line says to write, UTF-8 on the C streams: the
// answer to --help or --version on `output`, a refusal on `error`; gives
// the exit status. An answer that cannot be written (a full disk, a closed
// pipe) is a failure like any other: one line on `error`, and status 1.
int writeAnswer(const ProgramInfo &program, const CommandLine &commandLine, std::FILE *output = stdout,
                std::FILE *error = stderr);

// Reads the arguments and, when the program is not to run, writes its
// answer and gives the exit status.
std::optional<int> answerCommandLine(const ProgramInfo &program, std::span<const std::string_view> arguments,
                                     std::span<const std::string_view> platformOptions, std::FILE *output = stdout,
                                     std::FILE *error = stderr);
