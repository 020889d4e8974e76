// A test page for the engine's HTTP client in the browser (the page's fetch). It sends the
// requests below to the server it was loaded from, runs frames until every answer has come
// back through the director's main-thread queue, then sends one request more than the client
// lets wait at once and collects those answers too. It leaves the outcomes as JSON in
// Module.httpOutcomes for tests/web/browser_test.mjs to check.
#include <emscripten.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/HttpClient.h"

namespace {

EM_JS(void, pageOrigin, (char* out, int size), { stringToUTF8(location.origin, out, size); });
EM_JS(void, reportOutcomes, (const char* json), { Module.httpOutcomes = UTF8ToString(json); });

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

struct Outcomes {
    std::vector<std::string> lines;
    size_t expected = 0;
};

Outcomes gOutcomes;
std::string gBase;
bool gBurstSent = false;

void send(const std::string& url, const std::string& tag, double timeoutSeconds = 10) {
    eng::HttpRequest request;
    request.url = url;
    request.tag = tag;
    request.timeoutSeconds = timeoutSeconds;
    request.onComplete = [](const eng::HttpResponse& response) {
        gOutcomes.lines.push_back("{\"tag\":" + quoted(response.tag) +
                                  ",\"succeeded\":" + (response.succeeded ? "true" : "false") +
                                  ",\"code\":" + std::to_string(response.responseCode) +
                                  ",\"body\":" + quoted(response.body) +
                                  ",\"error\":" + quoted(response.errorBuffer) + "}");
    };
    ++gOutcomes.expected;
    eng::HttpClient::getInstance()->send(std::move(request));
}

// As many requests as may wait, sent in one go, and one more, which fails at once.
void sendBurst() {
    for (size_t i = 1; i <= eng::HttpClient::kMaxPendingRequests; ++i)
        send(gBase + "/echo?burst=" + std::to_string(i), "burst-" + std::to_string(i));
    send(gBase + "/echo?burst=over", "over");
    gBurstSent = true;
}

void frame() {
    eng::Director::getInstance()->mainLoop();
    if (gOutcomes.lines.size() < gOutcomes.expected) return;
    if (!gBurstSent) {
        sendBurst();
        return;
    }
    std::string json = "[";
    for (const std::string& line : gOutcomes.lines) json += (json.size() > 1 ? "," : "") + line;
    reportOutcomes((json + "]").c_str());
    emscripten_cancel_main_loop();
}

}  // namespace

int main() {
    char origin[256] = {};
    pageOrigin(origin, sizeof origin);
    gBase = origin;
    const std::string& base = gBase;
    // A request dropped by shutdown() never answers; the ones after it are sent anew.
    eng::HttpRequest dropped;
    dropped.url = base + "/slow";
    dropped.onComplete = [](const eng::HttpResponse&) {
        gOutcomes.lines.push_back("{\"tag\":\"dropped\"}");
    };
    eng::HttpClient::getInstance()->send(std::move(dropped));
    eng::HttpClient::getInstance()->shutdown();

    send(base + "/echo?event=Login&id=7", "echo");
    send(base + "/status/404", "missing");
    send("ftp://127.0.0.1/file", "ftp");
    send(base + "/slow", "timeout", 0.5);
    send(base + "/redirect", "redirect");
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
