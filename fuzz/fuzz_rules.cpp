// Arbitrary bytes into both rules: the whole input is one amount text, and
// its lines are a run of withdrawals from a full till, each also split into
// notes. Any broken invariant aborts, so that libFuzzer keeps the input.

#include "amounttext.h"
#include "breakdown.h"
#include "invariants.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(const std::string &broken)
{
    if (!broken.empty()) {
        std::fprintf(stderr, "broken invariant: %s\n", broken.c_str());
        std::abort();
    }
}

void checkText(std::string_view text)
{
    // The conversion reads what a cashier reads, and an amount's own text
    // is its plain decimal digits.
    const auto value = amount::fromText(text);
    const auto reading = invariants::read(text);
    if (value.has_value() != reading.has_value()
        || (value && (value->whole != reading->whole || value->hasFraction != reading->fraction)))
        require("the amount converted is not the amount read");
    if (value && amount::toText(value->whole) != std::to_string(reading->whole))
        require("an amount's own text is not its digits");
    require(invariants::checkBreakdown(text, breakdown::split(text)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    checkText(input);

    invariants::TillRun run;
    std::size_t start = 0;
    while (start <= input.size()) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        const std::string_view line = input.substr(start, end - start);
        require(run.withdraw(line));
        checkText(line);
        start = end + 1;
    }
    return 0;
}
