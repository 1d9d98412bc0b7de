// Huge pages for the entry store. The store is 11 MB of static memory that
// a full file writes entirely: in 4 KB pages that is some 2700 page faults,
// which cost korvane-cli more than the reading itself; in 2 MB pages it is
// six. Where transparent huge pages are left to the programs that ask
// ("madvise" mode), this is the asking. The engine stays standard C++; the
// system call lives here, in the front end.
#include "cli/cli_store_pages.h"

#include "model/entry_table.h"

#include <sys/mman.h>

void AdviseStorePages() {
#ifdef MADV_HUGEPAGE
    // The store starts on a page boundary (EntryMemoryAlignment). A refusal
    // (EINVAL where the kernel has no transparent huge pages) changes
    // nothing, so the result is of no interest.
    (void)madvise(static_cast<void*>(Korvane.EntryPages), sizeof *Korvane.EntryPages,
                  MADV_HUGEPAGE);
#endif
}
