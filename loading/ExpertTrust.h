#pragma once
// Which programme sources the kernel does not rely on: the experts whose
// Reliable switch is off. Listings of such a source yield to those of any
// other, and their programmes count as weakly confirmed.

#include <cstdint>
#include <vector>

class CKdKernel;

class ExpertTrust {
public:
    explicit ExpertTrust(const CKdKernel& kernel);

    // False for an expert the kernel does not know.
    bool IsUnreliable(std::uint32_t expertId) const;

private:
    std::vector<std::uint32_t> unreliable_; // kernel order
};
