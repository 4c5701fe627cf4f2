/*
 * Builds the error for a call on an empty handle.
 */
#include <corvane/Handle.h>

namespace corvane {

Error EmptyHandleError(const char* call) { return {ErrorCode::EmptyHandle, call, "", ""}; }

}  // namespace corvane
