#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "tests/SkipOnWeb.h"

namespace {

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;

std::string reply(const std::string& status, const std::string& body,
                  const std::string& extraHeaders = "") {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

// A one-thread HTTP server on 127.0.0.1 with an ephemeral port. It serves one canned answer
// per connection, in order, and records each request line. An empty answer closes the
// connection without a reply; kHold keeps it open until the client goes away.
class LoopbackServer {
public:
    static inline const std::string kHold = "<hold>";

    explicit LoopbackServer(std::vector<std::string> answers) : answers_(std::move(answers)) {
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

    std::string url(const std::string& pathAndQuery) const {
        return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
    }
    std::vector<std::string> requestLines() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requestLines_;
    }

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
        for (const std::string& answer : answers_) {
            if (!waitReadable(listener_)) return;
            int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0) return;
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
    }

    std::vector<std::string> answers_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> requestLines_;
};

// A port on which nothing listens.
int closedPort() {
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

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        client_ = HttpClient::getInstance();
        SKIP_ON_WEB("threads (its test server)");
    }
    void TearDown() override {
        client_->shutdown();
        eng::Director::reset();
    }

    // Runs frames on this (the main) thread until `done` holds; false if that takes more
    // than `rounds` milliseconds or so.
    bool pumpUntil(const std::function<bool()>& done, int rounds = 5000) {
        for (int i = 0; i < rounds; ++i) {
            eng::Director::getInstance()->mainLoop();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Sends one request and pumps until it completes.
    HttpResponse fetch(const std::string& url, double timeoutSeconds = 0) {
        HttpResponse result;
        bool done = false;
        HttpRequest request;
        request.url = url;
        request.tag = "probe";
        request.timeoutSeconds = timeoutSeconds;
        request.onComplete = [&](const HttpResponse& r) {
            result = r;
            done = true;
        };
        client_->send(std::move(request));
        EXPECT_TRUE(pumpUntil([&] { return done; })) << url;
        return result;
    }

    HttpClient* client_ = nullptr;
};

TEST_F(HttpTest, GetArrivesWithPathAndQueryAndCompletesOnTheMainThread) {
    LoopbackServer server({reply("200 OK", "thanks")});
    HttpResponse response;
    std::thread::id completedOn;
    bool done = false;
    HttpRequest request;
    request.url = server.url("/v1/Login?PackageId=app_android&Brand=Big%20Co&Level=1");
    request.tag = "Login";
    request.onComplete = [&](const HttpResponse& r) {
        response = r;
        completedOn = std::this_thread::get_id();
        done = true;
    };
    client_->send(std::move(request));
    ASSERT_TRUE(pumpUntil([&] { return done; }));

    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_TRUE(response.succeeded);
    EXPECT_EQ(response.responseCode, 200);
    EXPECT_EQ(response.body, "thanks");
    EXPECT_EQ(response.errorBuffer, "");
    EXPECT_EQ(response.tag, "Login");
    EXPECT_EQ(server.requestLines(),
              std::vector<std::string>{"GET /v1/Login?PackageId=app_android&Brand=Big%20Co&Level=1 "
                                       "HTTP/1.1"});
}

TEST_F(HttpTest, OutcomesOfAnswers) {
    struct Case {
        const char* what;
        std::vector<std::string> answers;
        bool succeeded;
        long code;
        std::string body;
        bool hasError;
    } cases[] = {
        {"no content", {reply("204 No Content", "")}, true, 204, "", false},
        {"not found", {reply("404 Not Found", "gone")}, false, 404, "gone", false},
        {"redirect over http is followed",
         {reply("302 Found", "", "Location: /final\r\n"), reply("200 OK", "here")},
         true,
         200,
         "here",
         false},
        {"redirect to another scheme is not followed",
         {reply("302 Found", "", "Location: ftp://127.0.0.1/file\r\n")},
         false,
         302,
         "",
         true},
        {"body over the limit",
         {reply("200 OK", std::string(HttpClient::kMaxBodyBytes + 1, 'x'))},
         false,
         200,
         "",
         true},
        {"body at the limit",
         {reply("200 OK", std::string(HttpClient::kMaxBodyBytes, 'x'))},
         true,
         200,
         std::string(HttpClient::kMaxBodyBytes, 'x'),
         false},
        {"connection closed without an answer", {""}, false, 0, "", true},
    };
    for (const auto& c : cases) {
        LoopbackServer server(c.answers);
        HttpResponse r = fetch(server.url("/v1/CoinItem?GainCoin=Coin:5:10"));
        EXPECT_EQ(r.succeeded, c.succeeded) << c.what;
        EXPECT_EQ(r.responseCode, c.code) << c.what;
        EXPECT_EQ(r.body, c.body) << c.what;
        EXPECT_EQ(!r.errorBuffer.empty(), c.hasError) << c.what << ": " << r.errorBuffer;
        EXPECT_EQ(r.tag, "probe") << c.what;
    }
}

TEST_F(HttpTest, UnreachableAndUnsupportedAddressesFail) {
    const std::string urls[] = {
        "http://127.0.0.1:" + std::to_string(closedPort()) + "/v1/Login",
        "ftp://127.0.0.1/file",
        "file:///etc/hostname",
        "not a url",
    };
    for (const std::string& url : urls) {
        HttpResponse r = fetch(url);
        EXPECT_FALSE(r.succeeded) << url;
        EXPECT_EQ(r.responseCode, 0) << url;
        EXPECT_FALSE(r.errorBuffer.empty()) << url;
    }
}

TEST_F(HttpTest, AnUnansweredRequestTimesOut) {
    LoopbackServer server({LoopbackServer::kHold});
    HttpResponse r = fetch(server.url("/slow"), 0.2);
    EXPECT_FALSE(r.succeeded);
    EXPECT_FALSE(r.errorBuffer.empty());
}

TEST_F(HttpTest, RequestsCompleteInTheOrderSent) {
    LoopbackServer server({reply("200 OK", "a"), reply("200 OK", "b"), reply("200 OK", "c")});
    std::vector<std::string> order;
    for (const char* name : {"a", "b", "c"}) {
        HttpRequest request;
        request.url = server.url(std::string("/") + name);
        request.tag = name;
        request.onComplete = [&order](const HttpResponse& r) { order.push_back(r.tag + r.body); };
        client_->send(std::move(request));
    }
    ASSERT_TRUE(pumpUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"aa", "bb", "cc"}));
}

TEST_F(HttpTest, ShutdownAbortsAndDropsPendingRequests) {
    std::vector<std::string> completed;
    {
        LoopbackServer server({LoopbackServer::kHold});
        for (const char* name : {"/held", "/queued"}) {
            HttpRequest request;
            request.url = server.url(name);
            request.onComplete = [&completed, name](const HttpResponse&) {
                completed.push_back(name);
            };
            client_->send(std::move(request));
        }
        // Wait until the first request is in the server's hands, then stop the client.
        ASSERT_TRUE(pumpUntil([&] { return !server.requestLines().empty(); }));
        client_->shutdown();
        pumpUntil([] { return false; }, 100);  // gives stray completions a chance to show up
    }
    EXPECT_TRUE(completed.empty());

    // The client works again after a shutdown.
    LoopbackServer server({reply("200 OK", "back")});
    EXPECT_EQ(fetch(server.url("/again")).body, "back");
}

}  // namespace
