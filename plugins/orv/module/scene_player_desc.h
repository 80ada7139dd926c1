// ScenePlayerDescC: the class descriptor of the scene player effect "ORV Player".
#pragma once

#include "kit/class_desc.h"

class ScenePlayerDescC : public PluginClass::ClassDescC {
public:
    // A new scene player effect (create_scene_player_effect).
    RootObjectI* create() override;
    // 1 (effect).
    int get_class_type() override;
    // (0x0B492400, 0x52474F00).
    ClassUidC get_class_uid() override;
    // 0x1000000.
    ClassFamilyC get_class_family() override;
    // "ORV Player".
    const char* get_name() override;
    // "ORV Player", the same text as the name.
    const char* get_description() override;
    // The module's author and web-address texts, the effect's copyright text.
    const char* get_author() override;
    const char* get_copyright() override;
    const char* get_url() override;
    // "res://enginehelp.html".
    const char* get_help_path() override;
    // 0: the effect imports no files.
    int get_extension_count() override;
    // Null for every index.
    const char* get_extension(int index) override;
    // 1: the graphics device driver (0,10000).
    int get_required_device_count() override;
    // The driver's id for index 0, the null id for any other.
    const ClassUidC* get_required_device_uid(int index) override;
};

// The module's effect descriptor, built when the module loads.
extern ScenePlayerDescC g_scene_player_desc;

// A new ScenePlayerEffectC; defined in the effect's library (scene_player_create.cpp).
RootObjectI* create_scene_player_effect();
