#pragma once

namespace sky {

// The persistent data folder is the page's IndexedDB (mounted and read before main by the page's storage script,
// platform/web/page/storage.js). Every durable write is journaled at once and the folder written back there, one
// write-back at a time and another one at its end when files changed meanwhile, so a reload or a closed tab keeps
// what the desktop keeps after a kill.
void KeepDataFolderSynced();

}  // namespace sky
