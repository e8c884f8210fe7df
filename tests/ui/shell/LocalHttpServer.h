#pragma once
#include <atomic>
#include <string>
#include <thread>

// A one-route HTTP server on 127.0.0.1 for tests: every request gets the configured answer,
// after an optional delay. Stops and joins in its destructor.
class LocalHttpServer {
public:
    LocalHttpServer(int status, std::string body, int delayMs = 0);
    ~LocalHttpServer();

    int Port() const { return m_port; }
    std::string Url(const std::string& path) const;
    int Requests() const { return m_requests.load(); }
    // Answers sent so far; a delayed answer still waiting is not counted.
    int Replies() const { return m_replies.load(); }

    // A port on 127.0.0.1 that nothing listens on.
    static int ClosedPort();

private:
    void Serve();

    int m_status;
    std::string m_body;
    int m_delayMs;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::atomic<int> m_replies{0};
    std::thread m_thread;
};
