#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

using eng::PreferenceStore;

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        oldSink_ = eng::setLogSink([this](const std::string& line) { logs_.push_back(line); });
        PreferenceStore::resetForTests();
    }
    void TearDown() override {
        PreferenceStore::resetForTests();
        eng::setLogSink(oldSink_);
        fs::remove_all(dir_);
    }
    // A fresh store on the test directory, as after a restart.
    PreferenceStore* reopen() {
        PreferenceStore::resetForTests();
        PreferenceStore* store = PreferenceStore::getInstance();
        store->setDirectory(dir_.string());
        return store;
    }
    std::string filePath() const { return (dir_ / PreferenceStore::kFileName).string(); }
    std::string fileText() const {
        std::ifstream in(filePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void writeFileText(const std::string& text) const {
        std::ofstream(filePath(), std::ios::binary) << text;
    }

    fs::path dir_;
    std::vector<std::string> logs_;
    eng::LogSink oldSink_;
};

TEST_F(PreferenceStoreTest, MissingKeysGiveDefaults) {
    PreferenceStore* store = reopen();
    EXPECT_EQ(store->getStringForKey("ShowAdsDate"), "");
    EXPECT_EQ(store->getStringForKey("ShowAdsDate", "none"), "none");
    EXPECT_EQ(store->getIntegerForKey("RESULTLAYSHOWNUM"), 0);
    EXPECT_EQ(store->getIntegerForKey("RESULTLAYSHOWNUM", 7), 7);
    EXPECT_FALSE(store->getBoolForKey("Isshowadsdatetoday"));
    EXPECT_TRUE(store->getBoolForKey("Isshowadsdatetoday", true));
    EXPECT_EQ(store->getFloatForKey("f"), 0.0f);
    EXPECT_EQ(store->getDoubleForKey("d", 2.5), 2.5);
    EXPECT_FALSE(store->hasKey("ShowAdsDate"));
    EXPECT_FALSE(fs::exists(filePath()));  // reading creates nothing
    EXPECT_TRUE(logs_.empty());
}

TEST_F(PreferenceStoreTest, TypedValuesSurviveARestart) {
    PreferenceStore* store = reopen();
    store->setStringForKey("ShowAdsDate", "2015-3-7");
    store->setIntegerForKey("RESULTLAYSHOWNUM", -12);
    store->setBoolForKey("Isshowadsdatetoday", true);
    store->setBoolForKey("off", false);
    store->setFloatForKey("volume", 0.3f);
    store->setDoubleForKey("ratio", 0.1);
    store->setStringForKey("empty", "");

    store = reopen();
    EXPECT_EQ(store->getStringForKey("ShowAdsDate"), "2015-3-7");
    EXPECT_EQ(store->getIntegerForKey("RESULTLAYSHOWNUM"), -12);
    EXPECT_TRUE(store->getBoolForKey("Isshowadsdatetoday"));
    EXPECT_FALSE(store->getBoolForKey("off", true));
    EXPECT_EQ(store->getFloatForKey("volume"), 0.3f);
    EXPECT_EQ(store->getDoubleForKey("ratio"), 0.1);
    EXPECT_TRUE(store->hasKey("empty"));
    EXPECT_EQ(store->getStringForKey("empty", "default"), "");

    store->deleteValueForKey("ShowAdsDate");
    store = reopen();
    EXPECT_FALSE(store->hasKey("ShowAdsDate"));
    EXPECT_EQ(store->getIntegerForKey("RESULTLAYSHOWNUM"), -12);
}

TEST_F(PreferenceStoreTest, AwkwardKeysAndValuesRoundTrip) {
    const std::pair<std::string, std::string> pairs[] = {
        {"a=b", "c=d"},    {"line\nbreak", "two\nlines\r\n"}, {"back\\slash", "ends with \\"},
        {"", "empty key"}, {"spaces ", " padded "},           {"utf8 \xc3\xa9", "\xe2\x82\xac"},
    };
    PreferenceStore* store = reopen();
    for (const auto& [key, value] : pairs) store->setStringForKey(key, value);
    store = reopen();
    for (const auto& [key, value] : pairs)
        EXPECT_EQ(store->getStringForKey(key, "?"), value) << key;
    EXPECT_TRUE(logs_.empty());
}

TEST_F(PreferenceStoreTest, ReadsOtherTypesLeniently) {
    PreferenceStore* store = reopen();
    store->setStringForKey("n", "42abc");
    store->setStringForKey("word", "yes");
    store->setStringForKey("big", "99999999999");
    EXPECT_EQ(store->getIntegerForKey("n"), 42);
    EXPECT_EQ(store->getIntegerForKey("word", 5), 0);
    EXPECT_EQ(store->getIntegerForKey("big"), 2147483647);
    EXPECT_FALSE(store->getBoolForKey("word", true));  // only "true" is true
    EXPECT_EQ(store->getDoubleForKey("n"), 42.0);
}

TEST_F(PreferenceStoreTest, DamagedFileStartsEmptyAndIsKeptUntilASet) {
    const std::string damaged[] = {
        "no header\nkey=value\n",
        "# preferences 1\nkey without equals\n",
        "# preferences 1\nkey=bad escape \\q\n",
        "# preferences 1\nkey=cut off",
        "# preferences 1\nkey=ok\n\\q=bad escape in a key\n",
        std::string("\0\1\2", 3),
    };
    for (const std::string& text : damaged) {
        logs_.clear();
        writeFileText(text);
        PreferenceStore* store = reopen();
        EXPECT_FALSE(store->hasKey("key")) << text;
        EXPECT_EQ(logs_.size(), 1u) << text;
        EXPECT_TRUE(store->flush());
        EXPECT_EQ(fileText(), text);

        store->setIntegerForKey("RESULTLAYSHOWNUM", 3);
        store = reopen();
        EXPECT_EQ(store->getIntegerForKey("RESULTLAYSHOWNUM"), 3) << text;
        EXPECT_FALSE(store->hasKey("key")) << text;
    }
}

TEST_F(PreferenceStoreTest, OversizedFileIsTreatedAsDamaged) {
    writeFileText("# preferences 1\nk=" + std::string(PreferenceStore::kMaxFileBytes, 'x') + "\n");
    PreferenceStore* store = reopen();
    EXPECT_FALSE(store->hasKey("k"));
    EXPECT_FALSE(logs_.empty());
}

TEST_F(PreferenceStoreTest, WithoutADirectoryValuesStayInMemory) {
    PreferenceStore* store = PreferenceStore::getInstance();
    store->setStringForKey("k", "v");
    EXPECT_EQ(store->getStringForKey("k"), "v");
    EXPECT_FALSE(store->flush());

    // A failed write is retried by the next flush.
    store->setDirectory((dir_ / "later").string());
    store->setStringForKey("k", "v2");
    EXPECT_FALSE(store->flush());
    fs::create_directory(dir_ / "later");
    EXPECT_TRUE(store->flush());
    PreferenceStore::resetForTests();
    store = PreferenceStore::getInstance();
    store->setDirectory((dir_ / "later").string());
    EXPECT_EQ(store->getStringForKey("k"), "v2");
}

}  // namespace
