/*
 * Reads a popen pipe to its end; closing it waits for the command, whose exit status is dropped.
 */
#include "support/CommandOutput.h"

#include <cstdio>
#include <memory>

std::string CommandOutput(const std::string& command)
{
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()))
        output += buffer;
    return output;
}
