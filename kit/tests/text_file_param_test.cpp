// Text and file parameters: the bounded text copy, the text's stored length, the file acceptance rule, the
// file's timing through its importable, and the stored file reference that is patched after loading.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/player_objects.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/contracts/file_handle.h"
#include "kit/file_param.h"
#include "kit/tests/param_test_support.h"
#include "kit/text_param.h"

namespace {

using param_test::Bytes;
using param_test::letters;
using param_test::load_body;
using param_test::save_body;
using param_test::StubImportableC;

// get_text returns the stored text and also copies at most size - 1 characters into the buffer. It
// always writes a terminator there and zero-fills the rest of the buffer. For example, "abcdef"
// into 4 bytes gives "abc\0", and "abc" into 1 byte gives just "\0". A null buffer or a size of
// zero or less writes nothing.
TEST(TextParam, GetTextAlwaysTerminatesAndZeroFills)
{
    const struct {
        const char* text;
        int size;
        const char* expected;  // the buffer's bytes, `size` of them
    } rows[] = {
        {"abc", 8, "abc\0\0\0\0\0"}, {"abcdef", 4, "abc\0"}, {"abcd", 5, "abcd\0"},
        {"abcd", 4, "abc\0"},        {"", 3, "\0\0\0"},      {"abc", 1, "\0"},
    };
    for (const auto& row : rows) {
        TextParamC param(nullptr, "t", row.text, 1, 1);
        char buffer[16];
        // The 'x' fill shows which bytes were written. The largest size is 8, so buffer[row.size]
        // stays inside the 16 bytes.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_STREQ(param.get_text(0, buffer, row.size), row.text);
        EXPECT_EQ(std::memcmp(buffer, row.expected, size_t(row.size)), 0) << row.text << " in " << row.size;
        EXPECT_EQ(buffer[row.size], 'x') << "nothing written past the size";
    }
    TextParamC param(nullptr, "t", "abc", 1, 1);
    char untouched = 'x';
    EXPECT_STREQ(param.get_text(0, nullptr, 8), "abc");
    // A size of 0 and a negative size both leave the one-byte buffer as it was, while the stored
    // text is still returned.
    EXPECT_STREQ(param.get_text(0, &untouched, 0), "abc");
    EXPECT_STREQ(param.get_text(0, &untouched, -3), "abc");
    EXPECT_EQ(untouched, 'x');
    // Setting a null text stores an empty string.
    param.set_text(0, nullptr);
    EXPECT_STREQ(param.get_text(0, nullptr, 0), "");
}

// Saving writes chunk 0x1000, then chunk 0x7000 with the text capped at 1024 characters. For
// example, 2000 saved characters are written as 1024. Loading those bytes gives back exactly the
// capped text.
TEST(TextParam, TextsAreStoredUpTo1024Characters)
{
    const struct {
        size_t saved;
        size_t stored;
    } rows[] = {{0, 0}, {255, 255}, {1024, 1024}, {1025, 1024}, {2000, 1024}};
    for (const auto& row : rows) {
        TextParamC saved(nullptr, "t", letters(row.saved).c_str(), 1, 1);
        // The expected bytes spell out both chunks, so any change in the chunk order, versions or
        // contents fails the comparison.
        const Bytes expected = Bytes()
                                   .chunk(0x1000, 1, Bytes().u32(0x80).i32(60))
                                   .chunk(0x7000, 1, Bytes().str(letters(row.stored)));
        EXPECT_EQ(save_body(&saved), expected.data) << row.saved;
        TextParamC loaded;
        EXPECT_EQ(load_body(&loaded, expected.data), 0);
        EXPECT_EQ(std::string(loaded.get_text(0, nullptr, 0)), letters(row.stored));
    }
}

TEST(TextParam, LongerStoredTextKeepsItsFirst1024Characters)
{
    // Another writer stored 2000 characters; the next chunk must still be found where it starts.
    const Bytes body =
        Bytes().chunk(0x7000, 1, Bytes().str(letters(2000))).chunk(0x1000, 1, Bytes().u32(0x81).i32(9));
    TextParamC loaded;
    // The text keeps 1024 of the 2000 characters. The 0x1000 chunk that follows still loads as
    // flags 0x81 and int setting 9, so reading does not depend on chunk order.
    EXPECT_EQ(load_body(&loaded, body.data), 0);
    EXPECT_EQ(std::string(loaded.get_text(0, nullptr, 0)), letters(1024));
    EXPECT_EQ(loaded.get_flags(), 0x81u);
    EXPECT_EQ(loaded.get_int_setting(), 9);
}

// copy and restore both carry the text, name, id, style and int setting. A text parameter has no
// track either way.
TEST(TextParam, CopyAndRestoreTakeTheText)
{
    TextParamC source(nullptr, "Name", "value", 5, 2);
    source.set_int_setting(30);
    for (int restore = 0; restore < 2; ++restore) {
        TextParamC target;
        if (restore)
            target.restore(&source);
        else
            target.copy(&source);
        EXPECT_STREQ(target.get_text(0, nullptr, 0), "value");
        EXPECT_STREQ(target.get_name(), "Name");
        EXPECT_EQ(target.get_id(), 5);
        EXPECT_EQ(target.get_style(), 2u);
        EXPECT_EQ(target.get_int_setting(), 30);
        EXPECT_EQ(target.get_track(), nullptr);
    }
    // The duplicate holds its own text: changing the source afterwards leaves the twin's "value"
    // in place.
    TextParamC* twin = static_cast<TextParamC*>(source.duplicate());
    source.set_text(0, "changed");
    EXPECT_STREQ(twin->get_text(0, nullptr, 0), "value");
    twin->release();
}

// The importables of the acceptance table: image family and plain family under one uid, another uid.
struct Library {
    // image and plain share uid (5, 6) but differ in family. stranger has the image family under
    // another uid. These three are enough to tell the family test from the uid test.
    StubImportableC image{ClassUidC(5, 6), ClassFamilyC(kFamilyImageImportable)};
    StubImportableC plain{ClassUidC(5, 6), ClassFamilyC(kFamilyImportable)};
    StubImportableC stranger{ClassUidC(9, 9), ClassFamilyC(kFamilyImageImportable)};
    // The library owns the handles, so releasing a parameter cannot free them. empty_file never
    // gets an importable.
    const std::unique_ptr<FileHandleC> image_file = make_file_handle(), plain_file = make_file_handle(),
                                       stranger_file = make_file_handle(), empty_file = make_file_handle();
    Library()
    {
        image_file->set_importable(&image);
        plain_file->set_importable(&plain);
        stranger_file->set_importable(&stranger);
    }
    // The index follows the enum below, and 0 gives nullptr. An index outside 0 to 4 reads past
    // the array.
    FileHandleC* pick(int which)
    {
        FileHandleC* files[] = {nullptr, image_file.get(), plain_file.get(), stranger_file.get(),
                                empty_file.get()};
        return files[which];
    }
};

enum : int { kNone = 0, kImage = 1, kPlain = 2, kStranger = 3, kEmpty = 4 };

// As the rows show, a handle is taken only if it has an importable, its family matches the family
// filter when one is set, and its uid matches the uid filter when one is set. Null always clears.
// A refused handle leaves the current file in place.
TEST(FileParam, AcceptanceRule)
{
    const struct {
        const char* what;
        ClassFamilyC family;
        ClassUidC uid;
        int current;  // file held before
        int offered;
        int expected;  // file held after
    } rows[] = {
        {"right uid, other family, family filter set", ClassFamilyC(kFamilyImageImportable), ClassUidC(5, 6),
         kNone, kPlain, kNone},
        {"right uid, other family, no family filter", ClassFamilyC(), ClassUidC(5, 6), kNone, kPlain, kPlain},
        {"family only", ClassFamilyC(kFamilyImageImportable), ClassUidC(), kNone, kStranger, kStranger},
        {"other uid", ClassFamilyC(), ClassUidC(5, 6), kImage, kStranger, kImage},
        {"no filters take anything", ClassFamilyC(), ClassUidC(), kNone, kStranger, kStranger},
        {"handle without importable is refused", ClassFamilyC(), ClassUidC(), kImage, kEmpty, kImage},
        {"null clears", ClassFamilyC(kFamilyImageImportable), ClassUidC(5, 6), kImage, kNone, kNone},
        {"a refused file keeps the current one", ClassFamilyC(kFamilyImageImportable), ClassUidC(), kImage,
         kPlain, kImage},
    };
    for (const auto& row : rows) {
        Library library;
        param_test::RecordingEffectC effect;
        param_test::ListGroupC group(&effect, 2);
        FileParamC* param = group.own(FileParamC::create_new(&group, "Scene", row.family, row.uid, 6, 8));
        // The filters are cleared first so that the starting file is taken without the rule. The
        // row's filters are set only after that.
        param->set_family_filter(ClassFamilyC());
        param->set_uid_filter(ClassUidC());
        param->set_file(library.pick(row.current));
        param->set_family_filter(row.family);
        param->set_uid_filter(row.uid);
        // Only the change made by the offered file should be counted.
        effect.changes.clear();
        param->set_file(library.pick(row.offered));
        EXPECT_EQ(param->get_file(), library.pick(row.expected)) << row.what;
        // Exactly one change with the parameter's id 6 and extra 0 is reported, whether the file
        // was taken, refused or cleared.
        ASSERT_EQ(effect.changes.size(), 1u) << row.what;
        EXPECT_EQ(effect.changes[0].param_id, 6);
        EXPECT_EQ(effect.changes[0].extra, 0);
    }
}

// Filters set after a file is held do not re-check it. The plain file stays, although it matches
// neither the image family nor uid (1, 1).
TEST(FileParam, FiltersChangeWithoutDroppingTheFile)
{
    Library library;
    FileParamC param(nullptr, "s", ClassFamilyC(), ClassUidC(), 1, 8);
    param.set_file(library.plain_file.get());
    param.set_family_filter(ClassFamilyC(kFamilyImageImportable));
    param.set_uid_filter(ClassUidC(1, 1));
    EXPECT_EQ(param.get_file(), library.plain_file.get());
    EXPECT_EQ(param.get_family_filter(), ClassFamilyC(kFamilyImageImportable));
    EXPECT_EQ(param.get_uid_filter(), ClassUidC(1, 1));
}

// The duration is the importable's duration times the time scale, truncated toward zero and held
// inside the int range. For example, 1001 * 0.5 = 500.5 gives 500, and -3 * 0.5 = -1.5 gives -1. A
// duration of -1 is scaled like any other value. No file, or a handle without an importable, gives
// -1. The time offset plays no part.
TEST(FileParam, TimingComesFromTheImportable)
{
    const struct {
        const char* what;
        int file;
        int duration;
        float scale;
        int expected;
    } rows[] = {
        {"scale 0.5 over 1001 ticks", kImage, 1001, 0.5f, 500},
        {"scale 1", kImage, 1001, 1.0f, 1001},
        {"importable without animation", kImage, -1, 1.0f, -1},
        {"-1 is scaled too", kImage, -1, 3.0f, -3},
        {"negative results truncate toward zero", kImage, -3, 0.5f, -1},
        {"a huge scale stays in the int range", kImage, 1000, 1e30f, 2147483647},
        {"no file", kNone, 1001, 0.5f, -1},
        {"no importable", kEmpty, 1001, 0.5f, -1},
    };
    for (const auto& row : rows) {
        Library library;
        // Each row gets a fresh library, so the duration set here reaches only that row.
        library.image.duration = row.duration;
        FileParamC param(nullptr, "s", ClassFamilyC(), ClassUidC(), 1, 8);
        param.set_file(library.pick(row.file));
        param.set_time_scale(row.scale);
        param.set_time_offset(12345);  // kept, never applied
        EXPECT_EQ(param.get_duration(nullptr), row.expected) << row.what;
    }

    Library library;
    library.image.first_frame = 2.5;
    library.image.last_frame = 99.0;
    FileParamC param(nullptr, "s", ClassFamilyC(), ClassUidC(), 1, 8);
    // Without a file, both frame queries give 0.0. With one, they give the importable's values,
    // and the frame argument reaches the importable as it was passed.
    EXPECT_EQ(param.get_first_frame(3), 0.0);
    EXPECT_EQ(param.get_last_frame(3), 0.0);
    param.set_file(library.image_file.get());
    EXPECT_EQ(param.get_first_frame(7), 2.5);
    EXPECT_EQ(library.image.frame_argument, 7);
    EXPECT_EQ(param.get_last_frame(8), 99.0);
    EXPECT_EQ(library.image.frame_argument, 8);
}

// Saving writes chunk 0x1000; then chunk 0x8000 with the handle's file index, the family filter
// and both uid words; then chunk 0x8001 with the time offset and scale. The uid filter is cleared
// around set_file, because the image handle's uid (5, 6) would fail the (7, 8) filter.
TEST(FileParam, StoredReferenceIsPatchedAfterLoading)
{
    Library library;
    library.image_file->set_file_index(3);
    FileParamC saved(nullptr, "s", ClassFamilyC(kFamilyImageImportable), ClassUidC(7, 8), 4, 8);
    saved.set_uid_filter(ClassUidC());
    saved.set_file(library.image_file.get());
    saved.set_uid_filter(ClassUidC(7, 8));
    saved.set_time_offset(-5);
    saved.set_time_scale(0.5f);
    int result = -1;
    const std::vector<unsigned char> body = save_body(&saved, &result);
    const Bytes expected = Bytes()
                               .chunk(0x1000, 1, Bytes().u32(0x80).i32(60))
                               .chunk(0x8000, 1, Bytes().i32(3).u32(kFamilyImageImportable).u32(7).u32(8))
                               .chunk(0x8001, 1, Bytes().i32(-5).f32(0.5f));
    EXPECT_EQ(body, expected.data);
    EXPECT_EQ(result, 0);

    FileParamC loaded;
    // The callback sees the reader holding one pending patch for file index 3, with the
    // parameter's file still null. Writing the slot sets the file directly.
    EXPECT_EQ(load_body(&loaded, body,
                        [&](ChunkReaderC& reader) {
                            ASSERT_EQ(reader.get_patch_count(), 1);
                            EXPECT_EQ(reader.get_patch_file_index(0), 3);
                            EXPECT_EQ(loaded.get_file(), nullptr) << "left for the patching step";
                            // The player's patching step, which bypasses the acceptance rule.
                            *reader.get_patch_slot(0) = library.plain_file.get();
                        }),
              0);
    // The plain handle is held, although the image-family filter would have refused it through
    // set_file.
    EXPECT_EQ(loaded.get_file(), library.plain_file.get());
    EXPECT_EQ(loaded.get_family_filter(), ClassFamilyC(kFamilyImageImportable));
    EXPECT_EQ(loaded.get_uid_filter(), ClassUidC(7, 8));
    EXPECT_EQ(loaded.get_time_offset(), -5);
    EXPECT_FLOAT_EQ(loaded.get_time_scale(), 0.5f);
}

// A parameter saved without a file leaves no patch. The loaded parameter keeps its own constructor
// filters, offset 0 and scale 1.0, not the saved scale of 3.0.
TEST(FileParam, SavedWithoutFileLoadsWithConstructorValues)
{
    FileParamC saved(nullptr, "s", ClassFamilyC(kFamilyImageImportable), ClassUidC(7, 8), 4, 8);
    saved.set_time_scale(3.0f);
    FileParamC loaded(nullptr, "s", ClassFamilyC(kFamilyImportable), ClassUidC(1, 2), 4, 8);
    EXPECT_EQ(load_body(&loaded, save_body(&saved),
                        [](ChunkReaderC& reader) { EXPECT_EQ(reader.get_patch_count(), 0); }),
              0);
    EXPECT_EQ(loaded.get_file(), nullptr);
    EXPECT_EQ(loaded.get_family_filter(), ClassFamilyC(kFamilyImportable));
    EXPECT_EQ(loaded.get_uid_filter(), ClassUidC(1, 2));
    EXPECT_EQ(loaded.get_time_offset(), 0);
    EXPECT_FLOAT_EQ(loaded.get_time_scale(), 1.0f);
}

TEST(FileParam, CopiesShareTheHandle)
{
    Library library;
    FileParamC source(nullptr, "s", ClassFamilyC(kFamilyImageImportable), ClassUidC(), 4, 8);
    source.set_file(library.image_file.get());
    source.set_time_offset(7);
    source.set_time_scale(2.0f);
    // duplicate and snapshot both point at the same handle, not at a copy of it, and carry the
    // filters, timing and id.
    for (EditObjectI* made : {source.duplicate(), source.snapshot()}) {
        FileParamC* twin = static_cast<FileParamC*>(made);
        EXPECT_EQ(twin->get_file(), library.image_file.get());
        EXPECT_EQ(twin->get_family_filter(), ClassFamilyC(kFamilyImageImportable));
        EXPECT_EQ(twin->get_time_offset(), 7);
        EXPECT_FLOAT_EQ(twin->get_time_scale(), 2.0f);
        EXPECT_EQ(twin->get_id(), 4);
        twin->release();
    }
    // Releasing a parameter leaves its handle alone (the document's list owns it).
    EXPECT_EQ(library.image_file->get_importable(), &library.image);
}

}  // namespace
