#pragma once
// A console reporter that, after the usual table, prints the ratios the
// performance targets are stated in, all taken from this one run.
#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace orv::bench {

struct Ratio {
    std::string label;
    std::string numerator;  // benchmark names as the table shows them
    std::string denominator;
};

struct RatioGroup {
    std::string title;
    std::vector<Ratio> ratios;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    enum class Clock {
        Cpu,
        Real
    };

    RatioReporter(Clock clock, std::vector<RatioGroup> groups)
        : clock_(clock), groups_(std::move(groups))
    {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            times_[name] =
                clock_ == Clock::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
            for (const auto& [counter, value] : run.counters) {
                counters_[name][counter] = value;
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        out << "\nRatios (same run, " << (clock_ == Clock::Cpu ? "CPU" : "real") << " time):\n";
        for (const RatioGroup& group : groups_) {
            out << " " << group.title << "\n";
            for (const Ratio& ratio : group.ratios) {
                const auto a = times_.find(ratio.numerator);
                const auto b = times_.find(ratio.denominator);
                if (a != times_.end() && b != times_.end() && b->second > 0) {
                    out << "  " << ratio.label << ": " << a->second / b->second << "\n";
                }
            }
            PrintExtra(out, group);
        }
    }

protected:
    // Lines a program adds under a group, from the runs' counters.
    virtual void PrintExtra(std::ostream& /*out*/, const RatioGroup& /*group*/) {}

    // The counter of a run, or nullptr when it did not run or has none.
    const double* Counter(const std::string& run, const std::string& counter) const
    {
        const auto r = counters_.find(run);
        if (r == counters_.end()) {
            return nullptr;
        }
        const auto c = r->second.find(counter);
        return c == r->second.end() ? nullptr : &c->second;
    }

private:
    Clock clock_;
    std::vector<RatioGroup> groups_;
    std::map<std::string, double> times_;
    std::map<std::string, std::map<std::string, double>> counters_;
};

}  // namespace orv::bench
