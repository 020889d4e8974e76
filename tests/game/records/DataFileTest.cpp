// The rotating data files: naming, ordering, migration, fallback, rotation and the typed
// document access; the record slots over them.
#include <sys/stat.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "DataFileTestSupport.h"
#include "GameApplication.h"
#include "GameDataMananger.h"
#include "GameStatistics.h"
#include "engine/AtomicFile.h"
#include "engine/FileUtils.h"
#include "engine/PreferenceStore.h"
#include "tests/SkipOnWeb.h"
#include "zipUtility.h"

namespace {

const char* const kPassword = "com.example.test";

class DataFileTest : public datafile_test::TempDirFixture {
protected:
    // A manager over the directory, kept until the test ends, its writes waited for whenever
    // the test looks at the directory.
    GameDataMananger* open(const std::string& version = "1.0") {
        settle();
        managers_.emplace_back(GameDataMananger::createWithDirectory(dir_, kPassword, version));
        return managers_.back().get();
    }
    // The next start: every store before it has ended, and a new one opens the folder.
    GameDataMananger* restart(const std::string& version = "1.0") {
        end();
        return open(version);
    }
    // Every store ends: its saves are made durable and it is destroyed.
    void end() {
        managers_.clear();
        eng::AutoreleasePool::shared().drain();
    }
    void TearDown() override {
        managers_.clear();
        datafile_test::TempDirFixture::TearDown();
    }
    void settle() const override {
        for (const auto& manager : managers_) manager->flushSaves();
    }
    std::string read(const std::string& name, const std::string& key = "Cash") {
        return readDataFile(name, key, kPassword);
    }
    void write(const std::string& name, const std::string& value) {
        writeDataFile(name, "Cash", value, kPassword);
    }
    // A copy out of reach: moved aside, a file too large to be a copy put at its name.
    void putOutOfReach(const std::string& name, const std::string& aside) {
        ASSERT_EQ(::rename(path(name).c_str(), path(aside).c_str()), 0);
        writeRaw(name, "x");
        ASSERT_EQ(::truncate(path(name).c_str(), zipUtility::kMaxArchiveBytes + 1), 0);
    }
    void bringBack(const std::string& aside, const std::string& name) {
        ASSERT_EQ(::rename(path(aside).c_str(), path(name).c_str()), 0);
    }
    static std::vector<std::string> slots(GameDataMananger* manager) {
        const auto& s = manager->getSlots().names;
        return {s[0], s[1], s[2], s[3]};
    }

    std::vector<eng::RefPtr<GameDataMananger>> managers_;
};

TEST_F(DataFileTest, FirstRunNamesFourSlotsAndTheFirstSaveCreatesAllButSlotOne) {
    GameDataMananger* manager = open("1.2");
    EXPECT_EQ(slots(manager),
              (std::vector<std::string>{"GameData_1_2_0_3.xml", "GameData_1_2_0_2.xml",
                                        "GameData_1_2_0_1.xml", "GameData_1_2_0_0.xml"}));
    EXPECT_EQ(manager->getCurrentFileName(), "GameData_1_2_0_3.xml");
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(manager->getStringForKey("Cash", "none"), "none");

    ASSERT_TRUE(manager->setStringForKey("Cash", "700"));
    EXPECT_EQ(files(), (std::set<std::string>{"GameData_1_2_0_0.xml", "GameData_1_2_0_1.xml",
                                              "GameData_1_2_0_3.xml", "GameData_1_2_0_4.xml"}));
    for (const std::string& name : files()) EXPECT_EQ(read(name), "700") << name;

    // Later saves keep the newest copy current; the next start opens it.
    ASSERT_TRUE(manager->setStringForKey("Cash", "800"));
    EXPECT_EQ(read("GameData_1_2_0_4.xml"), "800");
    GameDataMananger* next = open("1.2");
    EXPECT_EQ(next->getCurrentFileName(), "GameData_1_2_0_4.xml");
    EXPECT_EQ(next->getStringForKey("Cash", ""), "800");
    ASSERT_TRUE(next->setStringForKey("Cash", "900"));
    EXPECT_EQ(read("GameData_1_2_0_5.xml"), "900");
    EXPECT_EQ(files().count("GameData_1_2_0_3.xml"), 0u);  // the old slot 1 is removed
}

// After the session's first save, a save writes the newest copy only, and skips even that
// when it would write the bytes that file already holds from the write before.
TEST_F(DataFileTest, ASaveDoesNotRewriteWhatTheLastWriteMade) {
    GameDataMananger* manager = open();
    struct Step {
        const char* value;
        bool removeNewest;  // the newest copy disappears before the save
        std::size_t writes;
    } steps[] = {
        {"1", false, 4},  // the first save: the next name, then slot 0 and slots 2 and 3
        {"2", false, 1},  // the newest copy alone
        {"3", false, 1}, {"3", false, 0},  // nothing changed
        {"3", true, 1},                    // nothing changed, but the file is gone
    };
    for (const Step& step : steps) {
        if (step.removeNewest) std::remove(path("GameData_1_0_0_4.xml").c_str());
        const std::size_t before = eng::fileReplacementCount();
        ASSERT_TRUE(manager->setStringForKey("Cash", step.value));
        settle();
        EXPECT_EQ(eng::fileReplacementCount() - before, step.writes) << step.value;
    }
    EXPECT_EQ(read("GameData_1_0_0_4.xml"), "3");
    for (const char* backup :
         {"GameData_1_0_0_3.xml", "GameData_1_0_0_1.xml", "GameData_1_0_0_0.xml"}) {
        EXPECT_EQ(read(backup), "1") << backup;
    }
}

TEST_F(DataFileTest, VersionPartsAndNameSplitting) {
    struct Case {
        const char* versionName;
        const char* part;
    } cases[] = {{"1.2", "1_2_0"}, {"7", "7_0_0"}, {"1.2.3", "1_2_3"}, {"1.2.3.4", "1_2_3_4"}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameDataMananger::versionPart(c.versionName), c.part) << c.versionName;
    }
    struct Split {
        const char* name;
        const char* version;
        const char* sequence;
    } splits[] = {{"GameData_1_2_0_7.xml", "1_2_0", "7"},
                  {"GameData_1_0_0_12.xml", "1_0_0", "12"},
                  {"GameData_1_2_3_4_7.xml", "1_2_3", "4_7"},  // a four-part version
                  {"GameData_1_2.xml", "", ""}};
    for (const Split& s : splits) {
        std::string version, sequence;
        GameDataMananger::splitStringWithStr(s.name, version, sequence);
        EXPECT_EQ(version, s.version) << s.name;
        EXPECT_EQ(sequence, s.sequence) << s.name;
    }
}

TEST_F(DataFileTest, OrderingIsNumericVersionThenSequence) {
    struct Case {
        const char* a;
        const char* b;
        int versions;
    } versions[] = {{"1_0_0", "1_0_0", 0},   {"1_0_0", "1_1_0", -1},  {"1_10_0", "1_9_0", 1},
                    {"2_0_0", "10_0_0", -1}, {"1_0_0", "1_0_0_5", 0}, {"", "1_0_0", -1}};
    for (const Case& c : versions) {
        EXPECT_EQ(GameDataMananger::compareFileVersion(c.a, c.b), c.versions) << c.a << " " << c.b;
    }
    EXPECT_EQ(GameDataMananger::compareFileName("GameData_1_0_0_5.xml", "GameData_1_0_0_12.xml"),
              -1);
    EXPECT_EQ(GameDataMananger::compareFileName("GameData_1_1_0_0.xml", "GameData_1_0_0_12.xml"),
              1);

    for (const char* name :
         {"GameData_1_0_0_5.xml", "GameData_1_0_0_12.xml", "GameData_1_0_0_9.xml",
          "GameData_1_0_0_7.xml", "GameData_1_0_0_6.xml"}) {
        write(name, name);
    }
    GameDataMananger* manager = open("1.0");
    EXPECT_EQ(slots(manager),
              (std::vector<std::string>{"GameData_1_0_0_12.xml", "GameData_1_0_0_9.xml",
                                        "GameData_1_0_0_7.xml", "GameData_1_0_0_6.xml"}));
    EXPECT_EQ(manager->getStringForKey("Cash", ""), "GameData_1_0_0_12.xml");
    // Beyond the fourth: deleted once the first save has made a new copy.
    EXPECT_EQ(files().count("GameData_1_0_0_5.xml"), 1u);
    ASSERT_TRUE(manager->setStringForKey("Cash", "saved"));
    EXPECT_EQ(files().count("GameData_1_0_0_5.xml"), 0u);
}

TEST_F(DataFileTest, OlderVersionIsCopiedUnderTheCurrentOne) {
    for (int sequence = 1; sequence <= 5; ++sequence) {
        std::string name = "GameData_1_0_0_" + std::to_string(sequence) + ".xml";
        write(name, std::to_string(sequence));
    }
    GameDataMananger* manager = open("1.1");
    EXPECT_EQ(slots(manager),
              (std::vector<std::string>{"GameData_1_1_0_0.xml", "GameData_1_0_0_5.xml",
                                        "GameData_1_0_0_4.xml", "GameData_1_0_0_3.xml"}));
    EXPECT_EQ(read("GameData_1_1_0_0.xml"), "5");
    EXPECT_EQ(manager->getCurrentFileName(), "GameData_1_1_0_0.xml");
    EXPECT_EQ(manager->getStringForKey("Cash", ""), "5");
    // The copies past the fourth go with the first save, as does the old slot 1.
    ASSERT_TRUE(manager->setStringForKey("Cash", "6"));
    EXPECT_EQ(files(), (std::set<std::string>{"GameData_1_1_0_0.xml", "GameData_1_1_0_1.xml",
                                              "GameData_1_0_0_4.xml", "GameData_1_0_0_3.xml"}));
}

// A player's folder after an update: older versions' files, alone or mixed with current ones.
// Each session saves three hands; the next start, a new store on the folder, must load the
// last of them, session after session, with no name in two slots and at most four copies.
TEST_F(DataFileTest, EverySessionAfterAnUpgradeIsLoadedByTheNextStart) {
    struct Case {
        const char* folder;
        std::vector<const char*> files;
    } cases[] = {
        {"one older, sequence 0", {"GameData_0_9_0_0.xml"}},
        {"one older, sequence 3", {"GameData_0_9_0_3.xml"}},
        {"one older, sequence 5", {"GameData_0_9_0_5.xml"}},
        {"one older of 0.9.1", {"GameData_0_9_1_5.xml"}},
        {"two older", {"GameData_0_9_0_4.xml", "GameData_0_9_0_5.xml"}},
        {"four older",
         {"GameData_0_9_0_2.xml", "GameData_0_9_0_3.xml", "GameData_0_9_0_4.xml",
          "GameData_0_9_0_5.xml"}},
        {"five older",
         {"GameData_0_9_0_1.xml", "GameData_0_9_0_2.xml", "GameData_0_9_0_3.xml",
          "GameData_0_9_0_4.xml", "GameData_0_9_1_0.xml"}},
        {"older with one current", {"GameData_0_9_0_5.xml", "GameData_1_0_0_0.xml"}},
        {"older with current 0 and 1",
         {"GameData_0_9_0_4.xml", "GameData_0_9_0_5.xml", "GameData_1_0_0_0.xml",
          "GameData_1_0_0_1.xml"}},
        {"older with current 1 and 2",
         {"GameData_0_9_0_5.xml", "GameData_1_0_0_1.xml", "GameData_1_0_0_2.xml"}},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < c.files.size(); ++i) write(c.files[i], "start");
        std::string expected = "start";
        for (int session = 1; session <= 3; ++session) {
            GameDataMananger* manager = restart();
            EXPECT_EQ(manager->getStringForKey("Cash", ""), expected) << c.folder << " " << session;
            const std::vector<std::string> names = slots(manager);
            for (std::size_t a = 0; a < names.size(); ++a) {
                for (std::size_t b = a + 1; b < names.size(); ++b) {
                    if (!names[a].empty()) {
                        EXPECT_NE(names[a], names[b]) << c.folder;
                    }
                }
            }
            for (int hand = 1; hand <= 3; ++hand) {
                expected = "session " + std::to_string(session) + " hand " + std::to_string(hand);
                ASSERT_TRUE(manager->setStringForKey("Cash", expected.c_str()));
            }
        }
        EXPECT_EQ(restart()->getStringForKey("Cash", ""), expected) << c.folder;
        EXPECT_LE(files().size(), 4u) << c.folder;
        end();
        ASSERT_EQ(std::system(("rm -rf '" + dir_ + "'/*").c_str()), 0);
    }
}

TEST_F(DataFileTest, UnreadableOlderNewestFallsBackToTheOlderCopies) {
    writeRaw("GameData_1_0_0_5.xml", "not a zip archive");
    write("GameData_1_0_0_4.xml", "4");
    GameDataMananger* manager = open("1.1");
    EXPECT_EQ(manager->getStringForKey("Cash", ""), "4");
    EXPECT_EQ(manager->getCurrentFileName(), "GameData_1_0_0_4.xml");
    EXPECT_EQ(files(), std::set<std::string>{"GameData_1_0_0_4.xml"});  // damaged one deleted
}

TEST_F(DataFileTest, NewerVersionIsUsedUnchanged) {
    write("GameData_2_0_0_3.xml", "newer");
    GameDataMananger* manager = open("1.0");
    EXPECT_EQ(manager->getCurrentFileName(), "GameData_2_0_0_3.xml");
    EXPECT_EQ(manager->getStringForKey("Cash", ""), "newer");
    EXPECT_EQ(files(), std::set<std::string>{"GameData_2_0_0_3.xml"});
    ASSERT_TRUE(manager->setStringForKey("Cash", "again"));
    EXPECT_EQ(read("GameData_2_0_0_4.xml"), "again");
}

TEST_F(DataFileTest, DamagedNewestIsDeletedAndTheNextLoaded) {
    write("GameData_1_0_0_4.xml", "4");
    std::string damaged = readRaw("GameData_1_0_0_4.xml");
    damaged[damaged.size() / 2] ^= 0x55;
    writeRaw("GameData_1_0_0_4.xml", damaged);
    write("GameData_1_0_0_3.xml", "3");
    GameDataMananger* manager = open("1.0");
    EXPECT_EQ(manager->getCurrentFileName(), "GameData_1_0_0_3.xml");
    EXPECT_EQ(manager->getStringForKey("Cash", ""), "3");
    EXPECT_EQ(files(), std::set<std::string>{"GameData_1_0_0_3.xml"});

    // Opened from slot 1: the save writes that copy and slot 0's name again.
    ASSERT_TRUE(manager->setStringForKey("Cash", "saved"));
    EXPECT_EQ(read("GameData_1_0_0_3.xml"), "saved");
    EXPECT_EQ(read("GameData_1_0_0_4.xml"), "saved");
}

// A copy this process may not open (another user's) is not damaged: it stays where it is,
// is logged, and the next older copy is opened; saves never write over it, and go to a name
// after it.
TEST_F(DataFileTest, CopyThatCannotBeOpenedStaysAndTheNextOlderOpens) {
    SKIP_ON_WEB("processes or file permissions");
    write("GameData_1_0_0_4.xml", "newest");
    write("GameData_1_0_0_3.xml", "older");
    ASSERT_EQ(::chmod(path("GameData_1_0_0_4.xml").c_str(), 0), 0);
    ASSERT_EQ(::chmod(path("GameData_1_0_0_3.xml").c_str(), 0644), 0);
    ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);  // the child lists, writes and deletes here
    int status = datafile_test::runWithoutRootRights([this] {
        GameDataMananger* manager = open();
        const bool opened = manager->getCurrentFileName() == "GameData_1_0_0_3.xml" &&
                            manager->getStringForKey("Cash", "") == "older" &&
                            logged({"GameData_1_0_0_4.xml", "cannot be opened"});
        manager->setStringForKey("Cash", "saved");
        return opened && manager->flushSaves() && manager->getSaveFailure().empty();
    });
    if (status == datafile_test::kCannotDropRights) GTEST_SKIP() << "cannot give up root's rights";
    EXPECT_EQ(status, 0);
    // No backup goes below the copy out of reach: it would lose to it once that is readable.
    EXPECT_EQ(files(), (std::set<std::string>{"GameData_1_0_0_5.xml", "GameData_1_0_0_4.xml",
                                              "GameData_1_0_0_3.xml"}));
    EXPECT_EQ(read("GameData_1_0_0_4.xml"), "newest");
    EXPECT_EQ(read("GameData_1_0_0_5.xml"), "saved");
    EXPECT_EQ(read("GameData_1_0_0_3.xml"), "older");
}

// Where a copy cannot be opened (a file too large to be one stands at its name, as a copy of
// another user's would be out of reach), the session still saves where the next start looks
// first, also once the copy can be read again, and the first save after that keeps the
// session. A slot that was missing and filled never takes the session's saves away.
TEST_F(DataFileTest, ASessionOutranksTheCopiesItCouldNotOpen) {
    struct Case {
        const char* folder;
        std::vector<const char*> files;
        const char* outOfReach;
    } cases[] = {
        {"newest out of reach",
         {"GameData_1_0_0_4.xml", "GameData_1_0_0_3.xml"},
         "GameData_1_0_0_4.xml"},
        {"newest out of reach, slots 2 and 3 missing",
         {"GameData_1_0_0_6.xml", "GameData_1_0_0_5.xml"},
         "GameData_1_0_0_6.xml"},
        {"newest out of reach, slot 3 missing",
         {"GameData_1_0_0_6.xml", "GameData_1_0_0_5.xml", "GameData_1_0_0_3.xml"},
         "GameData_1_0_0_6.xml"},
        {"two newest out of reach, slot 3 missing",
         {"GameData_1_0_0_6.xml", "GameData_1_0_0_5.xml", "GameData_1_0_0_3.xml"},
         "GameData_1_0_0_5.xml"},
    };
    for (const Case& c : cases) {
        for (const char* name : c.files) write(name, name);
        // The two newest out of reach: the newest is too (the stand-in is made twice).
        const bool both = std::string(c.outOfReach) != c.files[0];
        if (both) putOutOfReach(c.files[0], "aside0");
        putOutOfReach(c.outOfReach, "aside1");
        std::string last;
        {
            GameDataMananger* manager = restart();
            for (int hand = 1; hand <= 10; ++hand) {
                last = "hand " + std::to_string(hand);
                ASSERT_TRUE(manager->setStringForKey("Cash", last.c_str()));
            }
        }
        EXPECT_EQ(restart()->getStringForKey("Cash", ""), last) << c.folder << ", still out";
        bringBack("aside1", c.outOfReach);
        if (both) bringBack("aside0", c.files[0]);
        GameDataMananger* manager = restart();
        EXPECT_EQ(manager->getStringForKey("Cash", ""), last) << c.folder << ", readable";
        ASSERT_TRUE(manager->setStringForKey("Cash", "after"));
        EXPECT_EQ(restart()->getStringForKey("Cash", ""), "after") << c.folder;
        end();
        ASSERT_EQ(std::system(("rm -rf '" + dir_ + "'/*").c_str()), 0);
    }
}

// The backups are refreshed by every session: with the two newest copies damaged, the next
// start loads a state the last session saved, not the first session's.
TEST_F(DataFileTest, BackupsHoldAStateAtMostOneSessionOld) {
    for (int session = 1; session <= 4; ++session) {
        GameDataMananger* manager = restart();
        for (int hand = 1; hand <= 2; ++hand) {
            const std::string value =
                "session " + std::to_string(session) + " hand " + std::to_string(hand);
            ASSERT_TRUE(manager->setStringForKey("Cash", value.c_str()));
        }
    }
    end();
    const std::set<std::string> found = files();
    std::vector<std::string> names(found.begin(), found.end());
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return GameDataMananger::compareFileName(a, b) > 0;
    });
    ASSERT_GE(names.size(), 3u);
    for (int newest = 0; newest < 2; ++newest) writeRaw(names[newest], "damaged");
    EXPECT_EQ(restart()->getStringForKey("Cash", "").rfind("session 4 ", 0), 0u);
}

// Only regular files directly in the directory are copies. Anything else under a copy's
// name is neither opened (a FIFO would hold the open) nor deleted, and never shadows the
// real newest copy with an empty document.
TEST_F(DataFileTest, OnlyRegularFilesInTheDirectoryAreCopies) {
    struct Case {
        const char* what;
        std::function<int(const std::string&)> make;
    } cases[] = {
        {"fifo", [](const std::string& at) { return ::mkfifo(at.c_str(), 0600); }},
        {"device", [](const std::string& at) { return ::symlink("/dev/zero", at.c_str()); }},
        {"dangling link", [](const std::string& at) { return ::symlink("missing", at.c_str()); }},
        {"directory", [](const std::string& at) { return ::mkdir(at.c_str(), 0700); }},
    };
    for (const Case& c : cases) {
#ifdef __EMSCRIPTEN__
        // The browser's file system has no pipes: a FIFO there is not what a player can meet.
        if (std::string(c.what) == "fifo") continue;
#endif
        write("GameData_1_0_0_3.xml", "3");
        write("GameData_1_0_0_4.xml", "4");
        ASSERT_EQ(c.make(path("GameData_1_0_0_9.xml")), 0) << c.what;
        ::alarm(10);  // a blocking open ends the test here
        GameDataMananger* manager = open();
        ::alarm(0);
        EXPECT_EQ(manager->getCurrentFileName(), "GameData_1_0_0_4.xml") << c.what;
        EXPECT_EQ(manager->getStringForKey("Cash", ""), "4") << c.what;
        ASSERT_TRUE(manager->setStringForKey("Cash", "5"));
        EXPECT_EQ(files(), (std::set<std::string>{"GameData_1_0_0_4.xml", "GameData_1_0_0_5.xml",
                                                  "GameData_1_0_0_9.xml", "GameData_1_0_0_1.xml",
                                                  "GameData_1_0_0_0.xml"}))
            << c.what;
        EXPECT_EQ(open()->getStringForKey("Cash", ""), "5") << c.what;
        end();
        ASSERT_EQ(std::system(("rm -rf '" + dir_ + "'/*").c_str()), 0);
    }
}

// A name that cannot be written (a directory stands there) is passed over for the next free
// one, and the rest of the run saves there.
TEST_F(DataFileTest, NameThatCannotBeWrittenIsPassedOver) {
    write("GameData_1_0_0_4.xml", "start");
    ASSERT_EQ(::mkdir(path("GameData_1_0_0_5.xml").c_str(), 0700), 0);
    GameDataMananger* manager = open();
    for (const char* value : {"one", "two", "three"}) {
        ASSERT_TRUE(manager->setStringForKey("Cash", value));
        EXPECT_TRUE(manager->flushSaves());
    }
    EXPECT_TRUE(manager->getSaveFailure().empty());
    EXPECT_TRUE(logged({"GameData_1_0_0_5.xml", "passed over"}));
    EXPECT_EQ(read("GameData_1_0_0_6.xml"), "three");
    EXPECT_EQ(open()->getStringForKey("Cash", ""), "three");
}

// On a full disk every save fails: the player is told why, the log says so each time, and
// no copy is deleted, so the next start still opens the last good one.
TEST_F(DataFileTest, FailedSavesAreReportedAndDeleteNoCopy) {
    SKIP_ON_WEB("process limits");
    for (const char* name : {"GameData_1_0_0_1.xml", "GameData_1_0_0_2.xml", "GameData_1_0_0_3.xml",
                             "GameData_1_0_0_4.xml"}) {
        write(name, "start");
    }
    const std::set<std::string> before = files();
    {
        GameDataMananger* manager = open();
        datafile_test::FullDisk full(16);
        for (const char* value : {"one", "two"}) {
            manager->setStringForKey("Cash", value);
            manager->flushSaves();
        }
        EXPECT_EQ(manager->getSaveFailure(), "the disk is full");
        EXPECT_EQ(manager->getFailedSaves(), 2);
    }
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(logged({"Your progress can't be saved: the disk is full"}));
    for (const std::string& name : before) EXPECT_EQ(read(name), "start") << name;
    EXPECT_EQ(open()->getStringForKey("Cash", ""), "start");
}

// The data folder removed while the game runs is made again by the next save, with the
// copies the rotation keeps. Where it cannot be (a file stands at its name), the player is
// told so in the game's words, not the system's.
TEST_F(DataFileTest, ADataFolderRemovedWhileTheGameRunsIsMadeAgain) {
    GameDataMananger* manager = open();
    ASSERT_TRUE(manager->setStringForKey("Cash", "before"));
    settle();
    const std::string folder = dir_.substr(0, dir_.size() - 1);
    ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
    ASSERT_TRUE(manager->setStringForKey("Cash", "after"));
    EXPECT_TRUE(manager->flushSaves());
    EXPECT_EQ(manager->getSaveFailure(), "");
    EXPECT_EQ(files().size(), 4u);
    manager = restart();
    EXPECT_EQ(manager->getStringForKey("Cash", ""), "after");

    ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
    std::ofstream(folder) << "not a folder";
    ASSERT_TRUE(manager->setStringForKey("Cash", "lost"));
    manager->flushSaves();
    EXPECT_EQ(manager->getSaveFailure(), "the data folder is gone");
    EXPECT_TRUE(logged({"Your progress can't be saved: the data folder is gone"}));
    end();
    std::remove(folder.c_str());
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
}

// A directory this process may not write to is reported at start, before any save.
TEST_F(DataFileTest, DirectoryThatCannotBeWrittenIsReportedAtStart) {
    SKIP_ON_WEB("processes or file permissions");
    write("GameData_1_0_0_4.xml", "kept");
    ASSERT_EQ(::chmod(path("GameData_1_0_0_4.xml").c_str(), 0644), 0);
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    int status = datafile_test::runWithoutRootRights([this] {
        GameDataMananger* manager = open();
        const bool toldAtStart = manager->getSaveFailure() == "no access";
        manager->setStringForKey("Cash", "lost");
        manager->flushSaves();
        return toldAtStart && manager->getStringForKey("Cash", "") == "lost" &&
               manager->getFailedSaves() == 2;
    });
    ASSERT_EQ(::chmod(dir_.c_str(), 0700), 0);
    if (status == datafile_test::kCannotDropRights) GTEST_SKIP() << "cannot give up root's rights";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read("GameData_1_0_0_4.xml"), "kept");
}

// Sequence numbers near the largest integer are refused rather than overflowed; the largest
// accepted one keeps saving to itself.
TEST_F(DataFileTest, SequencesOutOfRangeAreNotCopies) {
    write("GameData_1_0_0_9223372036854775807.xml", "huge");
    write("GameData_1_0_0_1000000000.xml", "largest");
    GameDataMananger* manager = open();
    EXPECT_EQ(manager->getCurrentFileName(), "GameData_1_0_0_1000000000.xml");
    EXPECT_TRUE(logged({"GameData_1_0_0_9223372036854775807.xml", "out of range"}));
    ASSERT_TRUE(manager->setStringForKey("Cash", "saved"));
    EXPECT_TRUE(manager->flushSaves());
    EXPECT_TRUE(manager->getSaveFailure().empty());
    EXPECT_EQ(read("GameData_1_0_0_1000000000.xml"), "saved");
    EXPECT_EQ(read("GameData_1_0_0_9223372036854775807.xml"), "huge");
}

// A document too large for the archive's entry is not written at all: the copies keep what
// they hold rather than becoming archives without an entry.
TEST_F(DataFileTest, DocumentOverTheEntryLimitLeavesTheCopiesAsTheyWere) {
    GameDataMananger* manager = open();
    ASSERT_TRUE(manager->setStringForKey("Cash", "kept"));
    const std::set<std::string> copies = files();
    const std::string huge(zipUtility::kMaxEntryBytes, 'x');
    manager->setStringForKey("Huge", huge.c_str());
    EXPECT_TRUE(logged({"fail save to zip file"}));
    EXPECT_EQ(files(), copies);
    for (const std::string& name : copies) EXPECT_EQ(read(name), "kept") << name;
}

// A kill during a write leaves its temporary behind; the next start removes them all.
TEST_F(DataFileTest, TemporariesOfInterruptedWritesAreRemovedAtStart) {
    write("GameData_1_0_0_4.xml", "4");
    writeRaw("GameData_1_0_0_5.xml.tmp.Ab12Cd", "partial");
    writeRaw("GameData_1_0_0_4.xml.tmp.x9Y8z7", "partial");
    writeRaw("preferences.txt.tmp.Qw3Er4", "partial");
    writeRaw("notes.tmp.abcdef", "not a data file's");
    GameDataMananger* manager = open();
    EXPECT_EQ(manager->getStringForKey("Cash", ""), "4");
    EXPECT_EQ(files(), (std::set<std::string>{"GameData_1_0_0_4.xml", "notes.tmp.abcdef"}));
    EXPECT_TRUE(logged({"GameData_1_0_0_5.xml.tmp.Ab12Cd"}));
}

TEST_F(DataFileTest, MissingSlotOpensEmptyAndAllUnreadableStartEmptyUnderSlotZero) {
    writeRaw("GameData_1_0_0_4.xml", "junk");
    GameDataMananger* first = open("1.0");
    EXPECT_EQ(first->getCurrentFileName(), "GameData_1_0_0_2.xml");  // missing: empty at once
    EXPECT_EQ(first->getStringForKey("Cash", "default"), "default");

    for (const char* name : {"GameData_1_0_0_4.xml", "GameData_1_0_0_3.xml", "GameData_1_0_0_2.xml",
                             "GameData_1_0_0_1.xml"}) {
        writeRaw(name, "junk");
    }
    GameDataMananger* manager = open("1.0");
    EXPECT_EQ(manager->getCurrentFileName(), "GameData_1_0_0_4.xml");
    EXPECT_EQ(manager->getStringForKey("Cash", "default"), "default");
    EXPECT_TRUE(files().empty());
}

TEST_F(DataFileTest, UnencryptedEntryOpensThroughTheEmptyPasswordRetry) {
    writeDataFile("GameData_1_0_0_3.xml", "Cash", "plain", "");
    EXPECT_EQ(open("1.0")->getStringForKey("Cash", ""), "plain");
}

TEST_F(DataFileTest, TypedValuesAndDefaults) {
    GameDataMananger* manager = open();
    EXPECT_EQ(manager->getIntegerForKey("Missing", 42), 42);
    EXPECT_EQ(manager->getBoolForKey("Missing", true), true);
    EXPECT_DOUBLE_EQ(manager->getDoubleForKey("Missing", 2.5), 2.5);
    EXPECT_FLOAT_EQ(manager->getFloatForKey("Missing", 1.5f), 1.5f);

    ASSERT_TRUE(manager->setIntegerForKey("Int", -12));
    ASSERT_TRUE(manager->setDoubleForKey("Double", 1.5));
    ASSERT_TRUE(manager->setFloatForKey("Float", 0.25f));
    ASSERT_TRUE(manager->setBoolForKey("Bool", true));
    ASSERT_TRUE(manager->setDoubleForKey("Huge", 1e300));  // "%f" of it has 301 digits
    struct Case {
        const char* key;
        const char* text;
    } stored[] = {{"Int", "-12"}, {"Double", "1.500000"}, {"Float", "0.250000"}, {"Bool", "true"}};
    for (const Case& c : stored) EXPECT_EQ(manager->getStringForKey(c.key, ""), c.text);
    EXPECT_EQ(manager->getStringForKey("Huge", "").size(), 308u);
    EXPECT_EQ(manager->getIntegerForKey("Int", 0), -12);
    EXPECT_FLOAT_EQ(manager->getFloatForKey("Float", 0), 0.25f);

    // Only "true" is true; numbers read their leading digits.
    struct Text {
        const char* text;
        bool flag;
        int number;
    } texts[] = {{"true", true, 0},
                 {"1", false, 1},
                 {"TRUE", false, 0},
                 {"12abc", false, 12},
                 {"abc", false, 0}};
    for (const Text& t : texts) {
        ASSERT_TRUE(manager->setStringForKey("Text", t.text));
        EXPECT_EQ(manager->getBoolForKey("Text", !t.flag), t.flag) << t.text;
        EXPECT_EQ(manager->getIntegerForKey("Text", -1), t.number) << t.text;
    }
}

TEST_F(DataFileTest, RefusedKeysWriteNothing) {
    GameDataMananger* manager = open();
    for (const char* key : {"two words", "1st", "a<b", ""}) {
        EXPECT_FALSE(manager->setStringForKey(key, "x")) << key;
    }
    EXPECT_FALSE(manager->setStringForKey(nullptr, "x"));
    EXPECT_FALSE(manager->setStringForKey("Key", nullptr));
    EXPECT_TRUE(files().empty());
}

TEST_F(DataFileTest, DocumentIsPrintedIndentedWithTheDeclaration) {
    GameDataMananger* manager = open();
    ASSERT_TRUE(manager->setStringForKey("Game_Settings", "On"));
    ASSERT_TRUE(manager->setStringForKey("Game_Result", "a<b&c"));
    ASSERT_TRUE(manager->setStringForKey("Game_Settings", "Off"));
    settle();
    zipUtility* zip = zipUtility::create();
    std::string text;
    ASSERT_TRUE(zip->unzipOpenFile(path("GameData_1_0_0_4.xml").c_str(), kPassword));
    ASSERT_TRUE(zip->unzipFileToMemory(text));
    zip->unzipCloseFile();
    EXPECT_EQ(text,
              "<?1.0?>\n<Root>\n    <Game_Settings>Off</Game_Settings>\n"
              "    <Game_Result>a&lt;b&amp;c</Game_Result>\n</Root>\n");
    EXPECT_EQ(open()->getStringForKey("Game_Result", ""), "a<b&c");
}

TEST_F(DataFileTest, ElementWithoutTextGetsItOnSet) {
    GameDataOperate* doc = GameDataOperate::create();
    ASSERT_TRUE(doc->openFileWithAppID(path("GameData_1_0_0_3.xml").c_str(), kPassword, false));
    tinyxml2::XMLDocument* xml = doc->getDocument();
    xml->FirstChildElement()->InsertEndChild(xml->NewElement("Empty"));
    EXPECT_EQ(doc->getStringForKey("Empty", "default"), "default");
    ASSERT_TRUE(doc->setStringForKey("Empty", "filled"));
    EXPECT_EQ(doc->getStringForKey("Empty", ""), "filled");
}

// Subdirectories are not walked; hidden names and temporaries are skipped.
TEST_F(DataFileTest, FoundNamesAreTheDirectorysOwnSkippingHiddenOnesAndTemporaries) {
    ASSERT_EQ(::mkdir(path("sub").c_str(), 0700), 0);
    write("sub/GameData_1_0_0_9.xml", "sub");
    write(".GameData_1_0_0_8.xml", "hidden");
    write("GameData_1_0_0_3.xml.tmp.abcdef", "tmp");
    write("GameData_1_0_0_3.xml", "3");
    GameDataMananger* manager = open();
    std::set<std::string> found;
    for (eng::Ref* name : *manager->getFoundNames()) {
        found.insert(static_cast<eng::String*>(name)->getString());
    }
    EXPECT_EQ(found, std::set<std::string>{"GameData_1_0_0_3.xml"});
    EXPECT_EQ(manager->getStringForKey("Cash", ""), "3");
}

// The record slots over a data file, with the preference store behind it.
class RecordSlotTest : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        eng::PreferenceStore::resetForTests();
        reopen();
    }
    void TearDown() override {
        GameStatistics::setRecordStore(nullptr);
        store_.reset();
        eng::PreferenceStore::resetForTests();
        DataFileTest::TearDown();
    }
    void settle() const override { GameStatistics::flushRecordWrites(); }
    // A new store over the same files, as the next process would open them.
    void reopen() {
        GameStatistics::setRecordStore(nullptr);
        store_ = std::make_unique<DataFileRecordStore>(dir_, kPassword, "1.0.0");
        GameStatistics::setRecordStore(store_.get());
    }
    std::unique_ptr<DataFileRecordStore> store_;
};

TEST_F(RecordSlotTest, SlotsReadTheDataFileThenThePreferenceStore) {
    eng::PreferenceStore::getInstance()->setStringForKey("Game_Statistics", "older");
    eng::PreferenceStore::getInstance()->setStringForKey("Game_Settings", "Off");
    GameStatistics::saveCurrentGameStatistics("Game_Settings", "On");
    EXPECT_FALSE(files().empty());  // written at once

    EXPECT_EQ(GameStatistics::loadCurrentGameStatistics("Game_Settings")->getString(), "On");
    EXPECT_EQ(GameStatistics::loadCurrentGameStatistics("Game_Statistics")->getString(), "older");
    EXPECT_EQ(GameStatistics::loadCurrentGameStatistics("Game_States"), nullptr);

    // Survives a restart of the store.
    reopen();
    EXPECT_EQ(GameStatistics::loadCurrentGameStatistics("Game_Settings")->getString(), "On");
}

TEST_F(RecordSlotTest, HeldWritesReachTheFileTogetherAtTheLastRelease) {
    GameStatistics::holdRecordWrites();
    GameStatistics::holdRecordWrites();
    GameStatistics::saveCurrentGameStatistics("Game_States", "state");
    GameStatistics::saveCurrentGameStatistics("Game_Statistics", "statistics");
    GameStatistics::releaseRecordWrites();
    EXPECT_TRUE(files().empty());  // still held by the outer hold
    GameStatistics::releaseRecordWrites();
    // The store writes with the password it was given.
    auto stored = [this](const char* key) {
        return readDataFile("GameData_1_0_0_4.xml", key, kPassword);
    };
    EXPECT_EQ(stored("Game_States"), "state");
    EXPECT_EQ(stored("Game_Statistics"), "statistics");

    // Unheld again: each save is written at once; a release without a hold changes nothing.
    GameStatistics::releaseRecordWrites();
    GameStatistics::saveCurrentGameStatistics("Game_Settings", "Off");
    EXPECT_EQ(stored("Game_Settings"), "Off");
}

// An application given a data directory, password and version name instead of a record
// store keeps its records in data files of its own there, opened with that password and
// named after that version; nothing remains installed once it ends.
TEST_F(DataFileTest, ApplicationKeepsItsRecordsInThePlatformsDataFiles) {
    GamePlatform platform;
    platform.dataDirectory = dir_;
    platform.password = kPassword;
    platform.versionName = "3.2";
    {
        GameApplication app(platform);
        GameStatistics::saveCurrentGameStatistics("Game_Settings", "Off");
    }
    EXPECT_EQ(readDataFile("GameData_3_2_0_4.xml", "Game_Settings", kPassword), "Off");
    const std::set<std::string> written = files();
    GameStatistics::saveCurrentGameStatistics("Game_Settings", "On");
    EXPECT_EQ(files(), written);
}

}  // namespace
