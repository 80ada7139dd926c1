// The host edit log: entries in order and by step, and exactly the snapshots and removed objects released.
#include <gtest/gtest.h>

#include <string>

#include "host/host_edit_log.h"
#include "kit/edit_object.h"

namespace {

// An editable object that counts how many of its kind are alive and records who went.
class Counted : public EditObjectI {
public:
    // Counts constructions minus destructions; SetUp and each ownership case reset it, so every
    // check starts from zero.
    static int alive;
    // Names of destroyed objects in destruction order, each followed by ";", which
    // ReleasesNewestFirst compares as one string.
    static std::string released;

    explicit Counted(const char* name) : name_(name) { ++alive; }
    // Passes the original to EditObjectI, so the copy's get_original returns it, as the tests
    // expect of a snapshot.
    Counted(EditObjectI* original, const std::string& name) : EditObjectI(original), name_(name) { ++alive; }
    ~Counted() override
    {
        --alive;
        released += name_ + ";";
    }

    RootObjectI* create() override { return new Counted("new"); }
    EditObjectI* create_from(EditObjectI* original) override
    {
        // The copy is named after the original with a trailing prime, e.g. "key'"; the cast
        // assumes the original is a Counted.
        return new Counted(original, static_cast<Counted*>(original)->name_ + "'");
    }
    void copy(EditObjectI*) override {}
    void restore(EditObjectI*) override {}
    int save(ChunkWriterI*) override { return 0; }
    int load(ChunkReaderC*) override { return 0; }

private:
    std::string name_;
};

int Counted::alive = 0;
std::string Counted::released;

class HostEditLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        Counted::alive = 0;
        Counted::released.clear();
    }
};

// Trace: a snapshot outside any step (step -1), an add note in step 0, a null snapshot that is
// dropped, so 3 entries rather than 4, then a snapshot in step 1, which is never ended.
TEST_F(HostEditLog, KeepsEntriesInOrderWithTheirSteps)
{
    Counted key("key");
    HostEditLogC log;
    log.add(key.snapshot());
    log.begin_step("Move key");
    log.note(&key, kEditAdded);
    log.add(nullptr);
    log.end_step();
    log.begin_step("Second");
    log.add(key.snapshot());

    ASSERT_EQ(log.get_count(), 3);
    EXPECT_EQ(log.get_kind(0), HostEditLogC::kSnapshot);
    EXPECT_EQ(log.get_object(0)->get_original(), &key);
    EXPECT_EQ(log.get_step(0), -1);
    EXPECT_EQ(log.get_kind(1), HostEditLogC::kAdded);
    EXPECT_EQ(log.get_object(1), &key);
    EXPECT_EQ(log.get_step(1), 0);
    // An added object is never owned; here it is a stack object, so releasing it would be an
    // error.
    EXPECT_FALSE(log.owns(1));
    EXPECT_EQ(log.get_step(2), 1);
    ASSERT_EQ(log.get_step_count(), 2);
    EXPECT_STREQ(log.get_step_name(0), "Move key");
    EXPECT_STREQ(log.get_step_name(1), "Second");
    EXPECT_TRUE(log.in_step());
}

struct OwnershipCase {
    const char* name;
    // Changes noted for one heap object, in order (0 stands for a snapshot of it).
    std::vector<int> changes;
    // Whether destroying the log destroys the heap object.
    bool log_releases_object;
    int snapshots;
};

TEST_F(HostEditLog, ReleasesExactlyWhatItOwns)
{
    // "removed twice": the second note clears the first entry's ownership and owns the object
    // itself, so it is released once. "moved then removed": add clears ownership and the final
    // removal takes it back. Change 7 makes note return early.
    const OwnershipCase cases[] = {
        {"snapshots only", {0, 0}, false, 2},
        {"removed", {kEditRemoved}, true, 0},
        {"added", {kEditAdded}, false, 0},
        {"removed then added again (a move)", {0, kEditRemoved, kEditAdded}, false, 1},
        {"removed twice", {kEditRemoved, kEditRemoved}, true, 0},
        {"moved then removed", {kEditRemoved, kEditAdded, kEditRemoved}, true, 0},
        {"unknown change is ignored", {7}, false, 0},
    };
    for (const OwnershipCase& c : cases) {
        Counted::alive = 0;
        Counted* object = new Counted("obj");
        {
            HostEditLogC log;
            for (int change : c.changes) {
                if (change == 0) {
                    log.add(object->snapshot());
                } else {
                    log.note(object, change);
                }
            }
            // While the log lives, the object plus one per snapshot are alive.
            EXPECT_EQ(Counted::alive, 1 + c.snapshots) << c.name;
        }
        // The log is gone: the snapshots with it, and the object only when the log held it as removed.
        EXPECT_EQ(Counted::alive, c.log_releases_object ? 0 : 1) << c.name;
        // Objects the log does not own are released here, so the next case starts clean.
        if (!c.log_releases_object) release_object(object);
        EXPECT_EQ(Counted::alive, 0) << c.name;
    }
}

TEST_F(HostEditLog, BeginEditRecordsOneSnapshotAndTheBracketRestoresTheLog)
{
    Counted time_span("span");
    HostEditLogC old_log;
    HostEditLogC log;
    time_span.set_edit_log(&old_log);
    // Inside the bracket the object reports the new log; afterwards the old one is back, with only
    // the new log holding one snapshot.
    edit_bracket(&time_span, &log, [&] { EXPECT_EQ(time_span.get_edit_log(), &log); });
    EXPECT_EQ(time_span.get_edit_log(), &old_log);
    ASSERT_EQ(log.get_count(), 1);
    EXPECT_EQ(log.get_object(0)->get_original(), &time_span);
    EXPECT_EQ(old_log.get_count(), 0);
}

TEST_F(HostEditLog, ReleasesNewestFirst)
{
    Counted live("live");
    {
        HostEditLogC log;
        // Entries are first, removed, last; the destructor walks them in reverse, giving
        // "last;removed;first;".
        log.add(new Counted(&live, "first"));
        log.note(new Counted("removed"), kEditRemoved);
        log.add(new Counted(&live, "last"));
    }
    EXPECT_EQ(Counted::released, "last;removed;first;");
}

}  // namespace
