// The kinds of widget a JSON scene file holds, read from a widget's "classname":
// what the scene loader builds for each and what the preloader looks into.
// Pure mapping; depends on nothing. Never allocates.
#pragma once

enum JsonNodeType : int {
    JsonNodeType_None = 0,         // anything else: the widget and its subtree are skipped
    JsonNodeType_Panel = 1,        // "Panel"
    JsonNodeType_ImageView = 2,    // "ImageView"
    JsonNodeType_Button = 3,       // "Button"
    JsonNodeType_Label = 4,        // "Label"
    JsonNodeType_SpineView = 5,    // "QmSpineView"
    JsonNodeType_LabelBMFont = 6,  // "LabelBMFont"
    JsonNodeType_ScrollView = 7,   // "ScrollView"
    JsonNodeType_ListView = 8,     // "ListView"
    JsonNodeType_PageView = 9,     // "PageView"
};

// Exact, case-sensitive names; null or unknown gives JsonNodeType_None.
JsonNodeType jsonNodeTypeFromClassName(const char* classname);
