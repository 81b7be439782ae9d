// A library preloaded into a filter (LD_PRELOAD) that makes its system calls
// fail or fall short on a schedule, so that the tests can give a program the
// faults a real system gives now and then: read(2) on standard input,
// write(2) on standard output and lseek(2) on standard input. Calls on other
// descriptors pass untouched, so diagnostics reach standard error.
//
// The schedule is the environment variable FAULTS, entries separated by ";",
// each a call name, ":" and steps separated by ",", one step per call of
// that kind in turn:
//
//   ok      the call is made as asked
//   N       the call is made for at most N bytes: a short read or write
//   EINTR   the call fails with that error, and is not made (also EAGAIN,
//           EIO, ENOSPC, EPIPE, EBADF)
//
// After the last step calls are made as asked, unless the steps end in "*":
// then they start over. "read:EINTR,5*" interrupts every other read and
// gives at most 5 bytes to the others; "read:7,EIO" gives 7 bytes, then an
// I/O error; "write:EAGAIN*" never lets a write through.
//
// The calls are made with syscall(2), not through the next library's
// function: nothing else is looked up, so the library works the same in a
// program built with the address sanitizer, whose own read and write it
// stands in front of.

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

enum Call { call_read, call_write, call_lseek, call_kinds };

constexpr const char* call_names[call_kinds] = {"read", "write", "lseek"};

// One step: an error to fail with (errno > 0), a byte limit (limit > 0),
// or neither (the call as asked).
struct Step {
    int error = 0;
    std::size_t limit = 0;
};

constexpr std::size_t max_steps = 64;

struct Schedule {
    Step steps[max_steps];
    std::size_t count = 0;
    bool repeat = false;
    std::size_t calls = 0; // calls of this kind so far
};

Schedule schedules[call_kinds];
bool parsed = false;

struct ErrorName {
    const char* name;
    int code;
};

constexpr ErrorName error_names[] = {
    {"EINTR", EINTR},   {"EAGAIN", EAGAIN}, {"EIO", EIO},
    {"ENOSPC", ENOSPC}, {"EPIPE", EPIPE},   {"EBADF", EBADF},
};

[[noreturn]] void bad_schedule(const char* what)
{
    static const char prefix[] = "fault_shim: bad FAULTS: ";
    syscall(SYS_write, 2, prefix, sizeof prefix - 1);
    syscall(SYS_write, 2, what, std::strlen(what));
    syscall(SYS_write, 2, "\n", 1);
    std::_Exit(125);
}

// Reads one step from text[0, n).
Step parse_step(const char* text, std::size_t n)
{
    Step step;
    if (n == 2 && std::strncmp(text, "ok", 2) == 0) {
        return step;
    }
    if (n > 0 && text[0] >= '0' && text[0] <= '9') {
        for (std::size_t i = 0; i < n; ++i) {
            if (text[i] < '0' || text[i] > '9' || step.limit > 1000000) {
                bad_schedule(text);
            }
            step.limit =
                step.limit * 10 + static_cast<std::size_t>(text[i] - '0');
        }
        if (step.limit == 0) {
            bad_schedule(text);
        }
        return step;
    }
    for (const ErrorName& e : error_names) {
        if (std::strlen(e.name) == n && std::strncmp(text, e.name, n) == 0) {
            step.error = e.code;
            return step;
        }
    }
    bad_schedule(text);
}

void parse()
{
    parsed = true;
    const char* text = std::getenv("FAULTS");
    if (text == nullptr) {
        return;
    }
    while (*text != '\0') {
        const char* const end = text + std::strcspn(text, ";");
        const char* const colon = std::strchr(text, ':');
        if (colon == nullptr || colon > end) {
            bad_schedule(text);
        }
        Schedule* schedule = nullptr;
        for (int k = 0; k < call_kinds; ++k) {
            const std::size_t n = std::strlen(call_names[k]);
            if (static_cast<std::size_t>(colon - text) == n &&
                std::strncmp(text, call_names[k], n) == 0) {
                schedule = &schedules[k];
            }
        }
        if (schedule == nullptr) {
            bad_schedule(text);
        }
        const char* at = colon + 1;
        while (at < end) {
            const char* stop = at + std::strcspn(at, ",;");
            std::size_t n = static_cast<std::size_t>(stop - at);
            if (stop == end && n > 0 && at[n - 1] == '*') {
                schedule->repeat = true;
                --n;
            }
            if (schedule->count == max_steps) {
                bad_schedule(at);
            }
            schedule->steps[schedule->count++] = parse_step(at, n);
            at = stop < end ? stop + 1 : end;
        }
        text = *end == ';' ? end + 1 : end;
    }
}

// The step for the next call of kind k.
Step next_step(Call k)
{
    if (!parsed) {
        parse();
    }
    Schedule& s = schedules[k];
    const std::size_t call = s.calls++;
    if (s.count == 0 || (call >= s.count && !s.repeat)) {
        return Step{};
    }
    return s.steps[call % s.count];
}

// Applies the next step of kind k to a call of n bytes: false, with errno
// set, when the call is to fail; otherwise n is cut to the step's limit.
bool take_step(Call k, std::size_t* n)
{
    const Step step = next_step(k);
    if (step.error != 0) {
        errno = step.error;
        return false;
    }
    if (step.limit != 0 && *n > step.limit) {
        *n = step.limit;
    }
    return true;
}

} // namespace

extern "C" {

ssize_t read(int fd, void* buffer, std::size_t n)
{
    if (fd == 0 && !take_step(call_read, &n)) {
        return -1;
    }
    return syscall(SYS_read, fd, buffer, n);
}

// The checked read that _FORTIFY_SOURCE may call instead.
ssize_t __read_chk(int fd, void* buffer, std::size_t n, std::size_t)
{
    return read(fd, buffer, n);
}

ssize_t write(int fd, const void* buffer, std::size_t n)
{
    if (fd == 1 && !take_step(call_write, &n)) {
        return -1;
    }
    return syscall(SYS_write, fd, buffer, n);
}

off_t lseek(int fd, off_t offset, int whence) noexcept
{
    std::size_t no_bytes = 0; // a seek has no length to cut
    if (fd == 0 && !take_step(call_lseek, &no_bytes)) {
        return -1;
    }
    return syscall(SYS_lseek, fd, offset, whence);
}

// The name that programs built with 64-bit file offsets call (on a 64-bit
// system off_t and off64_t are one type).
off64_t lseek64(int fd, off64_t offset, int whence) noexcept
{
    return lseek(fd, static_cast<off_t>(offset), whence);
}

} // extern "C"
