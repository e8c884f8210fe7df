#pragma once
#include <atomic>
#include <string>
#include <thread>

// A server on 127.0.0.1 that answers every connection the same bad way, for tests of the
// client's limits. One thread; every connection is served until the client gives up or the
// server ends.
class MisbehavingHttpServer {
public:
    enum class Mode {
        kSilent,      // accepts, reads the request head, then neither reads nor answers
        kTrickle,     // sends a reply one byte at a time, slowly, forever
        kEndless,     // sends a 200 reply whose body never ends, as fast as it can
        kReset,       // reads the request head, then resets the connection
        kErrorWith601 // status 500 with a body that looks like the album service's success
    };

    explicit MisbehavingHttpServer(Mode mode);
    ~MisbehavingHttpServer();
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    // Connections accepted so far.
    int Connections() const { return m_connections; }

private:
    void Serve();
    void Handle(int connection);
    Mode m_mode;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::thread m_thread;
};
