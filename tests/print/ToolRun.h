#pragma once
// Runs zadavivi-print (and the poppler tools) as a child process and collects what it says.

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace printtest {

struct ToolResult {
    int status = -1;
    std::string out; // standard output
    std::string err; // standard error
};

inline std::string Quote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string ToolPath() {
    return std::string(ZADAVIVI_BINARY_DIR) + "/zadavivi-print";
}

// Runs a shell command line (arguments quoted by the caller) with stderr sent to a file.
inline ToolResult RunCommand(const std::string& commandLine, const std::string& errFile) {
    ToolResult r;
    const std::string full = commandLine + " 2>" + Quote(errFile);
    FILE* pipe = ::popen(full.c_str(), "r");
    if (!pipe)
        return r;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        r.out.append(buffer.data(), n);
    const int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (FILE* f = std::fopen(errFile.c_str(), "rb")) {
        while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0)
            r.err.append(buffer.data(), n);
        std::fclose(f);
    }
    return r;
}

inline ToolResult RunTool(const std::vector<std::string>& args, const std::string& errFile) {
    std::string line = Quote(ToolPath());
    for (const auto& a : args)
        line += " " + Quote(a);
    return RunCommand(line, errFile);
}

// Standard error without the warnings of the check before printing (a text past its label's
// edge, labels without a number), for tests whose designs are not about that check.
inline std::string WithoutPreflight(const std::string& err) {
    std::string kept;
    std::size_t start = 0;
    while (start < err.size()) {
        std::size_t end = err.find('\n', start);
        end = end == std::string::npos ? err.size() : end + 1;
        const std::string line = err.substr(start, end - start);
        if (line.rfind("zadavivi-print: warning: ", 0) != 0)
            kept += line;
        start = end;
    }
    return kept;
}

} // namespace printtest
