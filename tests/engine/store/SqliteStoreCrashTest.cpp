// The saved game when its writer dies or its disk refuses a write. Each case
// runs the writer in a forked child so it can really be killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/store/SqlitePreferenceStore.h"

using namespace engine;
using storetest::TempDir;

namespace {
std::string Key(int i) {
    return "Key" + std::to_string(i);
}

// Every third write of each kind, texts of many lengths so that rows span
// pages and the journal checkpoints on its own along the way.
void WriteOne(PreferenceStore& s, int i) {
    switch (i % 3) {
        case 0:
            s.SetInt(Key(i), i);
            break;
        case 1:
            s.SetFloat(Key(i), float(i) + 0.25f);
            break;
        default:
            s.SetString(Key(i), std::string(size_t(i % 700), char('a' + i % 26)));
            break;
    }
}

void ExpectWritten(const PreferenceStore& s, int i) {
    switch (i % 3) {
        case 0:
            EXPECT_EQ(s.GetInt(Key(i), -1), i) << i;
            break;
        case 1:
            EXPECT_EQ(s.GetFloat(Key(i), -1), float(i) + 0.25f) << i;
            break;
        default:
            EXPECT_EQ(s.GetString(Key(i), "?"), std::string(size_t(i % 700), char('a' + i % 26))) << i;
            break;
    }
}

// Writes keys one by one, telling the parent after each one that returned,
// and kills itself after `count` of them (or writes on until it is killed).
// With `frame` > 0 the writes come in batches of that many, the way a frame
// gathers them, and each is told once its batch committed.
[[noreturn]] void Writer(const std::filesystem::path& dir, int report, int count, int frame) {
    auto opened = SqlitePreferenceStore::Open(dir);
    if (!opened.store) _exit(2);
    for (int i = 0; i < count; ++i) {
        if (frame > 0 && i % frame == 0) opened.store->BeginBatch();
        WriteOne(*opened.store, i);
        if (frame > 0 && i % frame != frame - 1) continue;
        if (frame > 0) opened.store->CommitBatch();
        for (int done = frame > 0 ? i - frame + 1 : i; done <= i; ++done)
            if (write(report, &done, sizeof done) != sizeof done) _exit(3);
    }
    raise(SIGKILL);
    _exit(4);
}

// Returns the number of writes the child reported before it died.
int RunKilledWriter(const std::filesystem::path& dir, int count, int parentKillsAfter, int frame) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Writer(dir, fds[1], count, frame);
    }
    close(fds[1]);
    int reported = 0, last = -1;
    char buffer[sizeof(int)];
    size_t have = 0;
    ssize_t n;
    while ((n = read(fds[0], buffer + have, sizeof buffer - have)) > 0) {
        have += size_t(n);
        if (have < sizeof buffer) continue;
        have = 0;
        std::memcpy(&last, buffer, sizeof last);
        if (last != reported) ADD_FAILURE() << "report " << last << " out of order";
        if (++reported == parentKillsAfter) kill(child, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    return reported;
}
}  // namespace

TEST(SqliteStoreCrash, AKilledWriterLosesNothingItReportedWritten) {
    struct Case {
        const char* name;
        int count;             // the child kills itself after this many writes
        int parentKillsAfter;  // or the parent kills it mid-stream
        int frame;             // writes per batch; 0 writes each at once
    };
    const Case cases[] = {{"kills itself after its last write", 3000, 0, 0},
                          {"killed while writing", 1'000'000, 2500, 0},
                          {"kills itself in the middle of a batch", 3000 + 5, 0, 12},
                          {"killed while writing batches", 1'000'000, 2500, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const int reported = RunKilledWriter(dir.path(), c.count, c.parentKillsAfter, c.frame);
        const int promised =
            c.parentKillsAfter ? c.parentKillsAfter : c.count - (c.frame ? c.count % c.frame : 0);
        ASSERT_GE(reported, promised);

        EXPECT_EQ(storetest::IntegrityCheck(dir.file()), "ok");
        auto opened = SqlitePreferenceStore::Open(dir.path());
        ASSERT_NE(opened.store, nullptr);
        EXPECT_FALSE(opened.recovered) << opened.message;
        for (int i = 0; i < reported; ++i) ExpectWritten(*opened.store, i);
        // A batch reaches the file whole or not at all.
        if (c.frame > 0) {
            const int next = reported - reported % c.frame;
            const bool first = opened.store->HasKey(Key(next));
            for (int i = next; i < next + c.frame; ++i) EXPECT_EQ(opened.store->HasKey(Key(i)), first) << i;
        }
    }
}

namespace {
// In the child: the file may grow only a little, so a large write fails the
// way a full disk does. Returns which expectation failed, 0 for none.
int FailingWrites(const std::filesystem::path& dir) {
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG instead of killing
    Log::CaptureForTests(true);
    auto opened = SqlitePreferenceStore::Open(dir);
    if (!opened.store) return 10;
    SqlitePreferenceStore& s = *opened.store;
    s.SetInt("Before", 1);
    s.Flush();

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t unlimited = limit.rlim_cur;
    limit.rlim_cur = 64 * 1024;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 11;
    const std::string big(512 * 1024, 'x');
    s.SetString("BigFirst", big);
    s.SetString("BigSecond", big);
    if (s.failedWrites() != 2) return 12;
    if (s.GetString("BigFirst") != big || s.GetString("BigSecond") != big) return 13;  // held for this run
    const std::string log = Log::Captured();
    if (log.find("BigFirst") == std::string::npos) return 14;  // told once, with the key
    if (log.find("BigSecond") != std::string::npos) return 15;

    limit.rlim_cur = unlimited;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 16;
    s.SetInt("After", 2);
    if (s.failedWrites() != 2) return 17;
    return 0;
}
}  // namespace

TEST(SqliteStoreCrash, AFailedWriteIsReportedOnceAndTheRunGoesOn) {
    TempDir dir;
    const pid_t child = fork();
    if (child == 0) _exit(FailingWrites(dir.path()));
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_EQ(WEXITSTATUS(status), 0) << "see FailingWrites for what this code means";

    EXPECT_EQ(storetest::IntegrityCheck(dir.file()), "ok");
    auto opened = SqlitePreferenceStore::Open(dir.path());
    ASSERT_NE(opened.store, nullptr);
    EXPECT_EQ(opened.store->GetInt("Before"), 1);
    EXPECT_EQ(opened.store->GetInt("After"), 2);
    EXPECT_FALSE(opened.store->HasKey("BigFirst"));
}
