// From the pet choice's "yes" to a clean pet: the story card, the costume off,
// the three washing tools done with the shower, with golden screenshots.
#include "tests/pages/care/CareTestSupport.h"
#include "tests/pages/home/GoldenImage.h"

namespace caretest {
namespace {
}  // namespace
}  // namespace caretest
