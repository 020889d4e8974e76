#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "tests/SkipOnWeb.h"
#ifndef __EMSCRIPTEN__
#include "engine/HttpClientCurl.h"
#endif

namespace {

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;
using loopback::closedPort;
using loopback::LoopbackServer;
using loopback::reply;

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

TEST_F(HttpTest, ARequestBeyondThePendingLimitFailsAtOnce) {
    LoopbackServer server({LoopbackServer::kHold});
    std::vector<std::string> completed;
    auto sendNamed = [&](const std::string& name) {
        HttpRequest request;
        request.url = server.url("/" + name);
        request.tag = name;
        request.onComplete = [&completed](const HttpResponse& r) {
            completed.push_back(r.tag + ": " + r.errorBuffer);
        };
        client_->send(std::move(request));
    };
    sendNamed("held");
    ASSERT_TRUE(pumpUntil([&] { return !server.requestLines().empty(); }));
    for (size_t i = 1; i < HttpClient::kMaxPendingRequests; ++i) sendNamed("queued");
    sendNamed("over");
    ASSERT_TRUE(pumpUntil([&] { return !completed.empty(); }));
    EXPECT_EQ(completed, std::vector<std::string>{"over: too many requests pending"});
    // Once the stuck ones are gone, requests are taken again.
    client_->shutdown();
    LoopbackServer next({reply("200 OK", "ok")});
    EXPECT_EQ(fetch(next.url("/after")).body, "ok");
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

#ifndef __EMSCRIPTEN__
// The desktop loads libcurl with the first request: where it cannot be loaded, the reason is
// logged once and every request fails with it, on the main thread, also after a shutdown.
TEST_F(HttpTest, WithoutLibcurlEveryRequestFailsWithTheReason) {
    std::mutex logMutex;
    std::vector<std::string> logs;  // the worker logs
    eng::LogSink oldSink = eng::setLogSink([&](const std::string& line) {
        std::lock_guard<std::mutex> lock(logMutex);
        logs.push_back(line);
    });
    std::unique_ptr<HttpClient::Transport> transport =
        eng::makeCurlTransport("libbj-no-such-curl.so.4");
    std::vector<HttpResponse> responses;
    auto sendTagged = [&](const char* tag) {
        HttpRequest request;
        request.url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/v1/Login";
        request.tag = tag;
        request.onComplete = [&responses](const HttpResponse& r) { responses.push_back(r); };
        transport->send(std::move(request));
    };
    sendTagged("first");
    sendTagged("second");
    ASSERT_TRUE(pumpUntil([&] { return responses.size() == 2; }));
    transport->shutdown();
    sendTagged("after shutdown");
    ASSERT_TRUE(pumpUntil([&] { return responses.size() == 3; }));
    transport.reset();
    eng::setLogSink(oldSink);

    const char* tags[] = {"first", "second", "after shutdown"};
    for (size_t i = 0; i < responses.size(); ++i) {
        EXPECT_EQ(responses[i].tag, tags[i]);
        EXPECT_FALSE(responses[i].succeeded) << tags[i];
        EXPECT_EQ(responses[i].responseCode, 0) << tags[i];
        EXPECT_NE(responses[i].errorBuffer.find("libcurl cannot be loaded"), std::string::npos)
            << responses[i].errorBuffer;
        EXPECT_NE(responses[i].errorBuffer.find("libbj-no-such-curl.so.4"), std::string::npos)
            << responses[i].errorBuffer;
    }
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("cannot load libcurl"), std::string::npos) << logs[0];
}
#endif

}  // namespace
