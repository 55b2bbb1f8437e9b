#pragma once
// Arrays indexed as the data files and formulas index them: a band spectrum by band number
// 14 to 42, a test by 1 to 10, a client field by 1 to 9. operator() reads like the formulas;
// at() raises "Subscript out of range" for an index that comes from outside.

#include <array>
#include <cassert>
#include <cstddef>

#include "core/Fault.h"

namespace calyx {

template <typename T, int Lo, int Hi>
class IndexedArray {
public:
    static constexpr int lo = Lo;
    static constexpr int hi = Hi;
    static constexpr int count = Hi - Lo + 1;

    constexpr IndexedArray() : v_{} {}

    T &operator()(int i) {
        assert(i >= Lo && i <= Hi);
        return v_[static_cast<std::size_t>(i - Lo)];
    }
    const T &operator()(int i) const {
        assert(i >= Lo && i <= Hi);
        return v_[static_cast<std::size_t>(i - Lo)];
    }
    T &operator[](int i) { return (*this)(i); }
    const T &operator[](int i) const { return (*this)(i); }
    T &at(int i) {
        if (i < Lo || i > Hi) raise(FaultCode::SubscriptRange);
        return v_[static_cast<std::size_t>(i - Lo)];
    }
    const T &at(int i) const {
        if (i < Lo || i > Hi) raise(FaultCode::SubscriptRange);
        return v_[static_cast<std::size_t>(i - Lo)];
    }
    void fill(const T &x) { v_.fill(x); }
    // Sets indexes from..to (inclusive) to x.
    void fill(int from, int to, const T &x) {
        for (int i = from; i <= to; ++i) (*this)(i) = x;
    }
    auto begin() { return v_.begin(); }
    auto end() { return v_.end(); }
    auto begin() const { return v_.begin(); }
    auto end() const { return v_.end(); }
    bool operator==(const IndexedArray &o) const = default;

private:
    std::array<T, count> v_;
};

// First and last band of the stored spectra, and of the analysed range (160 Hz to 8 kHz).
constexpr int kFirstBand = 14;
constexpr int kLastBand = 42;
constexpr int kFirstAnalysisBand = 22;
constexpr int kLastAnalysisBand = 39;
// The same limits by the short names of the files that read and write the analysed bands.
namespace analysed {
inline constexpr int kFirst = kFirstAnalysisBand;
inline constexpr int kLast = kLastAnalysisBand;
}  // namespace analysed

// Levels, losses and absorptions in dB by one-third-octave band number 14..42.
using BandSpectrum = IndexedArray<float, kFirstBand, kLastBand>;
// An attenuation in dB for each analysed band 22..39.
using BandLoss = IndexedArray<float, kFirstAnalysisBand, kLastAnalysisBand>;
// Up to ten measured spectra by test number 1..10.
using TestSpectra = IndexedArray<BandSpectrum, 1, 10>;

}  // namespace calyx
