// Under AddressSanitizer every allocation above 128 KB is a mapping of its own, made afresh and
// unmapped again when it is freed, so its pages are never reused: each world the tests build (its
// 17,006 player records alone are 13.9 MB) is paid for again in page faults, one per 4 KB page,
// and those faults were two fifths of the test programs' time. This asks the kernel to back every
// allocation of 2 MB or more with huge pages where it can (where transparent huge pages are
// enabled "always" or "madvise"): a fault then maps 2 MB at once. The checks are unchanged; only
// the size of the pages differs. Linked into the test programs of a sanitized build only.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZ_LARGE_PAGES 1
#endif
#endif
#if !defined(QZ_LARGE_PAGES) && defined(__SANITIZE_ADDRESS__)
#define QZ_LARGE_PAGES 1
#endif

#ifdef QZ_LARGE_PAGES
#include <sanitizer/allocator_interface.h>
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

// The whole huge pages inside the allocation: nothing outside it is touched.
void on_allocation(const volatile void* p, std::size_t size) {
    if (size < kHugePage) return;
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t begin = (at + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (at + size) & ~(kHugePage - 1);
    // Only advice: where the kernel has no huge pages to give, nothing changes.
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

void on_release(const volatile void*) {}

[[maybe_unused]] const int installed = __sanitizer_install_malloc_and_free_hooks(on_allocation, on_release);

}  // namespace
#endif
