// The node chunks and the custom-attribute group's stored form: layouts typed from the tables, round
// trips, older and unknown chunks, references patched after the load, and chunks a document repeats.
#include <gtest/gtest.h>

#include "kit/contracts/file_handle.h"
#include "kit/file_param.h"
#include "kit/int_param.h"
#include "kit/text_param.h"
#include "plugins/orv/scene/custom_attributes_gizmo.h"
#include "plugins/orv/scene/mesh_node.h"
#include "plugins/orv/scene/tests/scene_test_support.h"

namespace {

using chunk_test::Bytes;
using chunk_test::Layout;

// The node base alone, as it sits inside a node's own chunks.
int load_base(SceneNodeC& node, const Bytes& body, const std::function<void(ChunkReaderC&)>& after = nullptr)
{
    return chunk_test::load_body_with([&node](ChunkReaderC* r) { return node.SceneNodeC::load(r); }, body,
                                      chunk_test::kOuterId, after);
}
Bytes saved_base(SceneNodeC& node, int* result = nullptr)
{
    return chunk_test::saved_body_of([&node](ChunkWriterI* w) { return node.SceneNodeC::save(w); }, result);
}

// A stored integer attribute holding value: its base chunk (flags, int setting, the track's settings
// chunk: one channel, integer track, hold modes) and its value chunk (value, increment, no range).
Layout int_attribute_body(int32_t value)
{
    Layout base = Layout().u32(0x280).i32(60);
    base.chunk(0x1000, 1, Layout().u8(1).u8(1).u8(1).u8(1));
    return Layout().chunk(0x1000, 1, base).chunk(0x2000, 1, Layout().i32(value).i32(1).i32(0).i32(0));
}

Layout attribute(uint32_t type, const char* name, uint32_t style, const Layout& param)
{
    return Layout().u32(type).str(name).u32(style).append(param);
}

// A stored file parameter that names the file of that index.
Layout file_param_body(int32_t file_index)
{
    return Layout()
        .chunk(0x1000, 1, Layout().u32(0x80).i32(60))
        .chunk(0x8000, 1, Layout().i32(file_index).u32(0).u32(0).u32(0));
}

// Fills every patch the reader collected as the player does, from handles by file index.
void fill_patches(ChunkReaderC& reader, std::vector<std::unique_ptr<FileHandleC>>& handles)
{
    for (int i = 0; i < reader.get_patch_count(); ++i)
        *reader.get_patch_slot(i) = handles[size_t(reader.get_patch_file_index(i))].get();
}

TEST(NodeChunks, StoredLayoutWithAttributesAndReferences)
{
    // Attributes with ids 0, 1 and 3 are stored in list order; the group's own chunk comes last and its name
    // and flags apply after the parameters.
    Layout group;
    group.chunk(0x2000, 1, attribute(1, "flares", 1, int_attribute_body(5)));
    group.chunk(0x2001, 1, attribute(1, "threads", 2, int_attribute_body(3)));
    group.chunk(0x2003, 1, attribute(1, "speed", 1, int_attribute_body(7)));
    group.chunk(0x1000, 1, Layout().str("stored group").u32(0x41));
    Layout stored;
    stored.chunk(0x1000, 2, Layout().str("stream01").str("root").u8(2));
    stored.chunk(0x2000, 2, group);
    stored.chunk(0x3000, 2, Layout().u16(3).i32(4).i32(0).i32(4));

    MeshNodeC node;
    std::vector<std::unique_ptr<FileHandleC>> handles = make_file_handles(5);
    ASSERT_EQ(load_base(node, stored.bytes(), [&](ChunkReaderC& r) { fill_patches(r, handles); }), kChunkOk);
    EXPECT_STREQ(node.get_name(), "stream01");
    EXPECT_STREQ(node.get_parent_name(), "root");
    EXPECT_EQ(node.get_object_kind(), 2);
    ASSERT_EQ(node.get_custom_attribute_count(), 3);
    const int ids[] = {0, 1, 3};
    const char* names[] = {"flares", "threads", "speed"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(node.get_custom_attribute(i)->get_id(), ids[i]);
        EXPECT_STREQ(node.get_custom_attribute(i)->get_name(), names[i]);
        EXPECT_EQ(node.get_custom_attribute(i)->get_parent(), node.get_attribute_gizmo());
    }
    EXPECT_EQ(node.get_custom_attribute(1)->get_style(), 2u);
    int value = 0;
    static_cast<IntParamC*>(node.get_custom_attribute(2))->get_value(0, &value);
    EXPECT_EQ(value, 7);
    EXPECT_STREQ(node.get_attribute_gizmo()->get_name(), "stored group");
    EXPECT_EQ(node.get_attribute_gizmo()->get_flags(), 0x41u);
    ASSERT_EQ(node.get_reference_count(), 3);
    EXPECT_EQ(node.get_reference(0), handles[4].get());
    EXPECT_EQ(node.get_reference(1), handles[0].get());
    EXPECT_EQ(node.get_reference(2), handles[4].get());

    // Saved again it gives the same bytes: the handles' file indices are written.
    handles[4]->set_file_index(4);
    handles[0]->set_file_index(0);
    EXPECT_EQ(saved_base(node), stored.bytes());
}

TEST(NodeChunks, NodeWithoutGroupOrReferences)
{
    MeshNodeC node;
    node.set_name("plain");
    int result = -1;
    const Bytes body = saved_base(node, &result);
    Layout expected;
    expected.chunk(0x1000, 2, Layout().str("plain").str("").u8(0));
    expected.chunk(0x3000, 2, Layout().u16(0));
    EXPECT_EQ(body, expected.bytes());
    EXPECT_EQ(result, kChunkOk);

    MeshNodeC again;
    ASSERT_EQ(load_base(again, body), kChunkOk);
    EXPECT_EQ(again.get_attribute_gizmo(), nullptr);
    EXPECT_EQ(again.get_custom_attribute_count(), 0);
}

TEST(NodeChunks, OlderNamesUnknownChunksAndUnknownTypes)
{
    Layout group;
    group.chunk(0x2000, 1, attribute(9, "odd", 1, int_attribute_body(1)));  // no such type: skipped
    group.chunk(0x2001, 3, attribute(6, "label", 1, Layout().chunk(0x7000, 1, Layout().str("hello"))));
    group.chunk(0x1000, 2, Layout().str("ignored").u32(0));
    Layout stored;
    stored.chunk(0x1000, 1, Layout().str("old").str("p"));
    stored.chunk(0x1000, 3, Layout().str("newer").str("q").u8(1));
    stored.chunk(0x2000, 2, group);
    stored.chunk(0x3000, 1, Layout().u16(1).i32(0));
    stored.chunk(0x5000, 2, Layout().u32(1));

    MeshNodeC node;
    node.set_object_kind(1);
    ASSERT_EQ(load_base(node, stored.bytes()), kChunkOk);
    EXPECT_STREQ(node.get_name(), "old");
    EXPECT_STREQ(node.get_parent_name(), "p");
    EXPECT_EQ(node.get_object_kind(), 1);
    ASSERT_EQ(node.get_custom_attribute_count(), 1);
    EXPECT_EQ(node.get_custom_attribute(0)->get_type(), kParamText);
    EXPECT_EQ(node.get_custom_attribute(0)->get_id(), 1);
    EXPECT_STREQ(node.get_attribute_gizmo()->get_name(), "old");
    EXPECT_EQ(node.get_reference_count(), 0);
}

TEST(NodeChunks, RepeatedReferenceChunksLeavePatchesOnLiveSlots)
{
    // The second chunk replaces the first; the patches of both are filled after the load, as the player
    // fills them once the whole document is read.
    Layout stored;
    stored.chunk(0x3000, 2, Layout().u16(2).i32(1).i32(2));
    stored.chunk(0x3000, 2, Layout().u16(1).i32(3));
    MeshNodeC node;
    std::vector<std::unique_ptr<FileHandleC>> handles = make_file_handles(4);
    ASSERT_EQ(load_base(node, stored.bytes(),
                        [&](ChunkReaderC& r) {
                            EXPECT_EQ(r.get_patch_count(), 3);
                            fill_patches(r, handles);
                        }),
              kChunkOk);
    ASSERT_EQ(node.get_reference_count(), 1);
    EXPECT_EQ(node.get_reference(0), handles[3].get());
}

TEST(NodeChunks, RepeatedAttributeChunksKeepTheFirstGroupsFileFields)
{
    // A file attribute registers its field for patching; a second attribute chunk replaces the group, and
    // the first group's field must still be there when the patch is filled.
    Layout first, second;
    first.chunk(0x2000, 1, attribute(7, "texture", 8, file_param_body(1)));
    second.chunk(0x2000, 1, attribute(7, "texture", 8, file_param_body(2)));
    Layout stored;
    stored.chunk(0x2000, 2, first);
    stored.chunk(0x2000, 2, second);
    MeshNodeC node;
    std::vector<std::unique_ptr<FileHandleC>> handles = make_file_handles(3);
    ASSERT_EQ(load_base(node, stored.bytes(), [&](ChunkReaderC& r) { fill_patches(r, handles); }), kChunkOk);
    ASSERT_EQ(node.get_custom_attribute_count(), 1);
    EXPECT_EQ(static_cast<FileParamC*>(node.get_custom_attribute(0))->get_file(), handles[2].get());
}

TEST(NodeChunks, ReferenceCountBeyondTheChunkIsAReadError)
{
    Layout stored;
    stored.chunk(0x3000, 2, Layout().u16(0xFFFF).i32(1));
    MeshNodeC node;
    EXPECT_EQ(load_base(node, stored.bytes()), kChunkReadError);
    EXPECT_EQ(node.get_reference_count(), 0);
}

TEST(CustomAttributesGizmo, CopyAndRestoreGoByPosition)
{
    CustomAttributesGizmoC* a = CustomAttributesGizmoC::create(nullptr, "a", 0);
    CustomAttributesGizmoC* b = CustomAttributesGizmoC::create(nullptr, "b", 3);
    a->add_parameter(IntParamC::create_new(a, "one", 1, 0, 1, true, 0, 0, 1));
    b->add_parameter(IntParamC::create_new(b, "uno", 10, 0, 1, true, 0, 0, 1));
    b->add_parameter(IntParamC::create_new(b, "dos", 20, 1, 1, true, 0, 0, 1));
    a->add_parameter(nullptr);
    a->copy(b);
    EXPECT_STREQ(a->get_name(), "b");
    ASSERT_EQ(a->get_param_count(), 1);
    int value = 0;
    static_cast<IntParamC*>(a->get_param(0))->get_value(0, &value);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(a->get_param(1), nullptr);
    EXPECT_EQ(a->get_param(-1), nullptr);

    // A fresh shell has an empty list and takes nothing.
    CustomAttributesGizmoC* shell = static_cast<CustomAttributesGizmoC*>(b->create_from(b));
    shell->restore(b);
    EXPECT_EQ(shell->get_param_count(), 0);
    EXPECT_EQ(shell->get_id(), 3);
    shell->release();

    ParameterI* taken = b->get_param(0);
    b->remove_parameter(0);
    b->remove_parameter(4);
    EXPECT_EQ(b->get_param_count(), 1);
    taken->release();
    a->release();
    b->release();
}

}  // namespace
