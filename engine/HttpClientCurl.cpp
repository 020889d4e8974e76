#include <curl/curl.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"

namespace eng {

namespace {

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

// libcurl on one worker thread, started by the first send.
class CurlTransport : public HttpClient::Transport {
public:
    CurlTransport() {
        CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK) log("http: curl_global_init failed: %s", curl_easy_strerror(code));
    }
    ~CurlTransport() override {
        shutdown();
        curl_global_cleanup();
    }
    void send(HttpRequest request) override;
    void shutdown() override;

private:
    void run();
    HttpResponse perform(const HttpRequest& request);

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
        if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
        wake_.notify_one();
    }
    worker_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    worker_ = std::thread();
    transferring_ = false;
}

void CurlTransport::run() {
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
        HttpResponse response = perform(request);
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
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    if (!easy || !multi) {
        response.errorBuffer = "cannot create a transfer";
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        return response;
    }
    Transfer transfer;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    double timeout =
        request.timeoutSeconds > 0 ? request.timeoutSeconds : HttpClient::kDefaultTimeoutSeconds;
    long timeoutMs = static_cast<long>(timeout * 1000);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, HttpClient::kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_multi_add_handle(multi, easy);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        multi_ = multi;
    }

    CURLcode result = CURLE_OK;
    bool done = false;
    while (!done) {
        int running = 0;
        CURLMcode mc = curl_multi_perform(multi, &running);
        CURLMsg* message = nullptr;
        int queued = 0;
        while ((message = curl_multi_info_read(multi, &queued))) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                done = true;
            }
        }
        if (mc != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            std::snprintf(errorBuffer, sizeof errorBuffer, "%s", curl_multi_strerror(mc));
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
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    {
        std::lock_guard<std::mutex> lock(mutex_);
        multi_ = nullptr;
    }
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.responseCode);
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);

    if (transfer.overLimit) {
        response.errorBuffer =
            "response body over " + std::to_string(HttpClient::kMaxBodyBytes) + " bytes";
    } else if (result != CURLE_OK) {
        response.errorBuffer = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
    } else {
        response.succeeded = response.responseCode >= 200 && response.responseCode < 300;
        response.body = std::move(transfer.body);
    }
    return response;
}

}  // namespace

std::unique_ptr<HttpClient::Transport> HttpClient::makeTransport() {
    return std::make_unique<CurlTransport>();
}

}  // namespace eng
