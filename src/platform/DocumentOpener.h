#pragma once
// Opens a document for the user: in the word processor of the configured folder when that
// folder holds one (started with an argument list, never through a shell), otherwise in the
// desktop's default application for the file.

#include "core/Ui.h"

namespace calyx {

class QtDocumentOpener : public DocumentOpener {
public:
    bool openDocument(const std::string &path, const std::string &wordFolder) override;
};

// The word-processor program of a folder: the first executable file of the known names, or
// empty when the folder holds none.
std::string wordProcessorIn(const std::string &wordFolder);

}  // namespace calyx
