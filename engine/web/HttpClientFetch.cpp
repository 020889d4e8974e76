// The HTTP client of the browser build: each request goes out through the page's fetch
// (emscripten's Fetch API). The browser calls back on the main thread between frames; the
// completion is then queued for the start of the next frame, as on the desktop.
#include <emscripten/fetch.h>
#include <strings.h>

#include <cstring>
#include <deque>
#include <set>

#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"

namespace eng {

namespace {

bool startsWithNoCase(const std::string& text, const char* prefix) {
    return text.size() >= std::strlen(prefix) &&
           strncasecmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

void deliver(std::function<void(const HttpResponse&)> onComplete, HttpResponse response) {
    if (!onComplete) return;
    Director::getInstance()->runOnMainThread(
        [onComplete = std::move(onComplete), response = std::move(response)] {
            onComplete(response);
        });
}

// One fetch at a time, in the order sent. The browser follows redirects itself.
class FetchTransport : public HttpClient::Transport {
public:
    void send(HttpRequest request) override {
        if (refusedAtBound(queue_.size() + (current_ ? 1 : 0), request)) return;
        queue_.push_back(std::move(request));
        if (!current_) startNext();
    }

    // The fetch in flight is left to finish: closing it would free what the browser's request
    // still writes into when it ends (emscripten 3.1's fetch does not abort it). Its answer is
    // dropped then.
    void shutdown() override {
        queue_.clear();
        if (current_) abandoned_.insert(current_);
        current_ = nullptr;
    }

private:
    void startNext() {
        while (!current_ && !queue_.empty()) {
            sending_ = std::move(queue_.front());
            queue_.pop_front();
            if (!startsWithNoCase(sending_.url, "http://") &&
                !startsWithNoCase(sending_.url, "https://")) {
                HttpResponse response;
                response.tag = sending_.tag;
                response.errorBuffer = "only http and https are spoken: " + sending_.url;
                deliver(std::move(sending_.onComplete), std::move(response));
                continue;
            }
            emscripten_fetch_attr_t attr;
            emscripten_fetch_attr_init(&attr);
            std::strcpy(attr.requestMethod, "GET");
            attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
            double timeout = sending_.timeoutSeconds > 0 ? sending_.timeoutSeconds
                                                         : HttpClient::kDefaultTimeoutSeconds;
            attr.timeoutMSecs = static_cast<unsigned long>(timeout * 1000);
            attr.userData = this;
            attr.onsuccess = finished;
            attr.onerror = finished;
            current_ = emscripten_fetch(&attr, sending_.url.c_str());
            if (!current_) {
                HttpResponse response;
                response.tag = sending_.tag;
                response.errorBuffer = "cannot start a fetch";
                deliver(std::move(sending_.onComplete), std::move(response));
            }
        }
    }

    static void finished(emscripten_fetch_t* fetch) {
        auto* self = static_cast<FetchTransport*>(fetch->userData);
        if (self->abandoned_.erase(fetch) > 0) {
            emscripten_fetch_close(fetch);
            return;
        }
        // Closing a fetch whose end the page did not note calls this again: it is not current.
        if (fetch != self->current_) return;
        HttpResponse response;
        response.tag = self->sending_.tag;
        response.responseCode = fetch->status;
        if (fetch->numBytes > HttpClient::kMaxBodyBytes) {
            response.errorBuffer =
                "response body over " + std::to_string(HttpClient::kMaxBodyBytes) + " bytes";
        } else if (fetch->readyState == 4 && fetch->status != 0) {
            response.succeeded = fetch->status >= 200 && fetch->status < 300;
            response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        } else {
            // No answer: the network, a timeout, or a cross-origin answer the page may not read.
            response.errorBuffer = fetch->statusText[0] ? fetch->statusText : "no answer";
        }
        self->current_ = nullptr;
        emscripten_fetch_close(fetch);
        deliver(std::move(self->sending_.onComplete), std::move(response));
        self->startNext();
    }

    std::deque<HttpRequest> queue_;
    HttpRequest sending_;
    emscripten_fetch_t* current_ = nullptr;
    std::set<emscripten_fetch_t*> abandoned_;
};

}  // namespace

std::unique_ptr<HttpClient::Transport> HttpClient::makeTransport() {
    return std::make_unique<FetchTransport>();
}

}  // namespace eng
