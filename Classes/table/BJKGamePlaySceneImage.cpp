// The table's fixed picture (felt, money box, shoe, buttons), its back key, menus, first-play
// help and the calls it makes on the application object and the host.
#include <string>

#include "BJKGamePlayScene.h"
#include "BJKGamePlaySceneServices.h"
#include "BuildSettings.h"
#include "Config.h"
#include "GameState.h"
#include "ScreenSupport.h"
#include "SiblingApps.h"
#include "Sound.h"
#include "TableTuning.h"
#include "engine/BMFont.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/NotificationCenter.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace {

const char* const kNotFirst = "notFirst";
const char* const kResultShowNumKey = "RESULTLAYSHOWNUM";
const char* const kStorePagePrefix = BJ_STORE_PAGE_PREFIX;
const int kHelpZOrder = 9999;
const int kPromotionZOrder = 200;

eng::Point position(const std::string& key) {
    return tableServices::itemPosition(key);
}

// The application's keeper of the first-run marker.
GameState* firstRunMarker() {
    return TableServices::current()->firstRunMarker();
}

}  // namespace

eng::Sprite* BJKGamePlayScene::spriteByKey(const std::string& key) {
    std::string name = shell::imageName(key);
    if (name.empty()) {
        eng::log("no picture for %s", key.c_str());
        return eng::Sprite::create();
    }
    return eng::Sprite::createWithSpriteFrameName(name);
}

Sound* BJKGamePlayScene::tableSound() {
    return TableServices::current()->sound();
}

bool BJKGamePlayScene::soundOn() {
    return tableServices::isMusicOn();
}

void BJKGamePlayScene::playClickSound() {
    tableSound()->playButtonClickSound();
}

void BJKGamePlayScene::preloadOverlayPictures() {
    for (const char* font :
         {"font_BRUSHSCI15", "font_BRUSHSCI19", "font_BRUSHSCI28", "font_BRUSHSCI34",
          "font_BOOKOS19", "font_HARLOWSI25", "font_HARLOWSI30"}) {
        const std::string file = shell::imageName(font);
        eng::BMFont* bitmapFont = file.empty() ? nullptr : eng::BMFont::create(file);
        for (std::size_t page = 0; bitmapFont && page < bitmapFont->getPageFiles().size(); ++page) {
            bitmapFont->pageTexture(static_cast<int>(page));
        }
    }
    eng::TextureCache::getInstance()->prepareAll(eng::Director::getInstance()->getRenderer());
}

void BJKGamePlayScene::initWithImage() {
    preloadOverlayPictures();
    auto* back =
        eng::MenuItemImage::createWithFrames(shell::imageName("gamepage_btn_back_normal"),
                                             shell::imageName("gamepage_btn_back_selected"), "",
                                             [this](eng::Ref* sender) { backPress(sender); });
    back->setPosition(position("gameplay_btn_back"));
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(eng::Point(0, 0));
    menu->addChild(back);
    addChild(menu, 1);
    gameMenu = menu;
    backItem = back;

    if (isNormalPlay()) {
        int desk = tableServices::applicationStatistics()->getCurSelectedDesk();
        int theme = desk >= 1 && desk <= 7 ? desk - 1 : 0;
        eng::Sprite* felt = spriteByKey("gamepage_bg_desk" + std::to_string(theme) + "_normal");
        felt->setPosition(position("homepage_bg_desk"));
        addChild(felt, -1);

        const std::string box =
            shell::imageName("gamepage_money_box" + std::to_string(theme) + "_normal");
        auto* moneyBox = eng::MenuItemImage::createWithFrames(
            box, box, "", [this](eng::Ref* sender) { goToStore(sender); });
        moneyBox->setPosition(position("gameplay_money_box"));
        menu->addChild(moneyBox);
        cashLabel = eng::LabelBMFont::create(
            std::to_string(tableServices::applicationStatistics()->getCash()),
            shell::imageName("font_BRUSHSCI19"));
        cashLabel->setColor(eng::Color3B(255, 255, 255));
        cashLabel->setPosition(position("gameplay_user_chips_number"));
        moneyBox->addChild(cashLabel);

        eng::Sprite* notch = spriteByKey("gamepage_card_notch_normal");
        notch->setPosition(position("shuffle_cardshow_bg"));
        notch->setName("shoeNotch");
        addChild(notch);
        fixtures_.push_back(notch);
        shoeSprite = spriteByKey("shuffle_flash_poker5_normal");
        shoeSprite->setPosition(position("shuffle_card_pos"));
        addChild(shoeSprite);
        for (int i = 0; i < 10; ++i) {
            eng::Sprite* gauge = spriteByKey("shuffle_flash_poker4_normal");
            gauge->setPosition(eng::Point(25.0f + i, 45));
            shoeSprite->addChild(gauge);
            cardGauge_Arr->addObject(gauge);
        }
        shoeCountLabel = eng::LabelBMFont::create("", shell::imageName("font_BRUSHSCI15"));
        shoeCountLabel->setColor(eng::Color3B(255, 255, 255));
        shoeCountLabel->setPosition(position("shuffle_card_number"));
        addChild(shoeCountLabel);
    } else {
        eng::Sprite* felt = spriteByKey("trainingpage_bg_desk_normal");
        felt->setPosition(position("homepage_bg_desk"));
        addChild(felt, -1);
        auto* hint = eng::MenuItemImage::createWithFrames(
            shell::imageName("trainingpage_btn_hit_normal"),
            shell::imageName("trainingpage_btn_hit_selected"), "",
            [this](eng::Ref* sender) { hintPress(sender); });
        hint->setPosition(position("gameplay_train_hint"));
        menu->addChild(hint);
        hintItem = hint;
        trainingGoalLabel_ = eng::LabelTTF::create("", "Arial", 20);
        trainingGoalLabel_->setColor(tableTuning::kOverlayTextColour);
        trainingGoalLabel_->setPosition(position("gameplay_training_goal"));
        trainingGoalLabel_->setName("trainingGoal");
        addChild(trainingGoalLabel_, kPromotionZOrder);
    }

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    for (int i = 0; i < kSiblingAppCount; ++i) {
        const std::string picture = std::to_string(kSiblingApps[i].storeId) + ".png";
        eng::Button* button = eng::Button::create(picture);
        button->setScale(0.4f);
        button->setPosition(eng::Point(win.width - 40 - 80.0f * i, win.height - 40));
        button->setTag(static_cast<int>(kSiblingApps[i].storeId));
        button->addTouchEventListener([this](eng::Ref* sender, eng::Button::TouchEventType type) {
            buttonTouchEventListener(sender, type);
        });
        addChild(button, kPromotionZOrder);
        fixtures_.push_back(button);
    }

    resultLayerShowNum = eng::PreferenceStore::getInstance()->getIntegerForKey(kResultShowNumKey);
}

void BJKGamePlayScene::showCashLabels() {
    if (cashLabel && gamePlayer_User)
        cashLabel->setString(std::to_string(gamePlayer_User->getcashAcount()));
    if (shoeCountLabel) shoeCountLabel->setString(std::to_string(pokerCardList_NotDeal->count()));
    if (trainingGoalLabel_ && gamePlayer_User) {
        trainingGoalLabel_->setString(std::to_string(gamePlayer_User->getcashAcount()) +
                                      " CHIPS  -  REACH " + std::to_string(kTrainingGoalChips) +
                                      " CHIPS TO WIN");
    }
}

// --- Buttons.

void BJKGamePlayScene::backPress(eng::Ref* sender) {
    if (sender && soundOn()) playClickSound();
    if (isNormalPlay()) {
        gameStatistics->setCash(userChipsTotal());
        saveRestorePoint();
        TableServices::current()->showMap();
    } else if (leaveTrainingLayer) {
        removeLeaveTrainingLayer();
    } else if (isNewHand) {
        // A training run is not saved: leaving in the middle of a hand ends it, so it is asked.
        showLeaveTrainingLayer();
    } else {
        TableServices::current()->showHomeMenu();
    }
}

void BJKGamePlayScene::showLeaveTrainingLayer() {
    setMenuEnable(false);
    eng::Layer* layer = eng::Layer::create();
    const eng::Point centre = position("director_desk");
    eng::Sprite* background = spriteByKey("gamepage_confirm_bg_normal");
    background->setPosition(centre);
    layer->addChild(background);
    eng::LabelTTF* question = eng::LabelTTF::create("Leave training? This run ends.", "Arial", 26);
    question->setColor(tableTuning::kOverlayTextColour);
    question->setPosition(centre + tableTuning::kLeaveQuestionOffset);
    question->setName("leaveTrainingQuestion");
    layer->addChild(question);
    auto button = [](const char* key, const eng::Point& at, eng::MenuItem::Callback callback) {
        const std::string frame = shell::imageName(key);
        eng::MenuItem* item = eng::MenuItemImage::createWithFrames(frame, frame, "", callback);
        item->setPosition(at);
        return item;
    };
    eng::MenuItem* leave =
        button("gamepage_btn_leave_normal", centre + tableTuning::kLeaveButtonOffset,
               [](eng::Ref*) { TableServices::current()->showHomeMenu(); });
    leave->setName("leave");
    eng::MenuItem* stay =
        button("gamepage_btn_stay_normal", centre + tableTuning::kStayButtonOffset,
               [this](eng::Ref*) { removeLeaveTrainingLayer(); });
    stay->setName("stay");
    eng::Menu* menu = eng::Menu::createWithItems({leave, stay});
    menu->setPosition(eng::Point(0, 0));
    layer->addChild(menu);
    // The question takes every touch: the table under it waits.
    eng::TouchListener* listener = eng::TouchListener::create();
    listener->swallowTouches = true;
    listener->onTouchBegan = [](eng::Touch*) { return true; };
    eng::Director::getInstance()->getTouchDispatcher()->addTouchListener(listener, layer);
    addChild(layer, tableServices::config()->getlayerAddedZorder());
    leaveTrainingLayer = layer;
}

void BJKGamePlayScene::removeLeaveTrainingLayer() {
    if (!leaveTrainingLayer) return;
    leaveTrainingLayer->retain();
    leaveTrainingLayer->autorelease();
    leaveTrainingLayer->removeFromParent();
    leaveTrainingLayer = nullptr;
    setMenuEnable(true);
}

void BJKGamePlayScene::goToStore(eng::Ref*) {
    if (soundOn()) {
        playClickSound();
        tableSound()->stopSoundBackground();
    }
    openChipShop();
}

void BJKGamePlayScene::musicPress(eng::Ref*) {
    TableServices* services = TableServices::current();
    if (services->isMusicOn()) {
        services->setMusicOn(false);
    } else {
        playClickSound();
        services->setMusicOn(true);
    }
    refreshMusicLook();
}

void BJKGamePlayScene::refreshMusicLook() {
    if (!musicItem) return;
    // On: the plain picture that lights up when pressed; off: the pressed picture throughout.
    const std::string normal = shell::imageName("win-losepage_btn_music_normal");
    const std::string pressed = shell::imageName("win-losepage_btn_music_selected");
    const bool on = soundOn();
    musicItem->setNormalImage(eng::Sprite::createWithSpriteFrameName(on ? normal : pressed));
    musicItem->setSelectedImage(eng::Sprite::createWithSpriteFrameName(on ? pressed : normal));
}

void BJKGamePlayScene::buttonTouchEventListener(eng::Ref* sender,
                                                eng::Button::TouchEventType type) {
    if (type != eng::Button::TouchEventType::ENDED) return;
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    for (const SiblingApp& sibling : kSiblingApps) {
        if (static_cast<int>(sibling.storeId) == button->getTag()) {
            openURL(std::string(kStorePagePrefix) + sibling.packageId);
            return;
        }
    }
    eng::log("no sibling app with tag %d", button->getTag());
}

void BJKGamePlayScene::hintPress(eng::Ref*) {
    BJKGamePlayer* dealer = gamePlayer_Dealer;
    BJKGamePlayer* user = gamePlayer_User;
    // The hand in play must hold a card: after a split whose first hand went bust, that
    // hand's cards are gone while the second hand is still to play.
    auto holdsCards = [](eng::Array* hand) { return hand && hand->count() > 0; };
    if (!dealer || !user || !holdsCards(dealer->getpokerCardList_Deal()) ||
        !holdsCards(user->currentCardListArray()) || isUserAllStand())
        return;
    dealer->cardsSteadyRefresh();
    user->cardsSteadyRefresh();
    if (!dealer->getisCardsSteady() || !user->getisCardsSteady()) return;

    setMenuEnable(false);
    TableServices::current()->setPlayHint(getHintWord());
    BJKTrainingHintLayer* hint = BJKTrainingHintLayer::createFromLayout();
    if (!hint) {
        setMenuEnable(true);
        return;
    }
    hint->setDelegate(this);
    addChild(hint, tableServices::config()->getlayerAddedZorder());
    tableServices::config()->setCurrentLayer(LAYER_HINT_POP_UP);
}

// --- Back key and menus.

void BJKGamePlayScene::keyBackClicked() {
    Config* config = tableServices::config();
    switch (config->getCurrentLayer()) {
        case LAYER_TABLE:
            backPress(nullptr);
            return;
        case LAYER_UNLOCK_POP_UP:
            removeUnLocklayer();
            break;
        case LAYER_RESULT:
            existPress(nullptr);
            break;
        case LAYER_HELP:
            removeHelpLayer();
            break;
        default:
            break;
    }
    config->setCurrentLayer(LAYER_TABLE);
}

void BJKGamePlayScene::setMenuEnable(bool enable) {
    if (touchListener_) touchListener_->enabled = enable;
    if (!gameMenu) return;
    for (eng::Node* child : gameMenu->getChildren()) {
        if (auto* item = dynamic_cast<eng::MenuItem*>(child)) item->setEnabled(enable);
    }
}

bool BJKGamePlayScene::isOnTableControl(const eng::Point& point) const {
    auto shownAt = [&point](const eng::Node* node) {
        return node && node->isVisible() && node->boundingBox().containsPoint(point);
    };
    if (shownAt(shoeSprite)) return true;
    for (const eng::Node* fixture : fixtures_) {
        if (shownAt(fixture)) return true;
    }
    if (!gameMenu) return false;
    for (const eng::Node* item : gameMenu->getChildren()) {
        if (shownAt(item)) return true;
    }
    return false;
}

void BJKGamePlayScene::openBannerSlot() {
    TableServices* services = TableServices::current();
    if (!services) return;
    // The two highest casinos' felts leave the banner no room.
    int desk = services->statistics()->getCurSelectedDesk();
    if (desk == 6 || desk == 7) {
        services->showOrCloseBanner(false, ADMOD_POS_0);
    } else {
        services->showOrCloseBanner(false, ADMOD_POS_5);
        services->setBannerTouch(false);
    }
}

void BJKGamePlayScene::trainingHintEnableMenu(bool enable) {
    if (TableServices* services = TableServices::current()) {
        services->showOrCloseBanner(true, ADMOD_POS_5);
        services->setBannerTouch(true);
    }
    setMenuEnable(enable);
}

void BJKGamePlayScene::BJKBrokeEnableMenu(bool enable) {
    setMenuEnable(enable);
}

// --- First-play help.

void BJKGamePlayScene::addHelpLayer() {
    if (firstRunMarker()->getFirstRun() == kNotFirst) return;
    tableServices::loadSpriteFrames("helpItem.plist");
    helpSprite = spriteByKey("help_bg_tips_normal");
    helpSprite->setPosition(position("director_desk"));
    addChild(helpSprite, kHelpZOrder);
    tableServices::config()->setCurrentLayer(LAYER_HELP);
    isHelpShown = true;
}

void BJKGamePlayScene::removeHelpLayer() {
    firstRunMarker()->setFirstRun(kNotFirst);
    isHelpShown = false;
    if (helpSprite) helpSprite->removeFromParent();
    helpSprite = nullptr;
    tableServices::config()->setCurrentLayer(LAYER_TABLE);
}

// --- Listeners while on screen.

void BJKGamePlayScene::startPresentationListeners() {
    addHelpLayer();
    if (!keyListener_) {
        keyListener_ = eng::RefPtr<eng::KeyListener>(eng::KeyListener::create());
        keyListener_->onBackKey = [this] { keyBackClicked(); };
    }
    eng::Director::getInstance()->getTouchDispatcher()->addKeyListener(keyListener_.get(), this);
    eng::NotificationCenter* center = eng::NotificationCenter::getInstance();
    center->addObserver(
        this, [this](eng::Ref* sender) { openInterAd_Callback(sender); }, "KEYINTERMOBOPEN");
    center->addObserver(
        this, [this](eng::Ref* sender) { closeInterAd_Callback(sender); }, "KEYINTERMOBCLOSE");
}

void BJKGamePlayScene::stopPresentationListeners() {
    setMenuEnable(true);
    if (keyListener_)
        eng::Director::getInstance()->getTouchDispatcher()->removeListener(keyListener_.get());
    eng::NotificationCenter* center = eng::NotificationCenter::getInstance();
    center->removeObserver(this, "KEYINTERMOBOPEN");
    center->removeObserver(this, "KEYINTERMOBCLOSE");
}

void BJKGamePlayScene::openInterAd_Callback(eng::Ref*) {
    setlastInterAdTime(tableServices::nowSeconds());
    resumeDeviceSound();
}

void BJKGamePlayScene::closeInterAd_Callback(eng::Ref*) {
    setlastInterAdTime(tableServices::nowSeconds());
    resumeDeviceSound();
}

// --- The application object and the host.

int BJKGamePlayScene::getAdsNumInPlayScene() const {
    return TableServices::current()->advertBudget();
}

void BJKGamePlayScene::setAdsNumInPlayScene(int budget) {
    TableServices::current()->setAdvertBudget(budget);
}

int64_t BJKGamePlayScene::getlastInterAdTime() const {
    return TableServices::current()->lastInterAdTime();
}

void BJKGamePlayScene::setlastInterAdTime(int64_t seconds) {
    TableServices::current()->setLastInterAdTime(seconds);
}

void BJKGamePlayScene::showInterAD() {
    TableServices::current()->showInterAd();
}

void BJKGamePlayScene::showedAdmobToday() {
    TableServices::current()->markAdShownToday();
}

void BJKGamePlayScene::resumeDeviceSound() {
    TableServices::current()->resumeDeviceSound();
}

void BJKGamePlayScene::openChipShop() {
    TableServices::current()->buyChips();
}

void BJKGamePlayScene::openURL(const std::string& url) {
    TableServices::current()->openURL(url);
}
