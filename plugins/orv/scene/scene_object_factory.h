// The mesh node factory by object kind, shared by the scene text parser and the document load.
#pragma once

class SceneNodeC;

// A new node of the kind: kObjectKindBillboard a billboard, kObjectKindStream a stream, any other a plain
// mesh node; null without memory.
SceneNodeC* create_scene_object(int kind);
