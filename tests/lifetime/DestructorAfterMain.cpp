// The binding used from a global object's destructor, after main has
// returned. Linked statically, this destructor runs after the binding's own
// end has emptied the texts that main's load filled.
#include "LoadAndReport.h"

namespace {

struct ReportsLate {
    ~ReportsLate() { LoadAndReport("after main"); }
};
ReportsLate reportsLate;

}  // namespace

int main() {
    LoadAndReport("in main");
    return 0;
}
