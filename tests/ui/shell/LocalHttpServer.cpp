/*
 * Answers HTTP requests on the loopback address from one worker thread. The constructor binds the
 * socket and learns its port before starting the thread, so Url() is usable at once. The
 * destructor sets m_stop, joins, and closes the listening socket last because Serve() uses it
 * until it returns. Clients are served in turn, so a delayed answer holds up those behind it.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace {

int ListenOnLoopback(int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("socket");
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The zeroed address leaves the port at 0, which asks the system for a free one; getsockname
    // reads back which it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0) {
        close(fd);
        throw std::runtime_error("bind");
    }
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

LocalHttpServer::LocalHttpServer(int status, std::string body, int delayMs)
    : m_status(status), m_body(std::move(body)), m_delayMs(delayMs)
{
    m_listen = ListenOnLoopback(m_port);
    m_thread = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    m_stop = true;
    m_thread.join();
    close(m_listen);
}

std::string LocalHttpServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

int LocalHttpServer::ClosedPort()
{
    int port = 0;
    close(ListenOnLoopback(port));
    return port;
}

void LocalHttpServer::Serve()
{
    while (!m_stop) {
        pollfd waiting{m_listen, POLLIN, 0};
        // The 50 ms limit lets an idle loop notice m_stop.
        if (poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = accept(m_listen, nullptr, nullptr);
        if (client < 0)
            continue;
        std::string request;
        char buffer[1024];
        // A blank line ends the headers; a closed connection or an error ends the reading too.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<size_t>(got));
        }
        // Counted before the delay, so a test can see a request that is still waiting for its
        // answer.
        ++m_requests;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_delayMs);
        // Sleeps in short steps so that a long delay does not hold up the destructor.
        while (!m_stop && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (m_stop) {
            close(client);
            break;
        }
        const std::string reply = "HTTP/1.1 " + std::to_string(m_status) +
                                  " Status\r\nContent-Type: text/plain\r\n"
                                  "Content-Length: " +
                                  std::to_string(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body;
        // MSG_NOSIGNAL turns a departed client into an error return instead of a SIGPIPE that
        // would end the process.
        send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(client);
        ++m_replies;
    }
}
