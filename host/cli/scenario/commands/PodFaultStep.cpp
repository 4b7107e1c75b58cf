// pod-fault transfers 0xHRESULT | pod-fault raise | pod-fault scan | pod-fault off: from now on
// every register transfer with the recording unit fails, or raises, or every input scan fails;
// off ends them all.
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"

#include <cstdlib>

namespace Kymorex {

namespace {

// Sets lasting faults on the recording unit that the context's documents share. Parse turns the
// line into a Fault, with a failure code where one is needed, and Run passes it to the matching
// setter of the unit. A fault outlives its step: it stays set on the unit until a later line
// changes it.
constexpr char kUsage[] = "pod-fault transfers 0xHRESULT | pod-fault raise | pod-fault scan | pod-fault off";
constexpr char kMeaning[] =
    "Every later register transfer with the recording unit's device answers this failure code.\n"
    "Every later register transfer raises an exception in the device's driver.\n"
    "Every later input scan (the device type on an input) fails.\n"
    "The faults end; transfers and scans work again.";
constexpr char kExample[] = "pod-fault transfers 0x80004005\n"
                            "pod-fault off";

enum class Fault { kTransfers, kRaise, kScan, kOff };

class PodFaultStep final : public ScenarioStep {
public:
    PodFaultStep(Fault fault, HRESULT code) : mFault(fault), mCode(code) {}

    void Run(ScenarioContext& context) override
    {
        RecordingUnitDevice& unit = context.Documents().RecordingUnit();
        switch (mFault) {
        case Fault::kTransfers:
            unit.FailTransfers(mCode);
            break;
        case Fault::kRaise:
            unit.RaiseOnTransfers(true);
            break;
        case Fault::kScan:
            unit.FailScans(true);
            break;
        case Fault::kOff:
            // Separate lines can set several faults, and a step does not know which came before
            // it, so off clears all three. For transfers the cleared state is an empty optional,
            // not a success code.
            unit.FailTransfers(std::nullopt);
            unit.RaiseOnTransfers(false);
            unit.FailScans(false);
            break;
        }
    }

private:
    Fault mFault;
    // Run reads this only for kTransfers; the other faults are built with S_OK as a filler.
    HRESULT mCode;
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    line.ExpectArguments(1, 2, kUsage);
    const std::string& what = line.Argument(0);
    if (what == "transfers" && line.ArgumentCount() == 2) {
        const std::string& text = line.Argument(1);
        char* end = nullptr;
        // Only text of ten characters that starts with 0x reaches strtoul, so the eight digits
        // left cannot exceed 32 bits. Other text leaves end null, which the next check tests
        // before it reads through it.
        const unsigned long code =
            text.size() == 10 && text.rfind("0x", 0) == 0 ? std::strtoul(text.c_str(), &end, 16) : 0;
        // A set top bit marks an HRESULT as a failure: 0x80004005 passes, 0x00000001 does not. In
        // 0x8000400G strtoul stops at the G, so end is not at the terminator and the text is
        // refused.
        if (end == nullptr || *end != '\0' || (code & 0x80000000UL) == 0)
            throw ScenarioError("transfers " + text + ": give a failure code as eight hex digits, such as 0x80004005");
        return std::make_unique<PodFaultStep>(Fault::kTransfers, static_cast<HRESULT>(code));
    }
    if (line.ArgumentCount() == 1 && (what == "raise" || what == "scan" || what == "off"))
        return std::make_unique<PodFaultStep>(what == "raise"  ? Fault::kRaise
                                              : what == "scan" ? Fault::kScan
                                                               : Fault::kOff,
                                              S_OK);
    // Reached by an unknown word and also by a known one with the wrong number of arguments, such
    // as transfers without a code or raise with one.
    throw ScenarioError(std::string("usage: ") + kUsage);
}

const ScenarioCommandRegistration kRegistration("pod-fault", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
