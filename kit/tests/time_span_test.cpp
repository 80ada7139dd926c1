// Time spans: activity over key pairs, key edits in absolute time, undo, edit-log notes and chunks.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "host/host_edit_log.h"
#include "kit/tests/chunk_bytes.h"
#include "kit/time_span.h"
#include "kit/track_key.h"

namespace {

using chunk_test::Layout;

// Sets the start first, then adds each key at start + t in absolute time, so the span stores the
// given relative times. The span is released when the fixture goes out of scope.
struct SpanFixture {
    explicit SpanFixture(int start, std::vector<int> relative_times)
    {
        span->set_start(start);
        for (int t : relative_times) span->add_key(start + t);
    }
    ~SpanFixture() { span->release(); }
    // The member initializer runs before the constructor body, so the span exists when the body
    // uses it.
    TimeSpanC* span = TimeSpanC::create_new();
};

struct ActiveCase {
    int start;
    std::vector<int> keys;  // relative to start
    int t;
    bool active;
};

// Each pair of keys is on from the first key, inclusive, to the second, exclusive. For example,
// start 1000 with keys 100 and 200 is active from 1100 to 1199. A lone last key starts nothing,
// and fewer than two keys are never active.
TEST(TimeSpan, ActiveOnEachOnOffPair)
{
    const ActiveCase cases[] = {
        {1000, {100, 200}, 1099, false},
        {1000, {100, 200}, 1100, true},
        {1000, {100, 200}, 1199, true},
        {1000, {100, 200}, 1200, false},
        {0, {0, 10, 20}, 5, true},
        {0, {0, 10, 20}, 15, false},
        {0, {0, 10, 20}, 20, false},
        {0, {0, 10, 20}, 25, false},
        {0, {0, 10, 20, 30}, 25, true},
        {0, {0, 10, 20, 30}, 30, false},
        {0, {0, 10, 20, 30}, 10, false},
        {0, {}, 0, false},
        {0, {0}, 0, false},
        {0, {0}, 100, false},
        {-50, {0, 100}, -50, true},
        {-50, {0, 100}, 49, true},
        {-50, {0, 100}, 50, false},
        {-50, {0, 100}, -51, false},
        // An extreme stored start still compares in 32-bit ticks without overflow.
        {INT_MIN, {0, 10}, INT_MIN + 5, true},
        {INT_MIN, {0, 10}, 0, false},
    };
    for (const ActiveCase& c : cases) {
        SpanFixture f(c.start, c.keys);
        EXPECT_EQ(f.span->is_active_at(c.t), c.active) << "start " << c.start << " t " << c.t;
    }
}

// add_key and find_key take absolute times, while keys store time relative to the start and stay
// sorted. get_key_time adds the start back. 150 is not found because the keys lie at 1100 and
// later.
TEST(TimeSpan, KeysInAbsoluteTime)
{
    SpanFixture f(1000, {200, 100});
    ASSERT_EQ(f.span->get_key_count(), 2);
    EXPECT_EQ(f.span->get_key(0)->get_time(), 100);  // sorted, stored relative
    EXPECT_EQ(f.span->get_key_time(0), 1100);
    EXPECT_EQ(f.span->get_key_time(1), 1200);
    TrackKeyC* added = f.span->add_key(1150);
    EXPECT_EQ(f.span->find_key(1150), added);
    EXPECT_EQ(f.span->get_key(1), added);
    // A span key carries no channels.
    EXPECT_EQ(added->channel_count(), 0);
    EXPECT_EQ(f.span->find_key(150), nullptr);
    // Moving the key at 1100 to 1300 sorts it to the end, behind 1150 and 1200. Out-of-range
    // indexes then give nullptr.
    f.span->move_key(0, 1300);
    EXPECT_EQ(f.span->get_key_time(2), 1300);
    EXPECT_EQ(f.span->get_key(-1), nullptr);
    EXPECT_EQ(f.span->get_key(3), nullptr);
}

// With a log set, an added key is noted as added, a move snapshots the key first, and a delete
// notes the key as removed and hands it to the log.
TEST(TimeSpan, EditLogNotesAndBrackets)
{
    SpanFixture f(10, {0, 50});
    HostEditLogC log;
    f.span->set_edit_log(&log);

    TrackKeyC* added = f.span->add_key(40);
    ASSERT_EQ(log.get_count(), 1);
    EXPECT_EQ(log.get_kind(0), HostEditLogC::kAdded);
    EXPECT_EQ(log.get_object(0), added);

    // The move snapshots the key before the change and gives the key its own log back.
    TrackKeyC* moved = f.span->get_key(0);
    f.span->move_key(0, 100);
    ASSERT_EQ(log.get_count(), 2);
    EXPECT_EQ(log.get_kind(1), HostEditLogC::kSnapshot);
    EXPECT_EQ(log.get_object(1)->get_original(), moved);
    EXPECT_EQ(static_cast<TrackKeyC*>(log.get_object(1))->get_time(), 0);
    // Absolute 100 minus start 10 is relative 90. The keys at relative 30 and 50 now come first,
    // so the moved key sits at index 2.
    EXPECT_EQ(moved->get_time(), 90);
    EXPECT_EQ(moved->get_edit_log(), nullptr);
    EXPECT_EQ(f.span->get_key(2), moved);

    TrackKeyC* removed = f.span->get_key(0);
    f.span->delete_key(0);
    ASSERT_EQ(log.get_count(), 3);
    EXPECT_EQ(log.get_kind(2), HostEditLogC::kRemoved);
    EXPECT_EQ(log.get_object(2), removed);
    // The log owns the removed key, so nothing here releases it.
    EXPECT_TRUE(log.owns(2));
    EXPECT_EQ(f.span->get_key_count(), 2);
    // The log is destroyed before the fixture, so the span must drop its pointer to the log first.
    f.span->set_edit_log(nullptr);
}

// Without a log, delete_key takes the key out of the span and leaves it whole for the caller, who
// must release it. An index past the end is ignored.
TEST(TimeSpan, DeleteWithoutLogHandsTheKeyToTheCaller)
{
    SpanFixture f(0, {0, 50});
    TrackKeyC* key = f.span->get_key(1);
    f.span->delete_key(1);
    EXPECT_EQ(f.span->get_key_count(), 1);
    EXPECT_EQ(key->get_time(), 50);
    key->release();
    f.span->delete_key(5);  // no such key: nothing happens
    EXPECT_EQ(f.span->get_key_count(), 1);
}

// A snapshot from begin_edit keeps the start and shares the very same key objects, and releasing a
// snapshot frees none of them. A duplicate has copies of the keys, with no original. Restore
// brings back the start and the shared keys.
TEST(TimeSpan, UndoSnapshotsShareAndDuplicatesOwn)
{
    SpanFixture f(300, {0, 50});
    TrackKeyC* first = f.span->get_key(0);

    HostEditLogC log;
    EXPECT_EQ(f.span->begin_edit(&log), nullptr);
    ASSERT_EQ(log.get_count(), 1);
    TimeSpanC* snapshot = static_cast<TimeSpanC*>(log.get_object(0));
    EXPECT_EQ(snapshot->get_original(), f.span);
    EXPECT_EQ(snapshot->get_start(), 300);
    EXPECT_EQ(snapshot->get_key(0), first);
    EXPECT_EQ(f.span->begin_edit(nullptr), &log);
    EXPECT_EQ(log.get_count(), 1);

    // Releasing a snapshot leaves the original's keys alone.
    EditObjectI* direct = f.span->snapshot();
    direct->release();
    EXPECT_EQ(first->get_time(), 0);

    TimeSpanC* copy = static_cast<TimeSpanC*>(f.span->duplicate());
    EXPECT_EQ(copy->get_original(), nullptr);
    EXPECT_EQ(copy->get_start(), 300);
    ASSERT_EQ(copy->get_key_count(), 2);
    EXPECT_NE(copy->get_key(0), first);
    EXPECT_EQ(copy->get_key(0)->get_original(), nullptr);
    EXPECT_EQ(copy->get_key_time(1), 350);
    copy->release();
    EXPECT_EQ(f.span->get_key_time(1), 350);

    // Undo: the span is put back from the recorded snapshot.
    f.span->set_start(0);
    f.span->restore(snapshot);
    EXPECT_EQ(f.span->get_start(), 300);
    EXPECT_EQ(f.span->get_key(0), first);
}

TEST(TimeSpan, ChunkLayout)
{
    SpanFixture f(1000, {100, 200});
    f.span->get_key(1)->set_flags(TrackKeyC::kFlagHold);
    Layout expected;
    expected.chunk(0x1000, 2, Layout().i32(1000));
    // The two key records differ only in the time and in the byte after it, where the second key's
    // hold flag shows. The second byte is the channel count, which is zero for span keys.
    expected.chunk(0x2000, 2, Layout().u8(1).u8(0).i32(100).u8(2).f32(0).f32(0).f32(0).f32(0).f32(0));
    expected.chunk(0x2000, 2, Layout().u8(1).u8(0).i32(200).u8(8).f32(0).f32(0).f32(0).f32(0).f32(0));
    int result = -1;
    EXPECT_EQ(chunk_test::saved_body(*f.span, &result), expected.bytes());
    // The result out-parameter receives the save status separately from the bytes.
    EXPECT_EQ(result, kChunkOk);

    TimeSpanC* loaded = TimeSpanC::create_new();
    EXPECT_EQ(chunk_test::load_body(*loaded, expected.bytes()), kChunkOk);
    EXPECT_EQ(loaded->get_start(), 1000);
    ASSERT_EQ(loaded->get_key_count(), 2);
    EXPECT_EQ(loaded->get_key_time(0), 1100);
    EXPECT_EQ(loaded->get_key_time(1), 1200);
    EXPECT_EQ(loaded->get_key(1)->get_flags(), TrackKeyC::kFlagHold);
    EXPECT_TRUE(loaded->is_active_at(1150));
    loaded->release();
}

// A version-1 start chunk with an extra word still loads its start. Chunks with an unknown id or
// version are skipped. A record of another record version gives a default key at time 0 with the
// linear flag. Keys end up sorted, whatever order the file holds them in.
TEST(TimeSpan, LoadsOlderVersionsSkipsOthersAndSorts)
{
    const Layout record200 = Layout().u8(1).u8(0).i32(200).u8(2).f32(0).f32(0).f32(0).f32(0).f32(0);
    const Layout record100 = Layout().u8(1).u8(0).i32(100).u8(2).f32(0).f32(0).f32(0).f32(0).f32(0);
    Layout stored;
    stored.chunk(0x1000, 1, Layout().i32(500).i32(12345));  // version 1: start and an ignored word
    stored.chunk(0x2000, 1, record200);
    stored.chunk(0x3000, 2, Layout().i32(7));  // unknown id
    stored.chunk(0x2000, 3, record100);        // unknown version
    stored.chunk(0x2000, 2, record100);
    stored.chunk(0x2000, 2, Layout().u8(2).u8(0).i32(900));  // another record version: a default key

    TimeSpanC span;
    EXPECT_EQ(chunk_test::load_body(span, stored.bytes()), kChunkOk);
    EXPECT_EQ(span.get_start(), 500);
    ASSERT_EQ(span.get_key_count(), 3);
    EXPECT_EQ(span.get_key(0)->get_time(), 0);
    EXPECT_EQ(span.get_key(0)->get_flags(), TrackKeyC::kFlagLinear);
    EXPECT_EQ(span.get_key(1)->get_time(), 100);
    EXPECT_EQ(span.get_key(2)->get_time(), 200);
}

// Each malformed body makes loading return a read error. keys_after is how many keys the span
// holds once loading stops.
TEST(TimeSpan, BadDocumentsFail)
{
    struct BadCase {
        const char* what;
        Layout stored;
        int keys_after;
    };
    const BadCase cases[] = {
        // A span key has no channels; a record with some would overrun it.
        {"channels in a span key",
         Layout().chunk(
             0x2000, 2,
             Layout().u8(1).u8(3).f32(1).f32(2).f32(3).i32(0).u8(2).f32(0).f32(0).f32(0).f32(0).f32(0)),
         1},
        // The record ends inside the file's last chunk: a short read.
        {"record cut short",
         Layout()
             .chunk(0x2000, 2, Layout().u8(1).u8(0).i32(300).u8(2).f32(0).f32(0).f32(0).f32(0).f32(0))
             .chunk(0x2000, 2, Layout().u8(1).u8(0).i32(100).u8(2)),
         2},
        {"start cut short", Layout().chunk(0x1000, 2, Layout().u8(1).u8(2)), 0},
    };
    for (const BadCase& c : cases) {
        TimeSpanC span;
        // A default-constructed span is used for each case, so keys_after counts only what this
        // load left.
        EXPECT_EQ(chunk_test::load_body(span, c.stored.bytes()), kChunkReadError) << c.what;
        EXPECT_EQ(span.get_key_count(), c.keys_after) << c.what;
    }
}

}  // namespace
