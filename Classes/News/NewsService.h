#pragma once

#include "Classes/ShareFunction/ServiceReply.h"

// One service call of the news screens, on the calling worker: the request dictionary as JSON, the
// reply's JSON object read back (absent when no reply came or it holds no JSON object).
namespace NewsService {

using ServiceReply::call;
using ServiceReply::kNetworkFailure;
using ServiceReply::message;
using ServiceReply::succeeded;

}  // namespace NewsService
