// CarePlot: the pet choice's step of the care room's plot.
#include "pages/care/CarePlot.h"

#include "pages/care/P001.h"

void CarePlot::advance() { P001::clearPlot(); }
