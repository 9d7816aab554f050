// The JNI bridge in a real JVM under -Xcheck:jni: runs the Java driver (which loads
// libkzbridge_jni.so and the test hooks) once with the full bridge class and once
// with a class that lacks the three methods, and fails on any failed check or any
// JNI warning the VM prints (a leaked local reference, a pending exception, a bad
// string). The child is started with posix_spawn; its output goes to a file.
// In a sanitized build (KZ_JVM_PRELOAD names the runtimes) the JVM runs with them
// preloaded and with options it can live with: it handles SIGSEGV and friends itself
// (null checks, safepoints), and its own heap is no leak.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// The child's environment: ours, with the sanitizer runtimes and their options when
// the bridge library needs them.
std::vector<std::string> javaEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
#ifdef KZ_JVM_PRELOAD
    auto ours = [](const std::string& entry) {
        for (const char* name : {"LD_PRELOAD=", "ASAN_OPTIONS=", "UBSAN_OPTIONS="})
            if (entry.rfind(name, 0) == 0) return true;
        return false;
    };
    env.erase(std::remove_if(env.begin(), env.end(), ours), env.end());
    env.push_back(std::string("LD_PRELOAD=") + KZ_JVM_PRELOAD);
    env.push_back(
        "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:"
        "allow_user_segv_handler=1:use_sigaltstack=0:detect_stack_use_after_return=0:abort_on_error=1");
    env.push_back("UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1");
#endif
    return env;
}

JvmRun runJava(const std::string& classPath, const std::string& mode) {
    JvmRun run;
    std::string log = std::string(KZ_JNI_TEST_WORK) + "/jvm-" + mode + ".log";
    // No performance-data folder in /tmp: the JVM would leave it behind.
    std::vector<std::string> args = {
        KZ_JAVA,      "-Xcheck:jni", "-XX:-UsePerfData",    "--enable-native-access=ALL-UNNAMED",
        "-cp",        classPath,     "kz.utils.BridgeTest", KZ_JNI_LIBRARY,
        KZ_JNI_HOOKS, mode};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = javaEnvironment();
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    int err = posix_spawn(&pid, KZ_JAVA, &files, nullptr, argv.data(), envp.data());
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
#ifdef KZ_JVM_PRELOAD
    ASSERT_STRNE(KZ_JVM_PRELOAD, "") << "the sanitizer runtimes were not found when the build was configured";
#endif
    JvmRun run = runJava(GetParam().classPath, GetParam().mode);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("BRIDGE TEST PASSED"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("WARNING"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("FATAL"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(BridgeClasses, JniBridgeTest,
                         ::testing::Values(JvmCase{"full", KZ_CLASSES_FULL}, JvmCase{"missing", KZ_CLASSES_MISSING}),
                         [](const auto& p) { return std::string(p.param.mode); });

}  // namespace
