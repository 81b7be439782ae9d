// Runs a built filter on exact stdin bytes and captures what it does: stdout,
// stderr and how it ended. Binary-safe (NUL and high bytes pass untouched),
// bounded in time and in output so a runaway program fails a test instead of
// hanging it.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

struct RunResult {
    std::string out;
    std::string err;
    int status = -1; // exit status, or -1 when ended by a signal
    int signal = 0;  // the signal that ended it, 0 when it exited
    bool timed_out = false;
    bool output_capped = false;
};

// stdout_path, when given, receives the program's standard output instead
// of the capture (for instance /dev/full, where every write fails).
inline RunResult run_program(const char* path, std::string_view input,
                             double timeout_seconds = 20.0,
                             std::size_t max_output = 256u << 20,
                             const char* stdout_path = nullptr)
{
    RunResult result;
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
        result.err = "run_program: pipe failed";
        return result;
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        if (stdout_path != nullptr) {
            const int fd = open(stdout_path, O_WRONLY);
            if (fd < 0) {
                _exit(127);
            }
            dup2(fd, 1);
            close(fd);
        }
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
            close(fd);
        }
        execl(path, path, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    for (int fd : {in[1], out[0], err[0]}) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    // A program that stops reading early must not kill the harness.
    std::signal(SIGPIPE, SIG_IGN);

    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::milliseconds(static_cast<long>(timeout_seconds * 1000));
    std::size_t written = 0;
    int to_child = in[1];
    if (input.empty()) {
        close(to_child);
        to_child = -1;
    }
    bool out_open = true, err_open = true;
    char buffer[65536];
    while (out_open || err_open) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0) {
            result.timed_out = true;
            break;
        }
        pollfd fds[3] = {{out_open ? out[0] : -1, POLLIN, 0},
                         {err_open ? err[0] : -1, POLLIN, 0},
                         {to_child, POLLOUT, 0}};
        if (poll(fds, 3, static_cast<int>(left)) < 0 && errno != EINTR) {
            break;
        }
        for (int k = 0; k < 2; ++k) {
            if (fds[k].fd < 0 || fds[k].revents == 0) {
                continue;
            }
            ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
            if (n > 0) {
                (k == 0 ? result.out : result.err)
                    .append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EAGAIN) {
                (k == 0 ? out_open : err_open) = false;
            }
        }
        if (to_child >= 0 && fds[2].revents != 0) {
            ssize_t n =
                write(to_child, input.data() + written, input.size() - written);
            if (n > 0) {
                written += static_cast<std::size_t>(n);
            }
            if ((n < 0 && errno != EAGAIN) || written == input.size()) {
                close(to_child);
                to_child = -1;
            }
        }
        if (result.out.size() + result.err.size() > max_output) {
            result.output_capped = true;
            break;
        }
    }
    if (to_child >= 0) {
        close(to_child);
    }
    close(out[0]);
    close(err[0]);
    if (result.timed_out || result.output_capped) {
        kill(pid, SIGKILL);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    if (WIFEXITED(wstatus)) {
        result.status = WEXITSTATUS(wstatus);
    } else if (WIFSIGNALED(wstatus)) {
        result.signal = WTERMSIG(wstatus);
    }
    return result;
}

// The usual expectations of one table row: exact stdout, exact status, and
// either no stderr (status 0) or a single line starting with "prog: ".
struct Case {
    const char* name;
    std::string input;
    std::string out;
    int status = 0;
    const char* err_has = ""; // a fragment the diagnostic must contain
};
