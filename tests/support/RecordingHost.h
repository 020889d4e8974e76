#pragma once
// A host that writes down every request, in order, and answers the device facts from a table
// that tests fill in; a fact with no answer is one the host cannot give.
#include <map>
#include <string>
#include <vector>

#include "GameHost.h"

class RecordingHost : public GameHost {
public:
    // One line per call: the method's name, then its argument ("setRecommend market://x").
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Sets the answer of a text method by its name ("getVersionName", "getCountry", ...).
    void setAnswer(const std::string& method, const std::string& text) { answers_[method] = text; }
    void clearAnswer(const std::string& method) { answers_.erase(method); }

    void showInterAdView() override { record("showInterAdView"); }
    void setRecommend(const std::string& url) override { record("setRecommend " + url); }
    std::optional<std::string> getVersionName() override { return answer("getVersionName"); }
    void getGoodsItemNumber() override { record("getGoodsItemNumber"); }
    void startCoinCarAct() override { record("startCoinCarAct"); }
    void rate() override { record("rate"); }
    void moreGame() override { record("moreGame"); }
    void buyChips() override { record("buyChips"); }
    std::optional<std::string> getPackageId() override { return answer("getPackageId"); }
    std::optional<std::string> getOSVersion() override { return answer("getOSVersion"); }
    std::optional<std::string> getDeviceId() override { return answer("getDeviceId"); }
    std::optional<std::string> getCountry() override { return answer("getCountry"); }
    std::optional<std::string> getLanguage() override { return answer("getLanguage"); }
    std::optional<std::string> getBrand() override { return answer("getBrand"); }

private:
    void record(const std::string& line) { calls_.push_back(line); }
    std::optional<std::string> answer(const std::string& method) {
        record(method);
        auto it = answers_.find(method);
        if (it == answers_.end()) return std::nullopt;
        return it->second;
    }

    std::vector<std::string> calls_;
    std::map<std::string, std::string> answers_;
};
