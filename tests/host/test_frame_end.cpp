// Every frame the harness (and so the runners, which step the same Runtime) draws is
// handed to the GL driver. Off-screen frames are never swapped; without a frame end a
// threaded software rasterizer keeps every frame's commands queued and its memory
// grows by the frame. The driver's own glFlush still runs: this binary only counts
// the calls on their way through.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include "engine/scene/Director.h"
#include "host/demo/SpriteField.h"
#include "tests/harness/HeadlessTest.h"

namespace {
int g_flushes = 0;
}

extern "C" GL_APICALL void GL_APIENTRY glFlush(void) {
    ++g_flushes;
    using Flush = void (*)();
    static Flush driver = reinterpret_cast<Flush>(dlsym(RTLD_NEXT, "glFlush"));
    if (driver) driver();
}

namespace eng::test {
namespace {

class FrameEndTest : public HeadlessTest, public ::testing::WithParamInterface<int> {};

TEST_P(FrameEndTest, EachFrameIsHandedToTheDriverOnce) {
    host::SpriteFieldSpec spec;
    spec.count = 50;
    Scene* field = host::createSpriteField(spec);
    ASSERT_NE(field, nullptr);
    runScene(field);
    ASSERT_GT(Director::instance().drawCallsLastFrame(), 0);
    g_flushes = 0;
    const int ran = frames(GetParam());
    EXPECT_EQ(ran, GetParam());
    EXPECT_EQ(g_flushes, ran);
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameEndTest, ::testing::Values(1, 90));

}  // namespace
}  // namespace eng::test
