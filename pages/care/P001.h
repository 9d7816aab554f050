// The care room's process-wide story state: which of the four story plots the
// current visit plays (advanced every time a pet is confirmed), the pet of the
// visit and whether the shelf's scrolling demonstration is still to come. This is
// only the state the pet choice needs before the care room page itself exists;
// the care room adds its page to this class.
// Depends on nothing. Never holds a node; game-loop thread only.
#pragma once

class P001 {
public:
    // The story plots; kNoPlot until the first pet is confirmed.
    enum PLOT : int { kPlot0 = 0, kPlot1 = 1, kPlot2 = 2, kPlot3 = 3, kNoPlot = 4 };

    // The next plot: 0 -> 1 -> 2 -> 3 -> 0, and from kNoPlot (or anything odd) to 0.
    static void clearPlot();
    static PLOT getPlot() { return m_plot; }
    static short getModelID() { return m_modelID; }
    static void setModelID(short tag) { m_modelID = tag; }
    static bool isToolScrollFirstRun() { return m_toolScrollFirstRun; }
    static void setToolScrollFirstRun(bool on) { m_toolScrollFirstRun = on; }
    // Back to the launch values (tests, and a host that restarts the game).
    static void resetState();

private:
    static PLOT m_plot;
    static short m_modelID;
    static bool m_toolScrollFirstRun;
};
