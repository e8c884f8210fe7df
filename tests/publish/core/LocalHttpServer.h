#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A one-thread HTTP/1.0 server on 127.0.0.1 for the tests: it records each request whole and
// answers with what the handler returns (the reply body, status 200).
class LocalHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string headers; // raw header block
        std::string body;
        std::string Header(const std::string& name) const;
    };
    using Handler = std::function<std::string(const Request&)>;

    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer();
    int Port() const { return m_port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    std::vector<Request> Requests();
    // Closes the connection after reading this many body bytes of the n-th request (0-based).
    void DropDuringBody(int requestIndex) { m_dropIndex = requestIndex; }

private:
    void Serve();
    Handler m_handler;
    int m_listen = -1;
    int m_port = 0;
    int m_dropIndex = -1;
    bool m_stop = false;
    std::mutex m_mutex;
    std::vector<Request> m_requests;
    std::thread m_thread;
};
