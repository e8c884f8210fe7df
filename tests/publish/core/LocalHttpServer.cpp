/*
 * Runs a small HTTP server on its own thread so that a test can send real requests and look at
 * them afterwards. The constructor opens a loopback socket, reads back the port and starts Serve,
 * which takes one connection at a time through reading, recording, the handler and the reply. The
 * list of requests and the stop flag are shared with the test's thread under one mutex. The
 * handler runs on the server thread, so whatever state it shares with the test needs its own
 * protection.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

// Matches names without regard to case and only at the start of a line, since each comparison
// begins just after a CRLF. The request line has none before it and is therefore never matched.
// For "Content-Length: 12" the result is "12"; an absent header gives an empty string.
std::string LocalHttpServer::Request::Header(const std::string& name) const
{
    std::size_t at = 0;
    while ((at = headers.find("\r\n", at)) != std::string::npos) {
        at += 2;
        if (strncasecmp(headers.c_str() + at, (name + ":").c_str(), name.size() + 1) == 0) {
            std::size_t begin = at + name.size() + 1;
            while (begin < headers.size() && headers[begin] == ' ')
                ++begin;
            return headers.substr(begin, headers.find("\r\n", begin) - begin);
        }
    }
    return std::string();
}

LocalHttpServer::LocalHttpServer(Handler handler) : m_handler(std::move(handler))
{
    m_listen = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is left at 0, so the system picks a free one and getsockname writes it back into
    // the address.
    socklen_t length = sizeof address;
    if (m_listen < 0 || bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listen, 8) != 0 || getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("test server cannot listen");
    m_port = ntohs(address.sin_port);
    // Started last, once the socket listens and the port is known.
    m_thread = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    {
        // The lock must be released before the join, because Serve takes the same mutex to see the
        // flag.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_thread.join();
    close(m_listen);
}

std::vector<LocalHttpServer::Request> LocalHttpServer::Requests()
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void LocalHttpServer::Serve()
{
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stop)
                return;
        }
        pollfd waiting{m_listen, POLLIN, 0};
        // The 50 ms limit lets the loop look at the stop flag even when no client comes.
        if (poll(&waiting, 1, 50) <= 0)
            continue;
        const int connection = accept(m_listen, nullptr, nullptr);
        if (connection < 0)
            continue;
        std::string data;
        char buffer[4096];
        std::size_t headerEnd = std::string::npos;
        while (headerEnd == std::string::npos) {
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            data.append(buffer, std::size_t(got));
            headerEnd = data.find("\r\n\r\n");
        }
        if (headerEnd == std::string::npos) {
            close(connection); // a connection check only
            continue;
        }
        Request request;
        // Keeps the CRLF of the last header line, so that each header ends the same way for
        // Header.
        request.headers = data.substr(0, headerEnd + 2);
        const std::size_t space = request.headers.find(' ');
        request.method = request.headers.substr(0, space);
        request.path = request.headers.substr(space + 1, request.headers.find(' ', space + 1) - space - 1);
        const std::size_t length = std::strtoul(request.Header("Content-Length").c_str(), nullptr, 10);
        // The reads for the head may already have brought part of the body.
        request.body = data.substr(headerEnd + 4);
        int index;
        {
            std::lock_guard lock(m_mutex);
            // The number stays right after the unlock, since only this thread appends requests.
            index = int(m_requests.size());
        }
        const bool drop = index == m_dropIndex;
        // A dropped request stops past half its length: with 10 bytes announced, at 6 or more. It
        // is still recorded, with the part that came.
        while (request.body.size() < length && !(drop && request.body.size() > length / 2)) {
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.body.append(buffer, std::size_t(got));
        }
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(request);
        }
        if (drop) {
            // Lingering for zero seconds makes close send a reset instead of an orderly end.
            linger hard{1, 0};
            setsockopt(connection, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            close(connection);
            continue;
        }
        const std::string body = m_handler(request);
        const std::string reply =
            "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\n\r\n" + body;
        send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(connection);
    }
}
