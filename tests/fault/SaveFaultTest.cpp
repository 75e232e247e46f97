// Saves with failures injected into the system calls beneath them: a short write, a full disk, a
// failed sync, close or rename, no room for the temporary file, a kill before the rename. The
// stored settings and the completed-challenge store each keep the old file whole and say so.
#include "engine_services/LogCapture.h"
#include "engine_services/TempDir.h"

#include "daily/DailyChallengeManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using engine::FileUtils;
using engine::UserDefault;

namespace {

// Matches on the marker anywhere in the path, which is enough because the process id or number
// after it differs from save to save.
bool isTemporary(const char* path) {
    return std::strstr(path, ".tmp.") != nullptr;
}

struct Fault {
    const char* name;
    // Gets a freshly built table and replaces only the call that is to fail. The lambdas in it
    // must stay valid after this returns, so they own whatever they capture.
    std::function<void(FileUtils::SystemCalls&)> install;
    // A part of the line is enough. For the full disk it is the system's own text for ENOSPC, so
    // that case also checks that the reason reaches the log.
    const char* logged; // what the engine's log line says
};

// Each fault hits the save's temporary file only; everything else goes through.
std::vector<Fault> faults() {
    return {
        {"short write",
         [](FileUtils::SystemCalls& calls) {
             // Copies of a std::function copy its captures, so the flag sits behind a shared
             // pointer and all copies see the same one. Each install makes a new flag, and the
             // fault starts afresh in every round.
             auto wrote = std::make_shared<bool>(false);
             calls.write = [wrote](int fd, const void* data, size_t size) -> ssize_t {
                 if (*wrote) {
                     errno = ENOSPC;
                     return -1;
                 }
                 *wrote = true;
                 // Half the data really lands in the file: of 100 bytes 50 are written and 50
                 // returned. The save then has to ask for the rest, and that second call fails,
                 // leaving a half-filled temporary file to be removed.
                 return ::write(fd, data, size / 2);
             };
         },
         "cannot write"},
        {"full disk",
         [](FileUtils::SystemCalls& calls) {
             calls.write = [](int, const void*, size_t) -> ssize_t {
                 errno = ENOSPC;
                 return -1;
             };
         },
         "No space left on device"},
        {"failed sync",
         [](FileUtils::SystemCalls& calls) {
             calls.fsync = [](int) {
                 errno = EIO;
                 return -1;
             };
         },
         "cannot write"},
        {"failed close",
         [](FileUtils::SystemCalls& calls) {
             // The descriptor is really closed before the failure is reported, otherwise every
             // round would leak one.
             calls.close = [](int fd) {
                 ::close(fd);
                 errno = EIO;
                 return -1;
             };
         },
         "cannot write"},
        {"no room for the temporary file",
         [](FileUtils::SystemCalls& calls) {
             calls.open = [](const char* path, int flags, mode_t mode) {
                 if (isTemporary(path)) {
                     errno = EDQUOT;
                     return -1;
                 }
                 return ::open(path, flags, mode);
             };
         },
         "cannot write"},
        {"failed rename",
         [](FileUtils::SystemCalls& calls) {
             // By now the temporary file is complete, synced and closed, so this is the one fault
             // that is logged as a failure to replace, not to write.
             calls.rename = [](const char* from, const char* to) {
                 if (isTemporary(from)) {
                     errno = EACCES;
                     return -1;
                 }
                 return ::rename(from, to);
             };
         },
         "cannot replace"},
    };
}

// FileUtils and UserDefault are singletons that outlive each test, so the fixture points them at
// its own folder and has the settings reloaded, which keeps one test's values out of the next.
class SaveFault : public ::testing::Test {
protected:
    void SetUp() override {
        files()->setWritablePath(dir.path());
        UserDefault::getInstance()->reload();
    }
    void TearDown() override {
        // Runs even when an ASSERT has ended the test early, so an injected fault cannot reach
        // later tests.
        files()->resetSystemCalls();
        files()->setWritablePath("");
    }
    static FileUtils* files() { return FileUtils::getInstance(); }
    void inject(const Fault& fault) {
        FileUtils::SystemCalls calls;
        fault.install(calls);
        files()->setSystemCalls(calls);
    }
    // Nothing but the named files: no temporary file is left behind.
    void expectOnly(std::set<std::string> names) const { EXPECT_EQ(dir.list(), names); }

    // Built anew for each test and destroyed only after TearDown has turned the writable path away
    // from it.
    TempDir dir;
};

} // namespace

// All faults run in turn on the same store and folder, so each round also shows that the one
// before left nothing behind.
TEST_F(SaveFault, TheSettingsKeepTheirOldFileAndAreSavedOnceTheFaultPasses) {
    for (const Fault& fault : faults()) {
        SCOPED_TRACE(fault.name);
        UserDefault* store = UserDefault::getInstance();
        store->setIntegerForKey("gamesCounter", 1);
        const std::string before = readText(dir / "settings.json");
        // Makes sure that the old value is on disk before the fault comes; without it, finding the
        // file unchanged later would prove nothing.
        ASSERT_NE(before.find("\"gamesCounter\": 1"), std::string::npos);

        inject(fault);
        LogCapture logs;
        store->setIntegerForKey("gamesCounter", 2);
        EXPECT_TRUE(logs.contains(fault.logged)) << fault.name;
        EXPECT_TRUE(logs.contains("settings not saved"));
        EXPECT_EQ(readText(dir / "settings.json"), before);
        expectOnly({"settings.json"});
        EXPECT_EQ(store->getIntegerForKey("gamesCounter", 0), 2); // kept in memory

        files()->resetSystemCalls();
        // The flush must come before the reload: the file still holds 1, and reloading first would
        // drop the 2 that is only in memory. After both, the 2 read below comes from disk.
        store->flush(); // the retry
        store->reload();
        EXPECT_EQ(store->getIntegerForKey("gamesCounter", 0), 2);
        expectOnly({"settings.json"});
        // Differs from both 1 and 2, so both sets of the next round change the value.
        store->setIntegerForKey("gamesCounter", 0);
    }
}

// Unlike the settings, this store must not keep the unsaved result in memory: the caller records
// it again once the fault has passed.
TEST_F(SaveFault, TheChallengeStoreKeepsItsOldFileAndTheResultCanBeRecordedAgain) {
    for (const Fault& fault : faults()) {
        SCOPED_TRACE(fault.name);
        // Without this the 900 stored by the round before would still be the best score, and the
        // 500 below would not become the record.
        std::filesystem::remove(dir / "korvellaFree.sav");
        DailyChallengeManager::setCompletedChallenge(12, 500, 80, 200, false);
        const std::string before = readText(dir / "korvellaFree.sav");
        // The fields are challenge, score, moves and time, each followed by a dash.
        ASSERT_EQ(before, "12-500-80-200-\n");

        inject(fault);
        LogCapture logs;
        // The previous record is still the answer; nothing pretends the new one is stored.
        Score previous = DailyChallengeManager::setCompletedChallenge(12, 900, 70, 150, false);
        EXPECT_EQ(previous.score, 500);
        EXPECT_TRUE(logs.contains(fault.logged)) << fault.name;
        EXPECT_TRUE(logs.contains("not saved"));
        EXPECT_EQ(readText(dir / "korvellaFree.sav"), before);
        expectOnly({"korvellaFree.sav"});

        files()->resetSystemCalls();
        // Still 500 as the previous score: had the failed call left its 900 in memory, that would
        // come back here.
        EXPECT_EQ(DailyChallengeManager::setCompletedChallenge(12, 900, 70, 150, false).score, 500);
        EXPECT_EQ(readText(dir / "korvellaFree.sav"), "12-900-70-150-\n");
    }
}

TEST_F(SaveFault, AWriteComesThroughInPiecesAndInterruptedCalls) {
    int calls = 0;
    FileUtils::SystemCalls pieces;
    pieces.write = [&calls](int fd, const void* data, size_t size) -> ssize_t {
        // Calls 3, 6, 9 and so on are interrupted and write nothing; the save must repeat them
        // with the same data, not skip ahead or give up.
        if (++calls % 3 == 0) {
            errno = EINTR;
            return -1;
        }
        return ::write(fd, data, std::min<size_t>(size, 7));
    };
    files()->setSystemCalls(pieces);
    const std::string text(1000, 'k');
    ASSERT_TRUE(files()->writeStringToFile(text, dir / "settings.json"));
    EXPECT_EQ(readText(dir / "settings.json"), text);
    // At 7 bytes a call, 1000 bytes take 143 writes, the last of 6 bytes. With every third call
    // interrupted that makes 214 calls if the whole rest is offered each time, so the bound shows
    // that the pieces were really used.
    EXPECT_GT(calls, 140);
    // A write that makes no progress is an error, not a loop.
    pieces.write = [](int, const void*, size_t) -> ssize_t { return 0; };
    files()->setSystemCalls(pieces);
    EXPECT_FALSE(files()->writeStringToFile("new", dir / "settings.json"));
    EXPECT_EQ(readText(dir / "settings.json"), text);
}

TEST_F(SaveFault, TheNewFileIsWrittenBesideTheOldSyncedAndOnlyThenRenamedOverIt) {
    std::vector<std::string> order;
    int tempFd = -1;
    FileUtils::SystemCalls watched;
    watched.open = [&](const char* path, int flags, mode_t mode) {
        int fd = ::open(path, flags, mode);
        // Write, sync and close get only a descriptor, so it is remembered here to tell the
        // temporary file from others. The initial -1 matches no open file.
        if (isTemporary(path)) tempFd = fd;
        order.push_back(isTemporary(path) ? "open temporary" : std::string("open ") + path);
        return fd;
    };
    watched.write = [&](int fd, const void* data, size_t size) {
        order.push_back(fd == tempFd ? "write temporary" : "write elsewhere");
        return ::write(fd, data, size);
    };
    watched.fsync = [&](int fd) {
        order.push_back(fd == tempFd ? "sync temporary" : "sync elsewhere");
        return ::fsync(fd);
    };
    watched.close = [&](int fd) {
        order.push_back(fd == tempFd ? "close temporary" : "close elsewhere");
        return ::close(fd);
    };
    watched.rename = [&](const char* from, const char* to) {
        order.push_back(std::string(isTemporary(from) ? "rename temporary to " : "rename ") + to);
        return ::rename(from, to);
    };
    files()->setSystemCalls(watched);
    dir.write("korvellaFree.sav", "1-2-3-4-\n");
    ASSERT_TRUE(files()->writeStringToFile("5-6-7-8-\n", dir / "korvellaFree.sav"));
    // The whole list is compared, so an extra, missing or swapped step fails. Syncing before the
    // rename matters because otherwise a crash could leave the new name on data that never reached
    // the disk. The nine bytes are expected to go out in one write.
    EXPECT_EQ(order, (std::vector<std::string>{"open temporary", "write temporary",
                                               "sync temporary", "close temporary",
                                               "rename temporary to " + dir / "korvellaFree.sav"}));
}

TEST_F(SaveFault, AKillBeforeTheRenameLeavesTheOldFileAndTheNextSaveClearsTheLeftover) {
    UserDefault::getInstance()->setIntegerForKey("gamesCounter", 3);
    const std::string before = readText(dir / "settings.json");
    // The child inherits the folder and the loaded settings, but the table it installs is its own;
    // the parent keeps the real calls and needs no reset.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileUtils::SystemCalls killed;
        // SIGKILL cannot be caught, so no cleanup runs and the finished temporary file stays
        // behind.
        killed.rename = [](const char*, const char*) {
            ::raise(SIGKILL);
            return -1;
        };
        files()->setSystemCalls(killed);
        UserDefault::getInstance()->setIntegerForKey("gamesCounter", 4);
        ::_exit(0); // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Checks the signal too: a normal exit would mean that the save never got as far as the
    // rename.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    EXPECT_EQ(readText(dir / "settings.json"), before);
    EXPECT_EQ(dir.list().size(), 2u) << "the killed save's temporary file"; // settings.json and it
    // The parent's memory never saw the child's 4, so only a reload shows what the disk holds.
    UserDefault::getInstance()->reload();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("gamesCounter", 0), 3);
    UserDefault::getInstance()->setIntegerForKey("gamesCounter", 5);
    expectOnly({"settings.json"});
}

TEST_F(SaveFault, ADamagedFileThatCannotBeSetAsideIsNeverWrittenOver) {
    const std::string damaged = "{\"gamesCounter\": 7, \"soundsEnabled\": fal";
    dir.write("settings.json", damaged);
    FileUtils::SystemCalls stuck;
    // Only moving the damaged file aside fails. The rename that ends a normal save would go
    // through, so the file survives only if the store itself refuses to save.
    stuck.rename = [](const char* from, const char* to) {
        if (std::strstr(to, ".damaged")) {
            errno = EBUSY;
            return -1;
        }
        return ::rename(from, to);
    };
    files()->setSystemCalls(stuck);
    LogCapture logs;
    UserDefault* store = UserDefault::getInstance();
    store->reload();
    EXPECT_NE(store->getLoadProblem().find("could not be moved aside"), std::string::npos)
        << store->getLoadProblem();
    // The save made by the set and the explicit flush must both be refused.
    store->setIntegerForKey("gamesCounter", 1);
    store->flush();
    EXPECT_TRUE(logs.contains("settings not saved"));
    EXPECT_EQ(readText(dir / "settings.json"), damaged);
    expectOnly({"settings.json"});

    // Once it can be moved, the next start sets it aside and saves as usual.
    files()->resetSystemCalls();
    // Stands for the next start: the file is read again, found damaged and this time moved aside
    // with its bytes unchanged.
    store->reload();
    EXPECT_EQ(readText(dir / "settings.json.damaged"), damaged);
    store->setIntegerForKey("gamesCounter", 1);
    EXPECT_EQ(store->getIntegerForKey("gamesCounter", 0), 1);
    expectOnly({"settings.json", "settings.json.damaged"});
}
