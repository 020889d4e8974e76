#pragma once
// Helpers of the chip-economy tests: the screen that is up, the user's chips, and a process
// ended and started again on the records it had saved.
#include <map>
#include <memory>
#include <string>

#include "BJKChip.h"
#include "BJKGamePlayScene.h"
#include "BJKGamePlayer.h"
#include "GameStatistics.h"
#include "ShellScreens.h"
#include "TableScreens.h"
#include "TestApplication.h"
#include "engine/Director.h"

// The value of every chip the user has on the table: stack, bets and insurance.
inline int userChipTotal(BJKGamePlayer* user) {
    int total = 0;
    for (eng::Array* list :
         {user->getchips_UserCashList(), user->getchips_UserCashDownList(),
          user->getchips_UserCashDownList_Extend(), user->getchips_UserCashDownList_Insurance()}) {
        total += user->chips_GetUserCash(list);
    }
    return total;
}

// Takes every chip of the user's stack off the table.
inline void takeAllCash(BJKGamePlayer* user) {
    for (eng::Ref* r : *user->getchips_UserCashList_Stack()) {
        user->removeChipFromTable(static_cast<BJKChip*>(r));
    }
    user->getchips_UserCashList()->removeAllObjects();
    user->getchips_UserCashList_Stack()->removeAllObjects();
    user->chip_User_AccountRefresh();
}

// A process of the game on the settable clock: its application, records and screens. It can
// be ended at any moment and started again on what it had saved, as when it is killed.
class GameProcess {
public:
    explicit GameProcess(int64_t now) : now_(now) { start({}); }
    ~GameProcess() { end(); }

    TestApplication& app() { return *app_; }
    GameStatistics* statistics() { return app_->getGameStatistics(); }
    // Opens a table (normal play unless told) on the real asset pack.
    TableScreens& openTable(GAME_MODE_INDEX mode = GAME_MODE_NORMAL) {
        screens_.reset();
        screens_ = std::make_unique<TableScreens>(mode);
        return *screens_;
    }
    TableScreens& screens() { return *screens_; }
    void frame() { eng::Director::getInstance()->mainLoop(); }

    // Ends the process without saving anything more and starts it again, at the same time,
    // on the records it had saved; the statistics are read back as at launch.
    void kill() {
        std::map<std::string, std::string> saved;
        for (const char* key : {"Game_Statistics", "Game_States", "Game_Result", "BetChips",
                                "fistTimeRun", "PurchaseOrders"}) {
            if (eng::String* text = app_->records.loadRecord(key)) saved[key] = text->getString();
        }
        now_ = app_->clock->now().seconds;
        end();
        start(saved);
    }

private:
    void start(const std::map<std::string, std::string>& saved) {
        // The sound front end reads the pack's resource table when the application is made.
        TableScreens::usePack();
        app_ = std::make_unique<TestApplication>(eng::TimeOfDay{now_, 0});
        for (const auto& [key, text] : saved) app_->records.saveRecord(key, text);
        if (eng::String* text = app_->records.loadRecord("Game_Statistics")) {
            app_->getGameStatistics()->loadString(text);
        }
    }
    void end() {
        screens_.reset();
        eng::Director::reset();
        app_.reset();
        eng::AutoreleasePool::shared().drain();
    }

    int64_t now_;
    std::unique_ptr<TestApplication> app_;
    std::unique_ptr<TableScreens> screens_;
};
