// A log sink installed in main and removed by a global object's destructor,
// after main has returned. Linked statically, this destructor runs after the
// binding's own globals have ended: the sink must still find its record.
#include "LoadAndReport.h"

#include <corvane/LogSink.h>

#include <optional>

namespace {

struct RemovesLate {
    std::optional<corvane::LogSink> sink;
    ~RemovesLate() {
        sink.reset();
        std::printf("after main: sink removed\n");
    }
};
RemovesLate removesLate;

}  // namespace

int main() {
    LoadAndReport("in main");
    corvane::Instance instance = corvane::Instance::create().value();
    removesLate.sink =
        corvane::LogSink::install(instance, [](const corvane::LogMessage&) {}).value();
    return 0;
}
