// Side-by-side measurement shared by every benchmark: the library and its baseline run on
// the same input in one process, alternating round by round (the order swaps each round),
// and a pair reports the median of its per-round ratios with the spread (25th..75th
// percentile). With --instructions each side also runs once under callgrind in a child
// process, so the headline ratios come as instruction counts too.
//
// A bench adds its pairs with sidebyside::add and hands main to sidebyside::main. Options:
//   --instructions       also count instructions (needs valgrind)
//   --table=FILE         append the result rows to FILE (scripts/bench collects them)
//   --rounds=N           rounds per pair (default: as many as fit in about a second, 5..41)
//   --only=TEXT          only the pairs whose name contains TEXT
// Every other option goes to Google Benchmark, which runs one benchmark per pair (one
// iteration per round, manual time = the library's time).
#ifndef VUKOXML_BENCH_SIDEBYSIDE_H
#define VUKOXML_BENCH_SIDEBYSIDE_H

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

namespace sidebyside {

struct Pair {
    std::string group;    // what is measured, e.g. "reader ESt (fields)"
    long size = 0;        // the input size in the group's unit
    std::string library;  // names of the two sides for the table
    std::string baseline;
    std::function<void()> prepare;     // builds the input; called once before the first run
    std::function<void()> runLibrary;  // one run of each side
    std::function<void()> runBaseline;
    std::function<void()> afterLibrary;  // untimed clean-up after a library run (may be empty)
    bool instructions = true;            // false: a reference pair, timed only
};

struct Result {
    std::vector<double> libraryTimes;  // seconds per round
    std::vector<double> baselineTimes;
    std::vector<double> ratios;
    long long libraryInstructions = -1;
    long long baselineInstructions = -1;
    std::string libraryByLibrary;  // the library side's instructions by the library they ran in
};

struct Options {
    bool instructions = false;
    std::string table;
    int rounds = 0;
    std::string only;
};

inline std::vector<Pair>& pairs() {
    static std::vector<Pair> all;
    return all;
}

inline std::vector<Result>& results() {
    static std::vector<Result> all;
    return all;
}

inline Options& options() {
    static Options o;
    return o;
}

inline void add(Pair pair) { pairs().push_back(std::move(pair)); }

inline double quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const double position = q * static_cast<double>(values.size() - 1);
    const std::size_t lower = static_cast<std::size_t>(position);
    const std::size_t upper = std::min(lower + 1, values.size() - 1);
    const double weight = position - static_cast<double>(lower);
    return values[lower] * (1.0 - weight) + values[upper] * weight;
}

inline double median(const std::vector<double>& values) { return quantile(values, 0.5); }

inline std::string pairName(const Pair& p) { return p.group + "/" + std::to_string(p.size); }

inline void ensurePrepared(std::size_t index) {
    static std::vector<bool> done;
    if (done.size() < pairs().size()) done.resize(pairs().size(), false);
    if (!done[index] && pairs()[index].prepare) pairs()[index].prepare();
    done[index] = true;
}

inline double timeOnce(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count();
}

inline void runLibraryOnce(const Pair& p, double& seconds) {
    seconds = timeOnce(p.runLibrary);
    if (p.afterLibrary) p.afterLibrary();
}

// One round: both sides, the order swapping with the round number.
inline void round(std::size_t index, int number) {
    const Pair& p = pairs()[index];
    Result& r = results()[index];
    double library = 0.0;
    double baseline = 0.0;
    if (number % 2 == 0) {
        runLibraryOnce(p, library);
        baseline = timeOnce(p.runBaseline);
    } else {
        baseline = timeOnce(p.runBaseline);
        runLibraryOnce(p, library);
    }
    r.libraryTimes.push_back(library);
    r.baselineTimes.push_back(baseline);
    r.ratios.push_back(baseline > 0.0 ? library / baseline : 0.0);
}

// Rounds for a pair: the given number, or as many as fit in about a second (odd, 5..41).
inline int roundsFor(std::size_t index) {
    if (options().rounds > 0) return options().rounds;
    const Pair& p = pairs()[index];
    double library = 0.0;
    runLibraryOnce(p, library);  // warm-up of both sides, also the estimate
    const double both = library + timeOnce(p.runBaseline);
    int n = both > 0.0 ? static_cast<int>(1.0 / both) : 41;
    n = std::max(5, std::min(41, n));
    return n | 1;
}

// ---- instruction counts -------------------------------------------------------------------

// In the child under callgrind: prepare untimed, warm up, then count one run of one side.
inline int countChild(const std::string& what) {
    const std::size_t colon = what.find(':');
    const std::size_t index = static_cast<std::size_t>(std::atol(what.c_str()));
    const bool library = colon != std::string::npos && what.compare(colon + 1, std::string::npos, "library") == 0;
    if (index >= pairs().size()) return 2;
    const Pair& p = pairs()[index];
    ensurePrepared(index);
    const std::function<void()>& run = library ? p.runLibrary : p.runBaseline;
    run();
    if (library && p.afterLibrary) p.afterLibrary();
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
    run();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_STOP_INSTRUMENTATION;
    if (library && p.afterLibrary) p.afterLibrary();
    return 0;
}

// The group an object file of the process counts in: the library itself (linked into the
// bench executable), the family stand-ins, Xerces-C and ICU, the C and C++ runtime, other.
inline std::string groupOf(const std::string& object) {
    const std::string name = object.substr(object.rfind('/') + 1);
    const auto starts = [&name](const char* prefix) { return name.compare(0, std::strlen(prefix), prefix) == 0; };
    if (name.find("_bench") != std::string::npos || starts("libvukoxml")) return "vukoxml";
    if (starts("libvukoutil") || starts("libvukobasis")) return "stand-ins";
    if (starts("libxerces") || starts("libicu")) return "Xerces/ICU";
    if (starts("libc.") || starts("libc-") || starts("libstdc++") || starts("libm.") || starts("libgcc") ||
        starts("ld-linux")) {
        return "libc/C++";
    }
    return "other";
}

// The self cost of a callgrind output file by group of object file: each cost line counts
// for the object of its function; the line after a calls= line is a call's inclusive cost.
inline std::string byLibrary(const std::string& file) {
    std::ifstream in(file);
    std::map<std::string, std::string> objects;  // "(id)" -> file name
    std::map<std::string, long long> groups;
    std::string current;
    std::string line;
    bool skipNext = false;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (skipNext) {
            skipNext = false;
            continue;
        }
        const bool ob = line.compare(0, 3, "ob=") == 0;
        if (ob || line.compare(0, 4, "cob=") == 0) {
            std::string rest = line.substr(ob ? 3 : 4);
            std::string id = rest;
            const std::size_t close = rest.find(')');
            if (!rest.empty() && rest[0] == '(' && close != std::string::npos) {
                id = rest.substr(0, close + 1);
                if (close + 1 < rest.size()) objects[id] = rest.substr(close + 2);
            }
            if (ob) current = objects.count(id) != 0 ? objects[id] : id;
            continue;
        }
        if (line.compare(0, 6, "calls=") == 0) {
            skipNext = true;
            continue;
        }
        const char c = line[0];
        if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '*') {
            const std::size_t space = line.find(' ');
            if (space != std::string::npos) groups[groupOf(current)] += std::atoll(line.c_str() + space + 1);
        }
    }
    std::string text;
    for (const char* g : {"vukoxml", "stand-ins", "Xerces/ICU", "libc/C++", "other"}) {
        const auto found = groups.find(g);
        if (found == groups.end() || found->second < 5000) continue;  // what rounds to 0.00M
        char part[64];
        std::snprintf(part, sizeof part, "%s%s %.2fM", text.empty() ? "" : ", ", g,
                      static_cast<double>(found->second) / 1e6);
        text += part;
    }
    return text;
}

// Instructions of one run of one side, from a callgrind child; -1 when it cannot be had.
// perLibrary, when given, gets the run's instructions by library.
inline long long countInstructions(std::size_t index, bool library, std::string* perLibrary = nullptr) {
    char file[] = "/tmp/sidebyside-XXXXXX";
    const int fd = mkstemp(file);
    if (fd < 0) return -1;
    close(fd);
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        const std::string out = std::string("--callgrind-out-file=") + file;
        const std::string what = "--count-one=" + std::to_string(index) + (library ? ":library" : ":baseline");
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        char self[4096];
        const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
        if (length <= 0) _exit(127);
        self[length] = 0;
        execlp("valgrind", "valgrind", "--tool=callgrind", "--instr-atstart=no", "--collect-atstart=no", out.c_str(),
               self, what.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    long long total = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            // "totals:" holds the events collected; "summary:" may be 0 when collection was toggled.
            if (line.compare(0, 7, "totals:") == 0) {
                total = std::atoll(line.c_str() + 7);
            } else if (line.compare(0, 8, "summary:") == 0 && total < 0) {
                total = std::atoll(line.c_str() + 8);
            }
        }
    }
    if (total >= 0 && perLibrary != nullptr) *perLibrary = byLibrary(file);
    std::remove(file);
    return total;
}

// ---- report -------------------------------------------------------------------------------

inline std::string instructionText(long long n) {
    if (n < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2fM", static_cast<double>(n) / 1e6);
    return text;
}

// One row per pair: sizes x library, baseline, ratio [spread], growth over the previous
// size of the group, instruction counts and their ratio and growth.
inline std::vector<std::string> tableRows() {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < pairs().size(); ++i) {
        const Pair& p = pairs()[i];
        const Result& r = results()[i];
        if (r.ratios.empty()) continue;
        const double library = median(r.libraryTimes) * 1e3;
        const double baseline = median(r.baselineTimes) * 1e3;
        std::string growth = "-";
        std::string instructionGrowth = "-";
        for (std::size_t j = i; j-- > 0;) {
            if (pairs()[j].group != p.group || results()[j].ratios.empty()) continue;
            char text[48];
            std::snprintf(text, sizeof text, "%.2fx /%ld", library / (median(results()[j].libraryTimes) * 1e3),
                          pairs()[j].size);
            growth = text;
            if (r.libraryInstructions > 0 && results()[j].libraryInstructions > 0) {
                std::snprintf(
                    text, sizeof text, "%.2fx",
                    static_cast<double>(r.libraryInstructions) / static_cast<double>(results()[j].libraryInstructions));
                instructionGrowth = text;
            }
            break;
        }
        std::string instructionRatio = "-";
        if (r.libraryInstructions > 0 && r.baselineInstructions > 0) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f",
                          static_cast<double>(r.libraryInstructions) / static_cast<double>(r.baselineInstructions));
            instructionRatio = text;
        }
        char row[768];
        std::snprintf(
            row, sizeof row,
            "| %-28s | %8ld | %-24s | %10.3f | %-20s | %10.3f | %5.2f [%4.2f..%4.2f] | %-11s | %9s | %9s | %5s | "
            "%-6s | %s |",
            p.group.c_str(), p.size, p.library.c_str(), library, p.baseline.c_str(), baseline, median(r.ratios),
            quantile(r.ratios, 0.25), quantile(r.ratios, 0.75), growth.c_str(),
            instructionText(r.libraryInstructions).c_str(), instructionText(r.baselineInstructions).c_str(),
            instructionRatio.c_str(), instructionGrowth.c_str(),
            r.libraryByLibrary.empty() ? "-" : r.libraryByLibrary.c_str());
        rows.push_back(row);
    }
    return rows;
}

inline std::string tableHeader() {
    char header[1024];
    std::snprintf(header, sizeof header,
                  "| %-28s | %8s | %-24s | %10s | %-20s | %10s | %-18s | %-11s | %9s | %9s | %5s | %-6s | %s |\n"
                  "|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|",
                  "measured", "size", "library", "lib ms", "baseline", "base ms", "ratio [p25..p75]", "growth",
                  "lib instr", "base instr", "ratio", "growth", "lib instr by library",
                  "------------------------------", "----------", "--------------------------", "------------",
                  "----------------------", "------------", "--------------------", "-------------", "-----------",
                  "-----------", "-------", "--------", "----------------------");
    return header;
}

inline int main(int argc, char** argv, const char* title) {
    std::vector<char*> rest;
    rest.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.compare(0, 12, "--count-one=") == 0) {
            const int rc = countChild(a.substr(12));
            pairs().clear();
            return rc;
        }
        if (a == "--instructions") {
            options().instructions = true;
        } else if (a.compare(0, 8, "--table=") == 0) {
            options().table = a.substr(8);
        } else if (a.compare(0, 9, "--rounds=") == 0) {
            options().rounds = std::atoi(a.c_str() + 9);
        } else if (a.compare(0, 7, "--only=") == 0) {
            options().only = a.substr(7);
        } else {
            rest.push_back(argv[i]);
        }
    }
    results().assign(pairs().size(), Result());
    for (std::size_t i = 0; i < pairs().size(); ++i) {
        if (!options().only.empty() && pairName(pairs()[i]).find(options().only) == std::string::npos) continue;
        ensurePrepared(i);
        const int rounds = roundsFor(i);
        benchmark::RegisterBenchmark(pairName(pairs()[i]).c_str(),
                                     [i](benchmark::State& state) {
                                         results()[i] = Result();
                                         int number = 0;
                                         for (auto _ : state) {
                                             round(i, number++);
                                             state.SetIterationTime(results()[i].libraryTimes.back());
                                         }
                                         const Result& r = results()[i];
                                         state.counters["base_ms"] = median(r.baselineTimes) * 1e3;
                                         state.counters["ratio"] = median(r.ratios);
                                         state.counters["p25"] = quantile(r.ratios, 0.25);
                                         state.counters["p75"] = quantile(r.ratios, 0.75);
                                     })
            ->Iterations(rounds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (options().instructions) {
        for (std::size_t i = 0; i < pairs().size(); ++i) {
            if (results()[i].ratios.empty() || !pairs()[i].instructions) continue;
            results()[i].libraryInstructions = countInstructions(i, true, &results()[i].libraryByLibrary);
            results()[i].baselineInstructions = countInstructions(i, false);
        }
    }
    const std::vector<std::string> rows = tableRows();
    std::printf("\n%s: wall-clock medians per run, median of the per-round ratios library/baseline\n%s\n", title,
                tableHeader().c_str());
    for (const std::string& row : rows) std::printf("%s\n", row.c_str());
    if (!options().table.empty()) {
        std::ofstream out(options().table, std::ios::app);
        for (const std::string& row : rows) out << row << "\n";
    }
    std::fflush(stdout);
    // The inputs go while the caller's platform is still up (not at static destruction).
    pairs().clear();
    return 0;
}

}  // namespace sidebyside

#endif
