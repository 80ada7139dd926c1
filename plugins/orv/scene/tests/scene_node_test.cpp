// The node base: children, custom attributes and their lookup warning, references, find by name and the
// world position walk over parent names (cycles included).
#include <gtest/gtest.h>

#include <memory>

#include "kit/contracts/file_handle.h"
#include "kit/float_param.h"
#include "kit/int_param.h"
#include "plugins/orv/scene/camera_object.h"
#include "plugins/orv/scene/custom_attributes_gizmo.h"
#include "plugins/orv/scene/helper_object.h"
#include "plugins/orv/scene/mesh_node.h"
#include "plugins/orv/scene/tests/scene_test_support.h"
#include "plugins/orv/controllers/vector3_controller.h"

namespace {

MeshNodeC* mesh(const char* name, const char* parent, Vec3C position)
{
    MeshNodeC* node = new MeshNodeC();
    node->set_name(name);
    node->set_parent_name(parent);
    node->set_position(position);
    return node;
}

ParameterI* float_attribute(const char* name)
{
    return FloatParamC::create_new(nullptr, name, 0.0f, 99, 1, true, 0.0f, 0.0f, 0.01f);
}

// The null child is not added, so three calls leave two children. Index 2 and index -1 both give
// null.
TEST(SceneNode, ChildrenAreOwnedAndIndexedUnsigned)
{
    MeshNodeC root;
    root.add_child(nullptr);
    root.add_child(new MeshNodeC());
    MeshNodeC* second = new MeshNodeC();
    root.add_child(second);
    EXPECT_EQ(root.get_child_count(), 2);
    EXPECT_EQ(root.get_child(1), second);
    EXPECT_EQ(root.get_child(2), nullptr);
    EXPECT_EQ(root.get_child(-1), nullptr);
    // Removing index 1 hands that child back; the out-of-range index 5 changes nothing.
    root.remove_child(1);
    root.remove_child(5);
    EXPECT_EQ(root.get_child_count(), 1);
    // The child that was not removed is still owned by root and is freed along with it.
    delete second;  // taken over by the caller
}

TEST(SceneNode, CustomAttributesTakeTheCountAsIdAndKeepIdsOnRemoval)
{
    MeshNodeC node;
    node.set_name("box");
    EXPECT_EQ(node.get_custom_attribute_count(), 0);
    EXPECT_EQ(node.get_attribute_gizmo(), nullptr);
    // Each attribute's id is the count at the time it is added: "a" gets 0, "b" gets 1 and "c"
    // gets 2. The first add also creates the gizmo, which is named after the node.
    for (const char* name : {"a", "b", "c"}) node.add_custom_attribute(float_attribute(name));
    ASSERT_NE(node.get_attribute_gizmo(), nullptr);
    EXPECT_STREQ(node.get_attribute_gizmo()->get_name(), "box");
    EXPECT_EQ(node.get_custom_attribute(2)->get_id(), 2);
    EXPECT_EQ(node.get_custom_attribute(2)->get_parent(), node.get_attribute_gizmo());

    ParameterI* first = node.get_custom_attribute(0);
    // Removal hands the attribute back to the caller, which then releases it; index 7 is out of
    // range and ignored.
    node.remove_custom_attribute(0);
    first->release();
    node.remove_custom_attribute(7);
    // Two attributes remain, so "d" gets id 2, the same id as "c": ids are not unique after a
    // removal.
    node.add_custom_attribute(float_attribute("d"));
    ASSERT_EQ(node.get_custom_attribute_count(), 3);
    EXPECT_EQ(node.get_custom_attribute(0)->get_id(), 1);
    EXPECT_EQ(node.get_custom_attribute(2)->get_id(), 2);  // the count at the time, equal to "c"'s id
    EXPECT_EQ(node.get_custom_attribute(3), nullptr);
    EXPECT_EQ(node.get_custom_attribute(-1), nullptr);
}

TEST(SceneNode, FindCustomAttributeGivesTheFirstOrWarns)
{
    MeshNodeC node;
    node.set_name("flare");
    BoxRecorderC boxes;
    // A failed lookup returns -1 and records one warning box naming the node and the attribute.
    EXPECT_EQ(node.find_custom_attribute("speed"), -1);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].first, "Warning");
    EXPECT_EQ(
        boxes.boxes[0].second,
        "Object \"flare\" does not have custom attribute with name \"speed\".\nSome effects could not work "
        "correctly.");

    node.add_custom_attribute(float_attribute("x"));
    node.add_custom_attribute(float_attribute("speed"));
    node.add_custom_attribute(float_attribute("speed"));
    // With duplicate names, the lookup gives the lower index and records no box.
    EXPECT_EQ(node.find_custom_attribute("speed"), 1);
    // Matching is case-sensitive, so this lookup fails and adds a second warning.
    EXPECT_EQ(node.find_custom_attribute("Speed"), -1);
    EXPECT_EQ(boxes.boxes.size(), 2u);
}

TEST(SceneNode, ReferencesMoveDownOnRemoval)
{
    std::vector<std::unique_ptr<FileHandleC>> h = make_file_handles(3);
    FileHandleC *a = h[0].get(), *b = h[1].get(), *c = h[2].get();
    MeshNodeC node;
    node.add_reference(a);
    // A null reference is not added, so the count is 3.
    node.add_reference(nullptr);
    node.add_reference(b);
    node.add_reference(c);
    ASSERT_EQ(node.get_reference_count(), 3);
    // Removal moves the later references down by one; index 9 is out of range and ignored.
    node.remove_reference(0);
    node.remove_reference(9);
    ASSERT_EQ(node.get_reference_count(), 2);
    EXPECT_EQ(node.get_reference(0), b);
    EXPECT_EQ(node.get_reference(1), c);
    EXPECT_EQ(node.get_reference(2), nullptr);
}

TEST(SceneNode, FindNodeInTreeIsPreOrder)
{
    std::unique_ptr<MeshNodeC> top(mesh("top", "", Vec3C()));
    MeshNodeC* left = mesh("left", "", Vec3C());
    MeshNodeC* twin_deep = mesh("twin", "", Vec3C(1, 0, 0));
    left->add_child(twin_deep);
    top->add_child(left);
    top->add_child(mesh("twin", "", Vec3C(2, 0, 0)));
    // The search is pre-order: the "twin" under "left" is found before top's own second child
    // "twin".
    EXPECT_EQ(find_node_in_tree("twin", top.get()), twin_deep);
    EXPECT_EQ(find_node_in_tree("top", top.get()), top.get());
    // The whole name must match, so the prefix "tw" finds nothing.
    EXPECT_EQ(find_node_in_tree("tw", top.get()), nullptr);
}

TEST(SceneNode, WorldPositionAddsTheTranslationsOfTheParentChain)
{
    // grand (10,0,0) <- parent (1,2,3) <- camera; the camera adds nothing of its own.
    std::vector<SceneNodeC*> tops;
    tops.push_back(mesh("grand", "", Vec3C(10, 0, 0)));
    tops.push_back(mesh("parent", "grand", Vec3C(1, 2, 3)));
    CameraObjectC* camera = new CameraObjectC();
    camera->set_name("cam");
    camera->set_parent_name("parent");
    camera->set_position(Vec3C(100, 100, 100));
    // The camera is a child of "parent", which owns it and deletes it along with itself at the end
    // of the test.
    tops[1]->add_child(camera);
    MeshNodeC* orphan = mesh("orphan", "nobody", Vec3C(4, 5, 6));
    tops.push_back(orphan);

    // The walk follows parent names: 10 + 1 gives x 11, and (2, 3) come from "parent". The
    // camera's own (100, 100, 100) is left out.
    EXPECT_EQ(camera->get_world_position(tops, 0), Vec3C(11, 2, 3));
    // "nobody" names no node, so the walk ends at once and the orphan keeps only its own position.
    EXPECT_EQ(orphan->get_world_position(tops, 0), Vec3C(4, 5, 6));

    // A position controller stands in for the stored position.
    static_cast<MeshNodeC*>(tops[0])->set_position_controller(
        linear_vec3_controller({{0, Vec3C(0, 0, 0)}, {100, Vec3C(20, 0, 0)}}));
    // At tick 50 the controller gives (10, 0, 0), the same as the stored value; at tick 100 it
    // gives (20, 0, 0), so x becomes 20 + 1 = 21.
    EXPECT_EQ(camera->get_world_position(tops, 50), Vec3C(11, 2, 3));
    EXPECT_EQ(camera->get_world_position(tops, 100), Vec3C(21, 2, 3));
    for (SceneNodeC* n : tops) delete n;
}

TEST(SceneNode, ParentNamesThatFormACycleEndTheWalk)
{
    struct Case {
        const char* what;
        const char* a_parent;
        const char* b_parent;
        Vec3C expected_a;
    };
    // The walk stops when it comes back to a node it has visited. Case 1: only a's own 1. Case 2:
    // 1 + 2 = 3. Case 3: a names c, which is found among b's children; c names b, which names a
    // again, so 1 + 4 + 2 = 7.
    const Case cases[] = {
        {"a names itself", "a", "", Vec3C(1, 0, 0)},
        {"a and b name each other", "b", "a", Vec3C(3, 0, 0)},
        {"b names a, a names b's child", "c", "a", Vec3C(7, 0, 0)},
    };
    for (const Case& c : cases) {
        std::vector<SceneNodeC*> tops;
        tops.push_back(mesh("a", c.a_parent, Vec3C(1, 0, 0)));
        MeshNodeC* b = mesh("b", c.b_parent, Vec3C(2, 0, 0));
        b->add_child(mesh("c", "b", Vec3C(4, 0, 0)));
        tops.push_back(b);
        EXPECT_EQ(tops[0]->get_world_position(tops, 0), c.expected_a) << c.what;
        for (SceneNodeC* n : tops) delete n;
    }
}

TEST(SceneNode, TypesOfTheNodeClasses)
{
    MeshNodeC m;
    CameraObjectC cam;
    HelperObjectC helper;
    EXPECT_EQ(m.get_type(), 0x1000);
    EXPECT_EQ(cam.get_type(), 0x2000);
    EXPECT_EQ(helper.get_type(), 0x4000);
    EXPECT_STREQ(m.get_name(), "");
    EXPECT_STREQ(m.get_parent_name(), "");
    // A null name leaves the name empty.
    m.set_name(nullptr);
    EXPECT_STREQ(m.get_name(), "");
}

}  // namespace
