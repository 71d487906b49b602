/*
 * Divides rounding up: 41 rows at 20 a page give 3.
 */
#include "Classes/News/NewsService.h"

namespace NewsService {

long long pageCount(long long total, long long pageSize) {
    if (pageSize == 0) return 1;
    return (total - 1) / pageSize + 1;
}

}  // namespace NewsService
