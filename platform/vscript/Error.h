#pragma once
// Errors of the visual-scripting runtime. Getters and actions of units throw
// whatever they like; those errors reach the caller of the flow unchanged.
#include <stdexcept>
#include <string>

namespace vscript {

// A failure inside a flow that the runtime itself detects (no value for an
// input, a value that cannot be converted, a pull that never ends).
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A graph file that cannot be loaded: bad JSON, unknown class, port or node,
// a connection between ports that do not fit.
class GraphError : public Error {
public:
    using Error::Error;
};

}  // namespace vscript
