#pragma once

#include <vector>

namespace r8b {

// Equiripple linear-phase low-pass design by the Remez exchange (Parks-McClellan), type I (odd
// length). Frequencies in cycles per sample; the pass band's error is weighted 1 and the stop
// band's passRipple / stopRipple, so the ripples keep that ratio. Answers the taps (DC gain near
// 1), or an empty vector when the exchange does not converge.
std::vector<double> equirippleLowpass(double passEdge, double stopEdge, double passRipple,
                                      double stopRipple, int length);

} // namespace r8b
