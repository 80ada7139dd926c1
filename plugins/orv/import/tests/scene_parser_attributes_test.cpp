// The scene parser's custom attributes: parameter types and ranges, value names, maps, tracks keyed in
// document ticks through the module time base, and the warning box.
#include <gtest/gtest.h>

#include <string>

#include "kit/anim_track.h"
#include "kit/color_param.h"
#include "kit/file_param.h"
#include "kit/float_param.h"
#include "kit/int_param.h"
#include "kit/track_key.h"
#include "plugins/orv/import/scene_module_state.h"
#include "plugins/orv/import/scene_parser_objects.h"
#include "plugins/orv/import/tests/scene_import_fixture.h"

using scene_test::parse;

namespace {

// Shared timing of 160 ticks per frame at 30 frames a second, so a key at scene time 4800 is frame
// 30, one second in.
const std::string kTiming =
    R"(*SCENE {
	*SCENE_FIRSTFRAME 0
	*SCENE_FRAMESPEED 30
	*SCENE_TICKSPERFRAME 160
}
)";

// Builds a document from the timing text followed by one helper node "H" whose custom attributes
// block holds the given lines; an empty timing leaves the scene block out.
std::string with_attributes(const std::string& attributes, const std::string& timing = kTiming)
{
    // The lines replace the mark at the start of a line and come straight before the block's
    // closing brace, so each must carry its own tabs and line end.
    return timing + scene_test::filled(R"(*HELPEROBJECT {
	*NODE_NAME "H"
	*CUSTOM_ATTRIBUTES {
<attributes>	}
}
)",
                                       {{"attributes", attributes}});
}

// Checks for one top node with one attribute and returns that attribute; with no top node it
// returns nullptr, and a failed count check does not stop the test.
ParameterI* only_attribute(const scene_test::ParsedSceneC& scene)
{
    EXPECT_EQ(scene.top_nodes.size(), 1u);
    if (scene.top_nodes.empty()) return nullptr;
    EXPECT_EQ(scene.top_nodes[0]->get_custom_attribute_count(), 1);
    return scene.top_nodes[0]->get_custom_attribute(0);
}

TEST(SceneParserAttributes, FloatTrackKeysAreInDocumentTicks)
{
    scene_test::ModuleStateGuardC state;
    // Scene time 4800 is frame 30, one second at 30 frames a second: 2048 ticks of the default time
    // base. 4880 is frame 30.5, truncated to 30.
    auto scene = parse(with_attributes(
        R"(		*CA_NAME "glow" {
			*CA_TYPE "TYPE_FLOAT"
			*CA_VALUE 0.5
			*CONTROL_FLOAT_TCB {
				*CONTROL_TCB_FLOAT_KEY 4800 1 0 0 0 0 0
				*CONTROL_TCB_FLOAT_KEY 4880 2 0 0 0 0 0
				*CONTROL_TCB_FLOAT_KEY 9600 3 0 0 0 0 0
			}
		}
)"));
    ASSERT_TRUE(scene->ok) << scene->error;
    ParameterI* p = only_attribute(*scene);
    ASSERT_TRUE(p);
    EXPECT_STREQ(p->get_name(), "glow");
    // The control block inside the attribute is what gives it a track and the keyed flag.
    EXPECT_TRUE(p->get_flags() & kParamFlagKeyed);
    AnimTrackC* track = p->get_track();
    ASSERT_TRUE(track);
    // 4800 and 4880 land on the same tick, 2048, yet both keys are kept: three keys, not two.
    ASSERT_EQ(track->get_key_count(), 3);
    EXPECT_EQ(track->get_key(0)->get_time(), 2048);
    EXPECT_EQ(track->get_key(1)->get_time(), 2048);
    EXPECT_EQ(track->get_key(2)->get_time(), 4096);
    // The 0xE mask keeps the bits the interpolation flags are compared against, and a TCB block
    // gives smooth keys; 9600 is frame 60, two seconds, so 4096 ticks.
    EXPECT_EQ(track->get_key(2)->get_flags() & 0xE, TrackKeyC::kFlagSmooth);
    float value = 0;
    track->get_key(2)->get_values(&value);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST(SceneParserAttributes, ModuleTimeBaseOfAnInitialisedPlayerKeysTheTracks)
{
    scene_test::ModuleStateGuardC state;
    // Initialising a player changes default_time_base, which the parser then uses for every
    // attribute key: 256 * 125 * 4 / 60 is about 2133.33 ticks a second.
    note_scene_player_initialized(TimeBaseC(125, 4, 2));
    EXPECT_NEAR(default_time_base.ticks_per_second(), 256.0 * 125 * 4 / 60, 1e-9);
    auto scene = parse(with_attributes(R"(		*CA_NAME "f" {
			*CONTROL_FLOAT_LINEAR {
				*CONTROL_FLOAT_KEY 4800 1
			}
		}
)"));
    AnimTrackC* track = only_attribute(*scene)->get_track();
    ASSERT_EQ(track->get_key_count(), 1);
    // 4800 at 160 ticks per frame is frame 30, one second, so 2133.33 truncates to 2133; a linear
    // block gives linear keys.
    EXPECT_EQ(track->get_key(0)->get_time(), 2133);
    EXPECT_EQ(track->get_key(0)->get_flags() & 0xE, TrackKeyC::kFlagLinear);
}

TEST(SceneParserAttributes, TypesGiveTheirParameters)
{
    scene_test::ModuleStateGuardC state;
    // Type names match whatever their case, as "type_bool" shows, and an attribute with no type
    // becomes a float parameter.
    auto scene = parse(with_attributes(
        R"(		*CA_NAME "b" {
			*CA_TYPE "type_bool"
			*CA_VALUE 1
			*CONTROL_FLOAT_LINEAR {
				*CONTROL_FLOAT_KEY 0 1
			}
		}
		*CA_NAME "level" {
			*CA_TYPE "TYPE_INT"
			*CA_VALUE_NAMES ("Low",,"High")
			*CA_VALUE 1.9
			*CONTROL_FLOAT_TCB {
				*CONTROL_TCB_FLOAT_KEY 0 1 0 0 0 0 0
			}
		}
		*CA_NAME "count" {
			*CA_TYPE "TYPE_INT"
			*CA_VALUE -2.5
		}
		*CA_NAME "tint" {
			*CA_TYPE "TYPE_COLOR"
			*CA_COLOR_VALUE 0.5 0.25 1
			*CONTROL_COLOR_LINEAR {
				*CONTROL_COLOR_KEY 160 1 0 0
			}
		}
		*CA_NAME "who" {
			*CA_TYPE "TYPE_INODE"
			*NODE_NAME "H"
		}
		*CA_NAME "untyped" {
			*CA_VALUE 2
		}
)"));
    ASSERT_TRUE(scene->ok) << scene->error;
    SceneNodeC* node = scene->top_nodes[0];
    // Six attributes but five parameters: the TYPE_INODE one adds none, so "untyped" comes at
    // index 4.
    ASSERT_EQ(node->get_custom_attribute_count(), 5);

    IntParamC* flag = dynamic_cast<IntParamC*>(node->get_custom_attribute(0));
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->get_max(), 1);
    EXPECT_STREQ(flag->get_label_text(0), "false");
    EXPECT_STREQ(flag->get_label_text(1), "true");
    // A bool is an integer from 0 to 1 labelled false and true, and its linear float track is
    // turned into hold keys.
    EXPECT_EQ(flag->get_track()->get_key(0)->get_flags() & 0xE, TrackKeyC::kFlagHold);

    IntParamC* level = dynamic_cast<IntParamC*>(node->get_custom_attribute(1));
    ASSERT_TRUE(level);
    EXPECT_EQ(level->get_min(), 0);
    EXPECT_EQ(level->get_max(), 1);
    // The empty entry between the commas gives no label, so two names make the range 0 to 1; the
    // TCB track on an integer gets linear keys.
    ASSERT_EQ(level->get_label_count(), 2);
    EXPECT_STREQ(level->get_label_text(0), "Low");
    EXPECT_STREQ(level->get_label_text(1), "High");
    EXPECT_EQ(level->get_track()->get_key(0)->get_flags() & 0xE, TrackKeyC::kFlagLinear);

    IntParamC* count = dynamic_cast<IntParamC*>(node->get_custom_attribute(2));
    ASSERT_TRUE(count);
    // Without value names the maximum here is 0, and with no control block the parameter is not
    // keyed.
    EXPECT_EQ(count->get_max(), 0);
    EXPECT_FALSE(count->get_flags() & kParamFlagKeyed);

    ColorParamC* tint = dynamic_cast<ColorParamC*>(node->get_custom_attribute(3));
    ASSERT_TRUE(tint);
    AnimTrackC* colour_track = tint->get_track();
    ASSERT_TRUE(colour_track);
    EXPECT_EQ(colour_track->get_key(0)->get_time(), 68);  // frame 1 of 30 a second: 2048 / 30, truncated
    float rgba[4] = {0, 0, 0, 0};
    colour_track->get_key(0)->get_values(rgba);
    // The colour key's three values fill red, green and blue, and alpha comes out as 1.
    EXPECT_FLOAT_EQ(rgba[0], 1.0f);
    EXPECT_FLOAT_EQ(rgba[3], 1.0f);

    EXPECT_TRUE(dynamic_cast<FloatParamC*>(node->get_custom_attribute(4)));
    EXPECT_STREQ(node->get_custom_attribute(4)->get_name(), "untyped");
}

TEST(SceneParserAttributes, MapRequestsTheFileAndSkipsTheTypeTestOfTheNextLine)
{
    scene_test::ModuleStateGuardC state;
    scene_test::RecordingHostC host;
    auto scene = parse(with_attributes(R"(		*CA_NAME "tex" {
			*CA_TYPE "TYPE_TEXMAP"
			*MAP_DIFFUSE {
				*BITMAP "maps/flare.png"
			}
		}
		*CA_NAME "late" {
			*MAP_DIFFUSE {
				*BITMAP "x.png"
			}
			*CA_TYPE "TYPE_TEXMAP"
		}
)"),
                       &host);
    ASSERT_TRUE(scene->ok) << scene->error;
    SceneNodeC* node = scene->top_nodes[0];
    ASSERT_EQ(node->get_custom_attribute_count(), 2);
    FileParamC* texture = dynamic_cast<FileParamC*>(node->get_custom_attribute(0));
    ASSERT_TRUE(texture);
    // The file parameter holds the handle the host returned for the requested path.
    EXPECT_EQ(texture->get_file(), host.handles["maps/flare.png"]);
    // A CA_TYPE after the map block is not applied, so "late" stays a float, yet its bitmap is
    // still requested, in document order.
    EXPECT_TRUE(dynamic_cast<FloatParamC*>(node->get_custom_attribute(1)));
    EXPECT_EQ(host.requests, (std::vector<std::string>{"maps/flare.png", "x.png"}));
}

TEST(SceneParserAttributes, AttributeCutOffByTheEndOfTheFileIsKept)
{
    scene_test::ModuleStateGuardC state;
    auto scene = parse(kTiming +
                       R"(*HELPEROBJECT {
	*NODE_NAME "H"
	*CUSTOM_ATTRIBUTES {
		*CA_NAME "a" {
			*CA_VALUE 1
		}
		*CA_NAME "b" {
			*CA_VALUE 2
)");
    // The file ends inside attribute "b" with every enclosing block unclosed, yet both attributes
    // are kept and "b" has its value.
    ASSERT_EQ(scene->top_nodes.size(), 1u);
    ASSERT_EQ(scene->top_nodes[0]->get_custom_attribute_count(), 2);
    EXPECT_STREQ(scene->top_nodes[0]->get_custom_attribute(1)->get_name(), "b");
    float value = 0.0f;
    scene->top_nodes[0]->get_custom_attribute(1)->get_value_floats(0, &value);
    EXPECT_FLOAT_EQ(value, 2.0f);
}

TEST(SceneParserAttributes, MissingOrZeroTimingDividesByNothing)
{
    scene_test::ModuleStateGuardC state;
    // Three timings: no scene block, zero ticks and speed, and negative values with a first frame
    // near the int minimum. With a key time near the int minimum, each must still parse and yield
    // a track.
    for (const char* timing : {"", R"(*SCENE {
	*SCENE_TICKSPERFRAME 0
	*SCENE_FRAMESPEED 0
}
)",
                               R"(*SCENE {
	*SCENE_TICKSPERFRAME -160
	*SCENE_FIRSTFRAME -2147483647
	*SCENE_FRAMESPEED -1
}
)"}) {
        auto scene = parse(with_attributes(
            R"(		*CA_NAME "f" {
			*CONTROL_FLOAT_LINEAR {
				*CONTROL_FLOAT_KEY -2147483647 1
				*CONTROL_FLOAT_KEY 30 1
			}
		}
)",
            timing));
        ASSERT_TRUE(scene->ok);
        EXPECT_TRUE(only_attribute(*scene)->get_track()) << timing;
    }
    // With ticks per frame 0 the key times count as frames: frame 30 at 30 a second.
    auto scene = parse(with_attributes(R"(		*CA_NAME "f" {
			*CONTROL_FLOAT_LINEAR {
				*CONTROL_FLOAT_KEY 30 1
			}
		}
)",
                                       R"(*SCENE {
	*SCENE_FRAMESPEED 30
}
)"));
    EXPECT_EQ(only_attribute(*scene)->get_track()->get_key(0)->get_time(), 2048);
}

TEST(SceneParserAttributes, WarningBoxComesOncePerBlockUntilAPlayerIsInitialised)
{
    scene_test::ModuleStateGuardC state(false);
    const std::string two_blocks =
        R"(*HELPEROBJECT {
	*NODE_NAME "A"
	*CUSTOM_ATTRIBUTES {
	}
}
*GEOMOBJECT {
	*NODE_NAME "B"
	*CUSTOM_ATTRIBUTES {
	}
}
)";
    {
        // Each recorder collects the boxes shown while it lives, and the inner scope ends the
        // first before the second is made. Every custom attributes block, even an empty one,
        // brings its own box while no player is present.
        BoxRecorderC boxes;
        parse(two_blocks);
        ASSERT_EQ(boxes.boxes.size(), 2u);
        EXPECT_EQ(boxes.boxes[0].first, "Varovani");
        EXPECT_EQ(boxes.boxes[0].second.find("Aby mohly byt spravne nacteny Custom Attributes"), 0u);
    }
    // Once a player is marked present, the same text brings no box.
    scene_player_present = 1;
    BoxRecorderC boxes;
    parse(two_blocks);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(SceneParserAttributes, BlankLinesAfterAttributeLinesArePassedOver)
{
    scene_test::ModuleStateGuardC state;
    // A blank line after a text line means nothing: no text line is read twice.
    const std::string attribute_name_then_blank =  // as an exporter wrote it (a fuzz seed too)
        R"(*GEOMOBJECT {
	*NODE_NAME "Box01"
	*NODE_TM {
		*TM_POS 0 0 0
		*TM_SCALE 1 1 1
	}
	*CUSTOM_ATTRIBUTES {
		*CA_NAME "target"
		*CA_TYPE "TYPE_INODE"
		*NODE_NAME "Box02"

		}
	}
}
)";
    // Here a blank line follows every attribute line, in a block that does open with a brace.
    const std::string every_text_line_then_blank = with_attributes(
        R"(		*CA_NAME "level"

		*CA_TYPE "TYPE_INT"

		*CA_VALUE_NAMES ("Low", "High")

		*NODE_NAME "Box02"

		*CA_VALUE 1
		}
)");
    // Each text is parsed with CR LF line ends and, when the third argument is true, with LF.
    for (bool lf : {false, true}) {
        auto inode = parse(attribute_name_then_blank, nullptr, lf);
        ASSERT_TRUE(inode->ok) << inode->error;
        ASSERT_TRUE(inode->node("Box01"));
        EXPECT_EQ(inode->node("Box01")->get_custom_attribute_count(), 0);  // a node attribute is dropped

        auto scene = parse(every_text_line_then_blank, nullptr, lf);
        ASSERT_TRUE(scene->ok) << scene->error;
        IntParamC* level = dynamic_cast<IntParamC*>(only_attribute(*scene));
        ASSERT_TRUE(level);
        EXPECT_STREQ(level->get_name(), "level");
        int value = 0;
        // The value 1 is read once, neither skipped nor doubled by the blank lines.
        level->get_value(0, &value);
        EXPECT_EQ(value, 1);
        ASSERT_EQ(level->get_label_count(), 2);  // the blank line after the names adds none
        EXPECT_STREQ(level->get_label_text(1), "High");
    }
}

}  // namespace
