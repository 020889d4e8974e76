#include "engine/HttpClientCurl.h"

#include <curl/curl.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SharedLibrary.h"

namespace eng {

namespace {

// The libcurl functions the transport calls, each as `curl_` + its name here.
// clang-format off
#define BJ_CURL_FUNCTIONS(X)                                                            \
    X(global_init) X(global_cleanup) X(easy_init) X(easy_cleanup) X(easy_setopt)       \
    X(easy_getinfo) X(easy_strerror) X(multi_init) X(multi_cleanup) X(multi_add_handle) \
    X(multi_remove_handle) X(multi_perform) X(multi_poll) X(multi_wakeup)              \
    X(multi_info_read) X(multi_strerror)
// clang-format on

struct Curl {
#define BJ_CURL_POINTER(name) decltype(&curl_##name) name = nullptr;
    BJ_CURL_FUNCTIONS(BJ_CURL_POINTER)
#undef BJ_CURL_POINTER
};

// Fills `curl` from the linked libcurl, or from `library` loaded now; false (with the reason in
// `error`) when it cannot be loaded or lacks a function.
bool loadCurl(const std::string& library, Curl& curl, std::string& error) {
#ifdef BJ_LIBCURL_LINKED
    (void)library;
    (void)error;
#define BJ_CURL_LINKED(name) curl.name = &curl_##name;
    BJ_CURL_FUNCTIONS(BJ_CURL_LINKED)
#undef BJ_CURL_LINKED
    return true;
#else
    SharedLibrary loaded(library);
#define BJ_CURL_LOOKUP(name) loaded.find(curl.name, "curl_" #name)&&
    const bool found = BJ_CURL_FUNCTIONS(BJ_CURL_LOOKUP) true;
#undef BJ_CURL_LOOKUP
    error = loaded.error();
    return found;
#endif
}

struct Transfer {
    std::string body;
    bool overLimit = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* userdata) {
    auto* transfer = static_cast<Transfer*>(userdata);
    size_t bytes = size * count;
    if (transfer->body.size() + bytes > HttpClient::kMaxBodyBytes) {
        transfer->overLimit = true;
        return 0;  // makes curl abort the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// libcurl on one worker thread, started by the first send; the first worker loads libcurl.
class CurlTransport : public HttpClient::Transport {
public:
    explicit CurlTransport(std::string library) : library_(std::move(library)) {}
    ~CurlTransport() override {
        shutdown();
        if (loaded_ == Loaded::Yes) curl_.global_cleanup();
    }
    void send(HttpRequest request) override;
    void shutdown() override;

private:
    enum class Loaded { NotYet, Yes, Failed };

    void run();
    // On the worker: loads and starts libcurl on the first call; false when it cannot be.
    bool load();
    HttpResponse perform(const HttpRequest& request);

    const std::string library_;
    // Written by a worker only; read by the next worker, or once the last has been joined.
    Loaded loaded_ = Loaded::NotYet;
    std::string loadError_;
    Curl curl_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<HttpRequest> queue_;
    std::thread worker_;
    bool stopping_ = false;
    bool transferring_ = false;  // the worker holds a request taken off the queue
    void* multi_ = nullptr;      // the worker's curl multi handle, while a transfer runs
};

void CurlTransport::send(HttpRequest request) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (refusedAtBound(queue_.size() + (transferring_ ? 1 : 0), request)) return;
    queue_.push_back(std::move(request));
    if (!worker_.joinable()) {
        stopping_ = false;
        worker_ = std::thread(&CurlTransport::run, this);
    }
    wake_.notify_one();
}

void CurlTransport::shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!worker_.joinable()) return;
        stopping_ = true;
        queue_.clear();
        if (multi_) curl_.multi_wakeup(static_cast<CURLM*>(multi_));
        wake_.notify_one();
    }
    worker_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    worker_ = std::thread();
    transferring_ = false;
}

bool CurlTransport::load() {
    if (loaded_ == Loaded::NotYet) {
        loaded_ = loadCurl(library_, curl_, loadError_) ? Loaded::Yes : Loaded::Failed;
        if (loaded_ == Loaded::Yes) {
            CURLcode code = curl_.global_init(CURL_GLOBAL_DEFAULT);
            if (code != CURLE_OK)
                log("http: curl_global_init failed: %s", curl_.easy_strerror(code));
        } else {
            log("http: cannot load libcurl (%s); every request fails", loadError_.c_str());
        }
    }
    return loaded_ == Loaded::Yes;
}

void CurlTransport::run() {
    const bool loaded = load();
    for (;;) {
        HttpRequest request;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            request = std::move(queue_.front());
            queue_.pop_front();
            transferring_ = true;
        }
        HttpResponse response;
        if (loaded) {
            response = perform(request);
        } else {
            response.tag = request.tag;
            response.errorBuffer = "libcurl cannot be loaded: " + loadError_;
        }
        // Queued under the lock, so that once shutdown() has returned nothing more arrives.
        std::lock_guard<std::mutex> lock(mutex_);
        transferring_ = false;
        if (stopping_) return;
        if (!request.onComplete) continue;
        Director::getInstance()->runOnMainThread(
            [onComplete = std::move(request.onComplete), response = std::move(response)] {
                onComplete(response);
            });
    }
}

HttpResponse CurlTransport::perform(const HttpRequest& request) {
    HttpResponse response;
    response.tag = request.tag;
    CURL* easy = curl_.easy_init();
    CURLM* multi = curl_.multi_init();
    if (!easy || !multi) {
        response.errorBuffer = "cannot create a transfer";
        if (easy) curl_.easy_cleanup(easy);
        if (multi) curl_.multi_cleanup(multi);
        return response;
    }
    Transfer transfer;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    double timeout =
        request.timeoutSeconds > 0 ? request.timeoutSeconds : HttpClient::kDefaultTimeoutSeconds;
    long timeoutMs = static_cast<long>(timeout * 1000);
    curl_.easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_.easy_setopt(easy, CURLOPT_MAXREDIRS, HttpClient::kMaxRedirects);
    curl_.easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_.easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_.easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl_.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_.multi_add_handle(multi, easy);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        multi_ = multi;
    }

    CURLcode result = CURLE_OK;
    bool done = false;
    while (!done) {
        int running = 0;
        CURLMcode mc = curl_.multi_perform(multi, &running);
        CURLMsg* message = nullptr;
        int queued = 0;
        while ((message = curl_.multi_info_read(multi, &queued))) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                done = true;
            }
        }
        if (mc != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            std::snprintf(errorBuffer, sizeof errorBuffer, "%s", curl_.multi_strerror(mc));
            done = true;
        }
        if (done) break;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) {
                result = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
        }
        // Wakes early when shutdown() calls curl_multi_wakeup.
        curl_.multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    {
        std::lock_guard<std::mutex> lock(mutex_);
        multi_ = nullptr;
    }
    curl_.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.responseCode);
    curl_.multi_remove_handle(multi, easy);
    curl_.easy_cleanup(easy);
    curl_.multi_cleanup(multi);

    if (transfer.overLimit) {
        response.errorBuffer =
            "response body over " + std::to_string(HttpClient::kMaxBodyBytes) + " bytes";
    } else if (result != CURLE_OK) {
        response.errorBuffer = errorBuffer[0] ? errorBuffer : curl_.easy_strerror(result);
    } else {
        response.succeeded = response.responseCode >= 200 && response.responseCode < 300;
        response.body = std::move(transfer.body);
    }
    return response;
}

}  // namespace

std::unique_ptr<HttpClient::Transport> makeCurlTransport(const std::string& library) {
    return std::make_unique<CurlTransport>(library);
}

// libcurl's ABI has been version 4 since 2006.
std::unique_ptr<HttpClient::Transport> HttpClient::makeTransport() {
    return makeCurlTransport("libcurl.so.4");
}

}  // namespace eng
