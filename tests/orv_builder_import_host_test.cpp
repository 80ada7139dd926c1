// The builder's import host with the scene importer: the maps a scene names are found as given, then
// next to the scene file; a map found nowhere is reported with the paths tried and gives no handle; scenes
// as two exporters write them import whole.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "host/builder_import_host.h"
#include "host/scratch_file.h"
#include "player/class_registry.h"
#include "kit/contracts/file_handle.h"
#include "player/file_handle_list.h"
#include "plugins/orv/import/scene_importer.h"
#include "plugins/orv/module/scene_importer_desc.h"
#include "plugins/orv/import/scene_parser_objects.h"
#include "plugins/orv/import/tests/scene_import_fixture.h"

namespace {

// Imports "PNG" files as empty images, whatever they hold.
class ImageDescC : public PluginClass::ClassDescC {
public:
    // The descriptor is registered as an importer in the image-importable family, and every object
    // it creates is an ImageStandInC, whatever the file holds.
    RootObjectI* create() override { return new scene_test::ImageStandInC(); }
    int get_class_type() override { return PluginClass::kClassTypeImporter; }
    ClassUidC get_class_uid() override { return ClassUidC(1, 2); }
    ClassFamilyC get_class_family() override { return ClassFamilyC(kFamilyImageImportable); }
    const char* get_name() override { return "image"; }
    const char* get_description() override { return "image"; }
    const char* get_author() override { return ""; }
    const char* get_copyright() override { return ""; }
    const char* get_url() override { return ""; }
    const char* get_help_path() override { return ""; }
    int get_extension_count() override { return 1; }
    // Index 0 is the only valid index, matching the count of 1; any other index gives null.
    const char* get_extension(int index) override { return index == 0 ? "PNG" : nullptr; }
    int get_required_device_count() override { return 0; }
    // No devices are required, so this is never asked for a real uid; it returns the shared null
    // uid.
    const ClassUidC* get_required_device_uid(int) override { return &kNullClassUid; }
};

// The file is opened in binary mode so the text is written byte for byte. A failed open records a
// failure and returns from this helper only, not from the calling test.
void write_file(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// Builds one tab-indented MATERIAL block whose diffuse map names the bitmap, ready to be placed
// inside a MATERIAL_LIST. For example, material("maps/rock.png") gives *BITMAP "maps/rock.png".
std::string material(const std::string& bitmap)
{
    return scene_test::filled(R"(	*MATERIAL 0 {
		*MAP_DIFFUSE {
			*BITMAP "<bitmap>"
		}
	}
)",
                              {{"bitmap", bitmap}});
}

// The builder's import host over a registry of the scene importer and the image stand-in.
struct HostC {
    // host keeps the addresses of registry and files. Members are built in declaration order, so
    // both exist before host, and host is destroyed first. The two descriptors are registered in
    // the body, before any import.
    HostC() : host(&registry, &files)
    {
        registry.register_internal(&g_scene_importer_desc);
        registry.register_internal(&image_desc);
    }
    // Imports the scene file as the builder does, keeping what it printed; null when the import fails.
    SceneImporterC* import_scene(const std::string& path)
    {
        ::testing::internal::CaptureStdout();
        // The scene is requested with no family and a default class uid; the host works out the
        // class on its own.
        FileHandleC* handle = host.request_file(path.c_str(), ClassFamilyC(kFamilyNone), ClassUidC());
        // Capture ends right after the request, so even a failed import leaves stdout restored and
        // its output, including any missing-map report, in printed.
        printed = ::testing::internal::GetCapturedStdout();
        // The cast assumes the importable is a SceneImporterC; only scene files are passed to this
        // helper.
        return handle ? static_cast<SceneImporterC*>(handle->get_importable()) : nullptr;
    }

    ClassRegistryC registry;
    ImageDescC image_desc;
    // The handles the host opens for the scene and its maps land here, which lets tests count them
    // and look them up by name.
    FileHandleListC files;
    BuilderImportHostC host;
    // What the last import_scene call wrote to stdout.
    std::string printed;
};

TEST(BuilderImportHost, MapsAreFoundAsGivenThenNextToTheScene)
{
    // The folder name carries the process id, so test processes running at the same time each get
    // their own folder under gtest's temp directory; the trailing "/" lets file names be appended
    // directly.
    const std::string root =
        ::testing::TempDir() + "orv_builder_host_" + std::to_string(long(::getpid())) + "/";
    mkdir(root.c_str(), 0755);
    mkdir((root + "scenes").c_str(), 0755);
    mkdir((root + "scenes/maps").c_str(), 0755);
    // rock.png exists only under scenes/maps, so the relative name "maps/rock.png" can be found
    // only once it is joined to the scene's folder.
    write_file(root + "scenes/maps/rock.png", "png");
    // given.png sits at the root and is named in the scene by its full path, so it is found as
    // given.
    write_file(root + "given.png", "png");
    // Four materials cover each case in turn: 0 is found next to the scene, 1 is found as given, 2
    // is missing, and 3 repeats 0 to check that the handle is reused. MATERIAL_COUNT matches the
    // four blocks, and crlf turns the line ends into CR LF.
    write_file(root + "scenes/scene.orv",
               scene_test::crlf(scene_test::filled(
                   R"(*MATERIAL_LIST {
	*MATERIAL_COUNT 4
<materials>}
)",
                   {{"materials", material("maps/rock.png") + material(root + "given.png") +
                                      material("maps/missing.png") + material("maps/rock.png")}})));
    HostC import;
    SceneImporterC* scene = import.import_scene((root + "scenes/scene.orv"));
    // On failure, the host's last error is shown so the cause is visible.
    ASSERT_TRUE(scene) << import.host.last_error();
    ASSERT_EQ(scene->get_material_count(), 4u);

    FileHandleC* rock = scene->get_material(0)->get_texture();
    ASSERT_TRUE(rock);
    // The map's name is the scene's folder joined with the relative name: root + "scenes/" +
    // "maps/rock.png".
    EXPECT_EQ(rock->get_importable()->get_file_name(), root + "scenes/maps/rock.png");
    // The host registers the map in the shared handle list under its full path, so a lookup by
    // that name gives back the same handle the material holds.
    EXPECT_EQ(import.files.find_by_name((root + "scenes/maps/rock.png").c_str()), rock);
    EXPECT_TRUE(scene->get_material(1)->get_texture());
    EXPECT_EQ(import.files.find_by_name((root + "given.png").c_str()), scene->get_material(1)->get_texture());
    // A missing map leaves only this material without a texture; the rest of the import still
    // succeeds.
    EXPECT_EQ(scene->get_material(2)->get_texture(), nullptr);
    // The second request for the same map gives the same handle.
    EXPECT_EQ(scene->get_material(3)->get_texture(), rock);
    // Three entries: the fourth material's request for rock.png reuses the first handle and adds
    // none.
    EXPECT_EQ(import.files.get_count(), 3);
    // The report quotes the name as the scene wrote it, then the paths tried in order: first as
    // given, then joined to the scene's folder.
    EXPECT_NE(import.printed.find("\"maps/missing.png\" requested by"), std::string::npos) << import.printed;
    EXPECT_NE(import.printed.find("tried \"maps/missing.png\", \"" + root + "scenes/maps/missing.png\""),
              std::string::npos)
        << import.printed;
    // Files are removed before their folders because rmdir only removes empty folders.
    for (const char* name : {"scenes/maps/rock.png", "given.png", "scenes/scene.orv"})
        std::remove((root + name).c_str());
    rmdir((root + "scenes/maps").c_str());
    rmdir((root + "scenes").c_str());
    rmdir(root.c_str());
}

// A scene as a Blender 2.5x exporter writes it: CR LF, a line of 16 spaces after every list, a space after
// many keywords' numbers, one texture vertex per face corner.
std::string blender_scene()
{
    // <space> puts a trailing space after a number, and <list end> puts in a line of 16 spaces.
    // Both are placeholders so the whitespace is visible in the raw text. Six texture vertices are
    // used because there are 2 faces with 3 corners each.
    return scene_test::filled(R"(*3DSMAX_ASCIIEXPORT 200
*COMMENT "Exported from Blender"
*SCENE {
	*SCENE_FILENAME "terrain.blend"
	*SCENE_FIRSTFRAME 1<space>
	*SCENE_LASTFRAME 250<space>
	*SCENE_FRAMESPEED 25<space>
	*SCENE_TICKSPERFRAME 160<space>
}
*MATERIAL_LIST {
	*MATERIAL_COUNT 1<space>
	*MATERIAL 0 {
		*MATERIAL_NAME "Ground"
		*MATERIAL_CLASS "Standard"
		*MAP_DIFFUSE {
			*MAP_NAME "Grass"
			*MAP_CLASS "Bitmap"
			*BITMAP "grass.png"
		}
	}
}
*GEOMOBJECT {
	*NODE_NAME "Terrain"
	*NODE_TM {
		*NODE_NAME "Terrain"
		*TM_POS 0.0000 0.0000 0.0000<space>
		*TM_SCALE 1.0000 1.0000 1.0000<space>
	}
	*MESH {
		*TIMEVALUE 0<space>
		*MESH_NUMVERTEX 4<space>
		*MESH_NUMFACES 2<space>
		*MESH_VERTEX_LIST {
			*MESH_VERTEX 0 0.0000 0.0000 0.0000
			*MESH_VERTEX 1 1.0000 0.0000 0.0000
			*MESH_VERTEX 2 1.0000 1.0000 0.0000
			*MESH_VERTEX 3 0.0000 1.0000 0.0000
		}
<list end>
		*MESH_FACE_LIST {
			*MESH_FACE 0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 0 *MESH_SMOOTHING 1 *MESH_MTLID 0
			*MESH_FACE 1: A: 0 B: 2 C: 3 AB: 1 BC: 1 CA: 0 *MESH_SMOOTHING 1 *MESH_MTLID 0
		}
<list end>
		*MESH_NUMTVERTEX 6<space>
		*MESH_TVERTLIST {
			*MESH_TVERT 0 0.0000 0.0000 0.0000
			*MESH_TVERT 1 1.0000 0.0000 0.0000
			*MESH_TVERT 2 1.0000 1.0000 0.0000
			*MESH_TVERT 3 0.0000 0.0000 0.0000
			*MESH_TVERT 4 1.0000 1.0000 0.0000
			*MESH_TVERT 5 0.0000 1.0000 0.0000
		}
<list end>
		*MESH_NUMTVFACES 2<space>
		*MESH_TFACELIST {
			*MESH_TFACE 0 0 1 2
			*MESH_TFACE 1 3 4 5
		}
<list end>
	}
	*MATERIAL_REF 0<space>
}
)",
                              {{"space", " "}, {"list end", std::string(16, ' ')}});
}

TEST(BuilderImportHost, ABlenderExportImportsWithAllItsFacesAndTextureFaces)
{
    // An empty path means the scratch folder could not be made.
    const ScratchFolderC folder("orv_blender_export");
    ASSERT_FALSE(folder.path().empty());
    write_file(folder.file("grass.png"), "png");
    write_file(folder.file("terrain.orv"), scene_test::crlf(blender_scene()));
    HostC import;
    SceneImporterC* scene = import.import_scene(folder.file("terrain.orv"));
    ASSERT_TRUE(scene) << import.host.last_error();
    // Counts are read from the imported scene: one GEOMOBJECT and one material, with no camera or
    // light blocks.
    EXPECT_STREQ(scene->get_info(), "1 meshes, 0 cameras, 1 materials, 0 lights");
    ASSERT_EQ(scene->get_top_node_count(), 1u);
    // The cast assumes the only top node is the mesh built from the GEOMOBJECT.
    MeshNodeC* terrain = static_cast<MeshNodeC*>(scene->get_top_node(0));
    EXPECT_STREQ(terrain->get_name(), "Terrain");
    EXPECT_EQ(terrain->get_vertex_count(), 4);
    // 2 faces × 3 corners = 6 indices, taken from A/B/C of each MESH_FACE: 0 1 2, then 0 2 3.
    ASSERT_EQ(terrain->get_face_index_count(), 6);
    const int corners[] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(terrain->get_face_index(i), corners[i]) << "corner " << i;
    EXPECT_EQ(terrain->get_texture_vertex_count(), 6);
    ASSERT_EQ(terrain->get_texture_face_index_count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(terrain->get_texture_face_index(i), i) << "texture corner " << i;
    ASSERT_EQ(scene->get_material_count(), 1u);
    ASSERT_TRUE(scene->get_material(0)->get_texture());
    // "grass.png" is relative, so it is found next to terrain.orv in the scratch folder.
    EXPECT_EQ(scene->get_material(0)->get_texture()->get_importable()->get_file_name(),
              folder.file("grass.png"));
}

// One object as an exporter that leaves its material list open writes it (the list's "}" never comes):
// spaces between the numbers, one texture vertex per face corner.
std::string open_list_object(const char* name, float x)
{
    // x goes into TM_ROW3, TM_POS and every vertex's first coordinate, and name goes into both
    // NODE_NAME lines. std::to_string turns 3.0f into "3.000000".
    return scene_test::filled(R"(*GEOMOBJECT {
	*NODE_NAME "<name>"
	*NODE_TM {
		*NODE_NAME "<name>"
		*TM_ROW0 1.0000 0.0000 0.0000
		*TM_ROW1 0.0000 1.0000 0.0000
		*TM_ROW2 0.0000 0.0000 1.0000
		*TM_ROW3 <x> 0.0000 0.0000
		*TM_POS <x> 0.0000 0.0000
		*TM_ROTAXIS 0.0000 0.0000 0.0000
		*TM_ROTANGLE 0.0000
		*TM_SCALE 1.0000 1.0000 1.0000
		*TM_SCALEAXIS 0.0000 0.0000 0.0000
		*TM_SCALEAXISANG 0.0000
	}
	*MESH {
		*TIMEVALUE 0
		*MESH_NUMVERTEX 4
		*MESH_NUMFACES 2
		*MESH_VERTEX_LIST {
			*MESH_VERTEX 0 <x> 0.0000 0.0000
			*MESH_VERTEX 1 <x> 1.0000 0.0000
			*MESH_VERTEX 2 <x> 1.0000 2.0000
			*MESH_VERTEX 3 <x> 0.0000 2.0000
		}
		*MESH_FACE_LIST {
			*MESH_FACE 0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 0 *MESH_SMOOTHING 0 *MESH_MTLID 0
			*MESH_FACE 1: A: 0 B: 2 C: 3 AB: 1 BC: 1 CA: 0 *MESH_SMOOTHING 0 *MESH_MTLID 0
		}
		*MESH_NUMTVERTEX 6
		*MESH_TVERTLIST {
			*MESH_TVERT 0 0.0000 0.0000 0.0000
			*MESH_TVERT 1 1.0000 0.0000 0.0000
			*MESH_TVERT 2 1.0000 1.0000 0.0000
			*MESH_TVERT 3 0.0000 0.0000 0.0000
			*MESH_TVERT 4 1.0000 1.0000 0.0000
			*MESH_TVERT 5 0.0000 1.0000 0.0000
		}
		*MESH_NUMTVFACES 2
		*MESH_TFACELIST {
			*MESH_TFACE 0 0 1 2
			*MESH_TFACE 1 3 4 5
		}
	}
	*PROP_MOTIONBLUR 0
	*PROP_CASTSHADOW 1
	*PROP_RECVSHADOW 1
	*MATERIAL_REF 0
}
)",
                              {{"name", name}, {"x", std::to_string(x)}});
}

TEST(BuilderImportHost, AnExportWhoseMaterialListStaysOpenImportsWhole)
{
    const ScratchFolderC folder("orv_open_material_list");
    ASSERT_FALSE(folder.path().empty());
    write_file(folder.file("brass.png"), "png");
    // The MATERIAL block closes but MATERIAL_LIST does not, and the two GEOMOBJECTs follow right
    // after. The test expects both as top-level meshes, not swallowed by the open list.
    const std::string scene_text = R"(*3DSMAX_ASCIIEXPORT 200
*COMMENT "Ascii Scene Exporter v2.51"
*SCENE {
	*SCENE_FILENAME "lamp.blend"
	*SCENE_FIRSTFRAME 1
	*SCENE_LASTFRAME 250
	*SCENE_FRAMESPEED 50
	*SCENE_TICKSPERFRAME 160
	*SCENE_BACKGROUND_STATIC 0.0000 0.0000 0.0000
	*SCENE_AMBIENT_STATIC 0.0000 0.0000 0.0000
}
*MATERIAL_LIST {
	*MATERIAL_COUNT 1
	*MATERIAL 0 {
		*MATERIAL_NAME "Brass"
		*MATERIAL_CLASS "Standard"
		*MATERIAL_AMBIENT 0.0000 0.0000 0.0000
		*MATERIAL_DIFFUSE 0.8000 0.6000 0.2000
		*MATERIAL_SPECULAR 1.0000 1.0000 1.0000
		*MATERIAL_SHINE 0.1000
		*MATERIAL_SHINESTRENGTH 0.5000
		*MATERIAL_TRANSPARENCY 0.0000
		*MATERIAL_WIRESIZE 1.0000
		*MATERIAL_SHADING Blinn
		*MATERIAL_XP_FALLOF 0.0000
		*MATERIAL_SELFILLUM 0.0000
		*MATERIAL_FALLOFF In
		*MATERIAL_XP_TYPE Filter
		*MAP_DIFFUSE {
			*MAP_NAME "Brass"
			*MAP_CLASS "Bitmap"
			*MAP_SUBNO 1
			*MAP_AMOUNT 1.0000
			*BITMAP "brass.png"
			*MAP_TYPE Screen
			*UVW_U_OFFSET 0.0000
			*UVW_V_OFFSET 0.0000
			*UVW_U_TILING 1.0000
			*UVW_V_TILING 1.0000
			*UVW_ANGLE 0.0000
			*UVW_BLUR 1.0000
			*UVW_BLUR_OFFSET 0.0000
			*UVW_NOUSE_AMT 1.0000
			*UVW_NOISE_SIZE 1.0000
			*UVW_NOISE_LEVEL 1
			*UVW_NOISE_PHASE 0.0000
			*BITMAP_FILTER Pyramidal
		}
		*NUMSUBMTLS 0
	}
)" + open_list_object("Base", 0.0f) +
                                   open_list_object("Pole", 3.0f);
    write_file(folder.file("lamp.orv"), scene_test::crlf(scene_text));
    HostC import;
    SceneImporterC* scene = import.import_scene(folder.file("lamp.orv"));
    ASSERT_TRUE(scene) << import.host.last_error();
    // Both objects count as meshes even though the material list never closes.
    EXPECT_STREQ(scene->get_info(), "2 meshes, 0 cameras, 1 materials, 0 lights");
    ASSERT_EQ(scene->get_top_node_count(), 2u);
    const char* names[] = {"Base", "Pole"};
    for (unsigned n = 0; n < 2; ++n) {
        MeshNodeC* mesh = static_cast<MeshNodeC*>(scene->get_top_node(n));
        EXPECT_STREQ(mesh->get_name(), names[n]);
        EXPECT_EQ(mesh->get_vertex_count(), 4) << names[n];
        ASSERT_EQ(mesh->get_face_index_count(), 6) << names[n];
        const int corners[] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(mesh->get_face_index(i), corners[i]) << names[n] << " corner " << i;
        EXPECT_EQ(mesh->get_texture_vertex_count(), 6) << names[n];
        ASSERT_EQ(mesh->get_texture_face_index_count(), 6) << names[n];
        for (int i = 0; i < 6; ++i) EXPECT_EQ(mesh->get_texture_face_index(i), i) << names[n];
        // Each mesh must also have a vertex array built, not just counts.
        EXPECT_TRUE(mesh->vertex_array()) << names[n];
    }
    ASSERT_EQ(scene->get_material_count(), 1u);
    ASSERT_TRUE(scene->get_material(0)->get_texture());
    // The material still finds brass.png next to the scene despite the unclosed list around it.
    EXPECT_EQ(scene->get_material(0)->get_texture()->get_importable()->get_file_name(),
              folder.file("brass.png"));
}

}  // namespace
