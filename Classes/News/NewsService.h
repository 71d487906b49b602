#pragma once

#include "Classes/ShareFunction/ServiceReply.h"

// One service call of the news screens, on the calling worker: the request dictionary as JSON, the
// reply's JSON object read back (absent when no reply came or it holds no JSON object).
namespace NewsService {

using ServiceReply::call;
using ServiceReply::kNetworkFailure;
using ServiceReply::message;
using ServiceReply::succeeded;

// The number of pages of a list of `total` rows, `pageSize` a page: (total - 1) / pageSize + 1, in
// integer division toward zero; a page size of 0 counts as one page.
long long pageCount(long long total, long long pageSize);

}  // namespace NewsService
