#include "RuffleHarness.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string Unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

void Parse(RuffleRunResult& result)
{
    std::istringstream lines(result.output);
    std::string line;
    while (std::getline(lines, line)) {
        const auto space = line.find(' ');
        const std::string kind = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (kind == "TRACE") {
            result.traces.push_back(Unescape(rest));
        } else if (kind == "FSCOMMAND") {
            const auto tab = rest.find('\t');
            result.fscommands.emplace_back(Unescape(rest.substr(0, tab)),
                                           tab == std::string::npos ? std::string() : Unescape(rest.substr(tab + 1)));
        } else if (kind == "ERROR") {
            result.errors.push_back(Unescape(rest));
        } else if (kind == "SCREENSHOT") {
            result.screenshot = rest;
        } else if (kind == "STATUS") {
            result.status = rest;
            result.harnessOk = rest.rfind("failed", 0) != 0;
        }
    }
}

} // namespace

RuffleRunResult RunInRuffle(const std::string& swfPath, const RuffleRunOptions& options)
{
    RuffleRunResult result;
    const std::string script = VI_RUFFLE_RUN_SCRIPT;
    const std::string modules = script.substr(0, script.rfind('/')) + "/node_modules/playwright-core";
    if (access(modules.c_str(), R_OK) != 0) {
        result.status = "failed: " + modules + " is missing; run scripts/install-deps";
        return result;
    }
    std::vector<std::string> args = {"node",  VI_RUFFLE_RUN_SCRIPT, "--swf",
                                     swfPath, "--timeout",          std::to_string(options.timeoutSeconds)};
    if (!options.untilTrace.empty()) {
        args.insert(args.end(), {"--until", options.untilTrace});
    }
    if (!options.screenshotPath.empty()) {
        args.insert(args.end(), {"--screenshot", options.screenshotPath});
    }
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) {
        result.status = "failed: no pipe";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own process group, so that a run past its bound can be ended with the browser.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    // Chromium and Ruffle need a real locale (C.UTF-8 gives Ruffle an invalid language tag).
    std::vector<std::string> environment = {"LANG=en_US.UTF-8"};
    for (char** entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, "LANG=", 5) != 0 && std::strncmp(*entry, "LC_ALL=", 7) != 0) {
            environment.emplace_back(*entry);
        }
    }
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "node", &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        result.status = "failed: cannot start node";
        return result;
    }

    // The script bounds itself; this is the backstop should the browser hang on start or exit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds + 60);
    char buffer[4096];
    bool killed = false;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            kill(-pid, SIGKILL);
            killed = true;
            break;
        }
        pollfd entry{fds[0], POLLIN, 0};
        const int ready = poll(&entry, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        result.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {}
    Parse(result);
    if (killed) {
        result.harnessOk = false;
        result.status = "failed: harness did not end in time";
    } else if (result.status.empty()) {
        result.status = "failed: no status from harness";
    }
    return result;
}
