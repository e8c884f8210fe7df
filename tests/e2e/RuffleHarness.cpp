/*
 * Turns a request to play a movie into one JSON line for a long-lived node process, and the lines
 * that come back into a RuffleRunResult. Callers share a single Harness, which starts the process
 * on the first run. A call registers an entry in m_runs, writes its request and sleeps; a reader
 * thread sorts the answers by run id into the entries and wakes the sleepers. The caller then
 * takes its entry out and parses the collected text. The entry must exist before the request is
 * written, and m_mutex guards what callers and reader share.
 */
#include "RuffleHarness.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Undoes the escaping that keeps a record on one line: backslash and n become a line feed,
// backslash and r a carriage return, and a backslash before any other character yields that
// character. A lone backslash at the very end is kept as it is.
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
        // A line without a space is all kind and no rest, since substr with npos takes the whole
        // line.
        const auto space = line.find(' ');
        const std::string kind = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (kind == "TRACE") {
            result.traces.push_back(Unescape(rest));
        } else if (kind == "FSCOMMAND") {
            // The raw tab parts command from argument and is looked for before unescaping. Without
            // a tab the argument is empty.
            const auto tab = rest.find('\t');
            result.fscommands.emplace_back(Unescape(rest.substr(0, tab)),
                                           tab == std::string::npos ? std::string() : Unescape(rest.substr(tab + 1)));
        } else if (kind == "ERROR") {
            result.errors.push_back(Unescape(rest));
        } else if (kind == "SHOT") {
            result.shots.push_back(rest);
        } else if (kind == "SCREENSHOT") {
            result.screenshot = rest;
        } else if (kind == "STATUS") {
            result.status = rest;
            // Only a status that begins with "failed" clears the flag; "timeout" still counts as a
            // harness that worked.
            result.harnessOk = rest.rfind("failed", 0) != 0;
        }
    }
}

// The script's bound for loading a movie (its --load-timeout default).
constexpr int kLoadSeconds = 180;

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// One harness process (node with one Chromium) for the whole test binary: starting the browser
// is the slow part, so every run after the first only opens a page in it. Runs may overlap.
class Harness {
public:
    // The static local is built by the first caller, with concurrent first calls serialised by the
    // language, and destroyed at normal program exit, when the destructor shuts the process down.
    static Harness& Get()
    {
        static Harness harness;
        return harness;
    }

    // Blocks the calling thread until its run has ended, the process is gone or the backstop has
    // passed. Failures are reported through result.status, with harnessOk false.
    RuffleRunResult Run(const std::string& swfPath, const RuffleRunOptions& options)
    {
        RuffleRunResult result;
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!Start(result.status))
            return result;
        const int id = ++m_lastId;
        // Creates the entry before the request goes out; otherwise Read could get an answer for an
        // id it does not know and drop it.
        m_runs[id];
        std::string request = "{\"id\":" + std::to_string(id) + ",\"swf\":" + JsonString(swfPath) +
                              ",\"timeout\":" + std::to_string(options.timeoutSeconds);
        if (!options.untilTrace.empty())
            request += ",\"until\":" + JsonString(options.untilTrace);
        if (!options.screenshotPath.empty())
            request += ",\"screenshot\":" + JsonString(options.screenshotPath);
        if (options.scale != 1.0) {
            char scale[32];
            std::snprintf(scale, sizeof scale, "%.4f", options.scale);
            request += std::string(",\"scale\":") + scale;
        }
        if (!options.steps.empty()) {
            request += ",\"steps\":[";
            for (size_t i = 0; i < options.steps.size(); ++i)
                request += (i ? "," : "") + JsonString(options.steps[i]);
            request += "]";
        }
        request += "}\n";
        // The write can block on a full pipe, so it is done without m_mutex. Read needs that mutex
        // to keep emptying the other pipe, and holding it here could leave both processes waiting
        // on each other.
        lock.unlock();
        const bool sent = WriteAll(request);
        lock.lock();
        if (!sent) {
            m_runs.erase(id);
            result.status = "failed: cannot talk to the harness";
            return result;
        }
        // The script bounds each run itself (loading, then playing) from the moment its turn
        // comes; this backstop only catches a browser that hangs.
        const auto backstop = std::chrono::seconds(options.timeoutSeconds + kLoadSeconds + 120);
        bool ended = true;
        while (!m_runs[id].done && !m_exited) {
            if (!m_runs[id].started) {
                // No time limit applies while the run is still queued; only a STARTED line or the
                // end of the process gets it out of this wait.
                m_changed.wait(lock);
            } else if (m_changed.wait_until(lock, m_runs[id].startedAt + backstop) == std::cv_status::timeout) {
                // The last line may have arrived just as the wait timed out, so the state is
                // looked at once more before the run is called overdue.
                ended = m_runs[id].done || m_exited;
                break;
            }
        }
        // Takes the entry out of the map before parsing, so records that arrive later for this id
        // find no run and are ignored.
        Pending run = std::move(m_runs[id]);
        m_runs.erase(id);
        result.output = run.output;
        Parse(result);
        // Overrides whatever Parse found, because without a STATUS record the output is
        // incomplete.
        if (!run.done) {
            result.harnessOk = false;
            result.status = ended ? "failed: harness ended early" : "failed: harness did not end the run in time";
        } else if (result.status.empty()) {
            result.status = "failed: no status from harness";
        }
        return result;
    }

private:
    // What Read has gathered for one run. startedAt means something only once started is set, and
    // done is set by the STATUS record.
    struct Pending {
        std::string output;
        bool started = false;
        std::chrono::steady_clock::time_point startedAt;
        bool done = false;
    };

    ~Harness()
    {
        if (m_pid <= 0)
            return;
        // Closing its input lets the script finish the runs in flight and close the browser.
        close(m_input);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int status = 0;
        // Polls every 50 ms for up to 60 seconds, then kills the whole process group, hence the
        // negative pid, and reaps the child.
        while (waitpid(m_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                kill(-m_pid, SIGKILL);
                waitpid(m_pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (m_reader.joinable())
            m_reader.join();
    }

    // Must be called with m_mutex held, so that two first runs cannot start two processes. A
    // process that has ended is not started again: later runs fail with the last line it printed.
    // A failed spawn leaves m_pid at 0, and the next run tries again.
    bool Start(std::string& error)
    {
        if (m_pid > 0 && !m_exited)
            return true;
        if (m_exited) {
            error = "failed: the harness ended: " + m_lastLine;
            return false;
        }
        const std::string script = VI_RUFFLE_RUN_SCRIPT;
        const std::string modules = script.substr(0, script.rfind('/')) + "/node_modules/playwright-core";
        if (access(modules.c_str(), R_OK) != 0) {
            error = "failed: " + modules + " is missing; run scripts/install-deps";
            return false;
        }
        std::vector<std::string> args = {"node", script, "--serve"};
        std::vector<char*> argv;
        // argv points into the strings of args, so args must not change or go away before the
        // spawn. The environment below is built the same way.
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);

        int out[2];
        int in[2];
        // Close-on-exec keeps the raw pipe ends out of the child, which gets just the two
        // duplicates made below. If it inherited the write end of its own input, closing m_input
        // would never show it an end of file.
        if (pipe2(out, O_CLOEXEC) != 0)
            return error = "failed: no pipe", false;
        if (pipe2(in, O_CLOEXEC) != 0) {
            close(out[0]);
            close(out[1]);
            return error = "failed: no pipe", false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        // Its own process group, so that a hung harness can be ended with the browser.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        // Chromium and Ruffle need a real locale (C.UTF-8 gives Ruffle an invalid language tag).
        std::vector<std::string> environment = {"LANG=en_US.UTF-8"};
        for (char** entry = environ; *entry; ++entry) {
            // LC_ALL is dropped as well because it would take precedence over LANG.
            if (std::strncmp(*entry, "LANG=", 5) != 0 && std::strncmp(*entry, "LC_ALL=", 7) != 0)
                environment.emplace_back(*entry);
        }
        std::vector<char*> envp;
        for (auto& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        const int spawned = posix_spawnp(&m_pid, "node", &actions, &attributes, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        // The parent gives up the child's ends; with out[1] still open here, Read would never see
        // end of file.
        close(out[1]);
        close(in[0]);
        if (spawned != 0) {
            close(out[0]);
            close(in[1]);
            m_pid = 0;
            return error = "failed: cannot start node", false;
        }
        m_input = in[1];
        // A harness that dies must not take the test binary with it.
        std::signal(SIGPIPE, SIG_IGN);
        m_reader = std::thread([this, fd = out[0]] { Read(fd); });
        return true;
    }

    bool WriteAll(const std::string& text)
    {
        // One writer at a time, so that the request lines of overlapping runs are not mixed. The
        // loop is needed because write may accept only part of the text.
        std::lock_guard<std::mutex> lock(m_writeMutex);
        std::size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = write(m_input, text.data() + written, text.size() - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            written += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Hands every "<id> <record>" line to its run; a STATUS record ends the run.
    void Read(int fd)
    {
        std::string pending;
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            pending.append(buffer, static_cast<std::size_t>(got));
            std::size_t start = 0;
            std::lock_guard<std::mutex> lock(m_mutex);
            // Handles the complete lines and leaves a partial one in pending: after "7 TRA" the
            // rest has to come with the next read.
            for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
                const std::string line = pending.substr(start, end - start);
                m_lastLine = line;
                const auto space = line.find(' ');
                // atoi gives 0 for a line that does not begin with a number, and ids start at 1,
                // so such a line reaches no run. It is still kept in m_lastLine for the error
                // message.
                const int id = std::atoi(line.substr(0, space).c_str());
                const auto run = m_runs.find(id);
                if (run == m_runs.end() || space == std::string::npos)
                    continue;
                if (line.compare(space + 1, std::string::npos, "STARTED") == 0) {
                    run->second.started = true;
                    run->second.startedAt = std::chrono::steady_clock::now();
                    continue;
                }
                run->second.output += line.substr(space + 1) + "\n";
                if (line.compare(space + 1, 7, "STATUS ") == 0)
                    run->second.done = true;
            }
            pending.erase(0, start);
            m_changed.notify_all();
        }
        close(fd);
        std::lock_guard<std::mutex> lock(m_mutex);
        // Wakes the runs that would otherwise wait forever for a process that has closed its
        // output.
        m_exited = true;
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::mutex m_writeMutex;
    std::condition_variable m_changed;
    std::map<int, Pending> m_runs;
    int m_lastId = 0;
    // Also the id of the child's process group; 0 while nothing has been started.
    pid_t m_pid = 0;
    int m_input = -1;
    bool m_exited = false;
    std::string m_lastLine;
    std::thread m_reader;
};

} // namespace

RuffleRunResult RunInRuffle(const std::string& swfPath, const RuffleRunOptions& options)
{
    return Harness::Get().Run(swfPath, options);
}
