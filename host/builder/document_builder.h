// Builds a demo document from its text description: every object is created through the registered
// class descriptors and saves itself. The format is described in the README.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/builder/demo_text.h"
#include "kit/class_id.h"

class ClassRegistryC;
class EffectI;
class FileHandleC;
class FileHandleListC;
class LayerC;
class SceneC;
class TimeSpanC;

class DocumentBuilderC {
public:
    explicit DocumentBuilderC(ClassRegistryC* registry);
    ~DocumentBuilderC();
    DocumentBuilderC(const DocumentBuilderC&) = delete;
    DocumentBuilderC& operator=(const DocumentBuilderC&) = delete;

    // Runs every statement; false with the error text of the first that fails.
    bool build(const std::string& description);
    // Writes the document; false when the file cannot be written.
    bool write(const char* path);

    const std::string& error() const { return error_; }
    SceneC* scene() { return scene_; }
    FileHandleListC* files() { return files_; }

private:
    bool run(const DemoStatementC& s);
    bool fail(const DemoStatementC& s, const std::string& text);
    bool set_span(const DemoStatementC& s, TimeSpanC* span);
    bool set_param(const DemoStatementC& s, bool keyed);
    FileHandleC* file_by_ref(const std::string& ref);
    void flush_effects();

    ClassRegistryC* registry_;
    SceneC* scene_;
    FileHandleListC* files_;
    std::string music_;
    struct Device {
        ClassUidC uid;
        std::string name;
    };
    std::vector<Device> devices_;
    std::map<std::string, FileHandleC*> file_ids_;
    LayerC* layer_ = nullptr;
    EffectI* effect_ = nullptr;
    // Effects of the current layer, in the description's order, until the layer is complete.
    std::vector<EffectI*> pending_effects_;
    std::string error_;
};
