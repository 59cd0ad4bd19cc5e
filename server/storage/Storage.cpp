/*
 * Runs one batch through begin, add and finish, and returns what Add reported; if Add throws,
 * Finish is not reached.
 */
#include "server/storage/Storage.h"

namespace deepvein::backend {

std::vector<std::string> Storage::ImportDocuments(const std::vector<SaveRequest>& documents) {
    const std::unique_ptr<DocumentImport> import = BeginImport();
    std::vector<std::string> stored = import->Add(documents);
    import->Finish();
    return stored;
}

}  // namespace deepvein::backend
