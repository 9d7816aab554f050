// The JNI bridge in a real JVM under -Xcheck:jni: runs the Java driver (which loads
// libkzbridge_jni.so and the test hooks) once with the full bridge class and once
// with a class that lacks the three methods, and fails on any failed check or any
// JNI warning the VM prints (a leaked local reference, a pending exception, a bad
// string). The child is started with posix_spawn; its output goes to a file.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct JvmRun {
    int exitCode = -1;
    std::string output;
};

JvmRun runJava(const std::string& classPath, const std::string& mode) {
    JvmRun run;
    std::string log = std::string(KZ_JNI_TEST_WORK) + "/jvm-" + mode + ".log";
    // No performance-data folder in /tmp: the JVM would leave it behind.
    std::vector<std::string> args = {KZ_JAVA, "-Xcheck:jni", "-XX:-UsePerfData", "--enable-native-access=ALL-UNNAMED",
                                     "-cp", classPath, "kz.utils.BridgeTest", KZ_JNI_LIBRARY, KZ_JNI_HOOKS, mode};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    int err = posix_spawn(&pid, KZ_JAVA, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (err != 0) {
        run.output = "cannot start " + std::string(KZ_JAVA);
        return run;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(log);
    run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

struct JvmCase {
    const char* mode;
    const char* classPath;
};

class JniBridgeTest : public ::testing::TestWithParam<JvmCase> {};

TEST_P(JniBridgeTest, PassesUnderCheckJniWithoutWarnings) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a JVM cannot load a library built with the address sanitizer "
                    "unless the sanitizer runtime is preloaded into java";
#endif
    JvmRun run = runJava(GetParam().classPath, GetParam().mode);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("BRIDGE TEST PASSED"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("WARNING"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("FATAL"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(BridgeClasses, JniBridgeTest,
                         ::testing::Values(JvmCase{"full", KZ_CLASSES_FULL}, JvmCase{"missing", KZ_CLASSES_MISSING}),
                         [](const auto& info) { return std::string(info.param.mode); });

}  // namespace
