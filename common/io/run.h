// Diagnostics, the end of a run and the command line.
// The declarations it defines, and the bodies it uses, come with the face,
// common/io.h, which includes the bodies in order, each after those it
// uses: included first, this file lets the face bring the bodies before it,
// then itself through the guard below.
#include "common/io.h"

#ifndef FILTERS_COMMON_IO_RUN_H
#define FILTERS_COMMON_IO_RUN_H

#include <cinttypes>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace io {

namespace detail {

// Reports bad input on standard error after every answer before it, with
// the input line it is on: "program: line N: message". Returns the exit
// status 1.
[[gnu::format(printf, 2, 0)]] inline int
vfail_at(std::int64_t line, const char* format, std::va_list args)
{
    flush();
    char message[400];
    if (std::vsnprintf(message, sizeof message, format, args) < 0) {
        message[0] = '\0';
    }
    report("line %" PRId64 ": %s", line, message);
    give_back();
    return 1;
}

} // namespace detail

// NOLINTNEXTLINE(cert-dcl50-cpp): variadic like printf
[[gnu::format(printf, 2, 3)]] inline int fail_at(std::int64_t line,
                                                 const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const int status = detail::vfail_at(line, format, args);
    va_end(args);
    return status;
}

// NOLINTNEXTLINE(cert-dcl50-cpp): variadic like printf
[[gnu::format(printf, 1, 2)]] inline int fail(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const int status = detail::vfail_at(value_line(), format, args);
    va_end(args);
    return status;
}

namespace detail {

// The words of every program for a read that could not take a value, then
// place: "WHAT is not a number" (Got::text), "WHAT out of range"
// (Got::range) or "WHAT longer than WIDTH characters" (Got::overlong, WIDTH
// the characters the read had room for). A read that took a value or met
// the end has no words, nor has an overlong one without its width: given
// one, the program is wrong, and stops at once.
inline int fail_words(Got got, const char* what, std::size_t width,
                      const char* place)
{
    switch (got) {
    case Got::text:
        return fail("%s is not a number%s", what, place);
    case Got::range:
        return fail("%s out of range%s", what, place);
    case Got::overlong:
        if (width > 0) {
            return fail("%s longer than %zu characters%s", what, width, place);
        }
        break;
    case Got::value:
    case Got::end:
        break;
    }
    flush();
    report("internal error: no words for this read of %s", what);
    std::abort();
}

// " " and the place a printf format names, into place (size bytes).
[[gnu::format(printf, 3, 0)]] inline void format_place(char* place,
                                                       std::size_t size,
                                                       const char* where,
                                                       std::va_list args)
{
    place[0] = ' ';
    if (std::vsnprintf(place + 1, size - 1, where, args) < 0) {
        place[0] = '\0';
    }
}

} // namespace detail

inline int fail_read(Got got, const char* what)
{
    return detail::fail_words(got, what, 0, "");
}

// NOLINTNEXTLINE(cert-dcl50-cpp): variadic like printf
[[gnu::format(printf, 3, 4)]] inline int fail_read(Got got, const char* what,
                                                   const char* where, ...)
{
    char place[300];
    std::va_list args;
    va_start(args, where);
    detail::format_place(place, sizeof place, where, args);
    va_end(args);
    return detail::fail_words(got, what, 0, place);
}

// Variadic like printf.
// NOLINTBEGIN(cert-dcl50-cpp)
[[gnu::format(printf, 4, 5)]] inline int
fail_read(Got got, const char* what, std::size_t width, const char* where, ...)
{
    char place[300];
    std::va_list args;
    va_start(args, where);
    detail::format_place(place, sizeof place, where, args);
    va_end(args);
    return detail::fail_words(got, what, width, place);
}
// NOLINTEND(cert-dcl50-cpp)

inline int finish()
{
    detail::flush();
    const bool given_back = detail::give_back();
    if (read_failed()) {
        detail::report("cannot read standard input: %s",
                       std::strerror(detail::state.in_errno));
        return 1;
    }
    return given_back ? 0 : 1;
}

namespace detail {

// Forgets all input and output state, as at the start of a program: for
// the tests and the fuzzing harness, which run a program's main many times
// in one process.
inline void reset()
{
    state = State{};
    in_buf[0] = 0;
}

} // namespace detail

inline void start(int argc, char** argv, const char* name, const char* usage)
{
    using namespace detail;
    program = name;
    state.in_seekable = ::lseek(0, 0, SEEK_CUR) >= 0;
    bool options = true; // until a "--"
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (options && std::strcmp(arg, "--") == 0) {
            options = false;
            continue;
        }
        if (options && std::strcmp(arg, "--help") == 0) {
            put_str(usage);
            put_str("\nReport bugs to the maintainers: see the README's "
                    "\"More\" section.\n");
            flush();
            std::exit(0);
        }
        if (options && std::strcmp(arg, "--version") == 0) {
            put_str(name);
            put_str(" (eleven-filters) " FILTERS_VERSION "\n"
                    "Copyright (C) 2026 The eleven-filters authors.\n"
                    "License MIT: <https://opensource.org/license/mit>.\n"
                    "This is free software: you are free to change and "
                    "redistribute it.\n"
                    "There is NO WARRANTY, to the extent permitted by law.\n");
            flush();
            std::exit(0);
        }
        if (options && arg[0] == '-' && arg[1] != '\0') {
            report("unrecognized option '%s'", arg);
        } else {
            report("extra operand '%s' (input comes from standard input "
                   "only)",
                   arg);
        }
        write_stderr("Try '");
        write_stderr(name);
        write_stderr(" --help'.\n");
        std::exit(2);
    }
}

} // namespace io

#endif // FILTERS_COMMON_IO_RUN_H
