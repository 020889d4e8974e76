#pragma once
// A one-thread HTTP server on 127.0.0.1 with an ephemeral port, for tests of what the game
// sends. It serves one canned answer per connection, in order (with repeatLast, the last
// answer again for every later connection), and records each request line. An empty answer
// closes the connection without a reply; kHold keeps it open until the client goes away.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace loopback {

inline std::string reply(const std::string& status, const std::string& body,
                         const std::string& extraHeaders = "") {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

class LoopbackServer {
public:
    static inline const std::string kHold = "<hold>";

    explicit LoopbackServer(std::vector<std::string> answers, bool repeatLast = false)
        : answers_(std::move(answers)), repeatLast_(repeatLast) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(listener_, 8) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "cannot start the loopback server";
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        close(listener_);
    }

    int port() const { return port_; }
    std::string url(const std::string& pathAndQuery) const {
        return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
    }
    std::vector<std::string> requestLines() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requestLines_;
    }
    // Connections accepted so far.
    int connections() const { return connections_; }

private:
    // Waits for `fd` to become readable, giving up when the server stops or after 5 s.
    bool waitReadable(int fd) {
        for (int i = 0; i < 500 && !stop_; ++i) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 10) > 0) return true;
        }
        return false;
    }

    void serve() {
        for (std::size_t next = 0; next < answers_.size() && !stop_;) {
            if (!waitReadable(listener_)) {
                if (repeatLast_) continue;
                return;
            }
            int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0) return;
            ++connections_;
            answer(fd, answers_[next]);
            if (!repeatLast_ || next + 1 < answers_.size()) ++next;
        }
    }

    void answer(int fd, const std::string& answer) {
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos && waitReadable(fd)) {
            ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            head.append(buffer, static_cast<size_t>(n));
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requestLines_.push_back(head.substr(0, head.find("\r\n")));
        }
        if (answer == kHold) {
            while (waitReadable(fd) && read(fd, buffer, sizeof buffer) > 0) {
            }
        } else {
            size_t sent = 0;
            while (sent < answer.size()) {
                ssize_t n = send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
        }
        close(fd);
    }

    std::vector<std::string> answers_;
    bool repeatLast_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::mutex mutex_;
    std::vector<std::string> requestLines_;
};

// A port on which nothing listens.
inline int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace loopback
