/*
 * Serves connections one after another on a background thread and mistreats each in the way the
 * chosen mode says. Serve accepts and counts a connection, Handle waits for the request head and
 * then plays the mode, and Serve closes the socket whichever way Handle returns. The stop flag and
 * the connection count are atomic because the test's thread uses them while the server runs. The
 * waiting loops poll with short limits, so they notice the stop flag.
 */
#ifndef _GNU_SOURCE
#define _GNU_SOURCE // POLLRDHUP
#endif
#include "MisbehavingHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/types.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

MisbehavingHttpServer::MisbehavingHttpServer(Mode mode) : m_mode(mode)
{
    m_listen = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Binding to port 0 lets the system choose a free port, which getsockname then reports.
    if (m_listen < 0 || bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listen, 8) != 0 || getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("test server cannot listen");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

MisbehavingHttpServer::~MisbehavingHttpServer()
{
    // Must come before the join, which waits for Serve and for a Handle still in progress.
    m_stop = true;
    m_thread.join();
    close(m_listen);
}

void MisbehavingHttpServer::Serve()
{
    while (!m_stop) {
        pollfd waiting{m_listen, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0)
            continue;
        const int connection = accept(m_listen, nullptr, nullptr);
        if (connection < 0)
            continue;
        // Counted before handling, so a test sees the connection while it is still being served.
        ++m_connections;
        Handle(connection);
        close(connection);
    }
}

void MisbehavingHttpServer::Handle(int connection)
{
    // Reads what the client sends (without waiting when nothing comes); false once it is gone.
    char buffer[16384];
    std::string head;
    // A timeout counts as success here: true means only that the client has not gone. The bytes
    // are kept in head, where the end of the headers is looked for.
    auto drain = [&](int waitMs) {
        pollfd readable{connection, POLLIN, 0};
        if (poll(&readable, 1, waitMs) <= 0)
            return true;
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            return false;
        head.append(buffer, std::size_t(got));
        return true;
    };
    auto send_text = [&](const std::string& text) {
        return send(connection, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
    };

    // Reads until nothing has come for a while; false when the client went away.
    auto readUntilQuiet = [&] {
        // Quiet means 200 ms without data. The bytes are thrown away, and a server stop also gives
        // false, so the callers send no reply then.
        while (!m_stop) {
            pollfd readable{connection, POLLIN, 0};
            if (poll(&readable, 1, 200) <= 0)
                return true;
            if (recv(connection, buffer, sizeof buffer, 0) <= 0)
                return false;
        }
        return false;
    };

    // A client that connects and sends nothing is held here in steps of 50 ms until it leaves or
    // the server stops.
    while (!m_stop && head.find("\r\n\r\n") == std::string::npos)
        if (!drain(50))
            return;

    switch (m_mode) {
    case Mode::kSilent:
        // Reads nothing more, so a large body fills the line and the sender has to wait too;
        // holds on until the client goes.
        while (!m_stop) {
            // POLLIN is left out on purpose: unread body data would wake the poll at once, over
            // and over. POLLHUP and POLLERR are reported without being asked for.
            pollfd gone{connection, POLLRDHUP, 0};
            if (poll(&gone, 1, 50) > 0 && (gone.revents & (POLLRDHUP | POLLHUP | POLLERR)))
                return;
        }
        return;
    case Mode::kTrickle: {
        const std::string reply = "HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n";
        for (std::size_t i = 0; !m_stop; ++i) {
            // This wait sets the pace, about five bytes a second with a quiet client, so the 43
            // bytes of headers alone take more than eight seconds. After them the body is an
            // endless run of '2'.
            if (!drain(200))
                return;
            const char byte = i < reply.size() ? reply[i] : '2';
            if (send(connection, &byte, 1, MSG_NOSIGNAL) != 1)
                return;
        }
        return;
    }
    case Mode::kEndless: {
        if (!readUntilQuiet() || !send_text("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n200\n"))
            return;
        // The reply names no Content-Length, so only the closing of the connection could end the
        // body. A failed or short send ends the loop.
        const std::string chunk(16384, 'x');
        while (!m_stop && send_text(chunk)) {}
        return;
    }
    case Mode::kReset: {
        // Only arms the reset; it goes out when Serve closes the socket after this return.
        linger hard{1, 0};
        setsockopt(connection, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        return;
    }
    case Mode::kErrorWith601: {
        // The whole request first, so the client sees the reply and not a reset.
        if (!readUntilQuiet())
            return;
        const std::string body = "601\nhttp://album.example/page,http://album.example/movie.swf\n\n";
        send_text("HTTP/1.0 500 Internal Server Error\r\nContent-Type: text/plain\r\nContent-Length: " +
                  std::to_string(body.size()) + "\r\n\r\n" + body);
        return;
    }
    }
}
