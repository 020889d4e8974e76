// The Android glue on a real Java VM: every host call reaches the Java host activity with its
// arguments and its answer comes back; a host that lacks methods, answers null or throws
// gives each fallback; the native methods called from Java reach the game; texts cross safely
// both ways; nothing leaves a Java exception pending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "AndroidEntry.h"
#include "GameApplication.h"
#include "GameDataMananger.h"
#include "GameStatistics.h"
#include "JavaBridge.h"
#include "JniHost.h"
#include "NativeMethods.h"
#include "NotificationRecorder.h"
#include "RecordingHost.h"
#include "TempDirectory.h"
#include "TestApplication.h"
#include "TestJvm.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NotificationCenter.h"
#include "engine/PreferenceStore.h"

namespace {

const char* const kActivity = BJ_JNI_ACTIVITY_CLASS;
const char* const kPartial = "PartialHostActivity";

TEST(JavaText, ConversionsReplaceWhatIsNotText) {
    const struct {
        std::u16string utf16;
        std::string utf8;
    } fromJava[] = {
        {u"plain", "plain"},
        {u"caf\u00e9 \u20ac", "caf\xc3\xa9 \xe2\x82\xac"},
        {u"\U0001F0A1", "\xf0\x9f\x82\xa1"},                   // a pair of surrogates
        {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},  // a zero stays a zero byte
        {u"x\xd83d", "x\xef\xbf\xbd"},                         // a lone high surrogate
        {u"\xde00y", "\xef\xbf\xbdy"},                         // a lone low surrogate
    };
    for (const auto& c : fromJava) {
        EXPECT_EQ(jniglue::utf16ToUtf8(reinterpret_cast<const jchar*>(c.utf16.data()),
                                       static_cast<jsize>(c.utf16.size())),
                  c.utf8);
    }
    const struct {
        std::string utf8;
        std::u16string utf16;
    } toJava[] = {
        {"caf\xc3\xa9", u"caf\u00e9"},
        {"\xf0\x9f\x82\xa1", u"\U0001F0A1"},
        {"a\xff"
         "b",
         u"a\ufffdb"},
        {"\xc3", u"\ufffd"},                                // cut short
        {"\xc0\x80", u"\ufffd\ufffd"},                      // an overlong zero
        {"\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},            // an encoded surrogate
        {"\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},  // beyond U+10FFFF
    };
    for (const auto& c : toJava) EXPECT_EQ(jniglue::utf8ToUtf16(c.utf8), c.utf16);
}

// What the application gets from its host: the version name, then the package identifier,
// OS version, device id, country, language and brand as the tracking queries take them.
std::vector<std::string> deviceFacts(GameApplication& app) {
    return {app.getAppVersion()->getString(),
            app.getPackageID(),
            app.getOSVersion(),
            app.getUUID(),
            app.getCountry(),
            app.getLanguage(),
            app.getBrand()};
}

const std::vector<std::string> kFallbacks = {"",
                                             "packageIDNULL_android",
                                             "osversionNULL",
                                             "DeviceIDNULL",
                                             "DeviceIDNULL",
                                             "languagenull",
                                             "brandNULL"};

// A Java VM, log lines captured, and checks that no test leaves a Java exception pending or
// makes the VM's JNI checking complain (it writes its complaints to standard output).
class Jvm : public ::testing::Test {
protected:
    void SetUp() override {
        env_ = testjvm::env();
        ASSERT_NE(env_, nullptr);
        previousSink_ = eng::setLogSink([this](const std::string& l) { logs_.push_back(l); });
        ::testing::internal::CaptureStdout();
    }
    void TearDown() override {
        const std::string out = ::testing::internal::GetCapturedStdout();
        std::fputs(out.c_str(), stdout);
        EXPECT_EQ(out.find("in native method"), std::string::npos)
            << "the Java VM found a misuse of JNI";
        if (env_) {
            EXPECT_FALSE(env_->ExceptionCheck());
        }
        eng::setLogSink(previousSink_);
    }
    bool loggedPart(const std::string& part) const {
        for (const std::string& l : logs_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    jclass findClass(const char* name) {
        jclass type = env_->FindClass(name);
        EXPECT_NE(type, nullptr) << name;
        return type;
    }

    JNIEnv* env_ = nullptr;
    std::vector<std::string> logs_;
    eng::LogSink previousSink_;
};

TEST_F(Jvm, TextsCrossToJavaAndBackUnchanged) {
    for (const std::string& text :
         {std::string("plain"), std::string("caf\xc3\xa9 \xf0\x9f\x82\xa1"), std::string(),
          std::string("a\0b", 3)}) {
        jstring java = jniglue::newJavaString(env_, text);
        ASSERT_NE(java, nullptr);
        EXPECT_EQ(jniglue::toUtf8(env_, java), text);
        env_->DeleteLocalRef(java);
    }
    EXPECT_EQ(jniglue::toUtf8(env_, nullptr), std::nullopt);
}

// JNI_OnLoad as the platform runs it, then the application on the JNI host and the data
// files of a directory of the test's own, as the Android start-up's runner makes it;
// JNI_OnUnload at the end.
class AndroidEntry : public Jvm {
protected:
    void SetUp() override {
        Jvm::SetUp();
        eng::PreferenceStore::resetForTests();
        testjvm::callVoid(kActivity, "reset", "()V");
        ASSERT_EQ(JNI_OnLoad(testjvm::vm(), nullptr), JNI_VERSION_1_6);
        ASSERT_NE(jniglue::host(), nullptr);
        setAnswer("getVersionName", "2.1");
        GamePlatform platform;
        platform.host = jniglue::host();
        platform.dataDirectory = dir_;
        platform.preferenceDirectory = dir_;
        platform.versionName = jniglue::host()->getVersionName().value_or("");
        app_ = std::make_unique<GameApplication>(platform);
        testjvm::callVoid(kActivity, "reset", "()V");
    }
    void TearDown() override {
        app_.reset();
        JNI_OnUnload(testjvm::vm(), nullptr);
        eng::PreferenceStore::resetForTests();
        Jvm::TearDown();
    }
    void setAnswer(const char* method, const char* text) {
        jstring name = jniglue::newJavaString(env_, method);
        jstring value = text ? jniglue::newJavaString(env_, text) : nullptr;
        testjvm::callVoid(kActivity, "setAnswer", "(Ljava/lang/String;Ljava/lang/String;)V", name,
                          value);
        env_->DeleteLocalRef(name);
        if (value) env_->DeleteLocalRef(value);
    }
    void setThrowing(const char* method) {
        jstring name = jniglue::newJavaString(env_, method);
        testjvm::callVoid(kActivity, "setThrowing", "(Ljava/lang/String;)V", name);
        env_->DeleteLocalRef(name);
    }
    static std::string takeCalls() { return testjvm::callText(kActivity, "takeCalls"); }

    TempDirectory temp_{"jni-glue"};
    const std::string& dir_ = temp_.path();
    std::unique_ptr<GameApplication> app_;
};

TEST_F(AndroidEntry, FindsEveryMethodOfTheActivity) {
    for (const auto& method : jniglue::JniHost::kMethods) {
        EXPECT_TRUE(jniglue::host()->hasMethod(method.name)) << method.name;
    }
    EXPECT_NE(jniglue::host()->preferences(), nullptr);
}

// Earlier versions kept records and settings in Android's shared preferences: the game finds
// them there, whatever kind of value they were kept as, and keeps its own settings there too
// (no preferences file).
TEST_F(AndroidEntry, PreferencesAreAndroidsWhereEarlierVersionsKeptThem) {
    auto keep = [this](const char* method, const char* key, auto value) {
        jstring name = jniglue::newJavaString(env_, key);
        if constexpr (std::is_same_v<decltype(value), const char*>) {
            jstring text = jniglue::newJavaString(env_, value);
            testjvm::callVoid(kActivity, method, "(Ljava/lang/String;Ljava/lang/String;)V", name,
                              text);
            env_->DeleteLocalRef(text);
        } else if constexpr (std::is_same_v<decltype(value), bool>) {
            testjvm::callVoid(kActivity, method, "(Ljava/lang/String;Z)V", name,
                              static_cast<jboolean>(value));
        } else {
            testjvm::callVoid(kActivity, method, "(Ljava/lang/String;I)V", name, value);
        }
        env_->DeleteLocalRef(name);
    };
    auto kept = [this](const char* key) {
        jstring name = jniglue::newJavaString(env_, key);
        jclass activity = findClass(kActivity);
        jmethodID method = env_->GetStaticMethodID(activity, "preferenceOf",
                                                   "(Ljava/lang/String;)Ljava/lang/String;");
        auto text = static_cast<jstring>(env_->CallStaticObjectMethod(activity, method, name));
        EXPECT_FALSE(env_->ExceptionCheck());
        std::string result = jniglue::toUtf8(env_, text).value_or("<null>");
        env_->DeleteLocalRef(text);
        env_->DeleteLocalRef(activity);
        env_->DeleteLocalRef(name);
        return result;
    };
    keep("keepText", "Game_Result", "1#2#3");
    keep("keepNumber", "RESULTLAYSHOWNUM", 3);
    keep("keepFlag", "Isshowadsdatetoday", true);

    EXPECT_EQ(GameStatistics::loadCurrentGameStatistics("Game_Result")->getString(), "1#2#3");
    EXPECT_EQ(GameStatistics::loadCurrentGameStatistics("Game_States"), nullptr);
    eng::PreferenceStore* store = eng::PreferenceStore::getInstance();
    EXPECT_EQ(store->getIntegerForKey("RESULTLAYSHOWNUM"), 3);
    EXPECT_TRUE(store->getBoolForKey("Isshowadsdatetoday"));
    EXPECT_FALSE(store->hasKey("ShowAdsDate"));

    store->setStringForKey("ShowAdsDate", "2027-1-4");
    store->setIntegerForKey("RESULTLAYSHOWNUM", 4);
    store->deleteValueForKey("Isshowadsdatetoday");
    EXPECT_EQ(kept("ShowAdsDate"), "String 2027-1-4");
    EXPECT_EQ(kept("RESULTLAYSHOWNUM"), "String 4");
    EXPECT_EQ(kept("Isshowadsdatetoday"), "<none>");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir_) / "preferences.txt"));

    // With the application gone, the store is its file's again.
    app_.reset();
    EXPECT_EQ(store->getBackend(), nullptr);
}

TEST_F(AndroidEntry, EveryHostCallReachesJavaAndItsAnswerComesBack) {
    app_->openURL("market://details?id=x&q=caf\xc3\xa9");
    app_->showInterAD();
    app_->getGoodsItemNumber();
    app_->startCoinCar();
    app_->openRateUS();
    app_->openMoreGame();
    app_->buyChips();
    EXPECT_EQ(takeCalls(),
              "setRecommend market://details?id=x&q=caf\xc3\xa9\nshowInterAdView\n"
              "getGoodsItemNumber\nstartCoinCarAct\nrate\nmoreGame\nbuyChips\n");

    setAnswer("getVersionName", "2.1");
    setAnswer("getPackageId", "com.example.bj");
    setAnswer("getOSVersion", "14");
    setAnswer("getDeviceId", "a1 b2");
    setAnswer("getCountry", "BR");
    setAnswer("getLanguage", "pt");
    setAnswer("getBrand", "Caf\xc3\xa9 \xf0\x9f\x82\xa1");
    EXPECT_EQ(deviceFacts(*app_),
              (std::vector<std::string>{"2.1", "com.example.bj_android", "14", "a1%20b2", "BR",
                                        "pt", "Caf%C3%A9%20%F0%9F%82%A1"}));
    EXPECT_EQ(takeCalls(),
              "getVersionName\ngetPackageId\ngetOSVersion\ngetDeviceId\ngetCountry\n"
              "getLanguage\ngetBrand\n");
}

TEST_F(AndroidEntry, NullAnswersAndThrowingCallsFallBack) {
    EXPECT_EQ(deviceFacts(*app_), kFallbacks);  // every answer null

    setAnswer("getBrand", "Big");
    setThrowing("getBrand");
    EXPECT_EQ(app_->getBrand(), "brandNULL");
    EXPECT_TRUE(loggedPart("getBrand: java.lang.IllegalStateException: getBrand failed"));
    setThrowing("buyChips");
    app_->buyChips();
    EXPECT_FALSE(env_->ExceptionCheck());
    setThrowing("");
    app_->buyChips();
    EXPECT_EQ(takeCalls().substr(0, 9), "getVersio");
}

TEST_F(AndroidEntry, CallsFromAThreadTheVmDoesNotKnowFallBack) {
    setAnswer("getBrand", "Big");
    std::string brand;
    std::thread([&] { brand = app_->getBrand(); }).join();
    EXPECT_EQ(brand, "brandNULL");
    EXPECT_TRUE(loggedPart("getBrand called on a thread the Java VM does not know"));
    EXPECT_EQ(app_->getBrand(), "Big");
}

TEST_F(AndroidEntry, EachNativeMethodCalledFromJavaReachesTheGameAtTheNextFrame) {
    eng::Director* director = eng::Director::getInstance();
    GameStatistics* stats = app_->getGameStatistics();
    const int cash = stats->getCash();
    {
        NotificationRecorder notifications({"KEYINTERMOBOPEN", "KEYINTERMOBCLOSE"});
        testjvm::callVoid(kActivity, "fireInterAdViewOpen", "()V");
        testjvm::callVoid(kActivity, "fireInterAdViewClose", "()V");
        testjvm::callVoid(kActivity, "fireWapGoodsItemNumber", "(I)V", 3);
        jstring order = jniglue::newJavaString(env_, "GPA.1234-\xc3\xa9");
        testjvm::callVoid(kActivity, "firePaySuccess", "(ILjava/lang/String;Ljava/lang/String;)V",
                          2000, order, nullptr);
        env_->DeleteLocalRef(order);
        // Queued: nothing has reached the game before its frame.
        EXPECT_TRUE(notifications.posted().empty());
        EXPECT_EQ(app_->getgoodsItemNumber(), 0);
        EXPECT_EQ(stats->getCash(), cash);
        director->mainLoop();
        EXPECT_EQ(notifications.posted(),
                  (std::vector<std::string>{"KEYINTERMOBOPEN", "KEYINTERMOBCLOSE"}));
    }
    EXPECT_EQ(app_->getgoodsItemNumber(), 3);
    EXPECT_EQ(stats->getCash(), cash + 2000);
    EXPECT_EQ(stats->getChipsBuyNow(), 2000);
    EXPECT_EQ(app_->getisChipsUpdated(), 1);
    EXPECT_TRUE(loggedPart("pay success: 2000 chips, order GPA.1234-\xc3\xa9, goods "));
    // The purchase is in the data file at once.
    GameStatistics saved;
    saved.loadString(GameStatistics::loadCurrentGameStatistics("Game_Statistics"));
    EXPECT_EQ(saved.getCash(), cash + 2000);
}

TEST_F(AndroidEntry, APurchaseWithoutAnOrderIdIsRefused) {
    GameStatistics* stats = app_->getGameStatistics();
    const int cash = stats->getCash();
    jstring empty = jniglue::newJavaString(env_, "");
    testjvm::callVoid(kActivity, "firePaySuccess", "(ILjava/lang/String;Ljava/lang/String;)V", 500,
                      empty, nullptr);
    testjvm::callVoid(kActivity, "firePaySuccess", "(ILjava/lang/String;Ljava/lang/String;)V", 500,
                      nullptr, nullptr);
    env_->DeleteLocalRef(empty);
    eng::Director::getInstance()->mainLoop();
    EXPECT_EQ(stats->getCash(), cash);
    EXPECT_EQ(app_->getisChipsUpdated(), 0);
    int refusals = 0;
    for (const std::string& line : logs_)
        refusals += line.find("nativePaySuccess without an order id refused (500 chips") !=
                    std::string::npos;
    EXPECT_EQ(refusals, 2);
}

// Java threads call the four natives at random while the game's thread runs frames: every
// call is carried out once, in the order the calls were made, on the game's thread.
TEST_F(AndroidEntry, NativesCalledFromJavaThreadsRunInOrderOnTheGameThread) {
    struct Done {
        std::string call;
        std::thread::id thread;
    };
    std::mutex doneMutex;
    std::vector<Done> done;
    auto note = [&](std::string call) {
        std::lock_guard<std::mutex> lock(doneMutex);
        done.push_back({std::move(call), std::this_thread::get_id()});
    };
    const eng::LogSink fixtureSink = eng::setLogSink([&](const std::string& line) {
        int n = 0;
        char order[32];
        if (std::sscanf(line.c_str(), "pay success: %d chips, order %31s", &n, order) == 2) {
            note("pay " + std::to_string(n));
        } else if (std::sscanf(line.c_str(), "gift count: %d", &n) == 1) {
            note("gifts " + std::to_string(n));
        }
        fixtureSink(line);
    });
    eng::RefPtr<eng::Node> observer(eng::Node::create());
    eng::NotificationCenter* centre = eng::NotificationCenter::getInstance();
    centre->addObserver(
        observer.get(), [&](eng::Ref*) { note("open"); }, "KEYINTERMOBOPEN");
    centre->addObserver(
        observer.get(), [&](eng::Ref*) { note("close"); }, "KEYINTERMOBCLOSE");

    const std::thread::id gameThread = std::this_thread::get_id();
    jclass activity = findClass(kActivity);
    ASSERT_NE(activity, nullptr);
    jmethodID running = env_->GetStaticMethodID(activity, "callersRunning", "()Z");
    ASSERT_NE(running, nullptr);
    testjvm::callVoid(kActivity, "startCallers", "(IIJ)V", 4, 60, static_cast<jlong>(26));
    eng::Director* director = eng::Director::getInstance();
    // Frames run while the callers call; one more frame takes what the last calls queued.
    auto callersRunning = [&] {
        const bool more = env_->CallStaticBooleanMethod(activity, running);
        return !env_->ExceptionCheck() && more;
    };
    while (callersRunning()) director->mainLoop();
    director->mainLoop();
    env_->DeleteLocalRef(activity);
    centre->removeObserver(observer.get(), "KEYINTERMOBOPEN");
    centre->removeObserver(observer.get(), "KEYINTERMOBCLOSE");
    eng::setLogSink(fixtureSink);

    std::string carriedOut;
    for (const Done& d : done) {
        carriedOut += d.call + "\n";
        EXPECT_EQ(d.thread, gameThread) << d.call;
    }
    const std::string made = testjvm::callText(kActivity, "callsMade");
    EXPECT_EQ(std::count(made.begin(), made.end(), '\n'), 4 * 60);
    EXPECT_EQ(carriedOut, made);
}

// A host activity that has only some of the methods, on an application of the test's own.
TEST_F(Jvm, APartialHostGivesEachFallback) {
    jclass partial = findClass(kPartial);
    ASSERT_NE(partial, nullptr);
    jniglue::JniHost host(env_, partial);
    EXPECT_FALSE(env_->ExceptionCheck());
    for (const auto& method : jniglue::JniHost::kMethods) {
        const std::string name = method.name;
        const bool declared = name == "showInterAdView" || name == "rate" ||
                              name == "getVersionName" || name == "getLanguage";
        EXPECT_EQ(host.hasMethod(name), declared) << name;
    }
    EXPECT_EQ(host.preferences(), nullptr);
    EXPECT_TRUE(loggedPart("no static getPreference(Ljava/lang/String;)Ljava/lang/String;"));
    EXPECT_EQ(jniglue::registerNativeMethods(env_, partial), 2);
    EXPECT_TRUE(
        loggedPart("declares no native nativePaySuccess(ILjava/lang/String;Ljava/lang/String;)V"));

    TestPlatform parts;
    GamePlatform platform = parts.parts();
    platform.host = &host;
    GameApplication app(platform);
    app.showInterAD();
    app.openRateUS();  // throws in Java: logged
    app.openURL("https://example.com");
    app.buyChips();
    app.startCoinCar();
    app.openMoreGame();
    app.getGoodsItemNumber();
    EXPECT_EQ(testjvm::callText(kPartial, "takeCalls"), "showInterAdView\n");
    EXPECT_TRUE(loggedPart("rate: java.lang.UnsupportedOperationException: no store here"));
    // The version name answers null, the language throws, the country is an instance method,
    // the brand answers an int and the rest are missing.
    EXPECT_EQ(deviceFacts(app), kFallbacks);

    // The two native methods it declares still reach the game.
    testjvm::callVoid(kPartial, "fireWapGoodsItemNumber", "(I)V", 5);
    eng::Director::getInstance()->mainLoop();
    EXPECT_EQ(app.getgoodsItemNumber(), 5);
    env_->DeleteLocalRef(partial);
}

TEST_F(Jvm, WithoutAHostClassEveryCallFallsBack) {
    jniglue::JniHost host(env_, nullptr);
    EXPECT_EQ(jniglue::registerNativeMethods(env_, nullptr), 0);
    TestPlatform parts;
    GamePlatform platform = parts.parts();
    platform.host = &host;
    GameApplication app(platform);
    app.showInterAD();
    app.openURL("x");
    EXPECT_EQ(deviceFacts(app), kFallbacks);
}

}  // namespace
