// GoogleTest checks shared by the program tests: run PROG_PATH on a case's
// stdin and compare everything it did.
#pragma once

#include "run_program.h"

#include <gtest/gtest.h>
#include <span>
#include <string>

using namespace std::string_literals;

inline RunResult run(const std::string& input, double timeout_seconds = 20.0)
{
    return run_program(PROG_PATH, input, timeout_seconds);
}

// Runs PROG_PATH with its standard output on /dev/full, where every write
// fails; stderr and the status tell how the program took it.
inline RunResult run_into_full_device(const std::string& input)
{
    return run_program(PROG_PATH, input, 20.0, default_max_output, "/dev/full");
}

// The usual expectations of one table row: exact stdout, exact status, and
// either no stderr (status 0) or a single line starting with "prog: " that
// contains err_has.
struct Case {
    const char* name;
    std::string input;
    std::string out;
    int status = 0;
    const char* err_has = ""; // a fragment the diagnostic must contain
};

// A row whose diagnostic is checked byte for byte: err is the whole of
// stderr.
struct ExactCase {
    const char* name;
    std::string input;
    std::string out;
    int status = 0;
    const char* err = ""; // all of stderr
};

// Status 0 means silence on stderr; status 1 means one line "prog: ...".
inline void expect_diagnostic(const RunResult& r, int status,
                              const std::string& fragment)
{
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, status);
    if (status == 0) {
        EXPECT_EQ(r.err, "");
        return;
    }
    const std::string prefix = PROG_NAME ": ";
    EXPECT_EQ(r.err.compare(0, prefix.size(), prefix), 0) << r.err;
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.back(), '\n') << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "more than one line";
    EXPECT_NE(r.err.find(fragment), std::string::npos)
        << "expected \"" << fragment << "\" in: " << r.err;
}

inline void check_case(const Case& c)
{
    SCOPED_TRACE(c.name);
    RunResult r = run(c.input);
    EXPECT_EQ(r.out, c.out);
    expect_diagnostic(r, c.status, c.err_has);
}

inline void check_cases(std::span<const Case> cases)
{
    for (const Case& c : cases) {
        check_case(c);
    }
}

// Like check_cases, with the whole of stderr compared byte for byte: for
// diagnostics whose every word counts (the line, the case numbers).
inline void check_exact_cases(std::span<const ExactCase> cases)
{
    for (const ExactCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = run(c.input);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
    }
}
