#include "engine/HttpClient.h"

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

}  // namespace eng
