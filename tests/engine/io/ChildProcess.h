// Test helper: runs a function in a forked child whose only way back is a pipe of
// text, so a test can put limits (file size, a kill) on the child and not on itself.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace eng::test {

class ChildProcess {
public:
    // `body` writes its report with report(); the child then exits with status 0.
    explicit ChildProcess(const std::function<void(ChildProcess&)>& body) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            writeFd_ = fds[1];
            body(*this);
            ::_exit(0);
        }
        ::close(fds[1]);
        readFd_ = fds[0];
    }
    ~ChildProcess() {
        if (pid_ > 0 && !reaped_) ::waitpid(pid_, nullptr, 0);
        if (readFd_ >= 0) ::close(readFd_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // In the child: sends text to the parent.
    void report(const std::string& text) {
        const char* p = text.data();
        size_t left = text.size();
        while (left > 0) {
            ssize_t n = ::write(writeFd_, p, left);
            if (n <= 0) return;
            p += n;
            left -= static_cast<size_t>(n);
        }
    }

    // In the parent: waits for the child and returns everything it reported.
    std::string wait(int* status = nullptr) {
        std::string all;
        char buf[4096];
        ssize_t n;
        while ((n = ::read(readFd_, buf, sizeof buf)) > 0) all.append(buf, static_cast<size_t>(n));
        int st = 0;
        ::waitpid(pid_, &st, 0);
        reaped_ = true;
        if (status) *status = st;
        return all;
    }

private:
    pid_t pid_ = -1;
    int readFd_ = -1;
    int writeFd_ = -1;
    bool reaped_ = false;
};

}  // namespace eng::test
