// Test support for scene import: scene text in CR LF or LF form and from templates, an import host that
// records what a scene requests and parsed scenes that own their objects; with the module's message box
// recorder.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/import_host.h"
#include "kit/importable.h"
#include "kit/vec3.h"
#include "plugins/orv/import/scene_parser.h"
#include "plugins/orv/module/tests/orv_message_box_recorder.h"

class FileHandleC;

namespace scene_test {

// The text with every "\n" turned into CR LF, as the exporter writes it.
std::string crlf(const std::string& text);

// The line-end forms a scene file may have; a text written with "\n" is put into one by in_form.
struct LineEndFormC {
    const char* name;
    const char* end;
};
extern const LineEndFormC kLineEndForms[3];
std::string in_form(const std::string& text, const LineEndFormC& form);

// Scene text from a template written as the file reads: each "<name>" becomes the value the table gives
// that name, and a name the table lacks fails the test (scene text itself has no angle brackets).
std::string filled(const std::string& text,
                   std::initializer_list<std::pair<const char*, std::string>> values);

// An image importable that holds nothing: what a requested texture's handle carries in these tests.
class ImageStandInC : public ImportableI {
public:
    RootObjectI* create() override { return new ImageStandInC(); }
    EditObjectI* create_from(EditObjectI*) override { return new ImageStandInC(); }
    void copy(EditObjectI*) override {}
    void restore(EditObjectI*) override {}
    int save(ChunkWriterI*) override { return 0; }
    int load(ChunkReaderC*) override { return 0; }
    const char* get_file_name() override { return path.c_str(); }
    bool load_file(const char* file, ImportHostI*) override
    {
        path = file;
        return true;
    }
    void initialize(int, DeviceListC*, TimeBaseC*) override {}
    ClassFamilyC get_class_family() override { return ClassFamilyC(kFamilyImageImportable); }
    ClassUidC get_class_uid() override { return ClassUidC(1, 2); }
    const char* get_class_name() override { return "image"; }
    const char* get_info() override { return ""; }
    int get_duration(TimeBaseC*) override { return -1; }
    double get_first_frame(int) override { return 0.0; }
    double get_last_frame(int) override { return 0.0; }
    ClassUidC get_default_effect_uid() override { return ClassUidC(); }
    std::string path;
};

// Hands out one file handle per requested name (or null for names it is told to refuse) and records the
// names in order.
class RecordingHostC : public ImportHostI {
public:
    ~RecordingHostC() override;
    FileHandleC* request_file(const char* path, ClassFamilyC family, ClassUidC uid) override;
    std::vector<std::string> requests;
    std::vector<std::string> refused;
    std::map<std::string, FileHandleC*> handles;
    std::vector<std::unique_ptr<ImageStandInC>> images;
};

// What a parse gave: the parser's result and error, and the contents it handed over (deleted with it).
struct ParsedSceneC : SceneContentsC {
    bool ok = false;
    std::string error;
    // The first node of that name, depth-first over the top nodes.
    SceneNodeC* node(const std::string& name) const;
};

// Parses the text (CR LF form unless lf is set) with the host.
std::unique_ptr<ParsedSceneC> parse(const std::string& text, ImportHostI* host = nullptr, bool lf = false);

// What the bytes, parsed as they stand with a recording host, import (describe_import's lines).
std::vector<std::string> described_import(const std::string& bytes);

// Sets the scene-player flag for a test and puts back the module state afterwards.
class ModuleStateGuardC {
public:
    explicit ModuleStateGuardC(bool player_present = true);
    ~ModuleStateGuardC();

private:
    unsigned char present_;
    int answer_;
};

void expect_vec3(const Vec3C& actual, float x, float y, float z, float tolerance = 1e-5f);

}  // namespace scene_test
