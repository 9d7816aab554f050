// P001: the story plot cycle.
#include "pages/care/P001.h"

P001::PLOT P001::m_plot = P001::kNoPlot;
short P001::m_modelID = 0;
bool P001::m_toolScrollFirstRun = true;

void P001::clearPlot() {
    switch (m_plot) {
        case kPlot0: m_plot = kPlot1; break;
        case kPlot1: m_plot = kPlot2; break;
        case kPlot2: m_plot = kPlot3; break;
        default: m_plot = kPlot0; break;  // after plot 3, and the first choice after launch
    }
}

void P001::resetState() {
    m_plot = kNoPlot;
    m_modelID = 0;
    m_toolScrollFirstRun = true;
}
