#pragma once
// Asynchronous HTTP GET. Requests are sent one at a time, in order; each completion callback
// runs later on the main thread, at the start of a frame (through the director's main-thread
// queue). On the desktop libcurl sends them from one worker thread (HttpClientCurl.h); in
// the browser the page's fetch sends them (engine/web/HttpClientFetch.cpp).
//
// Only http and https are spoken, also for redirects (at most a few are followed). An https
// peer is verified as libcurl does by default (its certificate chain and its host name);
// verification is never turned off. A request gives up after its timeout; a body over
// kMaxBodyBytes fails the request.
//
// At most kMaxPendingRequests are waiting or in transfer at a time: a request sent beyond that
// is not queued but fails at once (its callback still runs on the main thread, with an error),
// so an unreachable server cannot make requests pile up.
//
// shutdown() (and the end of the process) stops the sending: the transfer in progress is
// aborted (in the browser it is left to finish, unheard) and it and every request still
// queued are dropped without their callbacks running, since at that point nothing is left to
// run them. A later send starts again.
#include <functional>
#include <memory>
#include <string>

namespace eng {

struct HttpResponse {
    bool succeeded = false;  // the transfer completed with a 2xx status
    long responseCode = 0;   // the HTTP status; 0 when no answer came
    std::string body;
    std::string errorBuffer;  // why the transfer failed; empty when it completed
    std::string tag;          // the request's tag
};

struct HttpRequest {
    std::string url;
    std::string tag;
    double timeoutSeconds = 10;  // for the whole transfer; 0 or less means the default
    std::function<void(const HttpResponse&)> onComplete;
};

class HttpClient {
public:
    static constexpr size_t kMaxBodyBytes = 1 << 20;
    static constexpr double kDefaultTimeoutSeconds = 10;
    static constexpr long kMaxRedirects = 3;
    static constexpr size_t kMaxPendingRequests = 8;

    static HttpClient* getInstance();

    // The platform's way of sending: libcurl (HttpClientCurl.cpp) or the page's fetch
    // (engine/web/HttpClientFetch.cpp); each of them defines makeTransport().
    class Transport {
    public:
        virtual ~Transport() = default;
        virtual void send(HttpRequest request) = 0;
        virtual void shutdown() = 0;

    protected:
        // For send(), given how many requests are waiting or in transfer: at the bound, fails
        // `request` at once (its callback is queued for the main thread) and returns true.
        static bool refusedAtBound(size_t pending, HttpRequest& request);
    };

    // Thread-safe. Queues the request; its onComplete (if any) runs on the main thread.
    void send(HttpRequest request);
    // Stops the sending; see above for what happens to pending requests.
    void shutdown();

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient();

    static std::unique_ptr<Transport> makeTransport();

    std::unique_ptr<Transport> transport_;
};

}  // namespace eng
