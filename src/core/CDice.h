#pragma once
// The die roll: the only source of randomness of every rule.

namespace vantarrows {

class CDice {
public:
    virtual ~CDice() = default;
    // A random integer from 1 to n inclusive, n >= 1.
    virtual int Die(int n) = 0;
};

} // namespace vantarrows
