// Long runs of one short line, for the tables of programs that take their
// input's common shape many values at a time: a row set between two runs
// is met in the middle of the input, with many bytes after it.
#pragma once

#include <string>

// text forty times over.
inline std::string run_of(const char* text)
{
    std::string run;
    for (int i = 0; i < 40; ++i) {
        run += text;
    }
    return run;
}
