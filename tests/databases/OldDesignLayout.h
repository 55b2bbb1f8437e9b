#pragma once
// Design files of the older layout, for the import of designs from another folder.

#include <cstddef>
#include <string>
#include <vector>

#include "core/DataFile.h"
#include "core/DesignFile.h"
#include "core/DesignRecord.h"

namespace calyx::test {

// A design in the older layout: the current file's lines less the per-band lines it lacks,
// one clear-panel spectrum for every surface, the measurement lines at the end.
inline std::string oldLayout(const DesignRecord &d) {
    std::vector<std::string> current;
    const std::string text = writeDesignFile(d);
    for (std::size_t at = 0, next; at < text.size(); at = next + 2) {
        next = text.find("\r\n", at);
        current.push_back(text.substr(at, next - at));
    }
    std::string out;
    for (int i = 0; i < 15; ++i) out += current[static_cast<std::size_t>(i)] + "\r\n";
    for (int b = 22; b <= 39; ++b) {
        out += current[static_cast<std::size_t>(24 + (b - 22) * 22)] + "\r\n";
        DataWriter w;
        w.item(30.0f).item(1.5f).item(d.ModelBackground(b)).item(d.ModelMasking(b)).item(d.ModelMaskingOctave(b));
        w.item(d.ModelSpeech(b)).item(d.ModelAttenuation(b)).endLine();
        out += w.str();
    }
    for (int i = 15; i < 24; ++i) out += current[static_cast<std::size_t>(i)] + "\r\n";
    for (int b = 22; b <= 39; ++b) out += current[static_cast<std::size_t>(24 + (b - 22) * 22 + 2)] + "\r\n";
    for (int k = 1; k <= 10; ++k)
        for (int b = 22; b <= 39; ++b) {
            DataWriter w;
            w.item(d.SourceTest(k)(b)).item(d.ReceivedTest(k)(b)).item(d.MaskTest(k)(b));
            w.item(d.NICSourceTest(k)(b)).item(d.NICReceivedTest(k)(b)).item(0.0f).endLine();
            out += w.str();
        }
    return out;
}

}  // namespace calyx::test
