#include "engine/HttpClient.h"

#include "engine/Director.h"

namespace eng {

HttpClient* HttpClient::getInstance() {
    static HttpClient instance;
    return &instance;
}

HttpClient::HttpClient() : transport_(makeTransport()) {}

HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest request) {
    transport_->send(std::move(request));
}

void HttpClient::shutdown() {
    transport_->shutdown();
}

bool HttpClient::Transport::refusedAtBound(size_t pending, HttpRequest& request) {
    if (pending < kMaxPendingRequests) return false;
    if (!request.onComplete) return true;
    HttpResponse response;
    response.tag = std::move(request.tag);
    response.errorBuffer = "too many requests pending";
    Director::getInstance()->runOnMainThread(
        [onComplete = std::move(request.onComplete), response = std::move(response)] {
            onComplete(response);
        });
    return true;
}

}  // namespace eng
