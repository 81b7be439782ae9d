// Runs a built filter on exact stdin bytes and captures what it does: stdout,
// stderr and how it ended. Binary-safe (NUL and high bytes pass untouched),
// bounded in time and in output so a runaway program fails a test instead of
// hanging it. Every test that starts a program starts it here.
#pragma once

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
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

// Milliseconds from now to a deadline, at least 0.
inline int millis_left(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    return static_cast<int>(std::max<decltype(left)>(left, 0));
}

inline std::chrono::steady_clock::time_point seconds_from_now(double seconds)
{
    return std::chrono::steady_clock::now() +
           std::chrono::milliseconds(static_cast<long>(seconds * 1000));
}

// A program started with its stdin, stdout and stderr on pipes that the test
// holds. A test may talk to it piece by piece (send, receive) and ends with
// finish, which gives everything the program did. A program still running
// when the Child goes away is killed.
class Child {
  public:
    // stdout_path, when given, receives the program's standard output
    // instead of the pipe (for instance /dev/full, where every write fails).
    explicit Child(const char* path, const char* stdout_path = nullptr)
    {
        // A program that stops reading early must not kill the test.
        std::signal(SIGPIPE, SIG_IGN);
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
            return;
        }
        // posix_spawn rather than fork and exec: it also works where a test
        // itself runs under qemu-user, whose i386 emulation loses a child
        // forked through the C library, and it leaves no code to run in the
        // child. The ends of the pipes the child does not use are closed.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        if (stdout_path != nullptr) {
            posix_spawn_file_actions_addopen(&actions, 1, stdout_path, O_WRONLY,
                                             0);
        }
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
            posix_spawn_file_actions_addclose(&actions, fd);
        }
        char* const argv[] = {const_cast<char*>(path), nullptr};
        pid_t pid = -1;
        if (posix_spawn(&pid, path, &actions, nullptr, argv, environ) == 0) {
            pid_ = pid;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
        if (pid_ < 0) {
            close_all();
        }
    }

    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    ~Child()
    {
        close_all();
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool started() const
    {
        return pid_ > 0;
    }

    // Writes all of data to stdin; false when the program no longer reads.
    bool send(std::string_view data)
    {
        while (!data.empty() && in_ >= 0) {
            const ssize_t n = write(in_, data.data(), data.size());
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return false;
            }
            data.remove_prefix(static_cast<std::size_t>(n));
        }
        return data.empty();
    }

    void close_stdin()
    {
        close_fd(in_);
    }

    // What arrives on stdout until want bytes have come, stdout is closed or
    // the seconds have passed.
    std::string receive(std::size_t want, double seconds)
    {
        std::string got;
        const auto deadline = seconds_from_now(seconds);
        while (got.size() < want && out_ >= 0) {
            pollfd pfd = {out_, POLLIN, 0};
            if (poll(&pfd, 1, millis_left(deadline)) <= 0) {
                break;
            }
            char buffer[4096];
            const ssize_t n = read(out_, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }

    // Feeds stdin `total` bytes made of `chunk` over and over (the last copy
    // cut short) and closes it, meanwhile collecting stdout and stderr until
    // the program closes both; then waits for its end. A program past the
    // time limit or the output limit is killed, and the result says so.
    RunResult finish(std::string_view chunk, std::uint64_t total,
                     double timeout_seconds, std::size_t max_output)
    {
        RunResult result;
        if (!started()) {
            result.err = "run_program: the program could not be started";
            return result;
        }
        if (chunk.empty()) {
            total = 0;
        }
        if (total > (1u << 20) && in_ >= 0) {
            // Fewer, larger writes for a long input.
            fcntl(in_, F_SETPIPE_SZ, 1 << 20);
        }
        for (int fd : {in_, out_, err_}) {
            if (fd >= 0) {
                fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            }
        }
        const auto deadline = seconds_from_now(timeout_seconds);
        std::uint64_t written = 0;
        if (written == total) {
            close_stdin();
        }
        char buffer[65536];
        while (out_ >= 0 || err_ >= 0) {
            if (millis_left(deadline) == 0) {
                result.timed_out = true;
                break;
            }
            pollfd fds[3] = {
                {out_, POLLIN, 0}, {err_, POLLIN, 0}, {in_, POLLOUT, 0}};
            if (poll(fds, 3, millis_left(deadline)) < 0 && errno != EINTR) {
                break;
            }
            for (int k = 0; k < 2; ++k) {
                if (fds[k].fd < 0 || fds[k].revents == 0) {
                    continue;
                }
                const ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
                if (n > 0) {
                    (k == 0 ? result.out : result.err)
                        .append(buffer, static_cast<std::size_t>(n));
                } else if (n == 0 || errno != EAGAIN) {
                    close_fd(k == 0 ? out_ : err_);
                }
            }
            if (in_ >= 0 && fds[2].revents != 0) {
                const std::size_t at =
                    static_cast<std::size_t>(written % chunk.size());
                const std::size_t size =
                    static_cast<std::size_t>(std::min<std::uint64_t>(
                        chunk.size() - at, total - written));
                const ssize_t n = write(in_, chunk.data() + at, size);
                if (n > 0) {
                    written += static_cast<std::uint64_t>(n);
                }
                if ((n < 0 && errno != EAGAIN) || written == total) {
                    close_stdin();
                }
            }
            if (result.out.size() + result.err.size() > max_output) {
                result.output_capped = true;
                break;
            }
        }
        close_all();
        if (result.timed_out || result.output_capped) {
            kill(pid_, SIGKILL);
        }
        int wstatus = 0;
        waitpid(pid_, &wstatus, 0);
        pid_ = -1;
        if (WIFEXITED(wstatus)) {
            result.status = WEXITSTATUS(wstatus);
        } else if (WIFSIGNALED(wstatus)) {
            result.signal = WTERMSIG(wstatus);
        }
        return result;
    }

  private:
    static void close_fd(int& fd)
    {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }

    void close_all()
    {
        close_fd(in_);
        close_fd(out_);
        close_fd(err_);
    }

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int err_ = -1;
};

constexpr std::size_t default_max_output = 256u << 20;

// Runs the program at path on input and gives everything it did.
inline RunResult run_program(const char* path, std::string_view input,
                             double timeout_seconds = 20.0,
                             std::size_t max_output = default_max_output,
                             const char* stdout_path = nullptr)
{
    Child child(path, stdout_path);
    return child.finish(input, input.size(), timeout_seconds, max_output);
}

// Runs the program at path on `total` bytes made of `chunk` repeated, an
// input too large to hold in memory.
inline RunResult
run_program_repeated(const char* path, std::string_view chunk,
                     std::uint64_t total, double timeout_seconds,
                     std::size_t max_output = default_max_output)
{
    Child child(path);
    return child.finish(chunk, total, timeout_seconds, max_output);
}
