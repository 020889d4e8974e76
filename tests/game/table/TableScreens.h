#pragma once
// Opens the table headless on the real asset pack (its lookup tables and atlases), steps
// frames and renders the director's draw list offscreen for pixel checks and screenshots.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BJKChip.h"
#include "BJKGamePlayScene.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKPokerCard.h"
#include "Config.h"
#include "GameApplication.h"
#include "GameStatistics.h"
#include "ResourceManager.h"
#include "TableHarness.h"
#include "TouchProbes.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Plist.h"
#include "engine/Scene.h"
#include "engine/SoftwareRenderer.h"
#include "engine/SpriteFrameCache.h"

// Like the table harness, it plays on the running application or, without one, on one of its
// own with records of its own.
class TableScreens {
public:
    explicit TableScreens(GAME_MODE_INDEX mode = GAME_MODE_NORMAL, int desk = 1) {
        if (!GameApplication::getInstance()) {
            // Fresh records, whatever tests ran before in this process.
            ownApplication_ = std::make_unique<GameApplication>(GamePlatform{&ownRecords_});
            ownApplication_->launch();
        }
        eng::Director::reset();
        Config::setRandomSeed(7);
        usePack();
        GameStatistics::saveCurrentGameStatistics("fistTimeRun", "notFirst");
        tableServices::config()->setCurPlayMode(mode);
        tableServices::config()->setRecycleCardsCountLeft(100);
        tableServices::applicationStatistics()->setCurSelectedDesk(
            static_cast<MAP_LEVEL_INDEX>(desk));
        eng::Scene* scene = BJKGamePlayScene::scene();
        table_ = static_cast<BJKGamePlayScene*>(scene->getChildren().front());
        table_->retain();
        eng::Director::getInstance()->runWithScene(scene);
        frame();
    }

    ~TableScreens() {
        table_->release();
        eng::Director::reset();
        eng::AutoreleasePool::shared().drain();
        ResourceManager::defaultResourceManager()->setResourceNames(nullptr);
        ResourceManager::defaultResourceManager()->setItemPositions(nullptr);
        eng::FileUtils::getInstance()->setSearchPaths({""});
    }

    // The pack's lookup tables and the table's atlases. The table loads each atlas once per
    // process; they are loaded here so that a table opened after one without the pack still
    // finds its pictures. Each is loaded afresh: frames a test fixture put under the same
    // names since the last load give way to the pack's.
    static void usePack() {
        eng::FileUtils::getInstance()->setSearchPaths({BJ_ASSETS_DIR});
        ResourceManager* rm = ResourceManager::defaultResourceManager();
        rm->setResourceNames(eng::plist::dictionaryFromFile("ResourcesMapping.plist"));
        rm->setItemPositions(eng::plist::dictionaryFromFile("gameitemposition.plist"));
        for (const char* atlas :
             {"playBg1.plist",          "playBg2.plist",      "playBg3.plist",
              "playBg4.plist",          "playBg5.plist",      "playBg6.plist",
              "playBg7.plist",          "trainingItem.plist", "trainingHitBtn.plist",
              "playItemAndWords.plist", "chips.plist",        "cards.plist",
              "playResult.plist",       "playWinShine.plist", "helpItem.plist",
              "shuffleCard.plist",      "shuffleCard2.plist", "shuffleCard3.plist",
              "shuffleCard4.plist",     "unlockShine.plist",  "unlock1.plist",
              "unlock2.plist",          "unlock3.plist",      "unlock4.plist",
              "unlock5.plist",          "unlock6.plist",      "unlock7.plist"}) {
            eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(atlas);
            EXPECT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas))
                << atlas;
        }
    }

    BJKGamePlayScene* table() const { return table_; }
    BJKGamePlayer* user() const { return table_->getgamePlayer_User(); }

    void frame() { eng::Director::getInstance()->mainLoop(); }
    bool runUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    void tap(const eng::Point& at) {
        probes::tapAt(at);
        frame();
    }

    // The next cards dealt, in order, by rank (1 ace .. 13 king).
    void stackShoe(const std::vector<int>& ranks) { ::stackShoe(table_, ranks); }

    // Bets one cash chip of the value and deals, by touches where the table shows them.
    bool betAndDeal(int chipValue) {
        if (!runUntil([&] {
                return table_->getisIntialNewHand() && table_->getisCanAllIn() &&
                       user()->isSteady();
            }))
            return false;
        eng::Array* stack = user()->getchips_UserCashList_Stack();
        for (std::size_t i = stack->count(); i-- > 0;) {
            auto* chip = static_cast<BJKChip*>(stack->objectAtIndex(i));
            if (chip->getchipValue() != chipValue) continue;
            tap(chip->getposition_Now());
            break;
        }
        if (!runUntil([&] { return user()->getisDealEnable() && user()->isSteady(); }))
            return false;
        tap(user()->getdeal_Position());
        return runUntil([&] { return table_->getisNewHand(); }, 3);
    }

    // Stands by touching the user's last card.
    bool stand() {
        if (!runUntil([&] { return user()->getisStandEnable() && user()->isSteady(); }))
            return false;
        auto* card = static_cast<BJKPokerCard*>(user()->currentCardListArray()->lastObject());
        tap(card->getposition_Target() + eng::Point(5, 5));
        return true;
    }

    // The last frame, drawn offscreen at the design size or at `width` x `height` (any
    // screen, not only the table).
    static eng::Image render(int width = 800, int height = 480) {
        eng::SoftwareRenderer renderer(width, height);
        renderer.render(eng::Director::getInstance()->getDrawList(),
                        eng::Director::getInstance()->getWinSize());
        return renderer.getImage();
    }

    // Renders the last frame and keeps it under the build tree as NAME.png.
    static eng::Image screenshot(const std::string& name, int width = 800, int height = 480) {
        eng::Image image = render(width, height);
        mkdir(BJ_SCREENSHOT_DIR, 0755);
        EXPECT_TRUE(image.savePng(std::string(BJ_SCREENSHOT_DIR) + "/" + name + ".png"));
        return image;
    }

private:
    MemoryRecordStore ownRecords_;
    std::unique_ptr<GameApplication> ownApplication_;
    BJKGamePlayScene* table_ = nullptr;
};
