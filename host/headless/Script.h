// The headless runner's script: one command a line, '#' starts a comment.
//   down ID X Y | move ID X Y | up ID X Y    one finger report, no frame
//   tap X Y                                  press, one frame, release, one frame
//   drag X1 Y1 X2 Y2 SECONDS                 press, a move every 60 Hz frame, release, one frame
//   wait SECONDS | frames N                  run 60 Hz frames of virtual time
//   key back|menu | background | foreground | screenshot PATH
//   monkey COUNT SEED                        COUNT random touches (and some keys), seeded
//   expect-quit                              the app must have quit by now (last line only)
//   tap-node W | drag-node KEY TO-KEY SECONDS | drag-node KEY X Y SECONDS
//                                            touches at a node found on the page by its key
//   expect-page N | wait-page N SECONDS      the page on screen (waiting for it and its fade)
//   expect-setting KEY VALUE                 a stored setting, compared as text
//   log TEXT                                 prints the text with the script line
//   wait-node KEY SECONDS | list-nodes [PREFIX]  wait for a node to show; print what a script can name
//   expect-bridge ACTION... | expect-bridge none  the bridge actions sent since the last check
//   allow-warning TEXT | expect-no-warnings  warning lines a run expects; none other so far
//   include FILE                             the commands of FILE (relative to this file), in place
//   press W | glide SECONDS W... | release | drag-path SECONDS W W...
//                                            finger 0 along waypoints: X,Y or KEY or KEY@DX,DY
//   expect-gone KEY                          the node is not on the page or hidden
//   scroll-to KEY                            drag its scroll list until the node shows in the window
//   tap-all PREFIX                           tap every usable node whose key starts with PREFIX
//   repeat N ... end                         the lines between, N times (unrolled when parsed)
//   for-each PREFIX ... end                  the lines between once for each usable node whose key
//                                            starts with PREFIX, '$' in their keys standing for it
//   while PREFIX SECONDS ... end             the lines between again and again while a usable node's
//                                            key starts with PREFIX; fails if one still is after SECONDS
// Coordinates are design points (bottom-left origin) unless written with a "px"
// suffix (window pixels, top-left origin); both of a pair must use the same unit.
// Parsing checks everything (included files too) before anything runs: a bad
// line is an error naming its file and number. Depends on the standard library only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng::host {

struct ScriptPoint {
    Vec2 value;
    bool pixels = false;  // window pixels rather than design points
};

// Where a finger goes: a fixed point, or a node's centre (looked up when the
// finger sets out for it) plus an offset.
struct ScriptWaypoint {
    std::string key;    // empty: the point
    ScriptPoint point;  // the point, or the offset from the node's centre (design points)
};

struct ScriptCommand {
    enum class Kind {
        Down,
        Move,
        Up,
        Tap,
        Drag,
        Wait,
        Frames,
        KeyBack,
        KeyMenu,
        Background,
        Foreground,
        Screenshot,
        Monkey,
        ExpectQuit,
        TapNode,
        DragNode,
        ExpectPage,
        WaitPage,
        ExpectSetting,
        Log,
        Include,
        WaitNode,
        ListNodes,
        ExpectBridge,
        AllowWarning,
        ExpectNoWarnings,
        Press,
        Glide,
        Release,
        DragPath,
        ExpectGone,
        ScrollTo,
        TapAll,
        ForEach,
        While,
        Memory,
        Repeat,
        End  // unrolled by the parser; never in a parsed script
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string source;  // the file the line is in (an included one's own)
    int finger = 0;
    ScriptPoint from, to;  // `from` is the point of down/move/up/tap
    double seconds = 0;
    int frames = 0;     // frames N; monkey: the number of touches
    uint64_t seed = 0;  // monkey
    std::string path;
    std::string key, toKey;                 // tap-node, drag-node (toKey empty: to the point `to`); expect-setting;
                                            // wait-node; list-nodes: the prefix
    std::string text;                       // log, allow-warning; expect-setting: the value
    std::vector<int> actions;               // expect-bridge (empty: none)
    std::vector<ScriptWaypoint> waypoints;  // press (one), glide, drag-path
    std::vector<ScriptCommand> body;        // for-each, while: the lines up to its end
    int page = 0;                           // expect-page, wait-page
};

struct ScriptParse {
    bool ok = true;
    std::string error;  // "<source>:<line>: <what is wrong>"
    std::vector<ScriptCommand> commands;
};

ScriptParse parseScript(const std::string& text, const std::string& source = "script");
ScriptParse loadScript(const std::string& path);

}  // namespace eng::host
